// The action families of this grammar's 8-bit compound assignments, which
// its rule lines name, and their rows.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_arith_assign8.h"
#include "translate/pcodell.h"

// A destination and an operand, and whether the new value is wanted in W
// (the destination then stored from W, the flags reflecting the value).
struct aa8_general_row {
  gt_where object;
  gt_where value;
  bool into_w;
};

// A one-bit field: where its byte lies and whether the parent takes the
// field's place (its location) besides its bit words.
struct aa8_one_bit_row {
  gt_where object; // an indexed frame slot, banked, access, fsr0
  bool place;
};

// x op= y, y in W or loaded into W: on the slot at offset 0, the byte at
// FSR0 or TABLAT directly; on a slot at an offset through its copy in
// INDF1; into W the result is stored from W.
int aa8_general(pcodell_t *node, const aa8_general_row &row);
// x &= c (BCF of every bit that is 0 in c) or x |= c (BSF of every bit that
// is 1) on a slot at an offset, after MOVLW of the offset; the sub-operator
// is checked first.
int aa8_bits(pcodell_t *node, uint32_t cop);
// A one-bit field op= c: the byte's addressing, then BTG, BCF or BSF as bit
// 0 of c and the sub-operator decide, or nothing more.
int aa8_one_bit(pcodell_t *node, const aa8_one_bit_row &row);
// A one-bit field -= c: an odd c toggles the bit; an even c leaves the field
// as it is and emits nothing.
int aa8_one_bit_minus(pcodell_t *node, const gt_where &where);

// A special constant on a frame slot; `constant_result`: the parent takes
// the value the slot now holds as a constant (SETF 255, CLRF 0).
struct aa8_special_row {
  gt_where object; // a frame slot at the base or indexed
  special8 form;
  bool constant_result = false;
};

// A special constant on a frame slot, checked (operator, then constant)
// before anything is emitted: the one instruction on INDF2, or on PLUSW2
// after MOVLW of the offset; nothing at all for a constant that leaves the
// slot as it is.
int aa8_special(pcodell_t *node, const aa8_special_row &row);
