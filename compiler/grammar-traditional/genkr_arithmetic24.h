// The action families of this grammar's 24-bit arithmetic through the support
// library, which its rule lines name.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// An operation with a library value: add, and, or, exclusive or (by the
// node's sub-operator) or subtract; the places of the target and of the
// two operands (each in the access bank or in a bank), and the kid that
// holds the library value.
struct ta24_row {
  bool subtract;
  okr_place target;
  okr_place value[2];
  int8_t library_kid;
};

// kid 0 op kid 1 into the target: the other operand's code, then the
// library value's, then the three bytes through W.
int ta24_with_library_value(pcodell_t *p, const ta24_row &row);
