// The traditional grammar's labellers of casts, compares, the commutative
// operators, complements, bit fields and switches on small trees: the
// constant and sub-operator tests, the computed costs, the asymmetric compare
// costs, and the rules that tie or never win.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "codegen/match_engine.h"
#include "special8_forms.h"
#include "compare_forms.h"
#include "trees.h"
#include "translate/pcodell.h"

using namespace matcher_test;

namespace {

using Costs = std::vector<std::pair<const char *, int>>;

// A node of the operator whose state holds the derivations given, as if
// its own labeller had run.
pcodell_t *kid(Trees &t, int op, const Costs &costs, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  pcodell_t *p = t.derived(costs);
  p->opcode = op;
  p->left = left;
  p->right = right;
  return p;
}

// A constant with no derivations, so that only the rules naming its
// operator apply.
pcodell_t *bare(Trees &t, int op, uint32_t value) {
  pcodell_t *p = t.inner(op);
  p->data.expr.cnst.value.value.word = value;
  return p;
}

// A constant as its labeller and chain rules leave it: an integer and
// general constant at no cost, and a byte also in W for one word.
pcodell_t *constant(Trees &t, int op, uint32_t value) {
  pcodell_t *p = op == I_CNST8 ? kid(t, op, {{"icnst", 0}, {"gcnst", 0}, {"wreg", 1}})
                               : kid(t, op, {{"icnst", 0}, {"gcnst", 0}});
  p->data.expr.cnst.value.value.word = value;
  return p;
}

// A commutative node of the sub-operator given over two kids.
pcodell_t *cop(Trees &t, int op, uint32_t sub, pcodell_t *left, pcodell_t *right) {
  pcodell_t *p = t.node(op, left, right);
  p->data.expr.cop = sub;
  return p;
}

// What a labelled node should record for a nonterminal.
struct Want {
  const char *nt;
  int rule;
  int cost;
};

void expect(const pcodell_t *node, std::initializer_list<Want> wants, const std::string &what) {
  for (const Want &w : wants) {
    EXPECT_EQ(rule(node, w.nt), w.rule) << what << ": " << w.nt;
    EXPECT_EQ(cost(node, w.nt), w.cost) << what << ": " << w.nt;
  }
}

// The 16-bit value of the constant in an I_EQ16 case and what it records.
struct ConstCase {
  uint32_t k;
  int rule;
  int cost;
};

} // namespace

TEST(TraditionalCasts, TheLowByteOfAWordDividedBy256IsItsHighByte) {
  // v is a banked word at cost 3; the division itself derives nothing but
  // v16ram16 at 120, as if it went through the library into a temporary.
  struct Case {
    int div;
    uint32_t k;
    int rule;
    int cost;
  };
  const Case cases[] = {
      {I_DIV16U, 256, 1164, 3},                             // the high byte where it lies
      {I_DIV16U, 255, 490, 120},                            // 1164 does not match: the quotient's own low byte
      {I_DIV16U, 512, 490, 120}, {I_DIV16S, 256, 490, 120}, // the signed form never matches
      {I_DIV16S, 255, 490, 120},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *div = kid(t, c.div, {{"v16ram16", 120}}, t.derived({{"v16ram16", 3}}), bare(t, I_CNST16, c.k));
    pcodell_t *node = label_with(_label_I_C16TO8, t.node(I_C16TO8, div));
    expect(node, {{"v8ram16", c.rule, c.cost}}, std::to_string(c.div) + " by " + std::to_string(c.k));
  }
  // Where the quotient has no derivation of its own: the unsigned rule is
  // dropped for another constant (its action cannot take another byte), the
  // signed ones for every constant, 256 included (the high byte rounds a
  // negative word down).
  struct Bare {
    int div;
    uint32_t k;
    const char *word;
    Want want;
  };
  const Bare bare_cases[] = {
      {I_DIV16U, 255, "v16ram16", {"v8ram16", 0, MATCH_NO_COST}},
      {I_DIV16U, 512, "v16ram16", {"v8ram16", 0, MATCH_NO_COST}},
      {I_DIV16U, 256, "v16ram8", {"v8ram8", 1165, 3}},
      {I_DIV16U, 256, "v16stk", {"v8stk", 1166, 3}},
      {I_DIV16S, 256, "v16ram16", {"v8ram16", 0, MATCH_NO_COST}},
      {I_DIV16S, 256, "v16ram8", {"v8ram8", 0, MATCH_NO_COST}},
      {I_DIV16S, 256, "v16stk", {"v8stk", 0, MATCH_NO_COST}},
  };
  for (const Bare &c : bare_cases) {
    Trees t;
    pcodell_t *div = t.inner(c.div, t.derived({{c.word, 3}}), bare(t, I_CNST16, c.k));
    pcodell_t *node = label_with(_label_I_C16TO8, t.node(I_C16TO8, div));
    expect(node, {c.want}, std::string(c.word) + " " + std::to_string(c.div) + " by " + std::to_string(c.k));
  }
}

TEST(TraditionalCasts, TheLowByteOfAMaskedLongNeedsAMaskEndingIn0xFF) {
  struct Case {
    uint32_t sub;
    uint32_t k;
    int cost;
  };
  const Case cases[] = {
      {B_AND, 0x12FF, 4 + 1},
      {B_AND, 0xFF, 4 + 1},
      {B_AND, 0x12FE, 4 + 1000},
      {B_OR, 0x12FF, 4 + 1000},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *masked = cop(t, I_cop32, c.sub, t.derived({{"v32ram8", 4}}), bare(t, I_CNST32, c.k));
    masked->state = Trees::fresh_state();
    pcodell_t *node = label_with(_label_I_C32TO8, t.node(I_C32TO8, masked));
    expect(node, {{"wreg", 1381, c.cost}}, std::to_string(c.sub) + " " + std::to_string(c.k));
  }
  // In banked RAM the move costs one more (1382).
  Trees t;
  pcodell_t *v = t.derived({{"v32ram16", 4}});
  pcodell_t *masked = cop(t, I_cop32, B_AND, v, bare(t, I_CNST32, 0xFF));
  masked->state = Trees::fresh_state();
  expect(label_with(_label_I_C32TO8, t.node(I_C32TO8, masked)), {{"wreg", 1382, 4 + 2}}, "banked");
}

