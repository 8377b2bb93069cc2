// The emitter of the 24-bit compares and tests (see genkr_compare24.h).
//
// Inline, m - s is one of two forms per byte, by whether m's byte can be the
// file operand of the subtraction:
//   load s_i; SUBWF m_i,W (SUBWFB above byte 0)
//   load m_i; SUBFWB s_i,W (the carry set first at byte 0, so that nothing
//   is borrowed), or MOVF s0,W; SUBLW m0 for a general constant m.
// A pushed operand is read through PLUSW1 (W = -3, -2, -1 below FSR1) and
// popped at the end; in the signed compares its top byte is popped first
// and read as INDF1. W is saved in PRODL (with its sign extension in PRODH)
// where the sign test needs W. Pointers walk forward (FSR0 by POSTINC0 to
// the top byte, read as INDF0; TBLPTR by TBLRD*+ to the top byte, read by
// TBLRD*); where the sign test reads a program value's top byte first, two
// TBLRD*- step back before the low byte is read.
#include "grammar-extended/genkr_compare24.h"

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

// An operand with its kid's record (null for the constant leaf).
struct operand24 {
  c24 where;
  const attrib_record *r = nullptr;
};

// A value in memory, handed to the shared compares by its location.
bool s_memory(c24 w) { return w == c24::ram8 || w == c24::ram16 || w == c24::stk || w == c24::fsr0 || w == c24::tblptr; }

// An operand whose code leaves it in or behind a register: its code comes
// right before the compare.
bool s_register_held(c24 w) {
  return w == c24::fsr0 || w == c24::tblptr || w == c24::marg || w == c24::wreg_ze || w == c24::wreg_sx;
}

// The location (symbol, offset, banked) of a memory operand.
struct location {
  symbol_t *sym;
  int32_t offset;
  int32_t banked;
};

// The location of a memory operand as the shared compares take it.
location s_location(const operand24 &o) {
  switch (o.where) {
  case c24::ram8:
    return {o.r->loc.sym, o.r->loc.offset, 0};
  case c24::ram16:
    return {o.r->loc.sym, o.r->loc.offset, 1};
  case c24::stk:
    return {nullptr, o.r->loc.offset & 0xFF, 0};
  case c24::fsr0:
    return {INDF0sym, 0, 0};
  case c24::tblptr:
    return {TBLPTRDEREFsym, 0, 0};
  default:
    _assert("24-bit operand in memory", __FILE__, __LINE__);
  }
}

// The compare being built: the operands in the less-than view (m - s), the
// state of the walks, and whether W was saved.
struct compare24 {
  operand24 m, s;
  bool is_signed;
  bool popped = false;     // the pushed operand's top byte is popped (INDF1)
  bool table_read = false; // the program operand's top byte is in TABLAT
  bool saved = false;      // W is in PRODL, its extension in PRODH
};

// The sign bit (bit 23) of an integer constant operand.
bool s_negative(const operand24 &o) {
  return (o.where == c24::icnst ? o.r->icnst : o.r->gcnst.value.i) & 0x800000;
}

// Whether byte i of o can be the file operand of the subtraction.
bool s_file(const compare24 &c, const operand24 &o, int32_t i) {
  if (s_memory(o.where))
    return true;
  return (o.where == c24::wreg_ze || o.where == c24::wreg_sx) && c.saved && i == 0;
}

