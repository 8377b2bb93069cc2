// Pass-2 actions of the traditional grammar's own 16-bit compares and
// tests: the unsigned compare of a general constant with a word in RAM, the
// signed compares of words in RAM (the signs compared first), a signed word
// against W and against 0, the equality of a frame word with a word in RAM
// or in the frame (the high bytes only when the low ones matched), and the
// test of a frame word ANDed with a mask that has bits in one byte only.
// Each rule is one row read by one emitter. Ordered compares leave STATUS.C
// clear exactly when the order holds (`bncarry`); equalities leave STATUS.Z
// set on equality (`bzero`); the sign test and the mask tests leave Z clear
// on a non-zero result (`bnzero`). FSR2 ends at the frame base.
#include "grammar-traditional/genkr_conditional16.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_conditional.h"
#include "translate/pcodell.h"

namespace {

using r16 = recipe16;

} // namespace

// The RAM operand of kid k at place `where`.
static okr_operand s_ram(int k, const gt_where &where) {
  KR_ASSERT(where.place == okr_place::access || where.place == okr_place::banked);
  return gt_ram_kid(k, where.place == okr_place::banked);
}

// c < y for a general constant c (kid `c`) and a word y in RAM: c - y with
// no borrow in, C clear exactly when c < y.
static void s_constant_below(code_list &code, int c, const okr_operand &y) {
  const attrib_record &k = attrib_kid(c);
  gt_banksel(code, y);
  code.add(okrLoadLiteralW(k.gcnst.type, k.gcnst.value, k.gcnst.offset, code.line, code.file));
  code.add(ikr_BSF(STATUSsym, 0, 0));
  gt_on(code, SUBFWB, y);
  code.add(okrLoadLiteralHighW(k.gcnst.type, k.gcnst.value, k.gcnst.offset, code.line, code.file));
  gt_on(code, SUBFWB, y, 1);
}

// a < b signed over two words in RAM. Different signs are decided by b's
// sign rotated into the carry (a < b exactly when b is not negative), which
// jumps over the subtraction a - b. With both words banked each access
// follows its own bank selection.
static void s_signed_below(code_list &code, const okr_operand &a, const okr_operand &b) {
  bool both = a.needs_banksel() && b.needs_banksel();
  if (!both) {
    gt_banksel(code, a);
    gt_banksel(code, b);
  } else {
    gt_banksel(code, a);
  }
  gt_on(code, MOVF, a, 1);
  if (both)
    gt_banksel(code, b);
  gt_on(code, XORWF, b, 1);
  code.add(objBTFBCLiteral(WREGsym, 0, 0, 7, 3, code.line, code.file));
  gt_on(code, RLCF, b, 1);
  code.add(objBranchLiteral(both ? 8 : 5, code.line, code.file));
  gt_on(code, MOVF, b);
  if (both)
    gt_banksel(code, a);
  gt_on(code, SUBWF, a);
  if (both)
    gt_banksel(code, b);
  gt_on(code, MOVF, b, 1);
  if (both)
    gt_banksel(code, a);
  gt_on(code, SUBWFB, a, 1);
}

// x < w for a signed word x and w in 0 to 255: a negative x is true without
// the subtraction; otherwise x - w over both bytes.
static void s_below_w(code_list &code, const okr_operand &x) {
  gt_banksel(code, x);
  code.add(objBTFBCLiteral(x.sym, x.off + 1, ikr_access_bit(x.sym), 7, 3, code.line, code.file));
  code.add(ikr_BCF(STATUSsym, 0, 0));
  code.add(objBranchLiteral(4, code.line, code.file));
  gt_on(code, SUBWF, x);
  code.add(ikr_MOVLW(0));
  gt_on(code, SUBWFB, x, 1);
}

// x < 0 for a signed word: Z clear exactly when its sign bit is set.
static void s_negative(code_list &code, pcodell_t *p, const okr_operand &x) {
  // The labeller chose the rule for the constant 0 only; another constant
  // would compile silently to the sign test.
  KR_ASSERT(gt_leaf_word(p->right) == 0);
  gt_banksel(code, x);
  code.add(ikr_MOVLW(0x80));
  gt_on(code, ANDWF, x, 1);
}

// One side of a word equality: the word in RAM (kid k) or the frame word
// at offset k (INDF2 and the POSTINC2/POSTDEC2 step for offset 0, the index
// in W otherwise).
namespace {
struct side16 {
  gt_where where; // how its bytes are reached
  okr_operand at; // the RAM word or the frame slot
};
} // namespace

// The side that kid k's record names lying `where`.
static side16 s_side(int k, const gt_where &where) {
  bool frame = where.place == okr_place::frame;
  return {where, frame ? okr_frame(gt_frame_offset(attrib_kid(k))) : s_ram(k, where)};
}

