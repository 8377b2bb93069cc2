// The emitter of the 16-bit unsigned ordered compares (see
// genkr_compare16.h).
//
// a < b as the subtraction a - b, in one of three forms by where the minuend
// can be used:
//   a a file operand: load b0; SUBWF a0,W; load b1; SUBWFB a1,W
//   a only in W (W, a pushed word read through PLUSW1, a literal):
//       load a0; BSF STATUS,0; SUBFWB b0,W; load a1; SUBFWB b1,W
//   a a general constant: MOVF b0,W; SUBLW low(a); MOVLW high(a); SUBFWB b1,W
// A zero-extended byte gives MOVLW 0 as its high byte (SUBWFB a1,W when it is
// b, SUBFWB b1,W when it is a); W with the carry as bit 8 has its high byte
// built in PRODL+1 first.
#include "grammar-extended/genkr_compare16.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

namespace {

// What byte i of an operand is in the subtraction.
enum class byte_kind : uint8_t { file, zero, constant, w };

byte_kind s_kind(const word_operand &o, int32_t i) {
  if (o.ref.where.at(okr_place::constant) || o.form == word_form::literal)
    return byte_kind::constant;
  if (i == 1 && o.form == word_form::zero_ext)
    return byte_kind::zero;
  if (i == 0 && o.ref.where.at(okr_place::w))
    return byte_kind::w;
  return byte_kind::file;
}

// Whether the minuend exists only in W: W itself, a pushed word read
// through PLUSW1, a literal.
bool s_in_w(const word_operand &a) {
  return a.ref.where.at(okr_place::w) || (a.ref.where.pushed() && !a.widened()) || a.form == word_form::literal;
}

// The compare being built: its code, the operands in the less-than view,
// the literal word of a literal operand, and the row's order.
struct compare {
  word_code c;
  code_list code;
  const word_operand &a, &b;
  uint32_t k;
  compare16_order order;
  void add(inst *ins) { code.add(ins); }
  void add(ocode *o) { code.add(o); }
  void on(InstType op, const word_operand &o, int32_t i) { gw_access(c, code, op, o, i); }
  // W := constant or operand byte i.
  void load(const word_operand &o, int32_t i) {
    if (o.form == word_form::literal)
      add(ikr_MOVLW(static_cast<int32_t>((k >> (8 * i)) & 0xFF)));
    else
      gw_load(c, code, o, i);
  }
  // The table read of step i made at its start, for the rule that says so.
  void read_early(int32_t i) {
    if (order != compare16_order::read_early)
      return;
    for (const word_operand *o : {&a, &b}) {
      if (o->ref.where.at(okr_place::tblptr) && s_kind(*o, i) == byte_kind::file) {
        add(gw_table_read(*o, i));
        c.table_read_done = true;
      }
    }
  }
};

// The bank selections: before each access that follows one of the other
// operand when both are banked; else one, first or (for the rule that says
// so) right before the banked operand's first access.
void s_plan_banks(compare &m) {
  if (m.a.ref.where.at(okr_place::banked) && m.b.ref.where.at(okr_place::banked)) {
    m.c.bank_each = true;
    return;
  }
  for (const word_operand *o : {&m.a, &m.b}) {
    if (!o->ref.where.at(okr_place::banked))
      continue;
    if (m.order == compare16_order::bank_late)
      m.c.bank_late = o;
    else
      m.add(gw_banksel(m.c, *o, 0));
  }
}

// The low step: the borrow of a0 - b0.
void s_low(compare &m) {
  m.read_early(0);
  if (m.a.ref.where.at(okr_place::constant)) {
    const auto &k = m.a.ref.record->gcnst;
    KR_ASSERT(k.type != FLOAT_CONST);
    m.on(MOVF, m.b, 0);
    m.add(okrSubLiteralW(k.type, k.value, k.offset, m.c.line, m.c.file));
  } else if (s_in_w(m.a)) {
    // The carry set first: SUBFWB subtracts no borrow.
    m.load(m.a, 0);
    m.add(ikr_BSF(STATUSsym, 0, 0));
    m.on(SUBFWB, m.b, 0);
  } else {
    m.load(m.b, 0);
    m.on(SUBWF, m.a, 0);
  }
}

// The high step: a1 - b1 with the borrow.
void s_high(compare &m) {
  m.read_early(1);
  byte_kind ka = s_kind(m.a, 1), kb = s_kind(m.b, 1);
  if (kb == byte_kind::zero) {
    m.add(ikr_MOVLW(0));
    m.on(SUBWFB, m.a, 1);
  } else if (ka == byte_kind::zero) {
    m.add(ikr_MOVLW(0));
    m.on(SUBFWB, m.b, 1);
  } else if (kb == byte_kind::constant) {
    m.load(m.b, 1);
    m.on(SUBWFB, m.a, 1);
  } else if (ka == byte_kind::constant || (s_in_w(m.a) && m.order != compare16_order::load_b_high)) {
    m.load(m.a, 1);
    m.on(SUBFWB, m.b, 1);
  } else {
    m.load(m.b, 1);
    m.on(SUBWFB, m.a, 1);
  }
}

} // namespace

int gc_compare16(pcodell_t *node, const compare16_row &row) {
  int kid = 0;
  word_operand left = gw_operand(row.left, kid);
  word_operand right = gw_operand(row.right, kid);
  const word_operand &a = row.greater ? right : left;
  const word_operand &b = row.greater ? left : right;
  word_code c{node->line, node->file};
  c.read_in_place = true;
  compare m{c, {c.line, c.file, gw_operands_code(left, right)}, a, b, 0, row.order};
  const word_operand *leaf = left.leaf() ? &left : right.leaf() ? &right : nullptr;
  if (leaf)
    m.k = gw_leaf_word(leaf == &left ? LEFT_CHILD(node) : RIGHT_CHILD(node));
  if (leaf && leaf->form == word_form::zero) {
    // The constant 0: x < 0 is never true; 0 < x holds when x is not 0.
    KR_ASSERT(m.k == 0);
    if (&b == leaf) {
      m.add(ikr_BCF(STATUSsym, 0, 0));
    } else {
      m.on(MOVF, b, 0);
      m.on(IORWF, b, 1);
    }
  } else {
    s_plan_banks(m);
    // A pushed byte is popped first; W with the carry gets its high byte.
    for (const word_operand *o : {&a, &b})
      if (o->ref.where.pushed() && o->widened())
        ga_reach(m.code, o->ref);
    if (a.form == word_form::carry || b.form == word_form::carry) {
      m.add(ikr_CLRF(PRODLsym, 1));
      m.add(objBNCLiteral(2, c.line, c.file));
      m.add(ikr_opWF(INCF, PRODLsym, 1, 1));
    }
    s_low(m);
    s_high(m);
  }
  attrib_own().ilist = m.code.list;
  return 0;
}
