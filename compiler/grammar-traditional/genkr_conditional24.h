// The action families of this grammar's 24-bit compares, which its rule lines name,
// and their rows.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// What a rule computes.
enum class recipe24 : uint8_t {
  less,     // a < b, an ordered compare in the less-than view
  equal,    // a == b
  test_a24, // __AARGB2..+2 != 0
  test_a32, // __AARGB3..+3 != 0
};

// Where one operand of a row lies.
enum class place24 : uint8_t {
  library, // s24ram8: the library's registers, access RAM
  access,  // v24ram8
  banked,  // v24ram16
  icnst,   // an integer constant (word 6 of its record)
  gcnst,   // a general constant (words 7 to 9)
};

// One rule: its recipe, the places of its left and right operands, the
// greater-than form (the operands swap in the less-than view) and the
// signedness.
struct row24 {
  recipe24 recipe;
  place24 left = place24::library, right = place24::library;
  bool greater = false;
  bool is_signed = false;
};

// The kids' code, the library's registers last, then the row's compare.
int tc24_compare(pcodell_t *p, const row24 &row);
// The unsigned and signed less-than and greater-than rows.
int tc24_lt(pcodell_t *p, place24 l, place24 r);
int tc24_lts(pcodell_t *p, place24 l, place24 r);
int tc24_gt(pcodell_t *p, place24 l, place24 r);
int tc24_gts(pcodell_t *p, place24 l, place24 r);
int tc24_eq(pcodell_t *p, place24 l, place24 r);
