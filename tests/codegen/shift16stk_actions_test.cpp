// The pass-2 actions of the 16-bit shifts into a stack-frame slot: every
// rule takes as many program words as its static cost, the listings of the
// recipes of classes reached through FSR0, TBLPTR and W, a frame source in
// the slot itself (no copy), the stack-usage events of a pushed argument
// (the one on the bit test ending on the skip instruction that branch
// resolution makes of it), and the internal-error stops.
#include <cstdint>
#include <string>
#include <vector>

#include "action_harness.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "optimize/optkr_branch.h"

namespace {

using lines = std::vector<std::string>;

class Shift16StkActionsTest : public ActionTest {
protected:
  // The records of a rule's slot (frame index 3) and of kid 0 of its class
  // (a frame source in another slot, 9).
  action_records records(int rule) {
    std::string kid = split_rule(rule).operands.at(0);
    action_records in;
    in.own = at_loc(nullptr, 3);
    in.kid[0] = kid == "rv16stk_i"                     ? at_loc(nullptr, 3)
                : kid == "v16stk_i"                    ? at_loc(nullptr, 9)
                : kid == "v16ram16"                    ? at_loc(f, 1)
                : kid == "v16ram8" || kid == "s16ram8" ? at_loc(n, 1)
                                                       : attrib_record{};
    if (kid == "gcnst")
      in.kid[0] = constant_record(RELOC_CONST, gcnst_symbol(f), 2);
    return in;
  }
  // The node of a rule with the count c (a count kid when c < 0).
  static pcodell_t *node_of(int rule, int32_t c) {
    int32_t op = split_rule(rule).op == "I_SHL16" ? I_SHL16 : I_SHR16;
    return tree_node(op, tree_node(I_NOP), c < 0 ? tree_node(I_NOP) : byte_leaf(c));
  }
  lines code(int rule, int32_t c, const action_records &in) {
    return named(run_action(2, rule, node_of(rule, c), in).own.ilist);
  }
  // The stack-usage deltas a rule records for the count c.
  std::vector<int32_t> deltas(int rule, int32_t c) {
    clear_stack_events();
    stk_analysis_flag = 1;
    run_action(2, rule, node_of(rule, c), records(rule));
    stk_analysis_flag = 0;
    std::vector<int32_t> out;
    for (const stack_event &e : stack_events())
      out.push_back(e.delta);
    clear_stack_events();
    return out;
  }
};

TEST_F(Shift16StkActionsTest, EveryRuleTakesItsStaticCostInWords) {
  std::map<int, int> costs = rule_costs("genkr-shift16");
  std::map<int, int> counts = rule_counts("genkr-shift16");
  for (int rule = 3051; rule <= 3425; rule++) {
    if (rule > 3194 && rule < 3284)
      continue;
    SCOPED_TRACE(rule);
    int32_t c = counts.count(rule) ? counts.at(rule) : -1;
    EXPECT_EQ(list_length(run_action(2, rule, node_of(rule, c), records(rule)).own.ilist), costs.at(rule))
        << _string[rule];
  }
}

TEST_F(Shift16StkActionsTest, RecipesOfTheClassesReachedThroughRegisters) {
  struct row {
    int rule;
    int32_t count;
    lines expected;
  };
  const std::vector<row> cases = {
      {3118,
       4,
       {"swapf PREINC0, 0, 0", "andlw 240", "movwf 4, 0", "subfsr 0, 1", "swapf INDF0, 0, 0", "andlw 15",
        "iorwf 4, 1, 0", "swapf INDF0, 0, 0", "andlw 240", "movwf 3, 0"}},
      {3362,
       1,
       {"bcf STATUS, 0, 0", "tblrdpostinc", "tblrdpostdec", "rrcf TABLAT, 0, 0", "movwf 4, 0", "tblrd",
        "rrcf TABLAT, 0, 0", "movwf 3, 0"}},
      {3296, 7, {"clrf 3, 0", "clrf 4, 0", "rlcf WREG, 1, 0", "rlcf 3, 1, 0"}},
      {3356, 11, {"swapf PREINC0, 0, 0", "rlncf WREG, 0, 0", "andlw 31", "movwf 3, 0", "clrf 4, 0"}},
      {3059, 9, {"rlncf WREG, 0, 0", "andlw 254", "clrf 3, 0", "movwf 4, 0"}},
      {3336,
       7,
       {"subfsr 1, 1", "movlw 255", "rlcf PLUSW1, 0, 0", "rlcf INDF1, 0, 0", "movwf 3, 0", "clrf 4, 0",
        "btfbc POSTDEC1+0, 7, 0 --> 2", "bsf 4, 0, 0"}},
  };
  for (const row &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.count, records(c.rule)), c.expected);
  }
}

