// The action family of the 24- and 32-bit increments and decrements, which
// the rule lines name, and the shape of a rule.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_incdec.h"
#include "translate/pcodell.h"

// What the parent takes from the node.
enum class wide_step_use : uint8_t {
  statement, // nothing
  object,    // the changed variable itself (own location := kid 0's)
  copy,      // the value copied into the file registers own loc .. loc+width-1
};

// One rule: its width in bytes, decrement or increment, where the value
// lies (kid 0 gives its location, or the code that loads FSR0 or TBLPTR),
// what the parent takes and when the value is copied.
struct wide_step_row {
  int32_t width;
  bool down;
  move_side where;
  wide_step_use result;
  taken when;
};

// Kid 0's code, then the change of the value and its copy as the rule's
// row says.
int idw_step(pcodell_t *node, const wide_step_row &row);
