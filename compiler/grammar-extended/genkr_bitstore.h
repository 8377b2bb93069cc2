// Stores into bit fields: a single bit written from bit 0 of W, from a
// constant or from another bit (plainly or complemented), a field of
// several bits merged into its byte from a constant or from W, and the
// increments and decrements of fields behind FSR0 or TBLPTR (a single bit
// toggled, a wider field extracted, stepped, cut to its width and merged
// back). Each rule is one row read by one emitter.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "translate/pcodell.h"

// What a bit-field store rule does.
enum class store_recipe : uint8_t {
  bit_from_w,        // the destination bit := bit 0 of W
  bit_constant,      // the destination bit := bit 0 of a constant
  bit_copy,          // the destination bit := a source bit
  bit_copy_not,      // the destination bit := the complement of a source bit
  merge_constant,    // a field := a constant, merged with two literals
  set_constant,      // a field := a constant leaf, bit by bit
  merge_w,           // a field := W, W then the field's new value
  merge_w_statement, // the same as a statement
  toggle,            // a one-bit ++ or --: the bit toggled
  toggle_test_new,   // the same, Z clear when the new bit is 1
  toggle_test_old,   // the same, Z clear when the old bit was 1
  step_value,        // ++ or -- of a field: W the new value
  step_statement,    // the same without the value
  step_keep_old,     // the same, W the old value (kept at INDF1 meanwhile)
};

// What the rule's own record holds afterwards.
enum class store_result : uint8_t {
  code,        // only the code (wreg, stmt)
  destination, // the destination bit's record
  source,      // the source bit's record with the destination's signedness
  one_bit,     // the constant value of a one-bit field (1, -1 when signed)
  one_byte,    // the same as a byte (1, 255 when signed)
  field,       // the constant value of the field, as a byte
};

// One bit-field store rule: its recipe, where the destination and the
// source lie, what the own record holds afterwards, whether the constant is
// the node's right leaf, and for the steps whether they decrement. The
// destination lies in access or banked RAM, in the frame, or behind FSR0 or
// TBLPTR; so does the source bit of a copy, and a rule without one gives
// where its value comes from: W or a constant.
struct store_row {
  store_recipe recipe;
  okr_place dst;
  okr_place src = okr_place::w;
  store_result result = store_result::code;
  bool leaf = false;
  bool down = false;
};

// The pass-2 code of a bit-field store rule.
int gb_store(pcodell_t *node, const store_row &row);
