// The emitter of the 16-bit equality compares and zero tests (see
// genkr_equal16.h).
//
// Equality of x and y, the byte of one operand loaded into W and that of the
// other XORed with it:
//   low half: load y0; XORWF x0,W;  BNZ +n;  high half: load y1; XORWF x1,W
// where n is one more than the instructions of the half jumped over. The
// loaded operand is y, except that a constant is always the one loaded and
// an operand already in W is not loaded again. A byte extended to 16 bits
// has a known high byte: 0 (the high half only tests the other operand's
// high byte) or 0x00/0xFF built in W from bit 7 of the byte. A pushed word
// is popped before the branch, so its high half comes first. Pointer walks
// step forward on the low byte and back on the high one, so a pointer ends
// one byte further when the low bytes differed.
#include "grammar-extended/genkr_equal16.h"

#include <utility>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

namespace {

// Joins the first half, the BNZ over the second, and the second half.
ocode *s_halves(const word_code &c, ocode *before, ocode *first, ocode *second) {
  ocode *list = objAppend(before, first);
  list = objAppend(list, objBNZLiteral(gw_count(second) + 1, c.line, c.file));
  return objAppend(list, second);
}

// x == k for the literal k: the complement of each byte for 0xFFFF, else
// each byte loaded by MOVF when k's byte is 0 and XORed with MOVLW's byte
// otherwise.
ocode *s_literal(word_code &c, pcodell_t *node, const word_operand &x, bool ones, code_list &code) {
  uint32_t k = gw_leaf_word(RIGHT_CHILD(node));
  KR_ASSERT(!ones || k == 0xFFFF);
  if (x.ref.where.at(okr_place::banked))
    code.add(gw_banksel(c, x, 0));
  code_list halves[2] = {c.half(), c.half()};
  for (int32_t i = 0; i < 2; i++) {
    uint32_t byte = (k >> (8 * i)) & 0xFF;
    if (ones) {
      gw_access(c, halves[i], COMF, x, i);
    } else if (byte == 0) {
      gw_access(c, halves[i], MOVF, x, i);
    } else {
      halves[i].add(ikr_MOVLW(static_cast<int32_t>(byte)));
      gw_access(c, halves[i], XORWF, x, i);
    }
  }
  return s_halves(c, code.list, halves[0].list, halves[1].list);
}

// The high half of a compare of the 16-bit operand w with the widened byte
// e: the test of w's high byte for 0, or its XOR with 0x00 or 0xFF by bit 7
// of the byte (the low byte of w when e is W: the half runs only when the
// two are equal).
void s_widened_high(word_code &c, code_list &code, const word_operand &e, const word_operand &w) {
  if (e.form == word_form::zero_ext) {
    gw_access(c, code, MOVF, w, 1);
    return;
  }
  const word_operand &bit_source = e.ref.where.at(okr_place::frame) ? e : w;
  KR_ASSERT(bit_source.ref.where.at(okr_place::frame));
  code.add(ikr_MOVLW(0));
  code.add(okrBitTestSkip(false, okr_frame(bit_source.ref.record->loc.offset & 0xFF), 7, 2, c.line, c.file));
  code.add(ikr_MOVLW(0xFF));
  gw_access(c, code, XORWF, w, 1);
}

// Where the bank of a banked operand is selected: before each access when
// both are banked; else once, first, or, when it is the XORed operand and
// the other is no frame word, right before its first access.
void s_plan_banks(word_code &c, const word_operand &x, const word_operand &y, const word_operand *target,
                  code_list &code) {
  if (x.ref.where.at(okr_place::banked) && y.ref.where.at(okr_place::banked)) {
    c.bank_each = c.bank_by_byte = true;
    return;
  }
  for (const word_operand *o : {&x, &y}) {
    if (!o->ref.where.at(okr_place::banked))
      continue;
    const word_operand &other = o == &x ? y : x;
    if (o == target && (other.ref.where.at(okr_place::access) || other.ref.where.at(okr_place::constant)))
      c.bank_late = o;
    else
      code.add(gw_banksel(c, *o, 0));
  }
}

// x == y for two operands with kids.
ocode *s_equal(word_code &c, const word_operand &x, const word_operand &y, code_list &code) {
  const word_operand *loaded = &y, *target = &x;
  if (x.ref.where.at(okr_place::constant) || x.ref.where.at(okr_place::w))
    std::swap(loaded, target);
  s_plan_banks(c, x, y, target, code);
  const word_operand *e = x.widened() ? &x : y.widened() ? &y : nullptr;
  code_list low = c.half(), high = c.half();
  bool popped = x.ref.where.pushed() || y.ref.where.pushed();
  if (popped) {
    code.add(ikr_SUBFSR(1, 1));
    insert_in_stk_analysis_lst(code.list, -1, 0, nullptr);
  }
  // The half that runs first is built first, so that a waiting BANKSEL
  // lands on the first access.
  auto build_low = [&] {
    gw_load(c, low, *loaded, 0);
    gw_access(c, low, XORWF, *target, 0);
  };
  auto build_high = [&] {
    if (e) {
      s_widened_high(c, high, *e, e == &x ? y : x);
    } else {
      gw_load(c, high, *loaded, 1);
      gw_access(c, high, XORWF, *target, 1);
    }
  };
  if (popped) {
    build_high();
    build_low();
    return s_halves(c, code.list, high.list, low.list);
  }
  build_low();
  build_high();
  return s_halves(c, code.list, low.list, high.list);
}

// The zero tests: both bytes ORed, or one byte ANDed with its mask byte.
ocode *s_test(word_code &c, pcodell_t *node, const equal16_row &row, const word_operand &x, code_list &code) {
  if (x.ref.where.at(okr_place::banked))
    code.add(gw_banksel(c, x, 0));
  if (row.test == word_test::nonzero) {
    gw_access(c, code, MOVF, x, 0);
    gw_access(c, code, IORWF, x, 1);
    return code.list;
  }
  // The mask: the AND's constant leaf, whose byte the rule ignores must be
  // 0 (the labeller chose the rule only then; another operator, or a mask
  // byte left out, would give a wrong test).
  pcodell_t *op = LEFT_CHILD(node);
  KR_ASSERT(op->data.expr.cop == B_AND);
  uint32_t k = gw_leaf_word(row.constant_first ? LEFT_CHILD(op) : RIGHT_CHILD(op));
  int32_t i = row.test == word_test::low_mask ? 0 : 1;
  KR_ASSERT(((k >> (8 * (1 - i))) & 0xFF) == 0);
  if (x.ref.where.at(okr_place::tblptr)) {
    // The low byte in place, the high byte after a pre-increment.
    code.add(i == 0 ? ikr_TBLRD() : ikr_TBLRDPREINC());
    c.table_read_done = true;
  }
  gw_access(c, code, MOVF, x, i);
  code.add(ikr_ANDLW(static_cast<int32_t>((k >> (8 * i)) & 0xFF)));
  return code.list;
}

} // namespace

int gc_equal16(pcodell_t *node, const equal16_row &row) {
  int kid = 0;
  word_operand x = gw_operand(row.left, kid);
  // A test has one operand; its row's right side is not read.
  word_operand y = row.test == word_test::equal
                       ? gw_operand(row.right, kid)
                       : word_operand{{{okr_place::constant, operand_reach::leaf}, nullptr},
                                      word_form::literal,
                                      false};
  word_code c{node->line, node->file};
  code_list code{c.line, c.file, gw_operands_code(x, y)};
  ocode *list;
  if (row.test != word_test::equal)
    list = s_test(c, node, row, x, code);
  else if (y.leaf())
    list = s_literal(c, node, x, y.form == word_form::ones, code);
  else
    list = s_equal(c, x, y, code);
  attrib_own().ilist = list;
  return 0;
}
