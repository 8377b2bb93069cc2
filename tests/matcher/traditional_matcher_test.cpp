// The traditional grammar's matcher: its tables and node state, the closures
// of its chain rules, the labelling driver's and the decoder's error exits,
// and the action tables that take the extended grammar's actions for the
// texts both grammars have.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "codegen/reduce.h"
#include "trees.h"

using namespace matcher_test;

// Actions of the traditional grammar: two whose lines name an extended hook
// and family, and own ones.
int _action_2_rule_14(pcodell_t *node);
int _action_2_rule_1660(pcodell_t *node);
int _action_0_rule_143(pcodell_t *node);
int _action_2_rule_143(pcodell_t *node);
int _action_2_rule_184(pcodell_t *node);
int _action_2_rule_281(pcodell_t *node);
int _action_0_rule_1114(pcodell_t *node);
int _action_2_rule_1114(pcodell_t *node);

TEST(TraditionalMatcher, TablesHaveTheGrammarsSizes) {
  EXPECT_EQ(MATCH_NONTERMINALS, 156);
  EXPECT_EQ(MATCH_RULES, 3983);
  EXPECT_EQ(sizeof(match_state::cost) / sizeof(int16_t), 157u);
  EXPECT_EQ(sizeof(match_state::rule) / sizeof(uint32_t), 19u);
  struct Name {
    int number;
    const char *name;
  };
  for (const Name &n : {Name{1, "stmt"}, Name{2, "pstk"}, Name{57, "pstk0"}, Name{98, "dontcare8"},
                        Name{111, "v24stk0"}, Name{156, "builtin"}})
    EXPECT_STREQ(_ntname[n.number], n.name) << n.number;
  EXPECT_EQ(_ntname[157], nullptr);
  EXPECT_STREQ(_string[14], "stmt: label");
  EXPECT_STREQ(_string[2082], "rv16ram16: pstk");
  EXPECT_STREQ(_string[3982], "stmt: builtin");
  EXPECT_EQ(_string[3984], nullptr);
  // The chain rule's one kid is the node itself.
  EXPECT_EQ(_nts[2077][0], nt("pstk0"));
  EXPECT_EQ(_nts[2077][1], 0);
}

TEST(TraditionalMatcher, ClosureOfBcarryFollowsEveryChainInOrder) {
  Trees t;
  pcodell_t *node = t.derived({{"bcarry", 5}});
  _closure_bcarry(node, 5);
  // The conditions first (bncarry, logic), W through logic, the result
  // variables straight from bcarry, and through the temporaries (cost 100)
  // the RAM, register and argument classes.
  expect_derivations(node, {
                               {"bcarry", 5, 0},
                               {"bncarry", 6, 1660},
                               {"logic", 6, 1666},
                               {"wreg", 9, 1626},
                               {"stmt", 9, 69},
                               {"rv16ram8", 8, 1627},
                               {"rv16ram16", 9, 1632},
                               {"rv24ram8", 9, 1637},
                               {"rv24ram16", 10, 1642},
                               {"rv32ram8", 10, 1647},
                               {"rv32ram16", 11, 1652},
                               {"rv8ram8", 10, 182},
                               {"rv8ram16", 11, 183},
                               {"tmp8", 110, 143},
                               {"tmp16", 108, 144},
                               {"tmp24", 109, 145},
                               {"tmp32", 110, 146},
                               {"v8ram8", 110, 139},
                               {"v16ram8", 108, 140},
                               {"v24ram8", 109, 141},
                               {"v32ram8", 110, 142},
                               {"v8ram16", 110, 119},
                               {"v16ram16", 108, 120},
                               {"v24ram16", 109, 121},
                               {"v32ram16", 110, 122},
                               {"wreg_Z", 111, 131},
                               {"vstructram8", 108, 3563},
                               {"vstructram16", 108, 3568},
                               {"tablat", 112, 150},
                               {"prodl", 112, 149},
                               {"aarg8", 112, 147},
                               {"barg8", 112, 148},
                               {"s8ram8", 112, 170},
                               {"aarg16", 112, 151},
                               {"barg16", 112, 152},
                               {"prod", 112, 153},
                               {"s16ram8", 112, 174},
                               {"aarg24", 115, 154},
                               {"barg24", 115, 155},
                               {"s24ram8", 115, 175},
                               {"aarg32", 118, 156},
                               {"barg32", 118, 158},
                               {"aargF", 118, 159},
                               {"bargF", 118, 160},
                               {"s32ram8", 118, 181},
                           });
}

