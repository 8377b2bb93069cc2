// The condition rules and the 8-bit equality compares and zero tests, run
// through the action harness: whole condition trees reduced in the driver's
// order (`if` over `&&`, negations, `||` chains in W, conditions stored as
// values), each rule's listing, and the internal checks.
#include <algorithm>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "front/const.h"

namespace {

using lines = std::vector<std::string>;

class BranchActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    m = make_variable("m", NEAR_RANGE);
    g = make_variable("g", FAR_RANGE);
    target = make_label("L");
  }
  // `bnzero: I_TST8(v8ram8)` of an access byte, as `logic` (rule 1530).
  plan tested(symbol_t *var) {
    plan test{1644, tree_node(I_TST8), {plan_leaf(at_loc(var, 0))}};
    return plan{1530, test.node, {test}};
  }
  // a && b over the access bytes n and m.
  plan both() { return plan{1534, tree_node(I_LAND), {tested(n), tested(m)}}; }
  pcodell_t *jump_node(int32_t op) {
    pcodell_t *node = tree_node(op);
    node->data.jmp.label = target;
    return node;
  }
  // A constant leaf of one byte.
  static pcodell_t *byte(uint32_t value) {
    pcodell_t *c = tree_node(I_CNST8);
    c->data.expr.cnst.value.type = CONST_UCHAR;
    c->data.expr.cnst.value.value.word = value;
    return c;
  }
  symbol_t *m = nullptr, *g = nullptr, *target = nullptr;
};

TEST_F(BranchActionsTest, AnIfOverAndFallsThroughToTheSecondTestAndJumpsOnlyWhenBothHold) {
  const lines expected = {"movf n, 0, 0", "bz L1", "L2:", "movf m, 0, 0", "bnz L", "L1:"};
  EXPECT_EQ(named(reduce_plan(plan{1528, jump_node(I_IF), {both()}})), expected);
  // Two negations swap the labels twice and cost nothing.
  plan inner{1492, tree_node(I_LNOT), {both()}};
  plan outer{1492, tree_node(I_LNOT), {inner}};
  EXPECT_EQ(named(reduce_plan(plan{1528, jump_node(I_IF), {outer}})), expected);
}

TEST_F(BranchActionsTest, OrJumpsToTheTargetOnTheFirstTrueOperand) {
  plan either{1535, tree_node(I_LOR), {tested(n), tested(m)}};
  EXPECT_EQ(named(reduce_plan(plan{1528, jump_node(I_IF), {either}})),
            (lines{"movf n, 0, 0", "bnz L", "L1:", "movf m, 0, 0", "bnz L", "L2:"}));
  // !(a || b) jumps when both are zero: the right operand decides with the
  // negated sense.
  plan negated{1492, tree_node(I_LNOT), {either}};
  EXPECT_EQ(named(reduce_plan(plan{1528, jump_node(I_IF), {negated}})),
            (lines{"movf n, 0, 0", "bnz L1", "L2:", "movf m, 0, 0", "bz L", "L1:"}));
}

TEST_F(BranchActionsTest, AndStoredInABanked32BitVariableJoinsBothPathsBeforeTheBankSelect) {
  // The chain rule's kid is the same node reduced as `logic`.
  plan value{1523, tree_node(I_LAND), {both()}};
  attrib_record x = at_loc(g, 0);
  const lines expected = {
      "movf n, 0, 0",  "bz L1",         "L2:",          "movf m, 0, 0", "bnz L3",          "L1:",
      "movlw 0",       "bra 2",         "L3:",          "movlw 1",      "movlb high( g )", "movwf g, 1",
      "clrf g + 1, 1", "clrf g + 2, 1", "clrf g + 3, 1"};
  EXPECT_EQ(named(reduce_plan(value, &x)), expected);
}

TEST_F(BranchActionsTest, AJumpIsOneUnconditionalPseudoBranch) {
  action_records in;
  in.kid[0].ilist = objInst(ikr_MOVLW(7), 1, "t.c"); // not the jump's kid
  ocode *code = run_action(2, 1475, jump_node(I_JMP), in).own.ilist;
  ASSERT_EQ(list_length(code), 1);
  EXPECT_EQ(code->type, OC_BRANCH);
  EXPECT_EQ(code->data.branch.label, target);
}

