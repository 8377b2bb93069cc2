// The emitter of the 16-bit signed ordered compares (see genkr_compare16s.h).
//
// a < b, signed:
//   C := sign of b          RLCF b1,W
//   N := sign a ^ sign b    MOVF a1,W; XORWF b1,W
//   BN over the subtraction (signs differ: C already says b < 0, so a > b)
//   a - b                   the unsigned subtraction, low byte first
// A byte sign-extended has the byte itself as its sign byte, and its high
// byte is built in W without touching the borrow: MOVLW 0; BTFBC y,7,+2;
// MOVLW 0xFF. An operand in W for the whole compare is never negative, so
// the sign decision is a bit test of the other operand. A constant's sign is
// known here when it is an integer, so only the other operand's sign is
// tested; an address's sign is known only to the linker.
//
// Pointers read the high byte first: FSR0 by PREINC0 (and back by POSTDEC0,
// or by SUBFSR 0,1 before the subtraction), TBLPTR by TBLRD+* (and back by
// TBLRD*- before the low byte's TBLRD*+). When the signs differ and the
// pointer was left at the high byte, it stays there. A pushed word has its
// high byte popped first (INDF1) and its low byte read at PLUSW1 with
// W = 0xFF; a final SUBFSR 1,1, where the BN lands, pops the low byte.
#include "grammar-extended/genkr_compare16s.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

