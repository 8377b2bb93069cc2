// The 16-bit add, and, or and exclusive or: the checks of the family and
// the emitters of its shapes.
#include "grammar-extended/genkr_cop16.h"

#include <initializer_list>
#include <utility>

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

namespace {

using word = c16_word;

// Where the low byte of a result waits while a pointer register that an
// operand is read through is itself the target.
enum class parking : uint8_t {
  none,
  indf1, // the low byte in the free byte of the software stack
  prod,  // both bytes in PRODL and PRODH
};

// The bank selected by the code built so far, so that a banked location is
// selected before its first access and again only after another banked
// location was selected.
struct banks {
  bool known = false;
  okr_operand selected;

  void select(code_list &code, const okr_operand &x) {
    if (known && x.sym == selected.sym && x.off == selected.off)
      return;
    code.add(okrBanksel(okr_file(x.sym, x.off, true), code.line, code.file));
    known = true;
    selected = x;
  }
  // Selects a banked operand or target; nothing for the others.
  void reach(code_list &code, const word &o) {
    if (o.where.at(okr_place::banked))
      select(code, o.place);
  }
};

// Whether the operand is a location in data memory or the frame, which an
// operation can name as its file register.
bool s_in_memory(const c16_side &where) { return c16_in_file(where) || where.at(okr_place::frame); }

// Whether the result is left in W.
bool s_in_w(const c16_side &result) { return result.place == okr_place::w; }

// Whether the operand is a pattern leaf, which has no record of its own.
bool s_leaf(const c16_side &where) {
  return where.at(okr_place::constant, c16_form::one) || where.at(okr_place::constant, c16_form::ones);
}

// The kid record that holds the operand of the left (or right) side.
int s_kid(const cop16_row &row, bool right) { return right && !s_leaf(row.left) ? 1 : 0; }

// The constant leaf on one side of the operation node, read unsigned as
// the labeller's test reads it, so that 0xFFFF is found whatever the
// constant's signedness.
uint16_t s_leaf_value(pcodell_t *op_node, bool right) {
  pcodell_t *leaf = right ? RIGHT_CHILD(op_node) : LEFT_CHILD(op_node);
  return static_cast<uint16_t>(leaf->data.expr.cnst.value.value.int16);
}

// The operand of one side as its kid's record describes it.
word s_word(const cop16_row &row, bool right) {
  word o;
  o.where = right ? row.right : row.left;
  o.walk = row.walk;
  if (s_leaf(o.where))
    return o;
  o.place = c16_word_of(o.where, attrib_kid(s_kid(row, right))).place;
  return o;
}

// The checks of what the rule was chosen for, before anything is emitted:
// the constant leaf first, then a general constant that must be an integer
// or an address, then the sub-operator.
void s_check(pcodell_t *op_node, const cop16_row &row) {
  for (bool right : {false, true}) {
    const c16_side &where = right ? row.right : row.left;
    if (where.at(okr_place::constant, c16_form::one))
      KR_ASSERT(s_leaf_value(op_node, right) == 1);
    else if (where.at(okr_place::constant, c16_form::ones))
      KR_ASSERT(s_leaf_value(op_node, right) == 0xFFFF);
  }
  for (bool right : {false, true})
    if ((right ? row.right : row.left).at(okr_place::constant))
      KR_ASSERT(attrib_kid(s_kid(row, right)).gcnst.type != FLOAT_CONST);
  uint32_t cop = op_node->data.expr.cop;
  switch (row.serves) {
  case c16_serves::all:
    break;
  case c16_serves::add:
    KR_ASSERT(cop == B_ADD);
    break;
  case c16_serves::logic:
    KR_ASSERT(cop != B_ADD);
    break;
  case c16_serves::ior:
    KR_ASSERT(cop == B_OR);
    break;
  case c16_serves::and_xor:
    KR_ASSERT((cop != B_ADD) && (cop != B_OR));
    break;
  }
}

// Own code before the shape's: the kids' code in the row's order.
ocode *s_join(const cop16_row &row) {
  ocode *k0 = attrib_kid(0).ilist;
  if (s_leaf(row.left) || s_leaf(row.right))
    return k0;
  ocode *k1 = attrib_kid(1).ilist;
  return row.join == c16_join::k0_k1 ? reduce_join(k0, k1) : reduce_join(k1, k0);
}

// Records a move of the software stack pointer at the last instruction.
void s_stack_moved(code_list &code, int32_t delta) { insert_in_stk_analysis_lst(code.list, delta, 0, nullptr); }

// SUBFSR FSR1,n with its record.
void s_pop(code_list &code, int32_t n) {
  code.add(ikr_SUBFSR(1, n));
  s_stack_moved(code, -n);
}

// The literal operation of the sub-operator on the low byte of a general
// constant (ADDLW, ANDLW, IORLW, XORLW).
void s_literal_op(code_list &code, uint32_t cop, const word &c) {
  ocode *(*const ops[])(int32_t, gcnst_value, int32_t, int32_t, const char *) = {okrAddLiteralW, okrAndLiteralW,
                                                                                 okrORLiteralW, okrXORLiteralW};
  if (cop > B_XOR)
    _assert("0", __FILE__, __LINE__);
  code.add(ops[cop](c.place.kind, c.place.value, c.place.reloc_offset, code.line, code.file));
}

// What comes before byte i of a file operand read through a pointer or
// popped: the table read of TBLPTR; for a pushed operand the index of its
// low byte below FSR1 in W, or FSR1 moved onto its high byte.
void s_reach(code_list &code, const word &f, int i, int size) {
  if (f.where.at(okr_place::tblptr)) {
    code.add(ga_table_read(f.walk, i, size));
  } else if (f.where.at(okr_place::pushed)) {
    if (i == 0)
      code.add(ikr_MOVLW(0xFE));
    else
      s_pop(code, 1);
  }
}

// Byte i of the W operand into W (nothing for W itself and for the low
// byte of an increment).
void s_load(code_list &code, banks &bank, const word &o, int i, int size) {
  const c16_side &w = o.where;
  if (w.at(okr_place::pushed)) {
    // The low byte at FSR1-2 through PLUSW1; the high byte popped.
    if (i == 0) {
      code.add(ikr_MOVLW(0xFE));
      code.add(ikr_opWF(MOVF, PLUSW1sym, 0, 0));
    } else {
      s_pop(code, 1);
      code.add(ikr_opWF(MOVF, POSTDEC1sym, 0, 0));
      s_stack_moved(code, -1);
    }
  } else if (w.at(okr_place::constant)) {
    code.add(i == 0
                 ? okrLoadLiteralW(o.place.kind, o.place.value, o.place.reloc_offset, code.line, code.file)
                 : okrLoadLiteralHighW(o.place.kind, o.place.value, o.place.reloc_offset, code.line, code.file));
  } else if (w.at(okr_place::constant, c16_form::one)) {
    // The increment's low byte is INCF of the file operand; its high byte
    // adds 0 and the carry.
    if (i > 0)
      code.add(ikr_MOVLW(0));
  } else if (w.at(okr_place::w, c16_form::zero_ext)) {
    KR_ASSERT(i == 0);
  } else if (c16_in_file(w)) {
    if (w.at(okr_place::banked))
      bank.select(code, o.place);
    code.add(ikr_opWF(MOVF, o.place.sym, o.place.off + i, 0));
  } else if (w.at(okr_place::frame)) {
    code.add(ikr_opWF_idx(MOVF, o.place.off + i, 0));
  } else if (w.at(okr_place::fsr0)) {
    code.add(ikr_opWF(MOVF, ga_fsr0_byte(o.walk, i, size), 0, 0));
  } else if (w.at(okr_place::tblptr)) {
    code.add(ga_table_read(o.walk, i, size));
    code.add(ikr_opWF(MOVF, TABLATsym, 0, 0));
  } else {
    _assert("an operand loaded into W", __FILE__, __LINE__);
  }
}

// The file register of byte i of a file operand (null for a frame byte,
// whose index is then *off).
symbol_t *s_file_byte(const word &f, int i, int size, int32_t *off) {
  *off = f.place.off + i;
  if (f.where.at(okr_place::pushed)) {
    *off = 0;
    return i == 0 ? PLUSW1sym : POSTDEC1sym;
  }
  if (f.where.at(okr_place::frame))
    return nullptr;
  if (f.where.at(okr_place::fsr0)) {
    *off = 0;
    return ga_fsr0_byte(f.walk, i, size);
  }
  if (f.where.at(okr_place::tblptr)) {
    *off = 0;
    return TABLATsym;
  }
  KR_ASSERT(c16_in_file(f.where));
  return f.place.sym;
}

// The operation on byte i of the file operand with destination d (0 W, 1
// the file register): the sub-operator's instruction (`op` NOP; ADDWFC for
// the high byte of an addition), INCF for the low byte of an increment
// (`op` INCF), or the literal operation on a constant's low byte.
void s_operate(code_list &code, banks &bank, uint32_t cop, const word &f, InstType op, int i, int size,
               int32_t d) {
  if (f.where.at(okr_place::constant)) {
    KR_ASSERT(i == 0 && d == 0);
    s_literal_op(code, cop, f);
    return;
  }
  bank.reach(code, f);
  int32_t off = 0;
  symbol_t *sym = s_file_byte(f, i, size, &off);
  if (op == INCF)
    code.add(sym ? ikr_opWF(INCF, sym, off, d) : ikr_opWF_idx(INCF, off, d));
  else if (sym)
    code.add((i == 0 ? okrcopWF : okrcopWFNext)(cop, okr_file(sym, off, f.where.at(okr_place::banked)), d,
                                                code.line, code.file));
  else
    code.add((i == 0 ? okrcopWF_idx : okrcopWFNext_idx)(cop, off, d, code.line, code.file));
  if (f.where.at(okr_place::pushed) && i > 0)
    s_stack_moved(code, -1);
}

// An instruction on byte i of the target (MOVWF, CLRF, RLCF, ADDWFC, BSF
// bit 0) with destination F where it takes one, its bank selected.
void s_on_target(code_list &code, banks &bank, InstType op, const word &t, int i) {
  int32_t value = ikr_has_destination(op) ? 1 : 0;
  if (t.where.at(okr_place::frame)) {
    code.add(ikr_on_frame(op, t.place.off + i, value));
    return;
  }
  bank.reach(code, t);
  code.add(ikr_on_file(op, t.place.sym, t.place.off + i, value));
}

// Stores W into byte i of the target, or where the byte waits.
void s_store(code_list &code, banks &bank, const word &t, parking park, int i) {
  if (s_in_w(t.where))
    return;
  if (park == parking::prod)
    code.add(ikr_MOVWF(PRODLsym, i));
  else if (park == parking::indf1 && i == 0)
    code.add(ikr_MOVWF(INDF1sym, 0));
  else if (park != parking::none)
    code.add(ikr_MOVWF(t.place.sym, t.place.off + i));
  else
    s_on_target(code, bank, MOVWF, t, i);
}

// Copies the high byte of the file operand into the target's high byte
// (MOVFF, MOVSF, MOVSS, or MOVF and MOVWF), a banked operand's bank
// selected for a copy through W.
void s_copy_high(code_list &code, banks &bank, const word &f, const word &t) {
  const operand src = ga_place(f.where.at(okr_place::frame) ? okr_frame(f.place.off + 1)
                                                            : okr_sfr(f.place.sym, f.place.off + 1));
  const operand dst = ga_place(t.where.at(okr_place::frame) ? okr_frame(t.place.off + 1)
                                                            : okr_sfr(t.place.sym, t.place.off + 1));
  if (t.where.at(okr_place::frame))
    bank.reach(code, f);
  code.add(ga_move(1, dst, src, code.line, code.file));
}

// Selects the single banked place among the operands and the target once
// before everything; with two or more each is selected at its access.
void s_select_once(code_list &code, banks &bank, std::initializer_list<const word *> places) {
  const word *banked = nullptr;
  int count = 0;
  for (const word *o : places)
    if (o && o->where.at(okr_place::banked) && !(banked && c16_same_place(*banked, *o))) {
      banked = o;
      count++;
    }
  if (count == 1)
    bank.select(code, banked->place);
}

// Where the result waits when the target is the pointer register that an
// operand is read through: TBLPTR walked past the operand keeps both bytes
// in PROD until the second read; otherwise the low byte waits in INDF1
// until the high byte is read and stored.
parking s_parking(const word &t, const word &a, const word &b) {
  if (!c16_in_file(t.where))
    return parking::none;
  if (t.place.sym == FSR0Lsym && (a.where.at(okr_place::fsr0) || b.where.at(okr_place::fsr0)))
    return parking::indf1;
  const word &table = a.where.at(okr_place::tblptr) ? a : b;
  if ((t.place.sym == TBLPTRLsym || t.place.sym == TBLPTRsym) && table.where.at(okr_place::tblptr))
    return table.walk == pointer_walk::past ? parking::prod : parking::indf1;
  return parking::none;
}

// The `files` shape: per byte MOVF of the first operand, the operation on
// the second into W and the store (the low byte alone, left in W, for a
// result in W). An operand at FSR0 is always the second, read through
// POSTINC0 for both bytes.
void s_files(code_list &code, uint32_t cop, const word &t, word first, word second) {
  if (first.where.at(okr_place::fsr0))
    std::swap(first, second);
  if (second.where.at(okr_place::fsr0))
    second.place = okr_sfr(POSTINC0sym);
  bool in_w = s_in_w(t.where);
  code.add(
      okropF16(cop, in_w ? 1 : 2, in_w ? okr_w() : t.place, first.place, second.place, code.line, code.file));
}

// The `literal` shape: the low byte of a byte in memory with an integer
// constant, into W.
void s_literal(code_list &code, uint32_t cop, word m, word k) {
  if (m.where.at(okr_place::constant, c16_form::literal))
    std::swap(m, k);
  code.add(okropLiteral16(cop, 1, okr_w(), k.place.value.i, m.place, code.line, code.file));
}

// The `gconst` shape: a general constant with a memory operand; in place
// when the operand is the target.
void s_gconst(code_list &code, uint32_t cop, const word &t, word m, word c) {
  if (m.where.at(okr_place::constant))
    std::swap(m, c);
  code.add(okropGconst16(cop, 2, t.place, c.place, m.place, code.line, code.file));
}

// The `pair` and `crossed` shapes. The W operand `w` is loaded into W byte
// by byte and the operation names the file operand `f` (for `crossed`, the
// other way round on the high byte); the result is stored into the target,
// or left in the file operand when that is the target (the roles are
// exchanged when the W operand is the target instead).
void s_pair(code_list &code, uint32_t cop, const word &t, word w, word f, bool crossed) {
  int size = s_in_w(t.where) ? 1 : 2;
  if (!c16_same_place(f, t) && c16_same_place(w, t) && s_in_memory(w.where) && s_in_memory(f.where))
    std::swap(w, f);
  bool in_place = c16_same_place(f, t);
  parking park = s_parking(t, w, f);
  banks bank;
  s_select_once(code, bank, {&w, &f, in_place || park != parking::none ? nullptr : &t});
  for (int i = 0; i < size; i++) {
    const word &load = crossed && i > 0 ? f : w;
    const word &file = crossed && i > 0 ? w : f;
    // A pushed operand is indexed through W; a table read of the file
    // operand goes first when W comes from RAM.
    bool reach_first = file.where.at(okr_place::pushed) ||
                       (file.where.at(okr_place::tblptr) && c16_in_file(load.where));
    if (reach_first)
      s_reach(code, file, i, size);
    s_load(code, bank, load, i, size);
    if (!reach_first)
      s_reach(code, file, i, size);
    InstType op = i == 0 && load.where.at(okr_place::constant, c16_form::one) ? INCF : NOP;
    s_operate(code, bank, cop, file, op, i, size, in_place ? 1 : 0);
    if (!in_place)
      s_store(code, bank, t, park, i);
  }
  if (park == parking::indf1)
    code.add(okrMovFFX(1, okr_sfr(INDF1sym), okr_file(t.place.sym, t.place.off, false), code.line, code.file));
  else if (park == parking::prod)
    code.add(okrMovFFX(2, okr_sfr(PRODLsym), okr_file(t.place.sym, t.place.off, false), code.line, code.file));
}

// The `zext` shape: a byte in W, its high byte 0, with the file operand
// `f`. The low byte is the operation on f; the high byte adds 0 and the
// carry for B_ADD, is 0 for B_AND, and is f's for B_OR and B_XOR.
void s_zext(code_list &code, uint32_t cop, const word &t, const word &f) {
  bool in_place = c16_same_place(f, t);
  banks bank;
  s_select_once(code, bank, {&f, in_place ? nullptr : &t});
  s_operate(code, bank, cop, f, NOP, 0, 2, in_place ? 1 : 0);
  if (!in_place)
    s_store(code, bank, t, parking::none, 0);
  if (cop == B_ADD) {
    code.add(ikr_MOVLW(0));
    s_operate(code, bank, cop, f, NOP, 1, 2, in_place ? 1 : 0);
    if (!in_place)
      s_store(code, bank, t, parking::none, 1);
  } else if (cop == B_AND) {
    s_on_target(code, bank, CLRF, t, 1);
  } else if (!in_place) {
    s_copy_high(code, bank, f, t);
  }
}

// The `carry_into` shape: a byte in W (its carry the ninth bit for wregC)
// added to the file operand `f`. The target's high byte takes the carry
// first (CLRF, RLCF), then the low byte is added and stored, and f's high
// byte is added into the target's high byte with the carry of the low one.
// In place on f the carry waits in INDF1; in place on a stack slot it is
// added to the high byte by a skip over INCF before and after the low byte.
void s_carry_into(code_list &code, const word &t, const word &w, const word &f) {
  bool carry = w.where.at(okr_place::w, c16_form::carry);
  banks bank;
  if (c16_same_place(f, t)) {
    if (t.where.at(okr_place::frame) && carry) {
      for (int step = 0; step < 2; step++) {
        code.add(objBNCLiteral(2, code.line, code.file));
        code.add(ikr_opWF_idx(INCF, t.place.off + 1, 1));
        if (step == 0)
          code.add(ikr_opWF_idx(ADDWF, f.place.off, 1));
      }
      return;
    }
    code.add(ikr_CLRF(INDF1sym, 0));
    if (carry)
      code.add(ikr_opWF(RLCF, INDF1sym, 0, 1));
    s_operate(code, bank, B_ADD, f, NOP, 0, 2, 1);
    code.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
    s_operate(code, bank, B_ADD, f, NOP, 1, 2, 1);
    return;
  }
  s_select_once(code, bank, {&f, &t});
  s_on_target(code, bank, CLRF, t, 1);
  if (carry)
    s_on_target(code, bank, RLCF, t, 1);
  s_operate(code, bank, B_ADD, f, NOP, 0, 2, 0);
  s_on_target(code, bank, MOVWF, t, 0);
  s_load(code, bank, f, 1, 2);
  s_on_target(code, bank, ADDWFC, t, 1);
}

// The `carry_logic` shape: wregC and-ed, or-ed or xor-ed with the file
// operand `f`. The low byte is the operation on f; then W becomes the carry
// (CLRF WREG, RLCF WREG) for the high byte. In place on memory the carry
// waits in INDF1. The or of a stack operand (`ior`) copies its high byte
// and sets bit 0 of it when the carry is set.
void s_carry_logic(code_list &code, uint32_t cop, const word &t, const word &f, bool ior) {
  bool in_place = c16_same_place(f, t);
  banks bank;
  if (ior) {
    s_operate(code, bank, cop, f, NOP, 0, 2, in_place ? 1 : 0);
    if (!in_place) {
      s_on_target(code, bank, MOVWF, t, 0);
      s_copy_high(code, bank, f, t);
    }
    code.add(objBNCLiteral(2, code.line, code.file));
    s_on_target(code, bank, BSF, t, 1);
    return;
  }
  if (in_place && !f.where.at(okr_place::frame)) {
    code.add(ikr_CLRF(INDF1sym, 0));
    code.add(ikr_opWF(RLCF, INDF1sym, 0, 1));
    s_operate(code, bank, cop, f, NOP, 0, 2, 1);
    code.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
    s_operate(code, bank, cop, f, NOP, 1, 2, 1);
    return;
  }
  s_select_once(code, bank, {&f, in_place ? nullptr : &t});
  s_operate(code, bank, cop, f, NOP, 0, 2, in_place ? 1 : 0);
  if (!in_place)
    s_on_target(code, bank, MOVWF, t, 0);
  code.add(ikr_CLRF(WREGsym, 0));
  bool frame = t.where.at(okr_place::frame) || f.where.at(okr_place::frame);
  code.add(ikr_opWF(RLCF, WREGsym, 0, frame ? 1 : 0));
  s_operate(code, bank, cop, f, NOP, 1, 2, in_place ? 1 : 0);
  if (!in_place)
    s_on_target(code, bank, MOVWF, t, 1);
}

// W (wregZE or wregC) with a pushed file operand, into the stack slot t:
// the sequence of zext, carry_into and carry_logic for such an operand.
// The pushed bytes are read below FSR1 and popped.
void s_pushed_w(code_list &code, uint32_t cop, const word &t, const word &w) {
  banks bank;
  bool carry = w.where.at(okr_place::w, c16_form::carry);
  word pushed;
  pushed.where = {okr_place::pushed};
  if (!carry && cop == B_AND) {
    s_pop(code, 2);
    code.add(okrcopWF(cop, okr_file(INDF1sym, 0, false), 0, code.line, code.file));
    s_on_target(code, bank, MOVWF, t, 0);
    s_on_target(code, bank, CLRF, t, 1);
    return;
  }
  s_on_target(code, bank, MOVWF, t, 0);
  if (carry || cop == B_ADD)
    s_on_target(code, bank, CLRF, t, 1);
  if (carry)
    s_on_target(code, bank, RLCF, t, 1);
  if (cop == B_ADD) {
    // The low byte added in place, then the high byte with the carry.
    s_load(code, bank, pushed, 0, 2);
    code.add(okrcopWF_idx(cop, t.place.off, 1, code.line, code.file));
    s_load(code, bank, pushed, 1, 2);
    code.add(okrcopWFNext_idx(cop, t.place.off + 1, 1, code.line, code.file));
    return;
  }
  // The high byte first, popping it; then the low byte at FSR1.
  s_load(code, bank, pushed, 1, 2);
  if (carry)
    code.add(okrcopWFNext_idx(cop, t.place.off + 1, 1, code.line, code.file));
  else
    s_on_target(code, bank, MOVWF, t, 1);
  code.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
  code.add(okrcopWF_idx(cop, t.place.off, 1, code.line, code.file));
}

} // namespace

