// The extended grammar's matcher on small labelled trees: the closures'
// worked example, the statement, constant, argument, move and test rules
// with their cost tests, and the matcher's error exits.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "codegen/match_engine.h"
#include "compare_forms.h"
#include "trees.h"

using namespace matcher_test;

TEST(ExtendedMatcher, ClosuresReproduceTheWorkedExample) {
  Trees t;
  pcodell_t *kid = t.derived({{"rv24ram8", 5}, {"rv24ram16", 2}});
  pcodell_t *com = t.node(I_COM24, kid);
  com->state = Trees::fresh_state();
  _label_I_COM24(com);
  expect_derivations(com, {
                              {"rv24ram8", 6, 118},
                              {"rv24ram16", 6, 3596},
                              {"tmp24", 106, 134},
                              {"v24ram16", 106, 130},
                              {"marg24", 112, 4212},
                              {"retval24", 112, 3814},
                              {"vcallram8", 112, 3803},
                              {"vstructram16", 106, 3713},
                              {"stmt", 106, 71},
                          });
}

TEST(ExtendedMatcher, LabelDerivesStatementThroughItsChainRule) {
  Trees t;
  pcodell_t *label = t.node(I_LABEL);
  _label(label);
  EXPECT_EQ(rule(label, "label"), 13);
  EXPECT_EQ(cost(label, "label"), 0);
  EXPECT_EQ(rule(label, "stmt"), 12);
  EXPECT_EQ(cost(label, "stmt"), 0);
}

TEST(ExtendedMatcher, SixteenBitConstantLoadsWOnlyBelow0x100) {
  Trees t;
  pcodell_t *small = t.cnst(I_CNST16, 0xFF);
  pcodell_t *large = t.cnst(I_CNST16, 0x100);
  _label(small);
  _label(large);
  EXPECT_EQ(rule(small, "icnst"), 103);
  EXPECT_EQ(cost(small, "wregZE"), 1);
  EXPECT_EQ(rule(large, "icnst"), 103);
  EXPECT_EQ(cost(large, "icnst"), 0);
  // W cannot hold a wider constant at any cost: the rule's test drops it.
  EXPECT_EQ(cost(large, "wregZE"), MATCH_NO_COST);
  EXPECT_EQ(rule(large, "wregZE"), 0);
}

TEST(ExtendedMatcher, ByteArgumentsZeroAndAllOnesTakeTheirOwnRules) {
  struct Case {
    uint32_t value;
    int rule;
    int cost;
  };
  // Any other byte leaves both at 10000: the list's marg8 rule wins (the
  // constant is a marg8 at 2 through gcnst).
  for (const Case &c : {Case{0x00, 3826, 1}, Case{0xFF, 3827, 1}, Case{0x12, 3825, 2}, Case{0x100, 3826, 1}}) {
    Trees t;
    pcodell_t *arg = t.node(I_ARG8, t.node(I_NOP), t.cnst(I_CNST8, c.value));
    _label(arg);
    EXPECT_EQ(rule(arg, "args"), c.rule) << c.value;
    EXPECT_EQ(cost(arg, "args"), c.cost) << c.value;
  }
}

TEST(ExtendedMatcher, EqualCostsKeepTheLowerRule) {
  // Rules 179 (wreg from W: 1 + W's 1) and 186 (wreg from gcnst: 2 + 0)
  // cost the same for a constant stored into access RAM.
  Trees t;
  pcodell_t *mov = t.node(I_MOV8, t.node(I_IND8RAM8, t.ident(I_IDRAM8)), t.cnst(I_CNST8, 5));
  _label(mov);
  EXPECT_EQ(rule(mov, "wreg"), 179);
  EXPECT_EQ(cost(mov, "wreg"), 2);
}

TEST(ExtendedMatcher, StackIdentifierWithNegativeOffsetHasNoFrameSlot) {
  // The frame slot's action stops on a negative offset: its failing test
  // drops the rule.
  Trees t;
  pcodell_t *param = t.ident(I_IDSTK, 0);
  pcodell_t *below = t.ident(I_IDSTK, -1);
  _label(param);
  _label(below);
  EXPECT_EQ(rule(param, "pstk_i"), 2377);
  EXPECT_EQ(cost(param, "pstk_i"), 0);
  EXPECT_EQ(rule(below, "pstk_i"), 0);
  EXPECT_EQ(cost(below, "pstk_i"), MATCH_NO_COST);
}

