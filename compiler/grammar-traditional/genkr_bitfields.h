// The action families of this grammar's bit-fields, which its rule lines name,
// and their rows.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// What a rule does.
enum class recipe_bitf : uint8_t {
  frame_field,    // the field class of a frame structure
  store_constant, // a constant into a frame field
  store_w,        // W merged into the field's byte
  post_step,      // the old value into __AARGB0, the field stepped by 1
};

// Where a frame field's byte lies, as the class says.
enum class frame_at : uint8_t {
  member,  // the structure's offset plus the member offset
  struct_, // the structure's offset (the member at offset 0)
  base,    // the frame base
};

// One rule.
struct row_bitf {
  recipe_bitf recipe;
  frame_at where = frame_at::member;
  bool one_bit = false;    // the one-bit classes (checked or written as one bit)
  bool check_base = false; // frame_field: the member offset must be 0
  bool in_rom = false;     // store_w, post_step: through TBLPTR (else FSR0)
  bool decrement = false;  // post_step
};

// The row's code after its kid's.
int tbf_bitfield(pcodell_t *p, const row_bitf &row);
