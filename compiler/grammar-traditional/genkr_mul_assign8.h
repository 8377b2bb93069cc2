// The action families of this grammar's 8-bit multiply-assignments, which
// its rule lines name, and their rows.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_arith_assign8.h"
#include "translate/pcodell.h"

// A product of the destination and a factor in W or loaded into W.
struct ma8_product_row {
  gt_where object; // a frame slot at the base (factor in W) or indexed, fsr0, tblptr
  gt_where value;
  bool into_prodl = false; // the parent takes the value from PRODL
};

// A product with a constant power of two, or with its negation.
struct ma8_scaled_row {
  gt_where object; // a frame slot at the base or indexed
  bool negated;
};

// x *= y: MULWF of the destination byte (its copy in INDF1 for a slot at
// an offset, TABLAT after TBLRD* for TBLPTR) and MOVFF of PRODL back.
int ma8_product(pcodell_t *node, const ma8_product_row &row);
// x *= 2^n, or with `negated` x *= -2^n (checked): NEGF for the negation,
// then the in-place shift left by n, on INDF2 or on the slot's copy in
// INDF1.
int ma8_scaled(pcodell_t *node, const ma8_scaled_row &row);
