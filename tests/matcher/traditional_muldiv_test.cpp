// The traditional grammar's labellers of multiplication, division and
// remainder, plain and as compound assignments, on small trees: the
// constants with forms of their own (1, -1, 0, powers of two and their
// negations, 0xFF, 256), the view of the constant each test reads, the
// in-place shifts priced by their count, and the penalty of a failed test.
#include <gtest/gtest.h>

#include "codegen/match_engine.h"
#include "traditional_kids.h"

using namespace matcher_test;

namespace {

TEST(TraditionalMulDiv, EachLabellerHasItsRules) {
  expect_rule_counts(
      {
          {"I_MUL8S", 58},
          {"I_MUL8U", 44},
          {"I_MUL16S", 29},
          {"I_MUL16U", 17},
          {"I_MUL24S", 12},
          {"I_MUL24U", 12},
          {"I_MUL32S", 14},
          {"I_MUL32U", 14},
          {"I_MULF", 2},
          {"I_MUL8AS", 48},
          {"I_MUL8AU", 48},
          {"I_MUL16AS", 18},
          {"I_MUL16AU", 16},
          {"I_MUL24AS", 20},
          {"I_MUL24AU", 20},
          {"I_MUL32AS", 21},
          {"I_MUL32AU", 21},
      },
      414);
  expect_rule_counts(
      {
          {"I_DIV8S", 14},
          {"I_DIV8U", 20},
          {"I_MOD8S", 19},
          {"I_MOD8U", 11},
          {"I_DIV16S", 12},
          {"I_DIV16U", 10},
          {"I_MOD16S", 9},
          {"I_MOD16U", 8},
          {"I_DIV24S", 6},
          {"I_DIV24U", 6},
          {"I_MOD24S", 6},
          {"I_MOD24U", 6},
          {"I_DIV32S", 7},
          {"I_DIV32U", 9},
          {"I_MOD32S", 7},
          {"I_MOD32U", 8},
          {"I_DIVF", 6},
      },
      164);
  expect_rule_counts(
      {
          {"I_DIV8AS", 34},
          {"I_DIV8AU", 28},
          {"I_MOD8AS", 58},
          {"I_MOD8AU", 34},
          {"I_DIV16AS", 12},
          {"I_DIV16AU", 13},
          {"I_MOD16AS", 12},
          {"I_MOD16AU", 12},
          {"I_DIV24AS", 16},
          {"I_DIV24AU", 16},
          {"I_MOD24AS", 20},
          {"I_MOD24AU", 20},
          {"I_DIV32AS", 16},
          {"I_DIV32AU", 18},
          {"I_MOD32AS", 20},
          {"I_MOD32AU", 20},
      },
      349);
}

// A constant that derives nothing, so that only the rules that name its
// operator match it, or (as_icnst) icnst at 0 and nothing else: no W.
pcodell_t *bare_constant(Trees &t, int op, uint32_t value, bool as_icnst = false) {
  pcodell_t *p = t.cnst(op, value);
  p->state = Trees::fresh_state();
  if (as_icnst)
    Trees::set_cost(p, nt("icnst"), 0);
  return p;
}

// An operator on an operand and a constant: the operand derives one class at
// a cost (under the indirection ind when it is not 0), the constant stands
// right or, with constant_first, left, and derives icnst when as_icnst.
struct Case {
  const char *what;
  int (*labeller)(pcodell_t *);
  int op;
  int ind;
  const char *operand;
  int operand_cost;
  int constant_op;
  uint32_t value;
  bool constant_first;
  const char *goal;
  int rule;
  int cost;
  bool as_icnst = false;
};

// The case's tree, labelled.
pcodell_t *labelled(Trees &t, const Case &c) {
  pcodell_t *x = kid(t, {{c.operand, c.operand_cost, nullptr}});
  if (c.ind != 0)
    x = t.inner(c.ind, x);
  pcodell_t *k = bare_constant(t, c.constant_op, c.value, c.as_icnst);
  return label_with(c.labeller, c.constant_first ? t.node(c.op, k, x) : t.node(c.op, x, k));
}

void expect_cases(std::initializer_list<Case> cases) {
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *p = labelled(t, c);
    EXPECT_EQ(rule(p, c.goal), c.rule) << c.what;
    EXPECT_EQ(cost(p, c.goal), c.cost) << c.what;
  }
}