c16_word c16_word_of(const c16_side &where, const attrib_record &record) {
  c16_word o;
  o.where = where;
  switch (where.form) {
  case c16_form::plain:
  case c16_form::special:
    if (where.place != okr_place::w)
      o.place = attrib_place_operand(record, where.place);
    break;
  case c16_form::literal:
    o.place = okr_literal(record.icnst);
    break;
  default:
    break;
  }
  return o;
}

bool c16_in_file(const c16_side &where) {
  return where.at(okr_place::access) || where.at(okr_place::access, c16_form::special) ||
         where.at(okr_place::banked);
}

bool c16_same_place(const c16_word &o, const c16_word &t) {
  if (o.where.at(okr_place::frame) || t.where.at(okr_place::frame))
    return o.where == t.where && o.place.off == t.place.off;
  return c16_in_file(o.where) && c16_in_file(t.where) && o.place.sym == t.place.sym && o.place.off == t.place.off;
}

int ga_cop16(pcodell_t *node, const cop16_row &row) {
  pcodell_t *op_node = row.result.at(okr_place::w) ? LEFT_CHILD(node) : node;
  s_check(op_node, row);
  uint32_t cop = op_node->data.expr.cop;
  attrib_record &own = attrib_own();
  word t;
  t.where = row.result;
  if (!s_in_w(row.result))
    t = c16_word_of(row.result, own);
  word left = s_word(row, false), right = s_word(row, true);
  word &file = row.file == c16_file::left ? left : right;
  word &other = row.file == c16_file::left ? right : left;
  code_list code{node->line, node->file, s_join(row)};
  switch (row.shape) {
  case c16_shape::files:
    s_files(code, cop, t, left, right);
    break;
  case c16_shape::pair:
  case c16_shape::crossed:
    s_pair(code, cop, t, other, file, row.shape == c16_shape::crossed);
    break;
  case c16_shape::literal:
    s_literal(code, cop, left, right);
    break;
  case c16_shape::gconst:
    s_gconst(code, cop, t, left, right);
    break;
  case c16_shape::zext:
    if (file.where.at(okr_place::pushed))
      s_pushed_w(code, cop, t, other);
    else
      s_zext(code, cop, t, file);
    break;
  case c16_shape::carry_into:
    if (file.where.at(okr_place::pushed))
      s_pushed_w(code, cop, t, other);
    else
      s_carry_into(code, t, other, file);
    break;
  case c16_shape::carry_logic:
    if (file.where.at(okr_place::pushed))
      s_pushed_w(code, cop, t, other);
    else
      s_carry_logic(code, cop, t, file, row.serves == c16_serves::ior);
    break;
  case c16_shape::keep:
    break;
  }
  own.ilist = code.list;
  return 0;
}
