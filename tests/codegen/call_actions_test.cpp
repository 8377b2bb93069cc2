// The pass-2 actions of argument pushes, calls, call results and returns,
// run through the action harness: the instruction sequences, their order
// around the temporaries markers, and the stack-usage records under -sa.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Builds small trees of rule, node and kids by hand, has the harness reduce them, and compares the
// printed instruction list with an expected one. Kids carry a location, a constant or a stub MOVLW
// as their code, so a listing shows where each operand's code lands relative to the markers, the
// pushes and the call. A second result, the list of stack-usage records, is global: a test sets
// stk_analysis_flag before it reduces a plan and clears the list before it counts anew. The call
// tests and the structure return test describe two sides of one convention, with FSR1 as the stack
// pointer, FSR2 as the frame and FSR0 left on a returned structure.
class CallActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    // Puts the temporaries in the state in which calls are bracketed by PUSH_TEMPS and POP_TEMPS.
    // Without it the expected listings would not hold, as the calls made after tmp_enter_int and
    // tmp_enter_pragmatmp show.
    tmp_enter_main();
    fn = make_variable("fn", FAR_RANGE);
    clear_stack_events();
  }
  // The flag and the records are globals and several tests leave the flag at 1, so both are reset
  // here. Otherwise a later test that expects no records could inherit them.
  void TearDown() override {
    stk_analysis_flag = 0;
    clear_stack_events();
    ActionTest::TearDown();
  }
  // One string per list node. A two-word instruction takes two nodes, so "movff b" and "word2
  // POSTINC1" are separate entries and code that walks the list must step twice over a MOVFF or a
  // CALL.
  static lines text(const ocode *list) { return marked(list); }
  // The result is built in a fresh vector from copies of the parts, so a caller may pass its own
  // accumulator, as in expected = join({expected, more}).
  static lines join(std::initializer_list<lines> parts) {
    lines all;
    for (const lines &p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  // A call node of the operator with its argument frame and result size.
  static pcodell_t *call_node(int32_t op, int32_t frame, int32_t size = 0) {
    pcodell_t *node = tree_node(op);
    // The argument bytes to release after the call. For a structure call this number is also set
    // against the node's size to find how much extra result area to reserve.
    node->data.call.arg_size = frame;
    node->size = size;
    return node;
  }
  // Takes the record by value, so the caller's record keeps its size. The structure rules need
  // this because their operator, unlike I_ARG16 or I_CALL32, does not fix a byte count.
  static attrib_record with_size(attrib_record r, int32_t size) {
    r.size = size;
    return r;
  }
  // One argument element pushing kid 1's record after the rest of the list.
  plan arg(int rule, int32_t op, const attrib_record &value, plan rest) {
    // The rest of the list is kid 0 and its code comes first, which gives the push order: arg(a,
    // arg(b, end)) emits the push of b, then that of a.
    return plan{rule, tree_node(op), {rest, plan_leaf(value)}};
  }
  // The innermost element of a list. It contributes no code, so the deepest real argument is the
  // first one pushed.
  static plan end_of_list() { return plan{3823, tree_node(I_NOP), {}}; }
  // The deltas of the stack-usage records, with the call records as 0.
  static std::vector<int32_t> deltas() {
    std::vector<int32_t> out;
    for (const stack_event &e : stack_events())
      out.push_back(e.delta);
    return out;
  }
  symbol_t *fn = nullptr;
};

TEST_F(CallActionsTest, ACallPushesTheLastArgumentFirstAndReleasesTheFrameInsideTheMarkers) {
  // f(a, b) with 16-bit banked a and b returning a byte: b is innermost.
  stk_analysis_flag = 1;
  symbol_t *a = make_variable("a", FAR_RANGE);
  symbol_t *b = make_variable("b", FAR_RANGE);
  // Two 16-bit arguments make the frame of 4 given to the call node below. The harness does not
  // derive that number from the list, so the two must be kept in step.
  plan args = arg(3835, I_ARG16, at_loc(a, 0), arg(3835, I_ARG16, at_loc(b, 0), end_of_list()));
  ocode *code = reduce_plan(plan{3864, call_node(I_CALL8, 4, 1), {plan_leaf(at_loc(fn, 0)), args}});
  EXPECT_EQ(text(code), (lines{"PUSH_TEMPS", "movff b", "word2 POSTINC1", "movff b + 1", "word2 POSTINC1",
                               "movff a", "word2 POSTINC1", "movff a + 1", "word2 POSTINC1", "call fn, 0",
                               "word2 fn", "subfsr 1, 4", "POP_TEMPS"}));
  // One record per pushed byte on its MOVFF, the call's, the release.
  std::vector<stack_event> events = stack_events();
  // Four pushed bytes, one call and one release. The assertion stops the test here on a mismatch,
  // because the lines below index up to events[5].
  ASSERT_EQ(events.size(), 6u);
  // Skips PUSH_TEMPS to reach the first MOVFF. Each turn of the loop then passes both words of one
  // MOVFF, so after four turns oc stands on the CALL, and two nodes further on is the SUBFSR.
  const ocode *oc = code->next;
  for (int i = 0; i < 4; i++, oc = oc->next->next) {
    EXPECT_EQ(events[i].at, oc->id);
    EXPECT_EQ(events[i].delta, 1);
    EXPECT_EQ(events[i].kind, 0);
  }
  EXPECT_EQ(events[4].at, oc->id);
  EXPECT_EQ(events[4].kind, 1);
  EXPECT_EQ(events[4].callee, fn);
  EXPECT_EQ(events[5].delta, -4);
  EXPECT_EQ(events[5].at, oc->next->next->id);
}

// SUBFSR takes a literal of 6 bits, so one instruction releases at most 63 bytes. A frame of 70
// becomes 63 and 7, exactly 63 stays a single instruction with no trailing zero step, and 0 emits
// none.
TEST_F(CallActionsTest, FramesOfNoneSeventyAndSixtyThreeBytesAndNoMarkersWithoutSharedTemporaries) {
  stk_analysis_flag = 1;
  auto call = [this](int32_t frame) {
    return text(reduce_plan(plan{3858, call_node(I_CALL, frame), {plan_leaf(at_loc(fn, 0)), plan_leaf({})}}));
  };
  EXPECT_EQ(call(0), (lines{"PUSH_TEMPS", "call fn, 0", "word2 fn", "POP_TEMPS"}));
  // The single 0 is the call's own record; an empty frame adds no release record.
  EXPECT_EQ(deltas(), (std::vector<int32_t>{0}));
  // Records accumulate from one reduction to the next, so the list is emptied before each count.
  clear_stack_events();
  EXPECT_EQ(call(70),
            (lines{"PUSH_TEMPS", "call fn, 0", "word2 fn", "subfsr 1, 63", "subfsr 1, 7", "POP_TEMPS"}));
  // A split release is recorded once per SUBFSR, and the parts add up to the whole frame: -63 and
  // -7 make -70.
  EXPECT_EQ(deltas(), (std::vector<int32_t>{0, -63, -7}));
  clear_stack_events();
  EXPECT_EQ(call(63), (lines{"PUSH_TEMPS", "call fn, 0", "word2 fn", "subfsr 1, 63", "POP_TEMPS"}));
  // Without -sa the code is the same and nothing is recorded.
  stk_analysis_flag = 0;
  clear_stack_events();
  EXPECT_EQ(call(70),
            (lines{"PUSH_TEMPS", "call fn, 0", "word2 fn", "subfsr 1, 63", "subfsr 1, 7", "POP_TEMPS"}));
  EXPECT_TRUE(stack_events().empty());
  // Switches to an interrupt function's temporaries, where the same call carries no markers. The
  // matching exit has to come before the next state is entered.
  tmp_enter_int();
  EXPECT_EQ(call(2), (lines{"call fn, 0", "word2 fn", "subfsr 1, 2"}));
  tmp_exit_int("isr_tmp");
  // Nor in a function whose temporaries have a section of their own.
  tmp_enter_pragmatmp();
  EXPECT_EQ(call(2), (lines{"call fn, 0", "word2 fn", "subfsr 1, 2"}));
  tmp_exit_pragmatmp("own_tmp");
}

// Five operators times five ways of reaching the function. The expected call sequence is picked by
// the way alone, so the listing must be the same for every result width: the call rule itself
// moves no result.
TEST_F(CallActionsTest, EveryCallRuleCallsItsWayAndLeavesTheResultWhereTheCalleePutIt) {
  // Rule, operator, and how kid 0 reaches the function.
  enum reach { direct, near16, near24, far16, far24 };
  struct row {
    int rule;
    int32_t op;
    reach how;
  };
  const std::vector<row> rows = {
      {3858, I_CALL, direct},   {3859, I_CALL, near16},   {3860, I_CALL, near24},   {3861, I_CALL, far16},
      {3862, I_CALL, far24},    {3864, I_CALL8, direct},  {3865, I_CALL8, near16},  {3866, I_CALL8, near24},
      {3867, I_CALL8, far16},   {3868, I_CALL8, far24},   {3870, I_CALL16, direct}, {3871, I_CALL16, near16},
      {3872, I_CALL16, near24}, {3873, I_CALL16, far16},  {3874, I_CALL16, far24},  {3875, I_CALL24, direct},
      {3876, I_CALL24, near16}, {3877, I_CALL24, near24}, {3878, I_CALL24, far16},  {3879, I_CALL24, far24},
      {3880, I_CALL32, direct}, {3881, I_CALL32, near16}, {3882, I_CALL32, near24}, {3883, I_CALL32, far16},
      {3884, I_CALL32, far24},
  };
  // CALLW takes the low byte of the address from W and the rest from PCLATH and PCLATU. The
  // latches are loaded first and W last, directly before the jump. MOVFF carries a full data
  // address, so only the MOVF of a banked pointer needs a MOVLB. A 16-bit pointer leaves PCLATU
  // alone.
  const lines calls[] = {
      {"call fn, 0", "word2 fn"},
      {"movff p + 1", "word2 PCLATH", "movf p, 0, 0", "callw"},
      {"movff p + 2", "word2 PCLATU", "movff p + 1", "word2 PCLATH", "movf p, 0, 0", "callw"},
      {"movff p + 1", "word2 PCLATH", "movlb high( p )", "movf p, 0, 1", "callw"},
      {"movff p + 2", "word2 PCLATU", "movff p + 1", "word2 PCLATH", "movlb high( p )", "movf p, 0, 1", "callw"},
  };
  // Both pointers print as "p", which lets near and far rows share one style of expected text;
  // they differ in range, and so in the MOVLB and the access bit.
  symbol_t *near_p = make_variable("p", NEAR_RANGE);
  symbol_t *far_p = make_variable("p", FAR_RANGE);
  stk_analysis_flag = 1;
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    clear_stack_events();
    symbol_t *callee = r.how == direct ? fn : r.how == near16 || r.how == near24 ? near_p : far_p;
    // Kid 0's code (loading the pointer) comes before the marker, kid 1's
    // after it.
    attrib_record function = at_loc(callee, 0);
    function.ilist = objInst(ikr_MOVLW(1), 1, "t.c");
    attrib_record args{};
    args.ilist = objInst(ikr_MOVLW(2), 1, "t.c");
    ocode *code = reduce_plan(plan{r.rule, call_node(r.op, 3), {plan_leaf(function), plan_leaf(args)}});
    EXPECT_EQ(text(code),
              join({{"movlw 1", "PUSH_TEMPS", "movlw 2"}, calls[r.how], {"subfsr 1, 3", "POP_TEMPS"}}));
    std::vector<stack_event> events = stack_events();
    // The stub for the arguments is a plain MOVLW, not a push, so it leaves no record. What
    // remains is the call and the release of 3. For an indirect call the recorded callee is the
    // pointer variable.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, 1);
    EXPECT_EQ(events[0].callee, callee);
    EXPECT_EQ(events[1].delta, -3);
  }
  // The indirect call's CALLW carries the stack-analysis mark.
  ocode *code = reduce_plan(plan{3865, call_node(I_CALL8, 0), {plan_leaf(at_loc(near_p, 0)), plan_leaf({})}});
  const ocode *callw = code;
  // The node type is tested before the instruction is read, since markers in the same list are not
  // instructions. A list without CALLW ends the loop with null, which the assertion below catches.
  while (callw && !(callw->type == OC_INST && std::string(inst_print(callw->data.inst.ins)) == "callw"))
    callw = callw->next;
  ASSERT_NE(callw, nullptr);
  EXPECT_EQ(callw->data.inst.ins->stk_analysis, 1);
}

