// Function wrapping: ordinary functions get the frame code and RETURN;
// interrupt service routines go to their context-saving wrapper.
#include "codegen/genkrfunc.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"
#include "translate/llbuild.h"

ocode *okrProcessFunction(ocode *body, int32_t locals, int32_t params, symbol_t *fsym, int32_t bline,
                          const char *bfile, int32_t eline, const char *efile) {
  KR_ASSERT(fsym != nullptr);
  // An interrupt service routine returns nothing.
  if (fsym->interrupt)
    return s_process_interrupt(fsym->interrupt, locals, params, 0, gen_options().stack_multi_bank_flag, body,
                               bline, bfile, eline, efile);
  type_t *result = type_function_return_type(fsym->data.var.type);
  // The size steers the frame code: the extended build omits the frame when there are no locals or
  // arguments and the size is at most 4, so 4 gives none and 5 gives one; the traditional build
  // parks W around a long release when it is 1.
  int32_t return_size = static_cast<int32_t>(ll_sizeof_type(result));
  return s_process_non_interrupt(locals, params, return_size, gen_options().stack_multi_bank_flag, body, bline,
                                 bfile, eline, efile);
}

// The prologue carries the position bline/bfile, the epilogue and RETURN eline/efile. Either frame
// helper may return null, which objAppend has to accept.
ocode *s_process_non_interrupt(int32_t locals, int32_t params, int32_t return_size, int32_t multi_bank,
                               ocode *body, int32_t bline, const char *bfile, int32_t eline, const char *efile) {
  ocode *code = s_allocate_frame(locals, params, return_size, multi_bank, bline, bfile);
  code = objAppend(code, body);
  // Sizes must match those given to s_allocate_frame, or FSR1 would miss the saved FSR2L. In the
  // extended single-bank build, 3 locals step FSR1 up 3 and back 4, onto that byte.
  code = objAppend(code, s_deallocate_frame(locals, params, return_size, multi_bank, eline, efile));
  return objAppend(code, objInst(ikr_RETURN(0), eline, efile));
}
