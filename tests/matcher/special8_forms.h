// The forms of an in-place byte add, and, or or xor by a special constant,
// in the order both grammars give their rules for one destination, and the
// rule a destination's row of them expects for a sub-operator and a
// constant: every sub-operator and constant passes at most one form of a
// goal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "codegen/match_engine.h"
#include "translate/pcodell.h"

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

} // namespace matcher_test