// The stack grows upward through POSTINC1, so pushing the low byte first leaves a value in memory
// in the same byte order as a variable. Each case checks both the listing and that the records
// match the bytes pushed.
TEST_F(CallActionsTest, ArgumentsArePushedLowByteFirstOneRecordPerByte) {
  symbol_t *rom = make_variable("table", FAR_RANGE);
  const lines push = {"word2 POSTINC1"};
  struct row {
    int rule;
    int32_t op;
    attrib_record value;
    lines expected;
  };
  // The IEEE-754 pattern of 1.0. Low byte first it is 00, 00, 80, 3F, hence two CLRFs, then 128
  // and 63 through W.
  attrib_record float_one = constant_record(FLOAT_CONST, gcnst_float(0x3F800000));
  // Constants are split per byte: 0x12FF gives SETF for 0xFF, then 18 for 0x12. Frame offsets
  // print as 8 bits, so 300 appears as 44 and the byte after 255 as 0. In the scalar forms that
  // read through FSR0 or the table pointer, the last read does not increment, so the pointer stays
  // on the value's last byte.
  const std::vector<row> rows = {
      {3828, I_ARG8, constant_record(INT_CONST, gcnst_int(0x7F)), {"movlw 127", "movwf POSTINC1, 0"}},
      {3828, I_ARG8, constant_record(INT_CONST, gcnst_int(0)), {"clrf POSTINC1, 0"}},
      {3829, I_ARG8, at_loc(nullptr, 300), {"movsf 44", "word2 POSTINC1"}},
      {3830, I_ARG8, {}, {"movwf POSTINC1, 0"}},
      {3831, I_ARG8, {}, {"movff INDF0", "word2 POSTINC1"}},
      {3832, I_ARG8, at_loc(f, 3), {"movff f + 3", "word2 POSTINC1"}},
      {3833, I_ARG8, {}, {"tblrd", "movff TABLAT", "word2 POSTINC1"}},
      {3835, I_ARG16, at_loc(f, 0), {"movff f", "word2 POSTINC1", "movff f + 1", "word2 POSTINC1"}},
      {3836, I_ARG16, {}, {"movff POSTINC0", "word2 POSTINC1", "movff INDF0", "word2 POSTINC1"}},
      {3837, I_ARG16, at_loc(nullptr, 255), {"movsf 255", "word2 POSTINC1", "movsf 0", "word2 POSTINC1"}},
      {3839,
       I_ARG16,
       constant_record(INT_CONST, gcnst_int(0x12FF)),
       {"setf POSTINC1, 0", "movlw 18", "movwf POSTINC1, 0"}},
      {3839,
       I_ARG16,
       constant_record(RELOC_CONST, gcnst_symbol(rom), 2),
       {"movlw table + 2", "movwf POSTINC1, 0", "movlw high( table + 2 )", "movwf POSTINC1, 0"}},
      {3841, I_ARG16, {}, {"movwf POSTINC1, 0", "clrf POSTINC1, 0"}},
      {3842,
       I_ARG16,
       {},
       {"tblrdpostinc", "movff TABLAT", "word2 POSTINC1", "tblrd", "movff TABLAT", "word2 POSTINC1"}},
      {3844,
       I_ARG24,
       at_loc(f, 0),
       {"movff f", "word2 POSTINC1", "movff f + 1", "word2 POSTINC1", "movff f + 2", "word2 POSTINC1"}},
      {3845,
       I_ARG24,
       {},
       {"movff POSTINC0", "word2 POSTINC1", "movff POSTINC0", "word2 POSTINC1", "movff INDF0", "word2 POSTINC1"}},
      {3846,
       I_ARG24,
       constant_record(RELOC_CONST, gcnst_symbol(rom)),
       {"movlw table", "movwf POSTINC1, 0", "movlw high( table )", "movwf POSTINC1, 0", "movlw upper( table )",
        "movwf POSTINC1, 0"}},
      {3847,
       I_ARG24,
       {},
       {"tblrdpostinc", "movff TABLAT", "word2 POSTINC1", "tblrdpostinc", "movff TABLAT", "word2 POSTINC1",
        "tblrd", "movff TABLAT", "word2 POSTINC1"}},
      {3848,
       I_ARG24,
       at_loc(nullptr, 4),
       {"movsf 4", "word2 POSTINC1", "movsf 5", "word2 POSTINC1", "movsf 6", "word2 POSTINC1"}},
      {3850,
       I_ARG32,
       at_loc(f, 1),
       {"movff f + 1", "word2 POSTINC1", "movff f + 2", "word2 POSTINC1", "movff f + 3", "word2 POSTINC1",
        "movff f + 4", "word2 POSTINC1"}},
      {3851,
       I_ARG32,
       {},
       {"movff POSTINC0", "word2 POSTINC1", "movff POSTINC0", "word2 POSTINC1", "movff POSTINC0",
        "word2 POSTINC1", "movff INDF0", "word2 POSTINC1"}},
      // A float is pushed as its 32-bit pattern.
      {3852,
       I_ARG32,
       float_one,
       {"clrf POSTINC1, 0", "clrf POSTINC1, 0", "movlw 128", "movwf POSTINC1, 0", "movlw 63",
        "movwf POSTINC1, 0"}},
      // An address widened to 32 bits: its fourth byte is zero.
      {3852,
       I_ARG32,
       constant_record(RELOC_CONST, gcnst_symbol(rom)),
       {"movlw table", "movwf POSTINC1, 0", "movlw high( table )", "movwf POSTINC1, 0", "movlw upper( table )",
        "movwf POSTINC1, 0", "clrf POSTINC1, 0"}},
      {3853,
       I_ARG32,
       {},
       {"tblrdpostinc", "movff TABLAT", "word2 POSTINC1", "tblrdpostinc", "movff TABLAT", "word2 POSTINC1",
        "tblrdpostinc", "movff TABLAT", "word2 POSTINC1", "tblrd", "movff TABLAT", "word2 POSTINC1"}},
      {3855,
       I_ARGX,
       with_size(at_loc(s, 2), 5),
       {"movff s + 2", "word2 POSTINC1", "movff s + 3", "word2 POSTINC1", "movff s + 4", "word2 POSTINC1",
        "movff s + 5", "word2 POSTINC1", "movff s + 6", "word2 POSTINC1"}},
      {3856,
       I_ARGX,
       with_size(at_loc(s, 0), 5),
       {"movff s", "word2 POSTINC1", "movff s + 1", "word2 POSTINC1", "movff s + 2", "word2 POSTINC1",
        "movff s + 3", "word2 POSTINC1", "movff s + 4", "word2 POSTINC1"}},
  };
  stk_analysis_flag = 1;
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    clear_stack_events();
    // The rest of the list and the value bring code of their own: the rest
    // is pushed first.
    attrib_record rest{};
    rest.ilist = objInst(ikr_MOVLW(1), 1, "t.c");
    attrib_record value = r.value;
    value.ilist = objInst(ikr_MOVLW(2), 1, "t.c");
    ocode *code = reduce_plan(plan{r.rule, tree_node(r.op), {plan_leaf(rest), plan_leaf(value)}});
    EXPECT_EQ(text(code), join({{"movlw 1", "movlw 2"}, r.expected}));
    // Every record is +1 and sits on a push into POSTINC1.
    int32_t pushed = 0;
    for (const stack_event &e : stack_events()) {
      EXPECT_EQ(e.delta, 1);
      // A record names its instruction by id, so the node is searched for and the listing is
      // printed from there on.
      const ocode *at = code;
      while (at && at->id != e.at)
        at = at->next;
      ASSERT_NE(at, nullptr);
      lines here = text(at);
      // CLRF, SETF and MOVWF name POSTINC1 in their own text, while MOVFF names it in its second
      // word. The order of the two tests matters: a one-word push can be the last node, and then
      // there is no second line to look at.
      EXPECT_TRUE(here[0].find("POSTINC1") != std::string::npos || here[1] == "word2 POSTINC1") << here[0];
      pushed++;
    }
    // Relies on the operators I_ARG8 to I_ARG32 being numbered consecutively, so that I_ARG24
    // gives 3. The structure rows both use 5 bytes.
    EXPECT_EQ(pushed, r.op == I_ARGX ? 5 : r.op - I_ARG8 + 1);
  }
}