TEST(TraditionalMulDiv, AByteTimesOneKeepsItsClass) {
  const char *classes[] = {"s8ram8", "v8ram8", "v8ram16", "v8stk0", "v8stk", "rv8fsr0", "rv8tblptr"};
  struct Op {
    int (*labeller)(pcodell_t *);
    int op;
    int first_rule;
  };
  const Op ops[] = {{_label_I_MUL8S, I_MUL8S, 745}, {_label_I_MUL8U, I_MUL8U, 801}};
  for (const Op &o : ops) {
    for (int i = 0; i < 7; ++i) {
      for (bool first : {false, true}) {
        int n = o.first_rule + 2 * i + (first ? 1 : 0);
        // The copy of the byte is wrong for another constant, and the frame
        // forms check it and stop on another, which drops them all.
        expect_cases({
            {"by 1", o.labeller, o.op, 0, classes[i], 2, I_CNST8, 1, first, classes[i], n, 2},
            {"by 0x101 (the byte is 1)", o.labeller, o.op, 0, classes[i], 2, I_CNST8, 0x101, first, classes[i], n,
             2},
            {"by 3", o.labeller, o.op, 0, classes[i], 2, I_CNST8, 3, first, classes[i], 0, MATCH_NO_COST},
        });
      }
    }
  }
}

TEST(TraditionalMulDiv, WTimesAConstant) {
  auto s = _label_I_MUL8S;
  auto u = _label_I_MUL8U;
  expect_cases({
      // By 2 the add of W to itself (787, 831) beats the shift form (761,
      // 817, at 2); on the left the twins answer.
      {"signed W * 2", s, I_MUL8S, 0, "wreg", 1, I_CNST8, 2, false, "wreg_Z", 787, 2},
      {"signed 2 * W", s, I_MUL8S, 0, "wreg", 1, I_CNST8, 2, true, "wreg_Z", 788, 2},
      {"unsigned W * 2", u, I_MUL8U, 0, "wreg", 1, I_CNST8, 2, false, "wreg_Z", 831, 2},
      {"signed W * 0", s, I_MUL8S, 0, "wreg", 1, I_CNST8, 0, false, "wreg_Z", 791, 2},
      {"unsigned 0 * W", u, I_MUL8U, 0, "wreg", 1, I_CNST8, 0, true, "wreg_Z", 836, 2},
      {"signed W * 16", s, I_MUL8S, 0, "wreg", 1, I_CNST8, 16, false, "wreg", 767, 3},
      {"unsigned W * 64", u, I_MUL8U, 0, "wreg", 1, I_CNST8, 64, false, "wreg_Z", 827, 4},
      // 0x80 is no power of two the signed product has a rule for; its
      // negation is 0x80 too.
      {"signed W * 0x80", s, I_MUL8S, 0, "wreg", 1, I_CNST8, 0x80, false, "wreg_Z", 785, 4},
      {"signed 0x80 * W", s, I_MUL8S, 0, "wreg", 1, I_CNST8, 0x80, true, "wreg_Z", 786, 4},
      {"unsigned W * 0x80", u, I_MUL8U, 0, "wreg", 1, I_CNST8, 0x80, false, "wreg_Z", 829, 3},
      {"signed W * -16", s, I_MUL8S, 0, "wreg", 1, I_CNST8, 0xF0, false, "wreg_Z", 779, 4},
      {"signed W * -2", s, I_MUL8S, 0, "wreg", 1, I_CNST8, 0xFE, false, "wreg_Z", 773, 4},
      {"signed W * -8", s, I_MUL8S, 0, "wreg", 1, I_CNST8, 0xF8, false, "wreg_Z", 777, 6},
      // Unsigned, -16 is 240: only the multiplier, with the constant as a literal.
      {"unsigned W * 0xF0", u, I_MUL8U, 0, "wreg", 1, I_CNST8, 0xF0, false, "prodl", 815, 2, true},
      {"unsigned 0xF0 * W", u, I_MUL8U, 0, "wreg", 1, I_CNST8, 0xF0, true, "prodl", 816, 2, true},
      // Minus one in place, with the variable on the left only.
      {"signed access byte * 0xFF", s, I_MUL8S, 0, "v8ram8", 1, I_CNST8, 0xFF, false, "rv8ram8", 760, 4},
      {"signed banked byte * 0xFF", s, I_MUL8S, 0, "v8ram16", 1, I_CNST8, 0xFF, false, "rv8ram16", 759, 5},
  });
  // Unsigned 0xF0 derives wreg_Z by no constant rule at its own cost.
  for (bool first : {false, true}) {
    Trees t;
    pcodell_t *p = labelled(t, {"", u, I_MUL8U, 0, "wreg", 1, I_CNST8, 0xF0, first, "", 0, 0, true});
    int r = rule(p, "wreg_Z");
    EXPECT_TRUE(r < 817 || r > 836 || cost(p, "wreg_Z") >= 10000) << r;
  }
  // The unsigned product has no rule for minus one in place: rv8ram8 comes
  // only from the failed rule for 1 through its closure.
  Trees t;
  pcodell_t *p = labelled(t, {"", u, I_MUL8U, 0, "v8ram8", 1, I_CNST8, 0xFF, false, "", 0, 0});
  EXPECT_GE(cost(p, "rv8ram8"), 10000);
}