// The number of instruction elements that `s_equal_byte` emits for byte 1
// of one side: the index and the access, the step of FSR2 and the access
// through POSTDEC2, or the RAM access alone.
static int32_t s_high_elements(const side16 &s) { return s.where.place == okr_place::access ? 1 : 2; }

// `op` (MOVF to load W, XORWF to compare) on byte i of one side. Byte 1 of
// the frame word at offset 0 is reached by stepping FSR2 up without
// touching W and reading through POSTDEC2, which steps it back.
static void s_equal_byte(code_list &code, InstType op, const side16 &s, int32_t i) {
  if (s.where.place != okr_place::frame) {
    gt_on(code, op, s.at, i);
  } else if (s.where.reach == gt_reach::walk) {
    if (i == 0) {
      code.add(ikr_opWF(op, INDF2sym, 0, 0));
    } else {
      code.add(ikr_opWF(MOVF, POSTINC2sym, 0, 1));
      code.add(ikr_opWF(op, POSTDEC2sym, 0, 0));
    }
  } else {
    KR_ASSERT(s.where.reach == gt_reach::indexed);
    code.add(ikr_opWF(op, gt_indexed(code, s.at.off + i), 0, 0));
  }
}

// A word equality: the right operand's byte loaded into W and XORed with
// the left one's, the low bytes first and the high bytes only when the low
// ones matched (BNZ jumps past them), so that FSR2 never moves when they
// differ; Z is set exactly when both bytes match.
static void s_equal(code_list &code, const row16 &row) {
  side16 left = s_side(0, row.left), right = s_side(1, row.right);
  s_equal_byte(code, MOVF, right, 0);
  s_equal_byte(code, XORWF, left, 0);
  code.add(objBNZLiteral(1 + s_high_elements(right) + s_high_elements(left), code.line, code.file));
  s_equal_byte(code, MOVF, right, 1);
  s_equal_byte(code, XORWF, left, 1);
}

// A frame word AND a mask whose bits lie in one byte: that byte of the word
// ANDed with that byte of the mask; Z clear when any masked bit is set.
static void s_mask(code_list &code, pcodell_t *p, const row16 &row) {
  const pcodell_t *cop = p->left;
  uint32_t m = gt_leaf_word(row.mask_left ? cop->left : cop->right);
  // The labeller chose the rule for an AND whose other mask byte is 0; a
  // mislabelled tree would otherwise drop that byte's bits silently.
  KR_ASSERT(cop->data.expr.cop == B_AND);
  KR_ASSERT(((row.high ? m : m >> 8) & 0xFF) == 0);
  int32_t k = gt_frame_offset(attrib_kid(0));
  bool at_base = row.left.reach == gt_reach::walk;
  int32_t j = (at_base ? 0 : k) + (row.high ? 1 : 0);
  symbol_t *slot = at_base && j == 0 ? INDF2sym : gt_indexed(code, j);
  code.add(ikr_opWF(MOVF, slot, 0, 0));
  code.add(ikr_ANDLW(static_cast<int32_t>(row.high ? m >> 8 : m & 0xFF)));
}

// The kids' code in the rule's order, then the row's compare or test.
int tc16_compare(pcodell_t *p, const row16 &row) {
  code_list code{p->line, p->file};
  switch (row.recipe) {
  case r16::constant_below:
    // The constant's code first: it is kid 1 in the greater-than form.
    gt_join_kids(code, row.greater ? std::initializer_list<int>{1, 0} : std::initializer_list<int>{0, 1});
    s_constant_below(code, row.greater ? 1 : 0, s_ram(row.greater ? 0 : 1, row.greater ? row.left : row.right));
    break;
  case r16::signed_below: {
    gt_join_kids(code, {0, 1});
    okr_operand x = s_ram(0, row.left), y = s_ram(1, row.right);
    s_signed_below(code, row.greater ? y : x, row.greater ? x : y);
    break;
  }
  case r16::below_w:
    gt_join_kids(code, {0, 1});
    s_below_w(code, s_ram(0, row.left));
    break;
  case r16::negative:
    gt_join_kids(code, {0});
    s_negative(code, p, s_ram(0, row.left));
    break;
  case r16::equal:
    // A RAM word against the word at the frame base: the slot's code first.
    gt_join_kids(code, row.right.reach == gt_reach::walk ? std::initializer_list<int>{1, 0}
                                                         : std::initializer_list<int>{0, 1});
    s_equal(code, row);
    break;
  case r16::mask:
    gt_join_kids(code, {0});
    s_mask(code, p, row);
    break;
  }
  attrib_own().ilist = code.list;
  return 0;
}
