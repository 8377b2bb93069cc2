// The traditional grammar's shift labellers on small trees: constant counts
// priced by their exact value, the duplicate rules that never win, the
// in-place shift-assignments of a frame byte with their rules for single
// counts, one shifted left by W, and the counts that only the rule for any
// constant takes.
#include <gtest/gtest.h>

#include <initializer_list>

#include "codegen/match_engine.h"
#include "traditional_kids.h"

using namespace matcher_test;

namespace {

TEST(TraditionalShifts, EachLabellerHasItsRules) {
  expect_rule_counts({{"I_SHR8", 45},
                      {"I_SHR16", 51},
                      {"I_SHR24", 16},
                      {"I_SHR32", 19},
                      {"I_SHR8A", 24},
                      {"I_SHR16A", 13},
                      {"I_SHR24A", 12},
                      {"I_SHR32A", 14},
                      {"I_SHL8", 34},
                      {"I_SHL16", 67},
                      {"I_SHL24", 16},
                      {"I_SHL32", 18},
                      {"I_SHL8A", 23},
                      {"I_SHL16A", 12},
                      {"I_SHL24A", 13},
                      {"I_SHL32A", 13}},
                     390);
}

// Operands at cost 0 (or an address at 2) with their chain rules.
const KidClass W = {"wreg", 0, _closure_wreg};
const KidClass frame_byte = {"v8stk", 0, _closure_v8stk};
const KidClass frame_byte0 = {"v8stk0", 0, _closure_v8stk0};
const KidClass banked_byte = {"v8ram16", 0, _closure_v8ram16};
const KidClass access_address = {"pram8", 2, _closure_pram8};
const KidClass banked_address = {"pram16", 2, _closure_pram16};
const KidClass rv16ram8 = {"rv16ram8", 0, _closure_rv16ram8};
const KidClass rv16ram16 = {"rv16ram16", 0, _closure_rv16ram16};
const KidClass banked_word = {"v16ram16", 0, _closure_v16ram16};
const KidClass zero_extended_W = {"wregZE", 0, _closure_wregZE};

// A shift of an operand by a constant count, and the rule and cost it
// records for the goal.
struct CountCase {
  const char *what;
  KidClass operand;
  uint32_t count;
  const char *goal;
  int rule;
  int cost;
};

// Labels each case's shift (its operand under the indirection ind where ind
// is set, the count a constant of count_op) and checks the goal.
void expect_count_cases(int (*labeller)(pcodell_t *), int op, int ind, int count_op,
                        std::initializer_list<CountCase> cases) {
  for (const CountCase &c : cases) {
    Trees t;
    pcodell_t *left = kid(t, {c.operand});
    if (ind != 0)
      left = t.inner(ind, left);
    pcodell_t *shift = label_with(labeller, t.node(op, left, constant(t, count_op, c.count)));
    EXPECT_EQ(rule(shift, c.goal), c.rule) << c.what;
    EXPECT_EQ(cost(shift, c.goal), c.cost) << c.what;
  }
}

TEST(TraditionalShifts, ByteShiftsTakeTheRuleOfTheirCount) {
  expect_count_cases(_label_I_SHR8, I_SHR8, 0, I_CNST8,
                     {
                         // 3142 repeats 3131 at a higher cost.
                         {"W >> 5", W, 5, "wreg", 3131, 3},
                         // 3126 stores wreg_Z and its closure W at the same
                         // cost, which 3132 only ties.
                         {"W >> 4", W, 4, "wreg_Z", 3126, 2},
                         {"W >> 4 as W", W, 4, "wreg", 583, 2},
                         // 3139 repeats 3123.
                         {"frame byte >> 1", frame_byte, 1, "wreg_Z", 3123, 3},
                         {"frame byte >> 2", frame_byte, 2, "wreg_Z", 3140, 4},
                         {"frame byte >> 3", frame_byte, 3, "wreg_Z", 3141, 5},
                         {"frame byte >> 7", frame_byte, 7, "wreg_Z", 3146, 3},
                         {"frame byte at 0 >> 4", frame_byte0, 4, "wreg_Z", 3133, 2},
                         {"banked byte >> 5", banked_byte, 5, "wreg_Z", 3130, 5},
                         // Only the low 8 bits of the count are read.
                         {"banked byte >> 0x105", banked_byte, 0x105, "wreg_Z", 3130, 5},
                     });
  expect_count_cases(_label_I_SHL8, I_SHL8, 0, I_CNST8,
                     {
                         {"W << 1", W, 1, "wreg_Z", 3084, 1},
                         {"frame byte << 4", frame_byte, 4, "wreg_Z", 3097, 3},
                         {"W << 6 into PRODL", W, 6, "prodl", 3083, 1},
                     });
  // In place: the helper's words (none for 0 and 8 to 255) beside the
  // address's 2, and one more in banked RAM.
  expect_count_cases(_label_I_SHL8A, I_SHL8A, I_IND8RAM8, I_CNST8,
                     {
                         {"access byte <<= 3", access_address, 3, "v8ram8", 3147, 2 + 4},
                         {"access byte <<= 0", access_address, 0, "v8ram8", 3147, 2},
                         {"access byte <<= 9", access_address, 9, "v8ram8", 3147, 2},
                     });
  expect_count_cases(_label_I_SHR8A, I_SHR8A, I_IND8RAM16, I_CNST8,
                     {
                         {"banked byte >>= 1", banked_address, 1, "v8ram16", 3171, 2 + 2 + 1},
                     });
}

TEST(TraditionalShifts, ACountRuleOfTheS8ram8ClassComesFirst) {
  // For the count 4 the s8ram8 rule precedes the v8ram8 one: a kid of both
  // classes at one cost takes 3093.
  Trees t;
  pcodell_t *both = kid(t, {{"s8ram8", 1, _closure_s8ram8}, {"v8ram8", 1, _closure_v8ram8}});
  pcodell_t *shift = label_with(_label_I_SHL8, t.node(I_SHL8, both, constant(t, I_CNST8, 4)));
  EXPECT_EQ(rule(shift, "wreg_Z"), 3093);
  EXPECT_EQ(cost(shift, "wreg_Z"), 1 + 2);
}

TEST(TraditionalShifts, AFrameByteShiftedInPlaceByEachCount) {
  // A byte at any frame offset, its address deriving only pstk at 0: the rule
  // for any constant costs the helper's words plus 6; the single-count rules
  // (count 2 left, 3 and 4 right) are cheaper, and the right ones cost 1000
  // for any other count.
  struct Case {
    uint32_t count;
    int shl_rule, shl_cost, shr_rule, shr_cost;
  };
  const Case cases[] = {
      {0, 3153, 6, 3177, 6}, {1, 3153, 8, 3177, 8},   {2, 3154, 6, 3177, 10},  {3, 3153, 10, 3175, 5},
      {4, 3153, 9, 3176, 4}, {5, 3153, 10, 3177, 10}, {6, 3153, 10, 3177, 10}, {7, 3153, 9, 3177, 9},
      {8, 3153, 6, 3177, 6}, {9, 3153, 6, 3177, 6},   {255, 3153, 6, 3177, 6},
  };
  for (const Case &c : cases) {
    for (bool left : {true, false}) {
      Trees t;
      pcodell_t *byte = t.inner(I_IND8RAM16, kid(t, {{"pstk", 0, _closure_pstk}}));
      pcodell_t *shift = t.node(left ? I_SHL8A : I_SHR8A, byte, constant(t, I_CNST8, c.count));
      label_with(left ? _label_I_SHL8A : _label_I_SHR8A, shift);
      EXPECT_EQ(rule(shift, "v8stk"), left ? c.shl_rule : c.shr_rule) << c.count << (left ? " left" : " right");
      EXPECT_EQ(cost(shift, "v8stk"), left ? c.shl_cost : c.shr_cost) << c.count << (left ? " left" : " right");
    }
  }
}

TEST(TraditionalShifts, OneShiftedLeftByW) {
  // 3205 stores rv16ram8 at 7, then 3206 prod at 2, whose closure lowers
  // rv16ram8 to 6 through "rv16ram8: prod". The test reads the constant's 16
  // bits; another constant drops both rules, whose actions shift a 1. The
  // constant has no derivations of its own here, so only these two rules
  // apply.
  struct Case {
    uint32_t value;
    bool one;
  };
  for (const Case &c : {Case{1, true}, Case{0x10001, true}, Case{2, false}, Case{0x101, false}}) {
    Trees t;
    pcodell_t *one = t.inner(I_CNST16);
    one->data.expr.cnst.value.value.word = c.value;
    pcodell_t *shift = label_with(_label_I_SHL16, t.node(I_SHL16, one, kid(t, {{"wreg", 0, _closure_wreg}})));
    EXPECT_EQ(rule(shift, "prod"), c.one ? 3206 : 0) << c.value;
    EXPECT_EQ(cost(shift, "prod"), c.one ? 2 : MATCH_NO_COST) << c.value;
    EXPECT_EQ(rule(shift, "rv16ram8"), c.one ? 3755 : 0) << c.value;
    EXPECT_EQ(cost(shift, "rv16ram8"), c.one ? 6 : MATCH_NO_COST) << c.value;
  }
}

TEST(TraditionalShifts, WordShiftsByConstants) {
  expect_count_cases(_label_I_SHL16, I_SHL16, 0, I_CNST8,
                     {
                         {"rv16ram8 << 0", rv16ram8, 0, "rv16ram8", 3207, 0},
                         // No count rule for 7 (nor for 4 to 6 and 17 to
                         // 255): the rule for any constant, which for 3 is
                         // cheaper than the count rule.
                         {"rv16ram8 << 7", rv16ram8, 7, "rv16ram8", 3215, 8},
                         {"rv16ram8 << 17", rv16ram8, 17, "rv16ram8", 3215, 8},
                         {"rv16ram8 << 3", rv16ram8, 3, "rv16ram8", 3215, 8},
                         {"rv16ram16 << 3", rv16ram16, 3, "rv16ram16", 3214, 10},
                         {"rv16ram8 << 16", rv16ram8, 16, "rv16ram8", 3260, 2},
                         // For 10 the rv16ram8 rule takes an rv16ram16 kid.
                         {"rv16ram16 << 10 into rv16ram8", rv16ram16, 10, "rv16ram8", 3226, 7},
                         {"banked word << 11", banked_word, 11, "rv16ram16", 3235, 9},
                     });
  // A zero-extended W by a 16-bit count: its low 8 bits.
  expect_count_cases(_label_I_SHL16, I_SHL16, 0, I_CNST16,
                     {
                         {"wregZE << 264", zero_extended_W, 264, "rv16ram8", 3264, 2},
                         {"wregZE << 268", zero_extended_W, 268, "rv16ram16", 3267, 5},
                         {"wregZE << 256", zero_extended_W, 256, "rv16ram8", 3215, 2 + 8},
                     });
  expect_count_cases(_label_I_SHR16, I_SHR16, 0, I_CNST8,
                     {
                         {"rv16ram8 >> 16", rv16ram8, 16, "rv16ram8", 3270, 10},
                         {"rv16ram8 >> 9", rv16ram8, 9, "rv16ram8", 3281, 5},
                         {"banked word >> 15", banked_word, 15, "rv16ram16", 3318, 6},
                     });
  expect_count_cases(_label_I_SHR16A, I_SHR16A, I_IND16RAM8, I_CNST8,
                     {
                         {"access word >>= 8", access_address, 8, "v16ram8", 3332, 2 + 3},
                     });
  expect_count_cases(_label_I_SHR16A, I_SHR16A, I_IND16RAM16, I_CNST8,
                     {
                         {"banked word >>= 1", banked_address, 1, "v16ram16", 3335, 2 + 4},
                         {"banked word >>= 2", banked_address, 2, "v16ram16", 3337, 2 + 5},
                     });
  expect_count_cases(_label_I_SHR32, I_SHR32, 0, I_CNST8,
                     {
                         {"banked long >> 16", {"v32ram16", 0, _closure_v32ram16}, 16, "rv32ram8", 3430, 7},
                         {"banked long >> 8", {"v32ram16", 0, _closure_v32ram16}, 8, "rv32ram8", 3431, 8},
                     });
  expect_count_cases(_label_I_SHR32A, I_SHR32A, I_IND32RAM8, I_CNST8,
                     {
                         {"access long >>= 8", access_address, 8, "v32ram8", 3464, 2 + 7},
                     });
}

TEST(TraditionalShifts, ACountInARegisterPassesNoCountRule) {
  // The count kid is W, not a constant: no count rule's operator test holds.
  Trees t;
  pcodell_t *shift = t.node(I_SHL16,
                            kid(t, {{"v16ram16", 0, _closure_v16ram16}, {"rv16ram8", 0, _closure_rv16ram8}}),
                            kid(t, {{"wreg", 0, _closure_wreg}}));
  label_with(_label_I_SHL16, shift);
  EXPECT_EQ(rule(shift, "rv16ram8"), 3201);
  EXPECT_EQ(cost(shift, "rv16ram8"), 16);
  EXPECT_EQ(rule(shift, "rv16ram16"), 3203);
  EXPECT_EQ(cost(shift, "rv16ram16"), 17);
}

TEST(TraditionalShifts, WideShiftsByAByteInTheFrame) {
  struct Case {
    int (*labeller)(pcodell_t *);
    int op;
    KidClass value;
    const char *goal;
    int rule;
    int cost;
  };
  const Case cases[] = {
      {_label_I_SHR24, I_SHR24, {"rv24fsr0", 0, _closure_rv24fsr0}, "rv24ram8", 3375, 18},
      {_label_I_SHL24, I_SHL24, {"rv24tblptr", 0, _closure_rv24tblptr}, "rv24ram16", 3366, 21},
      {_label_I_SHL24A, I_SHL24A, {"rv24fsr0", 0, _closure_rv24fsr0}, "rv24fsr0", 3389, 12},
      {_label_I_SHR24A, I_SHR24A, {"rv24fsr0", 0, _closure_rv24fsr0}, "rv24fsr0", 3402, 14},
      {_label_I_SHL32, I_SHL32, {"v32stk0", 0, _closure_v32stk0}, "rv32ram16", 3426, 19},
      {_label_I_SHR32, I_SHR32, {"rv32tblptr", 0, _closure_rv32tblptr}, "rv32ram8", 3444, 24},
      {_label_I_SHR32A, I_SHR32A, {"rv32fsr0", 0, _closure_rv32fsr0}, "rv32fsr0", 3468, 14},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *shift = t.node(c.op, kid(t, {c.value}), kid(t, {{"v8stk", 1, _closure_v8stk}}));
    label_with(c.labeller, shift);
    EXPECT_EQ(rule(shift, c.goal), c.rule) << c.rule;
    EXPECT_EQ(cost(shift, c.goal), 1 + c.cost) << c.rule;
  }
}

} // namespace
