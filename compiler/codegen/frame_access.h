// Access to the bytes of a stack-frame slot (an operand of place `frame`,
// its `off` the slot's frame index), with one implementation per build.
// The extended build names frame byte j in one stack-indexed instruction
// ([j]). The traditional build reaches frame byte j as INDF2 at j = 0, else
// as PLUSW2 after MOVLW j, so W does not survive an access there: a store
// of W parks it in INDF1 (the first free stack byte), a constant byte goes
// through PRODL, and frame-to-frame copies go through INDF1.
//
// The traditional build writes a negative index's MOVLW as its low byte,
// unless the slot asks for the index as it is (okr_frame_index::unmasked).
//
// Every function returns the head of a fresh code list (null when nothing
// is emitted) stamped with the line and file given last.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "codegen/operand.h"

// Stack-frame byte k whose index literal the traditional access writes
// unmasked.
inline okr_operand frame_slot_unmasked(int32_t k) {
  okr_operand slot = okr_frame(k);
  slot.frame_index = okr_frame_index::unmasked;
  return slot;
}

// W := byte k of the slot.
ocode *frame_load_byte(const okr_operand &slot, int32_t k, int32_t line, const char *file);
// Byte k of the slot := W.
ocode *frame_store_byte(const okr_operand &slot, int32_t k, int32_t line, const char *file);
// Byte k of the slot := the 8-bit constant c (CLRF or SETF for 0 and 0xFF).
ocode *frame_store_constant(const okr_operand &slot, int32_t k, int32_t c, int32_t line, const char *file);
// The file register `dst` := byte k of the slot.
ocode *frame_to_file(const okr_operand &slot, int32_t k, const okr_operand &dst, int32_t line, const char *file);
// Byte k of the slot := the file register `src`.
ocode *frame_from_file(const okr_operand &src, const okr_operand &slot, int32_t k, int32_t line,
                       const char *file);
// Frame byte `to` := frame byte `from` (nothing when they are the same byte
// in the extended build).
ocode *frame_copy_byte(const okr_operand &from, const okr_operand &to, int32_t line, const char *file);
// The two bytes of the file register `dst` := the data address of the slot
// (FSR2 plus its index), with a BANKSEL of a banked destination where the
// address goes through W.
ocode *frame_slot_address(const okr_operand &slot, const okr_operand &dst, int32_t line, const char *file);
