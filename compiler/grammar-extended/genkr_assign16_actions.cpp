// Pass-2 actions of the 16-bit assignments: a value stored low byte first
// into an access or banked variable, a stack-frame slot, the bytes at FSR0
// or at TBLPTR (each walked forward and back, so the pointer ends where it
// started), a pointer variable's target, or a member through a pointer.
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_assign.h"

// stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16stk_i))),I_CNST16)
int ga_zero_into_member16_through_frame_pointer(pcodell_t *p) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 0);
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset) < 127);
  return ga_member_through_pointer(p, LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset, 2, true, ga_literal(0),
                                   false);
}
// stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),I_CNST16)
int ga_zero_into_member16_through_pointer(pcodell_t *p) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 0);
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset) < 127);
  return ga_member_through_pointer(p, LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset, 2, false, ga_literal(0),
                                   false);
}
// stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),v16ram16)
int ga_word_into_member16_through_pointer(pcodell_t *p) {
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset) < 127);
  return ga_member_through_pointer(p, LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset, 2, false,
                                   ga_operand(attrib_kid(1), {okr_place::banked}), false);
}
