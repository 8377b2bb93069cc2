// Pass-2 actions of the 8-bit subtraction (I_SUB8, the right operand taken
// from the left). The difference is left in W with STATUS.Z set from it:
// SUBWF f,W when the byte in memory is the left operand, BSF STATUS,0 and
// SUBFWB f,W (no borrow) when W is; a right constant is added in its two's
// complement. Constants of 0, 1 and 0xFF select x itself, DECF, INCF, or
// INCF and NEGF WREG for 0xFF - x. Those rules were chosen for their
// constant by the labeller's cost test; a rule chosen only for want of any
// other derivation stops at its check rather than emit the wrong code.
#include "grammar-extended/genkr_sub8.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"

// The general rules: the byte in memory (kid `operand`) and W (the other
// kid) subtracted in their order into W; the code of the W operand comes
// last.
int sub8_general(pcodell_t *node, int operand, move_side where) {
  const attrib_record &value = attrib_kid(operand);
  code_list code{node->line, node->file, objAppend(value.ilist, attrib_kid(1 - operand).ilist)};
  ga_reach_byte(code, where, value);
  if (operand == 0) {
    code.add(ga_byte_op_w(SUBWF, where, value));
  } else {
    // W - f - borrow with the borrow cleared (the carry set).
    code.add(ikr_BSF(STATUSsym, 0, 0));
    code.add(ga_byte_op_w(SUBFWB, where, value));
  }
  attrib_own().ilist = code.list;
  return 0;
}

// x - 1 (`op` DECF) and x - 0xFF (`op` INCF) into W.
int sub8_one_op(pcodell_t *node, InstType op, move_side where, uint32_t constant) {
  KR_ASSERT(ga_constant_byte(node, constant_side::right) == constant);
  ga_byte_op_into_w(node, op, where);
  return 0;
}

// 0xFF - x as the negation of x + 1 into W.
int sub8_from_all_ones(pcodell_t *p, move_side where) {
  KR_ASSERT(ga_constant_byte(p, constant_side::left) == 0xFF);
  ocode *list = ga_byte_op_into_w(p, INCF, where);
  objAppend(list, objInst(ikr_NEGF(WREGsym, 0), p->line, p->file));
  return 0;
}

// x - 0: the operand itself.
int sub8_identity(pcodell_t *node, move_side where) {
  KR_ASSERT(ga_constant_byte(node, constant_side::right) == 0);
  return ga_identity(where);
}

// wreg_Z: I_SUB8(wreg,icnst)
int sub8_w_minus_constant(pcodell_t *node) {
  // W - c is W + (256 - c).
  const attrib_record &constant = attrib_kid(1);
  code_list code{node->line, node->file, objAppend(constant.ilist, attrib_kid(0).ilist)};
  code.add(ikr_ADDLW((0x100 - (constant.icnst & 0xFF)) & 0xFF));
  attrib_own().ilist = code.list;
  return 0;
}
