// The traditional grammar's labellers of statement structure: how many rules
// each labeller of the statement, constant, test, assignment, indirection and
// member operators has, and the choices of identifiers, argument lists, calls
// and conditional arms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "codegen/match_engine.h"
#include "trees.h"

using namespace matcher_test;

namespace {

// Rules of the grammar whose pattern is rooted at the operator named.
int s_rules_rooted_at(const char *op) {
  int count = 0;
  size_t len = std::strlen(op);
  for (int n = 1; n <= MATCH_RULES; ++n) {
    if (_string[n] == nullptr)
      continue;
    const char *pattern = std::strstr(_string[n], ": ") + 2;
    if (std::strncmp(pattern, op, len) == 0 && (pattern[len] == '(' || pattern[len] == '\0'))
      ++count;
  }
  return count;
}

} // namespace

TEST(TraditionalFlow, EachLabellerHasItsRules) {
  struct Count {
    const char *op;
    int rules;
  };
  const Count counts[] = {
      // In-line assembly, returns, calls, arguments, comma, conditionals,
      // conditional jumps, the empty statement and identifiers.
      {"I_ASM", 1},
      {"I_RET", 0},
      {"I_RET8", 3},
      {"I_RET16", 2},
      {"I_RET24", 2},
      {"I_RET32", 3},
      {"I_RETX", 2},
      {"I_CALL", 5},
      {"I_CALL8", 5},
      {"I_CALL16", 5},
      {"I_CALL24", 5},
      {"I_CALL32", 5},
      {"I_CALLX", 10},
      {"I_ARGNOP", 1},
      {"I_ARG8", 9},
      {"I_ARG16", 11},
      {"I_ARG24", 6},
      {"I_ARG32", 4},
      {"I_ARGX", 4},
      {"I_RIGHT", 53},
      {"I_LEFT", 0},
      {"I_COND", 4},
      {"I_COND8", 5},
      {"I_COND16", 8},
      {"I_COND24", 8},
      {"I_COND32", 8},
      {"I_CONDX", 8},
      {"I_CONDSEP", 11},
      {"I_IF", 13},
      {"I_NOP", 2},
      {"I_IDSTK", 2},
      {"I_IDRAM8", 1},
      {"I_IDRAM16", 1},
      {"I_IDROM16", 1},
      {"I_IDROM24", 1},
      // Constants, initialisers, tests and logical operators.
      {"I_CNST8", 1},
      {"I_CNST16", 3},
      {"I_CNST24", 1},
      {"I_CNST32", 1},
      {"I_CNSTF", 5},
      {"I_INITX", 3},
      {"I_TST8", 28},
      {"I_TST16", 31},
      {"I_TST24", 4},
      {"I_TST32", 4},
      {"I_TSTF", 2},
      {"I_LNOT", 21},
      {"I_LOR", 2},
      {"I_LAND", 1},
      // Assignments.
      {"I_MOV8", 135},
      {"I_MOV16", 98},
      {"I_MOV24", 29},
      {"I_MOV32", 34},
      {"I_MOVX", 23},
      // Indirection and members.
      {"I_IND8RAM8", 8},
      {"I_IND16RAM8", 4},
      {"I_IND24RAM8", 5},
      {"I_IND32RAM8", 6},
      {"I_INDXRAM8", 4},
      {"I_IND8RAM16", 16},
      {"I_IND16RAM16", 8},
      {"I_IND24RAM16", 6},
      {"I_IND32RAM16", 6},
      {"I_INDXRAM16", 5},
      {"I_IND8ROM16", 10},
      {"I_IND8ROM24", 10},
      {"I_IND16ROM16", 6},
      {"I_IND16ROM24", 6},
      {"I_IND24ROM16", 6},
      {"I_IND24ROM24", 6},
      {"I_IND32ROM16", 6},
      {"I_IND32ROM24", 6},
      {"I_INDXROM16", 6},
      {"I_INDXROM24", 6},
      {"I_MEMBERRAM8", 26},
      {"I_MEMBERRAM16", 26},
      {"I_MEMBERROM16", 10},
      {"I_MEMBERROM24", 10},
  };
  int total = 0;
  for (const Count &c : counts) {
    EXPECT_EQ(s_rules_rooted_at(c.op), c.rules) << c.op;
    total += c.rules;
  }
  EXPECT_EQ(total, 843);
  // Rules that never win keep their numbers and texts.
  EXPECT_STREQ(_string[250], _string[239]);
  EXPECT_STREQ(_string[250], "v8stk0: I_MOV8(I_IND8RAM16(pstk0),rv8fsr0)");
  EXPECT_STREQ(_string[16], "wreg: I_RIGHT(stmt,wreg)");
  EXPECT_STREQ(_string[67], "prom24: I_RIGHT(stmt,prom24)");
  EXPECT_STREQ(_string[3746], "stmt: I_CALLX(prom24,args)");
}

