// The emitter of the 8-bit ordered compares (see genkr_compare8.h).
//
// Shapes of the signed compare a < b (a and b in the less-than view):
//   S1, two operands in memory: RLCF b,W (C := b's sign); MOVF q,W;
//       XORWF p,W (N set when the signs differ); BN +3; MOVF b,W; SUBWF a,W;
//   S2, one operand in W, saved in INDF1 and read there afterwards:
//       MOVWF INDF1; XORWF f,W; BNN +3; RLCF b,W; BRA +3; MOVF b,W; SUBWF a,W;
//   S3, b a constant k: the carry preset from k's sign (known for an integer)
//       and BN or BNN on a's sign; an address's sign is taken at run time;
//   S4, a a constant k: RLCF b,W and BC or BNC by k's sign, or XORWF with an
//       address, over the subtraction k - b by SUBLW.
// Literal distances count the branch and the instructions after it, so a
// distance of 3 skips the two instructions that follow the branch.
#include "grammar-extended/genkr_compare8.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"

namespace {

// The code being built and the operands in the less-than view.
struct compare {
  code_list code;
  operand_ref a, b;
  void add(inst *ins) { code.add(ins); }
  void add(ocode *o) { code.add(o); }
  // `op` on the operand into W.
  void on(InstType op, const operand_ref &o) { add(ga_byte_inst(op, o)); }
  // W := the operand (MOVLW for a constant).
  void load(const operand_ref &o) {
    if (o.where.at(okr_place::constant))
      add(ga_constant_w(o, false, code.line, code.file));
    else
      on(MOVF, o);
  }
  void skip(ocode *(*branch)(int32_t, int32_t, const char *)) { add(branch(3, code.line, code.file)); }
  void carry(inst *(*set_or_clear)(symbol_t *, int32_t, int32_t)) { add(set_or_clear(STATUSsym, 0, 0)); }
};

// The prefix of whichever operand needs one (no rule has two).
void s_reach_both(compare &c) {
  ga_reach(c.code, c.a);
  ga_reach(c.code, c.b);
}

// The unsigned subtraction a - b, into W with C set when a >= b.
void s_subtract(compare &c) {
  if (c.a.where.at(okr_place::constant)) {
    if (!c.b.where.at(okr_place::w))
      c.on(MOVF, c.b);
    c.add(ga_constant_w(c.a, true, c.code.line, c.code.file));
  } else if (c.b.where.at(okr_place::w)) {
    c.on(SUBWF, c.a);
  } else if (c.a.where.at(okr_place::w)) {
    // The carry set first: SUBFWB subtracts no borrow.
    c.carry(ikr_BSF);
    c.on(SUBFWB, c.b);
  } else {
    c.load(c.b);
    c.on(SUBWF, c.a);
  }
}

// Whether a general constant is an integer whose low byte is negative;
// false for an address, whose sign is known only at run time.
bool s_negative(const operand_ref &k) {
  KR_ASSERT(k.record->gcnst.type != FLOAT_CONST);
  return k.record->gcnst.type == INT_CONST && (k.record->gcnst.value.i & 0x80) != 0;
}

// S3: b a general constant.
void s_signed_constant_right(compare &c) {
  KR_ASSERT(c.b.record->gcnst.type != FLOAT_CONST);
  if (c.b.record->gcnst.type == INT_CONST) {
    bool negative = s_negative(c.b);
    c.carry(negative ? ikr_BSF : ikr_BCF);
    c.on(MOVF, c.a);
    c.skip(negative ? objBNNLiteral : objBNLiteral);
  } else {
    c.load(c.b);
    c.add(ikr_opWF(RLCF, WREGsym, 0, 0));
    c.load(c.b);
    c.on(XORWF, c.a);
    c.skip(objBNLiteral);
  }
  c.load(c.b);
  c.on(SUBWF, c.a);
}

// S4: a a general constant, or the constant 0.
void s_signed_constant_left(compare &c) {
  c.on(RLCF, c.b);
  if (c.a.where.leaf()) {
    c.skip(objBCLiteral);
    c.on(MOVF, c.b);
    c.add(ikr_SUBLW(0));
    return;
  }
  KR_ASSERT(c.a.record->gcnst.type != FLOAT_CONST);
  if (c.a.record->gcnst.type == INT_CONST) {
    c.skip(s_negative(c.a) ? objBNCLiteral : objBCLiteral);
  } else {
    c.load(c.a);
    c.on(XORWF, c.b);
    c.skip(objBNLiteral);
  }
  c.on(MOVF, c.b);
  c.add(ga_constant_w(c.a, true, c.code.line, c.code.file));
}

// S2: the W operand saved in INDF1, the other tested against it.
void s_signed_with_w(compare &c) {
  operand_ref saved{{okr_place::pushed}, nullptr};
  operand_ref &w = c.a.where.at(okr_place::w) ? c.a : c.b;
  const operand_ref &other = c.a.where.at(okr_place::w) ? c.b : c.a;
  c.add(ikr_MOVWF(INDF1sym, 0));
  w = saved;
  c.on(XORWF, other);
  c.skip(objBNNLiteral);
  c.on(RLCF, c.b);
  c.skip(objBranchLiteral);
  c.load(c.b);
  c.on(SUBWF, c.a);
}

// S1: two operands in memory; q and p are the pattern's right and left
// operands, or the left and right ones when `swap`; with `late_table` the
// table read of a comes after the RLCF.
void s_signed_general(compare &c, const operand_ref &q, const operand_ref &p, bool late_table) {
  c.on(RLCF, c.b);
  if (late_table)
    ga_reach(c.code, c.a);
  c.on(MOVF, q);
  c.on(XORWF, p);
  c.skip(objBNLiteral);
  c.load(c.b);
  c.on(SUBWF, c.a);
}

// Checks that the constant leaf on `side` is 0: the labeller chose the rule
// only for that value, and a mislabelled tree would otherwise compile as a
// compare with 0.
void s_check_zero(pcodell_t *node, constant_side side) { KR_ASSERT(ga_constant_byte(node, side) == 0); }

// The compares with the constant 0.
void s_with_zero(compare &c, bool is_signed, flag yields) {
  if (c.b.where.leaf()) {
    // a < 0: the sign of a, never true unsigned.
    if (!is_signed) {
      c.carry(ikr_BCF);
    } else if (yields == flag::nzero) {
      c.add(ikr_MOVLW(0x80));
      c.on(ANDWF, c.a);
    } else {
      c.on(RLCF, c.a);
    }
  } else if (is_signed) {
    // 0 < b: b neither negative nor 0.
    s_signed_constant_left(c);
  } else {
    // 0 < b unsigned: b not 0.
    c.on(MOVF, c.b);
  }
}

} // namespace