TEST(ExtendedMatcher, ZeroingASixteenBitMemberNeedsASmallOffset) {
  for (int32_t offset : {126, 127}) {
    Trees t;
    pcodell_t *member = t.node(I_MEMBERRAM16, t.node(I_INDXRAM16, t.node(I_IND16RAM16, t.ident(I_IDSTK))));
    member->data.expr.member.offset = offset;
    pcodell_t *mov = t.node(I_MOV16, t.node(I_IND16RAM16, member), t.cnst(I_CNST16, 0));
    _label(mov);
    if (offset == 126) {
      EXPECT_EQ(rule(mov, "stmt"), 271);
      EXPECT_EQ(cost(mov, "stmt"), 8);
    } else {
      EXPECT_NE(rule(mov, "stmt"), 271);
      EXPECT_GT(cost(mov, "stmt"), 8);
    }
  }
}

TEST(ExtendedMatcher, ByteFromAMemberThroughABankedPointer) {
  for (int32_t offset : {127, 128}) {
    Trees t;
    pcodell_t *member = t.node(I_MEMBERRAM16, t.node(I_INDXRAM16, t.node(I_IND16RAM16, t.ident(I_IDRAM16))));
    member->data.expr.member.offset = offset;
    pcodell_t *ind = t.node(I_IND8RAM16, member);
    _label(ind);
    if (offset == 127) {
      EXPECT_EQ(rule(ind, "wreg"), 275);
      EXPECT_EQ(cost(ind, "wreg"), 6);
    } else {
      EXPECT_NE(rule(ind, "wreg"), 275);
    }
  }
}

TEST(ExtendedMatcher, OrChainSkipsVolatileBytes) {
  for (bool is_volatile : {false, true}) {
    Trees t;
    pcodell_t *first = t.node(I_TST8, t.node(I_IND8RAM16, t.ident(I_IDRAM16)));
    pcodell_t *second = t.node(I_TST8, t.node(I_IND8RAM16, t.ident(I_IDRAM16, 0, is_volatile)));
    pcodell_t *lor = t.node(I_LOR, first, second);
    _label(lor);
    // ORing a volatile byte into W would read it even where the left side
    // decides: its failing test drops the rule.
    EXPECT_EQ(rule(first, "lor_wreg"), 1537);
    EXPECT_EQ(rule(lor, "lor_wreg"), is_volatile ? 0 : 1539);
    EXPECT_EQ(cost(lor, "lor_wreg"), is_volatile ? MATCH_NO_COST : 2 + 2);
  }
}

TEST(ExtendedMatcher, BitTestOfASixteenBitAnd) {
  struct Case {
    uint32_t cop;
    uint32_t k;
    int rule; // 0: neither bit-test rule
  };
  for (const Case &c :
       {Case{B_AND, 0x0080, 1952}, Case{B_AND, 0x8000, 1953}, Case{B_AND, 0x0180, 0}, Case{B_OR, 0x0080, 0}}) {
    Trees t;
    pcodell_t *cop = t.node(I_cop16, t.node(I_IND16RAM16, t.ident(I_IDRAM16)), t.cnst(I_CNST16, c.k));
    cop->data.expr.cop = c.cop;
    pcodell_t *tst = t.node(I_TST16, cop);
    _label(tst);
    if (c.rule != 0) {
      EXPECT_EQ(rule(tst, "bnzero"), c.rule) << c.k;
      EXPECT_EQ(cost(tst, "bnzero"), 3) << c.k;
    } else {
      EXPECT_GT(cost(tst, "bnzero"), 3) << c.k;
    }
  }
}

TEST(ExtendedMatcher, MaskedWordTestsDropAnotherMaskOrSubOperator) {
  // The masked tests check the sub-operator and that the ignored byte of the
  // mask is 0, and stop on another: a failing test drops them.
  const MaskedWordRow rows[] = {
      {"v16ram8", 1948, 1949, 1958, 1959},    {"s16ram8", 1950, 1951, 1960, 1961},
      {"v16ram16", 1952, 1953, 1962, 1963},   {"v16stk_i", 1954, 1955, 1964, 1965},
      {"rv16tblptr", 1956, 1957, 1966, 1967},
  };
  expect_masked_word_tests(rows);
}