TEST(TraditionalFlow, AFrameVariableAtOffsetZeroIsPstk0AndPstk) {
  struct Case {
    int32_t offset;
    int pstk0_cost;
    int pstk_rule;
  };
  // At offset 0 the closure of pstk0 gives pstk first (2077), and the leaf
  // rule 2064 at the same cost does not replace it. Elsewhere pstk0 would
  // name the slot at the base: its failing test drops the rule.
  for (const Case &c : {Case{0, 0, 2077}, Case{4, MATCH_NO_COST, 2064}, Case{-2, MATCH_NO_COST, 2064}}) {
    Trees t;
    pcodell_t *id = t.ident(I_IDSTK, c.offset);
    _label(id);
    EXPECT_EQ(rule(id, "pstk0"), c.offset == 0 ? 2063 : 0) << c.offset;
    EXPECT_EQ(cost(id, "pstk0"), c.pstk0_cost) << c.offset;
    EXPECT_EQ(rule(id, "pstk"), c.pstk_rule) << c.offset;
    EXPECT_EQ(cost(id, "pstk"), 0) << c.offset;
  }
}

TEST(TraditionalFlow, ByteArgumentsZeroAndAllOnesArePushedAsSuch) {
  struct Case {
    uint32_t value;
    int rule;
    int cost;
  };
  // The list so far is an empty I_NOP (args 0); another constant is pushed
  // as gcnst (0) at 2.
  for (const Case &c : {Case{0, 3682, 1}, Case{0xFF, 3683, 1}, Case{5, 3684, 2}}) {
    Trees t;
    pcodell_t *arg = t.node(I_ARG8, t.node(I_NOP), t.cnst(I_CNST8, c.value));
    _label(arg);
    EXPECT_EQ(rule(arg, "args"), c.rule) << c.value;
    EXPECT_EQ(cost(arg, "args"), c.cost) << c.value;
  }
  // -1 as a signed byte is 0xFF.
  {
    Trees t;
    pcodell_t *minus_one = t.node(I_CNST8);
    minus_one->data.expr.cnst.value.value.int8 = -1;
    pcodell_t *arg = t.node(I_ARG8, t.node(I_NOP), minus_one);
    _label(arg);
    EXPECT_EQ(rule(arg, "args"), 3683);
  }
  // A constant that is neither 0 nor 0xFF and cannot be pushed otherwise:
  // the first tested rule stays at its penalty.
  Trees t;
  pcodell_t *cnst = t.cnst(I_CNST8, 5);
  cnst->state = Trees::fresh_state();
  pcodell_t *arg = label_with(_label_I_ARG8, t.node(I_ARG8, t.derived({{"args", 3}}), cnst));
  expect_derivations(arg, {{"args", 10003, 3682}});
}

TEST(TraditionalFlow, CallsDeriveTheirResultClasses) {
  // Kids' costs 3 (address) and 4 (arguments): a structure result derives
  // the statement at 2 and the result variable at 12, whose closure adds
  // its access-RAM form.
  struct Exact {
    const char *addr;
    int stmt_rule;
    int result_rule;
  };
  for (const Exact &c : {Exact{"prom24", 3746, 3745}, Exact{"v16ram8", 3748, 3747}, Exact{"v16ram16", 3750, 3749},
                         Exact{"v24ram8", 3752, 3751}, Exact{"v24ram16", 3754, 3753}}) {
    Trees t;
    pcodell_t *call = label_with(_label_I_CALLX,
                                 t.node(I_CALLX, t.derived({{c.addr, 3}}), t.derived({{"args", 4}})));
    expect_derivations(call, {{"stmt", 9, c.stmt_rule}, {"rvXram16", 19, c.result_rule}, {"rvXram8", 19, 130}});
  }
  // Every other call: one rule per address class at 2, in the order prom24,
  // v16ram8, v24ram8, v16ram16, v24ram16.
  struct Call {
    int (*labeller)(pcodell_t *);
    int op;
    const char *lhs;
    int first;
  };
  const char *const addrs[] = {"prom24", "v16ram8", "v24ram8", "v16ram16", "v24ram16"};
  for (const Call &c :
       {Call{_label_I_CALL, I_CALL, "stmt", 3716}, Call{_label_I_CALL8, I_CALL8, "wreg", 3722},
        Call{_label_I_CALL16, I_CALL16, "retprod", 3728}, Call{_label_I_CALL24, I_CALL24, "retaarg24", 3734},
        Call{_label_I_CALL32, I_CALL32, "retaarg32", 3740}}) {
    for (int i = 0; i < 5; ++i) {
      Trees t;
      pcodell_t *call = label_with(c.labeller,
                                   t.node(c.op, t.derived({{addrs[i], 3}}), t.derived({{"args", 4}})));
      EXPECT_EQ(rule(call, c.lhs), c.first + i) << c.lhs << " " << addrs[i];
      EXPECT_EQ(cost(call, c.lhs), 9) << c.lhs << " " << addrs[i];
    }
  }
}

TEST(TraditionalFlow, ConditionalArmsNeedTheirRightNode) {
  Trees t;
  auto arms = [&t](int right_op) {
    return t.node(I_CONDSEP, t.derived({{"wreg", 2}, {"rv16ram16", 5}}),
                  t.inner(right_op, t.derived({{"label", 0}}), t.derived({{"wreg", 3}, {"rv16ram16", 4}})));
  };
  pcodell_t *good = label_with(_label_I_CONDSEP, arms(I_RIGHT));
  expect_derivations(good, {{"cond8", 6, 1712}, {"cond16ram16", 10, 1805}});
  pcodell_t *bad = label_with(_label_I_CONDSEP, arms(I_LEFT));
  expect_derivations(bad, {});
}
