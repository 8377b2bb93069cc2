// The emitter of the 24- and 32-bit compares and tests (see
// genkr_compare_wide.h).
//
// Inline, m - s is one of two forms per byte, by whether m's byte can be the
// file operand of the subtraction:
//   load s_i; SUBWF m_i,W (SUBWFB above byte 0)
//   load m_i; SUBFWB s_i,W (the carry set first at byte 0, so that nothing
//   is borrowed), or MOVF s0,W; SUBLW m0 for a general constant m.
// A pushed operand is read through PLUSW1 (W = -n .. -1 below FSR1) and
// popped at the end; in the signed compares its top byte is popped first
// and read as INDF1. W is saved in PRODL (with its sign extension in the
// byte above it, PRODH at 24 bits, PRODL+1 at 32) where the sign test needs
// W. Pointers walk forward (FSR0 by POSTINC0 to the top byte, read as
// INDF0; TBLPTR by TBLRD*+ to the top byte, read by TBLRD*); where the sign
// test reads a program value's top byte first, TBLRD*- steps back before
// the low byte is read.
#include "grammar-extended/genkr_compare_wide.h"

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_word.h"

namespace {

// An operand with its kid's record (null for the constant leaf and for the
// missing right operand of a test).
struct operand_w {
  cw_side side;
  const attrib_record *r = nullptr;

  bool at(okr_place place) const { return side.place == place; }
  // An integer constant; a general constant; the constant leaf 0.
  bool literal() const { return at(okr_place::constant) && side.form == cw_form::literal; }
  bool general() const { return at(okr_place::constant) && side.form == cw_form::plain; }
  bool leaf() const { return at(okr_place::constant) && side.form == cw_form::zero; }
  // The bytes last pushed on the software stack.
  bool pushed() const { return at(okr_place::pushed); }
  // W zero-extended, W sign-extended.
  bool w_zero() const { return at(okr_place::w) && side.form == cw_form::zero_ext; }
  bool w_sign() const { return at(okr_place::w) && side.form == cw_form::sign_ext; }
};

// A value in memory, handed to the shared compares by its location.
bool s_memory(const operand_w &o) {
  switch (o.side.place) {
  case okr_place::access:
  case okr_place::banked:
  case okr_place::frame:
  case okr_place::fsr0:
  case okr_place::tblptr:
    return !o.pushed();
  default:
    return false;
  }
}

// An operand whose code leaves it in or behind a register: its code comes
// right before the compare.
bool s_register_held(const operand_w &o) {
  return o.side.form == cw_form::special || o.pushed() || o.at(okr_place::fsr0) || o.at(okr_place::tblptr) ||
         o.at(okr_place::w);
}

// The operand of a memory operand as the shared compares take it (a frame
// index reduced to 8 bits).
okr_operand s_location(const operand_w &o) {
  KR_ASSERT(s_memory(o));
  okr_operand x = attrib_place_operand(*o.r, o.side.place);
  if (x.place == okr_place::frame)
    x.off &= 0xFF;
  return x;
}

// The compare being built: the width, the operands in the less-than view
// (m - s), the state of the walks, and whether W was saved.
struct compare_w {
  int32_t n;
  wide_order ord;
  operand_w m, s;
  bool is_signed;
  bool popped = false;     // the pushed operand's top byte is popped (INDF1)
  bool table_read = false; // the program operand's top byte is in TABLAT
  bool saved = false;      // W is in PRODL, its extension in the byte above

