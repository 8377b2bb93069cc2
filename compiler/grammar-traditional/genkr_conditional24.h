// The action families of this grammar's 24-bit compares, which its rule lines name,
// and their rows.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "grammar-traditional/genkr_arith16.h"
#include "translate/pcodell.h"

// What a rule computes.
enum class recipe24 : uint8_t {
  less,     // a < b, an ordered compare in the less-than view
  equal,    // a == b
  test_a24, // __AARGB2..+2 != 0
  test_a32, // __AARGB3..+3 != 0
};

// One rule: its recipe, the places of its left and right operands, which
// kid's code comes first (the library's registers, s24ram8 in the access
// bank, are loaded last), the greater-than form (the operands swap in the
// less-than view) and the signedness. An operand lies in the access bank
// (the library's registers, v24ram8), in a bank (v24ram16) or is a
// constant: an integer one (word 6 of its record) for an ordered compare,
// a general one (words 7 to 9) for an equality.
struct row24 {
  recipe24 recipe;
  okr_place left = okr_place::access, right = okr_place::access;
  a16_join order = a16_join::left_first;
  bool greater = false;
  bool is_signed = false;
};

// The kids' code, the library's registers last, then the row's compare.
int tc24_compare(pcodell_t *p, const row24 &row);
// The unsigned and signed less-than and greater-than rows.
int tc24_lt(pcodell_t *p, okr_place l, okr_place r, a16_join order);
int tc24_lts(pcodell_t *p, okr_place l, okr_place r, a16_join order);
int tc24_gt(pcodell_t *p, okr_place l, okr_place r, a16_join order);
int tc24_gts(pcodell_t *p, okr_place l, okr_place r, a16_join order);
int tc24_eq(pcodell_t *p, okr_place l, okr_place r, a16_join order);