TEST_F(CallActionsTest, ConstantBytesFrameAddressesAndWidenedBytesHaveTheirShortForms) {
  // A constant leaf hangs on the node itself as its right child and then has no kid record;
  // otherwise the value is passed as kid 1. Kid 0, the rest of the list, is empty in both cases.
  auto pushed = [this](int rule, int32_t op, pcodell_t *right, const attrib_record &value) {
    pcodell_t *node = tree_node(op, nullptr, right);
    std::vector<plan> kids = {plan_leaf({})};
    if (!right)
      kids.push_back(plan_leaf(value));
    return text(reduce_plan(plan{rule, node, kids}));
  };
  auto byte = [](uint32_t v) {
    pcodell_t *c = tree_node(I_CNST8);
    c->data.expr.cnst.value.value.word = v;
    return c;
  };
  // Zero and 0xFF need one instruction each and leave W untouched; the byte tested decides which
  // of the two rules fits.
  EXPECT_EQ(pushed(3826, I_ARG8, byte(0), {}), (lines{"clrf POSTINC1, 0"}));
  EXPECT_EQ(pushed(3827, I_ARG8, byte(0xFF), {}), (lines{"setf POSTINC1, 0"}));
  // At offset 0 the address of the frame slot is FSR2 itself, so its two bytes are copied without
  // arithmetic.
  EXPECT_EQ(pushed(3838, I_ARG16, nullptr, at_loc(nullptr, 0)),
            (lines{"movff FSR2L", "word2 POSTINC1", "movff FSR2L + 1", "word2 POSTINC1"}));
  // The carry of ADDLW has to survive until ADDWFC, and the MOVWF and MOVLW between them do not
  // change it. For index -2 the added bytes are 254 and 255: with FSR2 at 0x0500, 0x00 + 0xFE
  // gives 0xFE without carry and 0x05 + 0xFF gives 0x04, so 0x04FE is pushed.
  EXPECT_EQ(pushed(3838, I_ARG16, nullptr, at_loc(nullptr, 5)),
            (lines{"movf FSR2L, 0, 0", "addlw 5", "movwf POSTINC1, 0", "movlw 0", "addwfc FSR2L + 1, 0, 0",
                   "movwf POSTINC1, 0"}));
  // A negative index borrows from the high byte.
  EXPECT_EQ(pushed(3838, I_ARG16, nullptr, at_loc(nullptr, -2)),
            (lines{"movf FSR2L, 0, 0", "addlw 254", "movwf POSTINC1, 0", "movlw 255", "addwfc FSR2L + 1, 0, 0",
                   "movwf POSTINC1, 0"}));
  // An unsigned widening: the byte comes from the frame and the upper half is cleared straight on
  // the stack.
  EXPECT_EQ(pushed(3840, I_ARG16, nullptr, at_loc(nullptr, 7)),
            (lines{"movsf 7", "word2 POSTINC1", "clrf POSTINC1, 0"}));
  stk_analysis_flag = 1;
  pushed(3838, I_ARG16, nullptr, at_loc(nullptr, 5));
  // A computed address takes six instructions but pushes two bytes, and only those two are
  // recorded. Nothing was recorded earlier in this test because the flag was still 0.
  EXPECT_EQ(deltas(), (std::vector<int32_t>{1, 1}));
}

