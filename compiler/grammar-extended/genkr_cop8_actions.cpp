// Pass-2 actions of the 8-bit add, and, or and exclusive or (I_cop8, the
// sub-operator saying which), and of the chain rules and tests that carry
// a result in W with STATUS.Z set from it. The general rules combine the
// operand in memory, or a constant, into W with one instruction; a constant
// of 0, 1 or 0xFF selects an identity that emits nothing and yields the
// operand itself (x & 0xFF, x | 0, x ^ 0, x + 0), a constant result, or
// one COMF, INCF or DECF into W. Those rules were chosen for their constant
// by the labeller's cost test; a rule chosen only for want of any other
// derivation stops at its check rather than emit the wrong code.
#include "codegen/genkr8.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_arith8.h"

constexpr constant_side kLeft = constant_side::left;
constexpr constant_side kRight = constant_side::right;

// A chain or test that does no work: kid 0's whole record passes up.
static int s_same_value() {
  attrib_own() = attrib_kid(0);
  return 0;
}

// The general rules: kid `operand` (a byte in memory, or a constant) and the
// other kid (W) combined into W by the node's sub-operator, with ADDWF,
// ANDWF, IORWF or XORWF f,W, or the literal form; the code of the W
// operand comes last.
static int s_general(pcodell_t *node, int operand, at where) {
  const attrib_record &value = attrib_kid(operand);
  code_list code{node->line, node->file, objAppend(value.ilist, attrib_kid(1 - operand).ilist)};
  uint32_t cop = node->data.expr.cop;
  if (where == at::literal) {
    code.add(okrcopLW(cop, value.icnst & 0xFF, node->line, node->file));
  } else if (where == at::frame) {
    code.add(okrcopWF_idx(cop, value.loc.offset, 0, node->line, node->file));
  } else {
    ga_reach_byte(code, where, value);
    code.add(okrcopWF(cop, value.loc.sym, value.loc.offset, 0, where == at::banked, node->line, node->file));
  }
  attrib_own().ilist = code.list;
  return 0;
}

// Checks that the node is `cop` with the constant `constant` on `side`.
static void s_check(pcodell_t *node, uint32_t cop, uint32_t constant, constant_side side) {
  KR_ASSERT(node->data.expr.cop == cop && ga_constant_byte(node, side) == constant);
}

// x & 0xFF, x | 0, x ^ 0, x + 0: the operand itself.
static int s_identity(pcodell_t *node, at where, uint32_t cop, uint32_t constant, constant_side side) {
  s_check(node, cop, constant, side);
  return ga_identity(where);
}

// x & 0, x | 0xFF: the constant, after the operand's code.
static int s_constant_result(pcodell_t *node, uint32_t cop, uint32_t constant, constant_side side) {
  s_check(node, cop, constant, side);
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  own.icnst = static_cast<int32_t>(constant);
  return 0;
}

// x ^ 0xFF, x + 1, x + 0xFF: COMF, INCF or DECF (`op`) of the operand into W.
static int s_one_op(pcodell_t *node, InstType op, at where, uint32_t cop, uint32_t constant,
                    constant_side side) {
  s_check(node, cop, constant, side);
  ga_byte_op_into_w(node, op, where);
  return 0;
}