  int32_t top() const { return n - 1; }
  // `op` with its result in W on the byte that holds W's sign extension:
  // PRODH at 24 bits, PRODL+1 at 32.
  inst *extension(InstType op) const {
    return n == 3 ? ikr_opWF(op, PRODHsym, 0, 0) : ikr_opWF(op, PRODLsym, 1, 0);
  }
  // The extension byte cleared, or set to 0xFF.
  inst *extension_clear() const { return n == 3 ? ikr_CLRF(PRODHsym, 0) : ikr_CLRF(PRODLsym, 1); }
  inst *extension_set() const { return n == 3 ? ikr_SETF(PRODHsym, 0) : ikr_SETF(PRODLsym, 1); }
};

// The sign bit of an integer constant operand.
bool s_negative(const compare_w &c, const operand_w &o) {
  uint32_t k = static_cast<uint32_t>(o.literal() ? o.r->icnst : o.r->gcnst.value.i);
  return (k >> (8 * c.n - 1)) & 1;
}

// Whether byte i of o can be the file operand of the subtraction.
bool s_file(const compare_w &c, const operand_w &o, int32_t i) {
  if (s_memory(o))
    return true;
  return o.at(okr_place::w) && c.saved && i == 0;
}

// `op` with its result in W on byte i of o as a file operand, after the
// table reads the byte needs.
void s_on(const compare_w &c, code_list &l, InstType op, const operand_w &o, int32_t i) {
  if (!s_memory(o)) {
    // W saved.
    l.add(ikr_opWF(op, PRODLsym, 0, 0));
    return;
  }
  const okr_operand x = s_location(o);
  switch (x.place) {
  case okr_place::frame:
    l.add(ikr_opWF_idx(op, x.off + i, 0));
    return;
  case okr_place::fsr0:
    l.add(ikr_opWF(op, i < c.top() ? POSTINC0sym : INDF0sym, 0, 0));
    return;
  case okr_place::tblptr:
    if (i == 0 && c.table_read) {
      // Back from the top byte to the low one.
      for (int32_t b = 0; b < c.top(); b++)
        l.add(ikr_TBLRDPOSTDEC());
    }
    l.add(i < c.top() ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
    l.add(ikr_opWF(op, TABLATsym, 0, 0));
    return;
  default:
    l.add(ikr_opWF(op, x.sym, x.off + i, 0));
    return;
  }
}

// MOVLW of byte i of a general constant (an address by its relocations; its
// fourth byte is 0).
ocode *s_literal(const operand_w &o, int32_t i, const code_list &l) {
  static ocode *(*const load[])(int32_t, gcnst_value, int32_t, int32_t,
                                const char *) = {okrLoadLiteralW, okrLoadLiteralHighW, okrLoadLiteralUpperW,
                                                 okrLoadLiteralVeryUpperW};
  const auto &k = o.r->gcnst;
  return load[i](k.type, k.value, k.offset, l.line, l.file);
}

// W := byte i of o.
void s_load(const compare_w &c, code_list &l, const operand_w &o, int32_t i) {
  if (o.literal()) {
    l.add(ikr_MOVLW((o.r->icnst >> (8 * i)) & 0xFF));
  } else if (o.general()) {
    l.add(s_literal(o, i, l));
  } else if (o.pushed()) {
    if (c.is_signed && i == c.top()) {
      l.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
      return;
    }
    // Byte i lies n - i below FSR1, or n - 1 - i once the top byte is popped.
    int32_t below = (c.is_signed ? c.n - 1 : c.n) - i;
    l.add(ikr_MOVLW(0x100 - below));
    l.add(ikr_opWF(MOVF, PLUSW1sym, 0, 0));
    insert_in_stk_analysis_lst(l.list, 1, 0, nullptr);
  } else if (o.w_zero()) {
    if (i > 0)
      l.add(ikr_MOVLW(0));
    else if (c.saved)
      l.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
  } else if (o.w_sign()) {
    l.add(i == 0 ? ikr_opWF(MOVF, PRODLsym, 0, 0) : c.extension(MOVF));
  } else {
    s_on(c, l, MOVF, o, i);
  }
}

// m - s over the n bytes, low byte first; C ends clear exactly when m < s
// unsigned.
code_list s_subtraction(const compare_w &c, int32_t line, const char *file) {
  code_list l{line, file};
  for (int32_t i = 0; i < c.n; i++) {
    if (s_file(c, c.m, i)) {
      s_load(c, l, c.s, i);
      s_on(c, l, i == 0 ? SUBWF : SUBWFB, c.m, i);
    } else if (i == 0 && c.m.general()) {
      const auto &k = c.m.r->gcnst;
      s_on(c, l, MOVF, c.s, 0);
      l.add(okrSubLiteralW(k.type, k.value, k.offset, line, file));
    } else {
      // The carry set at byte 0: SUBFWB subtracts no borrow.
      if (i == 0 && c.m.literal())
        l.add(ikr_BSF(STATUSsym, 0, 0));
      s_load(c, l, c.m, i);
      if (i == 0 && !c.m.literal())
        l.add(ikr_BSF(STATUSsym, 0, 0));
      s_on(c, l, SUBFWB, c.s, i);
    }
  }
  return l;
}

// Pops the pushed operand's top byte (stack-usage event -1).
void s_pop(compare_w &c, code_list &l) {
  l.add(ikr_SUBFSR(1, 1));
  insert_in_stk_analysis_lst(l.list, -1, 0, nullptr);
  c.popped = true;
}

// `op` with its result in W on the top byte of o, which holds its sign.
void s_on_top(compare_w &c, code_list &l, InstType op, const operand_w &o) {
  if (o.at(okr_place::tblptr)) {
    if (!c.table_read) {
      for (int32_t b = 0; b < c.top(); b++)
        l.add(ikr_TBLRDPREINC());
      c.table_read = true;
    }
    l.add(ikr_opWF(op, TABLATsym, 0, 0));
  } else if (o.pushed()) {
    if (!c.popped)
      s_pop(c, l);
    l.add(ikr_opWF(op, INDF1sym, 0, 0));
  } else if (o.w_sign()) {
    l.add(c.ord == wide_order::sign_in_high ? c.extension(op) : ikr_opWF(op, PRODLsym, 0, 0));
  } else {
    s_on(c, l, op, o, c.top());
  }
}

// W saved in PRODL.
void s_save_w(compare_w &c, code_list &l) {
  l.add(ikr_MOVWF(PRODLsym, 0));
  c.saved = true;
}

// The branch over the subtraction: taken when the sign test has decided.
using branch_maker = ocode *(*)(int32_t, int32_t, const char *);

// The sign test of a signed compare: C := the answer when the signs of m
// and s differ (the sign of s), then the branch that is taken in that case;
// null for a bit test of m's sign, which the caller makes.
branch_maker s_sign_test(compare_w &c, code_list &l) {
  const operand_w &m = c.m, &s = c.s;
  bool s_integer = s.literal() || (s.general() && s.r->gcnst.type == INT_CONST);
  bool m_integer = m.general() && m.r->gcnst.type == INT_CONST;
  if (s_integer) {
    // s's sign is known: C preset to it, N from m's top byte alone (or its
    // XOR with s's top byte).
    if (m.at(okr_place::fsr0))
      l.add(ikr_MOVLW(c.top()));
    l.add(s_negative(c, s) ? ikr_BSF(STATUSsym, 0, 0) : ikr_BCF(STATUSsym, 0, 0));
    if (m.at(okr_place::fsr0))
      l.add(ikr_opWF(MOVF, PLUSW0sym, 0, 0));
    else
      s_on_top(c, l, MOVF, m);
    if (s.literal()) {
      l.add(ikr_XORLW((s.r->icnst >> (8 * c.top())) & 0xFF));
      return objBNLiteral;
    }
    return s_negative(c, s) ? objBNNLiteral : objBNLiteral;
  }
  if (s.general()) {
    // An address: its sign rotated out of W.
    l.add(s_literal(s, c.top(), l));
    l.add(ikr_opWF(RLCF, WREGsym, 0, 0));
    l.add(s_literal(s, c.top(), l));
    s_on_top(c, l, XORWF, m);
    return objBNLiteral;
  }
  if (s.w_zero()) {
    // W is never negative: m < s when m is.
    if (c.n == 4) {
      if (c.ord == wide_order::save_w)
        s_save_w(c, l);
      l.add(ikr_BCF(STATUSsym, 0, 0));
      return nullptr;
    }
    s_save_w(c, l);
    l.add(ikr_BCF(STATUSsym, 0, 0));
    s_on_top(c, l, MOVF, m);
    return objBNLiteral;
  }
  s_on_top(c, l, RLCF, s);
  if (m.w_zero()) {
    // W is never negative: m > s when s is.
    return objBCLiteral;
  }
  if (m_integer)
    return s_negative(c, m) ? objBNCLiteral : objBCLiteral;
  if (m.literal() || m.general()) {
    if (m.literal())
      l.add(ikr_MOVLW((m.r->icnst >> (8 * c.top())) & 0xFF));
    else
      l.add(s_literal(m, c.top(), l));
    s_on_top(c, l, XORWF, s);
  } else if (m.pushed() || m.w_sign()) {
    s_on_top(c, l, MOVF, s);
    s_on_top(c, l, XORWF, m);
  } else {
    s_on_top(c, l, MOVF, m);
    s_on_top(c, l, XORWF, s);
  }
  return objBNLiteral;
}

// An ordered compare of m and s.
void s_ordered(compare_w &c, code_list &l) {
  if (s_memory(c.m) && s_memory(c.s) &&
      !(c.is_signed && (c.m.at(okr_place::tblptr) || c.s.at(okr_place::tblptr)))) {
    l.add(okrCompareLong(c.is_signed, c.n, s_location(c.m), s_location(c.s), l.line, l.file));
    return;
  }
  if (c.n == 4 && (c.m.literal() || c.s.literal())) {
    // x - k and k - x through the shared constant compares.
    bool k_is_s = c.s.literal();
    const okr_operand x = s_location(k_is_s ? c.m : c.s);
    int32_t k = (k_is_s ? c.s : c.m).r->icnst;
    l.add((k_is_s ? okrCompareLong_Iconst1 : okrCompareLong_Iconst2)(c.is_signed, x, k, l.line, l.file));
    return;
  }
  for (const operand_w *o : {&c.m, &c.s})
    if (o->at(okr_place::banked))
      l.add(okrBanksel(s_location(*o), l.line, l.file));
  bool pushed = c.m.pushed() || c.s.pushed();
  if (c.is_signed) {
    if (pushed)
      s_pop(c, l);
    if (c.m.w_sign() || c.s.w_sign()) {
      // W sign-extended: byte 0 in PRODL, the others in the extension byte.
      s_save_w(c, l);
      l.add(c.extension_clear());
      l.add(okrBitTestSkip(false, okr_sfr(PRODLsym), 7, 2, l.line, l.file));
      l.add(c.extension_set());
    } else if (c.m.w_zero()) {
      s_save_w(c, l);
    }
    code_list test{l.line, l.file};
    branch_maker over = s_sign_test(c, test);
    // The walks stand where the sign test left them.
    code_list sub = s_subtraction(c, l.line, l.file);
    int32_t distance = gw_count(sub.list) + 1;
    l.add(test.list);
    if (over) {
      l.add(over(distance, l.line, l.file));
    } else {
      // A negative m is less than W: C is already clear.
      int32_t k = (c.m.r->loc.offset & 0xFF) + c.top();
      l.add(okrBitTestSkip(true, okr_frame(k), 7, distance, l.line, l.file));
    }
    l.add(sub.list);
  } else {
    l.add(s_subtraction(c, l.line, l.file).list);
  }
  if (pushed) {
    // The argument popped on both paths: what is left of its bytes.
    int32_t left = c.popped ? c.n - 1 : c.n;
    l.add(ikr_SUBFSR(1, left));
    insert_in_stk_analysis_lst(l.list, -left, 0, nullptr);
  }
}

// x == y for a stack value x and the pushed y at 24 bits, read from its top
// byte down; the branches of a difference land where FSR1 ends at the
// argument's start.
void s_equal_pushed3(code_list &l, int32_t k) {
  auto read = [&](symbol_t *walk, int32_t delta, int32_t i) {
    l.add(ikr_opWF(MOVF, walk, 0, 0));
    insert_in_stk_analysis_lst(l.list, delta, 0, nullptr);
    l.add(ikr_opWF_idx(XORWF, k + i, 0));
  };
  l.add(ikr_SUBFSR(1, 1));
  insert_in_stk_analysis_lst(l.list, -1, 0, nullptr);
  read(POSTDEC1sym, -1, 2);
  l.add(objBNZLiteral(6, l.line, l.file));
  read(POSTDEC1sym, -1, 1);
  l.add(objBNZLiteral(4, l.line, l.file));
  read(POSTINC1sym, 1, 0);
  l.add(ikr_SUBFSR(1, 1));
  insert_in_stk_analysis_lst(l.list, -1, 0, nullptr);
}

// x == y for a stack value x and the pushed y at 32 bits, popped from its
// top byte down, the differences ORed into PRODL: no branch.
void s_equal_pushed4(code_list &l, int32_t k) {
  l.add(ikr_SUBFSR(1, 1));
  insert_in_stk_analysis_lst(l.list, -1, 0, nullptr);
  for (int32_t i = 3; i >= 0; i--) {
    l.add(ikr_opWF(MOVF, i == 0 ? INDF1sym : POSTDEC1sym, 0, 0));
    if (i > 0)
      insert_in_stk_analysis_lst(l.list, -1, 0, nullptr);
    l.add(ikr_opWF_idx(XORWF, k + i, 0));
    l.add(i == 3 ? ikr_MOVWF(PRODLsym, 0) : ikr_opWF(IORWF, PRODLsym, 0, 1));
  }
}

// x == W sign-extended, for a stack value x: W against x's low byte, then
// its extension (built from bit 7 of x's low byte, which equals W once the
// low bytes match) against the upper bytes.
void s_equal_extended(const compare_w &c, code_list &l, int32_t k) {
  l.add(ikr_opWF_idx(XORWF, k, 0));
  code_list rest{l.line, l.file};
  rest.add(c.extension_clear());
  rest.add(okrBitTestSkip(false, okr_frame(k), 7, 2, l.line, l.file));
  rest.add(c.extension_set());
  for (int32_t i = 1; i < c.n; i++) {
    rest.add(c.extension(MOVF));
    rest.add(ikr_opWF_idx(XORWF, k + i, 0));
    if (i < c.top())
      rest.add(objBNZLiteral(3 * (c.top() - i), l.line, l.file));
  }
  l.add(objBNZLiteral(gw_count(rest.list) + 1, l.line, l.file));
  l.add(rest.list);
}

// x == W zero-extended, for a stack value x.
void s_equal_zero_extended(const compare_w &c, code_list &l, int32_t k) {
  l.add(ikr_opWF_idx(XORWF, k, 0));
  l.add(objBNZLiteral(c.n, l.line, l.file));
  for (int32_t i = 1; i < c.n; i++)
    l.add(ikr_opWF_idx(i == 1 ? MOVF : IORWF, k + i, 0));
}

// Z clear when x is not 0: the OR of its bytes.
void s_test(const compare_w &c, code_list &l, const operand_w &x) {
  if (x.at(okr_place::banked))
    l.add(okrBanksel(s_location(x), l.line, l.file));
  for (int32_t i = 0; i < c.n; i++)
    s_on(c, l, i == 0 ? MOVF : IORWF, x, i);
}

// An equality compare of the left and right operands.
void s_equal(const compare_w &c, code_list &l, const operand_w &left, const operand_w &right) {
  const operand_w &memory = s_memory(left) ? left : right;
  const operand_w &other = &memory == &left ? right : left;
  const okr_operand at = s_location(memory);
  if (other.general()) {
    l.add(okrEqual_Gconst(c.n, at, attrib_place_operand(*other.r, okr_place::constant), l.line, l.file));
  } else if (other.pushed()) {
    (c.n == 3 ? s_equal_pushed3 : s_equal_pushed4)(l, at.off);
  } else if (other.w_sign()) {
    s_equal_extended(c, l, at.off);
  } else if (other.w_zero()) {
    s_equal_zero_extended(c, l, at.off);
  } else {
    bool swap = c.ord == wide_order::kid1_first;
    l.add(okrEqual(c.n, s_location(swap ? right : left), s_location(swap ? left : right), l.line, l.file));
  }
}

// A compare with the constant 0 (m or s is the leaf, x the other operand):
// unsigned x < 0 is never true, 0 < x holds when x is not 0, signed x < 0
// when x is negative.
void s_with_zero(const compare_w &c, code_list &l, bool leaf_is_m) {
  const operand_w &x = leaf_is_m ? c.s : c.m;
  if (leaf_is_m) {
    // 0 < x: unsigned only.
    s_test(c, l, x);
  } else if (!c.is_signed) {
    l.add(ikr_BCF(STATUSsym, 0, 0));
  } else if (x.at(okr_place::banked)) {
    l.add(okrBanksel(s_location(x), l.line, l.file));
    l.add(ikr_MOVLW(0x80));
    s_on(c, l, ANDWF, x, c.top());
  } else {
    s_on(c, l, RLCF, x, c.top());
  }
}

// Whether the constant leaf is 0 at the row's width.
bool s_leaf_is_zero(const pcodell_t *leaf, int32_t width) {
  uint32_t v = leaf->data.expr.cnst.value.value.word;
  return (width == 3 ? v & 0xFFFFFF : v) == 0;
}

// Stops on a rule given what it was not written for, before any code is
// made: a constant leaf that is not 0, a float in an ordered compare.
void s_check(pcodell_t *node, const compare_wide_row &row) {
  bool w3 = row.width == 3;
  const operand_w left{row.left}, right{row.right};
  if (left.leaf() && !s_leaf_is_zero(LEFT_CHILD(node), row.width))
    _assert(w3 ? "LEFT_CHILD(p)->data.expr.cnst.value.value.int24 == 0"
               : "LEFT_CHILD(p)->data.expr.cnst.value.value.int32 == 0",
            __FILE__, __LINE__);
  if (right.leaf() && !s_leaf_is_zero(RIGHT_CHILD(node), row.width))
    _assert(w3 ? "RIGHT_CHILD(p)->data.expr.cnst.value.value.int24 == 0"
               : "RIGHT_CHILD(p)->data.expr.cnst.value.value.int32 == 0",
            __FILE__, __LINE__);
  if (row.op != wide_op::lt && row.op != wide_op::gt)
    return;
  if (right.general() && attrib_kid(left.leaf() ? 0 : 1).gcnst.type == FLOAT_CONST)
    _assert("R_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
  if (left.general() && attrib_kid(0).gcnst.type == FLOAT_CONST)
    _assert("L_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
}

// The operands' code: a register-held operand's last, else a constant's
// first, else the left operand's first; a 24-bit equality with a pushed
// operand keeps the source order.
ocode *s_operands_code(const compare_wide_row &row, const operand_w &left, const operand_w &right) {
  ocode *l = left.r ? left.r->ilist : nullptr;
  ocode *r = right.r ? right.r->ilist : nullptr;
  bool pushed_equal = row.width == 3 && row.op == wide_op::eq && (left.pushed() || right.pushed());
  bool right_first = !pushed_equal &&
                     (s_register_held(left) || (!s_register_held(right) && (right.literal() || right.general())));
  return right_first ? objAppend(r, l) : objAppend(l, r);
}

} // namespace

int gc_compare_wide(pcodell_t *node, const compare_wide_row &row) {
  s_check(node, row);
  int kid = 0;
  operand_w left{row.left}, right{row.right};
  for (operand_w *o : {&left, &right})
    if (!o->leaf() && (o == &left || row.op != wide_op::tst))
      o->r = &attrib_kid(kid++);
  code_list l{node->line, node->file, s_operands_code(row, left, right)};
  compare_w c{row.width, row.order, row.op == wide_op::gt ? right : left, row.op == wide_op::gt ? left : right,
              row.is_signed};
  if (row.op == wide_op::tst)
    s_test(c, l, left);
  else if (row.op == wide_op::eq)
    s_equal(c, l, left, right);
  else if (c.m.leaf() || c.s.leaf())
    s_with_zero(c, l, c.m.leaf());
  else
    s_ordered(c, l);
  attrib_own().ilist = l.list;
  return 0;
}
