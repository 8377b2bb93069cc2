// Pass-2 actions of the 8-bit assignments: a byte stored into an access
// or banked variable, a stack-frame slot, the byte at FSR0 or at TBLPTR, a
// pointer variable's target, program memory at a fixed address, or a member
// through a pointer; and the load of a member byte through a pointer.
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_assign.h"

// stmt: I_MOV8(I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),v8ram16)
int ga_byte_into_member_through_pointer(pcodell_t *p) {
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset) <= 127);
  return ga_member_through_pointer(p, LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset, 1, false,
                                   ga_operand(attrib_kid(1), {okr_place::banked}), false);
}
// wreg: I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16)))
int ga_member_byte_through_pointer(pcodell_t *p) {
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(p)->data.expr.member.offset) <= 127);
  return ga_member_through_pointer(p, LEFT_CHILD(p)->data.expr.member.offset, 1, false, operand{}, true);
}