TEST(TraditionalCasts, ExtensionsAndTruncationsTakeTheirRuleCosts) {
  struct Case {
    const char *what;
    int (*labeller)(pcodell_t *);
    int op;
    Costs kid;
    Want want;
  };
  const Case cases[] = {
      {"zero-extended access byte", _label_I_C8TO16U, I_C8TO16U, {{"rv8ram8", 2}}, {"rv16ram8", 538, 2 + 1}},
      {"zero-extended banked byte", _label_I_C8TO16U, I_C8TO16U, {{"rv8ram16", 2}}, {"rv16ram16", 539, 2 + 2}},
      {"W zero-extended", _label_I_C8TO32U, I_C8TO32U, {{"wreg", 2}}, {"wregZE", 543, 2}},
      {"W sign-extended", _label_I_C8TO16S, I_C8TO16S, {{"wreg", 2}}, {"rv16ram8", 552, 2 + 5}},
      {"access byte sign-extended", _label_I_C8TO16S, I_C8TO16S, {{"rv8ram8", 2}}, {"rv16ram8", 554, 2 + 3}},
      {"long sign-extended from a short long",
       _label_I_C24TO32S,
       I_C24TO32S,
       {{"rv24ram16", 2}},
       {"rv32ram16", 569, 2 + 4}},
      {"low byte of a frame word at 0", _label_I_C16TO8, I_C16TO8, {{"v16stk0", 2}}, {"v8stk0", 492, 2}},
      {"low byte of a product", _label_I_C16TO8, I_C16TO8, {{"prod", 2}}, {"prodl", 488, 2}},
      {"low word of a long behind TBLPTR",
       _label_I_C32TO16,
       I_C32TO16,
       {{"rv32tblptr", 2}},
       {"rv16tblptr", 526, 2}},
      {"a constant stays a constant", _label_I_C32TO24, I_C32TO24, {{"gcnst", 0}}, {"gcnst", 536, 0}},
      {"a float from an integer", _label_I_C16STOF, I_C16STOF, {{"aarg16", 2}}, {"aargF", 573, 2 + 1}},
      {"an integer from a float", _label_I_CFTO32, I_CFTO32, {{"aargF", 2}}, {"aarg32", 581, 2 + 1}},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *node = label_with(c.labeller, t.node(c.op, t.derived(c.kid)));
    expect(node, {c.want}, c.what);
  }
  // The low byte of a complemented frame word reached through its address.
  Trees t;
  pcodell_t *com = t.inner(I_COM16, t.inner(I_IND16RAM16, t.derived({{"pstk", 1}})));
  expect(label_with(_label_I_C16TO8, t.node(I_C16TO8, com)), {{"wreg", 3350, 1 + 2}}, "~*p");
  pcodell_t *sum = t.inner(I_cop16, t.derived({{"v16ram8", 1}}), t.derived({{"icnst", 0}}));
  expect(label_with(_label_I_C16TO8, t.node(I_C16TO8, sum)), {{"wreg", 989, 1 + 6}}, "(char)(x + k)");
}

TEST(TraditionalStatementOperators, DeriveStatementsDirectlyOrThroughTheirChains) {
  Trees t;
  expect(label_with(_label_I_JMP, t.node(I_JMP)), {{"stmt", 1608, 1}}, "jump");
  expect(label_with(_label_I_LABEL, t.node(I_LABEL)), {{"label", 15, 0}, {"stmt", 14, 0}}, "label");
  expect(label_with(_label_I_BFUNCT, t.node(I_BFUNCT)), {{"stmt", 1, 0}}, "begin");
  expect(label_with(_label_I_EFUNCT, t.node(I_EFUNCT)), {{"stmt", 2, 0}}, "end");
  expect(label_with(_label_I_PRAGMA, t.node(I_PRAGMA)), {{"stmt", 4, 0}}, "pragma");
  expect(label_with(_label_I_ENUM_LABEL, t.node(I_ENUM_LABEL, t.derived({{"stmt", 3}}))),
         {{"builtin", 3983, 3}, {"stmt", 3982, 3}}, "enum label");
}

TEST(TraditionalCompares, FloatingPointComparesYieldOnlyTheZeroFlag) {
  struct Case {
    int (*labeller)(pcodell_t *);
    int op;
    int rule;
  };
  for (const Case &c :
       {Case{_label_I_LTF, I_LTF, 1603}, Case{_label_I_GTF, I_GTF, 1604}, Case{_label_I_EQF, I_EQF, 1605}}) {
    Trees t;
    pcodell_t *node = label_with(c.labeller,
                                 t.node(c.op, t.derived({{"v32ram16", 2}}), t.derived({{"bargF", 3}})));
    EXPECT_EQ(rule(node, "bzero"), c.rule);
    EXPECT_EQ(cost(node, "bzero"), 2 + 3 + 11);
    EXPECT_EQ(cost(node, "bcarry"), 32767);
    EXPECT_EQ(cost(node, "bncarry"), 32767);
    // A right operand that is not in the B registers gives nothing at all.
    pcodell_t *other = label_with(c.labeller,
                                  t.node(c.op, t.derived({{"v32ram16", 2}}), t.derived({{"v32ram16", 0}})));
    expect_derivations(other, {});
  }
}

TEST(TraditionalCompares, AWordEqualsAConstantByItsNonZeroBytes) {
  // A word at 0 against a constant that is also a general constant. In
  // banked RAM 0xFFFF is an increment (1767); else 1768 costs 4 plus one per
  // non-zero byte, and at 6 for 0x1234 it ties the general rule 1766, which
  // comes first. In access RAM 1770 costs 3 plus the same (tying 1769 at 5);
  // through FSR0 1771 has no rival.
  const ConstCase banked[] = {
      {0xFFFF, 1767, 4}, {0x0000, 1768, 4}, {0x00FF, 1768, 5}, {0xFF00, 1768, 5}, {0x1234, 1766, 6},
  };
  const ConstCase access[] = {
      {0x0000, 1770, 3}, {0x00FF, 1770, 4}, {0xFF00, 1770, 4}, {0x1234, 1769, 5}, {0xFFFF, 1769, 5},
  };
  const ConstCase fsr0[] = {{0x0000, 1771, 3}, {0x0100, 1771, 4}, {0xFFFF, 1771, 5}};
  struct Operand {
    const char *nt;
    const ConstCase *begin;
    const ConstCase *end;
  };
  for (const Operand &o : {Operand{"v16ram16", std::begin(banked), std::end(banked)},
                           Operand{"v16ram8", std::begin(access), std::end(access)},
                           Operand{"rv16fsr0", std::begin(fsr0), std::end(fsr0)}}) {
    for (const ConstCase *c = o.begin; c != o.end; ++c) {
      Trees t;
      pcodell_t *node = label_with(_label_I_EQ16,
                                   t.node(I_EQ16, t.derived({{o.nt, 0}}), constant(t, I_CNST16, c->k)));
      expect(node, {{"bzero", c->rule, c->cost}}, std::string(o.nt) + " == " + std::to_string(c->k));
    }
  }
}

