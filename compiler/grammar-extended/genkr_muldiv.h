// The action families of the in-line 16- and 32-bit multiplication and
// division rules, which the rule lines name.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_assign.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// `target` is the place of the destination (the rule's left side), whose
// bank the code selects when it is banked RAM.

// x * y into the destination: kid 0's and kid 1's code, BANKSEL x, then the
// multiply helper (whose first MULWF on x relies on that bank selection).
int md_product_of_two(pcodell_t *node);
// The destination, which kid 0 computed, multiplied in place by kid 1's
// constant (its low 16 bits); kid 1's code comes first.
int md_times_constant(pcodell_t *node, okr_place target);
// x * -1 over `width` bytes: x, lying `from`, copied into the destination
// (a frame slot by MOVSF, file registers by MOVFF) unless it was computed
// there, then negated in place: NEGF of the low byte (the carry set only
// when it was 0), COMF of every byte above, and the carry added to them in
// turn.
int md_negated(pcodell_t *node, move_side from, int32_t width, okr_place target);
// The destination, which kid 0 computed, shifted left in place `times`
// times (a product by 2 or 4): the carry cleared, then both bytes rotated
// through it.
int md_shifted_in_place(pcodell_t *node, int times, okr_place target);
// A zero-extended byte times 2 into the destination: the byte rotated left
// through the carry into W, bit 0 (the stale carry) cleared, the carry out
// of bit 7 rotated into the cleared high byte. The byte lies in W, in the
// frame, or at FSR0; each order keeps the carry from RLCF to the RLCF of
// the high byte (CLRF, ANDLW and MOVWF leave it alone).
int md_byte_doubled(pcodell_t *node, move_side where, okr_place target);
// A zero-extended byte in W times a byte constant: MULLW, the product in
// PRODH:PRODL. A rule chosen for a constant above 0xFF stops here.
int md_byte_times_constant(pcodell_t *node);
// A zero-extended byte in W divided by 2 into the destination (the same
// for signed and unsigned, the dividend being non-negative): the high byte
// cleared, W rotated right with bit 7 cleared, and stored.
int md_byte_halved(pcodell_t *node, okr_place target);
// (char)(x / 256): no code; the result is x's high byte, named by kid 0's
// record with its offset (or frame index) one up. A rule chosen for another
// divisor stops here.
int md_high_byte(pcodell_t *node);
// x * 256 in place; a rule chosen for another constant stops here.
int md_times_256(pcodell_t *node);
// x / 256 (unsigned, 32 bits); a rule chosen for another divisor stops here.
int md_over_256(pcodell_t *node, okr_place target);
// x *= 2 or x *= 4 on a banked 16-bit object.
int md_assign_doubled(pcodell_t *node, int times);
// x /= 256 on an unsigned object of `width` bytes.
int md_assign_over_256(pcodell_t *node, int32_t width, okr_place target);
// x *= 256 on an unsigned banked 32-bit object.
int md_assign_times_256(pcodell_t *node);
// x *= -1 on a banked 32-bit object: negated in place.
int md_assign_negated(pcodell_t *node);
// -1 * x (signed, 32 bits), the constant on the left: x copied into the
// destination and negated there. A rule chosen for another constant stops
// here.
int md_long_negated(pcodell_t *node);