// Each flag class: the statement branch, the branch of `logic` for either
// sense, the toggle to the other class, and the value stored from it.
TEST_F(BranchActionsTest, FlagClassesBranchToggleAndStoreAsTheirFlagSays) {
  struct row {
    int rule;
    int sense; // to_logic: the own sense
    lines expected;
  };
  const std::vector<row> rows = {
      {1476, 0, {"bc L"}},
      {1477, 0, {"bnc L"}},
      {1478, 0, {"bz L"}},
      {1479, 0, {"bnz L"}},
      {1530, 1, {"bz F"}},
      {1530, 0, {"bnz T"}},
      {1531, 1, {"bnz F"}},
      {1531, 0, {"bz T"}},
      {1532, 1, {"bc F"}},
      {1532, 0, {"bnc T"}},
      {1533, 1, {"bnc F"}},
      {1533, 0, {"bc T"}},
      {1524, 0, {"btg STATUS, 2, 0"}},
      {1525, 0, {"btg STATUS, 2, 0"}},
      {1526, 0, {"btg STATUS, 0, 0"}},
      {1527, 0, {"btg STATUS, 0, 0"}},
      {1494, 0, {"clrf n, 0", "clrf n + 1, 0", "rlcf n, 1, 0"}},
      {1500, 0, {"movlb high( f )", "clrf f, 1", "clrf f + 1, 1", "btg STATUS, 0, 0", "rlcf f, 1, 1"}},
      {1496, 0, {"bnz 4", "clrf n, 0", "bsf n, 0, 0", "bra 2", "clrf n, 0", "clrf n + 1, 0"}},
      {1517,
       0,
       {"bz 4", "clrf n, 0", "bsf n, 0, 0", "bra 2", "clrf n, 0", "clrf n + 1, 0", "clrf n + 2, 0",
        "clrf n + 3, 0"}},
      {1480, 0, {}},
      {1491, 0, {}},
      {1536, 0, {}},
  };
  symbol_t *t = make_label("T");
  symbol_t *fl = make_label("F");
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in = {};
    in.own = at_loc(r.rule == 1500 ? f : n, 0);
    in.own.LOGIC.true_lbl = t;
    in.own.LOGIC.false_lbl = fl;
    in.own.LOGIC.flags = 0x10 | r.sense;
    in.kid[0].ilist = objInst(ikr_MOVLW(9), 1, "t.c");
    lines expected = {"movlw 9"};
    expected.insert(expected.end(), r.expected.begin(), r.expected.end());
    EXPECT_EQ(named(run_action(2, r.rule, jump_node(I_IF), in).own.ilist), expected);
  }
}

TEST_F(BranchActionsTest, AnOrChainOfBankedBytesIsOredInWWithOneBranch) {
  // a || b || c: I_LOR(I_LOR(I_TST8(a), I_TST8(b)), I_TST8(c)).
  auto operand = [](symbol_t *var) {
    pcodell_t *id = tree_node(I_IDRAM16);
    id->data.expr.var.sym = var;
    return tree_node(I_TST8, tree_node(I_IND8RAM16, id));
  };
  symbol_t *b = make_variable("b", FAR_RANGE);
  symbol_t *c = make_variable("c", FAR_RANGE);
  pcodell_t *first = operand(f);
  pcodell_t *two = tree_node(I_LOR, first, operand(b));
  pcodell_t *three = tree_node(I_LOR, two, operand(c));
  plan chain{1539, three, {plan{1539, two, {plan{1537, first, {plan_leaf(at_loc(f, 0))}}}}}};
  plan test{1530, three, {plan{1536, three, {chain}}}};
  EXPECT_EQ(named(reduce_plan(plan{1528, jump_node(I_IF), {test}})),
            (lines{"movlb high( f )", "movf f, 0, 1", "movlb high( b )", "iorwf b, 0, 1", "movlb high( c )",
                   "iorwf c, 0, 1", "bnz L", "L1:"}));
}

