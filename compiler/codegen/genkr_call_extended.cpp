// The extended build's software stack: FSR adjustments in steps of ADDFSR
// and SUBFSR, argument frames, the indirect call through CALLW, and byte
// pushes and pops, each recorded for the stack-usage list.
#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"

#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "options/options.h"

// Largest literal of ADDFSR and SUBFSR.
constexpr int32_t FSR_STEP_MAX = 63;

ocode *okr_adjust_fsr(ocode *list, InstType op, int32_t f, int32_t n, int32_t event_sign, int32_t line,
                      const char *file) {
  while (n > 0) {
    int32_t step = n > FSR_STEP_MAX ? FSR_STEP_MAX : n;
    list = objAppend(list, objInst(op == ADDFSR ? ikr_ADDFSR(f, step) : ikr_SUBFSR(f, step), line, file));
    if (event_sign)
      insert_in_stk_analysis_lst(list, event_sign * step, 0, nullptr);
    n -= step;
  }
  return list;
}

ocode *okr_call_indirect(const okr_operand &target, int32_t far, int32_t line, const char *file) {
  KR_ASSERT(target.is_file());
  ocode *list = nullptr;
  if (far)
    list = okrMovFFX(1, target.byte(2), okr_sfr(PCLATUsym), line, file);
  list = objAppend(list, okrMovFFX(1, target.byte(1), okr_sfr(PCLATHsym), line, file));
  if (target.needs_banksel())
    list = objAppend(list, okrBanksel(target, line, file));
  list = objAppend(list, objInst(ikr_opWF(MOVF, target.sym, target.off, 0), line, file));
  inst *callw = ikr_CALLW();
  if (gen_options().stk_analysis_flag)
    callw->stk_analysis = 1;
  return objAppend(list, objInst(callw, line, file));
}

ocode *okrStackAlloc(int32_t n, int32_t line, const char *file) {
  return okr_adjust_fsr(nullptr, ADDFSR, 1, n, +1, line, file);
}

ocode *call_pop_argframe(int32_t n, int32_t line, const char *file) {
  return okr_adjust_fsr(nullptr, SUBFSR, 1, n, -1, line, file);
}

// n byte moves between the file register x and the stack (pushes through POSTDEC1, pops
// through PREINC1) in ascending or descending byte order, each recorded as a
// stack event of `delta`.
static ocode *s_stack_moves(const okr_operand &x, int32_t n, bool ascending, bool to_stack, int32_t delta,
                            int32_t line, const char *file) {
  KR_ASSERT(x.is_file());
  const okr_operand bytes = x, push = okr_sfr(POSTDEC1sym), pop = okr_sfr(PREINC1sym);
  ocode *list = nullptr;
  for (int32_t step = 0; step < n; step++) {
    int32_t i = ascending ? step : n - 1 - step;
    if (to_stack)
      list = objAppend(list, okrMovFFX(1, bytes.byte(i), push, line, file));
    else
      list = objAppend(list, okrMovFFX(1, pop, bytes.byte(i), line, file));
    insert_in_stk_analysis_lst(list, delta, 0, nullptr);
  }
  return list;
}

ocode *okrPush(const okr_operand &x, int32_t n, int32_t line, const char *file) {
  return s_stack_moves(x, n, true, true, -1, line, file);
}
ocode *okrPushRev(const okr_operand &x, int32_t n, int32_t line, const char *file) {
  return s_stack_moves(x, n, false, true, -1, line, file);
}
ocode *okrPop(const okr_operand &x, int32_t n, int32_t line, const char *file) {
  return s_stack_moves(x, n, false, false, +1, line, file);
}
ocode *okrPopRev(const okr_operand &x, int32_t n, int32_t line, const char *file) {
  return s_stack_moves(x, n, true, false, +1, line, file);
}
