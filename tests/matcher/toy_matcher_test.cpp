// The generated matcher of the toy grammar (toy/toy-rules): labelling order,
// costs, ties, penalties, closures, kid shapes, the action tables and the
// matcher's error exits.
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

#include "owned_nodes.h"
#include "toy_matcher.h"

namespace {

enum { T_NOP = 100, T_CNST, T_REG, T_ADD, T_LOAD, T_STORE, T_NEG, T_JUMP, T_EXT };
enum { STMT = 1, REG, CON, ADDR, MEM, NONE };

// Nodes of one test, released with their states at its end.
class Trees {
public:
  pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
    return nodes_.make(op, left, right);
  }
  pcodell_t *cnst(uint32_t value) {
    pcodell_t *p = node(T_CNST);
    p->data.expr.cnst.value.value.word = value;
    return p;
  }

private:
  OwnedNodes nodes_;
};

int cost(const pcodell_t *p, int nt) { return static_cast<const match_state *>(p->state)->cost[nt]; }

int rule(const pcodell_t *p, int nt) { return _rule(p->state, nt); }

// Runs a matcher call whose message goes to the standard output with that
// output sent to the standard error, where a death test can read it.
#define EXPECT_MATCHER_EXIT(statement, message) \
  EXPECT_EXIT(                                  \
      {                                         \
        dup2(2, 1);                             \
        statement;                              \
      },                                        \
      testing::ExitedWithCode(1), message)

} // namespace

extern int toy_actions_run;

// The toy operators' names, standing in for the low-level operator table.
const char *pcodell_get_opcode_name(int32_t op) {
  static const char *const names[] = {"T_NOP",   "T_CNST", "T_REG",  "T_ADD", "T_LOAD",
                                      "T_STORE", "T_NEG",  "T_JUMP", "T_EXT"};
  return op >= 100 && op <= 108 ? names[op - 100] : nullptr;
}

TEST(ToyMatcher, ClosureRunsAtOnceAndALaterCheaperRuleReplacesIt) {
  Trees t;
  pcodell_t *small = t.cnst(5);
  _label(small);
  // Rule 2 gives con 0, whose closure gives reg 2 (chain 12) and stmt 2;
  // rule 3 then gives reg 1, and the closure of reg lowers stmt to 1.
  EXPECT_EQ(cost(small, CON), 0);
  EXPECT_EQ(rule(small, CON), 2);
  EXPECT_EQ(cost(small, REG), 1);
  EXPECT_EQ(rule(small, REG), 3);
  EXPECT_EQ(cost(small, STMT), 1);
  EXPECT_EQ(rule(small, STMT), 13);
  EXPECT_EQ(cost(small, ADDR), 32767);
  EXPECT_EQ(rule(small, ADDR), 0);
  EXPECT_EQ(rule(small, MEM), 0);

  pcodell_t *large = t.cnst(300);
  _label(large);
  // Rule 3's test fails: 10000 is not lower than the chain rule's 2.
  EXPECT_EQ(cost(large, REG), 2);
  EXPECT_EQ(rule(large, REG), 12);
  EXPECT_EQ(cost(large, STMT), 2);
}

TEST(ToyMatcher, ClosuresCarryAlongChainsOfChainRules) {
  Trees t;
  pcodell_t *load = t.node(T_LOAD, t.node(T_REG));
  _label(load);
  EXPECT_EQ(rule(load, MEM), 8);
  EXPECT_EQ(cost(load, MEM), 0);
  EXPECT_EQ(rule(load, REG), 11);
  EXPECT_EQ(cost(load, REG), 2);
  EXPECT_EQ(rule(load, STMT), 13);
  EXPECT_EQ(cost(load, STMT), 2);
}

TEST(ToyMatcher, ATieKeepsTheLowerRuleNumber) {
  for (uint32_t k : {1u, 2u}) {
    Trees t;
    pcodell_t *add = t.node(T_ADD, t.node(T_LOAD, t.node(T_REG)), t.cnst(k));
    _label(add);
    // Rule 5 costs 1 + 2 + 1; rule 6 costs 1 + 2 + 0; rule 7 also 1 + 2 for
    // the constant 1 (and 10000 + 2 for 2), which does not replace rule 6.
    EXPECT_EQ(cost(add, REG), 3) << k;
    EXPECT_EQ(rule(add, REG), 6) << k;
  }
}

