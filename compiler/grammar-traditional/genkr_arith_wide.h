// The family emitters of the traditional grammar's 24- and 32-bit
// multiplication, division and remainder, whose rows the rule lines of the
// 24- and 32-bit operations give: the library forms with one operand in its
// register group and the other in memory, and the forms with an integer
// constant operand worked on the target in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// What a rule computes.
enum class gt_wide_op : uint8_t { mul, div, mod };

// A library rule of n bytes (3 or 4): the register group (A or B) of the
// kid that lies in it, and the places of the kids: the one in the group at
// the access place, the other in a bank or a frame slot.
struct wide_library_row {
  gt_wide_op op;
  bool is_signed;
  int8_t n;
  lib_group reg_group;
  okr_place left;
  okr_place right;
};

// A rule with an integer constant kid: the other kid computes its value
// into the own target, which is then multiplied, divided or reduced by the
// constant in place, in the access bank or in a bank.
struct wide_constant_row {
  gt_wide_op op;
  bool is_signed;
  int8_t n;
  okr_place target;
  int8_t constant_kid;
};

// The memory operand's code, then the register operand's, the memory
// operand into the other group, the routine called; the own location names
// the result's first register (the product's low bytes, the quotient or
// the remainder).
int gt_wide_library(pcodell_t *p, const wide_library_row &row);
// The constant's code (normally none; a comma's left operand), then the
// other kid's, which leaves its value in the own target, then the
// operation by the constant on the target in place. The constant's code
// comes first so that nothing runs between the value and its use.
int gt_wide_by_constant(pcodell_t *p, const wide_constant_row &row);
// Pass 0 or 1: kid k computes its value into the own target.
int gt_target_to_kid(int k);