TEST(TraditionalMulDiv, WiderProductsByAConstant) {
  expect_cases({
      // A zero-extended W times a constant below 256 leaves PRODH:PRODL.
      {"unsigned wregZE * 0xFF", _label_I_MUL16U, I_MUL16U, 0, "wregZE", 1, I_CNST16, 0x00FF, false, "prod", 1138,
       2},
      {"signed wregZE * 0x7F", _label_I_MUL16S, I_MUL16S, 0, "wregZE", 1, I_CNST16, 0x7F, false, "prod", 1121, 2},
      // The in-place forms of the signed product read all 16 bits.
      {"signed word * -1", _label_I_MUL16S, I_MUL16S, 0, "rv16ram16", 1, I_CNST16, 0xFFFF, false, "rv16ram16",
       1107, 6},
      {"signed word * 2", _label_I_MUL16S, I_MUL16S, 0, "rv16ram8", 1, I_CNST16, 2, false, "rv16ram8", 1110, 4},
      {"signed word * 4", _label_I_MUL16S, I_MUL16S, 0, "rv16ram16", 1, I_CNST16, 4, false, "rv16ram16", 1111, 8},
      {"signed word * 0x10002", _label_I_MUL16S, I_MUL16S, 0, "rv16ram8", 1, I_CNST16, 0x10002, false, "rv16ram8",
       1110, 4},
      // Unsigned, a word by a constant goes through icnst.
      {"unsigned word * 2", _label_I_MUL16U, I_MUL16U, 0, "rv16ram8", 1, I_CNST16, 2, false, "rv16ram8", 1135, 10,
       true},
      // 256 by byte moves; the whole 32 bits are read.
      {"unsigned long * 256", _label_I_MUL32U, I_MUL32U, 0, "rv32ram16", 1, I_CNST32, 256, false, "rv32ram16",
       1469, 8},
      // Another constant has no byte moves at any cost.
      {"unsigned long * 0x10100", _label_I_MUL32U, I_MUL32U, 0, "rv32ram16", 1, I_CNST32, 0x10100, false,
       "rv32ram16", 0, MATCH_NO_COST},
      {"signed -1 * long", _label_I_MUL32S, I_MUL32S, 0, "v32ram16", 1, I_CNST32, 0xFFFFFFFF, true, "rv32ram16",
       1458, 18},
  });
  // From 0x100 up the constant is out of MULLW's reach: its rule is dropped,
  // whatever else may derive the product.
  for (uint32_t k : {0x0100u, 0x1234u}) {
    Trees t;
    pcodell_t *p = labelled(t, {"", _label_I_MUL16U, I_MUL16U, 0, "wregZE", 1, I_CNST16, k, false, "", 0, 0});
    EXPECT_NE(rule(p, "prod"), 1138) << k;
    pcodell_t *q = labelled(t, {"", _label_I_MUL16S, I_MUL16S, 0, "wregZE", 1, I_CNST16, k, false, "", 0, 0});
    EXPECT_NE(rule(q, "prod"), 1121) << k;
  }
  // The negations, doublings, shifts and halvings by a constant emit their
  // form without reading it, so another constant drops them: with nothing
  // else to derive the goal, there is no derivation at all.
  auto ms = _label_I_MUL16S;
  auto mu = _label_I_MUL16U;
  expect_cases({
      {"signed word * -2", ms, I_MUL16S, 0, "rv16ram16", 1, I_CNST16, 0xFFFE, false, "rv16ram16", 0,
       MATCH_NO_COST},
      {"signed word * 3", ms, I_MUL16S, 0, "rv16ram8", 1, I_CNST16, 3, false, "rv16ram8", 0, MATCH_NO_COST},
      {"signed word * 8", ms, I_MUL16S, 0, "rv16ram16", 1, I_CNST16, 8, false, "rv16ram16", 0, MATCH_NO_COST},
      {"signed frame word * -2", ms, I_MUL16S, 0, "v16stk0", 1, I_CNST16, 0xFFFE, false, "rv16ram8", 0,
       MATCH_NO_COST},
      {"signed wregZE * 0x300", ms, I_MUL16S, 0, "wregZE", 1, I_CNST16, 0x300, false, "rv16ram8", 0,
       MATCH_NO_COST},
      {"unsigned wregZE * 0x300", mu, I_MUL16U, 0, "wregZE", 1, I_CNST16, 0x300, false, "rv16ram16", 0,
       MATCH_NO_COST},
      {"signed wregZE / 3", _label_I_DIV16S, I_DIV16S, 0, "wregZE", 1, I_CNST16, 3, false, "rv16ram8", 0,
       MATCH_NO_COST},
      {"signed word *= 3", _label_I_MUL16AS, I_MUL16AS, I_IND16RAM16, "pram16", 1, I_CNST16, 3, false, "v16ram16",
       0, MATCH_NO_COST},
      {"signed long *= -2", _label_I_MUL32AS, I_MUL32AS, I_IND32RAM16, "pram16", 1, I_CNST32, 0xFFFFFFFE, false,
       "v32ram16", 0, MATCH_NO_COST},
  });
}