TEST_F(BranchActionsTest, AnOrWithAVolatileByteIsNotChainedInW) {
  // if (f || b) goto L over banked bytes: the W chain (rules 1537, 1539,
  // 1536, then 1479) unless b is volatile; then the jumps of rule 1528.
  auto operand = [](symbol_t *var) {
    pcodell_t *id = tree_node(I_IDRAM16);
    id->data.expr.var.sym = var;
    return tree_node(I_TST8, tree_node(I_IND8RAM16, id));
  };
  symbol_t *b = make_variable("b", FAR_RANGE);
  for (bool is_volatile : {false, true}) {
    SCOPED_TRACE(is_volatile);
    b->data.var.type->is_volatile = is_volatile;
    pcodell_t *either = tree_node(I_LOR, operand(f), operand(b));
    pcodell_t *tree = jump_node(I_IF);
    tree->left = either;
    _label(tree);
    const int bnzero = 8; // nonterminal number
    EXPECT_EQ(_rule(tree->state, STMT_GOAL), is_volatile ? 1528 : 1479);
    if (!is_volatile) {
      EXPECT_EQ(_rule(either->state, bnzero), 1536);
    }
  }
}

// The 8-bit compares: the operands' code (W's last) then the rule's own.
TEST_F(BranchActionsTest, ByteComparesAndTestsPutWsCodeLastAndReachEachClass) {
  struct row {
    int rule;
    pcodell_t *node;
    int x_kid; // the operand that is not W; the other kid (if any) is W
    attrib_record x;
    lines expected; // after "movlw 10" (x's code) and "movlw 11" (W's)
  };
  pcodell_t *eq = tree_node(I_EQ8);
  pcodell_t *tst = tree_node(I_TST8);
  attrib_record k{};
  k.gcnst.type = INT_CONST;
  k.gcnst.value = gcnst_int(2);
  const attrib_record frame = at_loc(nullptr, 5), access = at_loc(n, 0), banked = at_loc(f, 0), none{};
  const std::vector<row> rows = {
      {1628, eq, 0, access, {"subwf n, 0, 0"}},
      {1629, eq, 0, banked, {"movlb high( f )", "subwf f, 0, 1"}},
      {1630, eq, 0, frame, {"subwf 5, 0, 0"}},
      {1631, eq, 1, frame, {"subwf 5, 0, 0"}},
      {1632, eq, 1, access, {"subwf n, 0, 0"}},
      {1633, eq, 1, banked, {"movlb high( f )", "subwf f, 0, 1"}},
      {1634, eq, 1, k, {"sublw 2"}},
      {1635, tree_node(I_EQ8, nullptr, byte(1)), 0, none, {"decf INDF0, 0, 0"}},
      {1638, tree_node(I_EQ8, byte(1)), 0, access, {"decf n, 0, 0"}},
      {1639, tree_node(I_EQ8, nullptr, byte(1)), 0, banked, {"movlb high( f )", "decf f, 0, 1"}},
      {1642, tree_node(I_EQ8, byte(1)), 0, frame, {"decf 5, 0, 0"}},
      {1643, tst, 0, none, {"iorlw 0"}},
      {1644, tst, 0, access, {"movf n, 0, 0"}},
      {1645, tst, 0, banked, {"movlb high( f )", "movf f, 0, 1"}},
      {1646, tst, 0, frame, {"movf 5, 0, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.kid[r.x_kid] = r.x;
    lines expected;
    if (r.x.gcnst.type != INT_CONST || r.x.gcnst.value.i == 0) { // a constant has no code
      in.kid[r.x_kid].ilist = objInst(ikr_MOVLW(10), 1, "t.c");
      expected.push_back("movlw 10");
    }
    if (r.node->opcode == I_EQ8 && r.rule <= 1634) {
      in.kid[1 - r.x_kid].ilist = objInst(ikr_MOVLW(11), 1, "t.c");
      expected.push_back("movlw 11");
    }
    expected.insert(expected.end(), r.expected.begin(), r.expected.end());
    EXPECT_EQ(code_lines(run_action(2, r.rule, r.node, in).own.ilist), expected);
  }
}

TEST_F(BranchActionsTest, ACompareWithOneStopsWhenItsConstantIsNotOne) {
  action_records in;
  in.kid[0] = at_loc(n, 0);
  EXPECT_DEATH(run_action(2, 1637, tree_node(I_EQ8, nullptr, byte(2)), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 1636, tree_node(I_EQ8, byte(0)), in), "Internal compiler error");
  in.kid[0] = at_loc(nullptr, 3);
  EXPECT_DEATH(run_action(2, 1641, tree_node(I_EQ8, nullptr, byte(0x81)), in), "Internal compiler error");
}

} // namespace

namespace {

// c ? a : b: the ?: node of `rule` over a condition whose code is MOVLW 9,
// the pair of `pair_rule` over the arms, and the labels E and X.
class SelectActionsTest : public BranchActionsTest {
protected:
  plan label(symbol_t *sym) {
    pcodell_t *node = tree_node(I_LABEL);
    node->data.label.sym = sym;
    return plan{13, node, {}};
  }
  plan select(int rule, int pair_rule, plan a, plan b) {
    symbol_t *else_label = make_label("E"), *end_label = make_label("X");
    pcodell_t *node = tree_node(I_COND8), *sep = tree_node(I_CONDSEP);
    for (pcodell_t *p : {node, sep}) {
      p->data.expr.cond.false_label = else_label;
      p->data.expr.cond.end_label = end_label;
    }
    attrib_record cond{};
    cond.ilist = objInst(ikr_MOVLW(9), 1, "t.c");
    return plan{rule, node, {plan_leaf(cond), plan{pair_rule, sep, {a, label(else_label), b}}, label(end_label)}};
  }
  static plan in_w(int32_t v) {
    attrib_record r{};
    r.ilist = objInst(ikr_MOVLW(v), 1, "t.c");
    return plan_leaf(r);
  }
};

TEST_F(SelectActionsTest, AByteIsSelectedInWAndStoredOnceAfterTheJoin) {
  // y = c ? 1 : 2 with y in access RAM and c of class bncarry (rule 144
  // stores W).
  plan p = select(1648, 1651, in_w(1), in_w(2));
  attrib_record y = at_loc(n, 0);
  EXPECT_EQ(named(reduce_plan(plan{144, p.node, {p}}, &y)),
            (lines{"movlw 9", "bc E", "movlw 1", "bra X", "E:", "movlw 2", "X:", "movwf n, 0"}));
}

TEST_F(SelectActionsTest, WideValuesAreComputedByBothArmsStraightIntoTheResult) {
  // x = c ? a : b, 32-bit banked under bzero: each arm copies its variable
  // into x (rule 161); nothing at the join, no temporary.
  symbol_t *a = make_variable("a", FAR_RANGE), *b = make_variable("b", FAR_RANGE);
  plan p = select(1457, 1459, plan{161, tree_node(I_NOP), {plan_leaf(at_loc(a, 0))}},
                  plan{161, tree_node(I_NOP), {plan_leaf(at_loc(b, 0))}});
  attrib_record x = at_loc(g, 0);
  lines expected = {"movlw 9", "bnz E"};
  for (const char *arm : {"a", "b"}) {
    for (int i = 0; i < 4; i++) {
      std::string off = i ? std::string(" + ") + std::to_string(i) : "";
      expected.push_back(std::string("movff ") + arm + off);
      expected.push_back("word2 g" + off);
    }
    expected.push_back(arm[0] == 'a' ? "bra X" : "X:");
    if (arm[0] == 'a')
      expected.push_back("E:");
  }
  EXPECT_EQ(named(reduce_plan(p, &x)), expected);
  // A 5-byte structure: the size reaches both arms.
  plan s = select(1467, 1469, plan{162, tree_node(I_NOP), {plan_leaf(at_loc(a, 0))}},
                  plan{162, tree_node(I_NOP), {plan_leaf(at_loc(b, 0))}});
  x.size = 5;
  lines copied = named(reduce_plan(s, &x));
  EXPECT_EQ(std::count(copied.begin(), copied.end(), "movff a + 4"), 1);
  EXPECT_EQ(std::count(copied.begin(), copied.end(), "movff b + 4"), 1);
  EXPECT_EQ(std::count(copied.begin(), copied.end(), "word2 g + 4"), 2);
  EXPECT_EQ(std::count(copied.begin(), copied.end(), "word2 g + 5"), 0);
}

TEST_F(SelectActionsTest, TheStatementFormBranchesTheSameWay) {
  plan p = select(10, 11, in_w(1), in_w(2));
  EXPECT_EQ(named(reduce_plan(p)), (lines{"movlw 9", "bz E", "movlw 1", "bra X", "E:", "movlw 2", "X:"}));
}

} // namespace
