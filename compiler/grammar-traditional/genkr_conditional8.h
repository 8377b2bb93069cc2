// The action families of this grammar's 8-bit compares, which its rule lines name,
// and their rows.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// What a rule computes, x its slot or RAM byte and w the value in W.
enum class recipe8 : uint8_t {
  signed_less,    // x < w signed, x in RAM
  signed_greater, // x > w signed, x in RAM
  below,          // x < w unsigned, x a frame byte
  above,          // x > w unsigned, x the frame byte at offset 0
  equal,          // x == w, x a frame byte
  equal_one,      // x == 1, x a frame byte; the constant is a leaf
};

// One rule: its recipe, where x lies (in the access bank or in a bank for
// the signed compares; a frame slot, at the base or by its index, for
// below, equal and equal_one; nothing for above, whose recipe names its
// byte) and, for equal_one, whether the constant is the node's left
// operand.
struct row8 {
  recipe8 recipe;
  gt_where x = {};
  bool constant_left = false;
};

// The kids' code, then the row's compare.
int tc8_compare(pcodell_t *p, const row8 &row);