int gc_compare8(pcodell_t *node, const compare8_row &row) {
  int kid = 0;
  operand_ref left{row.left, row.left.leaf() ? nullptr : &attrib_kid(kid++)};
  operand_ref right{row.right, row.right.leaf() ? nullptr : &attrib_kid(kid++)};
  bool less = row.op == order_op::lt_signed || row.op == order_op::lt_unsigned;
  bool is_signed = row.op == order_op::lt_signed || row.op == order_op::gt_signed;
  compare c{{node->line, node->file, ga_operands_code(left, right)}, less ? left : right, less ? right : left};
  bool general = is_signed && !c.a.where.at(okr_place::constant) && !c.b.where.at(okr_place::constant) &&
                 !c.a.where.at(okr_place::w) && !c.b.where.at(okr_place::w) && !c.a.where.leaf() &&
                 !c.b.where.leaf();
  // In a signed a < b whose left operand is popped or behind a pointer, that
  // operand is loaded and the other XORed into it, and its table read
  // follows the sign of b.
  bool swap = general && row.op == order_op::lt_signed && ga_code_last(left.where);
  bool late_table = swap && left.where.at(okr_place::tblptr);
  if (!late_table)
    s_reach_both(c);
  if (left.where.leaf() || right.where.leaf()) {
    s_check_zero(node, left.where.leaf() ? constant_side::left : constant_side::right);
    s_with_zero(c, is_signed, row.yields);
  } else if (!is_signed) {
    s_subtract(c);
  } else if (c.b.where.at(okr_place::constant)) {
    s_signed_constant_right(c);
  } else if (c.a.where.at(okr_place::constant)) {
    s_signed_constant_left(c);
  } else if (!general) {
    s_signed_with_w(c);
  } else {
    s_signed_general(c, swap ? left : right, swap ? right : left, late_table);
  }
  attrib_own().ilist = c.code.list;
  return 0;
}