TEST(TraditionalMulDiv, ByteMultiplyAssignShiftsInPlace) {
  auto s = _label_I_MUL8AS;
  auto u = _label_I_MUL8AU;
  expect_cases({
      // By 1 the power of two with n = 0: the base alone.
      {"signed x *= 1", s, I_MUL8AS, I_IND8RAM8, "pram8", 1, I_CNST8, 1, false, "v8ram8", 2375, 1},
      {"unsigned x *= 1", u, I_MUL8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 1, false, "v8ram8", 2423, 1},
      // By 0 both forms stop on the constant, so they drop out: with the
      // constant bare nothing else derives the byte.
      {"signed x *= 0", s, I_MUL8AS, I_IND8RAM8, "pram8", 1, I_CNST8, 0, false, "v8ram8", 0, MATCH_NO_COST},
      {"unsigned x *= 0", u, I_MUL8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 0, false, "v8ram8", 0, MATCH_NO_COST},
      // -8: negated, 1 + the shift by 3 (4).
      {"signed x *= -8", s, I_MUL8AS, I_IND8RAM8, "pram8", 1, I_CNST8, 0xF8, false, "v8ram8", 2381, 6},
      {"unsigned x *= 0xF8", u, I_MUL8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 0xF8, false, "v8ram8", 2429, 6},
      {"signed x *= -1", s, I_MUL8AS, I_IND8RAM8, "pram8", 1, I_CNST8, 0xFF, false, "v8ram8", 2381, 2},
      // 0x80: signed both forms hold, the power of two (3) below the
      // negation (4); unsigned the negated form is out of its bound.
      {"signed x *= 0x80", s, I_MUL8AS, I_IND8RAM8, "pram8", 1, I_CNST8, 0x80, false, "v8ram8", 2375, 4},
      {"unsigned x *= 0x80", u, I_MUL8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 0x80, false, "v8ram8", 2423, 4},
      {"signed x *= 3", s, I_MUL8AS, I_IND8RAM8, "pram8", 1, I_CNST8, 3, false, "v8ram8", 0, MATCH_NO_COST},
      // The frame byte at any offset: base 6 + the shift by 4 (3).
      {"frame byte *= 16", u, I_MUL8AU, I_IND8RAM16, "pstk", 1, I_CNST8, 16, false, "v8stk", 2426, 10},
      {"*TBLPTR *= 2", s, I_MUL8AS, 0, "rv8tblptr", 1, I_CNST8, 2, false, "tablat", 2380, 5},
      // Wider: the in-place forms of 2, 4, -1 and 256.
      {"signed word *= 2", _label_I_MUL16AS, I_MUL16AS, I_IND16RAM16, "pram16", 1, I_CNST16, 2, false, "v16ram16",
       2637, 5},
      {"signed word *= 4", _label_I_MUL16AS, I_MUL16AS, I_IND16RAM16, "pram16", 1, I_CNST16, 4, false, "v16ram16",
       2638, 8},
      {"signed long *= -1", _label_I_MUL32AS, I_MUL32AS, I_IND32RAM16, "pram16", 1, I_CNST32, 0xFFFFFFFF, false,
       "v32ram16", 2959, 10},
      {"unsigned long *= 256", _label_I_MUL32AU, I_MUL32AU, I_IND32RAM16, "pram16", 1, I_CNST32, 256, false,
       "v32ram16", 2980, 9},
  });
  // -64 is within the unsigned bound: negated, 1 + the shift by 6 (4).
  expect_cases({
      {"unsigned x *= -64", u, I_MUL8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 0xC0, false, "v8ram8", 2429, 6},
      {"signed x *= -64", s, I_MUL8AS, I_IND8RAM8, "pram8", 1, I_CNST8, 0xC0, false, "v8ram8", 2381, 6},
  });
}

