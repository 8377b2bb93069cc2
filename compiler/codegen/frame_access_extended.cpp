// The extended build's frame-slot access: one stack-indexed instruction per
// byte, [j] being FSR2 + j.
#include "codegen/frame_access.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"

// The frame index of byte k of the slot.
static int32_t s_index(const okr_operand &slot, int32_t k) {
  KR_ASSERT(slot.place == okr_place::frame);
  // Byte 1 of a slot at off 4 is frame index 5; the sum is passed on as it is, with no range check
  // or masking.
  return slot.off + k;
}

ocode *frame_load_byte(const okr_operand &slot, int32_t k, int32_t line, const char *file) {
  // The final 0 is MOVF's destination bit: the byte goes to W instead of back to the frame.
  return objInst(ikr_opWF_idx(MOVF, s_index(slot, k), 0), line, file);
}

ocode *frame_store_byte(const okr_operand &slot, int32_t k, int32_t line, const char *file) {
  return objInst(ikr_MOVWF_idx(s_index(slot, k)), line, file);
}

ocode *frame_store_constant(const okr_operand &slot, int32_t k, int32_t c, int32_t line, const char *file) {
  int32_t j = s_index(slot, k);
  // Only the low byte counts, so -1 becomes 0xFF and takes the SETF below, and 256 becomes 0 and
  // takes the CLRF.
  c &= 0xFF;
  if (c == 0)
    return objInst(ikr_CLRF_idx(j), line, file);
  if (c == 0xFF)
    return objInst(ikr_SETF_idx(j), line, file);
  // Any other constant travels through W and overwrites it, while the two cases above leave W
  // alone.
  ocode *list = objInst(ikr_MOVLW(c), line, file);
  return objAppend(list, objInst(ikr_MOVWF_idx(j), line, file));
}

ocode *frame_to_file(const okr_operand &slot, int32_t k, const okr_operand &dst, int32_t line, const char *file) {
  KR_ASSERT(dst.is_file());
  return okrMovSF(s_index(slot, k), dst, line, file);
}

ocode *frame_from_file(const okr_operand &src, const okr_operand &slot, int32_t k, int32_t line,
                       const char *file) {
  KR_ASSERT(src.is_file());
  // The byte passes through W, so a value the caller holds there is lost.
  ocode *list = objInst(ikr_opWF(MOVF, src.sym, src.off, 0), line, file);
  return objAppend(list, objInst(ikr_MOVWF_idx(s_index(slot, k)), line, file));
}

ocode *frame_copy_byte(const okr_operand &from, const okr_operand &to, int32_t line, const char *file) {
  int32_t j = s_index(from, 0), k = s_index(to, 0);
  // Equal indexes give null, an empty code list, so a caller must not expect an instruction to
  // come back.
  return j == k ? nullptr : okrMovSS(j, k, line, file);
}

ocode *frame_slot_address(const okr_operand &slot, const okr_operand &dst, int32_t line, const char *file) {
  KR_ASSERT(dst.is_file());
  return okrLoadStackSymAddress(s_index(slot, 0), dst, line, file);
}
