// Pass-2 actions of the structure copies: an object of the size that the
// source's record carries, copied byte by byte, one copy form per byte and
// no loop, into an access or banked variable, a stack-frame slot, or the
// bytes at FSR0 or at TBLPTR, which are walked forward so that the pointer
// ends just past the object. A source computed into a temporary (when the
// destination is a stack slot or behind a pointer) is copied from there.
#include "codegen/reduce.h"
#include "grammar-extended/genkr_assign.h"

// The copy of kid 1's object from `src` to `dst`; every walk of FSR0 and
// TBLPTR post-increments the pointer.
static int s_copy(pcodell_t *n, at dst, at src, keeps result) {
  return ga_assign(n, {kSourceSize, dst, src, result, kAnyConstant, pointer_walk::past});
}

// vXram8: I_MOVX(I_INDXRAM8(pram8),vXram8)
int _action_2_rule_358(pcodell_t *n) { return s_copy(n, at::access, at::access, keeps::src_loc); }
// vXram16: I_MOVX(I_INDXRAM8(pram8),vXram16)
int _action_2_rule_359(pcodell_t *n) { return s_copy(n, at::access, at::banked, keeps::src_loc); }
// vXstk_i: I_MOVX(I_INDXRAM8(pram8),vXstk_i)
int _action_2_rule_360(pcodell_t *n) { return s_copy(n, at::access, at::frame, keeps::src_index); }
// vXram8: I_MOVX(I_INDXRAM8(pram8),rvXram8)
int _action_2_rule_361(pcodell_t *n) { return s_copy(n, at::access, at::computed, keeps::dst_loc); }
// vXram8: I_MOVX(I_INDXRAM16(pram16),vXram8)
int _action_2_rule_362(pcodell_t *n) { return s_copy(n, at::banked, at::access, keeps::src_loc); }
// vXram16: I_MOVX(I_INDXRAM16(pram16),vXram16)
int _action_2_rule_363(pcodell_t *n) { return s_copy(n, at::banked, at::banked, keeps::src_loc); }
// vXstk_i: I_MOVX(I_INDXRAM16(pram16),vXstk_i)
int _action_2_rule_364(pcodell_t *n) { return s_copy(n, at::banked, at::frame, keeps::src_index); }
// vXram16: I_MOVX(I_INDXRAM16(pram16),rvXram16)
int _action_2_rule_365(pcodell_t *n) { return s_copy(n, at::banked, at::computed, keeps::dst_loc); }
// vXstk_i: I_MOVX(I_INDXRAM16(pstk_i),vXram16)
int _action_2_rule_366(pcodell_t *n) { return s_copy(n, at::frame, at::banked, keeps::dst_index); }
// vXram8: I_MOVX(I_INDXRAM16(pstk_i),vXram8)
int _action_2_rule_367(pcodell_t *n) { return s_copy(n, at::frame, at::access, keeps::src_loc); }
// vXram16: I_MOVX(I_INDXRAM16(pstk_i),rvXram16)
int _action_2_rule_368(pcodell_t *n) { return s_copy(n, at::frame, at::banked, keeps::src_loc); }
// vXram16: I_MOVX(I_INDXRAM16(pstk_i),vXram16)
int _action_2_rule_369(pcodell_t *n) { return s_copy(n, at::frame, at::banked, keeps::src_loc); }
// vXstk_i: I_MOVX(I_INDXRAM16(pstk_i),vXstk_i)
int _action_2_rule_370(pcodell_t *n) { return s_copy(n, at::frame, at::frame, keeps::src_index); }
// vXstk_i: I_MOVX(I_INDXRAM16(pstk_i),rvXfsr0)
int _action_2_rule_371(pcodell_t *n) { return s_copy(n, at::frame, at::fsr0, keeps::dst_index); }
// vXstk_i: I_MOVX(I_INDXRAM16(pstk_i),rvXtblptr)
int _action_2_rule_372(pcodell_t *n) { return s_copy(n, at::frame, at::tblptr, keeps::dst_index); }
// vXram8: I_MOVX(rvXfsr0,vXram8)
int _action_2_rule_373(pcodell_t *n) { return s_copy(n, at::fsr0, at::access, keeps::src_loc); }
// vXram16: I_MOVX(rvXfsr0,rvXram16)
int _action_2_rule_374(pcodell_t *n) { return s_copy(n, at::fsr0, at::banked, keeps::src_loc); }
// vXram16: I_MOVX(rvXfsr0,vXram16)
int _action_2_rule_375(pcodell_t *n) { return s_copy(n, at::fsr0, at::banked, keeps::src_loc); }
// vXstk_i: I_MOVX(rvXfsr0,vXstk_i)
int _action_2_rule_376(pcodell_t *n) { return s_copy(n, at::fsr0, at::frame, keeps::src_index); }
// vXram8: I_MOVX(rvXtblptr,vXram8)
int _action_2_rule_377(pcodell_t *n) { return s_copy(n, at::tblptr, at::access, keeps::src_loc); }
// vXram16: I_MOVX(rvXtblptr,rvXram16)
int _action_2_rule_378(pcodell_t *n) { return s_copy(n, at::tblptr, at::banked, keeps::src_loc); }
// vXram16: I_MOVX(rvXtblptr,vXram16)
int _action_2_rule_379(pcodell_t *n) { return s_copy(n, at::tblptr, at::banked, keeps::src_loc); }
// vXstk_i: I_MOVX(rvXtblptr,vXstk_i)
int _action_2_rule_380(pcodell_t *n) { return s_copy(n, at::tblptr, at::frame, keeps::src_index); }