TEST(TraditionalCompares, ConstantTestsPickTheShortForms) {
  struct Case {
    const char *what;
    int (*labeller)(pcodell_t *);
    int op;
    bool constant_left;
    Costs operand;
    int cnst;
    uint32_t k;
    Want want;
  };
  const Case cases[] = {
      // An 8-bit equality with 1 is a decrement's zero flag; with 2 the
      // constant goes into W (1 word) and rule 1688 or 1692 compares.
      {"x == 1", _label_I_EQ8, I_EQ8, false, {{"v8ram8", 0}}, I_CNST8, 1, {"bzero", 1701, 1}},
      {"x == 2", _label_I_EQ8, I_EQ8, false, {{"v8ram8", 0}}, I_CNST8, 2, {"bzero", 1688, 1 + 1}},
      {"1 == x", _label_I_EQ8, I_EQ8, true, {{"v8ram8", 0}}, I_CNST8, 1, {"bzero", 1702, 1}},
      {"2 == x", _label_I_EQ8, I_EQ8, true, {{"v8ram8", 0}}, I_CNST8, 2, {"bzero", 1692, 1 + 1}},
      {"0x101 == x", _label_I_EQ8, I_EQ8, true, {{"v8stk", 0}}, I_CNST8, 0x101, {"bzero", 1696, 2}},
      // A signed byte below 0 is its sign bit in the carry; below -1 it is
      // a compare through W.
      {"x < 0", _label_I_LT8S, I_LT8S, false, {{"v8ram8", 0}}, I_CNST8, 0, {"bcarry", 1674, 1}},
      {"x < -1", _label_I_LT8S, I_LT8S, false, {{"v8ram8", 0}}, I_CNST8, 0xFF, {"bncarry", 1675, 1 + 7}},
      {"banked x < 0", _label_I_LT8S, I_LT8S, false, {{"v8ram16", 0}}, I_CNST8, 0, {"bnzero", 1677, 2}},
      {"banked x < 0 in the carry",
       _label_I_LT8S,
       I_LT8S,
       false,
       {{"v8ram16", 0}},
       I_CNST8,
       0,
       {"bcarry", 1673, 2}},
      // The sign bit of a wider value; the actions check the constant 0 and
      // stop on another, so a failing test drops them.
      {"word < 0", _label_I_LT16S, I_LT16S, false, {{"v16ram16", 0}}, I_CNST16, 0, {"bnzero", 1736, 2}},
      {"word < 0x10000",
       _label_I_LT16S,
       I_LT16S,
       false,
       {{"v16ram16", 0}},
       I_CNST16,
       0x10000,
       {"bnzero", 1736, 2}},
      {"word < 1", _label_I_LT16S, I_LT16S, false, {{"v16ram16", 0}}, I_CNST16, 1, {"bnzero", 0, MATCH_NO_COST}},
      {"word < 1 by the general rule",
       _label_I_LT16S,
       I_LT16S,
       false,
       {{"v16ram16", 0}},
       I_CNST16,
       1,
       {"bncarry", 1733, 10}},
      {"short long < 0", _label_I_LT24S, I_LT24S, false, {{"v24ram16", 0}}, I_CNST24, 0, {"bnzero", 1854, 2}},
      {"short long < 1",
       _label_I_LT24S,
       I_LT24S,
       false,
       {{"v24ram16", 0}},
       I_CNST24,
       1,
       {"bnzero", 0, MATCH_NO_COST}},
      {"long < 0", _label_I_LT32S, I_LT32S, false, {{"v32ram16", 0}}, I_CNST32, 0, {"bnzero", 1981, 2}},
      {"long < 0x100000000",
       _label_I_LT32S,
       I_LT32S,
       false,
       {{"v32ram16", 0}},
       I_CNST32,
       0x80000000,
       {"bnzero", 0, MATCH_NO_COST}},
      // No test: every constant costs 5.
      {"*p > 0", _label_I_GT16U, I_GT16U, false, {{"rv16fsr0", 0}}, I_CNST16, 0, {"bncarry", 1743, 5}},
      {"*p > 0x1234", _label_I_GT16U, I_GT16U, false, {{"rv16fsr0", 0}}, I_CNST16, 0x1234, {"bncarry", 1743, 5}},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *x = t.derived(c.operand);
    pcodell_t *k = constant(t, c.cnst, c.k);
    pcodell_t *node = label_with(c.labeller, c.constant_left ? t.node(c.op, k, x) : t.node(c.op, x, k));
    expect(node, {c.want}, c.what);
  }
}

TEST(TraditionalCompares, ShortFormsDropAnotherConstant) {
  const ShortFormCase cases[] = {
      {_label_I_LT8S, I_LT8S, false, "v8ram16", I_CNST8, 0, 0x80, "bcarry", 1673},
      {_label_I_LT8S, I_LT8S, false, "v8ram8", I_CNST8, 0, 1, "bcarry", 1674},
      {_label_I_LT8S, I_LT8S, false, "v8ram16", I_CNST8, 0, 0xFF, "bnzero", 1677},
      {_label_I_EQ8, I_EQ8, false, "v8stk", I_CNST8, 1, 0, "bzero", 1695},
      {_label_I_EQ8, I_EQ8, true, "v8stk", I_CNST8, 1, 2, "bzero", 1696},
      {_label_I_EQ8, I_EQ8, false, "v8stk0", I_CNST8, 1, 0xFF, "bzero", 1697},
      {_label_I_EQ8, I_EQ8, true, "v8stk0", I_CNST8, 1, 0x81, "bzero", 1698},
      {_label_I_EQ8, I_EQ8, false, "rv8fsr0", I_CNST8, 1, 2, "bzero", 1699},
      {_label_I_EQ8, I_EQ8, true, "rv8fsr0", I_CNST8, 1, 0, "bzero", 1700},
      {_label_I_EQ8, I_EQ8, false, "v8ram8", I_CNST8, 1, 3, "bzero", 1701},
      {_label_I_EQ8, I_EQ8, true, "v8ram8", I_CNST8, 1, 0x10, "bzero", 1702},
      {_label_I_EQ8, I_EQ8, false, "v8ram16", I_CNST8, 1, 0x80, "bzero", 1703},
      {_label_I_EQ8, I_EQ8, true, "v8ram16", I_CNST8, 1, 0xFE, "bzero", 1704},
      {_label_I_LT16S, I_LT16S, false, "v16ram16", I_CNST16, 0, 0x8000, "bnzero", 1736},
      {_label_I_EQ16, I_EQ16, false, "v16ram16", I_CNST16, 0xFFFF, 0xFFFE, "bzero", 1767},
      {_label_I_LT24S, I_LT24S, false, "v24ram16", I_CNST24, 0, 0xFFFFFF, "bnzero", 1854},
      {_label_I_LT32S, I_LT32S, false, "v32ram16", I_CNST32, 0, 0x100, "bnzero", 1981},
  };
  expect_short_forms(cases);
}

