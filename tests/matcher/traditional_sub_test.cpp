// The traditional grammar's labellers of subtraction and of the
// floating-point assignment operators on small trees: the short forms for
// 0, 1 and 0xFF, the in-place rules whose W twins never win, a one-bit
// field, the 16-bit constant 1, and the costs that differ from the extended
// grammar's.
#include <gtest/gtest.h>

#include <iterator>

#include "codegen/match_engine.h"
#include "special8_forms.h"
#include "traditional_kids.h"

using namespace matcher_test;

namespace {

TEST(TraditionalSubtraction, EachLabellerHasItsRules) {
  expect_rule_counts(
      {
          {"I_SUB8", 37},
          {"I_SUB16", 47},
          {"I_SUB24", 34},
          {"I_SUB32", 34},
          {"I_SUBF", 1},
          {"I_SUB8A", 54},
          {"I_SUB16A", 18},
          {"I_SUB24A", 30},
          {"I_SUB32A", 30},
          {"I_SUBFA", 5},
          {"I_MULFA", 5},
          {"I_DIVFA", 5},
      },
      300);
}

// A byte minus a constant, or a constant minus a byte, and what it derives.
struct ByteCase {
  const char *what;
  KidClass operand;
  bool constant_first;
  uint32_t constant;
  const char *goal;
  int rule;
  int cost;
};

TEST(TraditionalSubtraction, ByteMinusAConstant) {
  const KidClass access = {"v8ram8", 0, _closure_v8ram8};
  const KidClass frame = {"v8stk", 0, _closure_v8stk};
  const ByteCase cases[] = {
      // Minus 0 keeps the class; its closure then gives wreg_Z below the
      // 10000 of the failed rule 708.
      {"x - 0", access, false, 0, "v8ram8", 729, 0},
      {"x - 0 in W", access, false, 0, "wreg_Z", 131, 1},
      {"x - 1", access, false, 1, "wreg_Z", 708, 1},
      {"x - 255", access, false, 255, "wreg_Z", 716, 1},
      // No test holds: the constant is taken in W, and the difference in W
      // reaches v8ram8 through a temporary (101) below the 10000 of 729.
      {"x - 7 in W", access, false, 7, "wreg_Z", 699, 2},
      {"x - 7", access, false, 7, "v8ram8", 139, 2 + 101},
      {"255 - x", access, true, 255, "wreg_Z", 717, 2},
      {"254 - x", access, true, 254, "wreg_Z", 698, 3},
      {"frame byte - 1", frame, false, 1, "wreg_Z", 711, 2},
      {"frame byte - 0", frame, false, 0, "v8stk", 732, 0},
      {"255 - frame byte", frame, true, 255, "wreg_Z", 723, 3},
  };
  for (const ByteCase &c : cases) {
    Trees t;
    pcodell_t *x = kid(t, {c.operand});
    pcodell_t *k = constant(t, I_CNST8, c.constant);
    pcodell_t *sub = label_with(_label_I_SUB8, c.constant_first ? t.node(I_SUB8, k, x) : t.node(I_SUB8, x, k));
    EXPECT_EQ(rule(sub, c.goal), c.rule) << c.what;
    EXPECT_EQ(cost(sub, c.goal), c.cost) << c.what;
  }
}

TEST(TraditionalSubtraction, AFailedConstantTestDropsTheRule) {
  // Where nothing else derives the classes (neither kid in W), x - 7 has
  // neither wreg_Z nor v8ram8: the decrement (708) and the identity (729)
  // cannot do another constant at any cost.
  Trees t;
  pcodell_t *k = t.cnst(I_CNST8, 7);
  k->state = Trees::fresh_state();
  Trees::set_cost(k, nt("icnst"), 0);
  pcodell_t *sub = label_with(_label_I_SUB8, t.node(I_SUB8, kid(t, {{"v8ram8", 0, nullptr}}), k));
  EXPECT_EQ(rule(sub, "wreg_Z"), 0);
  EXPECT_EQ(cost(sub, "wreg_Z"), MATCH_NO_COST);
  EXPECT_EQ(rule(sub, "v8ram8"), 0);
  EXPECT_EQ(cost(sub, "v8ram8"), MATCH_NO_COST);
  // The frame forms check their constant and stop on another: a failing
  // test drops them too.
  struct Frame {
    const char *slot;
    bool constant_first;
    uint32_t k;
    const char *goal; // nullptr: the slot's class
    int rule;
    int cost;
  };
  const Frame frames[] = {
      {"v8stk0", false, 1, "wreg_Z", 710, 1},    {"v8stk", false, 1, "wreg_Z", 711, 2},
      {"v8stk0", false, 0xFF, "wreg_Z", 720, 1}, {"v8stk0", true, 0xFF, "wreg_Z", 721, 2},
      {"v8stk", false, 0xFF, "wreg_Z", 722, 2},  {"v8stk", true, 0xFF, "wreg_Z", 723, 3},
      {"v8stk0", false, 0, nullptr, 731, 0},     {"v8stk", false, 0, nullptr, 732, 0},
  };
  for (const Frame &f : frames) {
    const char *goal = f.goal ? f.goal : f.slot;
    for (uint32_t k : {f.k, 7u}) {
      Trees t;
      pcodell_t *slot = kid(t, {{f.slot, 0, nullptr}});
      pcodell_t *c = t.cnst(I_CNST8, k);
      c->state = Trees::fresh_state();
      pcodell_t *node = label_with(_label_I_SUB8,
                                   f.constant_first ? t.node(I_SUB8, c, slot) : t.node(I_SUB8, slot, c));
      bool passes = k == f.k;
      EXPECT_EQ(rule(node, goal), passes ? f.rule : 0) << f.rule << " by " << k;
      EXPECT_EQ(cost(node, goal), passes ? f.cost : MATCH_NO_COST) << f.rule << " by " << k;
    }
  }
  // So do the in-place forms of x -= 0xFF, 1 and 0 on every destination.
  const InPlaceMinusRow in_place[] = {
      {"access byte", I_IND8RAM8, "pram8", "v8ram8", {2320, 2321, 2322}, {1, 1, 0}},
      {"banked byte", I_IND8RAM16, "pram16", "v8ram16", {2323, 2324, 2325}, {2, 2, 0}},
      {"frame byte at 0", I_IND8RAM16, "pstk0", "v8stk0", {2326, 2327, 2328}, {1, 1, 0}},
      {"frame byte at an offset", I_IND8RAM16, "pstk", "v8stk", {2329, 2330, 2331}, {2, 2, 0}},
      {"byte at FSR0", 0, "rv8fsr0", "rv8fsr0", {2332, 2333, 2334}, {1, 1, 0}},
      {"byte at TBLPTR, read", 0, "rv8tblptr", "tablat", {2335, 2336, 2338}, {3, 3, 1}},
      {"byte at TBLPTR, unread", 0, "rv8tblptr", "rv8tblptr", {0, 0, 2337}, {0, 0, 0}},
  };
  expect_in_place_minus(in_place);
}

TEST(TraditionalSubtraction, AFrameByteAtAnyOffsetCostsMore) {
  // W minus a frame byte costs 6, the reverse 5 (at offset 0: 2 and 1).
  struct Case {
    KidClass left, right;
    int rule, cost;
  };
  const Case cases[] = {
      {{"wreg", 0, nullptr}, {"v8stk", 0, nullptr}, 704, 6},
      {{"v8stk", 0, nullptr}, {"wreg", 0, nullptr}, 705, 5},
      {{"wreg", 0, nullptr}, {"v8stk0", 0, nullptr}, 702, 2},
      {{"v8stk0", 0, nullptr}, {"wreg", 0, nullptr}, 703, 1},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *sub = label_with(_label_I_SUB8, t.node(I_SUB8, kid(t, {c.left}), kid(t, {c.right})));
    EXPECT_EQ(rule(sub, "wreg_Z"), c.rule);
    EXPECT_EQ(cost(sub, "wreg_Z"), c.cost) << c.rule;
  }
}

TEST(TraditionalSubtraction, WordMinusOneReadsSixteenBits) {
  // 1088 (any constant, 4) is tried first; 1089 (3) wins only for 1.
  for (uint32_t k : {1u, 0x101u, 0x10001u}) {
    Trees t;
    pcodell_t *sub = t.node(I_SUB16, kid(t, {{"rv16ram8", 0, _closure_rv16ram8}}), constant(t, I_CNST16, k));
    label_with(_label_I_SUB16, sub);
    bool one = (k & 0xFFFF) == 1;
    EXPECT_EQ(rule(sub, "rv16ram8"), one ? 1089 : 1088) << k;
    EXPECT_EQ(cost(sub, "rv16ram8"), one ? 3 : 4) << k;
  }
}

TEST(TraditionalSubtraction, ByteSubtractAssign) {
  struct Case {
    const char *what;
    int ind; // 0: the target is the left kid itself
    KidClass target;
    pcodell_t *(*right)(Trees &t);
    const char *goal;
    int rule;
    int cost;
  };
  const Case cases[] = {
      // A one-bit field toggles by an odd constant.
      {"bit -= 3",
       I_IND8RAM16,
       {"bitfoneram16", 0, _closure_bitfoneram16},
       [](Trees &t) { return constant(t, I_CNST8, 3); },
       "stmt",
       2251,
       2},
      // An even one drops the toggle, as the extended grammar's does, and
      // the field's value in W then covers the statement.
      {"bit -= 2",
       I_IND8RAM16,
       {"bitfoneram16", 0, _closure_bitfoneram16},
       [](Trees &t) { return constant(t, I_CNST8, 2); },
       "stmt",
       0,
       MATCH_NO_COST},
      // The wreg_Z twin 2288 costs what the closure of 2287's v8ram8 gives.
      {"x -= W",
       I_IND8RAM8,
       {"pram8", 0, _closure_pram8},
       [](Trees &t) {
         return kid(t, {{"wreg", 0, _closure_wreg}});
       },
       "v8ram8",
       2287,
       1},
      {"x -= W in W",
       I_IND8RAM8,
       {"pram8", 0, _closure_pram8},
       [](Trees &t) {
         return kid(t, {{"wreg", 0, _closure_wreg}});
       },
       "wreg_Z",
       131,
       2},
      {"*FSR0 -= frame byte in W",
       0,
       {"rv8fsr0", 0, _closure_rv8fsr0},
       [](Trees &t) {
         return kid(t, {{"v8stk", 0, _closure_v8stk}});
       },
       "wreg_Z",
       136,
       4},
      // Through TBLPTR by 0: the pointer class at 0, TABLAT at 1, whatever the
      // failed rules for 0xFF and 1 stored.
      {"*TBLPTR -= 0",
       0,
       {"rv8tblptr", 0, _closure_rv8tblptr},
       [](Trees &t) { return constant(t, I_CNST8, 0); },
       "rv8tblptr",
       2337,
       0},
      {"*TBLPTR -= 0 into TABLAT",
       0,
       {"rv8tblptr", 0, _closure_rv8tblptr},
       [](Trees &t) { return constant(t, I_CNST8, 0); },
       "tablat",
       2338,
       1},
      {"*TBLPTR -= 1 into TABLAT",
       0,
       {"rv8tblptr", 0, _closure_rv8tblptr},
       [](Trees &t) { return constant(t, I_CNST8, 1); },
       "tablat",
       2336,
       3},
      {"frame byte -= 0xFF",
       I_IND8RAM16,
       {"pstk", 0, _closure_pstk},
       [](Trees &t) { return constant(t, I_CNST8, 0xFF); },
       "v8stk",
       2329,
       2},
      // No rule takes W for a frame byte at any offset: W goes into a
      // temporary (101) for the rule of a byte in access RAM.
      {"frame byte -= W",
       I_IND8RAM16,
       {"pstk", 0, _closure_pstk},
       [](Trees &t) {
         return kid(t, {{"wreg", 0, _closure_wreg}});
       },
       "v8stk",
       2294,
       8 + 101},
      {"frame byte at 0 -= 1",
       I_IND8RAM16,
       {"pstk0", 0, _closure_pstk0},
       [](Trees &t) { return constant(t, I_CNST8, 1); },
       "v8stk0",
       2327,
       1},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *target = kid(t, {c.target});
    if (c.ind != 0)
      target = t.inner(c.ind, target);
    pcodell_t *sub = label_with(_label_I_SUB8A, t.node(I_SUB8A, target, c.right(t)));
    EXPECT_EQ(rule(sub, c.goal), c.rule) << c.what;
    EXPECT_EQ(cost(sub, c.goal), c.cost) << c.what;
  }
}

TEST(TraditionalSubtraction, WideSubtractAssignCostsTheSameForBothWidths) {
  // The 32-bit rules share their texts with the extended grammar at lower
  // costs: those of the 24-bit rules.
  struct Case {
    int (*labeller)(pcodell_t *);
    int op, ind;
    KidClass target, right;
    const char *goal;
    int rule, cost;
  };
  const Case cases[] = {
      {_label_I_SUB24A,
       I_SUB24A,
       I_IND24RAM8,
       {"pram8", 0, _closure_pram8},
       {"v24ram8", 0, nullptr},
       "v24ram8",
       2743,
       6},
      {_label_I_SUB32A,
       I_SUB32A,
       I_IND32RAM8,
       {"pram8", 0, _closure_pram8},
       {"v32ram8", 0, nullptr},
       "v32ram8",
       2920,
       6},
      {_label_I_SUB24A,
       I_SUB24A,
       I_IND24RAM16,
       {"pram16", 0, nullptr},
       {"v24stk", 0, nullptr},
       "v24ram16",
       2752,
       8},
      {_label_I_SUB32A,
       I_SUB32A,
       I_IND32RAM16,
       {"pram16", 0, nullptr},
       {"v32stk", 0, nullptr},
       "v32ram16",
       2929,
       8},
      {_label_I_SUB32A, I_SUB32A, 0, {"rv32tblptr", 0, nullptr}, {"v32ram16", 0, nullptr}, "stmt", 2945, 13},
      {_label_I_SUB32A, I_SUB32A, 0, {"rv32tblptr", 0, nullptr}, {"v32ram16", 0, nullptr}, "rv32ram16", 2944, 19},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *target = kid(t, {c.target});
    if (c.ind != 0)
      target = t.inner(c.ind, target);
    pcodell_t *sub = label_with(c.labeller, t.node(c.op, target, kid(t, {c.right})));
    EXPECT_EQ(rule(sub, c.goal), c.rule);
    EXPECT_EQ(cost(sub, c.goal), c.cost) << c.rule;
  }
}

TEST(TraditionalSubtraction, FloatsGoThroughTheArgumentRegisters) {
  // Through TBLPTR by any float constant: the rule cost alone beside the
  // pointer's; multiplying costs less than subtracting or dividing.
  struct Case {
    int (*labeller)(pcodell_t *);
    int op, rule, cost;
  };
  const Case cases[] = {{_label_I_SUBFA, I_SUBFA, 3490, 47},
                        {_label_I_MULFA, I_MULFA, 3495, 32},
                        {_label_I_DIVFA, I_DIVFA, 3500, 47}};
  for (const Case &c : cases) {
    for (uint32_t bits : {0x3F800000u, 0u}) {
      Trees t;
      pcodell_t *k = t.inner(I_CNSTF);
      k->data.expr.cnst.value.value.word = bits;
      pcodell_t *node = t.node(c.op, kid(t, {{"rv32tblptr", 3, _closure_rv32tblptr}}), k);
      label_with(c.labeller, node);
      EXPECT_EQ(rule(node, "rv32tblptr"), c.rule);
      EXPECT_EQ(cost(node, "rv32tblptr"), 3 + c.cost) << c.rule;
    }
  }
  // A float in RAM takes the other operand in the B registers; the
  // difference lands in the A registers.
  Trees t;
  pcodell_t *target = t.inner(I_IND32RAM16, kid(t, {{"pram16", 1, _closure_pram16}}));
  pcodell_t *assign = label_with(_label_I_MULFA, t.node(I_MULFA, target, kid(t, {{"bargF", 2, nullptr}})));
  EXPECT_EQ(rule(assign, "v32ram16"), 3493);
  EXPECT_EQ(cost(assign, "v32ram16"), 1 + 2 + 18);
  pcodell_t *sub = label_with(_label_I_SUBF, t.node(I_SUBF, kid(t, {{"v32ram16", 1, nullptr}}),
                                                    kid(t, {{"bargF", 2, nullptr}})));
  EXPECT_EQ(rule(sub, "aargF"), 1593);
  EXPECT_EQ(cost(sub, "aargF"), 1 + 2 + 10);
}

} // namespace