TEST(TraditionalMatcher, TheLowWordOfTheARegistersIsAValueOnlyOfA16BitProduct) {
  // A call's 32-bit result in the A registers is no 16-bit value (were it
  // one, a member read of the structure the call returns would go through a
  // copy of its low word); a 16-bit product there is, by rule 172.
  Trees t;
  pcodell_t *call = t.derived({{"aarg32", 5}});
  call->opcode = I_CALL32;
  _closure_aarg32(call, 5);
  EXPECT_EQ(cost(call, "s16ram8"), 32767);
  EXPECT_EQ(cost(call, "s32ram8"), 5);
  EXPECT_EQ(rule(call, "vstructram16"), 3570) << "the structure is copied whole";
  for (int op : {I_MUL16S, I_MUL16U, I_MUL16AS, I_MUL16AU}) {
    pcodell_t *product = t.derived({{"aarg32", 5}});
    product->opcode = op;
    _closure_aarg32(product, 5);
    EXPECT_EQ(cost(product, "s16ram8"), 5) << op;
    EXPECT_EQ(rule(product, "s16ram8"), 172) << op;
  }
}

TEST(TraditionalMatcher, AChainDerivationMetFirstIsKeptAgainstLaterOnes) {
  // pstk0 at 0 tries rv16ram16 first (rule 2080, 4), whose closure gives
  // rv16ram8 at 4 by rule 127; then pstk at 0 by rule 2077, whose own chain
  // rules offer rv16ram16 at 7 (2082) and rv16ram8 at 6 (2081): neither is
  // lower.
  Trees t;
  pcodell_t *node = t.derived({{"pstk0", 0}});
  _closure_pstk0(node, 0);
  EXPECT_EQ(rule(node, "pstk"), 2077);
  EXPECT_EQ(cost(node, "pstk"), 0);
  EXPECT_EQ(rule(node, "rv16ram16"), 2080);
  EXPECT_EQ(cost(node, "rv16ram16"), 4);
  EXPECT_EQ(rule(node, "rv16ram8"), 127);
  EXPECT_EQ(cost(node, "rv16ram8"), 4);
}

TEST(TraditionalMatcher, OperatorsWithoutRulesKeepEveryCostUnset) {
  Trees t;
  pcodell_t *ret = t.node(I_RET);
  pcodell_t *left = t.node(I_LEFT, t.node(I_RET), t.node(I_RET));
  for (pcodell_t *p : {ret, left}) {
    _label(p);
    for (int i = 1; i <= MATCH_NONTERMINALS; ++i) {
      EXPECT_EQ(Trees::state(p)->cost[i], 32767) << pcodell_get_opcode_name(p->opcode) << " " << _ntname[i];
      EXPECT_EQ(_rule(p->state, i), 0) << _ntname[i];
    }
  }
  EXPECT_NE(left->left->state, nullptr); // I_LEFT labels its kids first
  EXPECT_EQ(_rule(nullptr, 5), 0);
}

TEST(TraditionalMatcher, KidsOfAChainRuleIsTheNodeItself) {
  Trees t;
  pcodell_t *node = t.node(I_LABEL);
  pcodell_t *kids[3] = {nullptr, nullptr, nullptr};
  _kids(node, 14, kids);
  EXPECT_EQ(kids[0], node);
  EXPECT_EQ(kids[1], nullptr);
}

TEST(TraditionalMatcherDeath, BadGoalTerminalAndRule) {
  Trees t;
  pcodell_t *ret = t.node(I_RET);
  _label(ret);
  EXPECT_MATCHER_EXIT(_rule(ret->state, 0), "^Bad goal nonterminal 0\n\n$");
  EXPECT_MATCHER_EXIT(_rule(ret->state, 157), "^Bad goal nonterminal 157\n\n$");
  EXPECT_MATCHER_EXIT(_rule(nullptr, 157), "^Bad goal nonterminal 157\n\n$");
  EXPECT_MATCHER_EXIT(_label(t.node(I_GOTO)), "^Bad terminal I_GOTO\n$");
  EXPECT_MATCHER_EXIT(_label(t.node(I_SECTION)), "^Bad terminal I_SECTION\n$");
  pcodell_t *kids[3];
  EXPECT_MATCHER_EXIT(_kids(ret, 0, kids), "^Bad rule number 0\n\n$");
  EXPECT_MATCHER_EXIT(_kids(ret, 3984, kids), "^Bad rule number 3984\n\n$");
}