TEST(ExtendedMatcher, ConditionalNeedsItsLeftNode) {
  Trees t;
  // I_COND8(bzero condition, I_LEFT(arms, end label)) with arms I_CONDSEP.
  auto arms = [&t] {
    pcodell_t *w1 = t.cnst(I_CNST8, 1);
    pcodell_t *w2 = t.cnst(I_CNST8, 2);
    return t.node(I_CONDSEP, w1, t.node(I_RIGHT, t.node(I_LABEL), w2));
  };
  // The test of a banked byte is bnzero at 2 (rule 465 through wreg_Z);
  // each arm is W at 1: rule 1650 gives 2 + (1 + 1 + 0 + 1) + 0 + 1.
  pcodell_t *cond = t.node(I_COND8, t.node(I_TST8, t.node(I_IND8RAM16, t.ident(I_IDRAM16))),
                           t.node(I_LEFT, arms(), t.node(I_LABEL)));
  _label(cond);
  EXPECT_EQ(rule(cond, "wreg"), 1650);
  EXPECT_EQ(cost(cond, "wreg"), 6);
  pcodell_t *wrong = t.node(I_COND8, t.node(I_TST8, t.cnst(I_CNST8, 1)),
                            t.node(I_RIGHT, arms(), t.node(I_LABEL)));
  _label(wrong);
  for (int i = 1; i <= MATCH_NONTERMINALS; ++i)
    EXPECT_EQ(Trees::state(wrong)->cost[i], 32767) << _ntname[i];
}

TEST(ExtendedMatcher, TablesCoverEveryRuleNumber) {
  EXPECT_EQ(_string[0], nullptr);
  EXPECT_STREQ(_string[1], "stmt: I_BFUNCT");
  EXPECT_STREQ(_string[271], "stmt: I_MOV16(I_IND16RAM16(I_MEMBERRAM16(I_INDXRAM16(v16stk_i))),I_CNST16)");
  EXPECT_EQ(_string[4382], nullptr);
  EXPECT_STREQ(_ntname[1], "stmt");
  EXPECT_STREQ(_ntname[135], "builtin");
  EXPECT_EQ(_ntname[136], nullptr);
  EXPECT_EQ(_action_0_tbl[0], nullptr);
  EXPECT_NE(_action_2_tbl[4381], nullptr); // written, or the stub
}

TEST(ExtendedMatcherDeath, BadGoalTerminalAndRule) {
  Trees t;
  pcodell_t *label = t.node(I_LABEL);
  _label(label);
  EXPECT_MATCHER_EXIT(_rule(label->state, 0), "^Bad goal nonterminal 0\n\n$");
  EXPECT_MATCHER_EXIT(_rule(label->state, 136), "^Bad goal nonterminal 136\n\n$");
  EXPECT_MATCHER_EXIT(_label(t.node(I_GOTO)), "^Bad terminal I_GOTO\n$");
  EXPECT_MATCHER_EXIT(_label(t.node(I_SECTION)), "^Bad terminal I_SECTION\n$");
  EXPECT_MATCHER_EXIT(_label(t.node(99)), "^Bad terminal 99\n$");
  pcodell_t *kids[3];
  EXPECT_MATCHER_EXIT(_kids(label, 4382, kids), "^Bad rule number 4382\n\n$");
}

TEST(ExtendedMatcher, DuplicateRuleTextsKeepTheirOwnTests) {
  // Rules 188 and 189 share "icnst: I_MOV8(I_IND8RAM8(pram8),I_CNST8)": one
  // stores 0 by CLRF, the other 0xFF by SETF; both check their constant, so
  // another has no icnst.
  struct Case {
    uint32_t k;
    int rule;
    int cost;
  };
  for (const Case &c : {Case{0x00, 188, 1}, Case{0xFF, 189, 1}, Case{0x12, 0, MATCH_NO_COST}}) {
    Trees t;
    pcodell_t *mov = t.node(I_MOV8, t.node(I_IND8RAM8, t.ident(I_IDRAM8)), t.cnst(I_CNST8, c.k));
    _label(mov);
    EXPECT_EQ(rule(mov, "icnst"), c.rule) << c.k;
    EXPECT_EQ(cost(mov, "icnst"), c.cost) << c.k;
  }
}

