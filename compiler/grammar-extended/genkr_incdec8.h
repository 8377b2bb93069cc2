// The action family of the 8-bit increments and decrements, which the rule
// lines name, and the shape of a rule.
#pragma once

#include <cstdint>

#include "device/mginst.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// What the parent takes from the node.
enum class step8_use : uint8_t {
  statement, // nothing (stmt, or stmt_Z: STATUS.Z from the new byte)
  old_value, // the old byte in W
  object,    // the changed byte where it lies (its location or frame index)
};

// One rule: INCF or DECF, where the byte lies (kid 0 gives its location,
// its frame index, or the code that loads FSR0 or TBLPTR), and its use.
struct step8_shape {
  InstType op;
  move_side where;
  step8_use result;
};

// Kid 0's code, then the change of the byte in place.
int id8_step(pcodell_t *node, const step8_shape &shape);