TEST(TraditionalMatcher, RuleLinesNameTheExtendedActions) {
  // "stmt: label" names an extended hook and "bncarry: bcarry" an extended
  // family on its line: the generated functions serve them.
  EXPECT_EQ(_action_2_tbl[14], _action_2_rule_14);
  EXPECT_EQ(_action_2_tbl[1660], _action_2_rule_1660);
  EXPECT_EQ(_action_0_tbl[14], nullptr);
  // "wreg_Z: I_MOV8(rv8fsr0,wreg)" is an extended text too, but its line
  // names this grammar's family.
  EXPECT_EQ(_action_2_tbl[281], _action_2_rule_281);
  // Written ones: "rv16ram8: wregC", both passes of "tmp8: rv8ram8", and
  // of "rv16ram8: I_MUL16S(v16stk0,I_CNST16)", a text of this grammar only
  // with a pass-0 action of its own.
  EXPECT_EQ(_action_2_tbl[1114], _action_2_rule_1114);
  EXPECT_EQ(_action_0_tbl[1114], _action_0_rule_1114);
  EXPECT_EQ(_action_2_tbl[184], _action_2_rule_184);
  EXPECT_EQ(_action_0_tbl[143], _action_0_rule_143);
  EXPECT_EQ(_action_2_tbl[143], _action_2_rule_143);
  // Every rule's every declared action is written.
  for (int rule = 1; rule <= MATCH_RULES; ++rule)
    for (const match_action *table : {_action_0_tbl, _action_1_tbl, _action_2_tbl})
      EXPECT_NE(table[rule], match_unwritten_action) << rule << " " << _string[rule];
}

TEST(TraditionalMatcher, TheStatementConstantAndChainRulesHaveTheirOwnActions) {
  // The own rules among 1 to 211: every pass-2 action, and the temporaries'
  // pass-0 actions, are written.
  const int own[] = {6,   7,   8,   19,  41,  42,  43,  44,  45,  46,  47,  64,  65,  74,  81,  82,
                     83,  84,  85,  86,  87,  88,  112, 113, 114, 124, 125, 134, 135, 139, 140, 141,
                     142, 143, 144, 145, 146, 147, 148, 151, 152, 154, 155, 156, 157, 158, 159, 160,
                     161, 162, 163, 164, 165, 166, 167, 168, 171, 172, 173, 175, 176, 177, 178, 179,
                     180, 181, 184, 185, 190, 197, 198, 199, 200, 201, 202, 203};
  for (int rule : own) {
    SCOPED_TRACE(rule);
    EXPECT_NE(_action_2_tbl[rule], nullptr);
    EXPECT_NE(_action_2_tbl[rule], match_unwritten_action);
  }
  for (int rule = 143; rule <= 146; ++rule) {
    SCOPED_TRACE(rule);
    EXPECT_NE(_action_0_tbl[rule], nullptr);
    EXPECT_NE(_action_0_tbl[rule], match_unwritten_action);
  }
  for (int rule = 1; rule <= 211; ++rule)
    for (auto *table : {_action_0_tbl, _action_1_tbl, _action_2_tbl})
      EXPECT_NE(table[rule], match_unwritten_action) << rule;
}

TEST(TraditionalMatcher, TheExtendedActionOfAChainRuleRunsHere) {
  // The extended action of "stmt: label" hands the kid's whole record on:
  // run through the traditional table, it does so in this build too.
  reduce_reset_for_tests();
  attrib_record &own = s_attrib_stack[0];
  attrib_record &kid = s_attrib_stack[1];
  s_attrib_stack_tos = &own + 1;
  kid.loc.offset = 42;
  kid.icnst = 77;
  own.loc.offset = 0;
  own.icnst = 0;
  Trees t;
  _action_2(14, t.node(I_LABEL));
  EXPECT_EQ(own.loc.offset, 42);
  EXPECT_EQ(own.icnst, 77);
  reduce_reset_for_tests();
}
