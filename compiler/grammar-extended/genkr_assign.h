// The scheme of the assignment rules: each rule pairs one way of reaching
// the destination with one class of source value and names the class in
// which the assigned value is then available. Most rules are a shape of
// this table driven by `ga_assign`; the few with recipes of their own (W
// stored through a loaded pointer, a member through a pointer, program
// memory at a fixed address) have their own functions here.
#pragma once
#include "grammar-extended/genkr_assign.h"

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// What the own record keeps of the assignment besides its code.
enum class keeps : uint8_t {
  nothing,
  src_loc,   // loc := kid 1's (the source)
  dst_loc,   // loc := kid 0's (the destination)
  src_index, // loc.offset := kid 1's frame index
  dst_index, // loc.offset := kid 0's frame index
  gcnst,     // gcnst := kid 1's
  icnst,     // icnst := the stored constant
};

// A constant source that needs no check.
constexpr int32_t kAnyConstant = -1;
// The width of a structure copy: the size that kid 1's record carries.
constexpr int32_t kSourceSize = -1;

// One assignment rule: the width (or kSourceSize), where the destination
// lies (kid 0: access, banked, frame, fsr0 or tblptr), where the source lies
// (kid 1, or for literal sources the node's right child), what the own
// record keeps, for literal sources the constant the rule was chosen for,
// and how a destination or source at FSR0 or TBLPTR is walked.
struct assign_shape {
  int32_t width;
  move_side dst;
  move_side src;
  keeps result;
  int32_t want = kAnyConstant;
  pointer_walk walk = pointer_walk::back;
};

// The assignment of a shape: the kids' code in the scheme's order (kid 0
// then kid 1; kid 1 first for a destination through FSR0 or TBLPTR and for a
// general constant; kid 0 alone for a constant operand), the move, and the
// own record (with its size for a structure copy).
int ga_assign(pcodell_t *node, const assign_shape &shape);

// W stored through FSR0 loaded by kid 0's code: W saved on the software
// stack around that code (with its stack-usage events), then stored; the
// higher byte of a 2-byte value cleared.
int ga_w_through_loaded_fsr0(pcodell_t *node, int32_t width);

// W stored through the pointer variable kid 0 (FSR0 loaded from it).
int ga_w_through_pointer(pcodell_t *node, int32_t width);

// The byte in TABLAT written to program memory at kid 0's fixed address
// (`upper`: a 24-bit address, TBLPTRU loaded too).
int ga_tablat_to_program(pcodell_t *node, bool upper);

// A member at offset m of the structure that a pointer points to: FSR0 is
// loaded from the pointer (kid 0: a banked variable, or a frame slot when
// `pointer_in_frame`), then the member's bytes are stored from `src` (kid
// 1's value or a constant), or, for `load`, its one byte loaded into W.
int ga_member_through_pointer(pcodell_t *node, int32_t m, int32_t width, bool pointer_in_frame,
                              const operand &src, bool load);

// A byte or a 16-bit value (`from_width` bytes of kid 1, lying `src`) stored
// into the 32-bit stack slot kid 0 with its upper bytes cleared.
int ga_widened_into_frame(pcodell_t *node, int32_t from_width, move_side src);

// Rules whose code fits no family, which their rule lines name.
// stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16stk_i))),I_CNST16)
int ga_zero_into_member16_through_frame_pointer(pcodell_t *p);
// stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),I_CNST16)
int ga_zero_into_member16_through_pointer(pcodell_t *p);
// stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),v16ram16)
int ga_word_into_member16_through_pointer(pcodell_t *p);
// stmt: I_MOV8(I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),v8ram16)
int ga_byte_into_member_through_pointer(pcodell_t *p);
// wreg: I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16)))
int ga_member_byte_through_pointer(pcodell_t *p);
