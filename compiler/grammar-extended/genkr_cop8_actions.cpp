// Pass-2 actions of the 8-bit add, and, or and exclusive or (I_cop8, the
// sub-operator saying which), and of the chain rules and tests that carry
// a result in W with STATUS.Z set from it. The general rules combine the
// operand in memory, or a constant, into W with one instruction; a constant
// of 0, 1 or 0xFF selects an identity that emits nothing and yields the
// operand itself (x & 0xFF, x | 0, x ^ 0, x + 0), a constant result, or
// one COMF, INCF or DECF into W. Those rules were chosen for their constant
// by the labeller's cost test; a rule chosen only for want of any other
// derivation stops at its check rather than emit the wrong code.
#include "grammar-extended/genkr_cop8.h"

#include "codegen/genkr8.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"

// A chain or test that does no work: kid 0's whole record passes up.
int cop8_same_value() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// The general rules: kid `operand` (a byte in memory, or a constant) and the
// other kid (W) combined into W by the node's sub-operator, with ADDWF,
// ANDWF, IORWF or XORWF f,W, or the literal form; the code of the W
// operand comes last.
int cop8_general(pcodell_t *node, int operand, move_side where) {
  const attrib_record &value = attrib_kid(operand);
  code_list code{node->line, node->file, objAppend(value.ilist, attrib_kid(1 - operand).ilist)};
  uint32_t cop = node->data.expr.cop;
  if (where.at(okr_place::constant, move_form::literal)) {
    code.add(okrcopLW(cop, value.icnst & 0xFF, node->line, node->file));
  } else if (where.at(okr_place::frame)) {
    code.add(okrcopWF_idx(cop, value.loc.offset, 0, node->line, node->file));
  } else {
    ga_reach_byte(code, where, value);
    code.add(okrcopWF(cop, okr_file(value.loc.sym, value.loc.offset, where.at(okr_place::banked)), 0, node->line,
                      node->file));
  }
  attrib_own().ilist = code.list;
  return 0;
}

// Checks that the node is `cop` with the constant `constant` on `side`.
static void s_check(pcodell_t *node, uint32_t cop, uint32_t constant, constant_side side) {
  KR_ASSERT(node->data.expr.cop == cop && ga_constant_byte(node, side) == constant);
}

// x & 0xFF, x | 0, x ^ 0, x + 0: the operand itself.
int cop8_identity(pcodell_t *node, move_side where, uint32_t cop, uint32_t constant, constant_side side) {
  s_check(node, cop, constant, side);
  return ga_identity(where);
}

// x & 0, x | 0xFF: the constant, after the operand's code.
int cop8_constant_result(pcodell_t *node, uint32_t cop, uint32_t constant, constant_side side) {
  s_check(node, cop, constant, side);
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  own.icnst = static_cast<int32_t>(constant);
  return 0;
}

// x ^ 0xFF, x + 1, x + 0xFF: COMF, INCF or DECF (`op`) of the operand into W.
int cop8_one_op(pcodell_t *node, InstType op, move_side where, uint32_t cop, uint32_t constant,
                constant_side side) {
  s_check(node, cop, constant, side);
  ga_byte_op_into_w(node, op, where);
  return 0;
}
