// The traditional grammar's increment and decrement labellers on small
// trees: the step test of a word in the frame and the route through FSR0
// that other steps take, the frame byte's post forms, and bit fields.
#include <gtest/gtest.h>

#include "traditional_kids.h"

using namespace matcher_test;

namespace {

TEST(TraditionalIncDec, EachLabellerHasItsRules) {
  expect_rule_counts(
      {
          {"I_PREINC8RAM", 13}, {"I_PREDEC8RAM", 13}, {"I_PSTINC8RAM", 14}, {"I_PSTDEC8RAM", 14},
          {"I_PREINC8ROM", 5},  {"I_PREDEC8ROM", 5},  {"I_PSTINC8ROM", 6},  {"I_PSTDEC8ROM", 6},
          {"I_PREINC16RAM", 8}, {"I_PREDEC16RAM", 8}, {"I_PSTINC16RAM", 8}, {"I_PSTDEC16RAM", 8},
          {"I_PREINC16ROM", 2}, {"I_PREDEC16ROM", 2}, {"I_PSTINC16ROM", 2}, {"I_PSTDEC16ROM", 2},
          {"I_PREINC24RAM", 4}, {"I_PREDEC24RAM", 4}, {"I_PSTINC24RAM", 6}, {"I_PSTDEC24RAM", 6},
          {"I_PREINC24ROM", 2}, {"I_PREDEC24ROM", 2}, {"I_PSTINC24ROM", 2}, {"I_PSTDEC24ROM", 2},
          {"I_PREINC32RAM", 6}, {"I_PREDEC32RAM", 6}, {"I_PSTINC32RAM", 6}, {"I_PSTDEC32RAM", 6},
          {"I_PREINC32ROM", 2}, {"I_PREDEC32ROM", 2}, {"I_PSTINC32ROM", 2}, {"I_PSTDEC32ROM", 2},
          {"I_PREINCFRAM", 2},  {"I_PREDECFRAM", 2},  {"I_PSTINCFRAM", 12}, {"I_PSTDECFRAM", 12},
          {"I_PREINCFROM", 1},  {"I_PREDECFROM", 1},  {"I_PSTINCFROM", 1},  {"I_PSTDECFROM", 1},
      },
      208);
}

// The operator's node over its kid, with the increment step given.
pcodell_t *step_node(Trees &t, int op, pcodell_t *operand, int32_t step) {
  pcodell_t *p = t.node(op, operand);
  p->data.expr.step = step;
  return p;
}

TEST(TraditionalIncDec, AFrameWordTakesItsOwnRulesOnlyForTheStepOne) {
  // The word at any frame offset also derives rv16fsr0 at 6 (as its
  // indirection derives it through "rv16ram8: pstk"). With the step 1 the
  // frame rules win; with any other step they cost 10000 and FSR0 is taken.
  struct Case {
    int (*labeller)(pcodell_t *);
    int op;
    const char *statement;
    int frame_stmt, frame_value, fsr0_stmt, fsr0_stmt_cost, fsr0_value, fsr0_value_cost;
  };
  const Case cases[] = {
      {_label_I_PREINC16RAM, I_PREINC16RAM, "stmt_Z", 1198, 1199, 1194, 6 + 3, 1195, 6 + 5},
      {_label_I_PREDEC16RAM, I_PREDEC16RAM, "stmt_Z", 1214, 1215, 1210, 6 + 3, 1211, 6 + 5},
      {_label_I_PSTINC16RAM, I_PSTINC16RAM, "stmt", 1196, 1197, 1192, 6 + 3, 1193, 6 + 7},
      {_label_I_PSTDEC16RAM, I_PSTDEC16RAM, "stmt", 1212, 1213, 1208, 6 + 3, 1209, 6 + 7},
  };
  for (const Case &c : cases) {
    for (int32_t step : {1, 2, 0x10001, -1}) {
      Trees t;
      pcodell_t *word = t.inner(I_IND16RAM16, kid(t, {{"pstk", 0, _closure_pstk}}));
      derive(word, {{"rv16fsr0", 6, _closure_rv16fsr0}});
      pcodell_t *p = label_with(c.labeller, step_node(t, c.op, word, step));
      bool one = step == 1;
      EXPECT_EQ(rule(p, c.statement), one ? c.frame_stmt : c.fsr0_stmt) << c.frame_stmt << " step " << step;
      EXPECT_EQ(cost(p, c.statement), one ? 5 : c.fsr0_stmt_cost) << c.frame_stmt << " step " << step;
      EXPECT_EQ(rule(p, "rv16ram16"), one ? c.frame_value : c.fsr0_value) << c.frame_value << " step " << step;
      EXPECT_EQ(cost(p, "rv16ram16"), one ? 9 : c.fsr0_value_cost) << c.frame_value << " step " << step;
    }
  }
  // A banked word's rules look at no step.
  for (int32_t step : {1, 2}) {
    Trees t;
    pcodell_t *word = t.inner(I_IND16RAM16, kid(t, {{"pram16", 0, _closure_pram16}}));
    pcodell_t *p = label_with(_label_I_PREINC16RAM, step_node(t, I_PREINC16RAM, word, step));
    EXPECT_EQ(rule(p, "stmt_Z"), 1184) << step;
    EXPECT_EQ(cost(p, "stmt_Z"), 4) << step;
  }
}

TEST(TraditionalIncDec, BytesAndFields) {
  struct Case {
    const char *what;
    int (*labeller)(pcodell_t *);
    int op;
    int ind; // 0: the operand is the kid itself
    KidClass operand;
    const char *goal;
    int rule;
    int cost;
  };
  const KidClass frame = {"pstk", 0, _closure_pstk};
  const KidClass bit = {"rvbitfonefsr0", 0, _closure_rvbitfonefsr0};
  const KidClass field = {"rvbitffsr0", 0, _closure_rvbitffsr0};
  const Case cases[] = {
      // The old value of a frame byte: the increment costs less than the
      // decrement.
      {"frame byte++", _label_I_PSTINC8RAM, I_PSTINC8RAM, I_IND8RAM16, frame, "wreg", 908, 3},
      {"frame byte--", _label_I_PSTDEC8RAM, I_PSTDEC8RAM, I_IND8RAM16, frame, "wreg", 920, 5},
      {"++frame byte", _label_I_PREINC8RAM, I_PREINC8RAM, I_IND8RAM16, frame, "v8stk", 932, 2},
      {"++frame byte as a statement", _label_I_PREINC8RAM, I_PREINC8RAM, I_IND8RAM16, frame, "stmt_Z", 931, 2},
      // A one-bit field: the statement at 1, the condition at 3, for every
      // form.
      {"++bit", _label_I_PREINC8RAM, I_PREINC8RAM, 0, bit, "stmt", 3905, 1},
      {"++bit as a condition", _label_I_PREINC8RAM, I_PREINC8RAM, 0, bit, "bnzero", 3906, 3},
      {"--bit", _label_I_PREDEC8RAM, I_PREDEC8RAM, 0, bit, "stmt", 3907, 1},
      {"--bit as a condition", _label_I_PREDEC8RAM, I_PREDEC8RAM, 0, bit, "bnzero", 3908, 3},
      {"bit++", _label_I_PSTINC8RAM, I_PSTINC8RAM, 0, bit, "stmt", 3909, 1},
      {"bit++ as a condition", _label_I_PSTINC8RAM, I_PSTINC8RAM, 0, bit, "bnzero", 3910, 3},
      {"bit--", _label_I_PSTDEC8RAM, I_PSTDEC8RAM, 0, bit, "stmt", 3911, 1},
      {"bit-- as a condition", _label_I_PSTDEC8RAM, I_PSTDEC8RAM, 0, bit, "bnzero", 3912, 3},
      // A wider field: W for the pre forms, the old value in A for the post
      // forms, or the statement.
      {"++field", _label_I_PREINC8RAM, I_PREINC8RAM, 0, field, "wreg", 3921, 14},
      {"field++", _label_I_PSTINC8RAM, I_PSTINC8RAM, 0, field, "aarg8", 3923, 14},
      {"field++ as a statement", _label_I_PSTINC8RAM, I_PSTINC8RAM, 0, field, "stmt", 3924, 13},
      // A 24-bit pre-increment has no statement rule of its own: the
      // variable's class reaches stmt by its chain rules.
      {"++long24",
       _label_I_PREINC24RAM,
       I_PREINC24RAM,
       I_IND24RAM8,
       {"pram8", 0, _closure_pram8},
       "v24ram8",
       1342,
       4},
      {"++long24 as a statement",
       _label_I_PREINC24RAM,
       I_PREINC24RAM,
       I_IND24RAM8,
       {"pram8", 0, _closure_pram8},
       "stmt",
       78,
       4},
      {"float at a frame offset--", _label_I_PSTDECFRAM, I_PSTDECFRAM, I_IND32RAM16, frame, "stmt", 1581, 31},
      {"float at a frame offset++", _label_I_PSTINCFRAM, I_PSTINCFRAM, I_IND32RAM16, frame, "stmt", 1572, 33},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *operand = kid(t, {c.operand});
    if (c.ind != 0)
      operand = t.inner(c.ind, operand);
    pcodell_t *p = label_with(c.labeller, step_node(t, c.op, operand, 1));
    EXPECT_EQ(rule(p, c.goal), c.rule) << c.what;
    EXPECT_EQ(cost(p, c.goal), c.cost) << c.what;
  }
}

} // namespace