TEST(TraditionalMulDiv, ByteDivisionAndRemainderByAConstant) {
  struct Power {
    uint32_t k;
    const char *goal;
    int rule, cost;
  };
  const Power powers[] = {{2, "wreg_Z", 864, 2},  {4, "wreg_Z", 865, 3},  {8, "wreg_Z", 866, 4},
                          {16, "wreg", 867, 2},   {32, "wreg_Z", 868, 3}, {64, "wreg_Z", 869, 3},
                          {128, "wreg_Z", 870, 2}};
  for (const Power &p : powers) {
    expect_cases({{"unsigned W / 2^n", _label_I_DIV8U, I_DIV8U, 0, "wreg", 0, I_CNST8, p.k, false, p.goal, p.rule,
                   p.cost}});
  }
  auto ds = _label_I_DIV8S;
  auto du = _label_I_DIV8U;
  auto ms = _label_I_MOD8S;
  auto mu = _label_I_MOD8U;
  expect_cases({
      // No power of two above 1: the rotations do not read the constant,
      // so none derives W.
      {"unsigned W / 1", du, I_DIV8U, 0, "wreg", 0, I_CNST8, 1, false, "wreg_Z", 0, MATCH_NO_COST},
      {"unsigned W / 0", du, I_DIV8U, 0, "wreg", 0, I_CNST8, 0, false, "wreg_Z", 0, MATCH_NO_COST},
      {"unsigned W / 3", du, I_DIV8U, 0, "wreg", 0, I_CNST8, 3, false, "wreg_Z", 0, MATCH_NO_COST},
      {"signed W / -1", ds, I_DIV8S, 0, "wreg", 1, I_CNST8, 0xFF, false, "wreg_Z", 850, 2},
      {"unsigned W / 255", du, I_DIV8U, 0, "wreg", 0, I_CNST8, 0xFF, false, "wreg_Z", 0, MATCH_NO_COST},
      {"signed x / 1", ds, I_DIV8S, 0, "v8stk", 3, I_CNST8, 1, false, "v8stk", 847, 3},
      // The frame forms check the divisor and stop on another.
      {"signed x / 3", ds, I_DIV8S, 0, "v8stk", 3, I_CNST8, 3, false, "v8stk", 0, MATCH_NO_COST},
      {"signed base / 1", ds, I_DIV8S, 0, "v8stk0", 3, I_CNST8, 1, false, "v8stk0", 846, 3},
      {"signed base / 3", ds, I_DIV8S, 0, "v8stk0", 3, I_CNST8, 3, false, "v8stk0", 0, MATCH_NO_COST},
      {"unsigned x / 1", du, I_DIV8U, 0, "v8stk", 3, I_CNST8, 1, false, "v8stk", 861, 3},
      {"unsigned x / 2", du, I_DIV8U, 0, "v8stk", 3, I_CNST8, 2, false, "v8stk", 0, MATCH_NO_COST},
      {"unsigned base / 1", du, I_DIV8U, 0, "v8stk0", 3, I_CNST8, 1, false, "v8stk0", 860, 3},
      {"unsigned base / 2", du, I_DIV8U, 0, "v8stk0", 3, I_CNST8, 2, false, "v8stk0", 0, MATCH_NO_COST},
      {"unsigned x / 1", du, I_DIV8U, 0, "rv8tblptr", 3, I_CNST8, 1, false, "rv8tblptr", 863, 3},
      // The signed remainder's literal divisor, priced by its sign.
      {"signed aarg8 % 5", ms, I_MOD8S, 0, "aarg8", 1, I_CNST8, 5, false, "rem8", 884, 5},
      {"signed aarg8 % 127", ms, I_MOD8S, 0, "aarg8", 1, I_CNST8, 127, false, "rem8", 884, 5},
      {"signed aarg8 % -5", ms, I_MOD8S, 0, "aarg8", 1, I_CNST8, 0xFB, false, "rem8", 885, 6},
      {"signed aarg8 % -128", ms, I_MOD8S, 0, "aarg8", 1, I_CNST8, 0x80, false, "rem8", 885, 6},
      // Each is right only for its sign, so the other is dropped: with a
      // dividend whose cost saturates, the positive one, tried first, would
      // win the tie.
      {"signed dear aarg8 % -5", ms, I_MOD8S, 0, "aarg8", MATCH_MAX_COST, I_CNST8, 0xFB, false, "rem8", 885,
       MATCH_MAX_COST},
      {"signed dear aarg8 % 5", ms, I_MOD8S, 0, "aarg8", MATCH_MAX_COST, I_CNST8, 5, false, "rem8", 884,
       MATCH_MAX_COST},
      // By 1 (signed: or -1) the remainder is the constant 0.
      {"signed banked % 1", ms, I_MOD8S, 0, "v8ram16", 2, I_CNST8, 1, false, "icnst", 886, 2},
      {"signed banked % -1", ms, I_MOD8S, 0, "v8ram16", 2, I_CNST8, 0xFF, false, "icnst", 886, 2},
      {"unsigned banked % 1", mu, I_MOD8U, 0, "v8ram16", 2, I_CNST8, 1, false, "icnst", 896, 2},
      {"unsigned banked % 255", mu, I_MOD8U, 0, "v8ram16", 2, I_CNST8, 0xFF, false, "icnst", 0, MATCH_NO_COST},
      // The frame forms check the divisor and stop on another.
      {"signed frame % -1", ms, I_MOD8S, 0, "v8stk", 3, I_CNST8, 0xFF, false, "icnst", 887, 3},
      {"signed frame % 3", ms, I_MOD8S, 0, "v8stk", 3, I_CNST8, 3, false, "icnst", 0, MATCH_NO_COST},
      {"unsigned frame % 1", mu, I_MOD8U, 0, "v8stk", 3, I_CNST8, 1, false, "icnst", 897, 3},
      {"unsigned frame % 255", mu, I_MOD8U, 0, "v8stk", 3, I_CNST8, 0xFF, false, "icnst", 0, MATCH_NO_COST},
      {"unsigned W % 8", mu, I_MOD8U, 0, "wreg", 1, I_CNST8, 8, false, "wreg_Z", 900, 2},
      {"unsigned W % 1", mu, I_MOD8U, 0, "wreg", 1, I_CNST8, 1, false, "wreg_Z", 0, MATCH_NO_COST},
  });
}

