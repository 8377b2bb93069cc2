// Pass-2 actions of the 16-bit assignments: a value stored low byte first
// into an access or banked variable, a stack-frame slot, the bytes at FSR0
// or at TBLPTR (each walked forward and back, so the pointer ends where it
// started), a pointer variable's target, or a member through a pointer.
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_assign.h"

// wregZE: I_MOV16(I_IND16RAM8(pram8),wregZE)
int _action_2_rule_231(pcodell_t *n) { return ga_assign(n, {2, at::access, at::w, keeps::nothing}); }
// s16ram8: I_MOV16(I_IND16RAM8(pram8),s16ram8)
int _action_2_rule_232(pcodell_t *n) { return ga_assign(n, {2, at::access, at::access, keeps::src_loc}); }
// v16ram8: I_MOV16(I_IND16RAM8(pram8),v16ram8)
int _action_2_rule_233(pcodell_t *n) { return ga_assign(n, {2, at::access, at::access, keeps::src_loc}); }
// v16ram16: I_MOV16(I_IND16RAM8(pram8),v16ram16)
int _action_2_rule_234(pcodell_t *n) { return ga_assign(n, {2, at::access, at::banked, keeps::src_loc}); }
// v16stk_i: I_MOV16(I_IND16RAM8(pram8),v16stk_i)
int _action_2_rule_235(pcodell_t *n) { return ga_assign(n, {2, at::access, at::frame, keeps::src_index}); }
// rv16fsr0: I_MOV16(I_IND16RAM8(pram8),rv16fsr0)
int _action_2_rule_236(pcodell_t *n) { return ga_assign(n, {2, at::access, at::fsr0, keeps::nothing}); }
// rv16tblptr: I_MOV16(I_IND16RAM8(pram8),rv16tblptr)
int _action_2_rule_237(pcodell_t *n) { return ga_assign(n, {2, at::access, at::tblptr, keeps::nothing}); }
// v16ram8: I_MOV16(I_IND16RAM8(pram8),rv16ram8)
int _action_2_rule_238(pcodell_t *n) { return ga_assign(n, {2, at::access, at::computed, keeps::dst_loc}); }
// gcnst: I_MOV16(I_IND16RAM8(pram8),gcnst)
int _action_2_rule_239(pcodell_t *n) { return ga_assign(n, {2, at::access, at::gcnst, keeps::gcnst}); }
// wregZE: I_MOV16(I_IND16RAM8(pram8),I_CNST16)
int _action_2_rule_240(pcodell_t *n) { return ga_assign(n, {2, at::access, at::literal_w, keeps::nothing}); }
// icnst: I_MOV16(I_IND16RAM8(pram8),I_CNST16)
int _action_2_rule_241(pcodell_t *n) { return ga_assign(n, {2, at::access, at::literal, keeps::icnst, 0}); }
// icnst: I_MOV16(I_IND16RAM8(pram8),I_CNST16)
int _action_2_rule_242(pcodell_t *n) { return ga_assign(n, {2, at::access, at::literal, keeps::icnst, 0x00ff}); }
// icnst: I_MOV16(I_IND16RAM8(pram8),I_CNST16)
int _action_2_rule_243(pcodell_t *n) { return ga_assign(n, {2, at::access, at::literal, keeps::icnst, 0xff00}); }
// icnst: I_MOV16(I_IND16RAM8(pram8),I_CNST16)
int _action_2_rule_244(pcodell_t *n) { return ga_assign(n, {2, at::access, at::literal, keeps::icnst, 0xffff}); }
// wregZE: I_MOV16(I_IND16RAM16(pram16),wregZE)
int _action_2_rule_245(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::w, keeps::nothing}); }
// s16ram8: I_MOV16(I_IND16RAM16(pram16),s16ram8)
int _action_2_rule_246(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::access, keeps::src_loc}); }
// v16ram8: I_MOV16(I_IND16RAM16(pram16),v16ram8)
int _action_2_rule_247(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::access, keeps::src_loc}); }
// v16ram16: I_MOV16(I_IND16RAM16(pram16),v16ram16)
int _action_2_rule_248(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::banked, keeps::src_loc}); }
// v16stk_i: I_MOV16(I_IND16RAM16(pram16),v16stk_i)
int _action_2_rule_249(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::frame, keeps::src_index}); }
// rv16fsr0: I_MOV16(I_IND16RAM16(pram16),rv16fsr0)
int _action_2_rule_250(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::fsr0, keeps::nothing}); }
// rv16tblptr: I_MOV16(I_IND16RAM16(pram16),rv16tblptr)
int _action_2_rule_251(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::tblptr, keeps::nothing}); }
// v16ram16: I_MOV16(I_IND16RAM16(pram16),rv16ram16)
int _action_2_rule_252(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::computed, keeps::dst_loc}); }
// wregZE: I_MOV16(I_IND16RAM16(I_IND16RAM16(pram16)),wregZE)
int _action_2_rule_253(pcodell_t *node) {
  return ga_w_through_pointer(node, 2);
}
// gcnst: I_MOV16(I_IND16RAM16(pram16),gcnst)
int _action_2_rule_254(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::gcnst, keeps::gcnst}); }
// wregZE: I_MOV16(I_IND16RAM16(pram16),I_CNST16)
int _action_2_rule_255(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::literal_w, keeps::nothing}); }
// icnst: I_MOV16(I_IND16RAM16(pram16),I_CNST16)
int _action_2_rule_256(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::literal, keeps::icnst, 0}); }
// icnst: I_MOV16(I_IND16RAM16(pram16),I_CNST16)
int _action_2_rule_257(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::literal, keeps::icnst, 0x00ff}); }
// icnst: I_MOV16(I_IND16RAM16(pram16),I_CNST16)
int _action_2_rule_258(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::literal, keeps::icnst, 0xff00}); }
// icnst: I_MOV16(I_IND16RAM16(pram16),I_CNST16)
int _action_2_rule_259(pcodell_t *n) { return ga_assign(n, {2, at::banked, at::literal, keeps::icnst, 0xffff}); }
// v16stk_i: I_MOV16(I_IND16RAM16(pstk_i),s16ram8)
int _action_2_rule_260(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::access, keeps::dst_index}); }
// v16stk_i: I_MOV16(I_IND16RAM16(pstk_i),I_CNST16)
int _action_2_rule_261(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::literal, keeps::dst_index}); }
// s16ram8: I_MOV16(I_IND16RAM16(pstk_i),s16ram8)
int _action_2_rule_262(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::access, keeps::src_loc}); }
// v16stk_i: I_MOV16(I_IND16RAM16(pstk_i),v16ram16)
int _action_2_rule_263(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::banked, keeps::dst_index}); }
// v16ram8: I_MOV16(I_IND16RAM16(pstk_i),v16ram8)
int _action_2_rule_264(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::access, keeps::src_loc}); }
// v16ram16: I_MOV16(I_IND16RAM16(pstk_i),v16ram16)
int _action_2_rule_265(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::banked, keeps::src_loc}); }
// v16stk_i: I_MOV16(I_IND16RAM16(pstk_i),v16stk_i)
int _action_2_rule_266(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::frame, keeps::src_index}); }
// v16stk_i: I_MOV16(I_IND16RAM16(pstk_i),rv16fsr0)
int _action_2_rule_267(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::fsr0, keeps::dst_index}); }
// rv16fsr0: I_MOV16(I_IND16RAM16(pstk_i),rv16fsr0)
int _action_2_rule_268(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::fsr0, keeps::nothing}); }
// v16stk_i: I_MOV16(I_IND16RAM16(pstk_i),rv16tblptr)
int _action_2_rule_269(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::tblptr, keeps::dst_index}); }
// rv16tblptr: I_MOV16(I_IND16RAM16(pstk_i),rv16tblptr)
int _action_2_rule_270(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::tblptr, keeps::nothing}); }
// stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16stk_i))),I_CNST16)
int _action_2_rule_271(pcodell_t *p) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 0);
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset) < 127);
  return ga_member_through_pointer(p, LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset, 2, true,
                                   ga_literal(0), false);
}
// stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),I_CNST16)
int _action_2_rule_272(pcodell_t *p) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 0);
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset) < 127);
  return ga_member_through_pointer(p, LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset, 2, false,
                                   ga_literal(0), false);
}
// stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),v16ram16)
int _action_2_rule_273(pcodell_t *p) {
  KR_ASSERT(static_cast<uint32_t>(LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset) < 127);
  return ga_member_through_pointer(p, LEFT_CHILD(LEFT_CHILD(p))->data.expr.member.offset, 2, false,
                                   ga_operand(attrib_kid(1), at::banked), false);
}
// v16stk_i: I_MOV16(I_IND16RAM16(pstk_i),rv16stk_i)
int _action_2_rule_276(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::computed, keeps::dst_index}); }
// gcnst: I_MOV16(I_IND16RAM16(pstk_i),gcnst)
int _action_2_rule_277(pcodell_t *n) { return ga_assign(n, {2, at::frame, at::gcnst_w, keeps::gcnst}); }
// rv16fsr0: I_MOV16(rv16fsr0,v16ram16)
int _action_2_rule_278(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::banked, keeps::nothing}); }
// v16ram8: I_MOV16(rv16fsr0,v16ram8)
int _action_2_rule_279(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::access, keeps::src_loc}); }
// v16ram16: I_MOV16(rv16fsr0,v16ram16)
int _action_2_rule_280(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::banked, keeps::src_loc}); }
// rv16fsr0: I_MOV16(rv16fsr0,v16stk_i)
int _action_2_rule_281(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::frame, keeps::nothing}); }
// v16stk_i: I_MOV16(rv16fsr0,v16stk_i)
int _action_2_rule_282(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::frame, keeps::src_index}); }
// wregZE: I_MOV16(rv16fsr0,wregZE)
int _action_2_rule_283(pcodell_t *node) {
  return ga_w_through_loaded_fsr0(node, 2);
}
// gcnst: I_MOV16(rv16fsr0,gcnst)
int _action_2_rule_284(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::gcnst, keeps::gcnst}); }
// wregZE: I_MOV16(rv8fsr0,I_CNST16)
int _action_2_rule_285(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::literal_w, keeps::nothing}); }
// icnst: I_MOV16(rv8fsr0,I_CNST16)
int _action_2_rule_286(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::literal, keeps::icnst, 0}); }
// icnst: I_MOV16(rv8fsr0,I_CNST16)
int _action_2_rule_287(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::literal, keeps::icnst, 0x00ff}); }
// icnst: I_MOV16(rv8fsr0,I_CNST16)
int _action_2_rule_288(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::literal, keeps::icnst, 0xff00}); }
// icnst: I_MOV16(rv8fsr0,I_CNST16)
int _action_2_rule_289(pcodell_t *n) { return ga_assign(n, {2, at::fsr0, at::literal, keeps::icnst, 0xffff}); }
// rv16tblptr: I_MOV16(rv16tblptr,v16ram16)
int _action_2_rule_290(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::banked, keeps::nothing}); }
// v16ram8: I_MOV16(rv16tblptr,v16ram8)
int _action_2_rule_291(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::access, keeps::src_loc}); }
// v16ram16: I_MOV16(rv16tblptr,v16ram16)
int _action_2_rule_292(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::banked, keeps::src_loc}); }
// rv16tblptr: I_MOV16(rv16tblptr,v16stk_i)
int _action_2_rule_293(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::frame, keeps::nothing}); }
// v16stk_i: I_MOV16(rv16tblptr,v16stk_i)
int _action_2_rule_294(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::frame, keeps::src_index}); }
// gcnst: I_MOV16(rv16tblptr,gcnst)
int _action_2_rule_295(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::gcnst, keeps::gcnst}); }
// wregZE: I_MOV16(rv16tblptr,I_CNST16)
int _action_2_rule_296(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::literal_w, keeps::nothing}); }
// icnst: I_MOV16(rv16tblptr,I_CNST16)
int _action_2_rule_297(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::literal, keeps::icnst, 0}); }
// icnst: I_MOV16(rv16tblptr,I_CNST16)
int _action_2_rule_298(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::literal, keeps::icnst, 0x00ff}); }
// icnst: I_MOV16(rv16tblptr,I_CNST16)
int _action_2_rule_299(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::literal, keeps::icnst, 0xff00}); }
// icnst: I_MOV16(rv16tblptr,I_CNST16)
int _action_2_rule_300(pcodell_t *n) { return ga_assign(n, {2, at::tblptr, at::literal, keeps::icnst, 0xffff}); }