TEST(ExtendedMatcher, SixteenBitConstantIntoTheFrameCostsLessPerPlainByte) {
  struct Case {
    uint32_t k;
    int cost;
  };
  for (const Case &c : {Case{0x1234, 4}, Case{0x12FF, 3}, Case{0x0034, 3}, Case{0xFF00, 2}, Case{0x0000, 2}}) {
    Trees t;
    pcodell_t *mov = t.node(I_MOV16, t.node(I_IND16RAM16, t.ident(I_IDSTK)), t.cnst(I_CNST16, c.k));
    _label(mov);
    EXPECT_EQ(rule(mov, "v16stk_i"), 261) << c.k;
    EXPECT_EQ(cost(mov, "v16stk_i"), c.cost) << c.k;
  }
}

TEST(ExtendedMatcher, CompareShortFormsDropAnotherConstant) {
  // The constants are 0, or 1 and 0xFFFF for the equalities.
  const ShortFormCase cases[] = {
      {_label_I_LT8U, I_LT8U, false, "v8stk_i", I_CNST8, 0, 0x80, "bcarry", 1583},
      {_label_I_LT8U, I_LT8U, true, "v8stk_i", I_CNST8, 0, 1, "bnzero", 1584},
      {_label_I_GT8U, I_GT8U, false, "v8stk_i", I_CNST8, 0, 1, "bnzero", 1626},
      {_label_I_GT8U, I_GT8U, true, "v8stk_i", I_CNST8, 0, 0xFF, "bcarry", 1627},
      {_label_I_LT8S, I_LT8S, false, "v8ram16", I_CNST8, 0, 0x80, "bcarry", 1540},
      {_label_I_LT8S, I_LT8S, false, "v8ram8", I_CNST8, 0, 1, "bcarry", 1541},
      {_label_I_LT8S, I_LT8S, false, "v8ram16", I_CNST8, 0, 0xFF, "bnzero", 1544},
      {_label_I_LT8S, I_LT8S, false, "v8stk_i", I_CNST8, 0, 1, "bcarry", 1545},
      {_label_I_LT8S, I_LT8S, true, "v8stk_i", I_CNST8, 0, 0x80, "bncarry", 1546},
      {_label_I_GT8S, I_GT8S, false, "v8stk_i", I_CNST8, 0, 1, "bncarry", 1602},
      {_label_I_GT8S, I_GT8S, true, "v8stk_i", I_CNST8, 0, 0xFF, "bcarry", 1603},
      {_label_I_EQ8, I_EQ8, false, "rv8fsr0", I_CNST8, 1, 0, "bzero", 1635},
      {_label_I_EQ8, I_EQ8, true, "rv8fsr0", I_CNST8, 1, 2, "bzero", 1636},
      {_label_I_EQ8, I_EQ8, false, "v8ram8", I_CNST8, 1, 0xFF, "bzero", 1637},
      {_label_I_EQ8, I_EQ8, true, "v8ram8", I_CNST8, 1, 0x81, "bzero", 1638},
      {_label_I_EQ8, I_EQ8, false, "v8ram16", I_CNST8, 1, 2, "bzero", 1639},
      {_label_I_EQ8, I_EQ8, true, "v8ram16", I_CNST8, 1, 0, "bzero", 1640},
      {_label_I_EQ8, I_EQ8, false, "v8stk_i", I_CNST8, 1, 3, "bzero", 1641},
      {_label_I_EQ8, I_EQ8, true, "v8stk_i", I_CNST8, 1, 0x10, "bzero", 1642},
      {_label_I_EQ16, I_EQ16, false, "v16ram16", I_CNST16, 0xFFFF, 0xFFFE, "bzero", 1893},
      {_label_I_EQ16, I_EQ16, false, "v16stk_i", I_CNST16, 0xFFFF, 0x00FF, "bzero", 1943},
      {_label_I_LT24U, I_LT24U, false, "v24stk_i", I_CNST24, 0, 1, "bcarry", 2014},
      {_label_I_LT24U, I_LT24U, true, "v24stk_i", I_CNST24, 0, 0x800000, "bnzero", 2015},
      {_label_I_GT24U, I_GT24U, false, "v24stk_i", I_CNST24, 0, 0x100, "bnzero", 2081},
      {_label_I_GT24U, I_GT24U, true, "v24stk_i", I_CNST24, 0, 1, "bcarry", 2082},
      {_label_I_LT24S, I_LT24S, false, "v24ram16", I_CNST24, 0, 0xFFFFFF, "bnzero", 2027},
      {_label_I_LT24S, I_LT24S, false, "v24stk_i", I_CNST24, 0, 1, "bcarry", 2041},
      {_label_I_GT24S, I_GT24S, true, "v24stk_i", I_CNST24, 0, 0x10000, "bcarry", 2109},
      {_label_I_LT32U, I_LT32U, false, "v32stk_i", I_CNST32, 0, 0x80000000, "bcarry", 2196},
      {_label_I_LT32U, I_LT32U, true, "v32stk_i", I_CNST32, 0, 1, "bnzero", 2197},
      {_label_I_GT32U, I_GT32U, false, "v32stk_i", I_CNST32, 0, 0x1000000, "bnzero", 2285},
      {_label_I_GT32U, I_GT32U, true, "v32stk_i", I_CNST32, 0, 1, "bcarry", 2286},
      {_label_I_LT32S, I_LT32S, false, "v32stk_i", I_CNST32, 0, 0xFFFFFFFF, "bcarry", 2231},
      {_label_I_LT32S, I_LT32S, false, "v32ram16", I_CNST32, 0, 1, "bnzero", 2243},
      {_label_I_GT32S, I_GT32S, true, "v32stk_i", I_CNST32, 0, 0x100, "bcarry", 2321},
  };
  expect_short_forms(cases);
}