TEST(TraditionalCompares, OperandOrderChangesTheCost) {
  struct Case {
    const char *what;
    int (*labeller)(pcodell_t *);
    int op;
    const char *left;
    const char *right;
    Want want;
  };
  const Case cases[] = {
      {"access < banked", _label_I_LT32U, I_LT32U, "v32ram8", "v32ram16", {"bncarry", 1940, 8}},
      {"banked < access", _label_I_LT32U, I_LT32U, "v32ram16", "v32ram8", {"bncarry", 1939, 9}},
      {"access > banked", _label_I_GT32U, I_GT32U, "v32ram8", "v32ram16", {"bncarry", 1984, 9}},
      {"signed less", _label_I_LT32S, I_LT32S, "v32ram8", "v32ram8", {"bncarry", 1964, 14}},
      {"signed greater", _label_I_GT32S, I_GT32S, "v32ram8", "v32ram8", {"bncarry", 2008, 12}},
      {"equal, banked first", _label_I_EQ32, I_EQ32, "v32ram16", "v32ram8", {"bzero", 2027, 12}},
      {"short long, constant first", _label_I_EQ24, I_EQ24, "gcnst", "v24ram16", {"bzero", 1916, 9}},
      {"short long < constant", _label_I_LT24U, I_LT24U, "v24ram8", "icnst", {"bncarry", 1828, 6}},
      {"constant < short long", _label_I_LT24U, I_LT24U, "icnst", "v24ram8", {"bncarry", 1833, 7}},
      {"signed word, W", _label_I_LT16S, I_LT16S, "v16ram16", "wregZE", {"bncarry", 1729, 9}},
      {"frame words", _label_I_EQ16, I_EQ16, "v16stk0", "v16stk", {"bzero", 1764, 8}},
      {"bytes in the frame", _label_I_LT8U, I_LT8U, "v8stk", "wreg", {"bncarry", 1681, 6}},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *node = label_with(c.labeller, t.node(c.op, t.derived({{c.left, 0}}), t.derived({{c.right, 0}})));
    expect(node, {c.want}, c.what);
  }
  // A byte widened by the compare itself.
  Trees t;
  pcodell_t *wide = t.inner(I_C8TO16U, t.derived({{"v8ram16", 1}}));
  pcodell_t *node = label_with(_label_I_LT16U, t.node(I_LT16U, wide, t.derived({{"v16ram16", 2}})));
  expect(node, {{"bncarry", 1723, 1 + 2 + 7}}, "(unsigned)c < w");
  // Two operands in W and in access RAM alike: 1688 stays against 1692.
  pcodell_t *eq = label_with(_label_I_EQ8, t.node(I_EQ8, t.derived({{"v8ram8", 1}, {"wreg", 1}}),
                                                  t.derived({{"v8ram8", 1}, {"wreg", 1}})));
  expect(eq, {{"bzero", 1688, 3}}, "tie");
}

TEST(TraditionalCop8, IdentitiesKeepTheOperandsClass) {
  struct Case {
    const char *what;
    uint32_t sub;
    bool constant_left;
    Costs operand;
    uint32_t k;
    Want want;
  };
  const Case cases[] = {
      {"x & 0xFF", B_AND, false, {{"s8ram8", 2}}, 0xFF, {"s8ram8", 598, 2}},
      {"0xFF & x", B_AND, true, {{"s8ram8", 2}}, 0xFF, {"s8ram8", 599, 2}},
      // Another constant drops the identity: nothing else derives the class.
      {"x & 0x0F", B_AND, false, {{"s8ram8", 2}}, 0x0F, {"s8ram8", 0, MATCH_NO_COST}},
      {"x | 0 in W", B_OR, false, {{"wreg", 2}}, 0, {"wreg", 614, 2}},
      {"banked x | 0", B_OR, false, {{"v8ram16", 2}}, 0, {"v8ram16", 616, 2}}, // 618 repeats it
      {"0 | banked x", B_OR, true, {{"v8ram16", 2}}, 0, {"v8ram16", 617, 2}},  // 619 repeats it
      {"frame byte ^ 0", B_XOR, false, {{"v8stk", 2}}, 0, {"v8stk", 650, 2}},
      {"x + 0 behind TBLPTR", B_ADD, true, {{"rv8tblptr", 2}}, 0, {"rv8tblptr", 697, 2}},
      {"~x", B_XOR, false, {{"v8ram16", 2}}, 0xFF, {"wreg_Z", 632, 2 + 2}},
      {"x + 1 behind FSR0", B_ADD, false, {{"rv8fsr0", 2}}, 1, {"wreg_Z", 666, 2 + 1}},
      {"x - 1 in the frame", B_ADD, true, {{"v8stk", 2}}, 0xFF, {"wreg_Z", 679, 2 + 2}},
      // Another constant fails every test and drops every form.
      {"x + 2", B_ADD, false, {{"v8stk0", 2}}, 2, {"wreg_Z", 0, MATCH_NO_COST}},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *x = t.derived(c.operand);
    pcodell_t *k = bare(t, I_CNST8, c.k);
    pcodell_t *node = label_with(_label_I_cop8,
                                 cop(t, I_cop8, c.sub, c.constant_left ? k : x, c.constant_left ? x : k));
    expect(node, {c.want}, c.what);
  }
  // With the constant derivable as W, x & 0x0F takes the general rule.
  Trees t;
  pcodell_t *node = label_with(_label_I_cop8, cop(t, I_cop8, B_AND, t.derived({{"v8ram8", 2}, {"s8ram8", 2}}),
                                                  constant(t, I_CNST8, 0x0F)));
  expect(node, {{"wreg_Z", 587, 2 + 1 + 1}}, "x & 0x0F");
}

TEST(TraditionalCop8, SingleBitMasksFeedBitTests) {
  struct Case {
    uint32_t sub;
    uint32_t k;
    int cost;
  };
  // The mask's action checks the and and the single bit and stops on
  // another: a failing test drops it.
  for (const Case &c : {Case{B_AND, 0x80, 2}, Case{B_AND, 0x01, 2}, Case{B_AND, 0x81, 0}, Case{B_AND, 0, 0},
                        Case{B_OR, 0x80, 0}}) {
    Trees t;
    pcodell_t *node = label_with(_label_I_cop8,
                                 cop(t, I_cop8, c.sub, t.derived({{"v8ram8", 2}}), bare(t, I_CNST8, c.k)));
    expect(node, {{"bitmaskram8", c.cost ? 3954 : 0, c.cost ? c.cost : MATCH_NO_COST}}, std::to_string(c.k));
  }
  for (const Case &c : {Case{B_AND, 0x10, 1}, Case{B_AND, 0x11, 0}, Case{B_XOR, 0x10, 0}}) {
    Trees t;
    pcodell_t *frame = t.inner(I_IND8RAM16, t.derived({{"pstk", 1}, {"pstk0", 0}}));
    pcodell_t *banked = t.inner(I_IND8RAM16, t.derived({{"pram16", 1}}));
    pcodell_t *node = label_with(_label_I_cop8, cop(t, I_cop8, c.sub, frame, bare(t, I_CNST8, c.k)));
    pcodell_t *far = label_with(_label_I_cop8, cop(t, I_cop8, c.sub, banked, bare(t, I_CNST8, c.k)));
    bool passes = c.cost != 0;
    expect(node,
           {{"bitmaskstk", passes ? 3956 : 0, passes ? 1 : MATCH_NO_COST},
            {"bitmaskstk0", passes ? 3957 : 0, passes ? 0 : MATCH_NO_COST}},
           "frame byte " + std::to_string(c.k));
    expect(far, {{"bitmaskram16", passes ? 3955 : 0, passes ? 1 : MATCH_NO_COST}},
           "banked byte " + std::to_string(c.k));
  }
}

