// The extended grammar's arithmetic, conversion and compare labellers on
// small trees: constants with forms of their own, duplicate rules that can
// never win, the step of an increment, and the signed byte-of-quotient form
// that is kept out of every derivation.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "codegen/match_engine.h"
#include "trees.h"

using namespace matcher_test;

namespace {

// A constant kid with no derivations of its own, so that only the rules
// that name the constant's operator apply.
pcodell_t *bare(Trees &t, int op, uint32_t value) {
  pcodell_t *p = t.inner(op);
  p->data.expr.cnst.value.value.word = value;
  return p;
}

struct Case {
  const char *what;
  int (*labeller)(pcodell_t *);
  int op;
  pcodell_t *(*left)(Trees &);
  pcodell_t *(*right)(Trees &);
  uint32_t cop;
  const char *goal;
  int rule;
  int cost;
};

void check(const Case &c) {
  Trees t;
  pcodell_t *node = t.node(c.op, c.left(t), c.right ? c.right(t) : nullptr);
  node->data.expr.cop = c.cop;
  label_with(c.labeller, node);
  EXPECT_EQ(rule(node, c.goal), c.rule) << c.what;
  EXPECT_EQ(cost(node, c.goal), c.cost) << c.what;
}

TEST(ExtendedArithmetic, ConstantOperandsTakeTheirOwnRules) {
  const Case cases[] = {
      // A stack word minus 1 into each target class (the operand at 3).
      {"stack word - 1 into a slot", _label_I_SUB16, I_SUB16,
       [](Trees &t) {
         return t.derived({{"v16stk_i", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST16, 1); }, 0, "rv16stk_i", 1069, 3 + 5},
      {"stack word - 1 into access RAM", _label_I_SUB16, I_SUB16,
       [](Trees &t) {
         return t.derived({{"v16stk_i", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST16, 1); }, 0, "rv16ram8", 1145, 3 + 5},
      {"stack word - 1 into banked RAM", _label_I_SUB16, I_SUB16,
       [](Trees &t) {
         return t.derived({{"v16stk_i", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST16, 1); }, 0, "rv16ram16", 1165, 3 + 6},
      {"stack word - 2", _label_I_SUB16, I_SUB16,
       [](Trees &t) {
         return t.derived({{"v16stk_i", 3}});
       },
       // The decrement cannot subtract another constant: no derivation.
       [](Trees &t) { return bare(t, I_CNST16, 2); }, 0, "rv16stk_i", 0, MATCH_NO_COST},
      {"banked byte - 0", _label_I_SUB8, I_SUB8,
       [](Trees &t) {
         return t.derived({{"v8ram16", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST8, 0); }, 0, "v8ram16", 590, 3},
      {"0xFF - frame byte", _label_I_SUB8, I_SUB8, [](Trees &t) { return bare(t, I_CNST8, 0xFF); },
       [](Trees &t) {
         return t.derived({{"v8stk_i", 3}});
       },
       0, "wreg_Z", 583, 3 + 2},
      // W times 2: the one-word add (642) beats the rotate (616).
      {"W * 2", _label_I_MUL8S, I_MUL8S,
       [](Trees &t) {
         return t.derived({{"wreg", 1}});
       },
       [](Trees &t) { return bare(t, I_CNST8, 2); }, 0, "wreg_Z", 642, 1 + 1},
      {"W * -4", _label_I_MUL8S, I_MUL8S,
       [](Trees &t) {
         return t.derived({{"wreg", 1}});
       },
       [](Trees &t) { return bare(t, I_CNST8, 0xFC); }, 0, "wreg_Z", 630, 1 + 4},
      {"16 * W", _label_I_MUL8U, I_MUL8U, [](Trees &t) { return bare(t, I_CNST8, 0x10); },
       [](Trees &t) {
         return t.derived({{"wreg", 1}});
       },
       0, "wreg", 675, 1 + 2},
      {"W / 0x20 unsigned", _label_I_DIV8U, I_DIV8U,
       [](Trees &t) {
         return t.derived({{"wreg", 1}});
       },
       [](Trees &t) { return bare(t, I_CNST8, 0x20); }, 0, "wreg_Z", 705, 1 + 3},
      {"x % -1 signed", _label_I_MOD8S, I_MOD8S,
       [](Trees &t) {
         return t.derived({{"v8stk_i", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST8, 0xFF); }, 0, "icnst", 709, 3},
      {"x % -1 unsigned", _label_I_MOD8U, I_MOD8U,
       [](Trees &t) {
         return t.derived({{"v8stk_i", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST8, 0xFF); }, 0, "icnst", 0, MATCH_NO_COST},
      {"long / 0x100", _label_I_DIV32U, I_DIV32U,
       [](Trees &t) {
         return t.derived({{"v32ram8", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST32, 0x100); }, 0, "rv32ram8", 1422, 3 + 7},
      {"-1 * long", _label_I_MUL32S, I_MUL32S, [](Trees &t) { return bare(t, I_CNST32, 0xFFFFFFFF); },
       [](Trees &t) {
         return t.derived({{"v32ram16", 3}});
       },
       0, "rv32ram16", 1419, 3 + 17},
      // Rule 845 has 840's pattern and cost: 840 is recorded.
      {"banked word + wregC", _label_I_cop16, I_cop16,
       [](Trees &t) {
         return t.derived({{"v16ram16", 3}});
       },
       [](Trees &t) {
         return t.derived({{"wregC", 1}});
       },
       B_ADD, "rv16ram8", 840, 3 + 1 + 7},
      {"banked word | wregC", _label_I_cop16, I_cop16,
       [](Trees &t) {
         return t.derived({{"v16ram16", 3}});
       },
       [](Trees &t) {
         return t.derived({{"wregC", 1}});
       },
       B_OR, "rv16ram8", 862, 3 + 1 + 7},
      {"stack word | wregC", _label_I_cop16, I_cop16,
       [](Trees &t) {
         return t.derived({{"v16stk_i", 3}});
       },
       [](Trees &t) {
         return t.derived({{"wregC", 1}});
       },
       B_OR, "rv16stk_i", 953, 3 + 1 + 6},
      {"stack word ^ wregC", _label_I_cop16, I_cop16,
       [](Trees &t) {
         return t.derived({{"v16stk_i", 3}});
       },
       [](Trees &t) {
         return t.derived({{"wregC", 1}});
       },
       B_XOR, "rv16stk_i", 954, 3 + 1 + 6},
      {"wregZE & slot, by sub-operator", _label_I_cop16, I_cop16,
       [](Trees &t) {
         return t.derived({{"wregZE", 1}});
       },
       [](Trees &t) {
         return t.derived({{"v16stk_i", 3}});
       },
       B_AND, "rv16ram8", 831, 1 + 3 + 3},
      {"target & 0xFFFF", _label_I_cop16, I_cop16,
       [](Trees &t) {
         return t.derived({{"rv16ram8", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST16, 0xFFFF); }, B_AND, "rv16ram8", 907, 3},
      {"byte & 0x10 as a bit mask", _label_I_cop8, I_cop8,
       [](Trees &t) {
         return t.derived({{"v8ram8", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST8, 0x10); }, B_AND, "bitmaskram8", 4090, 3},
      {"0xFF ^ banked byte", _label_I_cop8, I_cop8, [](Trees &t) { return bare(t, I_CNST8, 0xFF); },
       [](Trees &t) {
         return t.derived({{"v8ram16", 3}});
       },
       B_XOR, "wreg_Z", 508, 3 + 2},
  };
  for (const Case &c : cases)
    check(c);
}

TEST(ExtendedArithmetic, CompoundDivisionAndMultiplicationByPowersOfTwo) {
  struct Row {
    int (*labeller)(pcodell_t *);
    int op;
    uint32_t k;
    const char *goal;
    int rule;
    int cost; // above the address's 5
  };
  const Row rows[] = {
      // In place: the words of the shift by log2(k).
      {_label_I_MOD8AU, I_MOD8AU, 8, "v8ram8", 2673, 2},
      {_label_I_DIV8AU, I_DIV8AU, 8, "v8ram8", 2658, 4},
      {_label_I_DIV8AU, I_DIV8AU, 0x10, "v8ram8", 2658, 3},
      {_label_I_MUL8AS, I_MUL8AS, 0x40, "v8ram8", 2606, 4},
      // By -2: a shift by 1 and a negation; -128 is 0x80, a plain shift by 7.
      {_label_I_MUL8AS, I_MUL8AS, 0xFE, "v8ram8", 2611, 1 + 2},
      {_label_I_MUL8AS, I_MUL8AS, 0x80, "v8ram8", 2606, 3},
      {_label_I_MUL8AU, I_MUL8AU, 0xC0, "v8ram8", 2643, 1 + 4},
      // No power of two: the scalings stop on another constant, so they
      // drop out, and with nothing else in the tree there is no derivation.
      {_label_I_DIV8AU, I_DIV8AU, 6, "v8ram8", 0, MATCH_NO_COST - 5},
      {_label_I_MUL8AU, I_MUL8AU, 6, "v8ram8", 0, MATCH_NO_COST - 5},
      {_label_I_MUL8AS, I_MUL8AS, 0xFA, "v8ram8", 0, MATCH_NO_COST - 5},
      {_label_I_MOD8AU, I_MOD8AU, 6, "v8ram8", 0, MATCH_NO_COST - 5},
  };
  for (const Row &r : rows) {
    Trees t;
    pcodell_t *node = t.node(r.op, t.inner(I_IND8RAM8, t.derived({{"pram8", 5}})), bare(t, I_CNST8, r.k));
    label_with(r.labeller, node);
    EXPECT_EQ(rule(node, r.goal), r.rule) << r.op << " by " << r.k;
    EXPECT_EQ(cost(node, r.goal), 5 + r.cost) << r.op << " by " << r.k;
  }
}

TEST(ExtendedArithmetic, FormsThatDoNotReadTheirConstantDropAnother) {
  // The negations, doublings, shifts and halvings by a constant emit their
  // form without reading it, so another constant drops them: with nothing
  // else to derive the goal, there is no derivation at all.
  struct Row {
    int (*labeller)(pcodell_t *);
    int op;
    const char *kid;
    int constant_op;
    uint32_t k;
    const char *goal;
  };
  const Row rows[] = {
      {_label_I_MUL16S, I_MUL16S, "v16stk_i", I_CNST16, 0xFFFE, "rv16ram8"},
      {_label_I_MUL16S, I_MUL16S, "rv16ram16", I_CNST16, 0xFFFE, "rv16ram16"},
      {_label_I_MUL16S, I_MUL16S, "rv16ram8", I_CNST16, 3, "rv16ram8"},
      {_label_I_MUL16S, I_MUL16S, "rv16ram16", I_CNST16, 8, "rv16ram16"},
      {_label_I_MUL16S, I_MUL16S, "wregZE", I_CNST16, 0x300, "rv16ram16"},
      {_label_I_MUL16U, I_MUL16U, "wregZE", I_CNST16, 0x300, "rv16ram8"},
      {_label_I_DIV16S, I_DIV16S, "wregZE", I_CNST16, 3, "rv16ram16"},
      {_label_I_DIV16U, I_DIV16U, "wregZE", I_CNST16, 0x102, "rv16ram8"},
  };
  for (const Row &r : rows) {
    Trees t;
    pcodell_t *node = t.node(r.op, t.derived({{r.kid, 2}}), bare(t, r.constant_op, r.k));
    label_with(r.labeller, node);
    EXPECT_EQ(rule(node, r.goal), 0) << r.op << " of " << r.kid << " by " << r.k;
    EXPECT_EQ(cost(node, r.goal), MATCH_NO_COST) << r.op << " of " << r.kid << " by " << r.k;
  }
  // In place on a banked object.
  Trees t;
  pcodell_t *word = t.node(I_MUL16AS, t.inner(I_IND16RAM16, t.derived({{"pram16", 5}})), bare(t, I_CNST16, 3));
  label_with(_label_I_MUL16AS, word);
  EXPECT_EQ(cost(word, "v16ram16"), MATCH_NO_COST);
  pcodell_t *wide = t.node(I_MUL32AS, t.inner(I_IND32RAM16, t.derived({{"pram16", 5}})),
                           bare(t, I_CNST32, 0xFFFFFFFE));
  label_with(_label_I_MUL32AS, wide);
  EXPECT_EQ(cost(wide, "v32ram16"), MATCH_NO_COST);
}

TEST(ExtendedArithmetic, FormsThatStopOnAnotherConstantDropIt) {
  // The word add of 1, the compares with 0 and the byte moves of a shift by
  // 8 or 16 check their constant and stop on another: there the rule drops
  // out, and with nothing else to derive the goal there is no derivation.
  struct Row {
    int (*labeller)(pcodell_t *);
    int op;
    const char *kid;
    int constant_op;
    uint32_t passes, fails;
    const char *goal;
    int rule;
    int cost; // above the kid's 2
  };
  const Row rows[] = {
      {_label_I_cop16, I_cop16, "v16stk_i", I_CNST16, 1, 2, "rv16ram8", 890, 5},
      {_label_I_LT16U, I_LT16U, "v16stk_i", I_CNST16, 0, 5, "bcarry", 1711, 1},
      {_label_I_GT16U, I_GT16U, "v16stk_i", I_CNST16, 0, 5, "bnzero", 1829, 2},
      {_label_I_SHR32, I_SHR32, "v32ram16", I_CNST8, 16, 12, "rv32ram8", 3616, 7},
      {_label_I_LT16S, I_LT16S, "v16ram16", I_CNST16, 0, 5, "bcarry", 1722, 2},
      {_label_I_LT16S, I_LT16S, "v16stk_i", I_CNST16, 0, 0x8000, "bcarry", 1770, 1},
      // The copies, rotations and constant results of a byte by a constant
      // do not read it: another is dropped as well.
      {_label_I_MUL8S, I_MUL8S, "wreg", I_CNST8, 8, 9, "wreg_Z", 620, 4},
      {_label_I_MUL8S, I_MUL8S, "wreg", I_CNST8, 0xF8, 0xF9, "wreg_Z", 632, 5},
      {_label_I_MUL8U, I_MUL8U, "wreg", I_CNST8, 0x80, 0x81, "wreg_Z", 680, 2},
      {_label_I_DIV8U, I_DIV8U, "wreg", I_CNST8, 2, 3, "wreg_Z", 701, 2},
      {_label_I_DIV8S, I_DIV8S, "wreg", I_CNST8, 0xFF, 0xFE, "wreg_Z", 694, 1},
      {_label_I_MUL8U, I_MUL8U, "rv8fsr0", I_CNST8, 1, 3, "rv8fsr0", 662, 0},
      {_label_I_DIV8S, I_DIV8S, "v8stk_i", I_CNST8, 1, 2, "v8stk_i", 691, 0},
      {_label_I_MOD8U, I_MOD8U, "rv8tblptr", I_CNST8, 1, 2, "icnst", 715, 0},
  };
  for (const Row &r : rows) {
    for (uint32_t k : {r.passes, r.fails}) {
      Trees t;
      pcodell_t *node = t.node(r.op, t.derived({{r.kid, 2}}), bare(t, r.constant_op, k));
      if (r.op == I_cop16)
        node->data.expr.cop = B_ADD;
      label_with(r.labeller, node);
      bool passes = k == r.passes;
      EXPECT_EQ(rule(node, r.goal), passes ? r.rule : 0) << r.rule << " by " << k;
      EXPECT_EQ(cost(node, r.goal), passes ? 2 + r.cost : MATCH_NO_COST) << r.rule << " by " << k;
    }
  }
  // x /= 256 in place moves the bytes without reading the divisor.
  for (uint32_t k : {0x100u, 0x200u}) {
    Trees t;
    pcodell_t *node = t.node(I_DIV16AU, t.inner(I_IND16RAM16, t.derived({{"pram16", 5}})), bare(t, I_CNST16, k));
    label_with(_label_I_DIV16AU, node);
    EXPECT_EQ(cost(node, "v16ram16"), k == 0x100 ? 5 + 4 : MATCH_NO_COST) << k;
  }
  // 0 > x checks its left constant; the stores of a word pattern check theirs.
  for (uint32_t k : {0u, 1u}) {
    Trees t;
    pcodell_t *node = t.node(I_GT16S, bare(t, I_CNST16, k), t.derived({{"v16stk_i", 2}}));
    label_with(_label_I_GT16S, node);
    EXPECT_EQ(rule(node, "bcarry"), k == 0 ? 1886 : 0) << k;
    EXPECT_EQ(cost(node, "bcarry"), k == 0 ? 2 + 1 : MATCH_NO_COST) << k;
  }
  for (uint32_t k : {0u, 0xFFu, 0xFF00u, 0xFFFFu, 0x12u}) {
    Trees t;
    pcodell_t *node = t.node(I_MOV16, t.inner(I_IND16RAM8, t.derived({{"pram8", 5}})), bare(t, I_CNST16, k));
    label_with(_label_I_MOV16, node);
    int want = k == 0 ? 241 : k == 0xFF ? 242 : k == 0xFF00 ? 243 : k == 0xFFFF ? 244 : 0;
    EXPECT_EQ(rule(node, "icnst"), want) << k;
    EXPECT_EQ(cost(node, "icnst"), want ? 5 + 2 : MATCH_NO_COST) << k;
  }
  // So do the stores of the byte 0 (CLRF) and 0xFF (SETF), wherever the
  // destination lies.
  struct Store {
    int ind; // 0: the destination class is the left kid itself
    const char *dst;
    int zero_rule; // the rule for 0xFF follows it
    int cost;
  };
  const Store stores[] = {
      {I_IND8RAM8, "pram8", 188, 1}, {I_IND8RAM16, "pram16", 201, 2}, {I_IND8RAM16, "pstk_i", 208, 1},
      {0, "rv8fsr0", 218, 1},        {0, "rv8tblptr", 229, 2},
  };
  for (const Store &st : stores) {
    for (uint32_t k : {0u, 0xFFu, 0x12u}) {
      Trees t;
      pcodell_t *dst = t.derived({{st.dst, 5}});
      if (st.ind != 0)
        dst = t.inner(st.ind, dst);
      pcodell_t *node = label_with(_label_I_MOV8, t.node(I_MOV8, dst, bare(t, I_CNST8, k)));
      int want = k == 0 ? st.zero_rule : k == 0xFF ? st.zero_rule + 1 : 0;
      EXPECT_EQ(rule(node, "icnst"), want) << st.dst << " " << k;
      EXPECT_EQ(cost(node, "icnst"), want ? 5 + st.cost : MATCH_NO_COST) << st.dst << " " << k;
    }
  }
  // So do the byte identities, constant results, one-instruction forms and
  // single-bit masks of add, and, or and xor, on another constant (0x12
  // passes no test) and on another sub-operator. A family's rules take its
  // classes in order, the constant right and then left.
  struct Form {
    const char *operand;
    int rule; // the constant on the left: the next rule
    int cost; // above the operand's 2
  };
  struct Family {
    uint32_t cop, k;
    uint32_t other_cop; // gives no derivation of the goal with k
    const char *goal;   // nullptr: the operand's class
    bool both_sides;
    std::vector<Form> forms;
  };
  auto from = [](int first, std::vector<Form> forms) {
    for (Form &f : forms)
      f.rule += first;
    return forms;
  };
  const std::vector<Form> same = {{"s8ram8", 0, 0},  {"v8ram8", 2, 0},  {"v8ram16", 4, 0},
                                  {"v8stk_i", 6, 0}, {"rv8fsr0", 8, 0}, {"rv8tblptr", 10, 0}};
  const std::vector<Form> one_op = {{"s8ram8", 0, 1},  {"v8ram8", 2, 1},  {"v8ram16", 4, 2},
                                    {"v8stk_i", 6, 1}, {"rv8fsr0", 8, 1}, {"rv8tblptr", 10, 2}};
  const Family families[] = {
      {B_AND, 0, B_OR, "icnst", true, {{"dontcare8", 475, 0}}},
      {B_AND, 0xFF, B_OR, nullptr, true, from(477, same)},
      {B_OR, 0xFF, B_AND, "icnst", true, {{"dontcare8", 489, 0}}},
      {B_OR,
       0,
       B_AND,
       nullptr,
       true,
       {{"wreg", 491, 0},
        {"v8ram8", 493, 0},
        {"v8ram16", 495, 0},
        {"v8stk_i", 497, 0},
        {"rv8fsr0", 499, 0},
        {"rv8tblptr", 501, 0}}},
      {B_XOR, 0xFF, B_OR, "wreg_Z", true, from(503, one_op)},
      {B_XOR, 0, B_AND, nullptr, true, from(515, same)},
      {B_ADD, 1, B_OR, "wreg_Z", true, from(527, one_op)},
      {B_ADD, 0xFF, B_OR, "wreg_Z", true, from(539, one_op)},
      {B_ADD, 0, B_AND, nullptr, true, from(551, same)},
      {B_AND, 0x10, B_OR, nullptr, false, {{"v8ram8", 4090, 0}, {"v8ram16", 4091, 0}, {"v8stk_i", 4092, 0}}},
  };
  const char *masks[] = {"bitmaskram8", "bitmaskram16", "bitmaskstk_i"};
  for (const Family &fam : families) {
    for (size_t i = 0; i < fam.forms.size(); ++i) {
      const Form &f = fam.forms[i];
      const char *goal = fam.goal ? fam.goal : fam.both_sides ? f.operand : masks[i];
      for (bool left : {false, true}) {
        if (left && !fam.both_sides)
          continue;
        for (auto [cop, k] :
             {std::pair{fam.cop, fam.k}, std::pair{fam.cop, 0x12u}, std::pair{fam.other_cop, fam.k}}) {
          Trees t;
          pcodell_t *x = t.derived({{f.operand, 2}});
          pcodell_t *c = bare(t, I_CNST8, k);
          pcodell_t *node = left ? t.node(I_cop8, c, x) : t.node(I_cop8, x, c);
          node->data.expr.cop = cop;
          label_with(_label_I_cop8, node);
          bool passes = cop == fam.cop && k == fam.k;
          int want = passes ? f.rule + (left ? 1 : 0) : 0;
          EXPECT_EQ(rule(node, goal), want) << f.rule << (left ? " left" : "") << ": " << cop << " by " << k;
          EXPECT_EQ(cost(node, goal), passes ? 2 + f.cost : MATCH_NO_COST)
              << f.rule << (left ? " left" : "") << ": " << cop << " by " << k;
        }
      }
    }
  }
}

TEST(ExtendedArithmetic, DuplicateSubtractionRulesAreNeverRecorded) {
  // 1140 repeats 1026 and 1162 repeats 1027 at the same cost.
  Trees t;
  pcodell_t *a = label_with(_label_I_SUB16,
                            t.node(I_SUB16, t.derived({{"v16ram8", 2}}), t.derived({{"v16stk_i", 1}})));
  EXPECT_EQ(rule(a, "rv16ram8"), 1026);
  pcodell_t *b = label_with(_label_I_SUB16,
                            t.node(I_SUB16, t.derived({{"v16ram16", 2}}), t.derived({{"v16stk_i", 1}})));
  EXPECT_EQ(rule(b, "rv16ram16"), 1027);
  EXPECT_EQ(cost(b, "rv16ram16"), 2 + 1 + 10);
}

TEST(ExtendedArithmetic, SixteenBitStepsOtherThanOneCostMore) {
  for (int32_t step : {1, 2}) {
    Trees t;
    pcodell_t *node = t.node(I_PREINC16RAM, t.derived({{"v16stk_i", 3}}));
    node->data.expr.step = step;
    label_with(_label_I_PREINC16RAM, node);
    EXPECT_EQ(rule(node, "rv16ram16"), 1222) << step;
    EXPECT_EQ(cost(node, "rv16ram16"), 3 + 7 + (step == 1 ? 0 : 1)) << step;
  }
}

TEST(ExtendedCompares, ConstantsAndWidenedBytes) {
  const Case cases[] = {
      // Equality with 0xFFFF has its own rule; other constants count their
      // non-zero bytes.
      {"banked word == 0xFFFF", _label_I_EQ16, I_EQ16,
       [](Trees &t) {
         return t.derived({{"v16ram16", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST16, 0xFFFF); }, 0, "bzero", 1893, 3 + 4},
      {"banked word == 0x1200", _label_I_EQ16, I_EQ16,
       [](Trees &t) {
         return t.derived({{"v16ram16", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST16, 0x1200); }, 0, "bzero", 1894, 3 + 5},
      {"banked word == 0x1234", _label_I_EQ16, I_EQ16,
       [](Trees &t) {
         return t.derived({{"v16ram16", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST16, 0x1234); }, 0, "bzero", 1894, 3 + 6},
      {"stack word < 0 unsigned", _label_I_LT16U, I_LT16U,
       [](Trees &t) {
         return t.derived({{"v16stk_i", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST16, 0); }, 0, "bcarry", 1711, 3 + 1},
      {"byte < 0 signed", _label_I_LT8S, I_LT8S,
       [](Trees &t) {
         return t.derived({{"v8ram8", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST8, 0); }, 0, "bcarry", 1541, 3 + 1},
      {"stack long < 0 unsigned", _label_I_LT32U, I_LT32U,
       [](Trees &t) {
         return t.derived({{"v32stk_i", 3}});
       },
       [](Trees &t) { return bare(t, I_CNST32, 0); }, 0, "bcarry", 2196, 3 + 1},
      {"widened frame byte > word", _label_I_GT16S, I_GT16S,
       [](Trees &t) {
         return t.inner(I_C8TO16S, t.derived({{"v8stk_i", 3}}));
       },
       [](Trees &t) {
         return t.derived({{"v16stk_i", 2}});
       },
       0, "bncarry", 1855, 3 + 2 + 10},
      {"float equality", _label_I_EQF, I_EQF,
       [](Trees &t) {
         return t.derived({{"marg32", 3}});
       },
       [](Trees &t) {
         return t.derived({{"marg32", 2}});
       },
       0, "wregZE", 4322, 3 + 2 + 2},
  };
  for (const Case &c : cases)
    check(c);
}

TEST(ExtendedConversions, ByteOfAQuotientBy256) {
  // The unsigned high byte of a banked word divided by 256 is a byte move
  // (1198); the signed one (1193) would round a negative word down, so it
  // never wins and the quotient goes through the library instead.
  for (int op : {I_DIV16U, I_DIV16S}) {
    Trees t;
    pcodell_t *word = t.node(I_IND16RAM16, t.ident(I_IDRAM16));
    pcodell_t *div = t.node(op, word, t.cnst(I_CNST16, 256));
    pcodell_t *cast = t.node(I_C16TO8, div);
    _label(cast);
    if (op == I_DIV16U) {
      EXPECT_EQ(rule(cast, "v8ram16"), 1198);
      EXPECT_EQ(cost(cast, "v8ram16"), cost(word, "v16ram16"));
    } else {
      EXPECT_NE(rule(cast, "v8ram16"), 1193);
      EXPECT_LT(cost(cast, "v8ram16"), 10000);
    }
  }
}

TEST(ExtendedConversions, LowByteOfAWideAndWithLowBytesAllOnes) {
  for (uint32_t k : {0x123456FFu, 0x12345678u}) {
    Trees t;
    pcodell_t *cop = t.inner(I_cop32, t.derived({{"v32ram8", 3}}), bare(t, I_CNST32, k));
    cop->data.expr.cop = B_AND;
    pcodell_t *cast = label_with(_label_I_C32TO8, t.node(I_C32TO8, cop));
    EXPECT_EQ(rule(cast, "wreg"), 1354) << k;
    EXPECT_EQ(cost(cast, "wreg"), 3 + ((k & 0xFF) == 0xFF ? 1 : 1000)) << k;
  }
}

} // namespace
