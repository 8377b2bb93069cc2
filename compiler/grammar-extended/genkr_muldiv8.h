// The action families of the 8-bit multiplication and division rules that
// work in W, which the rule lines name, and their forms.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_arith8.h"
#include "grammar-extended/genkr_assign.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// W rotated in place: by `rotate` places to the left (a product by
// 2^rotate) or, when negative, to the right (an unsigned quotient), after
// the mask that keeps the bits that do not wrap around; then negated when
// `negate` is set (a product by -2^rotate, or W / -1 with no rotation).
struct md8_w_form {
  int rotate;
  bool negate = false;
};

// A product of W with the constant the rule is checked for: W added to
// itself `doublings` times, or W cleared for the constant 0.
struct md8_exact_form {
  uint32_t constant;
  int doublings;
};

// The product of W and kid `operand` (a byte in memory, or a constant) into
// PRODL by MULWF or MULLW; the code of the W operand comes last.
int md8_product(pcodell_t *node, move_side where, int operand);
// x * -1 into the target the parent chose: x copied there, then negated in
// place (after a BANKSEL of a banked target).
int md8_negated_into_target(pcodell_t *node, move_side where);
// W times or divided by a power of two, or negated, in W after kid 0's code.
int md8_in_w(pcodell_t *node, const md8_w_form &form);
// W times 2, 4 or 0 (the constant on `side`, checked): ADDWF WREG,W once or
// twice, or CLRF WREG.
int md8_exact_in_w(pcodell_t *node, const md8_exact_form &form, constant_side side);
// x % 1 (and x % -1 signed): the constant 0 after x's code.
int md8_remainder_of_one();
// W % v, v an unsigned power of two above 1: ANDLW v - 1. A rule chosen for
// another constant stops here rather than mask with a wrong value.
int md8_remainder_of_w(pcodell_t *node);
