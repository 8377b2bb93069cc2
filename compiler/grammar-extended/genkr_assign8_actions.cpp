// Pass-2 actions of the 8-bit assignments: a byte stored into an access
// or banked variable, a stack-frame slot, the byte at FSR0 or at TBLPTR, a
// pointer variable's target, program memory at a fixed address, or a member
// through a pointer; and the load of a member byte through a pointer.
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_assign.h"

// v8stk_i: I_MOV8(I_IND8RAM8(pram8),v8stk_i)
int _action_2_rule_178(pcodell_t *n) { return ga_assign(n, {1, at::access, at::frame, keeps::src_index}); }
// wreg: I_MOV8(I_IND8RAM8(pram8),wreg)
int _action_2_rule_179(pcodell_t *n) { return ga_assign(n, {1, at::access, at::w, keeps::nothing}); }
// s8ram8: I_MOV8(I_IND8RAM8(pram8),s8ram8)
int _action_2_rule_180(pcodell_t *n) { return ga_assign(n, {1, at::access, at::access, keeps::src_loc}); }
// v8ram8: I_MOV8(I_IND8RAM8(pram8),v8ram8)
int _action_2_rule_181(pcodell_t *n) { return ga_assign(n, {1, at::access, at::access, keeps::src_loc}); }
// v8ram16: I_MOV8(I_IND8RAM8(pram8),v8ram16)
int _action_2_rule_182(pcodell_t *n) { return ga_assign(n, {1, at::access, at::banked, keeps::src_loc}); }
// rv8fsr0: I_MOV8(I_IND8RAM8(pram8),rv8fsr0)
int _action_2_rule_183(pcodell_t *n) { return ga_assign(n, {1, at::access, at::fsr0, keeps::nothing}); }
// tablat: I_MOV8(I_IND8RAM8(pram8),rv8tblptr)
int _action_2_rule_184(pcodell_t *n) { return ga_assign(n, {1, at::access, at::tblptr, keeps::nothing}); }
// v8ram8: I_MOV8(I_IND8RAM8(pram8),rv8ram8)
int _action_2_rule_185(pcodell_t *n) { return ga_assign(n, {1, at::access, at::computed, keeps::dst_loc}); }
// wreg: I_MOV8(I_IND8RAM8(pram8),gcnst)
int _action_2_rule_186(pcodell_t *n) { return ga_assign(n, {1, at::access, at::gcnst_w, keeps::nothing}); }
// gcnst: I_MOV8(I_IND8RAM8(pram8),gcnst)
int _action_2_rule_187(pcodell_t *n) { return ga_assign(n, {1, at::access, at::gcnst, keeps::gcnst}); }
// icnst: I_MOV8(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_188(pcodell_t *n) { return ga_assign(n, {1, at::access, at::literal, keeps::icnst, 0}); }
// icnst: I_MOV8(I_IND8RAM8(pram8),I_CNST8)
int _action_2_rule_189(pcodell_t *n) { return ga_assign(n, {1, at::access, at::literal, keeps::icnst, 0xff}); }
// wreg: I_MOV8(I_IND8RAM16(pram16),wreg)
int _action_2_rule_190(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::w, keeps::nothing}); }
// s8ram8: I_MOV8(I_IND8RAM16(pram16),s8ram8)
int _action_2_rule_191(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::access, keeps::src_loc}); }
// v8ram8: I_MOV8(I_IND8RAM16(pram16),v8ram8)
int _action_2_rule_192(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::access, keeps::src_loc}); }
// v8ram16: I_MOV8(I_IND8RAM16(pram16),v8ram16)
int _action_2_rule_193(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::banked, keeps::src_loc}); }
// v8stk_i: I_MOV8(I_IND8RAM16(pram16),v8stk_i)
int _action_2_rule_194(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::frame, keeps::src_index}); }
// rv8fsr0: I_MOV8(I_IND8RAM16(pram16),rv8fsr0)
int _action_2_rule_195(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::fsr0, keeps::nothing}); }
// tablat: I_MOV8(I_IND8RAM16(pram16),rv8tblptr)
int _action_2_rule_196(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::tblptr, keeps::nothing}); }
// v8ram16: I_MOV8(I_IND8RAM16(pram16),rv8ram16)
int _action_2_rule_197(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::computed, keeps::dst_loc}); }
// wreg: I_MOV8(I_IND8RAM16(I_IND16RAM16(pram16)),wreg)
int _action_2_rule_198(pcodell_t *node) {
  return ga_w_through_pointer(node, 1);
}
// wreg: I_MOV8(I_IND8RAM16(pram16),gcnst)
int _action_2_rule_199(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::gcnst_w, keeps::nothing}); }
// gcnst: I_MOV8(I_IND8RAM16(pram16),gcnst)
int _action_2_rule_200(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::gcnst, keeps::gcnst}); }
// icnst: I_MOV8(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_201(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::literal, keeps::icnst, 0}); }
// icnst: I_MOV8(I_IND8RAM16(pram16),I_CNST8)
int _action_2_rule_202(pcodell_t *n) { return ga_assign(n, {1, at::banked, at::literal, keeps::icnst, 0xff}); }
// v8stk_i: I_MOV8(I_IND8RAM16(pstk_i),v8stk_i)
int _action_2_rule_203(pcodell_t *n) { return ga_assign(n, {1, at::frame, at::frame, keeps::src_index}); }
// v8stk_i: I_MOV8(I_IND8RAM16(pstk_i),wreg)
int _action_2_rule_204(pcodell_t *n) { return ga_assign(n, {1, at::frame, at::w, keeps::dst_index}); }
// rv8fsr0: I_MOV8(I_IND8RAM16(pstk_i),rv8fsr0)
int _action_2_rule_205(pcodell_t *n) { return ga_assign(n, {1, at::frame, at::fsr0, keeps::nothing}); }
// tablat: I_MOV8(I_IND8RAM16(pstk_i),rv8tblptr)
int _action_2_rule_206(pcodell_t *n) { return ga_assign(n, {1, at::frame, at::tblptr, keeps::nothing}); }
// gcnst: I_MOV8(I_IND8RAM16(pstk_i),gcnst)
int _action_2_rule_207(pcodell_t *n) { return ga_assign(n, {1, at::frame, at::gcnst, keeps::gcnst}); }
// icnst: I_MOV8(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_208(pcodell_t *n) { return ga_assign(n, {1, at::frame, at::literal, keeps::icnst, 0}); }
// icnst: I_MOV8(I_IND8RAM16(pstk_i),I_CNST8)
int _action_2_rule_209(pcodell_t *n) { return ga_assign(n, {1, at::frame, at::literal, keeps::icnst, 0xff}); }
// rv8fsr0: I_MOV8(rv8fsr0,v8ram16)
int _action_2_rule_210(pcodell_t *n) { return ga_assign(n, {1, at::fsr0, at::banked, keeps::nothing}); }
// v8ram8: I_MOV8(rv8fsr0,v8ram8)
int _action_2_rule_211(pcodell_t *n) { return ga_assign(n, {1, at::fsr0, at::access, keeps::src_loc}); }
// v8ram16: I_MOV8(rv8fsr0,v8ram16)
int _action_2_rule_212(pcodell_t *n) { return ga_assign(n, {1, at::fsr0, at::banked, keeps::src_loc}); }
// rv8fsr0: I_MOV8(rv8fsr0,v8stk_i)
int _action_2_rule_213(pcodell_t *n) { return ga_assign(n, {1, at::fsr0, at::frame, keeps::nothing}); }
// v8stk_i: I_MOV8(rv8fsr0,v8stk_i)
int _action_2_rule_214(pcodell_t *n) { return ga_assign(n, {1, at::fsr0, at::frame, keeps::src_index}); }
// wreg_Z: I_MOV8(rv8fsr0,wreg)
int _action_2_rule_215(pcodell_t *node) {
  return ga_w_through_loaded_fsr0(node, 1);
}
// wreg: I_MOV8(rv8fsr0,gcnst)
int _action_2_rule_216(pcodell_t *n) { return ga_assign(n, {1, at::fsr0, at::gcnst_w, keeps::nothing}); }
// gcnst: I_MOV8(rv8fsr0,gcnst)
int _action_2_rule_217(pcodell_t *n) { return ga_assign(n, {1, at::fsr0, at::gcnst, keeps::gcnst}); }
// icnst: I_MOV8(rv8fsr0,I_CNST8)
int _action_2_rule_218(pcodell_t *n) { return ga_assign(n, {1, at::fsr0, at::literal, keeps::icnst, 0}); }
// icnst: I_MOV8(rv8fsr0,I_CNST8)
int _action_2_rule_219(pcodell_t *n) { return ga_assign(n, {1, at::fsr0, at::literal, keeps::icnst, 0xff}); }
// tablat: I_MOV8(rv8tblptr,v8ram16)
int _action_2_rule_220(pcodell_t *n) { return ga_assign(n, {1, at::tblptr, at::banked, keeps::nothing}); }
// v8ram8: I_MOV8(rv8tblptr,v8ram8)
int _action_2_rule_221(pcodell_t *n) { return ga_assign(n, {1, at::tblptr, at::access, keeps::src_loc}); }
// v8ram16: I_MOV8(rv8tblptr,v8ram16)
int _action_2_rule_222(pcodell_t *n) { return ga_assign(n, {1, at::tblptr, at::banked, keeps::src_loc}); }
// tablat: I_MOV8(rv8tblptr,v8stk_i)
int _action_2_rule_223(pcodell_t *n) { return ga_assign(n, {1, at::tblptr, at::frame, keeps::nothing}); }
// v8stk_i: I_MOV8(rv8tblptr,v8stk_i)
int _action_2_rule_224(pcodell_t *n) { return ga_assign(n, {1, at::tblptr, at::frame, keeps::src_index}); }
// tablat: I_MOV8(I_IND8ROM16(prom16),tablat)
int _action_2_rule_225(pcodell_t *node) {
  return ga_tablat_to_program(node, false);
}
// tablat: I_MOV8(I_IND8ROM24(prom24),tablat)
int _action_2_rule_226(pcodell_t *node) {
  return ga_tablat_to_program(node, true);
}
// wreg: I_MOV8(rv8tblptr,gcnst)
int _action_2_rule_227(pcodell_t *n) { return ga_assign(n, {1, at::tblptr, at::gcnst_w, keeps::nothing}); }
// gcnst: I_MOV8(rv8tblptr,gcnst)
int _action_2_rule_228(pcodell_t *n) { return ga_assign(n, {1, at::tblptr, at::gcnst, keeps::gcnst}); }
// icnst: I_MOV8(rv8tblptr,I_CNST8)
int _action_2_rule_229(pcodell_t *n) { return ga_assign(n, {1, at::tblptr, at::literal, keeps::icnst, 0}); }
// icnst: I_MOV8(rv8tblptr,I_CNST8)
int _action_2_rule_230(pcodell_t *n) { return ga_assign(n, {1, at::tblptr, at::literal, keeps::icnst, 0xff}); }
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
