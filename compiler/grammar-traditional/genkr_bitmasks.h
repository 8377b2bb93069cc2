// The action families of this grammar's bit masks, switches and jumps, which its rule lines name.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// The switch on the 24-bit value at the kid's location in access RAM: the
// equality test of each case in the record's order, BZ to its label, then
// BRA to the default or past the switch.
int tmask_switch24(pcodell_t *p);
// The extended grammar's rows of the single-bit tests: a byte AND a power of
// two as the class naming the byte and the bit, and the kid's whole record.
int tmask_bit_of_and(pcodell_t *p);
int tmask_copy(pcodell_t *p);
// The jump to the I_IF node's label when the bit the kid names is set (or,
// with `when_set` false, clear); the byte is the kid's frame slot, at the
// frame base (INDF2) or reached by its index (in W, then PLUSW2).
int tmask_jump(pcodell_t *p, const gt_where &slot, bool when_set);