TEST(ToyMatcher, PenalisedRuleIsRecordedWhenItIsTheOnlyDerivation) {
  Trees t;
  pcodell_t *fits = t.node(T_NEG, t.cnst(5));
  pcodell_t *wide = t.node(T_NEG, t.cnst(300));
  _label(fits);
  _label(wide);
  EXPECT_EQ(cost(fits, REG), 1 + 1);
  EXPECT_EQ(rule(fits, REG), 14);
  // "plus 1000": the penalty is added to the static cost and the kid's.
  EXPECT_EQ(cost(wide, REG), 1 + 1000 + 2);
  EXPECT_EQ(rule(wide, REG), 14);
  EXPECT_EQ(rule(wide, STMT), 13);
}

TEST(ToyMatcher, ComputedTermIsAddedAndLargeSumsSaturate) {
  Trees t;
  pcodell_t *cheap = t.node(T_EXT, t.cnst(5));
  pcodell_t *dear = t.node(T_EXT, t.cnst(40000));
  _label(cheap);
  _label(dear);
  EXPECT_EQ(cost(cheap, REG), 5 + 1);
  EXPECT_EQ(rule(cheap, REG), 16);
  // 40001 is a derivation, recorded at the dearest cost below "none"; the
  // closure from reg carries it on.
  EXPECT_EQ(cost(dear, REG), 32766);
  EXPECT_EQ(rule(dear, REG), 16);
  EXPECT_EQ(cost(dear, STMT), 32766);
  EXPECT_EQ(rule(dear, STMT), 13);
}

TEST(ToyMatcher, SaturatedKidsStillGiveTheParentADerivation) {
  Trees t;
  pcodell_t *add = t.node(T_ADD, t.node(T_EXT, t.cnst(40000)), t.node(T_EXT, t.cnst(30000)));
  pcodell_t *half = t.node(T_ADD, t.node(T_EXT, t.cnst(40000)), t.node(T_REG));
  _label(add);
  _label(half);
  // 1 + 32766 + 30001 stays 32766 and is recorded; with a kid without a
  // derivation for reg nothing is.
  EXPECT_EQ(cost(add, REG), 32766);
  EXPECT_EQ(rule(add, REG), 5);
  EXPECT_EQ(rule(add, STMT), 13);
  EXPECT_EQ(cost(half, REG), 32767);
  EXPECT_EQ(rule(half, REG), 0);
}

TEST(ToyMatcher, MissingDerivationsAreSummedWithoutWrappingRound) {
  Trees t;
  pcodell_t *add = t.node(T_ADD, t.node(T_REG), t.node(T_REG));
  _label(add);
  // 1 + 32767 + 32767 would be -1 in 16 bits.
  EXPECT_EQ(cost(add, REG), 32767);
  EXPECT_EQ(rule(add, REG), 0);
  EXPECT_EQ(rule(add, STMT), 0);
}

TEST(ToyMatcher, DeepPatternMatchesOnlyWhenEveryOperatorDoes) {
  Trees t;
  pcodell_t *addr = t.node(T_REG);
  pcodell_t *inner = t.node(T_REG);
  pcodell_t *k = t.cnst(7);
  pcodell_t *store = t.node(T_STORE, addr, t.node(T_ADD, t.node(T_LOAD, inner), k));
  _label(store);
  EXPECT_EQ(rule(store, STMT), 10);
  EXPECT_EQ(cost(store, STMT), 2);
  pcodell_t *kids[3] = {nullptr, nullptr, nullptr};
  _kids(store, 10, kids);
  EXPECT_EQ(kids[0], addr);
  EXPECT_EQ(kids[1], inner);
  EXPECT_EQ(kids[2], k);
  EXPECT_EQ(_nts[10][0], ADDR);
  EXPECT_EQ(_nts[10][1], ADDR);
  EXPECT_EQ(_nts[10][2], CON);
  EXPECT_EQ(_nts[10][3], 0);

  pcodell_t *other = t.node(T_STORE, t.node(T_REG), t.node(T_ADD, t.cnst(3), t.cnst(7)));
  _label(other);
  EXPECT_EQ(rule(other, STMT), 9);
  EXPECT_EQ(cost(other, STMT), 1 + 0 + 2);
}

TEST(ToyMatcher, KidsFollowTheRuleShape) {
  Trees t;
  pcodell_t *l = t.node(T_REG);
  pcodell_t *r = t.cnst(1);
  pcodell_t *add = t.node(T_ADD, l, r);
  pcodell_t *kids[3] = {nullptr, nullptr, nullptr};
  _kids(add, 5, kids);
  EXPECT_EQ(kids[0], l);
  EXPECT_EQ(kids[1], r);
  pcodell_t *untouched[3] = {l, l, l};
  _kids(add, 1, untouched); // rule 1 has no kids: nothing written
  EXPECT_EQ(untouched[0], l);
  _kids(add, 13, kids); // a chain rule's kid is the node itself
  EXPECT_EQ(kids[0], add);
  _kids(add, 7, kids); // T_ADD(reg,T_CNST): only the left kid
  EXPECT_EQ(kids[0], l);
}