TEST(TraditionalMulDiv, WiderDivisionByAConstant) {
  expect_cases({
      {"signed wregZE / 2", _label_I_DIV16S, I_DIV16S, 0, "wregZE", 1, I_CNST16, 2, false, "rv16ram8", 1150, 5},
      {"unsigned wregZE / 2", _label_I_DIV16U, I_DIV16U, 0, "wregZE", 1, I_CNST16, 2, false, "rv16ram16", 1162,
       6},
      // Halving W does not read the divisor: another one drops the rule.
      {"unsigned wregZE / 0x102", _label_I_DIV16U, I_DIV16U, 0, "wregZE", 1, I_CNST16, 0x102, false, "rv16ram16",
       0, MATCH_NO_COST},
      {"unsigned long / 256", _label_I_DIV32U, I_DIV32U, 0, "v32ram16", 1, I_CNST32, 256, false, "rv32ram16",
       1487, 9},
      {"unsigned near long / 256", _label_I_DIV32U, I_DIV32U, 0, "v32ram8", 1, I_CNST32, 256, false, "rv32ram8",
       1488, 8},
      {"unsigned long / 512", _label_I_DIV32U, I_DIV32U, 0, "v32ram16", 1, I_CNST32, 512, false, "rv32ram16", 0,
       MATCH_NO_COST},
      {"unsigned near long / 65792", _label_I_DIV32U, I_DIV32U, 0, "v32ram8", 1, I_CNST32, 65792, false,
       "rv32ram8", 0, MATCH_NO_COST},
  });
}