// These rules only chain the code of kid 0 before that of kid 1, which keeps the push order of a
// list whatever element rules it mixes.
TEST_F(CallActionsTest, JoinedElementsAndTheEndOfTheListEmitNothingOfTheirOwn) {
  for (int rule : {3824, 3825, 3834, 3843, 3849}) {
    SCOPED_TRACE(rule);
    attrib_record rest{}, value{};
    rest.ilist = objInst(ikr_MOVLW(1), 1, "t.c");
    value.ilist = objInst(ikr_MOVLW(2), 1, "t.c");
    EXPECT_EQ(text(reduce_plan(plan{rule, tree_node(I_ARG8), {plan_leaf(rest), plan_leaf(value)}})),
              (lines{"movlw 1", "movlw 2"}));
  }
  action_records in;
  // The record is filled with leftovers first, so the checks below show that rule 3823 resets its
  // code, location and constant and does not merely leave them alone.
  in.own = at_loc(f, 3);
  in.own.ilist = objInst(ikr_MOVLW(1), 1, "t.c");
  in.own.icnst = 9;
  action_records out = run_action(2, 3823, tree_node(I_NOP), in);
  EXPECT_EQ(out.own.ilist, nullptr);
  EXPECT_EQ(out.own.loc.sym, nullptr);
  EXPECT_EQ(out.own.loc.offset, 0);
  EXPECT_EQ(out.own.icnst, 0);
}

