// The action families of this grammar's floating-point increments and
// decrements, which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// The forms by the lvalue's place and the use of the expression's value.
enum class tfli_form : uint8_t {
  p1, // variable: new value in A (pre forms, and post statements)
  p2, // through FSR0, pre: FSR0 ends one below the float
  p3, // program memory, pre: TBLPTR ends on byte 0
  s1, // slot at k, post-increment statement: a MOVLW per byte
  s2, // slot at k, post-decrement statement: W stepped by INCF
  s3, // slot at 0, post-increment statement: through FSR0 loaded from FSR2
  s4, // through FSR0, post statement: FSR0 ends on byte 0
  s5, // slot at 0, post-decrement statement: POSTINC2 and back, then PLUSW2
  v1, // variable, old value into T
  v2, // through FSR0, old value into T: FSR0 ends on byte 3
  v3, // slot at k, old value into T
  v4, // slot at 0, post-decrement, old value into T
  v5, // program memory, old value into T: TBLPTR ends on byte 0
};

enum class tfli_dir : uint8_t { up, down };

// One rule of the family: its form and whether it increments or decrements.
struct tfli_row {
  tfli_form form;
  tfli_dir direction;
};

// Kid 0's code, then the row's form.
int tfli_float_step(pcodell_t *p, const tfli_row &row);
