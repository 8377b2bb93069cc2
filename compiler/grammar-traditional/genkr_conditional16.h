// The action families of this grammar's 16-bit compares, which its rule lines name,
// and their rows.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// What a rule computes.
enum class recipe16 : uint8_t {
  constant_below, // c < y unsigned, c a general constant, y in RAM
  signed_below,   // a < b signed, both in RAM
  below_w,        // x < w signed, x in banked RAM, w zero-extended
  negative,       // x < 0 signed, x in banked RAM: its sign bit
  equal,          // x == y, one a frame word
  mask,           // a frame word AND a mask with bits in one byte
};

// One rule: the recipe, where its left and right operands lie (in access
// or banked RAM, the frame word at the base or an indexed frame word, a
// constant; W and a mask constant are left out), and whether it is the
// greater-than form (the operands swap in the less-than view). For `mask`:
// the slot is `left`, `high` names the mask byte the rule tests and
// `mask_left` the side of the I_cop16 node the mask is on.
struct row16 {
  recipe16 recipe;
  gt_where left{}, right{};
  bool greater = false;
  bool high = false;
  bool mask_left = false;
};

// The kids' code in the rule's order, then the row's compare or test.
int tc16_compare(pcodell_t *p, const row16 &row);
