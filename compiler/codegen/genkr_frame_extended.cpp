// The extended build's function frames.
//
// Frame of a function, relative to the frame pointer FSR2 (which points at
// the first argument byte): the P argument bytes, the saved FSR2L (and FSR2H
// with the multi-bank stack), then the L bytes of locals and temporaries.
#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"

#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"

const int genkr_tmpdata_access = 0;
const int genkr_stack_indexed = 1;

// Whether a function needs no frame at all: no locals, no arguments and a
// result that fits the return registers.
static bool s_frameless(int32_t locals, int32_t params, int32_t return_size) {
  return locals + params == 0 && return_size <= 4;
}

ocode *s_allocate_frame(int32_t locals, int32_t params, int32_t return_size, int32_t multi_bank, int32_t line,
                        const char *file) {
  if (s_frameless(locals, params, return_size))
    return nullptr;
  const okr_operand fsr1 = okr_sfr(FSR1Lsym), fsr2 = okr_sfr(FSR2Lsym), push = okr_sfr(POSTINC1sym);
  // Push the caller's frame pointer.
  ocode *list = okrMovFFX(1, fsr2, push, line, file);
  insert_in_stk_analysis_lst(list, 1, 0, nullptr);
  if (multi_bank) {
    list = objAppend(list, okrMovFFX(1, fsr2.byte(1), push, line, file));
    insert_in_stk_analysis_lst(list, 1, 0, nullptr);
  }
  // Frame pointer := stack pointer, then back over the saved bytes and the
  // arguments to the first argument byte.
  list = objAppend(list, okrMovFFX(1, fsr1, fsr2, line, file));
  if (multi_bank)
    list = objAppend(list, okrMovFFX(1, fsr1.byte(1), fsr2.byte(1), line, file));
  list = okr_adjust_fsr(list, SUBFSR, 2, params + (multi_bank ? 2 : 1), 0, line, file);
  return okr_adjust_fsr(list, ADDFSR, 1, locals, +1, line, file);
}

ocode *s_deallocate_frame(int32_t locals, int32_t params, int32_t return_size, int32_t multi_bank, int32_t line,
                          const char *file) {
  if (s_frameless(locals, params, return_size))
    return nullptr;
  const okr_operand fsr2 = okr_sfr(FSR2Lsym);
  ocode *list = okr_adjust_fsr(nullptr, SUBFSR, 1, locals + 1, -1, line, file);
  if (multi_bank) {
    list = objAppend(list, okrMovFFX(1, okr_sfr(POSTDEC1sym), fsr2.byte(1), line, file));
    insert_in_stk_analysis_lst(list, -1, 0, nullptr);
  }
  // FSR1 stays on the saved low byte, the first free byte after the
  // arguments, which the caller removes.
  return objAppend(list, okrMovFFX(1, okr_sfr(INDF1sym), fsr2, line, file));
}
