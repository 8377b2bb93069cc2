// Pass-2 actions of the 24- and 32-bit assignments: a value stored low byte
// first into an access or banked variable, a stack-frame slot, or the bytes
// at FSR0 or at TBLPTR. A walk through FSR0 or TBLPTR leaves the pointer
// past the value, or on its last byte when that byte is reached in place
// (the stack-slot forms); a byte or a 16-bit value zero-extended into a
// 32-bit stack slot gets its upper bytes cleared.
#include "codegen/reduce.h"
#include "grammar-extended/genkr_assign.h"

// The walks of FSR0 and TBLPTR that leave the pointer past the value or on
// its last byte.
constexpr pointer_walk kPast = pointer_walk::past;
constexpr pointer_walk kOntoLast = pointer_walk::onto_last;

// The assignment of a `width`-byte value from `src` to `dst`.
static int s_store(pcodell_t *n, int32_t width, at dst, at src, keeps result,
                   pointer_walk walk = pointer_walk::back) {
  return ga_assign(n, {width, dst, src, result, kAnyConstant, walk});
}

// v24ram8: I_MOV24(I_IND24RAM8(pram8),v24ram8)
int _action_2_rule_301(pcodell_t *n) { return s_store(n, 3, at::access, at::access, keeps::src_loc); }
// v24ram16: I_MOV24(I_IND24RAM8(pram8),v24ram16)
int _action_2_rule_302(pcodell_t *n) { return s_store(n, 3, at::access, at::banked, keeps::src_loc); }
// v24stk_i: I_MOV24(I_IND24RAM8(pram8),v24stk_i)
int _action_2_rule_303(pcodell_t *n) { return s_store(n, 3, at::access, at::frame, keeps::src_index); }
// v24ram8: I_MOV24(I_IND24RAM8(pram8),rv24ram8)
int _action_2_rule_304(pcodell_t *n) { return s_store(n, 3, at::access, at::computed, keeps::dst_loc); }
// gcnst: I_MOV24(I_IND24RAM8(pram8),gcnst)
int _action_2_rule_305(pcodell_t *n) { return s_store(n, 3, at::access, at::gcnst, keeps::gcnst); }
// v24ram8: I_MOV24(I_IND24RAM16(pram16),v24ram8)
int _action_2_rule_306(pcodell_t *n) { return s_store(n, 3, at::banked, at::access, keeps::src_loc); }
// v24ram16: I_MOV24(I_IND24RAM16(pram16),v24ram16)
int _action_2_rule_307(pcodell_t *n) { return s_store(n, 3, at::banked, at::banked, keeps::src_loc); }
// v24stk_i: I_MOV24(I_IND24RAM16(pram16),v24stk_i)
int _action_2_rule_308(pcodell_t *n) { return s_store(n, 3, at::banked, at::frame, keeps::src_index); }
// v24ram16: I_MOV24(I_IND24RAM16(pram16),rv24ram16)
int _action_2_rule_309(pcodell_t *n) { return s_store(n, 3, at::banked, at::computed, keeps::dst_loc); }
// gcnst: I_MOV24(I_IND24RAM16(pram16),gcnst)
int _action_2_rule_310(pcodell_t *n) { return s_store(n, 3, at::banked, at::gcnst, keeps::gcnst); }
// v24stk_i: I_MOV24(I_IND24RAM16(pstk_i),v24ram16)
int _action_2_rule_311(pcodell_t *n) { return s_store(n, 3, at::frame, at::banked, keeps::dst_index); }
// v24ram8: I_MOV24(I_IND24RAM16(pstk_i),v24ram8)
int _action_2_rule_312(pcodell_t *n) { return s_store(n, 3, at::frame, at::access, keeps::src_loc); }
// v24ram16: I_MOV24(I_IND24RAM16(pstk_i),v24ram16)
int _action_2_rule_313(pcodell_t *n) { return s_store(n, 3, at::frame, at::banked, keeps::src_loc); }
// v24stk_i: I_MOV24(I_IND24RAM16(pstk_i),v24stk_i)
int _action_2_rule_314(pcodell_t *n) { return s_store(n, 3, at::frame, at::frame, keeps::src_index); }
// v24stk_i: I_MOV24(I_IND24RAM16(pstk_i),rv24fsr0)
int _action_2_rule_315(pcodell_t *n) { return s_store(n, 3, at::frame, at::fsr0, keeps::dst_index, kOntoLast); }
// v24stk_i: I_MOV24(I_IND24RAM16(pstk_i),rv24tblptr)
int _action_2_rule_316(pcodell_t *n) { return s_store(n, 3, at::frame, at::tblptr, keeps::dst_index, kOntoLast); }
// gcnst: I_MOV24(I_IND24RAM16(pstk_i),gcnst)
int _action_2_rule_317(pcodell_t *n) { return s_store(n, 3, at::frame, at::gcnst, keeps::gcnst); }
// v24ram8: I_MOV24(rv24fsr0,v24ram8)
int _action_2_rule_318(pcodell_t *n) { return s_store(n, 3, at::fsr0, at::access, keeps::src_loc, kPast); }
// v24ram16: I_MOV24(rv24fsr0,v24ram16)
int _action_2_rule_319(pcodell_t *n) { return s_store(n, 3, at::fsr0, at::banked, keeps::src_loc, kPast); }
// v24stk_i: I_MOV24(rv24fsr0,v24stk_i)
int _action_2_rule_320(pcodell_t *n) { return s_store(n, 3, at::fsr0, at::frame, keeps::src_index, kOntoLast); }
// gcnst: I_MOV24(rv24fsr0,gcnst)
int _action_2_rule_321(pcodell_t *n) { return s_store(n, 3, at::fsr0, at::gcnst, keeps::gcnst, kPast); }
// v24ram8: I_MOV24(rv24tblptr,v24ram8)
int _action_2_rule_322(pcodell_t *n) { return s_store(n, 3, at::tblptr, at::access, keeps::src_loc, kPast); }
// v24ram16: I_MOV24(rv24tblptr,v24ram16)
int _action_2_rule_323(pcodell_t *n) { return s_store(n, 3, at::tblptr, at::banked, keeps::src_loc, kPast); }
// v24stk_i: I_MOV24(rv24tblptr,v24stk_i)
int _action_2_rule_324(pcodell_t *n) { return s_store(n, 3, at::tblptr, at::frame, keeps::src_index, kOntoLast); }
// gcnst: I_MOV24(rv24tblptr,gcnst)
int _action_2_rule_325(pcodell_t *n) { return s_store(n, 3, at::tblptr, at::gcnst, keeps::gcnst, kPast); }
// s32ram8: I_MOV32(I_IND32RAM8(pram8),s32ram8)
int _action_2_rule_326(pcodell_t *n) { return s_store(n, 4, at::access, at::access, keeps::src_loc); }
// v32ram8: I_MOV32(I_IND32RAM8(pram8),v32ram8)
int _action_2_rule_327(pcodell_t *n) { return s_store(n, 4, at::access, at::access, keeps::src_loc); }
// v32ram16: I_MOV32(I_IND32RAM8(pram8),v32ram16)
int _action_2_rule_328(pcodell_t *n) { return s_store(n, 4, at::access, at::banked, keeps::src_loc); }
// v32stk_i: I_MOV32(I_IND32RAM8(pram8),v32stk_i)
int _action_2_rule_329(pcodell_t *n) { return s_store(n, 4, at::access, at::frame, keeps::src_index); }
// v32ram8: I_MOV32(I_IND32RAM8(pram8),rv32ram8)
int _action_2_rule_330(pcodell_t *n) { return s_store(n, 4, at::access, at::computed, keeps::dst_loc); }
// gcnst: I_MOV32(I_IND32RAM8(pram8),gcnst)
int _action_2_rule_331(pcodell_t *n) { return s_store(n, 4, at::access, at::gcnst, keeps::gcnst); }
// s32ram8: I_MOV32(I_IND32RAM16(pram16),s32ram8)
int _action_2_rule_332(pcodell_t *n) { return s_store(n, 4, at::banked, at::access, keeps::src_loc); }
// v32ram8: I_MOV32(I_IND32RAM16(pram16),v32ram8)
int _action_2_rule_333(pcodell_t *n) { return s_store(n, 4, at::banked, at::access, keeps::src_loc); }
// v32ram16: I_MOV32(I_IND32RAM16(pram16),v32ram16)
int _action_2_rule_334(pcodell_t *n) { return s_store(n, 4, at::banked, at::banked, keeps::src_loc); }
// v32stk_i: I_MOV32(I_IND32RAM16(pram16),v32stk_i)
int _action_2_rule_335(pcodell_t *n) { return s_store(n, 4, at::banked, at::frame, keeps::src_index); }
// stmt: I_MOV32(I_IND32RAM16(pstk_i),I_C8TO32U(v8ram16))
int _action_2_rule_336(pcodell_t *n) { return ga_widened_into_frame(n, 1, at::banked); }
// stmt: I_MOV32(I_IND32RAM16(pstk_i),I_C8TO32U(rv8tblptr))
int _action_2_rule_337(pcodell_t *n) { return ga_widened_into_frame(n, 1, at::tblptr); }
// stmt: I_MOV32(I_IND32RAM16(pstk_i),I_C16TO32U(v16ram16))
int _action_2_rule_338(pcodell_t *n) { return ga_widened_into_frame(n, 2, at::banked); }
// v32ram16: I_MOV32(I_IND32RAM16(pram16),rv32ram16)
int _action_2_rule_339(pcodell_t *n) { return s_store(n, 4, at::banked, at::computed, keeps::dst_loc); }
// gcnst: I_MOV32(I_IND32RAM16(pram16),gcnst)
int _action_2_rule_340(pcodell_t *n) { return s_store(n, 4, at::banked, at::gcnst, keeps::gcnst); }
// v32stk_i: I_MOV32(I_IND32RAM16(pstk_i),s32ram8)
int _action_2_rule_341(pcodell_t *n) { return s_store(n, 4, at::frame, at::access, keeps::dst_index); }
// s32ram8: I_MOV32(I_IND32RAM16(pstk_i),s32ram8)
int _action_2_rule_342(pcodell_t *n) { return s_store(n, 4, at::frame, at::access, keeps::src_loc); }
// v32stk_i: I_MOV32(I_IND32RAM16(pstk_i),v32ram16)
int _action_2_rule_343(pcodell_t *n) { return s_store(n, 4, at::frame, at::banked, keeps::dst_index); }
// v32ram8: I_MOV32(I_IND32RAM16(pstk_i),v32ram8)
int _action_2_rule_344(pcodell_t *n) { return s_store(n, 4, at::frame, at::access, keeps::src_loc); }
// v32ram16: I_MOV32(I_IND32RAM16(pstk_i),v32ram16)
int _action_2_rule_345(pcodell_t *n) { return s_store(n, 4, at::frame, at::banked, keeps::src_loc); }
// v32stk_i: I_MOV32(I_IND32RAM16(pstk_i),v32stk_i)
int _action_2_rule_346(pcodell_t *n) { return s_store(n, 4, at::frame, at::frame, keeps::src_index); }
// v32stk_i: I_MOV32(I_IND32RAM16(pstk_i),rv32fsr0)
int _action_2_rule_347(pcodell_t *n) { return s_store(n, 4, at::frame, at::fsr0, keeps::dst_index, kOntoLast); }
// v32stk_i: I_MOV32(I_IND32RAM16(pstk_i),rv32tblptr)
int _action_2_rule_348(pcodell_t *n) { return s_store(n, 4, at::frame, at::tblptr, keeps::dst_index, kOntoLast); }
// gcnst: I_MOV32(I_IND32RAM16(pstk_i),gcnst)
int _action_2_rule_349(pcodell_t *n) { return s_store(n, 4, at::frame, at::gcnst, keeps::gcnst); }
// v32ram8: I_MOV32(rv32fsr0,v32ram8)
int _action_2_rule_350(pcodell_t *n) { return s_store(n, 4, at::fsr0, at::access, keeps::src_loc, kPast); }
// v32ram16: I_MOV32(rv32fsr0,v32ram16)
int _action_2_rule_351(pcodell_t *n) { return s_store(n, 4, at::fsr0, at::banked, keeps::src_loc, kPast); }
// v32stk_i: I_MOV32(rv32fsr0,v32stk_i)
int _action_2_rule_352(pcodell_t *n) { return s_store(n, 4, at::fsr0, at::frame, keeps::src_index, kOntoLast); }
// gcnst: I_MOV32(rv32fsr0,gcnst)
int _action_2_rule_353(pcodell_t *n) { return s_store(n, 4, at::fsr0, at::gcnst, keeps::gcnst, kPast); }
// v32ram8: I_MOV32(rv32tblptr,v32ram8)
int _action_2_rule_354(pcodell_t *n) { return s_store(n, 4, at::tblptr, at::access, keeps::src_loc, kPast); }
// v32ram16: I_MOV32(rv32tblptr,v32ram16)
int _action_2_rule_355(pcodell_t *n) { return s_store(n, 4, at::tblptr, at::banked, keeps::src_loc, kPast); }
// v32stk_i: I_MOV32(rv32tblptr,v32stk_i)
int _action_2_rule_356(pcodell_t *n) { return s_store(n, 4, at::tblptr, at::frame, keeps::src_index, kOntoLast); }
// gcnst: I_MOV32(rv32tblptr,gcnst)
int _action_2_rule_357(pcodell_t *n) { return s_store(n, 4, at::tblptr, at::gcnst, keeps::gcnst, kPast); }
