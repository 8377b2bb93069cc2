// The short forms of a compare with a constant, shared by both grammars'
// tests: each form checks its constant and stops on another, so a failing
// test must drop it, even where the constant has no derivations of its own
// to offer another rule.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "trees.h"
#include "translate/pcodell.h"

namespace matcher_test {

// A compare of an operand with a constant on either side, the constant for
// which the form's test holds and one for which it fails, the goal and the
// form's rule.
struct ShortFormCase {
  int (*labeller)(pcodell_t *);
  int op;
  bool constant_left;
  const char *operand;
  int constant_op;
  uint32_t holds, fails;
  const char *goal;
  int rule;
};

// The rule derives the goal with the constant that holds, and not with the
// one that fails.
template <size_t N> void expect_short_forms(const ShortFormCase (&cases)[N]) {
  for (const ShortFormCase &c : cases) {
    for (bool holds : {true, false}) {
      Trees t;
      pcodell_t *x = t.derived({{c.operand, 0}});
      pcodell_t *k = t.inner(c.constant_op);
      k->data.expr.cnst.value.value.word = holds ? c.holds : c.fails;
      pcodell_t *node = label_with(c.labeller, c.constant_left ? t.node(c.op, k, x) : t.node(c.op, x, k));
      if (holds) {
        EXPECT_EQ(rule(node, c.goal), c.rule) << c.rule;
      } else {
        EXPECT_NE(rule(node, c.goal), c.rule) << c.rule << " with " << c.fails;
      }
    }
  }
}

} // namespace matcher_test
