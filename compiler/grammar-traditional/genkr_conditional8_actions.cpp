// Pass-2 actions of the traditional grammar's own 8-bit compares: a signed
// byte in RAM against W, an unsigned frame byte against W, and the equality
// of a frame byte with W or with the constant 1. Each rule is one row read
// by one emitter. An ordered compare leaves STATUS.C clear exactly when the
// order holds (`bncarry`), an equality STATUS.Z set exactly when the bytes
// are equal (`bzero`). W, PRODL, PRODH and INDF1 (the free byte at the
// software stack pointer) are scratch; FSR2 never moves.
#include "grammar-traditional/genkr_conditional8.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_conditional.h"
#include "translate/pcodell.h"

// The signed compare of x in RAM with w. Operands of different signs are
// decided by one sign alone, rotated into the carry: x < w exactly when w is
// not negative, x > w exactly when x is not negative. Equal signs subtract:
// x - w for less, w - x (the carry set first) for greater.
static void s_signed(code_list &code, const okr_operand &x, bool greater) {
  gt_banksel(code, x);
  code.add(ikr_MOVWF(INDF1sym, 0));
  gt_on(code, XORWF, x);
  code.add(okrBitTestSkip(false, okr_w(), 7, 3, code.line, code.file));
  if (greater)
    gt_on(code, RLCF, x);
  else
    code.add(ikr_opWF(RLCF, INDF1sym, 0, 0));
  code.add(objBranchLiteral(greater ? 4 : 3, code.line, code.file));
  code.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
  if (greater) {
    code.add(ikr_BSF(STATUSsym, 0, 0));
    gt_on(code, SUBFWB, x);
  } else {
    gt_on(code, SUBWF, x);
  }
}

// The frame byte's compares. A slot away from the frame base is read into
// PRODH or W by its index, W parked in PRODL first.
static void s_frame(code_list &code, pcodell_t *p, const row8 &row, int32_t k) {
  bool at_base = gt_at_base(row.x);
  switch (row.recipe) {
  case recipe8::below:
  case recipe8::equal:
    if (at_base) {
      code.add(ikr_opWF(SUBWF, INDF2sym, 0, 0));
    } else {
      code.add(ikr_MOVWF(PRODLsym, 0));
      symbol_t *slot = gt_indexed(code, k);
      if (row.recipe == recipe8::below) {
        code.add(okrMovFFX(1, okr_sfr(slot), okr_sfr(PRODLsym, 1), code.line, code.file));
        code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
        code.add(ikr_opWF(SUBWF, PRODLsym, 1, 0));
      } else {
        code.add(ikr_opWF(MOVF, slot, 0, 0));
        code.add(ikr_opWF(SUBWF, PRODLsym, 0, 0));
      }
    }
    break;
  case recipe8::above:
    code.add(ikr_BSF(STATUSsym, 0, 0));
    code.add(ikr_opWF(SUBFWB, INDF2sym, 0, 0));
    break;
  default: { // equal_one: the slot less 1 is zero exactly when it holds 1
    // The labeller chose the rule for the constant 1 only; another constant
    // would compile silently to the test of 1.
    KR_ASSERT((gt_leaf_word(row.constant_left ? p->left : p->right) & 0xFF) == 1);
    symbol_t *slot = at_base ? INDF2sym : gt_indexed(code, k);
    code.add(ikr_opWF(DECF, slot, 0, 0));
    break;
  }
  }
}

// The kids' code, then the row's compare.
int tc8_compare(pcodell_t *p, const row8 &row) {
  code_list code{p->line, p->file};
  bool two_kids = row.recipe != recipe8::equal_one;
  if (two_kids)
    gt_join_kids(code, {0, 1});
  else
    gt_join_kids(code, {0});
  if (row.recipe == recipe8::signed_less || row.recipe == recipe8::signed_greater)
    s_signed(code, gt_ram_kid(0, row.x.place == okr_place::banked), row.recipe == recipe8::signed_greater);
  else
    s_frame(code, p, row, gt_frame_offset(attrib_kid(0)));
  attrib_own().ilist = code.list;
  return 0;
}