// stmt: stmt_Z
int _action_2_rule_463(pcodell_t *) { return s_same_value(); }
// wreg: wreg_Z
int _action_2_rule_464(pcodell_t *) { return s_same_value(); }
// bnzero: I_TST8(wreg_Z)
int _action_2_rule_465(pcodell_t *) { return s_same_value(); }
// bnzero: I_TST8(stmt_Z)
int _action_2_rule_466(pcodell_t *) { return s_same_value(); }
// wreg_Z: I_cop8(wreg,v8ram8)
int _action_2_rule_467(pcodell_t *n) { return s_general(n, 1, at::access); }
// wreg_Z: I_cop8(v8ram8,wreg)
int _action_2_rule_468(pcodell_t *n) { return s_general(n, 0, at::access); }
// wreg_Z: I_cop8(wreg,v8ram16)
int _action_2_rule_469(pcodell_t *n) { return s_general(n, 1, at::banked); }
// wreg_Z: I_cop8(v8ram16,wreg)
int _action_2_rule_470(pcodell_t *n) { return s_general(n, 0, at::banked); }
// wreg_Z: I_cop8(wreg,v8stk_i)
int _action_2_rule_471(pcodell_t *n) { return s_general(n, 1, at::frame); }
// wreg_Z: I_cop8(v8stk_i,wreg)
int _action_2_rule_472(pcodell_t *n) { return s_general(n, 0, at::frame); }
// wreg_Z: I_cop8(wreg,icnst)
int _action_2_rule_473(pcodell_t *n) { return s_general(n, 1, at::literal); }
// wreg_Z: I_cop8(icnst,wreg)
int _action_2_rule_474(pcodell_t *n) { return s_general(n, 0, at::literal); }
// icnst: I_cop8(dontcare8,I_CNST8)
int _action_2_rule_475(pcodell_t *n) { return s_constant_result(n, B_AND, 0, kRight); }
// icnst: I_cop8(I_CNST8,dontcare8)
int _action_2_rule_476(pcodell_t *n) { return s_constant_result(n, B_AND, 0, kLeft); }
// s8ram8: I_cop8(s8ram8,I_CNST8)
int _action_2_rule_477(pcodell_t *n) { return s_identity(n, at::access, B_AND, 0xFF, kRight); }
// s8ram8: I_cop8(I_CNST8,s8ram8)
int _action_2_rule_478(pcodell_t *n) { return s_identity(n, at::access, B_AND, 0xFF, kLeft); }
// v8ram8: I_cop8(v8ram8,I_CNST8)
int _action_2_rule_479(pcodell_t *n) { return s_identity(n, at::access, B_AND, 0xFF, kRight); }
// v8ram8: I_cop8(I_CNST8,v8ram8)
int _action_2_rule_480(pcodell_t *n) { return s_identity(n, at::access, B_AND, 0xFF, kLeft); }
// v8ram16: I_cop8(v8ram16,I_CNST8)
int _action_2_rule_481(pcodell_t *n) { return s_identity(n, at::banked, B_AND, 0xFF, kRight); }
// v8ram16: I_cop8(I_CNST8,v8ram16)
int _action_2_rule_482(pcodell_t *n) { return s_identity(n, at::banked, B_AND, 0xFF, kLeft); }
// v8stk_i: I_cop8(v8stk_i,I_CNST8)
int _action_2_rule_483(pcodell_t *n) { return s_identity(n, at::frame, B_AND, 0xFF, kRight); }
// v8stk_i: I_cop8(I_CNST8,v8stk_i)
int _action_2_rule_484(pcodell_t *n) { return s_identity(n, at::frame, B_AND, 0xFF, kLeft); }
// rv8fsr0: I_cop8(rv8fsr0,I_CNST8)
int _action_2_rule_485(pcodell_t *n) { return s_identity(n, at::fsr0, B_AND, 0xFF, kRight); }
// rv8fsr0: I_cop8(I_CNST8,rv8fsr0)
int _action_2_rule_486(pcodell_t *n) { return s_identity(n, at::fsr0, B_AND, 0xFF, kLeft); }
// rv8tblptr: I_cop8(rv8tblptr,I_CNST8)
int _action_2_rule_487(pcodell_t *n) { return s_identity(n, at::tblptr, B_AND, 0xFF, kRight); }
// rv8tblptr: I_cop8(I_CNST8,rv8tblptr)
int _action_2_rule_488(pcodell_t *n) { return s_identity(n, at::tblptr, B_AND, 0xFF, kLeft); }
// icnst: I_cop8(dontcare8,I_CNST8)
int _action_2_rule_489(pcodell_t *n) { return s_constant_result(n, B_OR, 0xFF, kRight); }
// icnst: I_cop8(I_CNST8,dontcare8)
int _action_2_rule_490(pcodell_t *n) { return s_constant_result(n, B_OR, 0xFF, kLeft); }
// wreg: I_cop8(wreg,I_CNST8)
int _action_2_rule_491(pcodell_t *n) { return s_identity(n, at::w, B_OR, 0, kRight); }
// wreg: I_cop8(I_CNST8,wreg)
int _action_2_rule_492(pcodell_t *n) { return s_identity(n, at::w, B_OR, 0, kLeft); }
// v8ram8: I_cop8(v8ram8,I_CNST8)
int _action_2_rule_493(pcodell_t *n) { return s_identity(n, at::access, B_OR, 0, kRight); }
// v8ram8: I_cop8(I_CNST8,v8ram8)
int _action_2_rule_494(pcodell_t *n) { return s_identity(n, at::access, B_OR, 0, kLeft); }
// v8ram16: I_cop8(v8ram16,I_CNST8)
int _action_2_rule_495(pcodell_t *n) { return s_identity(n, at::banked, B_OR, 0, kRight); }
// v8ram16: I_cop8(I_CNST8,v8ram16)
int _action_2_rule_496(pcodell_t *n) { return s_identity(n, at::banked, B_OR, 0, kLeft); }
// v8stk_i: I_cop8(v8stk_i,I_CNST8)
int _action_2_rule_497(pcodell_t *n) { return s_identity(n, at::frame, B_OR, 0, kRight); }
// v8stk_i: I_cop8(I_CNST8,v8stk_i)
int _action_2_rule_498(pcodell_t *n) { return s_identity(n, at::frame, B_OR, 0, kLeft); }
// rv8fsr0: I_cop8(rv8fsr0,I_CNST8)
int _action_2_rule_499(pcodell_t *n) { return s_identity(n, at::fsr0, B_OR, 0, kRight); }
// rv8fsr0: I_cop8(I_CNST8,rv8fsr0)
int _action_2_rule_500(pcodell_t *n) { return s_identity(n, at::fsr0, B_OR, 0, kLeft); }
// rv8tblptr: I_cop8(rv8tblptr,I_CNST8)
int _action_2_rule_501(pcodell_t *n) { return s_identity(n, at::tblptr, B_OR, 0, kRight); }
// rv8tblptr: I_cop8(I_CNST8,rv8tblptr)
int _action_2_rule_502(pcodell_t *n) { return s_identity(n, at::tblptr, B_OR, 0, kLeft); }
// wreg_Z: I_cop8(s8ram8,I_CNST8)
int _action_2_rule_503(pcodell_t *n) { return s_one_op(n, COMF, at::access, B_XOR, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,s8ram8)
int _action_2_rule_504(pcodell_t *n) { return s_one_op(n, COMF, at::access, B_XOR, 0xFF, kLeft); }
// wreg_Z: I_cop8(v8ram8,I_CNST8)
int _action_2_rule_505(pcodell_t *n) { return s_one_op(n, COMF, at::access, B_XOR, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,v8ram8)
int _action_2_rule_506(pcodell_t *n) { return s_one_op(n, COMF, at::access, B_XOR, 0xFF, kLeft); }
// wreg_Z: I_cop8(v8ram16,I_CNST8)
int _action_2_rule_507(pcodell_t *n) { return s_one_op(n, COMF, at::banked, B_XOR, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,v8ram16)
int _action_2_rule_508(pcodell_t *n) { return s_one_op(n, COMF, at::banked, B_XOR, 0xFF, kLeft); }
// wreg_Z: I_cop8(v8stk_i,I_CNST8)
int _action_2_rule_509(pcodell_t *n) { return s_one_op(n, COMF, at::frame, B_XOR, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,v8stk_i)
int _action_2_rule_510(pcodell_t *n) { return s_one_op(n, COMF, at::frame, B_XOR, 0xFF, kLeft); }
// wreg_Z: I_cop8(rv8fsr0,I_CNST8)
int _action_2_rule_511(pcodell_t *n) { return s_one_op(n, COMF, at::fsr0, B_XOR, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,rv8fsr0)
int _action_2_rule_512(pcodell_t *n) { return s_one_op(n, COMF, at::fsr0, B_XOR, 0xFF, kLeft); }
// wreg_Z: I_cop8(rv8tblptr,I_CNST8)
int _action_2_rule_513(pcodell_t *n) { return s_one_op(n, COMF, at::tblptr, B_XOR, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,rv8tblptr)
int _action_2_rule_514(pcodell_t *n) { return s_one_op(n, COMF, at::tblptr, B_XOR, 0xFF, kLeft); }
// s8ram8: I_cop8(s8ram8,I_CNST8)
int _action_2_rule_515(pcodell_t *n) { return s_identity(n, at::access, B_XOR, 0, kRight); }
// s8ram8: I_cop8(I_CNST8,s8ram8)
int _action_2_rule_516(pcodell_t *n) { return s_identity(n, at::access, B_XOR, 0, kLeft); }
// v8ram8: I_cop8(v8ram8,I_CNST8)
int _action_2_rule_517(pcodell_t *n) { return s_identity(n, at::access, B_XOR, 0, kRight); }
// v8ram8: I_cop8(I_CNST8,v8ram8)
int _action_2_rule_518(pcodell_t *n) { return s_identity(n, at::access, B_XOR, 0, kLeft); }
// v8ram16: I_cop8(v8ram16,I_CNST8)
int _action_2_rule_519(pcodell_t *n) { return s_identity(n, at::banked, B_XOR, 0, kRight); }
// v8ram16: I_cop8(I_CNST8,v8ram16)
int _action_2_rule_520(pcodell_t *n) { return s_identity(n, at::banked, B_XOR, 0, kLeft); }
// v8stk_i: I_cop8(v8stk_i,I_CNST8)
int _action_2_rule_521(pcodell_t *n) { return s_identity(n, at::frame, B_XOR, 0, kRight); }
// v8stk_i: I_cop8(I_CNST8,v8stk_i)
int _action_2_rule_522(pcodell_t *n) { return s_identity(n, at::frame, B_XOR, 0, kLeft); }
// rv8fsr0: I_cop8(rv8fsr0,I_CNST8)
int _action_2_rule_523(pcodell_t *n) { return s_identity(n, at::fsr0, B_XOR, 0, kRight); }
// rv8fsr0: I_cop8(I_CNST8,rv8fsr0)
int _action_2_rule_524(pcodell_t *n) { return s_identity(n, at::fsr0, B_XOR, 0, kLeft); }
// rv8tblptr: I_cop8(rv8tblptr,I_CNST8)
int _action_2_rule_525(pcodell_t *n) { return s_identity(n, at::tblptr, B_XOR, 0, kRight); }
// rv8tblptr: I_cop8(I_CNST8,rv8tblptr)
int _action_2_rule_526(pcodell_t *n) { return s_identity(n, at::tblptr, B_XOR, 0, kLeft); }
// wreg_Z: I_cop8(s8ram8,I_CNST8)
int _action_2_rule_527(pcodell_t *n) { return s_one_op(n, INCF, at::access, B_ADD, 1, kRight); }
// wreg_Z: I_cop8(I_CNST8,s8ram8)
int _action_2_rule_528(pcodell_t *n) { return s_one_op(n, INCF, at::access, B_ADD, 1, kLeft); }
// wreg_Z: I_cop8(v8ram8,I_CNST8)
int _action_2_rule_529(pcodell_t *n) { return s_one_op(n, INCF, at::access, B_ADD, 1, kRight); }
// wreg_Z: I_cop8(I_CNST8,v8ram8)
int _action_2_rule_530(pcodell_t *n) { return s_one_op(n, INCF, at::access, B_ADD, 1, kLeft); }
// wreg_Z: I_cop8(v8ram16,I_CNST8)
int _action_2_rule_531(pcodell_t *n) { return s_one_op(n, INCF, at::banked, B_ADD, 1, kRight); }
// wreg_Z: I_cop8(I_CNST8,v8ram16)
int _action_2_rule_532(pcodell_t *n) { return s_one_op(n, INCF, at::banked, B_ADD, 1, kLeft); }
// wreg_Z: I_cop8(v8stk_i,I_CNST8)
int _action_2_rule_533(pcodell_t *n) { return s_one_op(n, INCF, at::frame, B_ADD, 1, kRight); }
// wreg_Z: I_cop8(I_CNST8,v8stk_i)
int _action_2_rule_534(pcodell_t *n) { return s_one_op(n, INCF, at::frame, B_ADD, 1, kLeft); }
// wreg_Z: I_cop8(rv8fsr0,I_CNST8)
int _action_2_rule_535(pcodell_t *n) { return s_one_op(n, INCF, at::fsr0, B_ADD, 1, kRight); }
// wreg_Z: I_cop8(I_CNST8,rv8fsr0)
int _action_2_rule_536(pcodell_t *n) { return s_one_op(n, INCF, at::fsr0, B_ADD, 1, kLeft); }
// wreg_Z: I_cop8(rv8tblptr,I_CNST8)
int _action_2_rule_537(pcodell_t *n) { return s_one_op(n, INCF, at::tblptr, B_ADD, 1, kRight); }
// wreg_Z: I_cop8(I_CNST8,rv8tblptr)
int _action_2_rule_538(pcodell_t *n) { return s_one_op(n, INCF, at::tblptr, B_ADD, 1, kLeft); }
// wreg_Z: I_cop8(s8ram8,I_CNST8)
int _action_2_rule_539(pcodell_t *n) { return s_one_op(n, DECF, at::access, B_ADD, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,s8ram8)
int _action_2_rule_540(pcodell_t *n) { return s_one_op(n, DECF, at::access, B_ADD, 0xFF, kLeft); }
// wreg_Z: I_cop8(v8ram8,I_CNST8)
int _action_2_rule_541(pcodell_t *n) { return s_one_op(n, DECF, at::access, B_ADD, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,v8ram8)
int _action_2_rule_542(pcodell_t *n) { return s_one_op(n, DECF, at::access, B_ADD, 0xFF, kLeft); }
// wreg_Z: I_cop8(v8ram16,I_CNST8)
int _action_2_rule_543(pcodell_t *n) { return s_one_op(n, DECF, at::banked, B_ADD, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,v8ram16)
int _action_2_rule_544(pcodell_t *n) { return s_one_op(n, DECF, at::banked, B_ADD, 0xFF, kLeft); }
// wreg_Z: I_cop8(v8stk_i,I_CNST8)
int _action_2_rule_545(pcodell_t *n) { return s_one_op(n, DECF, at::frame, B_ADD, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,v8stk_i)
int _action_2_rule_546(pcodell_t *n) { return s_one_op(n, DECF, at::frame, B_ADD, 0xFF, kLeft); }
// wreg_Z: I_cop8(rv8fsr0,I_CNST8)
int _action_2_rule_547(pcodell_t *n) { return s_one_op(n, DECF, at::fsr0, B_ADD, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,rv8fsr0)
int _action_2_rule_548(pcodell_t *n) { return s_one_op(n, DECF, at::fsr0, B_ADD, 0xFF, kLeft); }
// wreg_Z: I_cop8(rv8tblptr,I_CNST8)
int _action_2_rule_549(pcodell_t *n) { return s_one_op(n, DECF, at::tblptr, B_ADD, 0xFF, kRight); }
// wreg_Z: I_cop8(I_CNST8,rv8tblptr)
int _action_2_rule_550(pcodell_t *n) { return s_one_op(n, DECF, at::tblptr, B_ADD, 0xFF, kLeft); }
// s8ram8: I_cop8(s8ram8,I_CNST8)
int _action_2_rule_551(pcodell_t *n) { return s_identity(n, at::access, B_ADD, 0, kRight); }
// s8ram8: I_cop8(I_CNST8,s8ram8)
int _action_2_rule_552(pcodell_t *n) { return s_identity(n, at::access, B_ADD, 0, kLeft); }
// v8ram8: I_cop8(v8ram8,I_CNST8)
int _action_2_rule_553(pcodell_t *n) { return s_identity(n, at::access, B_ADD, 0, kRight); }
// v8ram8: I_cop8(I_CNST8,v8ram8)
int _action_2_rule_554(pcodell_t *n) { return s_identity(n, at::access, B_ADD, 0, kLeft); }
// v8ram16: I_cop8(v8ram16,I_CNST8)
int _action_2_rule_555(pcodell_t *n) { return s_identity(n, at::banked, B_ADD, 0, kRight); }
// v8ram16: I_cop8(I_CNST8,v8ram16)
int _action_2_rule_556(pcodell_t *n) { return s_identity(n, at::banked, B_ADD, 0, kLeft); }
// v8stk_i: I_cop8(v8stk_i,I_CNST8)
int _action_2_rule_557(pcodell_t *n) { return s_identity(n, at::frame, B_ADD, 0, kRight); }
// v8stk_i: I_cop8(I_CNST8,v8stk_i)
int _action_2_rule_558(pcodell_t *n) { return s_identity(n, at::frame, B_ADD, 0, kLeft); }
// rv8fsr0: I_cop8(rv8fsr0,I_CNST8)
int _action_2_rule_559(pcodell_t *n) { return s_identity(n, at::fsr0, B_ADD, 0, kRight); }
// rv8fsr0: I_cop8(I_CNST8,rv8fsr0)
int _action_2_rule_560(pcodell_t *n) { return s_identity(n, at::fsr0, B_ADD, 0, kLeft); }
// rv8tblptr: I_cop8(rv8tblptr,I_CNST8)
int _action_2_rule_561(pcodell_t *n) { return s_identity(n, at::tblptr, B_ADD, 0, kRight); }
// rv8tblptr: I_cop8(I_CNST8,rv8tblptr)
int _action_2_rule_562(pcodell_t *n) { return s_identity(n, at::tblptr, B_ADD, 0, kLeft); }