TEST_F(Shift16StkActionsTest, AFrameSourceInTheSlotItselfIsNotCopied) {
  action_records in = records(3083);
  in.kid[0] = at_loc(nullptr, 3);
  EXPECT_EQ(code(3083, 1, in), (lines{"bcf STATUS, 0, 0", "rlcf 3, 1, 0", "rlcf 4, 1, 0"}));
  EXPECT_EQ(code(3051, -1, in),
            (lines{"bra 4", "bcf STATUS, 0, 0", "rlcf 3, 1, 0", "rlcf 4, 1, 0", "decf WREG, 0, 0", "bnn -4"}));
  // From another slot: copied first.
  EXPECT_EQ(code(3085, 3, records(3085)),
            (lines{"movss 9", "word2 3", "movss 10", "word2 4", "movlw 3", "bcf STATUS, 0, 0", "rlcf 3, 1, 0",
                   "rlcf 4, 1, 0", "decf WREG, 0, 0", "bnz -4"}));
}

TEST_F(Shift16StkActionsTest, APushedArgumentRecordsItsPops) {
  for (int c = 1; c <= 15; c++) {
    SCOPED_TRACE(c);
    std::vector<int32_t> left = deltas(3099 + c - 1, c), right = deltas(3330 + c - 1, c);
    // Left by 8 and more the argument is popped at once.
    EXPECT_EQ(left, (c >= 8 ? std::vector<int32_t>{-2} : std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(right, (c == 7 ? std::vector<int32_t>{-1, 1, -1} : std::vector<int32_t>{-1, -1}));
  }
  EXPECT_EQ(deltas(3114, 16), std::vector<int32_t>{-2});
  EXPECT_EQ(deltas(3345, 200), std::vector<int32_t>{-2});
}

TEST_F(Shift16StkActionsTest, TheBitTestsEventEndsOnItsSkipInstruction) {
  clear_stack_events();
  stk_analysis_flag = 1;
  ocode *list = run_action(2, 3336, node_of(3336, 7), records(3336)).own.ilist;
  stk_analysis_flag = 0;
  std::vector<stack_event> events = stack_events();
  ASSERT_EQ(events.size(), 3u);
  ocode *test = list;
  while (test && test->type != OC_BTFBC)
    test = test->next;
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(events[2].at, test->id);
  // Resolution makes the bit test a skip in its place: the event's
  // element is now BTFSC POSTDEC1,7. (An instruction follows the recipe,
  // as one always does in a function.)
  list = objAppend(list, objInst(ikr_NOP(), 1, "t.c"));
  list = s_resolve_branches(s_convert_literal_branches(list));
  const ocode *skip = list;
  while (skip && skip->id != events[2].at)
    skip = skip->next;
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(skip->type, OC_INST);
  EXPECT_EQ(code_lines(skip).at(0).rfind("btfsc POSTDEC1", 0), 0u) << code_lines(skip).at(0);
  clear_stack_events();
}

TEST_F(Shift16StkActionsTest, ARuleChosenForAnotherCountStops) {
  EXPECT_DEATH(run_action(2, 3067, node_of(3067, 2), records(3067)), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3082, node_of(3082, 15), records(3082)), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3297, node_of(3297, 7), records(3297)), "Internal compiler error");
  action_records in = records(3288);
  in.kid[0] = constant_record(FLOAT_CONST, gcnst_float(0x3F800000u));
  EXPECT_DEATH(run_action(2, 3288, node_of(3288, -1), in), "Internal compiler error");
}

} // namespace
