// The traditional build's software stack around calls: reserving and
// releasing bytes, the indirect call through PCL, and byte pushes and pops.
// FSR1 points at the first free byte: a push writes through POSTINC1, a pop
// steps FSR1 down and reads INDF1.
#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"

#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "options/options.h"

// Largest count that one MOVLW step of a multi-bank adjustment moves FSR1.
constexpr int32_t MULTI_BANK_STEP_MAX = 255;

// The traditional build keeps no stack-usage list: the events are dropped.
void insert_in_stk_analysis_lst(ocode *, int32_t, int32_t, symbol_t *) {}

ocode *okrStackAlloc(int32_t n, int32_t line, const char *file) {
  if (n <= 0)
    return nullptr;
  if (n <= 2 || (n <= 4 && gen_options().stack_multi_bank_flag))
    return okr_fsr1_steps(nullptr, POSTINC1sym, n, line, file);
  if (!gen_options().stack_multi_bank_flag) {
    ocode *list = objInst(ikr_MOVLW(n), line, file);
    return objAppend(list, objInst(ikr_opWF(ADDWF, FSR1Lsym, 0, 1), line, file));
  }
  // A structure result may exceed a byte's count: whole steps with carry.
  ocode *list = nullptr;
  for (int32_t left = n; left > 0; left -= MULTI_BANK_STEP_MAX) {
    int32_t step = left > MULTI_BANK_STEP_MAX ? MULTI_BANK_STEP_MAX : left;
    list = objAppend(list, objInst(ikr_MOVLW(step), line, file));
    list = okr_fsr1_add_carry(list, line, file);
  }
  return list;
}

ocode *call_pop_argframe(int32_t n, int32_t line, const char *file) {
  if (n <= 0)
    return nullptr;
  if (n <= 4)
    return okr_fsr1_steps(nullptr, POSTDEC1sym, n, line, file);
  ocode *list = nullptr;
  if (!gen_options().stack_multi_bank_flag) {
    list = objInst(ikr_MOVLW(n), line, file);
    list = objAppend(list, objInst(ikr_opWF(SUBWF, FSR1Lsym, 0, 1), line, file));
  } else {
    for (int32_t left = n; left > 0; left -= MULTI_BANK_STEP_MAX) {
      int32_t step = left > MULTI_BANK_STEP_MAX ? MULTI_BANK_STEP_MAX : left;
      list = objAppend(list, objInst(ikr_MOVLW(step), line, file));
      list = okr_fsr1_sub_borrow(list, FSR1Lsym, line, file);
    }
  }
  return okr_keep_w(list, line, file);
}

// Marks every element of a list pinned.
static ocode *s_pinned(ocode *list) {
  for (ocode *oc = list; oc != nullptr; oc = oc->next)
    oc->pinned = 1;
  return list;
}

ocode *okr_call_indirect(const okr_operand &target, int32_t far, int32_t line, const char *file) {
  KR_ASSERT(target.is_file());
  int32_t k = target.banked_flag() + (far ? 2 : 0) + 5;
  // BRA over the stub onto the RCALL, which calls the stub: writing PCL
  // jumps to PCLATU:PCLATH:W, and the function's RETURN comes back behind
  // the RCALL.
  ocode *list = objBranchLiteral(k, line, file);
  if (far)
    list = objAppend(list, okrMovFFX(1, target.byte(2), okr_sfr(PCLATUsym), line, file));
  list = objAppend(list, okrMovFFX(1, target.byte(1), okr_sfr(PCLATHsym), line, file));
  if (target.needs_banksel())
    list = objAppend(list, okrBanksel(target, line, file));
  list = objAppend(list, objInst(ikr_opWF(MOVF, target.sym, target.off, 0), line, file));
  list = objAppend(list, objInst(ikr_MOVWF(PCLsym, 0), line, file));
  list = objAppend(list, objInst(ikr_RCALLliteral(-k), line, file));
  return s_pinned(list);
}

// n byte moves between byte i of the file register x and the stack, i
// walking up or down.
static ocode *s_stack_moves(const okr_operand &x, int32_t n, bool ascending, bool to_stack, int32_t line,
                            const char *file) {
  KR_ASSERT(x.is_file());
  const okr_operand bytes = x, push = okr_sfr(POSTINC1sym), top = okr_sfr(INDF1sym);
  ocode *list = nullptr;
  for (int32_t step = 0; step < n; step++) {
    int32_t i = ascending ? step : n - 1 - step;
    if (to_stack) {
      list = objAppend(list, okrMovFFX(1, bytes.byte(i), push, line, file));
    } else {
      list = objAppend(list, objInst(ikr_opWF(MOVF, POSTDEC1sym, 0, 1), line, file));
      list = objAppend(list, okrMovFFX(1, top, bytes.byte(i), line, file));
    }
  }
  return list;
}

ocode *okrPush(const okr_operand &x, int32_t n, int32_t line, const char *file) {
  return s_stack_moves(x, n, true, true, line, file);
}
ocode *okrPushRev(const okr_operand &x, int32_t n, int32_t line, const char *file) {
  return s_stack_moves(x, n, false, true, line, file);
}
ocode *okrPop(const okr_operand &x, int32_t n, int32_t line, const char *file) {
  return s_stack_moves(x, n, false, false, line, file);
}
ocode *okrPopRev(const okr_operand &x, int32_t n, int32_t line, const char *file) {
  return s_stack_moves(x, n, true, false, line, file);
}