TEST(TraditionalCop8, ConstantFormsDropAnotherConstantOrSubOperator) {
  // Each identity, constant result and one-instruction form (the frame forms
  // too) checks its sub-operator and constant and stops on another, so
  // either failing drops it: with the constant bare and the operand in one
  // class, nothing derives the goal. A family's rules take its classes in
  // order, the constant right and then left.
  struct Form {
    const char *operand;
    int rule; // the constant on the left: the next rule
    int cost;
  };
  struct Family {
    const char *what;
    uint32_t sub, k;
    uint32_t other_sub; // gives no derivation of the goal with k
    const char *goal;   // nullptr: the operand's class
    std::vector<Form> forms;
  };
  const std::vector<Form> all = {{"s8ram8", 0, 0}, {"v8ram8", 2, 0},   {"v8ram16", 4, 0},   {"v8stk0", 6, 0},
                                 {"v8stk", 8, 0},  {"rv8fsr0", 10, 0}, {"rv8tblptr", 12, 0}};
  const std::vector<Form> one_op = {{"s8ram8", 0, 1}, {"v8ram8", 2, 1},   {"v8ram16", 4, 2},   {"v8stk0", 6, 1},
                                    {"v8stk", 8, 2},  {"rv8fsr0", 10, 1}, {"rv8tblptr", 12, 2}};
  auto from = [](int first, std::vector<Form> forms) {
    for (Form &f : forms)
      f.rule += first;
    return forms;
  };
  const Family families[] = {
      {"x & 0", B_AND, 0, B_OR, "icnst", {{"dontcare8", 596, 0}}},
      {"x & 0xFF", B_AND, 0xFF, B_OR, nullptr, from(598, all)},
      {"x | 0xFF", B_OR, 0xFF, B_AND, "icnst", {{"dontcare8", 612, 0}}},
      {"x | 0",
       B_OR,
       0,
       B_AND,
       nullptr,
       {{"wreg", 614, 0},
        {"v8ram16", 616, 0},
        {"v8stk0", 620, 0},
        {"v8stk", 622, 0},
        {"rv8fsr0", 624, 0},
        {"rv8tblptr", 626, 0}}},
      {"x ^ 0xFF", B_XOR, 0xFF, B_OR, "wreg_Z", from(628, one_op)},
      {"x ^ 0", B_XOR, 0, B_AND, nullptr, from(642, all)},
      {"x + 1", B_ADD, 1, B_OR, "wreg_Z", from(656, one_op)},
      {"x + 0xFF", B_ADD, 0xFF, B_OR, "wreg_Z", from(670, one_op)},
      {"x + 0", B_ADD, 0, B_AND, nullptr, from(684, all)},
  };
  for (const Family &fam : families) {
    for (const Form &f : fam.forms) {
      const char *goal = fam.goal ? fam.goal : f.operand;
      for (bool left : {false, true}) {
        // 0x12 passes no test of any form.
        for (auto [sub, k] :
             {std::pair{fam.sub, fam.k}, std::pair{fam.sub, 0x12u}, std::pair{fam.other_sub, fam.k}}) {
          Trees t;
          pcodell_t *x = t.derived({{f.operand, 2}});
          pcodell_t *c = bare(t, I_CNST8, k);
          pcodell_t *node = label_with(_label_I_cop8, cop(t, I_cop8, sub, left ? c : x, left ? x : c));
          bool passes = sub == fam.sub && k == fam.k;
          std::string what = std::string(fam.what) + " of " + f.operand + (left ? ", constant left" : "") +
                             ": sub " + std::to_string(sub) + " by " + std::to_string(k);
          expect(node, {{goal, passes ? f.rule + (left ? 1 : 0) : 0, passes ? 2 + f.cost : MATCH_NO_COST}}, what);
        }
      }
    }
  }
}

TEST(TraditionalCop8A, ABytesBitsChangeInPlace) {
  struct Case {
    const char *what;
    uint32_t sub;
    uint32_t k;
    Want want;
  };
  // A byte through an access-RAM pointer at 3, the constant with no
  // derivations of its own.
  const Case cases[] = {
      {"&= 0xFE", B_AND, 0xFE, {"v8ram8", 2201, 3 + 1}},
      {"&= 0xFE with higher bits", B_AND, 0x3FE, {"v8ram8", 2201, 3 + 1}}, // the byte counts
      // Every test of the column fails for 0xFC, and each drops its rule.
      {"&= 0xFC", B_AND, 0xFC, {"v8ram8", 0, MATCH_NO_COST}},
      {"|= 0x40", B_OR, 0x40, {"v8ram8", 2191, 3 + 1}},
      {"|= 0xFF", B_OR, 0xFF, {"v8ram8", 2192, 3 + 1}},
      {"|= 0xFF as a constant", B_OR, 0xFF, {"icnst", 2193, 3 + 1}},
      {"^= 0x40", B_XOR, 0x40, {"v8ram8", 2198, 3 + 1}},
      {"+= 0", B_ADD, 0, {"v8ram8", 2197, 3}},
      {"&= 0", B_AND, 0, {"v8ram8", 2202, 3 + 1}},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *dest = t.inner(I_IND8RAM8, t.derived({{"pram8", 3}}));
    pcodell_t *node = label_with(_label_I_cop8A, cop(t, I_cop8A, c.sub, dest, bare(t, I_CNST8, c.k)));
    expect(node, {c.want}, c.what);
  }
  // With the constant in W for a word, &= 0xFC goes through W (2152).
  Trees t;
  pcodell_t *dest = t.inner(I_IND8RAM8, t.derived({{"pram8", 3}}));
  pcodell_t *node = label_with(_label_I_cop8A, cop(t, I_cop8A, B_AND, dest, constant(t, I_CNST8, 0xFC)));
  expect(node, {{"v8ram8", 2152, 3 + 1 + 1}}, "&= 0xFC through W");
  // Behind TBLPTR the byte is read into TABLAT and written back.
  pcodell_t *rom = label_with(_label_I_cop8A,
                              cop(t, I_cop8A, B_XOR, t.derived({{"rv8tblptr", 3}}), bare(t, I_CNST8, 0)));
  expect(rom, {{"rv8tblptr", 2271, 3}, {"tablat", 2282, 3 + 1}}, "^= 0 behind TBLPTR");
}

