// Pass-2 actions of the traditional grammar's own 24-bit compares and
// equality tests, in which one operand is a value in the math library's
// registers (`s24ram8`, in access RAM), and the zero tests of the library's
// 24- and 32-bit A argument. Each rule is one row read by one emitter; the
// register operand's code is joined last, right before the compare, so that
// nothing runs between the value's computation and its use. Ordered
// compares leave STATUS.C clear exactly when the order holds (`bncarry`),
// equalities STATUS.Z set on equality (`bzero`), the tests Z clear on a
// non-zero value (`bnzero`).
#include "grammar-traditional/genkr_conditional24.h"

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-traditional/genkr_conditional.h"
#include "translate/pcodell.h"

namespace {

// One operand: its place and its kid's record.
struct side24 {
  okr_place where;
  const attrib_record *record;
};

using r24 = recipe24;

} // namespace

// Byte i of a 24-bit integer constant.
static int32_t s_byte(int32_t c, int32_t i) { return (c >> (8 * i)) & 0xFF; }

// v < c for an integer constant: v - c, C clear exactly when v < c. Signed,
// the carry is first preset to c's sign: operands of different signs jump
// over the subtraction with the answer already there (v < c exactly when c
// is not negative).
static void s_value_below_constant(code_list &code, const okr_operand &v, int32_t c, bool is_signed) {
  if (is_signed) {
    bool negative = (s_byte(c, 2) & 0x80) != 0;
    code.add((negative ? ikr_BSF : ikr_BCF)(STATUSsym, 0, 0));
    gt_on(code, MOVF, v, 2);
    code.add(ikr_XORLW(s_byte(c, 2)));
    code.add(objBNLiteral(7, code.line, code.file));
  }
  for (int32_t i = 0; i < 3; i++) {
    code.add(ikr_MOVLW(s_byte(c, i)));
    gt_on(code, i == 0 ? SUBWF : SUBWFB, v, i);
  }
}

// c < v for an integer constant: c - v with no borrow in, C clear exactly
// when c < v. Signed, v's sign is rotated into the carry first: operands
// of different signs jump over the subtraction (c < v exactly when v is not
// negative).
static void s_constant_below_value(code_list &code, const okr_operand &v, int32_t c, bool is_signed) {
  if (is_signed) {
    gt_on(code, RLCF, v, 2);
    code.add(ikr_MOVLW(s_byte(c, 2)));
    gt_on(code, XORWF, v, 2);
    code.add(objBNLiteral(8, code.line, code.file));
  }
  code.add(ikr_BSF(STATUSsym, 0, 0));
  for (int32_t i = 0; i < 3; i++) {
    code.add(ikr_MOVLW(s_byte(c, i)));
    gt_on(code, SUBFWB, v, i);
  }
}

// The operand as a RAM location (the library's registers and access RAM
// need no bank).
static okr_operand s_ram(const side24 &s) {
  KR_ASSERT(s.where == okr_place::access || s.where == okr_place::banked);
  return okr_file(s.record->loc.sym, s.record->loc.offset, s.where == okr_place::banked);
}

// a < b, one of them the library's registers.
static void s_less(code_list &code, const side24 &a, const side24 &b, bool is_signed) {
  if (b.where == okr_place::constant) {
    s_value_below_constant(code, s_ram(a), b.record->icnst, is_signed);
  } else if (a.where == okr_place::constant) {
    s_constant_below_value(code, s_ram(b), a.record->icnst, is_signed);
  } else {
    code.add(okrCompareLong(is_signed ? 1 : 0, 3, s_ram(a), s_ram(b), code.line, code.file));
  }
}

// a == b, one of them the library's registers; a general constant is tested
// against the registers' bytes.
static void s_equal(code_list &code, const side24 &a, const side24 &b) {
  const side24 *constant = a.where == okr_place::constant ? &a : b.where == okr_place::constant ? &b : nullptr;
  if (constant) {
    const side24 &v = constant == &a ? b : a;
    const attrib_record &k = *constant->record;
    code.add(okrEqual_Gconst(3, gt_file(*v.record), okr_constant(k.gcnst.type, k.gcnst.value, k.gcnst.offset),
                             code.line, code.file));
    return;
  }
  code.add(okrEqual(3, s_ram(a), s_ram(b), code.line, code.file));
}

// The n bytes from `first` ORed into W: Z clear exactly when one is not 0.
static void s_test(code_list &code, symbol_t *first, int32_t n) {
  code.add(ikr_opWF(MOVF, first, 0, 0));
  for (int32_t i = 1; i < n; i++)
    code.add(ikr_opWF(IORWF, first, i, 0));
}

// The kids' code, the library's registers last, then the row's compare.
int tc24_compare(pcodell_t *p, const row24 &row) {
  code_list code{p->line, p->file};
  if (row.recipe == r24::test_a24 || row.recipe == r24::test_a32) {
    gt_join_kids(code, {0});
    if (row.recipe == r24::test_a24)
      s_test(code, AARGB2sym, 3);
    else
      s_test(code, AARGB3sym, 4);
    attrib_own().ilist = code.list;
    return 0;
  }
  gt_join_kids(code, row.order == a16_join::right_first ? std::initializer_list<int>{1, 0}
                                                        : std::initializer_list<int>{0, 1});
  side24 left{row.left, &attrib_kid(0)}, right{row.right, &attrib_kid(1)};
  if (row.recipe == r24::equal)
    s_equal(code, left, right);
  else
    s_less(code, row.greater ? right : left, row.greater ? left : right, row.is_signed);
  attrib_own().ilist = code.list;
  return 0;
}

// The unsigned and signed less-than and greater-than rows.
int tc24_lt(pcodell_t *p, okr_place l, okr_place r, a16_join order) {
  return tc24_compare(p, {r24::less, l, r, order, false, false});
}
int tc24_lts(pcodell_t *p, okr_place l, okr_place r, a16_join order) {
  return tc24_compare(p, {r24::less, l, r, order, false, true});
}
int tc24_gt(pcodell_t *p, okr_place l, okr_place r, a16_join order) {
  return tc24_compare(p, {r24::less, l, r, order, true, false});
}
int tc24_gts(pcodell_t *p, okr_place l, okr_place r, a16_join order) {
  return tc24_compare(p, {r24::less, l, r, order, true, true});
}
int tc24_eq(pcodell_t *p, okr_place l, okr_place r, a16_join order) {
  return tc24_compare(p, {r24::equal, l, r, order});
}
