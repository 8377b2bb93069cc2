// The action families of the traditional grammar's own 16-bit shifts and
// complements, which the rule lines name, and their row.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// A shift of a result variable by one of the constants 8 to 16: its
// direction, its count and the variable's place, in the access bank or in
// a bank.
struct tsh16_byte_row {
  bool left;
  uint8_t n;
  okr_place target;
};

// The result variable t (own location) shifted by the row's constant
// count, checked first.
int tsh16_byte_shift(pcodell_t *p, const tsh16_byte_row &row);
// 1 << W: the count's code, then pow2x16 into PRODH:PRODL.
int tsh16_power_of_two(pcodell_t *p);
// t << n by a loop of n one-bit steps, n kid 1's integer constant.
int tsh16_loop(pcodell_t *p);
// The frame word at offset 0 shifted left in place by a byte count in an
// access-RAM byte or in a frame slot reached by its index.
int tsh16_frame_word_by_byte(pcodell_t *p, const gt_where &count);
// ~(frame word at kid 0's offset) into the result variable t (in the
// access bank or in a bank), or, for a target in W, its low byte only.
int tsh16_complement(pcodell_t *p, okr_place target);