TEST(TraditionalCop8A, SpecialConstantsDropAnotherConstantOrSubOperator) {
  // Each special constant's action checks its sub-operator and constant and
  // stops on another, the frame forms too: a failing test drops it. A row
  // gives a destination's rules in the order of SPECIAL8_FORMS; every
  // sub-operator and constant of the grid passes at most one form of a goal.
  enum class Dest { ram8, ram16, stk0, stk, fsr0, tblptr };
  struct Row {
    const char *what;
    Dest dest;
    const char *goal;
    int rules[SPECIAL8_FORM_COUNT]; // by the forms of SPECIAL8_FORMS; 0: no rule of the form here
    int costs[SPECIAL8_FORM_COUNT];
  };
  const Row rows[] = {
      {"access byte",
       Dest::ram8,
       "v8ram8",
       {2191, 2192, 2193, 2194, 2195, 2196, 2197, 2198, 2199, 2200, 2201, 2202, 2203, 2204},
       {1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0}},
      {"banked byte",
       Dest::ram16,
       "v8ram16",
       {2205, 2206, 2207, 2208, 2209, 2210, 2211, 2212, 2213, 2214, 2215, 2216, 2217, 2218},
       {2, 2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 2, 2, 0}},
      {"frame byte at 0",
       Dest::stk0,
       "v8stk0",
       {2219, 2220, 2221, 2222, 2223, 2224, 2225, 2226, 2227, 2228, 2229, 2230, 2231, 2232},
       {1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0}},
      {"frame byte at an offset",
       Dest::stk,
       "v8stk",
       {2233, 2234, 2235, 2236, 2237, 2238, 2239, 2240, 2241, 2242, 2243, 2244, 2253, 2254},
       {2, 2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 2, 2, 0}},
      {"byte at FSR0",
       Dest::fsr0,
       "rv8fsr0",
       {2255, 2256, 2257, 2258, 2259, 2260, 2261, 2262, 2263, 2264, 2265, 2266, 2267, 2268},
       {1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0}},
      // Behind TBLPTR the identities also leave the byte unread.
      {"byte at TBLPTR, unread",
       Dest::tblptr,
       "rv8tblptr",
       {0, 0, 0, 2269, 0, 0, 2270, 0, 0, 2271, 0, 0, 0, 2272},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"byte at TBLPTR, read",
       Dest::tblptr,
       "tablat",
       {2273, 2274, 2275, 2276, 2277, 2278, 2279, 2280, 2281, 2282, 2283, 2284, 2285, 2286},
       {3, 2, 2, 1, 3, 3, 1, 3, 3, 1, 3, 2, 2, 1}},
  };
  for (const Row &row : rows) {
    for (uint32_t sub : {B_ADD, B_AND, B_OR, B_XOR}) {
      for (uint32_t k : {0x00u, 0x01u, 0x40u, 0xBFu, 0xFEu, 0xFFu, 0x12u}) {
        Trees t;
        pcodell_t *dest = nullptr;
        switch (row.dest) {
        case Dest::ram8:
          dest = t.inner(I_IND8RAM8, t.derived({{"pram8", 3}}));
          break;
        case Dest::ram16:
          dest = t.inner(I_IND8RAM16, t.derived({{"pram16", 3}}));
          break;
        case Dest::stk0:
          dest = t.inner(I_IND8RAM16, t.derived({{"pstk0", 3}}));
          break;
        case Dest::stk:
          dest = t.inner(I_IND8RAM16, t.derived({{"pstk", 3}}));
          break;
        case Dest::fsr0:
          dest = t.derived({{"rv8fsr0", 3}});
          break;
        case Dest::tblptr:
          dest = t.derived({{"rv8tblptr", 3}});
          break;
        }
        pcodell_t *node = label_with(_label_I_cop8A, cop(t, I_cop8A, sub, dest, bare(t, I_CNST8, k)));
        for (bool constant_result : {false, true}) {
          // The unread row has no constant results: the read row's give icnst.
          if (constant_result && !row.rules[2])
            continue;
          int want_rule, want_cost;
          special8_expected(row.rules, row.costs, constant_result, sub, k, 3, &want_rule, &want_cost);
          // Rules 2158 and 2159 take &= and |= of a frame byte at an offset
          // at log2(k) + 1 and win the ties.
          if (row.dest == Dest::stk && !constant_result && (sub == B_AND || sub == B_OR)) {
            int log2_plus1 = special8_holds({sub, Special8Test::pow2, 0, false}, sub, k) ? std::__lg(k) + 1 : 0;
            if (3 + log2_plus1 <= want_cost) {
              want_rule = sub == B_AND ? 2158 : 2159;
              want_cost = 3 + log2_plus1;
            }
          }
          const char *goal = constant_result ? "icnst" : row.goal;
          expect(node, {{goal, want_rule, want_cost}},
                 std::string(row.what) + ": sub " + std::to_string(sub) + " by " + std::to_string(k));
        }
      }
    }
  }
}

TEST(TraditionalCop8A, AStackBytesBitsCostOneWordMoreThanTheirBitNumber) {
  // A byte at a non-zero frame offset (the address derives pstk at 0, not
  // pstk0): rules 2158 and 2159 cost log2(k) + 1 for their sub-operator,
  // 0 for a k that is no power of two, and keep ties as the first rule of
  // this labeller that derives v8stk.
  struct Case {
    uint32_t sub;
    uint32_t k;
    int rule;
    int cost;
  };
  const Case cases[] = {
      {B_AND, 0x00, 2158, 0},                          // against 2244 (2)
      {B_AND, 0xFE, 2158, 0},                          // against 2243 (2)
      {B_AND, 0xFF, 2158, 0},                          // against 2254 (0)
      {B_AND, 0x80, 2158, 8}, {B_AND, 0x180, 2158, 8}, // k is the constant's byte
      {B_OR, 0x00, 2159, 0},                           // against 2236 (0)
      {B_OR, 0xFF, 2159, 0},                           // against 2234 (2)
      {B_OR, 0x01, 2159, 1},  {B_OR, 0x02, 2159, 2},   // equal to 2233
      {B_OR, 0x04, 2233, 2},                           // 2159 at 3
      {B_XOR, 0x04, 2240, 2}, {B_ADD, 0x01, 2237, 2},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *dest = t.inner(I_IND8RAM16, t.derived({{"pstk", 0}}));
    pcodell_t *node = label_with(_label_I_cop8A, cop(t, I_cop8A, c.sub, dest, bare(t, I_CNST8, c.k)));
    expect(node, {{"v8stk", c.rule, c.cost}}, std::to_string(c.sub) + " " + std::to_string(c.k));
  }
  // A one-bit field takes its rules whatever the operation and constant.
  for (uint32_t sub : {B_ADD, B_AND, B_OR, B_XOR}) {
    Trees t;
    pcodell_t *dest = t.inner(I_IND8RAM8, t.derived({{"bitfoneram8", 1}}));
    pcodell_t *node = label_with(_label_I_cop8A, cop(t, I_cop8A, sub, dest, bare(t, I_CNST8, 0x37)));
    expect(node, {{"stmt", 2248, 1 + 1}, {"bitfoneram8", 2250, 1 + 1}}, std::to_string(sub));
  }
}

TEST(TraditionalCop16, TheSubOperatorChoosesBetweenCarryAndZeroExtension) {
  for (uint32_t sub : {B_ADD, B_AND, B_OR, B_XOR}) {
    Trees t;
    pcodell_t *left = t.inner(I_C8TO16U, t.derived({{"v8ram16", 1}}));
    pcodell_t *right = t.inner(I_C8TO16U, t.derived({{"wreg", 2}}));
    pcodell_t *node = label_with(_label_I_cop16, cop(t, I_cop16, sub, left, right));
    // Each form stops on the other sub-operators, so there it drops out.
    bool add = sub == B_ADD;
    expect(node,
           {{"wregC", add ? 994 : 0, add ? 3 + 2 : MATCH_NO_COST},
            {"wregZE", add ? 0 : 995, add ? MATCH_NO_COST : 3 + 2}},
           std::to_string(sub));
  }
}

