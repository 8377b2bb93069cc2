// The action families of the 8-bit shifts and shift-assignments, which the
// rule lines name, and their rows.
#pragma once

#include <cstdint>

#include "codegen/inst.h"
#include "grammar-extended/genkr_assign.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// How a shift by a count operand is built.
enum class sh8_recipe : uint8_t {
  both_in_w,        // count parked in a temporary, then the value computed into W
  count_copied,     // value in W, count in RAM: copied to INDF1 and counted there
  count_in_frame,   // value in W, count in the frame: copied to PRODL
  value_in_frame,   // value in the frame, count in W: count to PRODL, Z tested there
  value_in_frame_z, // the same with Z already set from the count
  value_in_ram,     // value in RAM loaded into W, count held (s8ram8), copied
                    // from FSR0 to INDF1, or read into TABLAT
  byte_by_w,        // value copied to INDF1, shifted there by W modulo 8
};

// One rule of a shift by a count operand: its recipe, where the value lies
// and where the count lies (access stands for an s8ram8 register in
// value_in_ram).
struct sh8_count_row {
  sh8_recipe how;
  move_side value;
  move_side count;
};

// A shift-assign rule shape, alike for both directions: where the object
// lies, where the count lies (literal: the constant leaf; w: W computed
// last; access, banked, frame: a byte loaded into W after the object's
// pointer), and whether the object is a bit-field of several bits.
struct sh8_assign_row {
  move_side object;
  move_side count;
  bool field = false;
};

// One instruction of a shift by a constant: `op` on the value into W
// (kValue), on WREG into W (kWToW) or into WREG itself (kWToF), or ANDLW
// `arg` when op is ANDLW.
constexpr int32_t kValue = -1;
constexpr int32_t kWToW = -2;
constexpr int32_t kWToF = -3;
struct sh8_step {
  InstType op = NOP; // NOP ends the list
  int32_t arg = 0;
};

// One rule of a shift by a constant: where the value lies, the count the
// rule checks before it emits anything (0: no check) and its instructions.
struct sh8_const_row {
  move_side value;
  uint32_t check;
  sh8_step steps[4];
};

// A shift by the count operand kid 1 of the value kid 0, left in W.
int sh8_by_count(pcodell_t *p, bool left, const sh8_count_row &rule);
// W << n into PRODL, n kid 1's integer constant (its low byte).
int sh8_product(pcodell_t *p);
// The object kid 0 shifted in place by the constant leaf, by W (kid 1
// computed last) or by the byte kid 1 (loaded into W after the object's
// pointer); the object is the expression's value.
int sh8_assign(pcodell_t *p, const sh8_assign_row &rule, bool left);
// A one-bit field in banked RAM shifted by a constant: cleared (BANKSEL,
// BCF), except that a signed field shifted right keeps its value (0 or -1);
// a count of 0 leaves the field as it is.
int sh8_one_bit(pcodell_t *p, bool left);
// A shift by a constant, by the short sequence of its row.
int sh8_const(pcodell_t *p, const sh8_const_row &row);
