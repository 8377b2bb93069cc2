// Call sequences, argument frames and support-library calls.
#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"

#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"

// Largest literal of ADDFSR and SUBFSR.
constexpr int32_t FSR_STEP_MAX = 63;

ocode *okr_adjust_fsr(ocode *list, InstType op, int32_t f, int32_t n, int32_t event_sign,
                      int32_t line, const char *file) {
  while (n > 0) {
    int32_t step = n > FSR_STEP_MAX ? FSR_STEP_MAX : n;
    list = objAppend(list, objInst(op == ADDFSR ? ikr_ADDFSR(f, step) : ikr_SUBFSR(f, step),
                                   line, file));
    if (event_sign)
      insert_in_stk_analysis_lst(list, event_sign * step, 0, nullptr);
    n -= step;
  }
  return list;
}

ocode *okrCallCMATHKR(symbol_t *r, int32_t line, const char *file) {
  return okr_call_direct(r, 0, line, file);
}

ocode *okr_call_direct(symbol_t *s, int32_t o, int32_t line, const char *file) {
  ocode *list = objInst(ikr_CALL(s, o, 0), line, file);
  return objAppend(list, objInst(ikr_CALL2(s, o), line, file));
}

ocode *okr_call_indirect(symbol_t *s, int32_t o, int32_t banked, int32_t far, int32_t line,
                         const char *file) {
  ocode *list = nullptr;
  if (far)
    list = okrMovFFX(1, s, o + 2, PCLATUsym, 0, line, file);
  list = objAppend(list, okrMovFFX(1, s, o + 1, PCLATHsym, 0, line, file));
  if (banked)
    list = objAppend(list, okrBanksel(s, o, line, file));
  list = objAppend(list, objInst(ikr_opWF(MOVF, s, o, 0), line, file));
  inst *callw = ikr_CALLW();
  if (stk_analysis_flag)
    callw->stk_analysis = 1;
  return objAppend(list, objInst(callw, line, file));
}

ocode *okrStackAlloc(int32_t n, int32_t line, const char *file) {
  return okr_adjust_fsr(nullptr, ADDFSR, 1, n, +1, line, file);
}

ocode *call_pop_argframe(int32_t n, int32_t line, const char *file) {
  return okr_adjust_fsr(nullptr, SUBFSR, 1, n, -1, line, file);
}
