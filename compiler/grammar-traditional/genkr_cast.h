// The action families of this grammar's conversions between integer widths,
// which its rule lines name.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// A truncation: the wider value's whole record, its code and its place.
int tcast_low_bytes(pcodell_t *node);
// A conversion: the routine that turns the integer or float left in the
// A registers by kid 0's code into the rule's class, also in A.
struct tcast_row {
  symbol_t **routine;
};

// Kid 0's code, then the call of the rule's conversion routine.
int tcast_convert(pcodell_t *p, const tcast_row &row);
// Kid 0 computed the byte into the own target's byte 0 (the target was
// handed down in pass 0); its high byte is cleared, after a bank selection
// for a target in a bank.
int tcast_zero_high_byte(pcodell_t *p, okr_place target);
