// Checks of the compare forms that test a constant, shared by both
// grammars' tests: the short forms of a compare with a constant, and the
// masked tests of a word. Each form checks its constant (and sub-operator)
// and stops on another, so a failing test must drop it, even where the
// constant has no derivations of its own to offer another rule.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

// A word's masked tests, `(word op mask) != 0`: the rules of the low and
// the high byte with the mask on the right, and on the left.
struct MaskedWordRow {
  const char *word;
  int low, high;
  int low_left, high_left;
};

// With the mask on either side, every sub-operator and a grid of masks, a
// row's rule is derived exactly where an and-mask leaves one byte alone
// (its other byte 0).
template <size_t N> void expect_masked_word_tests(const MaskedWordRow (&rows)[N]) {
  for (const MaskedWordRow &row : rows) {
    for (bool mask_left : {false, true}) {
      for (uint32_t sub : {B_AND, B_OR, B_XOR}) {
        for (uint32_t k : {0x0000u, 0x0080u, 0x4000u, 0x0180u, 0xFFFFu}) {
          Trees t;
          pcodell_t *word = t.derived({{row.word, 0}});
          pcodell_t *mask = t.inner(I_CNST16);
          mask->data.expr.cnst.value.value.word = k;
          pcodell_t *cop = mask_left ? t.inner(I_cop16, mask, word) : t.inner(I_cop16, word, mask);
          cop->data.expr.cop = sub;
          pcodell_t *tst = label_with(_label_I_TST16, t.node(I_TST16, cop));
          int low = mask_left ? row.low_left : row.low, high = mask_left ? row.high_left : row.high;
          int want = sub != B_AND ? 0 : k < 0x100 ? low : (k & 0xFF) == 0 ? high : 0;
          int got = rule(tst, "bnzero");
          std::string what = std::string(row.word) + (mask_left ? " left" : "") + ": sub " + std::to_string(sub) +
                             " mask " + std::to_string(k);
          if (want) {
            EXPECT_EQ(got, want) << what;
          } else {
            EXPECT_NE(got, low) << what;
            EXPECT_NE(got, high) << what;
          }
        }
      }
    }
  }
}

} // namespace matcher_test
