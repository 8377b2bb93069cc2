// The traditional build's frame-slot access through INDF2 and PLUSW2; frame
// bytes are never bank-selected.
#include "codegen/frame_access.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"

// The frame index of byte k of the slot.
static int32_t s_index(const okr_operand &slot, int32_t k) {
  KR_ASSERT(slot.place == okr_place::frame);
  return slot.off + k;
}

// The MOVLW literal of byte k of the slot: the index's low byte, or the
// index itself for a slot that asks for it unmasked.
static int32_t s_literal(const okr_operand &slot, int32_t k) {
  int32_t j = s_index(slot, k);
  return slot.frame_index == okr_frame_index::unmasked ? j : j & 0xFF;
}

// The register that reaches byte k of the slot: INDF2 for frame index 0,
// else PLUSW2 after a MOVLW of the index added to *list.
static symbol_t *s_reach(ocode **list, const okr_operand &slot, int32_t k, int32_t line, const char *file) {
  if (s_index(slot, k) == 0)
    return INDF2sym;
  *list = objAppend(*list, objInst(ikr_MOVLW(s_literal(slot, k)), line, file));
  return PLUSW2sym;
}

ocode *frame_load_byte(const okr_operand &slot, int32_t k, int32_t line, const char *file) {
  return okrLoadStackW(s_literal(slot, k), line, file);
}

ocode *frame_store_byte(const okr_operand &slot, int32_t k, int32_t line, const char *file) {
  return okrMoveWToStack(s_literal(slot, k), line, file);
}

ocode *frame_store_constant(const okr_operand &slot, int32_t k, int32_t c, int32_t line, const char *file) {
  c &= 0xFF;
  if (c == 0 || c == 0xFF) {
    ocode *list = nullptr;
    symbol_t *reg = s_reach(&list, slot, k, line, file);
    return objAppend(list, objInst(c == 0 ? ikr_CLRF(reg, 0) : ikr_SETF(reg, 0), line, file));
  }
  ocode *list = objInst(ikr_MOVLW(c), line, file);
  list = objAppend(list, objInst(ikr_MOVWF(PRODLsym, 0), line, file));
  return objAppend(list, frame_from_file(okr_file(PRODLsym, 0, false), slot, k, line, file));
}

ocode *frame_to_file(const okr_operand &slot, int32_t k, const okr_operand &dst, int32_t line, const char *file) {
  KR_ASSERT(dst.is_file());
  ocode *list = nullptr;
  symbol_t *reg = s_reach(&list, slot, k, line, file);
  return objAppend(list, okrMovFFX(1, okr_file(reg, 0, false), dst, line, file));
}

ocode *frame_from_file(const okr_operand &src, const okr_operand &slot, int32_t k, int32_t line,
                       const char *file) {
  KR_ASSERT(src.is_file());
  ocode *list = nullptr;
  symbol_t *reg = s_reach(&list, slot, k, line, file);
  return objAppend(list, okrMovFFX(1, src, okr_file(reg, 0, false), line, file));
}

ocode *frame_copy_byte(const okr_operand &from, const okr_operand &to, int32_t line, const char *file) {
  okr_operand scratch = okr_file(INDF1sym, 0, false);
  ocode *list = frame_to_file(from, 0, scratch, line, file);
  return objAppend(list, frame_from_file(scratch, to, 0, line, file));
}

ocode *frame_slot_address(const okr_operand &slot, const okr_operand &dst, int32_t line, const char *file) {
  KR_ASSERT(dst.is_file());
  return okrLoadStackSymAddress(s_index(slot, 0), dst.sym, dst.off, dst.banked_flag(), line, file);
}