TEST(TraditionalCop16, ConstantsAndPointersHoldForTheirOperationsOnly) {
  struct Case {
    const char *what;
    uint32_t sub;
    Costs left;
    int k;
    Want want;
  };
  // k < 0: the right kid is an integer or general constant at no cost;
  // else a bare I_CNST16 of that value.
  const Case cases[] = {
      {"x & 0xFFFF", B_AND, {{"rv16ram8", 3}}, 0xFFFF, {"rv16ram8", 1043, 3}},
      // Keeping x is only right for x & 0xFFFF: another mask or operator
      // drops the rule.
      {"x & 0x00FF", B_AND, {{"rv16ram8", 3}}, 0x00FF, {"rv16ram8", 0, MATCH_NO_COST}},
      {"x | 0xFFFF", B_OR, {{"rv16ram8", 3}}, 0xFFFF, {"rv16ram8", 0, MATCH_NO_COST}},
      {"banked pointer + k", B_ADD, {{"pram16", 3}}, -1, {"pram16", 2061, 3}},
      {"banked pointer & k", B_AND, {{"pram16", 3}}, -1, {"pram16", 0, MATCH_NO_COST}},
      {"frame address + k", B_ADD, {{"pstk", 3}}, -1, {"pstk", 2065, 3}},
      {"program address + k", B_ADD, {{"prom16", 3}}, -1, {"prom16", 2069, 3}},
      {"x | k in banked RAM", B_OR, {{"rv16ram16", 3}}, -1, {"rv16ram16", 1042, 3 + 10}},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *k = c.k < 0 ? t.derived({{"icnst", 0}, {"gcnst", 0}})
                           : bare(t, I_CNST16, static_cast<uint32_t>(c.k));
    pcodell_t *node = label_with(_label_I_cop16, cop(t, I_cop16, c.sub, t.derived(c.left), k));
    expect(node, {c.want}, c.what);
  }
  // With the constant derivable as a general constant, 1041 takes a mask
  // other than 0xFFFF.
  Trees t;
  pcodell_t *k = constant(t, I_CNST16, 0x00FF);
  pcodell_t *node = label_with(_label_I_cop16, cop(t, I_cop16, B_AND, t.derived({{"rv16ram8", 3}}), k));
  expect(node, {{"rv16ram8", 1041, 3 + 6}}, "x & 0x00FF");
}

TEST(TraditionalCop16, ComputedCostsFollowTheSubOperator) {
  struct Case {
    uint32_t sub;
    int cost993;
    int cost2606;
  };
  for (const Case &c : {Case{B_ADD, 11, 1}, Case{B_AND, 10, 2}, Case{B_OR, 9, 1}, Case{B_XOR, 9, 1}}) {
    Trees t;
    pcodell_t *word = label_with(_label_I_cop16,
                                 cop(t, I_cop16, c.sub, t.derived({{"v16stk", 1}}), t.derived({{"wregZE", 2}})));
    expect(word, {{"rv16ram8", 993, 1 + 2 + c.cost993}}, "993 " + std::to_string(c.sub));
    pcodell_t *assign = label_with(_label_I_cop16A, cop(t, I_cop16A, c.sub, t.derived({{"v16stk0", 1}}),
                                                        t.derived({{"wregZE", 2}})));
    expect(assign, {{"v16stk0", 2606, 1 + 2 + c.cost2606}}, "2606 " + std::to_string(c.sub));
  }
}

TEST(TraditionalCopWide, WideOperatorsAndAssignmentsTakeTheirTables) {
  using Make = pcodell_t *(*)(Trees &);
  struct Case {
    const char *what;
    int (*labeller)(pcodell_t *);
    int op;
    Make left;
    Make right;
    Want want;
  };
  const Case cases[] = {
      {"short longs in banked RAM",
       _label_I_cop24,
       I_cop24,
       [](Trees &t) {
         return t.derived({{"v24ram16", 1}});
       },
       [](Trees &t) {
         return t.derived({{"v24ram16", 1}});
       },
       {"rv24ram16", 1231, 2 + 18}},
      {"long plus constant behind TBLPTR",
       _label_I_cop32,
       I_cop32,
       [](Trees &t) {
         return t.derived({{"rv32tblptr", 1}});
       },
       [](Trees &t) {
         return t.derived({{"icnst", 0}});
       },
       {"rv32ram8", 1411, 1 + 18}},
      {"long into a temporary",
       _label_I_cop32,
       I_cop32,
       [](Trees &t) {
         return t.derived({{"tmp32", 1}});
       },
       [](Trees &t) {
         return t.derived({{"v32ram16", 1}});
       },
       {"tmp32", 1379, 2 + 9}},
      {"float addition",
       _label_I_copF,
       I_copF,
       [](Trees &t) {
         return t.derived({{"v32ram16", 1}});
       },
       [](Trees &t) {
         return t.derived({{"bargF", 1}});
       },
       {"aargF", 1594, 2 + 10}},
      {"word += through a pointer in access RAM",
       _label_I_cop16A,
       I_cop16A,
       [](Trees &t) {
         return t.inner(I_IND16RAM8, t.derived({{"pram8", 1}}));
       },
       [](Trees &t) {
         return t.derived({{"icnst", 0}});
       },
       {"v16ram8", 2596, 1 + 3}},
      {"short long += behind TBLPTR",
       _label_I_cop24A,
       I_cop24A,
       [](Trees &t) {
         return t.derived({{"rv24tblptr", 1}});
       },
       [](Trees &t) {
         return t.derived({{"v24stk", 1}});
       },
       {"stmt", 2739, 2 + 13}},
      {"long += widened word",
       _label_I_cop32A,
       I_cop32A,
       [](Trees &t) {
         return t.inner(I_IND32RAM16, t.derived({{"pram16", 1}}));
       },
       [](Trees &t) {
         return t.inner(I_C16TO32U, t.derived({{"v16ram16", 1}}));
       },
       {"v32ram16", 2895, 1 + 1 + 8}},
      {"long += in the frame at 0",
       _label_I_cop32A,
       I_cop32A,
       [](Trees &t) {
         return t.derived({{"v32stk0", 1}});
       },
       [](Trees &t) {
         return t.derived({{"v32ram8", 1}});
       },
       {"stmt", 2901, 2 + 10}},
      {"float += constant behind TBLPTR",
       _label_I_copFA,
       I_copFA,
       [](Trees &t) {
         return t.derived({{"rv32tblptr", 1}});
       },
       [](Trees &t) { return t.inner(I_CNSTF); },
       {"rv32tblptr", 3485, 1 + 47}},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *node = label_with(c.labeller, cop(t, c.op, B_ADD, c.left(t), c.right(t)));
    expect(node, {c.want}, c.what);
  }
}

TEST(TraditionalComplements, ComplementsTakeTheFirstOfEqualRules) {
  Trees t;
  // A kid in W and in access RAM alike: 3192 before 3193.
  pcodell_t *both = label_with(_label_I_COM8, t.node(I_COM8, t.derived({{"wreg", 0}, {"s8ram8", 0}})));
  expect(both, {{"wreg_Z", 3192, 1}}, "W and access byte");
  pcodell_t *frame = label_with(_label_I_COM8, t.node(I_COM8, t.derived({{"v8stk", 2}})));
  expect(frame, {{"wreg_Z", 3196, 2 + 1}}, "frame byte");
  pcodell_t *wide = label_with(_label_I_COM32, t.node(I_COM32, t.derived({{"v32ram8", 2}, {"rv32tblptr", 1}})));
  expect(wide, {{"rv32ram8", 3479, 2 + 8}, {"rv32ram16", 3477, 2 + 12}}, "long");
}

