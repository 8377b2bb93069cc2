// The action families of this grammar's 16-bit multiplication and division,
// which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// A library rule: the memory operand's code, then the register operand's
// (so that no call in the former overwrites the latter), the memory
// operand into the other pair, the call, and for a signed remainder the
// sign fix-up. The own location names the result's first register.
int tmd16_library(pcodell_t *p, int rule);
// x * y into the banked target with the hardware multiplier: both kids'
// code, BANKSEL x, then the three partial products.
int tmd16_product_of_two(pcodell_t *p);
// A zero-extended byte in W divided by 2 into the target (signed and
// unsigned alike, the dividend being non-negative): the high byte cleared,
// W rotated right with bit 7 cleared, and stored.
int tmd16_byte_halved(pcodell_t *p, bool banked);
// A zero-extended byte in W times a byte constant: MULLW, the product in
// PRODH:PRODL. A rule forced for a constant above 0xFF stops here.
int tmd16_byte_times_constant(pcodell_t *p);
// (char)(x / 256): no code; the result is x's high byte where it lies,
// kid 0's record with its offset (or frame offset) one up. A rule forced
// for another divisor stops here.
int tmd16_high_byte(pcodell_t *p);
