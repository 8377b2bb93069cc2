// Pass-2 actions of the 8-bit subtraction (I_SUB8, the right operand taken
// from the left). The difference is left in W with STATUS.Z set from it:
// SUBWF f,W when the byte in memory is the left operand, BSF STATUS,0 and
// SUBFWB f,W (no borrow) when W is; a right constant is added in its two's
// complement. Constants of 0, 1 and 0xFF select x itself, DECF, INCF, or
// INCF and NEGF WREG for 0xFF - x. Those rules were chosen for their
// constant by the labeller's cost test; a rule chosen only for want of any
// other derivation stops at its check rather than emit the wrong code.
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"

// The general rules: the byte in memory (kid `operand`) and W (the other
// kid) subtracted in their order into W; the code of the W operand comes
// last.
static int s_general(pcodell_t *node, int operand, at where) {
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
static int s_one_op(pcodell_t *node, InstType op, at where, uint32_t constant) {
  KR_ASSERT(ga_constant_byte(node, constant_side::right) == constant);
  ga_byte_op_into_w(node, op, where);
  return 0;
}

// 0xFF - x as the negation of x + 1 into W.
static int s_from_all_ones(pcodell_t *p, at where) {
  KR_ASSERT(ga_constant_byte(p, constant_side::left) == 0xFF);
  ocode *list = ga_byte_op_into_w(p, INCF, where);
  objAppend(list, objInst(ikr_NEGF(WREGsym, 0), p->line, p->file));
  return 0;
}

// x - 0: the operand itself.
static int s_identity(pcodell_t *node, at where) {
  KR_ASSERT(ga_constant_byte(node, constant_side::right) == 0);
  return ga_identity(where);
}

// wreg_Z: I_SUB8(wreg,v8ram8)
int _action_2_rule_563(pcodell_t *n) { return s_general(n, 1, at::access); }
// wreg_Z: I_SUB8(v8ram8,wreg)
int _action_2_rule_564(pcodell_t *n) { return s_general(n, 0, at::access); }
// wreg_Z: I_SUB8(wreg,v8ram16)
int _action_2_rule_565(pcodell_t *n) { return s_general(n, 1, at::banked); }
// wreg_Z: I_SUB8(v8ram16,wreg)
int _action_2_rule_566(pcodell_t *n) { return s_general(n, 0, at::banked); }
// wreg_Z: I_SUB8(wreg,v8stk_i)
int _action_2_rule_567(pcodell_t *n) { return s_general(n, 1, at::frame); }
// wreg_Z: I_SUB8(v8stk_i,wreg)
int _action_2_rule_568(pcodell_t *n) { return s_general(n, 0, at::frame); }
// wreg_Z: I_SUB8(wreg,icnst)
int _action_2_rule_569(pcodell_t *node) {
  // W - c is W + (256 - c).
  const attrib_record &constant = attrib_kid(1);
  code_list code{node->line, node->file, objAppend(constant.ilist, attrib_kid(0).ilist)};
  code.add(ikr_ADDLW((0x100 - (constant.icnst & 0xFF)) & 0xFF));
  attrib_own().ilist = code.list;
  return 0;
}
// wreg_Z: I_SUB8(s8ram8,I_CNST8)
int _action_2_rule_570(pcodell_t *n) { return s_one_op(n, DECF, at::access, 1); }
// wreg_Z: I_SUB8(v8ram8,I_CNST8)
int _action_2_rule_571(pcodell_t *n) { return s_one_op(n, DECF, at::access, 1); }
// wreg_Z: I_SUB8(v8ram16,I_CNST8)
int _action_2_rule_572(pcodell_t *n) { return s_one_op(n, DECF, at::banked, 1); }
// wreg_Z: I_SUB8(v8stk_i,I_CNST8)
int _action_2_rule_573(pcodell_t *n) { return s_one_op(n, DECF, at::frame, 1); }
// wreg_Z: I_SUB8(rv8fsr0,I_CNST8)
int _action_2_rule_574(pcodell_t *n) { return s_one_op(n, DECF, at::fsr0, 1); }
// wreg_Z: I_SUB8(rv8tblptr,I_CNST8)
int _action_2_rule_575(pcodell_t *n) { return s_one_op(n, DECF, at::tblptr, 1); }
// wreg_Z: I_SUB8(s8ram8,I_CNST8)
int _action_2_rule_576(pcodell_t *n) { return s_one_op(n, INCF, at::access, 0xFF); }
// wreg_Z: I_SUB8(I_CNST8,s8ram8)
int _action_2_rule_577(pcodell_t *n) { return s_from_all_ones(n, at::access); }
// wreg_Z: I_SUB8(v8ram8,I_CNST8)
int _action_2_rule_578(pcodell_t *n) { return s_one_op(n, INCF, at::access, 0xFF); }
// wreg_Z: I_SUB8(I_CNST8,v8ram8)
int _action_2_rule_579(pcodell_t *n) { return s_from_all_ones(n, at::access); }
// wreg_Z: I_SUB8(v8ram16,I_CNST8)
int _action_2_rule_580(pcodell_t *n) { return s_one_op(n, INCF, at::banked, 0xFF); }
// wreg_Z: I_SUB8(I_CNST8,v8ram16)
int _action_2_rule_581(pcodell_t *n) { return s_from_all_ones(n, at::banked); }
// wreg_Z: I_SUB8(v8stk_i,I_CNST8)
int _action_2_rule_582(pcodell_t *n) { return s_one_op(n, INCF, at::frame, 0xFF); }
// wreg_Z: I_SUB8(I_CNST8,v8stk_i)
int _action_2_rule_583(pcodell_t *n) { return s_from_all_ones(n, at::frame); }
// wreg_Z: I_SUB8(rv8fsr0,I_CNST8)
int _action_2_rule_584(pcodell_t *n) { return s_one_op(n, INCF, at::fsr0, 0xFF); }
// wreg_Z: I_SUB8(I_CNST8,rv8fsr0)
int _action_2_rule_585(pcodell_t *n) { return s_from_all_ones(n, at::fsr0); }
// wreg_Z: I_SUB8(rv8tblptr,I_CNST8)
int _action_2_rule_586(pcodell_t *n) { return s_one_op(n, INCF, at::tblptr, 0xFF); }
// wreg_Z: I_SUB8(I_CNST8,rv8tblptr)
int _action_2_rule_587(pcodell_t *n) { return s_from_all_ones(n, at::tblptr); }
// s8ram8: I_SUB8(s8ram8,I_CNST8)
int _action_2_rule_588(pcodell_t *n) { return s_identity(n, at::access); }
// v8ram8: I_SUB8(v8ram8,I_CNST8)
int _action_2_rule_589(pcodell_t *n) { return s_identity(n, at::access); }
// v8ram16: I_SUB8(v8ram16,I_CNST8)
int _action_2_rule_590(pcodell_t *n) { return s_identity(n, at::banked); }
// v8stk_i: I_SUB8(v8stk_i,I_CNST8)
int _action_2_rule_591(pcodell_t *n) { return s_identity(n, at::frame); }
// rv8fsr0: I_SUB8(rv8fsr0,I_CNST8)
int _action_2_rule_592(pcodell_t *n) { return s_identity(n, at::fsr0); }
// rv8tblptr: I_SUB8(rv8tblptr,I_CNST8)
int _action_2_rule_593(pcodell_t *n) { return s_identity(n, at::tblptr); }