TEST(TraditionalMulDiv, ByteDivideAssignByAConstant) {
  auto du = _label_I_DIV8AU;
  auto ds = _label_I_DIV8AS;
  auto ms = _label_I_MOD8AS;
  auto mu = _label_I_MOD8AU;
  expect_cases({
      // A right shift in place at the words of the shift.
      {"access byte /= 1", du, I_DIV8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 1, false, "v8ram8", 2491, 1},
      {"access byte /= 2", du, I_DIV8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 2, false, "v8ram8", 2491, 3},
      {"access byte /= 128", du, I_DIV8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 128, false, "v8ram8", 2491, 4},
      // Another divisor stops the shift, so it drops out.
      {"access byte /= 0", du, I_DIV8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 0, false, "v8ram8", 0, MATCH_NO_COST},
      {"access byte /= 3", du, I_DIV8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 3, false, "v8ram8", 0, MATCH_NO_COST},
      {"access byte /= 255", du, I_DIV8AU, I_IND8RAM8, "pram8", 1, I_CNST8, 255, false, "v8ram8", 0,
       MATCH_NO_COST},
      {"frame byte /= 3", du, I_DIV8AU, I_IND8RAM16, "pstk", 0, I_CNST8, 3, false, "v8stk", 0, MATCH_NO_COST},
      {"frame byte /= 16", du, I_DIV8AU, I_IND8RAM16, "pstk", 0, I_CNST8, 16, false, "v8stk", 2494, 9},
      {"*TBLPTR /= 4", du, I_DIV8AU, 0, "rv8tblptr", 0, I_CNST8, 4, false, "tablat", 2496, 6},
      {"signed x /= 1", ds, I_DIV8AS, I_IND8RAM16, "pstk0", 1, I_CNST8, 1, false, "v8stk0", 2459, 1},
      {"signed *TBLPTR /= -1", ds, I_DIV8AS, 0, "rv8tblptr", 1, I_CNST8, 0xFF, false, "tablat", 2468, 4},
      // The literal divisor of the signed remainder, priced by its sign.
      {"signed x %= 7", ms, I_MOD8AS, I_IND8RAM8, "pram8", 0, I_CNST8, 7, false, "v8ram8", 2525, 8},
      {"signed x %= 7 into rem8", ms, I_MOD8AS, I_IND8RAM8, "pram8", 0, I_CNST8, 7, false, "rem8", 2537, 8},
      {"signed x %= -7", ms, I_MOD8AS, I_IND8RAM8, "pram8", 0, I_CNST8, 0xF9, false, "v8ram8", 2526, 9},
      {"signed x %= -128", ms, I_MOD8AS, I_IND8RAM8, "pram8", 0, I_CNST8, 0x80, false, "rem8", 2538, 9},
      {"signed x %= -1", ms, I_MOD8AS, I_IND8RAM8, "pram8", 0, I_CNST8, 0xFF, false, "icnst", 2549, 1},
      {"signed frame byte %= 1", ms, I_MOD8AS, I_IND8RAM16, "pstk", 0, I_CNST8, 1, false, "icnst", 2552, 2},
      // Unsigned by 1 only the constant 0; the masks need 2 and up.
      {"unsigned x %= 1", mu, I_MOD8AU, I_IND8RAM8, "pram8", 0, I_CNST8, 1, false, "icnst", 2577, 1},
      {"unsigned x %= 8", mu, I_MOD8AU, I_IND8RAM8, "pram8", 0, I_CNST8, 8, false, "v8ram8", 2583, 2},
      {"unsigned x %= -1", mu, I_MOD8AU, I_IND8RAM8, "pram8", 0, I_CNST8, 0xFF, false, "icnst", 0, MATCH_NO_COST},
  });
  // By 1 the mask 2583 fails: the variable is had from the constant 0.
  Trees t;
  pcodell_t *p = labelled(t, {"", mu, I_MOD8AU, I_IND8RAM8, "pram8", 0, I_CNST8, 1, false, "", 0, 0});
  EXPECT_NE(rule(p, "v8ram8"), 2583);
  EXPECT_LT(cost(p, "v8ram8"), 10000);
}