TEST_F(CallActionsTest, AProgramMemoryStructureIsPushedByOneLoopPerChunkOfAtMost256Bytes) {
  stk_analysis_flag = 1;
  // The count lives in W and is decremented after each byte, so a chunk of 256 is loaded as 0: the
  // first decrement wraps to 255 and the loop runs 256 times. The branch distance of -4 counts
  // back from the branch over DECF, both MOVFF words and TBLRD, so the load of the count is not
  // repeated.
  auto loop = [](int count) {
    return lines{"movlw " + std::to_string(count & 0xFF),
                 "tblrdpostinc",
                 "movff TABLAT",
                 "word2 POSTINC1",
                 "decf WREG, 0, 0",
                 "OC_BNZ -4"};
  };
  // One short chunk, one exactly full chunk, 256 + 44, and 256 + 256 + 88. The case of 256 also
  // checks that no empty loop follows a full one.
  for (int32_t size : {5, 256, 300, 600}) {
    SCOPED_TRACE(size);
    clear_stack_events();
    ocode *code = reduce_plan(plan{3857, tree_node(I_ARGX), {plan_leaf({}), plan_leaf(with_size({}, size))}});
    lines expected;
    std::vector<int32_t> records;
    for (int32_t left = size; left > 0; left -= 256) {
      expected = join({expected, loop(left < 256 ? left : 256)});
      // Inside a loop one MOVFF pushes many bytes, so there is one record per chunk holding its
      // byte count, in contrast to the +1 per byte of unrolled pushes.
      records.push_back(left < 256 ? left : 256);
    }
    EXPECT_EQ(text(code), expected);
    EXPECT_EQ(deltas(), records);
  }
}

// Arguments and result share one stack area as large as the bigger of the two. Before the
// arguments are pushed, FSR1 is raised by the result size minus the argument size if that is
// positive, and after the copy the whole area is released.
TEST_F(CallActionsTest, AStructureResultReservesItsAreaAndIsCopiedOutThroughFsr0) {
  stk_analysis_flag = 1;
  lines copy8;
  for (int i = 0; i < 8; i++) {
    copy8.push_back("movff POSTINC0");
    copy8.push_back(i ? "word2 s + " + std::to_string(i) : "word2 s");
  }
  attrib_record args{};
  args.ilist = objInst(ikr_MOVLW(2), 1, "t.c");
  // An 8-byte result with 2 bytes of arguments into the target s.
  attrib_record target = with_size(at_loc(s, 0), 8);
  ocode *code = reduce_plan(plan{3885, call_node(I_CALLX, 2, 8), {plan_leaf(at_loc(fn, 0)), plan_leaf(args)}},
                            &target);
  EXPECT_EQ(text(code), join({{"PUSH_TEMPS", "addfsr 1, 6", "movlw 2", "call fn, 0", "word2 fn"},
                              copy8,
                              {"subfsr 1, 8", "POP_TEMPS"}}));
  // 8 - 2 = 6 bytes are reserved and 8 released. The two argument bytes are missing from the
  // records because a stub stands in for their pushes; real pushes would bring the sum to zero.
  EXPECT_EQ(deltas(), (std::vector<int32_t>{6, 0, -8}));
  // With 10 bytes of arguments nothing is added.
  args.ilist = objInst(ikr_MOVLW(2), 1, "t.c");
  code = reduce_plan(plan{3885, call_node(I_CALLX, 10, 8), {plan_leaf(at_loc(fn, 0)), plan_leaf(args)}}, &target);
  EXPECT_EQ(text(code),
            join({{"PUSH_TEMPS", "movlw 2", "call fn, 0", "word2 fn"}, copy8, {"subfsr 1, 10", "POP_TEMPS"}}));
  // A dropped result still reserves its area; the size is the node's.
  code = reduce_plan(plan{3886, call_node(I_CALLX, 2, 70), {plan_leaf(at_loc(fn, 0)), plan_leaf({})}});
  // 70 - 2 = 68 is reserved as 63 + 5, and 70 is released as 63 + 7: ADDFSR has the same 6-bit
  // limit as SUBFSR. With no target there is no copy.
  EXPECT_EQ(text(code), (lines{"PUSH_TEMPS", "addfsr 1, 63", "addfsr 1, 5", "call fn, 0", "word2 fn",
                               "subfsr 1, 63", "subfsr 1, 7", "POP_TEMPS"}));
  // Through a banked 24-bit pointer.
  symbol_t *p = make_variable("p", FAR_RANGE);
  target = with_size(at_loc(s, 0), 5);
  // With no arguments the full 5 bytes are reserved, and this happens before the pointer is
  // loaded, so the loading of PCLATU, PCLATH and W runs unbroken into CALLW.
  code = reduce_plan(plan{3893, call_node(I_CALLX, 0, 5), {plan_leaf(at_loc(p, 0)), plan_leaf({})}}, &target);
  EXPECT_EQ(text(code),
            (lines{"PUSH_TEMPS",     "addfsr 1, 5",     "movff p + 2",    "word2 PCLATU",   "movff p + 1",
                   "word2 PCLATH",   "movlb high( p )", "movf p, 0, 1",   "callw",          "movff POSTINC0",
                   "word2 s",        "movff POSTINC0",  "word2 s + 1",    "movff POSTINC0", "word2 s + 2",
                   "movff POSTINC0", "word2 s + 3",     "movff POSTINC0", "word2 s + 4",    "subfsr 1, 5",
                   "POP_TEMPS"}));
}

