// The action families of this grammar's 8-bit divide- and remainder-
// assignments, which its rule lines name, and their rows.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_arith_assign8.h"
#include "translate/pcodell.h"

// How the divisor of a library row reaches __BARGB0.
enum class da8_divisor : uint8_t {
  moved,   // moved there from where the row says
  in_barg, // left there by kid 1's code (barg8)
};

// A destination and a divisor through the library; `publish`: the parent
// finds the value in the destination's class (else in __AARGB0, __REMB0 or
// TABLAT).
struct da8_library_row {
  gt_where object;
  gt_where divisor; // access (signed remainders), banked, a frame slot
  bool publish = false;
  da8_divisor from = da8_divisor::moved;
};

// A bit-field of several bits at FSR0 or TBLPTR and a divisor in RAM.
struct da8_field_row {
  gt_where object;  // fsr0, tblptr
  gt_where divisor; // access, banked
};

// A signed division of a frame slot by 1 or, `negate`d, by -1.
struct da8_unit_row {
  gt_where object; // a frame slot at the base or indexed
  bool negate;
};

// A signed remainder by a constant: `negative` serves c from 0x80 up (the
// remainder negated), else c below 0x80.
struct da8_signed_constant_row {
  gt_where object;
  bool negative;
  bool publish = false;
};

// x /= y or x %= y through the library: the dividend into __AARGB0, for a
// signed remainder with the divisor in __BARGB0 its copy in TABLAT, the
// divisor into __BARGB0, the call, the sign fix of a signed remainder, and
// the result stored back.
int da8_library(pcodell_t *node, const da8_library_row &row);
// A bit-field of several bits /= or %= a byte in RAM: the field into W
// (sign-extended when signed), through the library, the sign fix of a
// signed remainder on the divisor's byte, and the result put back into
// the field; W holds the new field value.
int da8_field(pcodell_t *node, const da8_field_row &row);
// A signed x /= 1 (nothing) or x /= -1 (NEGF of the slot), checked.
int da8_signed_unit(pcodell_t *node, const da8_unit_row &row);
// An unsigned x /= 2^n (checked): the in-place right shift by n of INDF2,
// or of a slot's copy in INDF1 (the copy made also for n = 0).
int da8_shifted(pcodell_t *node, const gt_where &where);
// x %= 1, or signed x %= -1 (checked): the slot cleared, the value the
// constant 0.
int da8_cleared(pcodell_t *node, const gt_where &where);
// An unsigned x %= 2^n, n of 1 to 7 (checked): ANDWF of the mask 2^n - 1
// on INDF2, or on a slot's copy in INDF1.
int da8_masked(pcodell_t *node, const gt_where &where);
// A signed x %= c through the library with c stored as a literal; the sign
// of c (checked) decides when compiling whether the remainder is negated.
int da8_signed_constant(pcodell_t *node, const da8_signed_constant_row &row);
