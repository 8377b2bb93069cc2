// The pass-2 actions of the 16-bit shifts into data memory and of the
// 16-bit shift-assignments: the rules written for one count take as many
// program words as their static cost, the listings of the in-place, byte
// move and frame recipes and of the bank selections the recipes make, 1 << W
// by the support routine with its stack-usage event, the labeller's choice
// for a constant 0, and the internal-error stop of a rule chosen for another
// count.
#include <cstdint>
#include <string>
#include <vector>

#include "action_harness.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"

namespace {

using lines = std::vector<std::string>;

// The operator of a rule's pattern.
int32_t operator_of(int rule) {
  std::string name = split_rule(rule).op;
  return name == "I_SHL16" ? I_SHL16 : name == "I_SHR16" ? I_SHR16 : name == "I_SHL16A" ? I_SHL16A : I_SHR16A;
}

class Shift16ActionsTest : public ActionTest {
protected:
  // A shift node of the rule's operator with the count c as its constant
  // child (an I_CNST16 leaf for the W-with-zero-high-byte rules), or a
  // count kid when c < 0.
  static pcodell_t *node_of(int rule, int32_t c = -1) {
    bool word = std::string(_string[rule]).find("I_CNST16") != std::string::npos;
    pcodell_t *right = c < 0 ? tree_node(I_NOP) : word ? word_leaf(c) : byte_leaf(c);
    return tree_node(operator_of(rule), tree_node(I_NOP), right);
  }
  // The listing of the rule's action with the own target `own` and kid 0.
  static lines code(int rule, int32_t c, const attrib_record &own, const attrib_record &k0,
                    const attrib_record &k1 = {}) {
    action_records in;
    in.own = own;
    in.kid[0] = k0;
    in.kid[1] = k1;
    return named(run_action(2, rule, node_of(rule, c), in).own.ilist);
  }
};

TEST_F(Shift16ActionsTest, EveryRuleForOneCountTakesItsStaticCostInWords) {
  std::map<int, int> costs = rule_costs("genkr-shift16");
  std::map<int, int> counts = rule_counts("genkr-shift16");
  std::vector<int> rules;
  for (int rule = 2988; rule <= 3050; rule++)
    rules.push_back(rule);
  for (int rule = 3195; rule <= 3230; rule++)
    rules.push_back(rule);
  for (int rule = 3472; rule <= 3489; rule++)
    rules.push_back(rule);
  for (int rule = 3503; rule <= 3520; rule++)
    rules.push_back(rule);
  for (int rule : rules) {
    SCOPED_TRACE(rule);
    std::string text = _string[rule];
    action_records in;
    in.own = at_loc(text.rfind("rv16ram16", 0) == 0 ? f : n, 4);
    std::string kid = split_rule(rule).operands.at(0);
    in.kid[0] = kid == "v16ram8"                                               ? at_loc(n, 1)
                : kid == "v16ram16"                                            ? at_loc(f, 1)
                : kid == "v16stk_i" || kid.find("pstk_i") != std::string::npos ? at_loc(nullptr, 3)
                                                                               : in.own;
    int32_t c = counts.count(rule) ? counts.at(rule) : -1;
    pcodell_t *node = node_of(rule, c);
    if (rule == 2988)
      node->left = word_leaf(1);
    EXPECT_EQ(list_length(run_action(2, rule, node, in).own.ilist), costs.at(rule)) << text;
  }
}

TEST_F(Shift16ActionsTest, InPlaceAndByteMoveRecipes) {
  attrib_record x = at_loc(n, 0), y = at_loc(f, 2);
  attrib_record banked_x = at_loc(f, 0);
  struct listing {
    int rule;
    int32_t count;
    attrib_record own, k0;
    lines expected;
  };
  const std::vector<listing> cases = {
      // In place by 0: nothing but kid 0's code.
      {2989, 0, x, with_code(x, 1), {"movlw 1"}},
      {2997,
       7,
       x,
       x,
       {"rrcf n + 1, 0, 0", "rrcf n, 0, 0", "movwf n + 1, 0", "clrf n, 0", "bnc 2", "bsf n, 7, 0"}},
      {2999, 8, x, x, {"movff n", "word2 n + 1", "clrf n, 0"}},
      {3000, 8, banked_x, banked_x, {"movlb high( f )", "movff f", "word2 f + 1", "clrf f, 1"}},
      {3240,
       7,
       x,
       x,
       {"rlcf n, 0, 0", "rlcf n + 1, 0, 0", "movwf n, 0", "clrf n + 1, 0", "bnc 2", "bsf n + 1, 0, 0"}},
      // Counts 11 to 15 read the low byte before clearing it; a banked
      // source and a banked target each get their bank.
      {3018,
       11,
       banked_x,
       y,
       {"movlb high( f + 2 )", "movf f + 2, 0, 1", "movlb high( f )", "clrf f, 1", "rlcf WREG, 0, 0",
        "rlcf WREG, 0, 0", "rlcf WREG, 0, 0", "andlw 248", "movwf f + 1, 1"}},
      {3038,
       15,
       banked_x,
       banked_x,
       {"movlb high( f )", "rrncf f, 0, 1", "clrf f, 1", "andlw 128", "movwf f + 1, 1"}},
      // Count 16: rule 3046 selects the bank of its access target, 3045 not.
      {3046, 16, x, y, {"movlb high( n )", "clrf n, 0", "clrf n + 1, 0"}},
      {3045, 16, x, at_loc(n, 6), {"clrf n, 0", "clrf n + 1, 0"}},
      // From the frame: right by 8, and left by 3 with its loop.
      {3435, 8, x, at_loc(nullptr, 5), {"movsf 6", "word2 n", "clrf n + 1, 0"}},
      {3217,
       3,
       banked_x,
       at_loc(nullptr, 5),
       {"movlb high( f )", "movsf 5", "word2 f", "movsf 6", "word2 f + 1", "movlw 3", "bcf STATUS, 0, 0",
        "rlcf f, 1, 1", "rlcf f + 1, 1, 1", "decf WREG, 0, 0", "bnz -4"}},
      // W with a zero high byte by 12; a widened byte by 8.
      {3050,
       12,
       banked_x,
       {},
       {"movlb high( f )", "clrf f, 1", "swapf WREG, 0, 0", "andlw 240", "movwf f + 1, 1"}},
      {3002, 8, banked_x, banked_x, {"movff f", "word2 f + 1", "movlb high( f )", "clrf f, 1"}},
  };
  for (const listing &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.count, c.own, c.k0), c.expected);
  }
}