// `op` with its result in W on byte i of o as a file operand, after the
// table reads the byte needs.
void s_on(const compare24 &c, code_list &l, InstType op, const operand24 &o, int32_t i) {
  switch (o.where) {
  case c24::ram8:
  case c24::ram16:
    l.add(ikr_opWF(op, o.r->loc.sym, o.r->loc.offset + i, 0));
    return;
  case c24::stk:
    l.add(ikr_opWF_idx(op, (o.r->loc.offset & 0xFF) + i, 0));
    return;
  case c24::fsr0:
    l.add(ikr_opWF(op, i < 2 ? POSTINC0sym : INDF0sym, 0, 0));
    return;
  case c24::tblptr:
    if (i == 0 && c.table_read) {
      // Back from the top byte to the low one.
      l.add(ikr_TBLRDPOSTDEC());
      l.add(ikr_TBLRDPOSTDEC());
    }
    l.add(i < 2 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
    l.add(ikr_opWF(op, TABLATsym, 0, 0));
    return;
  default: // W saved
    l.add(ikr_opWF(op, PRODLsym, 0, 0));
    return;
  }
}

// MOVLW of byte i of a general constant (low, high or upper; an address by
// its relocations).
ocode *s_literal(const operand24 &o, int32_t i, const code_list &l) {
  static ocode *(*const load[])(int32_t, gcnst_value, int32_t, int32_t, const char *) = {
      okrLoadLiteralW, okrLoadLiteralHighW, okrLoadLiteralUpperW};
  const auto &k = o.r->gcnst;
  return load[i](k.type, k.value, k.offset, l.line, l.file);
}

// W := byte i of o.
void s_load(const compare24 &c, code_list &l, const operand24 &o, int32_t i) {
  switch (o.where) {
  case c24::icnst:
    l.add(ikr_MOVLW((o.r->icnst >> (8 * i)) & 0xFF));
    return;
  case c24::gcnst:
    l.add(s_literal(o, i, l));
    return;
  case c24::marg:
    if (c.is_signed && i == 2) {
      l.add(ikr_opWF(MOVF, INDF1sym, 0, 0));
      return;
    }
    // Byte i lies 3 - i below FSR1, or 2 - i once the top byte is popped.
    l.add(ikr_MOVLW((c.is_signed ? 0xFE : 0xFD) + i));
    l.add(ikr_opWF(MOVF, PLUSW1sym, 0, 0));
    insert_in_stk_analysis_lst(l.list, 1, 0, nullptr);
    return;
  case c24::wreg_ze:
    if (i > 0)
      l.add(ikr_MOVLW(0));
    else if (c.saved)
      l.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
    return;
  case c24::wreg_sx:
    l.add(ikr_opWF(MOVF, i == 0 ? PRODLsym : PRODHsym, 0, 0));
    return;
  default:
    s_on(c, l, MOVF, o, i);
    return;
  }
}

// m - s over the three bytes, low byte first; C ends clear exactly when
// m < s unsigned.
code_list s_subtraction(const compare24 &c, int32_t line, const char *file) {
  code_list l{line, file};
  for (int32_t i = 0; i < 3; i++) {
    if (s_file(c, c.m, i)) {
      s_load(c, l, c.s, i);
      s_on(c, l, i == 0 ? SUBWF : SUBWFB, c.m, i);
    } else if (i == 0 && c.m.where == c24::gcnst) {
      const auto &k = c.m.r->gcnst;
      s_on(c, l, MOVF, c.s, 0);
      l.add(okrSubLiteralW(k.type, k.value, k.offset, line, file));
    } else {
      // The carry set at byte 0: SUBFWB subtracts no borrow.
      if (i == 0 && c.m.where == c24::icnst)
        l.add(ikr_BSF(STATUSsym, 0, 0));
      s_load(c, l, c.m, i);
      if (i == 0 && c.m.where != c24::icnst)
        l.add(ikr_BSF(STATUSsym, 0, 0));
      s_on(c, l, SUBFWB, c.s, i);
    }
  }
  return l;
}

// Pops the pushed operand's top byte (stack-usage event -1).
void s_pop(compare24 &c, code_list &l) {
  l.add(ikr_SUBFSR(1, 1));
  insert_in_stk_analysis_lst(l.list, -1, 0, nullptr);
  c.popped = true;
}

// `op` with its result in W on the top byte of o, which holds its sign.
void s_on_top(compare24 &c, code_list &l, InstType op, const operand24 &o) {
  switch (o.where) {
  case c24::tblptr:
    if (!c.table_read) {
      l.add(ikr_TBLRDPREINC());
      l.add(ikr_TBLRDPREINC());
      c.table_read = true;
    }
    l.add(ikr_opWF(op, TABLATsym, 0, 0));
    return;
  case c24::marg:
    if (!c.popped)
      s_pop(c, l);
    l.add(ikr_opWF(op, INDF1sym, 0, 0));
    return;
  case c24::wreg_sx:
    l.add(ikr_opWF(op, PRODLsym, 0, 0));
    return;
  default:
    s_on(c, l, op, o, 2);
    return;
  }
}

// W saved in PRODL.
void s_save_w(compare24 &c, code_list &l) {
  l.add(ikr_MOVWF(PRODLsym, 0));
  c.saved = true;
}

// The branch over the subtraction: taken when the sign test has decided.
using branch_maker = ocode *(*)(int32_t, int32_t, const char *);

// The sign test of a signed compare: C := the answer when the signs of m
// and s differ (the sign of s), then the branch that is taken in that case.
branch_maker s_sign_test(compare24 &c, code_list &l) {
  const operand24 &m = c.m, &s = c.s;
  bool s_integer = s.where == c24::icnst || (s.where == c24::gcnst && s.r->gcnst.type == INT_CONST);
  bool m_integer = m.where == c24::icnst || (m.where == c24::gcnst && m.r->gcnst.type == INT_CONST);
  if (s_integer) {
    // s's sign is known: C preset to it, N from m's top byte alone (or its
    // XOR with s's top byte).
    if (m.where == c24::fsr0)
      l.add(ikr_MOVLW(2));
    l.add(s_negative(s) ? ikr_BSF(STATUSsym, 0, 0) : ikr_BCF(STATUSsym, 0, 0));
    if (m.where == c24::fsr0)
      l.add(ikr_opWF(MOVF, PLUSW0sym, 0, 0));
    else
      s_on_top(c, l, MOVF, m);
    if (s.where == c24::icnst) {
      l.add(ikr_XORLW((s.r->icnst >> 16) & 0xFF));
      return objBNLiteral;
    }
    return s_negative(s) ? objBNNLiteral : objBNLiteral;
  }
  if (s.where == c24::gcnst) {
    // An address: its sign rotated out of W.
    l.add(s_literal(s, 2, l));
    l.add(ikr_opWF(RLCF, WREGsym, 0, 0));
    l.add(s_literal(s, 2, l));
    s_on_top(c, l, XORWF, m);
    return objBNLiteral;
  }
  if (s.where == c24::wreg_ze) {
    // W is never negative: m < s when m is.
    s_save_w(c, l);
    l.add(ikr_BCF(STATUSsym, 0, 0));
    s_on_top(c, l, MOVF, m);
    return objBNLiteral;
  }
  s_on_top(c, l, RLCF, s);
  if (m.where == c24::wreg_ze) {
    // W is never negative: m > s when s is.
    return objBCLiteral;
  }
  if (m_integer && m.where == c24::gcnst)
    return s_negative(m) ? objBNCLiteral : objBCLiteral;
  if (m.where == c24::icnst || m.where == c24::gcnst) {
    l.add(m.where == c24::icnst ? objInst(ikr_MOVLW((m.r->icnst >> 16) & 0xFF), l.line, l.file) : s_literal(m, 2, l));
    s_on_top(c, l, XORWF, s);
  } else if (m.where == c24::marg || m.where == c24::wreg_sx) {
    s_on_top(c, l, MOVF, s);
    s_on_top(c, l, XORWF, m);
  } else {
    s_on_top(c, l, MOVF, m);
    s_on_top(c, l, XORWF, s);
  }
  return objBNLiteral;
}

// An ordered compare of m and s.
void s_ordered(compare24 &c, code_list &l) {
  if (s_memory(c.m.where) && s_memory(c.s.where) &&
      !(c.is_signed && (c.m.where == c24::tblptr || c.s.where == c24::tblptr))) {
    location m = s_location(c.m), s = s_location(c.s);
    l.add(okrCompareLong(c.is_signed, 3, m.sym, m.offset, m.banked, s.sym, s.offset, s.banked, l.line, l.file));
    return;
  }
  for (const operand24 *o : {&c.m, &c.s})
    if (o->where == c24::ram16)
      l.add(okrBanksel(o->r->loc.sym, o->r->loc.offset, l.line, l.file));
  bool pushed = c.m.where == c24::marg || c.s.where == c24::marg;
  if (c.is_signed) {
    if (pushed)
      s_pop(c, l);
    if (c.m.where == c24::wreg_sx || c.s.where == c24::wreg_sx) {
      // W sign-extended into PRODL, PRODH, PRODH.
      s_save_w(c, l);
      l.add(ikr_CLRF(PRODHsym, 0));
      l.add(objBTFBCLiteral(PRODLsym, 0, 0, 7, 2, l.line, l.file));
      l.add(ikr_SETF(PRODHsym, 0));
    } else if (c.m.where == c24::wreg_ze) {
      s_save_w(c, l);
    }
    code_list test{l.line, l.file};
    branch_maker over = s_sign_test(c, test);
    // The walks stand where the sign test left them.
    code_list sub = s_subtraction(c, l.line, l.file);
    l.add(test.list);
    l.add(over(gw_count(sub.list) + 1, l.line, l.file));
    l.add(sub.list);
  } else {
    l.add(s_subtraction(c, l.line, l.file).list);
  }
  if (pushed) {
    // The argument popped on both paths: what is left of its three bytes.
    int32_t left = c.popped ? 2 : 3;
    l.add(ikr_SUBFSR(1, left));
    insert_in_stk_analysis_lst(l.list, -left, 0, nullptr);
  }
}

// x == y for a stack value x and the pushed y, read from its top byte down;
// the branches of a difference land where FSR1 ends at the argument's start.
void s_equal_pushed(code_list &l, const operand24 &x) {
  const int32_t line = l.line;
  const char *file = l.file;
  auto read = [&](symbol_t *walk, int32_t delta, int32_t i) {
    l.add(ikr_opWF(MOVF, walk, 0, 0));
    insert_in_stk_analysis_lst(l.list, delta, 0, nullptr);
    l.add(ikr_opWF_idx(XORWF, (x.r->loc.offset & 0xFF) + i, 0));
  };
  l.add(ikr_SUBFSR(1, 1));
  insert_in_stk_analysis_lst(l.list, -1, 0, nullptr);
  read(POSTDEC1sym, -1, 2);
  l.add(objBNZLiteral(6, line, file));
  read(POSTDEC1sym, -1, 1);
  l.add(objBNZLiteral(4, line, file));
  read(POSTINC1sym, 1, 0);
  l.add(ikr_SUBFSR(1, 1));
  insert_in_stk_analysis_lst(l.list, -1, 0, nullptr);
}

// x == W sign-extended, for a stack value x: W against x's low byte, then
// its extension (built from bit 7 of x's low byte, which equals W once the
// low bytes match) against the upper bytes.
void s_equal_extended(code_list &l, const operand24 &x) {
  int32_t k = x.r->loc.offset & 0xFF;
  l.add(ikr_opWF_idx(XORWF, k, 0));
  l.add(objBNZLiteral(9, l.line, l.file));
  l.add(ikr_CLRF(PRODHsym, 0));
  l.add(objBTFBCLiteral_idx(k, 7, 2, l.line, l.file));
  l.add(ikr_SETF(PRODHsym, 0));
  l.add(ikr_opWF(MOVF, PRODHsym, 0, 0));
  l.add(ikr_opWF_idx(XORWF, k + 1, 0));
  l.add(objBNZLiteral(3, l.line, l.file));
  l.add(ikr_opWF(MOVF, PRODHsym, 0, 0));
  l.add(ikr_opWF_idx(XORWF, k + 2, 0));
}

// x == W zero-extended, for a stack value x.
void s_equal_zero_extended(code_list &l, const operand24 &x) {
  int32_t k = x.r->loc.offset & 0xFF;
  l.add(ikr_opWF_idx(XORWF, k, 0));
  l.add(objBNZLiteral(3, l.line, l.file));
  l.add(ikr_opWF_idx(MOVF, k + 1, 0));
  l.add(ikr_opWF_idx(IORWF, k + 2, 0));
}

// Z clear when x is not 0: the OR of its three bytes.
void s_test(const compare24 &c, code_list &l, const operand24 &x) {
  if (x.where == c24::ram16)
    l.add(okrBanksel(x.r->loc.sym, x.r->loc.offset, l.line, l.file));
  for (int32_t i = 0; i < 3; i++)
    s_on(c, l, i == 0 ? MOVF : IORWF, x, i);
}

// An equality compare of the left and right operands.
void s_equal(const compare24 &c, code_list &l, const operand24 &left, const operand24 &right) {
  const operand24 &memory = s_memory(left.where) ? left : right;
  const operand24 &other = &memory == &left ? right : left;
  location at = s_location(memory);
  switch (other.where) {
  case c24::gcnst: {
    const auto &k = other.r->gcnst;
    l.add(okrEqual_Gconst(3, at.sym, at.offset, at.banked, k.type, k.value, k.offset, l.line, l.file));
    return;
  }
  case c24::marg:
    s_equal_pushed(l, memory);
    return;
  case c24::wreg_sx:
    s_equal_extended(l, memory);
    return;
  case c24::wreg_ze:
    s_equal_zero_extended(l, memory);
    return;
  default: {
    location l_at = s_location(left), r_at = s_location(right);
    l.add(okrEqual(3, l_at.sym, l_at.offset, l_at.banked, r_at.sym, r_at.offset, r_at.banked, l.line, l.file));
    return;
  }
  }
  (void)c;
}

// A compare with the constant 0 (m or s is the leaf, x the other operand):
// unsigned x < 0 is never true, 0 < x holds when x is not 0, signed x < 0
// when x is negative.
void s_with_zero(const compare24 &c, code_list &l, bool leaf_is_m) {
  const operand24 &x = leaf_is_m ? c.s : c.m;
  if (leaf_is_m) {
    // 0 < x: unsigned only.
    s_test(c, l, x);
  } else if (!c.is_signed) {
    l.add(ikr_BCF(STATUSsym, 0, 0));
  } else if (x.where == c24::ram16) {
    l.add(okrBanksel(x.r->loc.sym, x.r->loc.offset, l.line, l.file));
    l.add(ikr_MOVLW(0x80));
    s_on(c, l, ANDWF, x, 2);
  } else {
    s_on(c, l, RLCF, x, 2);
  }
}

// Stops on a rule given what it was not written for, before any code is
// made: a constant leaf that is not 0, a float in an ordered compare.
void s_check(pcodell_t *node, const compare24_row &row) {
  if (row.left == c24::zero && (LEFT_CHILD(node)->data.expr.cnst.value.value.int24 & 0xFFFFFF) != 0)
    _assert("LEFT_CHILD(p)->data.expr.cnst.value.value.int24 == 0", __FILE__, __LINE__);
  if (row.right == c24::zero && (RIGHT_CHILD(node)->data.expr.cnst.value.value.int24 & 0xFFFFFF) != 0)
    _assert("RIGHT_CHILD(p)->data.expr.cnst.value.value.int24 == 0", __FILE__, __LINE__);
  if (row.op != c24_op::lt && row.op != c24_op::gt)
    return;
  if (row.right == c24::gcnst && attrib_kid(row.left == c24::zero ? 0 : 1).gcnst.type == FLOAT_CONST)
    _assert("R_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
  if (row.left == c24::gcnst && attrib_kid(0).gcnst.type == FLOAT_CONST)
    _assert("L_GCNST.type != FLOAT_CONST", __FILE__, __LINE__);
}

// The operands' code: a register-held operand's last, else a constant's
// first, else the left operand's first; equality with a pushed operand
// keeps the source order.
ocode *s_operands_code(const compare24_row &row, const operand24 &left, const operand24 &right) {
  ocode *l = left.r ? left.r->ilist : nullptr;
  ocode *r = right.r ? right.r->ilist : nullptr;
  bool pushed_equal = row.op == c24_op::eq && (left.where == c24::marg || right.where == c24::marg);
  bool right_first = !pushed_equal && (s_register_held(left.where) ||
                                       (!s_register_held(right.where) &&
                                        (right.where == c24::icnst || right.where == c24::gcnst)));
  return right_first ? objAppend(r, l) : objAppend(l, r);
}

} // namespace

int gc_compare24(pcodell_t *node, const compare24_row &row) {
  s_check(node, row);
  int kid = 0;
  operand24 left{row.left}, right{row.right};
  for (operand24 *o : {&left, &right})
    if (o->where != c24::zero && o->where != c24::none)
      o->r = &attrib_kid(kid++);
  code_list l{node->line, node->file, s_operands_code(row, left, right)};
  compare24 c{row.op == c24_op::gt ? right : left, row.op == c24_op::gt ? left : right, row.is_signed};
  if (row.op == c24_op::tst)
    s_test(c, l, left);
  else if (row.op == c24_op::eq)
    s_equal(c, l, left, right);
  else if (c.m.where == c24::zero || c.s.where == c24::zero)
    s_with_zero(c, l, c.m.where == c24::zero);
  else
    s_ordered(c, l);
  attrib_own().ilist = l.list;
  return 0;
}
