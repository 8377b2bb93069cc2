// The forms of an in-place byte add, and, or or xor by a special constant,
// in the order both grammars give their rules for one destination, and the
// rule a destination's row of them expects for a sub-operator and a
// constant: every sub-operator and constant passes at most one form of a
// goal. Also the check of the in-place minus by 0xFF, 1 and 0.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "codegen/match_engine.h"
#include "translate/pcodell.h"
#include "trees.h"

namespace matcher_test {

enum class Special8Test { eq, pow2, one_zero };

struct Special8Form {
  uint32_t sub;
  Special8Test test;
  uint32_t k;
  bool constant_result; // the goal is icnst, else the destination's
};

inline constexpr Special8Form SPECIAL8_FORMS[] = {
    {B_OR, Special8Test::pow2, 0, false},      {B_OR, Special8Test::eq, 0xFF, false},
    {B_OR, Special8Test::eq, 0xFF, true},      {B_OR, Special8Test::eq, 0, false},
    {B_ADD, Special8Test::eq, 1, false},       {B_ADD, Special8Test::eq, 0xFF, false},
    {B_ADD, Special8Test::eq, 0, false},       {B_XOR, Special8Test::pow2, 0, false},
    {B_XOR, Special8Test::eq, 0xFF, false},    {B_XOR, Special8Test::eq, 0, false},
    {B_AND, Special8Test::one_zero, 0, false}, {B_AND, Special8Test::eq, 0, false},
    {B_AND, Special8Test::eq, 0, true},        {B_AND, Special8Test::eq, 0xFF, false},
};
constexpr size_t SPECIAL8_FORM_COUNT = std::size(SPECIAL8_FORMS);

// True when the sub-operator and constant pass the form's test.
inline bool special8_holds(const Special8Form &f, uint32_t sub, uint32_t k) {
  if (sub != f.sub)
    return false;
  switch (f.test) {
  case Special8Test::pow2:
    return k != 0 && (k & (k - 1)) == 0;
  case Special8Test::one_zero:
    return k != 0xFF && ((k ^ 0xFF) & ((k ^ 0xFF) - 1)) == 0;
  default:
    return k == f.k;
  }
}

// Of a destination's rules by form (0: no rule of the form) and their costs,
// the rule whose form passes for the goal of `constant_result`, at `base`
// plus its cost; 0 at MATCH_NO_COST when none does.
inline void special8_expected(const int (&rules)[SPECIAL8_FORM_COUNT], const int (&costs)[SPECIAL8_FORM_COUNT],
                              bool constant_result, uint32_t sub, uint32_t k, int base, int *rule, int *cost) {
  *rule = 0;
  *cost = MATCH_NO_COST;
  for (size_t i = 0; i < SPECIAL8_FORM_COUNT; ++i)
    if (rules[i] && SPECIAL8_FORMS[i].constant_result == constant_result &&
        special8_holds(SPECIAL8_FORMS[i], sub, k)) {
      *rule = rules[i];
      *cost = base + costs[i];
    }
}

// A destination's in-place forms of x -= 0xFF, 1 and 0.
struct InPlaceMinusRow {
  const char *what;
  int ind;            // 0: the destination is the left kid itself
  const char *source; // the destination's or its address's class
  const char *goal;
  int rules[3]; // minus 0xFF, 1 and 0; 0: no rule of the form here
  int costs[3];
};

// Each form derives its goal at 3 plus its cost with its own constant, and
// drops out with another.
template <size_t N> void expect_in_place_minus(const InPlaceMinusRow (&rows)[N]) {
  const uint32_t constants[] = {0xFF, 1, 0};
  for (const InPlaceMinusRow &row : rows) {
    for (uint32_t k : {0xFFu, 1u, 0u, 0x12u}) {
      Trees t;
      pcodell_t *dest = t.derived({{row.source, 3}});
      if (row.ind)
        dest = t.inner(row.ind, dest);
      pcodell_t *value = t.inner(I_CNST8);
      value->data.expr.cnst.value.value.word = k;
      pcodell_t *node = label_with(_label_I_SUB8A, t.node(I_SUB8A, dest, value));
      int want_rule = 0, want_cost = MATCH_NO_COST;
      for (size_t i = 0; i < std::size(constants); ++i)
        if (row.rules[i] && constants[i] == k) {
          want_rule = row.rules[i];
          want_cost = 3 + row.costs[i];
        }
      EXPECT_EQ(rule(node, row.goal), want_rule) << row.what << " -= " << k;
      EXPECT_EQ(cost(node, row.goal), want_cost) << row.what << " -= " << k;
    }
  }
}

} // namespace matcher_test
