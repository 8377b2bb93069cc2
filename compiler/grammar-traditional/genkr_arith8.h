// The action families of this grammar's 8-bit arithmetic (add, subtract,
// multiply, divide, remainder, step), which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// W combined with a frame byte, the result in W (or the product in PRODL).
int ta8_with_w(pcodell_t *p, int rule);
// An identity or a one-instruction form with a constant. The rule serves
// one operator and one constant only; any other tree reaching it is an
// internal error, since the code would ignore the constant.
int ta8_with_constant(pcodell_t *p, int rule);
// A remainder by 1 (signed also by -1): the constant 0, the operand's code
// kept.
int ta8_remainder_by_one(pcodell_t *p, bool is_signed);
// A division or unsigned remainder through the library: the kid that is
// moved joins first, the kid that loaded its register last; the quotient
// stays in __AARGB0, the remainder in __REMB0.
int ta8_divide(pcodell_t *p, int rule);
// A signed remainder by a variable: the library leaves the remainder of the
// magnitudes with the quotient's sign in __REMB0, which is negated when
// the divisor is negative; its bit 7 is tested where the divisor still lies
// after the call.
int ta8_signed_remainder(pcodell_t *p, int rule);
// A signed remainder by a constant: the divisor stored into __BARGB0 and,
// for a negative one, the remainder always negated.
int ta8_signed_remainder_by_constant(pcodell_t *p, bool negative);
// An increment or decrement of a frame slot in place; a post-step whose
// value is used leaves the old value in W (through PRODL when the slot
// needs its MOVLW).
int ta8_step(pcodell_t *p, int rule);
