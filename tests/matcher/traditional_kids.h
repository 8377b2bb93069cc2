// Kids for the labelling tests of the traditional grammar, built directly
// rather than by the labellers of their own operators: nonterminals set at
// given costs with the chain rules that lead from them, constants, and the
// number of rules rooted at an operator.
#pragma once

#include <cstring>
#include <initializer_list>

#include "trees.h"

namespace matcher_test {

// A nonterminal the kid derives at a cost, and the closure that a labeller
// would run on storing it (nullptr where no chain rule leads from it).
struct KidClass {
  const char *nt;
  int cost;
  void (*closure)(pcodell_t *, int);
};

// Gives the node the classes, in order, each followed by its chain rules.
inline pcodell_t *derive(pcodell_t *p, std::initializer_list<KidClass> classes) {
  for (const KidClass &k : classes) {
    Trees::set_cost(p, nt(k.nt), k.cost);
    if (k.closure != nullptr)
      k.closure(p, k.cost);
  }
  return p;
}

// A kid derived as the classes given.
inline pcodell_t *kid(Trees &t, std::initializer_list<KidClass> classes) {
  return derive(t.derived({}), classes);
}

// A constant as the constant labellers leave it: icnst at 0, and what the
// chain rules from icnst give (gcnst at 0, W at 1, ...).
inline pcodell_t *constant(Trees &t, int op, uint32_t value) {
  pcodell_t *p = t.cnst(op, value);
  p->state = Trees::fresh_state();
  Trees::set_cost(p, nt("icnst"), 0);
  _closure_icnst(p, 0);
  return p;
}

// The number of rules whose pattern is rooted at the operator, read from the
// rule texts.
inline int rules_rooted_at(const char *op) {
  int n = 0;
  for (int r = 1; r <= MATCH_RULES; ++r) {
    if (_string[r] == nullptr)
      continue;
    const char *pattern = std::strstr(_string[r], ": ") + 2;
    size_t len = std::strcspn(pattern, "(");
    if (len == std::strlen(op) && std::strncmp(pattern, op, len) == 0)
      ++n;
  }
  return n;
}

// The number of rules a labeller has.
struct RuleCount {
  const char *op;
  int rules;
};

// Expects each operator to root its number of rules, and the numbers to add
// up to the total.
inline void expect_rule_counts(std::initializer_list<RuleCount> counts, int total) {
  int sum = 0;
  for (const RuleCount &c : counts) {
    EXPECT_EQ(rules_rooted_at(c.op), c.rules) << c.op;
    sum += c.rules;
  }
  EXPECT_EQ(sum, total);
}

} // namespace matcher_test