TEST(TraditionalMulDiv, WiderDivideAssign) {
  expect_cases({
      {"unsigned word /= 256", _label_I_DIV16AU, I_DIV16AU, I_IND16RAM16, "pram16", 0, I_CNST16, 256, false,
       "v16ram16", 2679, 4},
      {"unsigned word /= 0x10100", _label_I_DIV16AU, I_DIV16AU, I_IND16RAM16, "pram16", 0, I_CNST16, 0x10100,
       false, "v16ram16", 2679, 4},
      {"unsigned long /= 256", _label_I_DIV32AU, I_DIV32AU, I_IND32RAM16, "pram16", 0, I_CNST32, 256, false,
       "v32ram16", 3014, 8},
      {"unsigned near long /= 256", _label_I_DIV32AU, I_DIV32AU, I_IND32RAM8, "pram8", 0, I_CNST32, 256, false,
       "v32ram8", 3015, 7},
      // The remainder of a value behind FSR0 or TBLPTR can end as a statement.
      {"signed *FSR0 %= k", _label_I_MOD24AS, I_MOD24AS, 0, "rv24fsr0", 0, I_CNST8, 9, false, "stmt", 2857, 12,
       true},
      {"unsigned *FSR0 %= k", _label_I_MOD24AU, I_MOD24AU, 0, "rv24fsr0", 0, I_CNST8, 9, false, "stmt", 2877, 13,
       true},
      {"signed *TBLPTR %= k", _label_I_MOD32AS, I_MOD32AS, 0, "rv32tblptr", 0, I_CNST8, 9, false, "stmt", 3045,
       17, true},
      {"unsigned *TBLPTR %= k", _label_I_MOD32AU, I_MOD32AU, 0, "rv32tblptr", 0, I_CNST8, 9, false, "stmt", 3065,
       13, true},
      // Through an 8-bit address a 16-bit /= 256 goes through icnst alone.
      {"unsigned word /= 256 through pram8", _label_I_DIV16AU, I_DIV16AU, I_IND16RAM8, "pram8", 0, I_CNST16, 256,
       false, "v16ram8", 2676, 9, true},
  });
}

} // namespace
