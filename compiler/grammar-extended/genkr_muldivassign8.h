// The action families of the 8-bit multiply-, divide- and remainder-
// assignments, which the rule lines name, and their rows.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// A product of the object with W (value w, its code last) or with a byte
// that the rule loads into W (access, banked, frame; the object behind a
// pointer, whose code comes last), the result being the object or PRODL.
struct mda8_product_row {
  move_side object;
  move_side value;
  bool into_prodl = false;
};

// A product with a constant power of two, or with its negation.
struct mda8_scaled_row {
  move_side object;
  bool negated;
};

// The quotients and remainders by constants without a division.
enum class mda8_quotient_kind : uint8_t {
  same,    // signed x / 1: nothing to do
  negated, // signed x / -1: NEGF
  shifted, // unsigned x / 2^n: shifted right by n
  zero,    // x % 1, signed x % -1: cleared, the value the constant 0
  masked,  // unsigned x % 2^n (n >= 1): ANDWF with 2^n - 1
};

struct mda8_quotient_row {
  move_side object;
  mda8_quotient_kind kind;
};

// A bit-field of several bits at FSR0 or TBLPTR and the multiplier's byte.
struct mda8_field_row {
  move_side object;
  move_side value; // access, banked
};

// x *= y: the object's code then W's, or the value's code then the
// object's pointer load; MULWF on the object and its low byte stored back
// (MOVFF PRODL, or through W into a frame byte).
int mda8_product(pcodell_t *node, const mda8_product_row &rule);
// x *= 2^n, or with `negated` x *= -2^n: after the BANKSEL or table read,
// NEGF for the negation, then the shift left by n, and the table write.
// A rule chosen for a constant of neither form stops rather than leave the
// object unchanged.
int mda8_scaled(pcodell_t *node, const mda8_scaled_row &rule);
// x /= c or x %= c for a constant that needs no division (checked, so that
// a rule chosen for another constant stops rather than compute a wrong
// value).
int mda8_quotient(pcodell_t *node, const mda8_quotient_row &rule);
// A bit-field of several bits *= a byte: the field into W, MULWF of the
// byte, the product's low byte cut to the field's width and put back; the
// new value is left in W.
int mda8_field_product(pcodell_t *node, const mda8_field_row &rule);
