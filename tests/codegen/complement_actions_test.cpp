// The pass-2 actions of the complements, run through the action harness:
// their instruction listings (into W, in place, copied into a target, the
// widened W forms, the popped stack argument with its stack-usage events)
// and the order of their kids' code.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"

namespace {

using lines = std::vector<std::string>;

// Each test runs one rule's pass-2 action on hand-built records and compares the text of the
// instruction list it leaves in the own record. The own record is the target and the first kid is
// the operand; a record left empty gives the action no location.
class ComplementActionsTest : public ActionTest {
protected:
  // The node is I_COM16 for every rule, so the number of bytes complemented in a listing follows
  // from the rule number, not from the node.
  lines code(int rule, attrib_record own, attrib_record kid = {}) {
    action_records in;
    in.own = own;
    in.kid[0] = kid;
    return code_lines(run_action(2, rule, tree_node(I_COM16), in).own.ilist);
  }
  // A location with an offset but no symbol, which the listings print as a bare number: frame(6)
  // gives "comf 6, 0, 0".
  static attrib_record frame(int32_t k) { return at_loc(nullptr, k); }
};

struct complement_case {
  int rule;
  attrib_record own, kid;
  lines expected;
};

TEST_F(ComplementActionsTest, EachRuleComplementsItsBytesAsItsClassesRequire) {
  // In a comf the second operand picks the destination, 0 for W and 1 for the register itself, and
  // the third is 1 when the bank register applies, hence the movlb before f. Rule 3526 has two
  // rows: target and operand both at 4 are complemented in place, while an operand at 8 goes
  // through W into 4 and 5. Rule 3533 zero-extends W, so its high byte is always 0xFF: 0x05
  // becomes 0xFFFA.
  const std::vector<complement_case> cases = {
      {2974, {}, {}, {"comf WREG, 0, 0"}},
      {2975, {}, at_loc(PRODLsym, 0), {"comf PRODL, 0, 0"}},
      {2976, {}, at_loc(n, 2), {"comf n + 2, 0, 0"}},
      {2977, {}, at_loc(f, 0), {"movlb high( f )", "comf f, 0, 1"}},
      {2978, {}, frame(6), {"comf 6, 0, 0"}},
      {2979, {}, {}, {"comf INDF0, 0, 0"}},
      {2980, {}, {}, {"tblrd", "comf TABLAT, 0, 0"}},
      {2981, at_loc(n, 0), {}, {"comf n, 1, 0"}},
      {2982, at_loc(f, 0), {}, {"movlb high( f )", "comf f, 1, 1"}},
      {3521, at_loc(n, 0), {}, {"comf n, 1, 0", "comf n + 1, 1, 0"}},
      {3522, at_loc(f, 0), {}, {"movlb high( f )", "comf f, 1, 1", "comf f + 1, 1, 1"}},
      {3523, {}, at_loc(n, 0), {"comf n, 0, 0"}},
      {3524, {}, at_loc(f, 0), {"movlb high( f )", "comf f, 0, 1"}},
      {3538, {}, frame(3), {"comf 3, 0, 0"}},
      {3525, frame(4), {}, {"comf 4, 1, 0", "comf 5, 1, 0"}},
      {3526, frame(4), frame(4), {"comf 4, 1, 0", "comf 5, 1, 0"}},
      {3526, frame(4), frame(8), {"comf 8, 0, 0", "movwf 4, 0", "comf 9, 0, 0", "movwf 5, 0"}},
      {3527,
       frame(2),
       at_loc(PRODLsym, 0),
       {"comf PRODL, 0, 0", "movwf 2, 0", "comf PRODL + 1, 0, 0", "movwf 3, 0"}},
      {3528, frame(2), at_loc(n, 0), {"comf n, 0, 0", "movwf 2, 0", "comf n + 1, 0, 0", "movwf 3, 0"}},
      {3529,
       frame(2),
       at_loc(f, 0),
       {"movlb high( f )", "comf f, 0, 1", "movwf 2, 0", "comf f + 1, 0, 1", "movwf 3, 0"}},
      {3531, frame(2), {}, {"comf POSTINC0, 0, 0", "movwf 2, 0", "comf POSTDEC0, 0, 0", "movwf 3, 0"}},
      {3532,
       frame(2),
       {},
       {"tblrdpostinc", "comf TABLAT, 0, 0", "movwf 2, 0", "tblrdpostdec", "comf TABLAT, 0, 0", "movwf 3, 0"}},
      {3533, frame(2), {}, {"movwf 2, 0", "comf 2, 1, 0", "setf 3, 0"}},
      {3536, at_loc(n, 0), frame(7), {"comf 7, 0, 0", "movwf n, 0", "comf 8, 0, 0", "movwf n + 1, 0"}},
      {3537,
       at_loc(f, 0),
       frame(7),
       {"movlb high( f )", "comf 7, 0, 0", "movwf f, 1", "comf 8, 0, 0", "movwf f + 1, 1"}},
      {3595, at_loc(n, 0), {}, {"comf n, 1, 0", "comf n + 1, 1, 0", "comf n + 2, 1, 0"}},
      {3596, at_loc(f, 0), {}, {"movlb high( f )", "comf f, 1, 1", "comf f + 1, 1, 1", "comf f + 2, 1, 1"}},
      {3658, at_loc(n, 0), {}, {"comf n, 1, 0", "comf n + 1, 1, 0", "comf n + 2, 1, 0", "comf n + 3, 1, 0"}},
      {3659,
       at_loc(f, 0),
       {},
       {"movlb high( f )", "comf f, 1, 1", "comf f + 1, 1, 1", "comf f + 2, 1, 1", "comf f + 3, 1, 1"}},
      {3663,
       at_loc(n, 0),
       at_loc(n, 4),
       {"comf n + 4, 0, 0", "movwf n, 0", "comf n + 5, 0, 0", "movwf n + 1, 0", "comf n + 6, 0, 0",
        "movwf n + 2, 0", "comf n + 7, 0, 0", "movwf n + 3, 0"}},
      {3664,
       at_loc(n, 0),
       {},
       {"tblrdpostinc", "comf TABLAT, 0, 0", "movwf n, 0", "tblrdpostinc", "comf TABLAT, 0, 0", "movwf n + 1, 0",
        "tblrdpostinc", "comf TABLAT, 0, 0", "movwf n + 2, 0", "tblrd", "comf TABLAT, 0, 0", "movwf n + 3, 0"}},
      {3665,
       at_loc(f, 0),
       {},
       {"movlb high( f )", "tblrdpostinc", "comf TABLAT, 0, 0", "movwf f, 1", "tblrdpostinc", "comf TABLAT, 0, 0",
        "movwf f + 1, 1", "tblrdpostinc", "comf TABLAT, 0, 0", "movwf f + 2, 1", "tblrd", "comf TABLAT, 0, 0",
        "movwf f + 3, 1"}},
  };
  for (const complement_case &c : cases) {
    // Rows are checked with EXPECT, so one bad listing does not hide the later ones; the trace
    // names the rule.
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(code(c.rule, c.own, c.kid), c.expected);
  }
}

TEST_F(ComplementActionsTest, AThirtyTwoBitComplementSelectsTheBankBeforeEveryByteOfABankedSide) {
  lines both = code(3660, at_loc(f, 0), at_loc(s, 0));
  // The slices below reach index 16, so a shorter listing has to stop the test here.
  ASSERT_EQ(both.size(), 16u);
  for (int i = 0; i < 4; i++) {
    std::string byte = i == 0 ? "" : " + " + std::to_string(i);
    EXPECT_EQ(lines(both.begin() + 4 * i, both.begin() + 4 * i + 4),
              (lines{"movlb high( s" + byte + " )", "comf s" + byte + ", 0, 1", "movlb high( f" + byte + " )",
                     "movwf f" + byte + ", 1"}));
  }
  // With one banked side a byte takes three instructions instead of four, giving 12.
  EXPECT_EQ(code(3661, at_loc(f, 0), at_loc(n, 0)).size(), 12u);
  EXPECT_EQ(code(3662, at_loc(n, 0), at_loc(f, 0)).front(), "movlb high( f )");
}

TEST_F(ComplementActionsTest, TheWidenedWFormsTestTheCarryOrTheSignBitOfTheUncomplementedByte) {
  lines carry = code(3534, frame(2));
  ASSERT_EQ(carry.size(), 5u);
  // The high byte starts as 0xFF, the complement of 0x00; clearing its bit 0 makes 0xFE, the
  // complement of 0x01.
  EXPECT_EQ(lines(carry.begin(), carry.begin() + 3), (lines{"movwf 2, 0", "comf 2, 1, 0", "setf 3, 0"}));
  EXPECT_EQ(carry[4], "bcf 3, 0, 0");
  lines sign = code(3535, frame(2));
  ASSERT_EQ(sign.size(), 5u);
  // The comf works on the register, so W still holds the original byte. For a sign-extended W,
  // 0x80 stands for 0xFF80 and complements to 0x007F, high byte 0; 0x05 gives 0xFFFA, high byte
  // 0xFF.
  EXPECT_EQ(lines(sign.begin(), sign.begin() + 3), (lines{"movwf 2, 0", "comf 2, 1, 0", "clrf 3, 0"}));
  EXPECT_EQ(sign[4], "setf 3, 0");
}

TEST_F(ComplementActionsTest, APoppedStackArgumentRecordsTwoStepsDownUnderStackAnalysis) {
  // The flag and the event list outlive the action, so the list is emptied before the run and both
  // are reset at the end.
  stk_analysis_flag = 1;
  clear_stack_events();
  action_records in;
  in.own = frame(4);
  in.kid[0].ilist = objInst(ikr_MOVLW(1), 1, "t.c");
  action_records out = run_action(2, 3530, tree_node(I_COM16), in);
  // The high byte is on top of the stack, so it is read first and stored at 5; POSTDEC1 then steps
  // down to the low byte for 4.
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 1", "subfsr 1, 1", "comf POSTDEC1, 0, 0", "movwf 5, 0",
                                              "comf INDF1, 0, 0", "movwf 4, 0"}));
  std::vector<stack_event> events = stack_events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].delta, -1);
  EXPECT_EQ(events[0].kind, 0);
  // The kid's movlw heads the list, so the next instruction is the subfsr that takes the first
  // step; the second event belongs to the POSTDEC1 read after it.
  EXPECT_EQ(events[0].at, out.own.ilist->next->id);
  EXPECT_EQ(events[1].delta, -1);
  EXPECT_EQ(events[1].at, out.own.ilist->next->next->id);
  stk_analysis_flag = 0;
  clear_stack_events();
}

TEST_F(ComplementActionsTest, TheKidsCodeComesFirstAndTheTargetIsKept) {
  action_records in;
  in.own = at_loc(f, 2);
  in.kid[0] = at_loc(f, 2);
  in.kid[0].ilist = objInst(ikr_MOVLW(1), 1, "t.c");
  action_records out = run_action(2, 3522, tree_node(I_COM16), in);
  // The kid's code must precede even the movlb, since it could change the bank.
  EXPECT_EQ(code_lines(out.own.ilist).front(), "movlw 1");
  EXPECT_EQ(out.own.loc.sym, f);
  // The nonzero offset would reveal a target location reset to the start of f.
  EXPECT_EQ(out.own.loc.offset, 2);
}

} // namespace
