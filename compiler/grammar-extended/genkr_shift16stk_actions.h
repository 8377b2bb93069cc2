// The action families of the 16-bit shifts into a stack-frame slot that the
// parent handed down, which the rule lines name.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_shift16.h"
#include "translate/pcodell.h"

// A shift by the rule's constant count (checked first: `count`, or at
// least `at_least` when that is not 0) of the value `src` into the slot:
// the slot itself (frame, in place), another frame slot, an argument on
// the software stack, the bytes at FSR0 or TBLPTR, a variable in the access
// bank or in a bank, W with a zero high byte.
int sh16stk_constant(pcodell_t *p, bool left, const sh16_source &src, int32_t count, int32_t at_least);
// A shift by the count in W (kid 1's code last) of the value `src` into the
// slot; `z`: Z already reflects the count.
int sh16stk_by_w(pcodell_t *p, bool left, const sh16_source &src, bool z);
// A general constant shifted by W into the slot.
int sh16stk_constant_by_w(pcodell_t *p, bool left);
