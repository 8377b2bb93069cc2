// Pass-2 actions of the 8-bit multiplication, division and remainder. A
// product of W with a byte in memory or a constant goes to the hardware
// multiplier, whose low byte in PRODL is the product for signed and
// unsigned operands alike. W times a power of two (or its negation) is
// rotated in place after a mask that clears the bits that would wrap
// around; W divided by a power of two unsigned likewise the other way. A
// product or quotient by 1 is the operand itself, a remainder by 1 (or by
// -1 when signed) the constant 0 after the operand's code, and the unsigned
// remainder of W by a power of two a mask. Every other division and
// remainder is left to the math library's rules.
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"

namespace {

constexpr constant_side kLeft = constant_side::left;
constexpr constant_side kRight = constant_side::right;

// W rotated in place: by `rotate` places to the left (a product by
// 2^rotate) or, when negative, to the right (an unsigned quotient), after
// the mask that keeps the bits that do not wrap around; then negated when
// `negate` is set (a product by -2^rotate, or W / -1 with no rotation).
struct w_form {
  int rotate;
  bool negate = false;
};

// A product of W with the constant the rule is checked for: W added to
// itself `doublings` times, or W cleared for the constant 0.
struct exact_form {
  uint32_t constant;
  int doublings;
};

constexpr exact_form kDouble{2, 1};
constexpr exact_form kDoubleTwice{4, 2};
constexpr exact_form kClear{0, 0};

} // namespace

// An operation on W with W as the destination.
static inst *s_on_w(InstType op) { return ikr_opWF(op, WREGsym, 0, 1); }

// The product of W and kid `operand` (a byte in memory, or a constant) into
// PRODL by MULWF or MULLW; the code of the W operand comes last.
static int s_product(pcodell_t *node, at where, int operand) {
  const attrib_record &value = attrib_kid(operand);
  code_list code{node->line, node->file, objAppend(value.ilist, attrib_kid(1 - operand).ilist)};
  if (where == at::literal) {
    code.add(ikr_MULLW(value.icnst & 0xFF));
  } else if (where == at::frame) {
    code.add(ikr_MULWF_idx(value.loc.offset));
  } else {
    ga_reach_byte(code, where, value);
    code.add(ikr_MULWF(value.loc.sym, value.loc.offset));
  }
  attrib_own().ilist = code.list;
  return 0;
}

// x * -1 into the target the parent chose: x copied there, then negated in
// place (after a BANKSEL of a banked target).
static int s_negated_into_target(pcodell_t *node, at where) {
  const attrib_record &kid = attrib_kid(0);
  attrib_record &own = attrib_own();
  code_list code{node->line, node->file, kid.ilist};
  code.add(okrMovFFX(1, kid.loc.sym, kid.loc.offset, own.loc.sym, own.loc.offset, node->line, node->file));
  if (where == at::banked)
    code.add(okrBanksel(own.loc.sym, own.loc.offset, node->line, node->file));
  code.add(ikr_NEGF(own.loc.sym, own.loc.offset));
  own.ilist = code.list;
  return 0;
}

// Rotates W by `places` (1 to 7) in the direction `toward`, `back` being the
// other one: one to three single rotations, a nibble swap for four (and a
// single rotation more for five), and for six and seven the shorter way
// back.
static void s_rotate(code_list &code, int places, InstType toward, InstType back) {
  if (places >= 6) {
    for (int i = places; i < 8; i++)
      code.add(s_on_w(back));
    return;
  }
  if (places >= 4) {
    code.add(s_on_w(SWAPF));
    places -= 4;
  }
  for (int i = 0; i < places; i++)
    code.add(s_on_w(toward));
}