TEST(TraditionalComplements, AOneBitFieldsComplementKeepsNoOneBitClass) {
  // ~b of a one-bit field is 0xFE or 0xFF, never zero: the rules that would
  // swap the field's set and cleared classes never match, so a kid with only
  // the field's class gives the swapped class no derivation, and its value
  // in W is complemented as any byte.
  const std::pair<const char *, const char *> rows[] = {
      {"vbitfoneram8", "vnbitfoneram8"},       {"vbitfoneram16", "vnbitfoneram16"},
      {"vnbitfoneram8", "vbitfoneram8"},       {"vnbitfoneram16", "vbitfoneram16"},
      {"rvbitfonefsr0", "rvnbitfonefsr0"},     {"rvnbitfonefsr0", "rvbitfonefsr0"},
      {"rvbitfonetblptr", "rvnbitfonetblptr"}, {"rvnbitfonetblptr", "rvbitfonetblptr"},
  };
  for (const auto &[field, swapped] : rows) {
    Trees t;
    pcodell_t *node = label_with(_label_I_COM8, t.node(I_COM8, t.derived({{field, 2}, {"wreg", 5}})));
    expect(node, {{swapped, 0, MATCH_NO_COST}, {"wreg_Z", 3192, 5 + 1}}, field);
  }
}

TEST(TraditionalComplements, AFrameWordsComplementCompetesWithTheIndirection) {
  // The indirection over a frame address at 1 derives rv16ram8 at the cost
  // given; rule 3346 costs the address + 6, 3344 the indirection's class + 2.
  struct Case {
    int indirect;
    Want ram8;
    Want ram16;
  };
  const Case cases[] = {
      {104, {"rv16ram8", 3346, 1 + 6}, {"rv16ram16", 3347, 1 + 7}},
      {2, {"rv16ram8", 3344, 2 + 2}, {"rv16ram16", 3347, 1 + 7}},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *ind = kid(t, I_IND16RAM16, {{"rv16ram8", c.indirect}, {"rv16ram16", c.indirect + 100}},
                         t.derived({{"pstk", 1}}));
    pcodell_t *node = label_with(_label_I_COM16, t.node(I_COM16, ind));
    expect(node, {c.ram8, c.ram16}, std::to_string(c.indirect));
  }
}

TEST(TraditionalBitFields, OneBitAndOffsetZeroClassesDropOtherFields) {
  // The actions of the one-bit and offset-0 classes check the width and the
  // member offset and stop on another, so such a field has no such class.
  struct Case {
    uint32_t bits;
    int32_t offset;
    bool stk0;    // bitfstk0, by 3814
    bool onestk0; // bitfonestk0, by 3817
    bool onestk;  // bitfonestk, by 3815
  };
  const Case cases[] = {
      {1, 0, true, true, true},
      {1, 2, false, false, true},
      {3, 0, true, false, false},
      {3, 2, false, false, false},
  };
  auto want = [](const char *nt, int r, bool derived) {
    return Want{nt, derived ? r : 0, derived ? 0 : MATCH_NO_COST};
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *node = t.node(I_BITFRAM16, t.derived({{"vstructstk0", 0}, {"vstructstk", 0}}));
    node->data.expr.member.bit_size = c.bits;
    node->data.expr.member.offset = c.offset;
    label_with(_label_I_BITFRAM16, node);
    std::string what = std::to_string(c.bits) + " bits at " + std::to_string(c.offset);
    expect(node,
           {want("bitfstk0", 3814, c.stk0),
            want("bitfonestk0", 3817, c.onestk0),
            want("bitfonestk", 3815, c.onestk),
            {"bitfstk", 3813, 0}},
           what);
  }
  // In access RAM a one-bit field reaches the general class first through
  // the chain rule 3789; a wider one by rule 3811, with no one-bit class.
  for (auto [bits, rule] : {std::pair{1u, 3789}, std::pair{3u, 3811}}) {
    Trees t;
    pcodell_t *node = t.node(I_BITFRAM8, t.derived({{"vstructram8", 0}}));
    node->data.expr.member.bit_size = bits;
    label_with(_label_I_BITFRAM8, node);
    expect(node, {want("bitfoneram8", 3803, bits == 1), {"bitfram8", rule, 0}}, std::to_string(bits) + " bits");
  }
  // In program memory only the one-bit rules exist: a wider field at a known
  // place has no class here (TBLPTR reads it).
  struct Rom {
    int op;
    int (*labeller)(pcodell_t *);
    const char *base, *one, *general;
    int rule;
  };
  const Rom roms[] = {{I_BITFROM16, _label_I_BITFROM16, "vstructrom16", "bitfonerom16", "bitfrom16", 3805},
                      {I_BITFROM24, _label_I_BITFROM24, "vstructrom24", "bitfonerom24", "bitfrom24", 3806}};
  for (const Rom &r : roms) {
    for (uint32_t bits : {1u, 4u}) {
      Trees t;
      pcodell_t *rom = t.node(r.op, t.derived({{r.base, 1}}));
      rom->data.expr.member.bit_size = bits;
      label_with(r.labeller, rom);
      std::string what = std::to_string(r.rule) + " " + std::to_string(bits) + " bits";
      if (bits == 1)
        expect(rom, {{r.one, r.rule, 1}}, what);
      else
        expect(rom, {{r.one, 0, MATCH_NO_COST}, {r.general, 0, MATCH_NO_COST}}, what);
    }
  }
}

TEST(TraditionalSwitches, AValueBehindFsr0IsSwitchedInPlaceForOneCaseOnly) {
  switch_case_t second{2, nullptr, nullptr};
  switch_case_t first{1, nullptr, nullptr};
  switch_case_t pair{1, nullptr, &second};
  struct Case {
    switch_case_t *cases;
    int rule;
    int cost;
  };
  // The kid derives rv16fsr0 at 0 and what its closure adds: v16ram8 at 104
  // through a temporary.
  for (const Case &c : {Case{&first, 3938, 6}, Case{nullptr, 3935, 110}, Case{&pair, 3935, 110}}) {
    Trees t;
    pcodell_t *value = t.derived({{"rv16fsr0", 0}});
    _closure_rv16fsr0(value, 0);
    ASSERT_EQ(cost(value, "v16ram8"), 104);
    switch_record_t record{};
    record.cases = c.cases;
    pcodell_t *node = t.node(I_SWITCH16, value);
    node->data.sw.info = &record;
    label_with(_label_I_SWITCH16, node);
    expect(node, {{"stmt", c.rule, c.cost}}, c.cases == nullptr ? "no case" : c.cases->next ? "two" : "one");
  }
  // Only this grammar switches on a short long in fixed registers.
  Trees t;
  pcodell_t *node = t.node(I_SWITCH24, t.derived({{"s24ram8", 1}}));
  switch_record_t record{};
  node->data.sw.info = &record;
  expect(label_with(_label_I_SWITCH24, node), {{"stmt", 3941, 1 + 9}}, "s24ram8");
}