TEST_F(Shift16ActionsTest, ShiftAssignRecipes) {
  attrib_record x = at_loc(f, 0);
  // Banked x >>= 1 written out; by 8 a byte move.
  EXPECT_EQ(code(3494, 1, {}, with_code(x, 1)),
            (lines{"movlw 1", "bcf STATUS, 0, 0", "movlb high( f )", "rrcf f + 1, 1, 1", "rrcf f, 1, 1"}));
  EXPECT_EQ(code(3495, 8, {}, x), (lines{"movff f + 1", "word2 f", "movlb high( f + 1 )", "clrf f + 1, 1"}));
  EXPECT_EQ(code(3491, 8, {}, at_loc(n, 0)), (lines{"movff n + 1", "word2 n", "clrf n + 1, 0"}));
  // A frame target by W (nothing known of the flags), and by 7 and 8.
  EXPECT_EQ(code(3472, -1, {}, at_loc(nullptr, 4), with_code({}, 2)),
            (lines{"movlw 2", "bra 4", "bcf STATUS, 0, 0", "rlcf 4, 1, 0", "rlcf 5, 1, 0", "decf WREG, 0, 0",
                   "bnn -4"}));
  EXPECT_EQ(code(3511, 7, {}, at_loc(nullptr, 4)),
            (lines{"rlcf 4, 0, 0", "rlcf 5, 0, 0", "movwf 4, 0", "clrf 5, 0", "bnc 2", "bsf 5, 0, 0"}));
  EXPECT_EQ(code(3481, 8, {}, at_loc(nullptr, 4)), (lines{"movss 4", "word2 5", "clrf 4, 0"}));
  // The target is the expression's value.
  action_records in;
  in.kid[0] = at_loc(nullptr, 9);
  EXPECT_EQ(run_action(2, 3489, node_of(3489, 20), in).own.loc.offset, 9);
  in.kid[0] = at_loc(f, 6);
  in.kid[1].icnst = 3;
  action_records out = run_action(2, 3465, node_of(3465), in);
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 6);
}

TEST_F(Shift16ActionsTest, OneShiftedByWCallsTheSupportRoutineWithItsEvent) {
  clear_stack_events();
  stk_analysis_flag = 1;
  action_records in;
  in.kid[0] = with_code({}, 3);
  ocode *list = run_action(2, 2988, tree_node(I_SHL16, word_leaf(1), tree_node(I_NOP)), in).own.ilist;
  stk_analysis_flag = 0;
  EXPECT_EQ(named(list), (lines{"movlw 3", "call __pow2x16, 0", "word2 __pow2x16"}));
  std::vector<stack_event> events = stack_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, 1);
  EXPECT_EQ(events[0].delta, 0);
  EXPECT_EQ(events[0].callee, pow2x16sym);
  EXPECT_EQ(events[0].at, list->next->id);
  clear_stack_events();
  // Into a target: the call, then the chain rule's copy of PRODH:PRODL.
  pcodell_t *id = tree_node(I_IDRAM8);
  id->data.expr.var.sym = n;
  pcodell_t *shift = tree_node(I_SHL16, word_leaf(1), tree_node(I_IND8RAM8, id));
  attrib_record own = at_loc(f, 2);
  lines got = named(reduce_into(shift, nonterminal("rv16ram16"), own).ilist);
  EXPECT_EQ(got, (lines{"movf n, 0, 0", "call __pow2x16, 0", "word2 __pow2x16", "movff PRODL", "word2 f + 2",
                        "movff PRODL + 1", "word2 f + 3"}));
}

TEST_F(Shift16ActionsTest, AConstantZeroInPlaceTakesTheEmptyRuleNotTheLoop) {
  pcodell_t *shift = tree_node(I_SHR16, banked_word(f), byte_leaf(0));
  _label(shift);
  EXPECT_EQ(chosen(shift, "rv16ram8"), 3234);
}

TEST_F(Shift16ActionsTest, ARuleChosenForAnotherCountStops) {
  action_records in;
  in.own = at_loc(n, 0);
  in.kid[0] = at_loc(n, 0);
  EXPECT_DEATH(run_action(2, 2999, node_of(2999, 9), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3212, node_of(3212, 15), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3489, node_of(3489, 3), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 2988, tree_node(I_SHL16, word_leaf(2), tree_node(I_NOP)), in),
               "Internal compiler error");
}

} // namespace
