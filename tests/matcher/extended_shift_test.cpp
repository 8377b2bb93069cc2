// The extended grammar's shift labellers on small trees: the counts with
// rules of their own, the families with a rule for every larger count, the
// in-place shift-assignments that cost the words of their helper, and the
// duplicate rules that can never be chosen.
#include <gtest/gtest.h>

#include "codegen/match_engine.h"
#include "trees.h"

using namespace matcher_test;

namespace {

// A labelled constant kid.
pcodell_t *lit(Trees &t, int op, uint32_t value) {
  pcodell_t *p = t.cnst(op, value);
  _label(p);
  return p;
}

struct ShiftCase {
  const char *what;
  int (*labeller)(pcodell_t *);
  int op;
  const char *operand; // the shifted kid's class, at cost 3
  int count_op;        // I_CNST8 or I_CNST16
  uint32_t count;
  const char *goal;
  int rule;
  int cost; // above the operand's 3
};

TEST(ExtendedShifts, ConstantCountsTakeTheirOwnRules) {
  const ShiftCase cases[] = {
      {"W >> 1", _label_I_SHR8, I_SHR8, "wreg", I_CNST8, 1, "wreg_Z", 2914, 2},
      // 2921 records wreg_Z and its closure gives wreg the same cost, so the
      // twin 2927 is never cheaper.
      {"W >> 4", _label_I_SHR8, I_SHR8, "wreg", I_CNST8, 4, "wreg_Z", 2921, 2},
      {"W >> 4 as W", _label_I_SHR8, I_SHR8, "wreg", I_CNST8, 4, "wreg", 464, 2},
      // 2935 has 2926's pattern and test at a higher cost.
      {"W >> 5", _label_I_SHR8, I_SHR8, "wreg", I_CNST8, 5, "wreg", 2926, 3},
      {"frame byte >> 7", _label_I_SHR8, I_SHR8, "v8stk_i", I_CNST8, 7, "wreg_Z", 2939, 2},
      {"banked byte << 4", _label_I_SHL8, I_SHL8, "v8ram16", I_CNST8, 4, "wreg_Z", 2898, 3},
      {"rv16ram8 << 0", _label_I_SHL16, I_SHL16, "rv16ram8", I_CNST8, 0, "rv16ram8", 2989, 0},
      {"rv16ram8 << 16", _label_I_SHL16, I_SHL16, "rv16ram8", I_CNST8, 16, "rv16ram8", 3043, 2},
      {"banked word << 11", _label_I_SHL16, I_SHL16, "v16ram16", I_CNST8, 11, "rv16ram16", 3018, 9},
      {"wregZE << 0x0108", _label_I_SHL16, I_SHL16, "wregZE", I_CNST16, 0x0108, "rv16ram8", 3047, 2},
      {"wregZE << 12", _label_I_SHL16, I_SHL16, "wregZE", I_CNST16, 12, "rv16ram16", 3050, 5},
      {"banked word >> 15", _label_I_SHR16, I_SHR16, "v16ram16", I_CNST8, 15, "rv16ram16", 3283, 6},
      // A stack-slot family: consecutive rules per count, then one for the rest.
      {"wregZE >> 3", _label_I_SHR16, I_SHR16, "wregZE", I_CNST8, 3, "rv16stk_i", 3292, 6},
      {"wregZE >> 7", _label_I_SHR16, I_SHR16, "wregZE", I_CNST8, 7, "rv16stk_i", 3296, 4},
      {"wregZE >> 9", _label_I_SHR16, I_SHR16, "wregZE", I_CNST8, 9, "rv16stk_i", 3297, 2},
      {"marg16 << 5", _label_I_SHL16, I_SHL16, "marg16", I_CNST8, 5, "rv16stk_i", 3103, 11},
      {"marg16 << 200", _label_I_SHL16, I_SHL16, "marg16", I_CNST8, 200, "rv16stk_i", 3114, 3},
      {"frame word >> 15 into banked RAM", _label_I_SHR16, I_SHR16, "v16stk_i", I_CNST8, 15, "rv16ram16", 3460,
       5},
      {"banked long >> 16", _label_I_SHR32, I_SHR32, "v32ram16", I_CNST8, 16, "rv32ram8", 3616, 7},
      {"banked long >> 8", _label_I_SHR32, I_SHR32, "v32ram16", I_CNST8, 8, "rv32ram8", 3617, 8},
  };
  for (const ShiftCase &c : cases) {
    Trees t;
    pcodell_t *shift = t.node(c.op, t.derived({{c.operand, 3}}), lit(t, c.count_op, c.count));
    label_with(c.labeller, shift);
    EXPECT_EQ(rule(shift, c.goal), c.rule) << c.what;
    EXPECT_EQ(cost(shift, c.goal), 3 + c.cost) << c.what;
  }
}

TEST(ExtendedShifts, OtherCountsFallBackToTheCountInARegister) {
  // No constant-count rule exists for these; every count-test rule costs
  // 10000, so the rules over the count's own derivations (W at 1) win.
  struct Case {
    int (*labeller)(pcodell_t *);
    int op;
    const char *operand;
    uint32_t count;
    const char *goal;
    int rule;
    int cost;
  };
  const Case cases[] = {
      {_label_I_SHR8, I_SHR8, "v8ram16", 6, "wreg_Z", 2904, 3 + 9 + 1},
      {_label_I_SHR32, I_SHR32, "v32ram16", 3, "rv32ram8", 3618, 3 + 17 + 1},
      {_label_I_SHL32, I_SHL32, "v32ram8", 8, "rv32ram16", 3598, 3 + 18 + 1},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *shift = t.node(c.op, t.derived({{c.operand, 3}}), lit(t, I_CNST8, c.count));
    label_with(c.labeller, shift);
    EXPECT_EQ(rule(shift, c.goal), c.rule) << c.count;
    EXPECT_EQ(cost(shift, c.goal), c.cost) << c.count;
  }
}

TEST(ExtendedShifts, OneShiftedLeftByW) {
  // 2987 gives rv16ram8 at 7 and 2988 prod at 2; prod's closure then reaches
  // rv16ram8 at 2 + 4 (through rv16ram16, the higher chain rule first).
  // Another constant drops both: their actions shift a 1. The constant has
  // no derivations of its own here, so only these two rules apply.
  for (uint32_t k : {1u, 3u}) {
    Trees t;
    pcodell_t *one = t.inner(I_CNST16);
    one->data.expr.cnst.value.value.word = k;
    pcodell_t *shift = label_with(_label_I_SHL16, t.node(I_SHL16, one, t.derived({{"wreg", 1}})));
    EXPECT_EQ(rule(shift, "prod"), k == 1 ? 2988 : 0) << k;
    EXPECT_EQ(cost(shift, "prod"), k == 1 ? 1 + 2 : MATCH_NO_COST) << k;
    EXPECT_EQ(rule(shift, "rv16ram8"), k == 1 ? 117 : 0) << k;
    EXPECT_EQ(cost(shift, "rv16ram8"), k == 1 ? 1 + 6 : MATCH_NO_COST) << k;
  }
  // The zero-extended byte shifted left by 8 exists only over I_C8TO16U.
  Trees t;
  pcodell_t *zext = t.inner(I_C8TO16U, t.derived({{"rv8ram8", 2}}));
  pcodell_t *shift = label_with(_label_I_SHL16, t.node(I_SHL16, zext, lit(t, I_CNST8, 8)));
  EXPECT_EQ(rule(shift, "rv16ram8"), 3001);
  EXPECT_EQ(cost(shift, "rv16ram8"), 2 + 3);
}

TEST(ExtendedShifts, ShiftAssignmentsCostTheWordsOfTheirHelper) {
  struct Case {
    int (*labeller)(pcodell_t *);
    int op;
    int ind;
    const char *address;
    uint32_t count;
    const char *goal;
    int rule;
    int cost; // above the address's 5
  };
  const Case cases[] = {
      // In place by a constant: the helper's 2, 4, 4, 3, 4, 4, 3 words for
      // counts 1 to 7, nothing for the others.
      {_label_I_SHL8A, I_SHL8A, I_IND8RAM8, "pram8", 3, "v8ram8", 2940, 4},
      {_label_I_SHL8A, I_SHL8A, I_IND8RAM8, "pram8", 4, "v8ram8", 2940, 3},
      {_label_I_SHL8A, I_SHL8A, I_IND8RAM8, "pram8", 0, "v8ram8", 2940, 0},
      {_label_I_SHL8A, I_SHL8A, I_IND8RAM8, "pram8", 9, "v8ram8", 2940, 0},
      {_label_I_SHL8A, I_SHL8A, I_IND8RAM16, "pram16", 1, "v8ram16", 2942, 1 + 2},
      {_label_I_SHR8A, I_SHR8A, I_IND8RAM16, "pstk_i", 7, "v8stk_i", 2961, 3},
      {_label_I_SHR8A, I_SHR8A, I_IND8RAM16, "pstk_i", 2, "v8stk_i", 2961, 4},
      {_label_I_SHR16A, I_SHR16A, I_IND16RAM16, "pram16", 1, "v16ram16", 3494, 4},
      {_label_I_SHR16A, I_SHR16A, I_IND16RAM16, "pram16", 8, "v16ram16", 3495, 3},
      // By 2 both count rules cost 10000: the icnst rule wins (the count is
      // an icnst at 0).
      {_label_I_SHR16A, I_SHR16A, I_IND16RAM16, "pram16", 2, "v16ram16", 3496, 5},
      {_label_I_SHL16A, I_SHL16A, I_IND16RAM16, "pstk_i", 3, "v16stk_i", 3476, 6},
      {_label_I_SHL16A, I_SHL16A, I_IND16RAM16, "pstk_i", 20, "v16stk_i", 3489, 2},
      {_label_I_SHR32A, I_SHR32A, I_IND32RAM8, "pram8", 8, "v32ram8", 3648, 7},
      // By 9 the constant-count rule costs 10000 and the icnst rule wins.
      {_label_I_SHR32A, I_SHR32A, I_IND32RAM8, "pram8", 9, "v32ram8", 3645, 8},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *shift = t.node(c.op, t.inner(c.ind, t.derived({{c.address, 5}})), lit(t, I_CNST8, c.count));
    label_with(c.labeller, shift);
    EXPECT_EQ(rule(shift, c.goal), c.rule) << c.rule << " by " << c.count;
    EXPECT_EQ(cost(shift, c.goal), 5 + c.cost) << c.rule << " by " << c.count;
  }
}

TEST(ExtendedShifts, WideShiftsLeftAndRightCostAlike) {
  struct Case {
    int (*labeller)(pcodell_t *);
    int op;
    const char *value;
    const char *count;
    const char *goal;
    int rule;
    int cost;
  };
  const Case cases[] = {
      {_label_I_SHL24, I_SHL24, "v24ram8", "wreg", "rv24ram8", 3539, 15},
      {_label_I_SHR24, I_SHR24, "v24ram8", "wreg", "rv24ram8", 3555, 15},
      {_label_I_SHL24, I_SHL24, "v24ram8", "wreg", "rv24ram16", 3540, 16},
      {_label_I_SHR24, I_SHR24, "v24ram8", "wreg", "rv24ram16", 3556, 16},
      // Through FSR0 with a frame-byte count the two shift-assignments differ.
      {_label_I_SHL24A, I_SHL24A, "rv24fsr0", "v8stk_i", "rv24fsr0", 3577, 9},
      {_label_I_SHR24A, I_SHR24A, "rv24fsr0", "v8stk_i", "rv24fsr0", 3589, 11},
      {_label_I_SHL32, I_SHL32, "tmp32", "wreg", "tmp32", 3613, 9},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *shift = t.node(c.op, t.derived({{c.value, 2}}), t.derived({{c.count, 1}}));
    label_with(c.labeller, shift);
    EXPECT_EQ(rule(shift, c.goal), c.rule);
    EXPECT_EQ(cost(shift, c.goal), 2 + 1 + c.cost) << c.rule;
  }
}

} // namespace
