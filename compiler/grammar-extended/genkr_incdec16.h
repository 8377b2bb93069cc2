// The action family of the 16-bit increments and decrements, which the rule
// lines name, and the shape of a rule.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_incdec.h"
#include "translate/pcodell.h"

// What the parent takes from the node.
enum class step16_use : uint8_t {
  statement,  // nothing
  object,     // the changed variable itself (own location := kid 0's)
  into_ram,   // the value copied into the file registers own loc, loc+1
  into_frame, // the value copied into the frame slot own loc.offset
};

// One rule: decrement or increment, where the variable lies (kid 0 gives
// its location or frame index, or the code that loads FSR0 or TBLPTR), what
// the parent takes and when the value is copied.
struct step16_shape {
  bool down;
  move_side where;
  step16_use result;
  taken when;
};

// Kid 0's code, then the change of the value and its copy as the rule's
// shape says.
int id16_step(pcodell_t *node, const step16_shape &shape);
