// Pass-2 actions of the 8-bit assignments: a byte stored into an access
// or banked variable, a stack-frame slot, the byte at FSR0 or at TBLPTR, a
// pointer variable's target, program memory at a fixed address, or a member
// through a pointer; and the load of a member byte through a pointer.
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_assign.h"

// wreg: I_MOV8(I_IND8RAM16(I_IND16RAM16(pram16)),wreg)
int _action_2_rule_198(pcodell_t *node) { return ga_w_through_pointer(node, 1); }
// wreg_Z: I_MOV8(rv8fsr0,wreg)
int _action_2_rule_215(pcodell_t *node) { return ga_w_through_loaded_fsr0(node, 1); }
// tablat: I_MOV8(I_IND8ROM16(prom16),tablat)
int _action_2_rule_225(pcodell_t *node) { return ga_tablat_to_program(node, false); }
// tablat: I_MOV8(I_IND8ROM24(prom24),tablat)
int _action_2_rule_226(pcodell_t *node) { return ga_tablat_to_program(node, true); }
// stmt: I_MOV8(I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),v8ram16)
int _action_2_rule_274(pcodell_t *p) {
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset) <= 127);
  return ga_member_through_pointer(p, LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset, 1, false,
                                   ga_operand(attrib_kid(1), at::banked), false);
}
// wreg: I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16)))
int _action_2_rule_275(pcodell_t *p) {
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(p)->data.expr.member.offset) <= 127);
  return ga_member_through_pointer(p, LEFT_CHILD(p)->data.expr.member.offset, 1, false, operand{}, true);
}
