// The action families of the bitwise complements of 8- to 32-bit values,
// which the rule lines name.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// Kid 0's code, then the complement of its `width`-byte value (lying `from`,
// walked as `walk` when behind a pointer) into the own target (lying `to`;
// W for the results in W).
int com_complement(pcodell_t *p, int32_t width, at to, at from, pointer_walk walk = pointer_walk::back);
// Kid 0 computed its value into the own target: complemented there.
int com_in_place(pcodell_t *p, int32_t width, at target);
// A 32-bit complement between variables, with a BANKSEL before each byte of
// a banked side.
int com_complement32(pcodell_t *p, bool target_banked, bool source_banked);
