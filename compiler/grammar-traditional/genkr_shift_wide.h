// The action families of this grammar's 24- and 32-bit shifts, which its rule lines name.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// How a rule shifts.
enum class tshw_form : uint8_t {
  into_target,   // copied into the parent's target and shifted there (helper)
  in_place,      // shifted in place at FSR0 or TBLPTR (helper)
  fsr0_loop,     // shifted left in place at FSR0 by a loop written out
  rom_loop,      // shifted left in place in program memory, written out
  frame_into,    // the frame value at offset 0 copied into a banked target
  temp_by_w,     // a temporary shifted left by W
  temp_by_const, // a temporary shifted right by a constant
  frame_by_8,    // the 24-bit frame value at offset 0 shifted left by 8
};

// One rule: its form, direction, width, where the value lies (at FSR0 or
// in program memory at TBLPTR for the helper forms and the loops, in the
// frame, or in a temporary in the access bank), where the count lies (a
// frame slot, the slot at offset 0, W or a constant), and for into_target
// the target's place (frame_into's target is always banked).
struct tshw_row {
  tshw_form how;
  bool left;
  int8_t n;
  okr_place value;
  gt_where count;
  okr_place target = okr_place::access;
};

// The action of one rule.
int tshw_shift_wide(pcodell_t *p, const tshw_row &row);
