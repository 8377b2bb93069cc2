// The action families of the bitwise complements of 8- to 32-bit values,
// which the rule lines name.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// Kid 0's code, then the complement of its `width`-byte value (lying `from`,
// walked as `walk` when behind a pointer) into the own target (lying `to`;
// W for the results in W).
int com_complement(pcodell_t *p, int32_t width, move_side to, move_side from,
                   pointer_walk walk = pointer_walk::back);
// Kid 0 computed its value into the own target: complemented there.
int com_in_place(pcodell_t *p, int32_t width, move_side target);
// A 32-bit complement between variables, the target lying at `target` and
// kid 0 at `source`, with a BANKSEL before each byte of a banked side.
int com_complement32(pcodell_t *p, okr_place target, okr_place source);

// Rules whose code fits no family, which their rule lines name.
// rv16stk_i: I_COM16(marg16)
// The argument is popped off the software stack, high byte first: FSR1
// ends two bytes lower, at the argument's first byte.
int com_popped_argument_into_frame(pcodell_t *p);
// rv16stk_i: I_COM16(wregZE)
int com_zero_extended_w_into_frame(pcodell_t *p);
// rv16stk_i: I_COM16(wregC)
// The high byte is the complement of the carry: 0xFF, bit 0 cleared when
// the carry is set (MOVWF, COMF and SETF leave the carry alone).
int com_carry_extended_w_into_frame(pcodell_t *p);
// rv16stk_i: I_COM16(I_C8TO16S(wreg))
// The high byte is the complement of the sign: 0x00, or 0xFF when bit 7 of
// W (still the byte before its complement) is clear.
int com_sign_extended_w_into_frame(pcodell_t *p);