namespace {

using order = compare16s_order;

// The compare being built: the operands in the less-than view (an operand
// that W held and that was saved is PRODL from then on), where the pointers
// stand, and what has been read or popped already.
struct signed_compare {
  word_code c;
  order ord;
  word_operand a, b;
  attrib_record prodl{};
  bool popped = false;      // the pushed operand's top byte is popped
  bool table_read = false;  // the program byte is in TABLAT
  bool fsr0_high = false;   // FSR0 stands at the word's high byte
  bool table_early = false; // the table read of this step was made at its start
};

// Pops the top byte of the pushed operand (stack-usage event -1).
void s_pop(signed_compare &m, code_list &l) {
  l.add(ikr_SUBFSR(1, 1));
  insert_in_stk_analysis_lst(l.list, -1, 0, nullptr);
  m.popped = true;
}

// The operand W held, saved in PRODL: from here on it is read there.
void s_save_w(signed_compare &m, code_list &l, word_operand &o) {
  l.add(ikr_MOVWF(PRODLsym, 0));
  m.prodl.loc.sym = PRODLsym;
  m.prodl.loc.offset = 0;
  o.ref = {{okr_place::access}, &m.prodl};
}

// The carry made a byte in PRODL+1 (bit 8 of W with the carry); the carry
// ends clear on both paths.
void s_carry_byte(code_list &l) {
  l.add(ikr_CLRF(PRODLsym, 1));
  l.add(objBNCLiteral(2, l.line, l.file));
  l.add(ikr_opWF(INCF, PRODLsym, 1, 1));
}

// The table read of the program operand o: TBLRD+* to a word's high byte,
// TBLRD* of a byte.
void s_table_read(signed_compare &m, code_list &l, const word_operand &o) {
  l.add(o.widened() ? ikr_TBLRD() : ikr_TBLRDPREINC());
  m.table_read = true;
}

// `op` with its result in W on the sign byte of o (its high byte, or the
// byte itself when it is sign-extended), reading pointers high byte first.
void s_on_sign(signed_compare &m, code_list &l, InstType op, word_operand &o) {
  bool word = !o.widened();
  const operand_at &where = o.ref.where;
  if (where.at(okr_place::fsr0) && word) {
    // The first read steps to the high byte, a second one back.
    l.add(ikr_opWF(op, m.fsr0_high ? POSTDEC0sym : PREINC0sym, 0, 0));
    m.fsr0_high = !m.fsr0_high;
    return;
  }
  if (where.at(okr_place::tblptr)) {
    if (!m.table_read)
      s_table_read(m, l, o);
    l.add(ikr_opWF(op, TABLATsym, 0, 0));
    return;
  }
  if (where.pushed()) {
    if (!m.popped)
      s_pop(m, l);
    l.add(ikr_opWF(op, INDF1sym, 0, 0));
    return;
  }
  gw_access(m.c, l, op, o, word ? 1 : 0);
}

// The table reads that step back from the high byte and read byte i of a
// program word: TBLRD*- then TBLRD*+ for the low byte, TBLRD*- for the high.
void s_table_step(code_list &l, int32_t i) {
  l.add(ikr_TBLRDPOSTDEC());
  if (i == 0)
    l.add(ikr_TBLRDPOSTINC());
}

// `op` with its result in W on byte i of o in the subtraction.
void s_on(signed_compare &m, code_list &l, InstType op, word_operand &o, int32_t i) {
  bool word = !o.widened();
  const operand_at &where = o.ref.where;
  if (where.at(okr_place::fsr0) && word) {
    l.add(ikr_opWF(op, i == 0 ? POSTINC0sym : POSTDEC0sym, 0, 0));
    return;
  }
  if (where.at(okr_place::tblptr)) {
    if (word && !m.table_early)
      s_table_step(l, i);
    l.add(ikr_opWF(op, TABLATsym, 0, 0));
    return;
  }
  if (where.pushed()) {
    if (word && i == 0) {
      // The low byte lies below the popped high byte.
      KR_ASSERT(op == MOVF);
      l.add(ikr_MOVLW(0xFF));
      l.add(ikr_opWF(MOVF, PLUSW1sym, 0, 0));
      insert_in_stk_analysis_lst(l.list, 1, 0, nullptr);
    } else {
      l.add(ikr_opWF(op, INDF1sym, 0, 0));
    }
    return;
  }
  gw_access(m.c, l, op, o, i);
}

// W := byte i of o: a constant's byte, nothing for W itself, else MOVF.
void s_load(signed_compare &m, code_list &l, word_operand &o, int32_t i) {
  if (o.ref.where.at(okr_place::constant)) {
    const auto &k = o.ref.record->gcnst;
    l.add((i == 0 ? okrLoadLiteralW : okrLoadLiteralHighW)(k.type, k.value, k.offset, l.line, l.file));
  } else if (!o.ref.where.at(okr_place::w) || i == 1) {
    s_on(m, l, MOVF, o, i);
  }
}

// BTFBS (set) or BTFBC of bit 7 of byte i of o, over n - 1 ocodes.
ocode *s_bit_test(const signed_compare &m, bool set, const word_operand &o, int32_t i, int32_t n) {
  int32_t line = m.c.line;
  const char *file = m.c.file;
  if (o.ref.where.at(okr_place::frame)) {
    int32_t k = (o.ref.record->loc.offset & 0xFF) + i;
    return okrBitTestSkip(set, okr_frame(k), 7, n, line, file);
  }
  symbol_t *sym = nullptr;
  int32_t off = 0;
  if (o.ref.where.at(okr_place::fsr0)) {
    sym = INDF0sym;
  } else if (o.ref.where.pushed()) {
    sym = INDF1sym;
  } else if (o.ref.where.at(okr_place::tblptr)) {
    sym = TABLATsym;
  } else {
    sym = o.ref.record->loc.sym;
    off = o.ref.record->loc.offset + i;
  }
  return okrBitTestSkip(set, okr_file(sym, off, o.ref.where.at(okr_place::banked)), 7, n, line, file);
}

// The high byte of the sign-extended y in W: 0x00, or 0xFF when bit 7 of y
// is set; the borrow is left alone.
void s_sign_extend(signed_compare &m, code_list &l, const word_operand &y) {
  l.add(ikr_MOVLW(0));
  l.add(s_bit_test(m, false, y, 0, 2));
  l.add(ikr_MOVLW(0xFF));
}

// The table read of step i made at its start, for the rule that says so.
void s_read_early(signed_compare &m, code_list &l, int32_t i) {
  m.table_early = false;
  if (m.ord != order::read_early)
    return;
  for (const word_operand *o : {&m.a, &m.b}) {
    if (o->ref.where.at(okr_place::tblptr) && !o->widened()) {
      s_table_step(l, i);
      m.table_early = true;
    }
  }
}

// The unsigned subtraction a - b, low byte first, the high byte with the
// borrow; C ends clear exactly when a < b.
code_list s_subtraction(signed_compare &m) {
  code_list l = m.c.half();
  word_operand &a = m.a, &b = m.b;
  if (a.ref.where.at(okr_place::fsr0) && m.fsr0_high)
    l.add(ikr_SUBFSR(0, 1));
  s_read_early(m, l, 0);
  if (a.ref.where.at(okr_place::constant)) {
    const auto &k = a.ref.record->gcnst;
    s_on(m, l, MOVF, b, 0);
    l.add(okrSubLiteralW(k.type, k.value, k.offset, l.line, l.file));
  } else if (a.ref.where.pushed() && !a.widened()) {
    // The minuend's low byte can only be loaded: the carry set first makes
    // SUBFWB subtract no borrow.
    s_on(m, l, MOVF, a, 0);
    l.add(ikr_BSF(STATUSsym, 0, 0));
    s_on(m, l, SUBFWB, b, 0);
  } else {
    s_load(m, l, b, 0);
    s_on(m, l, SUBWF, a, 0);
  }
  s_read_early(m, l, 1);
  if (b.form == word_form::sign_ext || a.form == word_form::sign_ext) {
    bool b_ext = b.form == word_form::sign_ext;
    s_sign_extend(m, l, b_ext ? b : a);
    s_on(m, l, b_ext ? SUBWFB : SUBFWB, b_ext ? a : b, 1);
  } else if (b.form == word_form::zero_ext || a.form == word_form::zero_ext) {
    bool b_ext = b.form == word_form::zero_ext;
    l.add(ikr_MOVLW(0));
    s_on(m, l, b_ext ? SUBWFB : SUBFWB, b_ext ? a : b, 1);
  } else if (a.ref.where.at(okr_place::constant) || a.form == word_form::carry) {
    s_load(m, l, a, 1);
    s_on(m, l, SUBFWB, b, 1);
  } else {
    s_load(m, l, b, 1);
    s_on(m, l, SUBWFB, a, 1);
  }
  return l;
}

// The branch over the subtraction: taken when the signs differ.
using branch_maker = ocode *(*)(int32_t, int32_t, const char *);

// The sign decision with a constant operand, whose sign is known here when
// it is an integer; returns the branch that follows it.
branch_maker s_constant_sign(signed_compare &m, code_list &l) {
  if (m.b.ref.where.at(okr_place::constant)) {
    const auto &k = m.b.ref.record->gcnst;
    if (k.type == INT_CONST) {
      // b < 0: a > b unless a is negative too; b >= 0: a < b when a is.
      bool negative = k.value.i & 0x8000;
      l.add(negative ? ikr_BSF(STATUSsym, 0, 0) : ikr_BCF(STATUSsym, 0, 0));
      s_on_sign(m, l, MOVF, m.a);
      return negative ? objBNNLiteral : objBNLiteral;
    }
    l.add(okrLoadLiteralHighW(k.type, k.value, k.offset, l.line, l.file));
    l.add(ikr_opWF(RLCF, WREGsym, 0, 0));
    l.add(okrLoadLiteralHighW(k.type, k.value, k.offset, l.line, l.file));
    s_on_sign(m, l, XORWF, m.a);
    return objBNLiteral;
  }
  const auto &k = m.a.ref.record->gcnst;
  s_on_sign(m, l, RLCF, m.b);
  if (k.type == INT_CONST) {
    // a < 0: a < b unless b is negative too; a >= 0: a > b when b is.
    return k.value.i & 0x8000 ? objBNCLiteral : objBCLiteral;
  }
  l.add(okrLoadLiteralHighW(k.type, k.value, k.offset, l.line, l.file));
  s_on_sign(m, l, XORWF, m.b);
  return objBNLiteral;
}

// The sign decision of the rule; returns the branch that follows it (null
// for W as b, whose bit test names the other operand and is made by the
// caller).
branch_maker s_sign_decision(signed_compare &m, code_list &l) {
  bool w_b = m.b.ref.where.at(okr_place::w) && m.b.form != word_form::sign_ext;
  bool w_a = m.a.ref.where.at(okr_place::w) && m.a.form != word_form::sign_ext;
  if (w_b) {
    // W is never negative: a < b when a is. W keeps b's low byte unless it
    // is saved.
    if (m.ord == order::save_w)
      s_save_w(m, l, m.b);
    if (m.b.form == word_form::carry)
      s_carry_byte(l);
    else
      l.add(ikr_BCF(STATUSsym, 0, 0));
    return nullptr;
  }
  if (w_a) {
    // W is never negative: a > b when b is.
    if (m.a.form == word_form::carry)
      s_carry_byte(l);
    s_save_w(m, l, m.a);
    s_on_sign(m, l, RLCF, m.b);
    return objBCLiteral;
  }
  if (m.a.ref.where.at(okr_place::constant) || m.b.ref.where.at(okr_place::constant))
    return s_constant_sign(m, l);
  s_on_sign(m, l, RLCF, m.b);
  if (m.ord == order::b_twice) {
    s_on_sign(m, l, MOVF, m.b);
    s_on_sign(m, l, XORWF, m.a);
  } else {
    s_on_sign(m, l, MOVF, m.a);
    s_on_sign(m, l, XORWF, m.b);
  }
  return objBNLiteral;
}

// Stops on a general constant that is a float, before any code is made.
void s_check_constants(const word_operand &left, const word_operand &right) {
  if (right.ref.where.at(okr_place::constant) && right.ref.record->gcnst.type == FLOAT_CONST)
    _assert("R_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
  if (left.ref.where.at(okr_place::constant) && left.ref.record->gcnst.type == FLOAT_CONST)
    _assert("L_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
}

// x < 0 (or 0 > x): the sign of x rotated into C, after the leaf is checked.
void s_compare_with_zero(signed_compare &m, code_list &l, pcodell_t *node, bool leaf_left) {
  if (gw_leaf_word(leaf_left ? LEFT_CHILD(node) : RIGHT_CHILD(node)) != 0)
    _assert(leaf_left ? "LEFT_CHILD(p)->data.expr.cnst.value.value.int16 == 0"
                      : "RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 0",
            __FILE__, __LINE__);
  if (m.a.ref.where.at(okr_place::banked))
    l.add(gw_banksel(m.c, m.a, 0));
  s_on_sign(m, l, RLCF, m.a);
}

// What comes before the sign decision: one BANKSEL (or the plan of one
// before each switch of operand), W saved in PRODL for a byte sign-extended
// from it, the pop of a pushed operand, a table read made early.
void s_prepare(signed_compare &m, code_list &l) {
  if (m.a.ref.where.at(okr_place::banked) && m.b.ref.where.at(okr_place::banked))
    m.c.bank_each = true;
  else
    for (const word_operand *o : {&m.a, &m.b})
      if (o->ref.where.at(okr_place::banked))
        l.add(gw_banksel(m.c, *o, 0));
  for (word_operand *o : {&m.a, &m.b}) {
    if (o->ref.where.at(okr_place::w) && o->form == word_form::sign_ext)
      s_save_w(m, l, *o);
    if (o->ref.where.pushed() && m.ord != order::pop_late)
      s_pop(m, l);
    if (o->ref.where.at(okr_place::tblptr) && m.ord == order::read_early)
      s_table_read(m, l, *o);
  }
}

} // namespace

int gc_compare16s(pcodell_t *node, const compare16s_row &row) {
  int kid = 0;
  word_operand left = gw_operand(row.left, kid);
  word_operand right = gw_operand(row.right, kid);
  s_check_constants(left, right);
  signed_compare m{{node->line, node->file}, row.order, row.greater ? right : left, row.greater ? left : right};
  ocode *kids = row.order == order::right_first ? reduce_join(right.ref.record->ilist, left.ref.record->ilist)
                                                : gw_operands_code(left, right);
  code_list l{node->line, node->file, kids};
  if (m.b.leaf()) {
    s_compare_with_zero(m, l, node, left.leaf());
    attrib_own().ilist = l.list;
    return 0;
  }
  s_prepare(m, l);
  code_list sign = m.c.half();
  branch_maker over = s_sign_decision(m, sign);
  // The pointers stand where the sign decision left them.
  code_list sub = s_subtraction(m);
  int32_t n = gw_count(sub.list) + 1;
  l.add(sign.list);
  l.add(over ? over(n, l.line, l.file) : s_bit_test(m, true, m.a, 1, n));
  l.add(sub.list);
  // A pushed word's low byte is popped on both paths.
  for (const word_operand *o : {&m.a, &m.b})
    if (o->ref.where.pushed() && !o->widened())
      s_pop(m, l);
  attrib_own().ilist = l.list;
  return 0;
}