TEST(ToyMatcher, TablesHoldTheRules) {
  EXPECT_EQ(_string[0], nullptr);
  EXPECT_STREQ(_string[10], "stmt: T_STORE(addr,T_ADD(T_LOAD(addr),con))");
  EXPECT_STREQ(_string[13], "stmt: reg");
  EXPECT_EQ(_string[17], nullptr);
  EXPECT_STREQ(_ntname[NONE], "none");
  EXPECT_EQ(_ntname[7], nullptr);
  EXPECT_EQ(_nts[1][0], 0); // a leaf rule has no kids
  EXPECT_EQ(_decode_reg[0], 0);
  EXPECT_EQ(_decode_reg[1], 3);
  EXPECT_EQ(_decode_reg[9], 16);
  EXPECT_EQ(_decode_none[0], 0);
}

TEST(ToyMatcher, NullStateAndFreshStateDecodeToNoRule) {
  EXPECT_EQ(_rule(nullptr, STMT), 0);
  match_state fresh{};
  for (int nt = 1; nt <= MATCH_NONTERMINALS; ++nt)
    EXPECT_EQ(_rule(&fresh, nt), 0);
}

TEST(ToyMatcher, LabellingAgainGivesAFreshEqualState) {
  Trees t;
  pcodell_t *k = t.cnst(5);
  _label(k);
  _label(k); // the first state is released, not leaked
  EXPECT_EQ(rule(k, REG), 3);
}

TEST(ToyMatcher, ActionTablesHoldWrittenActionsAndStopOnMissingOnes) {
  Trees t;
  pcodell_t *n = t.node(T_NOP);
  toy_actions_run = 0;
  _action_2_tbl[5](n); // the hooks
  _action_0_tbl[9](n);
  EXPECT_EQ(toy_actions_run, 905);
  toy_actions_run = 0;
  _action_2_tbl[7](n); // the family
  _action_1_tbl[14](n);
  EXPECT_EQ(toy_actions_run, 70 + 1002);
  EXPECT_EQ(_action_0_tbl[5], nullptr);
  EXPECT_EQ(_action_1_tbl[9], nullptr);
  EXPECT_NE(_action_2_tbl[1], nullptr);
  EXPECT_DEATH(_action_2_tbl[1](n), "Internal compiler error");
  EXPECT_DEATH(_action_2_tbl[6](n), "Internal compiler error"); // no action on its line
}

TEST(ToyMatcherDeath, RuleWithAGoalOutsideTheGrammar) {
  match_state fresh{};
  EXPECT_MATCHER_EXIT(_rule(&fresh, 0), "^Bad goal nonterminal 0\n\n$");
  EXPECT_MATCHER_EXIT(_rule(nullptr, 7), "^Bad goal nonterminal 7\n\n$");
}

TEST(ToyMatcherDeath, LabelOfABadTerminalOrNullTree) {
  Trees t;
  pcodell_t *jump = t.node(T_JUMP);
  pcodell_t *odd = t.node(5000);
  pcodell_t *nested = t.node(T_LOAD, t.node(T_JUMP));
  EXPECT_MATCHER_EXIT(_label(jump), "^Bad terminal T_JUMP\n$");
  EXPECT_MATCHER_EXIT(_label(odd), "^Bad terminal 5000\n$");
  EXPECT_MATCHER_EXIT(_label(nested), "^Bad terminal T_JUMP\n$");
  EXPECT_MATCHER_EXIT(_label(nullptr), "^Null tree\n\n$");
  EXPECT_MATCHER_EXIT(_label(t.node(T_LOAD)), "^Null tree\n\n$"); // a missing kid
}

TEST(ToyMatcherDeath, KidsOfABadRuleOrWithoutTreeOrArray) {
  Trees t;
  pcodell_t *n = t.node(T_NOP);
  pcodell_t *kids[3];
  EXPECT_MATCHER_EXIT(_kids(n, 0, kids), "^Bad rule number 0\n\n$");
  EXPECT_MATCHER_EXIT(_kids(n, 17, kids), "^Bad rule number 17\n\n$");
  EXPECT_MATCHER_EXIT(_kids(nullptr, 1, kids), "^Null tree\n\n$");
  EXPECT_MATCHER_EXIT(_kids(n, 1, nullptr), "^Null kids\n\n$");
}
