// Pass-2 actions of the traditional grammar's own 8-bit compares: a signed
// byte in RAM against W, an unsigned frame byte against W, and the equality
// of a frame byte with W or with the constant 1. Each rule is one row read
// by one emitter. An ordered compare leaves STATUS.C clear exactly when the
// order holds (`bncarry`), an equality STATUS.Z set exactly when the bytes
// are equal (`bzero`). W, PRODL, PRODH and INDF1 (the free byte at the
// software stack pointer) are scratch; FSR2 never moves.
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_conditional.h"
#include "translate/pcodell.h"

namespace {

// What a rule computes, x its slot or RAM byte and w the value in W.
enum class recipe8 : uint8_t {
  signed_less,    // x < w signed, x in RAM
  signed_greater, // x > w signed, x in RAM
  below,          // x < w unsigned, x a frame byte
  above,          // x > w unsigned, x the frame byte at offset 0
  equal,          // x == w, x a frame byte
  equal_one,      // x == 1, x a frame byte; the constant is a leaf
};

// One rule: its recipe, where x lies (banked RAM for the signed compares;
// the frame byte at offset 0 for the others) and, for equal_one, whether the
// constant is the node's left operand.
struct row8 {
  recipe8 recipe;
  bool banked_or_at_base = false;
  bool constant_left = false;
};

using r8 = recipe8;

} // namespace

// The signed compare of x in RAM with w. Operands of different signs are
// decided by one sign alone, rotated into the carry: x < w exactly when w is
// not negative, x > w exactly when x is not negative. Equal signs subtract:
// x - w for less, w - x (the carry set first) for greater.
static void s_signed(code_list &code, const gt_ram_operand &x, bool greater) {
  gt_banksel(code, x);
  code.add(ikr_MOVWF(INDF1sym, 0));
  gt_on(code, XORWF, x);
  code.add(objBTFBCLiteral(WREGsym, 0, 0, 7, 3, code.line, code.file));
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
  bool at_base = row.banked_or_at_base;
  switch (row.recipe) {
  case recipe8::below:
  case recipe8::equal:
    if (at_base) {
      code.add(ikr_opWF(SUBWF, INDF2sym, 0, 0));
    } else {
      code.add(ikr_MOVWF(PRODLsym, 0));
      symbol_t *slot = gt_indexed(code, k);
      if (row.recipe == recipe8::below) {
        code.add(okrMovFFX(1, slot, 0, PRODLsym, 1, code.line, code.file));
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
static int s_compare8(pcodell_t *p, const row8 &row) {
  code_list code{p->line, p->file};
  bool two_kids = row.recipe != recipe8::equal_one;
  if (two_kids)
    gt_join_kids(code, {0, 1});
  else
    gt_join_kids(code, {0});
  if (row.recipe == recipe8::signed_less || row.recipe == recipe8::signed_greater)
    s_signed(code, gt_ram_kid(0, row.banked_or_at_base), row.recipe == recipe8::signed_greater);
  else
    s_frame(code, p, row, gt_frame_offset(attrib_kid(0)));
  attrib_own().ilist = code.list;
  return 0;
}

// bncarry: I_LT8S(v8ram8,wreg); I_LT8S(v8ram16,wreg)
int _action_2_rule_1675(pcodell_t *p) { return s_compare8(p, {r8::signed_less}); }
int _action_2_rule_1676(pcodell_t *p) { return s_compare8(p, {r8::signed_less, true}); }
// bncarry: I_LT8U(v8stk0,wreg); I_LT8U(v8stk,wreg)
int _action_2_rule_1680(pcodell_t *p) { return s_compare8(p, {r8::below, true}); }
int _action_2_rule_1681(pcodell_t *p) { return s_compare8(p, {r8::below}); }
// bncarry: I_GT8S(v8ram8,wreg); I_GT8S(v8ram16,wreg)
int _action_2_rule_1682(pcodell_t *p) { return s_compare8(p, {r8::signed_greater}); }
int _action_2_rule_1683(pcodell_t *p) { return s_compare8(p, {r8::signed_greater, true}); }
// bncarry: I_GT8U(v8stk0,wreg)
int _action_2_rule_1686(pcodell_t *p) { return s_compare8(p, {r8::above, true}); }
// bzero: I_EQ8(v8stk0,wreg); I_EQ8(v8stk,wreg)
int _action_2_rule_1690(pcodell_t *p) { return s_compare8(p, {r8::equal, true}); }
int _action_2_rule_1691(pcodell_t *p) { return s_compare8(p, {r8::equal}); }
// bzero: I_EQ8(v8stk,I_CNST8); I_EQ8(I_CNST8,v8stk) (the constant 1)
int _action_2_rule_1695(pcodell_t *p) { return s_compare8(p, {r8::equal_one}); }
int _action_2_rule_1696(pcodell_t *p) { return s_compare8(p, {r8::equal_one, false, true}); }
// bzero: I_EQ8(v8stk0,I_CNST8); I_EQ8(I_CNST8,v8stk0) (the constant 1)
int _action_2_rule_1697(pcodell_t *p) { return s_compare8(p, {r8::equal_one, true}); }
int _action_2_rule_1698(pcodell_t *p) { return s_compare8(p, {r8::equal_one, true, true}); }