TEST_F(CallActionsTest, AMemberOfAReturnedStructureIsAddressedInsideATemporary) {
  symbol_t *T = tmp_get_sym();
  // A start offset other than zero makes the listing print "+ offset" for every byte and shows
  // that the member's offset is added to the temporary's start, not used alone.
  tmp_alloc(3); // the temporary starts past bytes already in use
  for (int rule : {3806, 3807, 3808, 3809, 3810}) {
    SCOPED_TRACE(rule);
    pcodell_t *member = tree_node(I_MEMBERRAM16, call_node(I_CALLX, 1, 6));
    member->data.expr.member.offset = 4;
    action_records in;
    // Only pass 2 is run here, so the opening marker is supplied by hand as the code already
    // gathered in the node's own record.
    in.own.ilist = objPushTemps(1, "t.c");
    in.kid[0] = at_loc(rule == 3806 ? fn : f, 0);
    in.kid[1].ilist = objInst(ikr_MOVLW(2), 1, "t.c");
    // Asking for zero bytes returns the next free offset without taking space. It is read afresh
    // for each rule, just before the rule allocates its 6 bytes from there; member offset 4 then
    // lies at first + 4.
    uint32_t first = tmp_alloc(0);
    action_records out = run_action(2, rule, member, in);
    EXPECT_EQ(out.own.loc.sym, T);
    EXPECT_EQ(out.own.loc.offset, static_cast<int32_t>(first) + 4);
    lines code = text(out.own.ilist);
    ASSERT_GE(code.size(), 4u);
    EXPECT_EQ(code[0], "PUSH_TEMPS");
    EXPECT_EQ(code[1], "addfsr 1, 5");
    EXPECT_EQ(code[2], "movlw 2");
    // The last 14 lines are two per copied byte for 6 bytes, then the release and the closing
    // marker. Taking them from the end leaves out the call sequence, which differs between the
    // five rules.
    lines tail(code.end() - 14, code.end());
    lines expected;
    for (uint32_t i = 0; i < 6; i++) {
      expected.push_back("movff POSTINC0");
      expected.push_back("word2 " + std::string(T->name) + " + " + std::to_string(first + i));
    }
    expected.push_back("subfsr 1, 6");
    expected.push_back("POP_TEMPS");
    EXPECT_EQ(tail, expected);
  }
  tmp_clear();
}

// ------------------------------------------------------------ results and returns

TEST_F(CallActionsTest, SmallStructureResultsAreReadInPlaceAndARetvalByteThroughProdl) {
  pcodell_t *member = tree_node(I_MEMBERRAM16);
  struct row {
    int rule;
    symbol_t *at;
  };
  for (const row &r : {row{3801, PRODLsym}, row{3802, PRODLsym}, row{3803, RETVALsym}, row{3804, RETVALsym}}) {
    SCOPED_TRACE(r.rule);
    action_records in;
    // A location that has nothing to do with the result, so the checks show that the rule replaces
    // it with the register or result area. Comparing the list pointers below shows that no code
    // was added.
    in.kid[0] = at_loc(f, 7);
    in.kid[0].ilist = objInst(ikr_MOVLW(1), 1, "t.c");
    action_records out = run_action(2, r.rule, member, in);
    EXPECT_EQ(out.own.loc.sym, r.at);
    EXPECT_EQ(out.own.loc.offset, 0);
    EXPECT_EQ(out.own.ilist, in.kid[0].ilist);
  }
  // Offset 1 of a 2-byte result is PRODH, read in place.
  member->data.expr.member.offset = 1;
  action_records in;
  in.kid[0] = at_loc(PRODLsym, 0);
  in.kid[0].ilist = objInst(ikr_MOVLW(1), 1, "t.c");
  action_records out = run_action(2, 3805, member, in);
  EXPECT_EQ(out.own.loc.sym, PRODLsym);
  EXPECT_EQ(out.own.loc.offset, 1);
  EXPECT_EQ(text(out.own.ilist), (lines{"movlw 1"}));
  // Offset 2 of a 4-byte result: the banked byte copied into PRODL.
  member->data.expr.member.offset = 2;
  in.kid[0] = at_loc(RETVALsym, 0);
  in.kid[0].ilist = objInst(ikr_MOVLW(1), 1, "t.c");
  // A byte in the banked result area is moved to PRODL, and the record then points at PRODL with
  // offset 0, not at the member's offset, since the copy is a single byte.
  out = run_action(2, 3805, member, in);
  EXPECT_EQ(out.own.loc.sym, PRODLsym);
  EXPECT_EQ(out.own.loc.offset, 0);
  EXPECT_EQ(text(out.own.ilist), (lines{"movlw 1", "movff __RETVAL0 + 2", "word2 PRODL"}));
  // The register results pass on unchanged.
  for (int rule : {3863, 3869}) {
    in.kid[0] = with_size(at_loc(f, 2), 9);
    out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, f);
    EXPECT_EQ(out.own.size, 9);
  }
}