// W times or divided by a power of two, or negated, in W after kid 0's code.
static int s_in_w(pcodell_t *node, const w_form &form) {
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  if (form.rotate > 0) {
    code.add(ikr_ANDLW(0xFF >> form.rotate));
    s_rotate(code, form.rotate, RLNCF, RRNCF);
  } else if (form.rotate < 0) {
    code.add(ikr_ANDLW((0xFF << -form.rotate) & 0xFF));
    s_rotate(code, -form.rotate, RRNCF, RLNCF);
  }
  if (form.negate)
    code.add(ikr_NEGF(WREGsym, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// W times 2, 4 or 0 (the constant on `side`, checked): ADDWF WREG,W once or
// twice, or CLRF WREG.
static int s_exact_in_w(pcodell_t *node, const exact_form &form, constant_side side) {
  KR_ASSERT(ga_constant_byte(node, side) == form.constant);
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  if (form.constant == 0)
    code.add(ikr_CLRF(WREGsym, 0));
  for (int i = 0; i < form.doublings; i++)
    code.add(ikr_opWF(ADDWF, WREGsym, 0, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// x % 1 (and x % -1 signed): the constant 0 after x's code.
static int s_remainder_of_one() {
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  own.icnst = 0;
  return 0;
}

// W % v, v an unsigned power of two above 1: ANDLW v - 1. A rule chosen for
// another constant stops here rather than mask with a wrong value.
static int s_remainder_of_w(pcodell_t *node) {
  int n = log2(ga_constant_byte(node, kRight));
  KR_ASSERT(n > 0);
  code_list code{node->line, node->file, attrib_kid(0).ilist};
  code.add(ikr_ANDLW(0xFF >> (8 - n)));
  attrib_own().ilist = code.list;
  return 0;
}

// prodl: I_MUL8S(wreg,v8ram8)
int _action_2_rule_594(pcodell_t *n) { return s_product(n, at::access, 1); }
// prodl: I_MUL8S(v8ram8,wreg)
int _action_2_rule_595(pcodell_t *n) { return s_product(n, at::access, 0); }
// prodl: I_MUL8S(wreg,v8ram16)
int _action_2_rule_596(pcodell_t *n) { return s_product(n, at::banked, 1); }
// prodl: I_MUL8S(v8ram16,wreg)
int _action_2_rule_597(pcodell_t *n) { return s_product(n, at::banked, 0); }
// prodl: I_MUL8S(wreg,v8stk_i)
int _action_2_rule_598(pcodell_t *n) { return s_product(n, at::frame, 1); }
// prodl: I_MUL8S(v8stk_i,wreg)
int _action_2_rule_599(pcodell_t *n) { return s_product(n, at::frame, 0); }
// prodl: I_MUL8S(wreg,icnst)
int _action_2_rule_600(pcodell_t *n) { return s_product(n, at::literal, 1); }
// prodl: I_MUL8S(icnst,wreg)
int _action_2_rule_601(pcodell_t *n) { return s_product(n, at::literal, 0); }
// rv8ram16: I_MUL8S(v8ram16,I_CNST8)
int _action_2_rule_614(pcodell_t *n) { return s_negated_into_target(n, at::banked); }
// rv8ram8: I_MUL8S(v8ram8,I_CNST8)
int _action_2_rule_615(pcodell_t *n) { return s_negated_into_target(n, at::access); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_616(pcodell_t *n) { return s_in_w(n, {1}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_617(pcodell_t *n) { return s_in_w(n, {1}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_618(pcodell_t *n) { return s_in_w(n, {2}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_619(pcodell_t *n) { return s_in_w(n, {2}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_620(pcodell_t *n) { return s_in_w(n, {3}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_621(pcodell_t *n) { return s_in_w(n, {3}); }
// wreg: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_622(pcodell_t *n) { return s_in_w(n, {4}); }
// wreg: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_623(pcodell_t *n) { return s_in_w(n, {4}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_624(pcodell_t *n) { return s_in_w(n, {5}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_625(pcodell_t *n) { return s_in_w(n, {5}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_626(pcodell_t *n) { return s_in_w(n, {6}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_627(pcodell_t *n) { return s_in_w(n, {6}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_628(pcodell_t *n) { return s_in_w(n, {1, true}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_629(pcodell_t *n) { return s_in_w(n, {1, true}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_630(pcodell_t *n) { return s_in_w(n, {2, true}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_631(pcodell_t *n) { return s_in_w(n, {2, true}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_632(pcodell_t *n) { return s_in_w(n, {3, true}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_633(pcodell_t *n) { return s_in_w(n, {3, true}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_634(pcodell_t *n) { return s_in_w(n, {4, true}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_635(pcodell_t *n) { return s_in_w(n, {4, true}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_636(pcodell_t *n) { return s_in_w(n, {5, true}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_637(pcodell_t *n) { return s_in_w(n, {5, true}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_638(pcodell_t *n) { return s_in_w(n, {6, true}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_639(pcodell_t *n) { return s_in_w(n, {6, true}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_640(pcodell_t *n) { return s_in_w(n, {7, true}); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_641(pcodell_t *n) { return s_in_w(n, {7, true}); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_642(pcodell_t *n) { return s_exact_in_w(n, kDouble, kRight); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_643(pcodell_t *n) { return s_exact_in_w(n, kDouble, kLeft); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_644(pcodell_t *n) { return s_exact_in_w(n, kDoubleTwice, kRight); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_645(pcodell_t *n) { return s_exact_in_w(n, kDoubleTwice, kLeft); }
// wreg_Z: I_MUL8S(wreg,I_CNST8)
int _action_2_rule_646(pcodell_t *n) { return s_exact_in_w(n, kClear, kRight); }
// wreg_Z: I_MUL8S(I_CNST8,wreg)
int _action_2_rule_647(pcodell_t *n) { return s_exact_in_w(n, kClear, kLeft); }
// prodl: I_MUL8U(wreg,v8ram8)
int _action_2_rule_648(pcodell_t *n) { return s_product(n, at::access, 1); }
// prodl: I_MUL8U(v8ram8,wreg)
int _action_2_rule_649(pcodell_t *n) { return s_product(n, at::access, 0); }
// prodl: I_MUL8U(wreg,v8ram16)
int _action_2_rule_650(pcodell_t *n) { return s_product(n, at::banked, 1); }
// prodl: I_MUL8U(v8ram16,wreg)
int _action_2_rule_651(pcodell_t *n) { return s_product(n, at::banked, 0); }
// prodl: I_MUL8U(wreg,v8stk_i)
int _action_2_rule_652(pcodell_t *n) { return s_product(n, at::frame, 1); }
// prodl: I_MUL8U(v8stk_i,wreg)
int _action_2_rule_653(pcodell_t *n) { return s_product(n, at::frame, 0); }
// prodl: I_MUL8U(wreg,icnst)
int _action_2_rule_666(pcodell_t *n) { return s_product(n, at::literal, 1); }
// prodl: I_MUL8U(icnst,wreg)
int _action_2_rule_667(pcodell_t *n) { return s_product(n, at::literal, 0); }
// wreg_Z: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_668(pcodell_t *n) { return s_in_w(n, {1}); }
// wreg_Z: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_669(pcodell_t *n) { return s_in_w(n, {1}); }
// wreg_Z: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_670(pcodell_t *n) { return s_in_w(n, {2}); }
// wreg_Z: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_671(pcodell_t *n) { return s_in_w(n, {2}); }
// wreg_Z: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_672(pcodell_t *n) { return s_in_w(n, {3}); }
// wreg_Z: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_673(pcodell_t *n) { return s_in_w(n, {3}); }
// wreg: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_674(pcodell_t *n) { return s_in_w(n, {4}); }
// wreg: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_675(pcodell_t *n) { return s_in_w(n, {4}); }
// wreg_Z: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_676(pcodell_t *n) { return s_in_w(n, {5}); }
// wreg_Z: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_677(pcodell_t *n) { return s_in_w(n, {5}); }
// wreg_Z: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_678(pcodell_t *n) { return s_in_w(n, {6}); }
// wreg_Z: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_679(pcodell_t *n) { return s_in_w(n, {6}); }
// wreg_Z: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_680(pcodell_t *n) { return s_in_w(n, {7}); }
// wreg_Z: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_681(pcodell_t *n) { return s_in_w(n, {7}); }
// wreg_Z: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_682(pcodell_t *n) { return s_exact_in_w(n, kDouble, kRight); }
// wreg_Z: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_683(pcodell_t *n) { return s_exact_in_w(n, kDouble, kLeft); }
// wreg_Z: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_684(pcodell_t *n) { return s_exact_in_w(n, kDoubleTwice, kRight); }
// wreg_Z: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_685(pcodell_t *n) { return s_exact_in_w(n, kDoubleTwice, kLeft); }
// wreg_Z: I_MUL8U(wreg,I_CNST8)
int _action_2_rule_686(pcodell_t *n) { return s_exact_in_w(n, kClear, kRight); }
// wreg_Z: I_MUL8U(I_CNST8,wreg)
int _action_2_rule_687(pcodell_t *n) { return s_exact_in_w(n, kClear, kLeft); }
// wreg_Z: I_DIV8S(wreg,I_CNST8)
int _action_2_rule_694(pcodell_t *n) { return s_in_w(n, {0, true}); }
// wreg_Z: I_DIV8U(wreg,I_CNST8)
int _action_2_rule_701(pcodell_t *n) { return s_in_w(n, {-1}); }
// wreg_Z: I_DIV8U(wreg,I_CNST8)
int _action_2_rule_702(pcodell_t *n) { return s_in_w(n, {-2}); }
// wreg_Z: I_DIV8U(wreg,I_CNST8)
int _action_2_rule_703(pcodell_t *n) { return s_in_w(n, {-3}); }
// wreg: I_DIV8U(wreg,I_CNST8)
int _action_2_rule_704(pcodell_t *n) { return s_in_w(n, {-4}); }
// wreg_Z: I_DIV8U(wreg,I_CNST8)
int _action_2_rule_705(pcodell_t *n) { return s_in_w(n, {-5}); }
// wreg_Z: I_DIV8U(wreg,I_CNST8)
int _action_2_rule_706(pcodell_t *n) { return s_in_w(n, {-6}); }
// wreg_Z: I_DIV8U(wreg,I_CNST8)
int _action_2_rule_707(pcodell_t *n) { return s_in_w(n, {-7}); }
// icnst: I_MOD8S(v8ram16,I_CNST8)
int _action_2_rule_708(pcodell_t *) { return s_remainder_of_one(); }
// icnst: I_MOD8S(v8stk_i,I_CNST8)
int _action_2_rule_709(pcodell_t *) { return s_remainder_of_one(); }
// icnst: I_MOD8S(rv8fsr0,I_CNST8)
int _action_2_rule_710(pcodell_t *) { return s_remainder_of_one(); }
// icnst: I_MOD8S(rv8tblptr,I_CNST8)
int _action_2_rule_711(pcodell_t *) { return s_remainder_of_one(); }
// icnst: I_MOD8U(v8ram16,I_CNST8)
int _action_2_rule_712(pcodell_t *) { return s_remainder_of_one(); }
// icnst: I_MOD8U(v8stk_i,I_CNST8)
int _action_2_rule_713(pcodell_t *) { return s_remainder_of_one(); }
// icnst: I_MOD8U(rv8fsr0,I_CNST8)
int _action_2_rule_714(pcodell_t *) { return s_remainder_of_one(); }
// icnst: I_MOD8U(rv8tblptr,I_CNST8)
int _action_2_rule_715(pcodell_t *) { return s_remainder_of_one(); }
// wreg_Z: I_MOD8U(wreg,I_CNST8)
int _action_2_rule_716(pcodell_t *n) { return s_remainder_of_w(n); }