// A labeller with many rules keeps the rules that pass its gates under the
// kids' operators and derivation sets; a later node whose kids derive the
// same nonterminals at other costs must price them afresh. Each node is
// labelled once with the memos just released and once after all the others
// (their kept lists and closures then serve it): both states are the same.
TEST(ExtendedMatcher, KeptGateListsPriceEachNodesKidsAfresh) {
  using Costs = std::vector<std::pair<const char *, int>>;
  struct Case {
    Costs left, right;
    int cop;
  };
  const std::vector<Case> cases = {
      {{{"v16ram16", 4}, {"v16ram8", 2}}, {{"v16ram16", 4}, {"v16ram8", 2}}, B_ADD},
      {{{"v16ram16", 1}, {"v16ram8", 9}}, {{"v16ram16", 8}, {"v16ram8", 1}}, B_ADD},
      {{{"v16ram16", 30}, {"v16ram8", 0}}, {{"v16ram16", 0}, {"v16ram8", 30}}, B_ADD},
      {{{"v16ram16", 4}, {"v16ram8", 2}}, {{"v16ram16", 4}, {"v16ram8", 2}}, B_AND},
      {{{"v16stk_i", 3}, {"wregZE", 1}}, {{"v16ram16", 2}}, B_ADD},
      {{{"v16stk_i", 0}, {"wregZE", 7}}, {{"v16ram16", 9}}, B_XOR},
      {{{"v16ram8", 3}}, {{"v16ram16", 2}}, B_ADD},
      {{{"s16ram8", 5}}, {{"rv16fsr0", 2}, {"v16stk_i", 1}}, B_OR},
  };
  Trees t;
  auto label = [&t](const Case &c) {
    pcodell_t *node = t.node(I_cop16, t.derived(c.left), t.derived(c.right));
    node->data.expr.cop = c.cop;
    node->state = Trees::fresh_state();
    _label_I_cop16(node);
    return *Trees::state(node);
  };
  std::vector<match_state> fresh;
  for (const Case &c : cases) {
    _label_release();
    fresh.push_back(label(c));
  }
  for (int round = 0; round < 2; ++round) {
    for (size_t k = 0; k < cases.size(); ++k) {
      match_state warm = label(cases[k]);
      EXPECT_EQ(std::memcmp(warm.cost, fresh[k].cost, sizeof warm.cost), 0) << "case " << k;
      EXPECT_EQ(std::memcmp(warm.rule, fresh[k].rule, sizeof warm.rule), 0) << "case " << k;
      EXPECT_EQ(std::memcmp(warm.derived, fresh[k].derived, sizeof warm.derived), 0) << "case " << k;
    }
  }
  // The cases differ where they should: the kept lists are not one answer.
  EXPECT_NE(std::memcmp(fresh[0].cost, fresh[1].cost, sizeof fresh[0].cost), 0);
  EXPECT_NE(std::memcmp(fresh[1].cost, fresh[2].cost, sizeof fresh[1].cost), 0);
}