TEST_F(CallActionsTest, ResultsMoveIntoTargetsAndValuesIntoTheResultArea) {
  struct row {
    int rule;
    attrib_record own, kid;
    lines expected;
  };
  symbol_t *rom = make_variable("table", FAR_RANGE);
  // Rows with a location in own move a result into a target; the others move a value into the
  // result area. Unlike argument pushes, copies through FSR0 or the table pointer also increment
  // on the last byte, so the pointer ends one past the value. Constants select the bank once, then
  // write all bytes: 0xBF800000 gives two CLRFs, 128 and 191.
  const std::vector<row> rows = {
      {3811,
       at_loc(s, 1),
       {},
       {"movff __RETVAL0", "word2 s + 1", "movff __RETVAL0 + 1", "word2 s + 2", "movff __RETVAL0 + 2",
        "word2 s + 3"}},
      {3812,
       at_loc(f, 0),
       {},
       {"movff __RETVAL0", "word2 f", "movff __RETVAL0 + 1", "word2 f + 1", "movff __RETVAL0 + 2", "word2 f + 2",
        "movff __RETVAL0 + 3", "word2 f + 3"}},
      {3895, at_loc(n, 0), {}, {"movff PRODL", "word2 n", "movff PRODL + 1", "word2 n + 1"}},
      {3896, at_loc(f, 2), {}, {"movff PRODL", "word2 f + 2", "movff PRODL + 1", "word2 f + 3"}},
      {3813,
       {},
       at_loc(nullptr, 254),
       {"movsf 254", "word2 __RETVAL0", "movsf 255", "word2 __RETVAL0 + 1", "movsf 0", "word2 __RETVAL0 + 2"}},
      {3814,
       {},
       at_loc(f, 0),
       {"movff f", "word2 __RETVAL0", "movff f + 1", "word2 __RETVAL0 + 1", "movff f + 2",
        "word2 __RETVAL0 + 2"}},
      {3815,
       {},
       {},
       {"movff POSTINC0", "word2 __RETVAL0", "movff POSTINC0", "word2 __RETVAL0 + 1", "movff POSTINC0",
        "word2 __RETVAL0 + 2"}},
      {3816,
       {},
       {},
       {"tblrdpostinc", "movff TABLAT", "word2 __RETVAL0", "tblrdpostinc", "movff TABLAT", "word2 __RETVAL0 + 1",
        "tblrdpostinc", "movff TABLAT", "word2 __RETVAL0 + 2"}},
      {3817,
       {},
       constant_record(INT_CONST, gcnst_int(0xFF00)),
       {"movlb high( __RETVAL0 )", "clrf __RETVAL0, 1", "setf __RETVAL0 + 1, 1", "clrf __RETVAL0 + 2, 1"}},
      {3817,
       {},
       constant_record(RELOC_CONST, gcnst_symbol(rom), 1),
       {"movlb high( __RETVAL0 )", "movlw table + 1", "movwf __RETVAL0, 1", "movlw high( table + 1 )",
        "movwf __RETVAL0 + 1, 1", "movlw upper( table + 1 )", "movwf __RETVAL0 + 2, 1"}},
      {3818,
       {},
       at_loc(nullptr, 2),
       {"movsf 2", "word2 __RETVAL0", "movsf 3", "word2 __RETVAL0 + 1", "movsf 4", "word2 __RETVAL0 + 2",
        "movsf 5", "word2 __RETVAL0 + 3"}},
      {3819,
       {},
       at_loc(s, 0),
       {"movff s", "word2 __RETVAL0", "movff s + 1", "word2 __RETVAL0 + 1", "movff s + 2", "word2 __RETVAL0 + 2",
        "movff s + 3", "word2 __RETVAL0 + 3"}},
      {3820,
       {},
       {},
       {"movff POSTINC0", "word2 __RETVAL0", "movff POSTINC0", "word2 __RETVAL0 + 1", "movff POSTINC0",
        "word2 __RETVAL0 + 2", "movff POSTINC0", "word2 __RETVAL0 + 3"}},
      {3821,
       {},
       {},
       {"tblrdpostinc", "movff TABLAT", "word2 __RETVAL0", "tblrdpostinc", "movff TABLAT", "word2 __RETVAL0 + 1",
        "tblrdpostinc", "movff TABLAT", "word2 __RETVAL0 + 2", "tblrdpostinc", "movff TABLAT",
        "word2 __RETVAL0 + 3"}},
      // A float as its pattern; an address with its fourth byte cleared.
      {3822,
       {},
       constant_record(FLOAT_CONST, gcnst_float(0xBF800000)),
       {"movlb high( __RETVAL0 )", "clrf __RETVAL0, 1", "clrf __RETVAL0 + 1, 1", "movlw 128",
        "movwf __RETVAL0 + 2, 1", "movlw 191", "movwf __RETVAL0 + 3, 1"}},
      {3822,
       {},
       constant_record(RELOC_CONST, gcnst_symbol(rom)),
       {"movlb high( __RETVAL0 )", "movlw table", "movwf __RETVAL0, 1", "movlw high( table )",
        "movwf __RETVAL0 + 1, 1", "movlw upper( table )", "movwf __RETVAL0 + 2, 1", "clrf __RETVAL0 + 3, 1"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.own = r.own;
    in.kid[0] = r.kid;
    in.kid[0].ilist = objInst(ikr_MOVLW(1), 1, "t.c");
    action_records out = run_action(2, r.rule, tree_node(I_NOP), in);
    EXPECT_EQ(text(out.own.ilist), join({{"movlw 1"}, r.expected}));
  }
  action_records in;
  // A kind of constant that neither rule accepts must stop the compiler, not fall through to some
  // default bytes. Each death test runs in a child process, so the same record can be used twice.
  in.kid[0] = constant_record(7, gcnst_int(0));
  EXPECT_DEATH(run_action(2, 3817, tree_node(I_NOP), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3822, tree_node(I_NOP), in), "Internal compiler error");
}

TEST_F(CallActionsTest, ReturnsPutTheirValueInPlaceAndBranchToTheReturnLabel) {
  symbol_t *label = make_label("_return");
  auto ret = [label](int32_t op, pcodell_t *kid) {
    pcodell_t *node = tree_node(op, kid);
    node->data.jmp.label = label;
    return node;
  };
  auto cnst = [](int32_t op, uint32_t v) {
    pcodell_t *c = tree_node(op);
    c->data.expr.cnst.value.value.word = v;
    return c;
  };
  const std::string branch = "OC_BRANCH _return";
  struct row {
    int rule;
    int32_t op;
    uint32_t value; // of a constant leaf, or the kid's integer constant
    lines expected;
  };
  // The width decides the place: one byte in W, two in PRODL and PRODH, three or four in the
  // result area. A byte return keeps the low byte of its constant, so 0x1234 loads 0x34, which is
  // 52. For 0x80FF0001 the bytes are 1, 0, 0xFF and 0x80, giving MOVLW, CLRF, SETF and MOVLW 128.
  const std::vector<row> rows = {
      {3897, I_RET8, 0, {"movlw 1", "movf PRODL, 0, 0"}},
      {3898, I_RET8, 0, {"movlw 1"}},
      {3899, I_RET8, 0x1234, {"movlw 1", "movlw 52"}},
      {3900, I_RET16, 0, {"movlw 1"}},
      {3901, I_RET16, 0, {"clrf PRODL, 0", "clrf PRODL + 1, 0"}},
      {3901, I_RET16, 0x12FF, {"setf PRODL, 0", "movlw 18", "movwf PRODL + 1, 0"}},
      {3902, I_RET24, 0, {"movlw 1"}},
      {3903,
       I_RET24,
       0xFF00,
       {"movlb high( __RETVAL0 )", "clrf __RETVAL0, 1", "setf __RETVAL0 + 1, 1", "clrf __RETVAL0 + 2, 1"}},
      {3904, I_RET32, 0, {"movlw 1"}},
      {3905,
       I_RET32,
       0x80FF0001,
       {"movlb high( __RETVAL0 )", "movlw 1", "movwf __RETVAL0, 1", "clrf __RETVAL0 + 1, 1",
        "setf __RETVAL0 + 2, 1", "movlw 128", "movwf __RETVAL0 + 3, 1"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    // These rules read the constant from the node's child and get no kid record, so their listings
    // do not begin with the stub's "movlw 1".
    bool leaf = r.rule == 3901 || r.rule == 3903 || r.rule == 3905;
    // Turns a return operator into the constant operator of the same width, which needs both
    // families to be numbered in the same order.
    pcodell_t *node = ret(r.op, leaf ? cnst(r.op - I_RET8 + I_CNST8, r.value) : nullptr);
    action_records in;
    if (!leaf) {
      in.kid[0].icnst = static_cast<int32_t>(r.value);
      in.kid[0].ilist = objInst(ikr_MOVLW(1), 1, "t.c");
    }
    lines got = text(run_action(2, r.rule, node, in).own.ilist);
    EXPECT_EQ(got, join({r.expected, {branch}}));
  }
}

// FSR0 starts at FSR2 + min(size, params) - 1, the slot of the result's last byte, and moves down.
// With 6 bytes and 2 of parameters the result fills FSR2 + 1 down to FSR2 - 4, the four lowest
// bytes being those the caller reserved. The result overlays the parameters, so it is copied from
// its end.
TEST_F(CallActionsTest, AStructureReturnCopiesDownwardIntoTheParametersAndTheAreaBelowThem) {
  symbol_t *label = make_label("_return");
  auto copy = [](int32_t size) {
    lines out;
    // Byte 0 is left out of the loop because it is stored through INDF0 without a decrement. FSR0
    // then stays on the first byte of the result, where the caller begins to read through
    // POSTINC0.
    for (int32_t b = size - 1; b >= 1; b--) {
      out.push_back("movff x + " + std::to_string(b));
      out.push_back("word2 POSTDEC0");
    }
    out.push_back("movff x");
    out.push_back("word2 INDF0");
    return out;
  };
  symbol_t *x = make_variable("x", FAR_RANGE);
  struct row {
    int32_t size, params;
    lines steps;
  };
  // The steps are min(size, params) - 1: 1 for 2 parameter bytes, 5 when the parameters exceed the
  // result, -1 for none, and no instruction for exactly one. For 70 and 80 the distance of 69 is
  // split into 63 + 6.
  const std::vector<row> rows = {
      {6, 2, {"addfsr 0, 1"}},
      {6, 10, {"addfsr 0, 5"}},
      {6, 0, {"subfsr 0, 1"}},
      {6, 1, {}},
      {70, 80, {"addfsr 0, 63", "addfsr 0, 6"}},
  };
  for (int rule : {3906, 3907}) {
    for (const row &r : rows) {
      SCOPED_TRACE(std::to_string(rule) + " size " + std::to_string(r.size) + " params " +
                   std::to_string(r.params));
      pcodell_t *node = tree_node(I_RETX);
      node->data.jmp.label = label;
      node->data.jmp.size = r.size;
      node->data.jmp.param_size = r.params;
      action_records in;
      in.kid[0] = with_size(at_loc(x, 0), r.size);
      in.kid[0].ilist = objInst(ikr_MOVLW(1), 1, "t.c");
      lines got = text(run_action(2, rule, node, in).own.ilist);
      EXPECT_EQ(got, join({{"movlw 1", "movff FSR2L", "word2 FSR0L", "movff FSR2L + 1", "word2 FSR0L + 1"},
                           r.steps,
                           copy(r.size),
                           {"OC_BRANCH _return"}}));
    }
  }
  pcodell_t *node = tree_node(I_RETX);
  node->data.jmp.size = 6;
  action_records in;
  // The size in the operand's record must agree with the one in the return node. With 7 against 6
  // the action stops before any copy of the wrong length can be emitted.
  in.kid[0] = with_size(at_loc(x, 0), 7);
  EXPECT_DEATH(run_action(2, 3906, node, in), "Internal compiler error");
}

} // namespace
