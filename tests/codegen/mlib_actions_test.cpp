// The pass-2 actions of the support-library rules and the float rules, run
// through the action harness: the pushes of every kind of operand, the pops
// into W, a variable, a frame slot or nowhere, the library calls with the
// right operand pushed first, the float conversions, operations, compares
// and the test against zero, with the stack-usage records each makes, and
// the internal error of a float constant pushed in fewer than 4 bytes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"

namespace {

using lines = std::vector<std::string>;
// An element's text and the delta of the stack-usage record made on it.
using records = std::vector<std::pair<std::string, int32_t>>;

class MlibActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    stk_analysis_flag = 1;
    clear_stack_events();
  }
  void TearDown() override {
    stk_analysis_flag = 0;
    stack_multi_bank_flag = 0;
    clear_stack_events();
    ActionTest::TearDown();
  }
  // Kid records: kid 0, then kid 1.
  static action_records kids(attrib_record k0 = {}, attrib_record k1 = {}) {
    action_records in;
    in.kid[0] = k0;
    in.kid[1] = k1;
    return in;
  }
  // A record holding only a code list of one MOVLW marker.
  static attrib_record marked(int32_t mark) {
    attrib_record r{};
    r.ilist = objInst(ikr_MOVLW(mark), 1, "t.c");
    return r;
  }
  // A record holding only the code list `code`.
  static attrib_record code_of(ocode *code) {
    attrib_record r{};
    r.ilist = code;
    return r;
  }
  // Runs pass 2 of `rule` and returns the code.
  ocode *run(int rule, const action_records &in, int32_t op = I_NOP, const attrib_record &own = {}) {
    action_records with_own = in;
    with_own.own = own;
    return run_action(2, rule, tree_node(op, nullptr, nullptr, 42), with_own).own.ilist;
  }
  // The stack-usage records made since the last call, as the text of the
  // element each is attached to and its delta, in the order of the
  // elements (a record names its instruction, whatever order the records
  // were made in); "?" for a record on no element of the list.
  static records recorded(const ocode *list) {
    std::vector<std::pair<size_t, std::pair<std::string, int32_t>>> placed;
    lines texts = code_lines(list);
    for (const stack_event &e : stack_events()) {
      std::pair<size_t, std::pair<std::string, int32_t>> at{texts.size(), {"?", e.delta}};
      size_t i = 0;
      for (const ocode *oc = list; oc && i < texts.size(); oc = oc->next, i++)
        if (oc->id == e.at)
          at = {i, {texts[i], e.delta}};
      placed.push_back(at);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    records out;
    for (const auto &p : placed)
      out.push_back(p.second);
    clear_stack_events();
    return out;
  }
};

struct push_case {
  int rule;
  attrib_record kid;
  lines code;
};

TEST_F(MlibActionsTest, EveryPushCopiesItsBytesToPostinc1LowByteFirstWithARecordEach) {
  const std::vector<push_case> cases = {
      {4114, at_loc(n, 2), {"movff n + 2", "word2 POSTINC1"}},
      {4115, at_loc(n, 0), {"movff n", "word2 POSTINC1"}},
      // A banked byte needs no bank: MOVFF reaches it.
      {4116, at_loc(f, 1), {"movff f + 1", "word2 POSTINC1"}},
      {4164, at_loc(n, 0), {"movff n", "word2 POSTINC1", "movff n + 1", "word2 POSTINC1"}},
      {4212, at_loc(f, 0), {"movff f", "word2 POSTINC1", "movff f + 1", "word2 POSTINC1", "movff f + 2", "word2 POSTINC1"}},
      {4166, at_loc(nullptr, 5), {"movsf 5", "word2 POSTINC1", "movsf 6", "word2 POSTINC1"}},
      // The frame index is the low byte of the word; it wraps past 255.
      {4213, at_loc(nullptr, 0x1FE), {"movsf 254", "word2 POSTINC1", "movsf 255", "word2 POSTINC1", "movsf 0", "word2 POSTINC1"}},
      {4117, at_loc(nullptr, 0), {"movsf 0", "word2 POSTINC1"}},
      // One byte at FSR0 is read in place; wider values move FSR0 on.
      {4118, {}, {"movff INDF0", "word2 POSTINC1"}},
      {4260, {}, {"movff POSTINC0", "word2 POSTINC1", "movff POSTINC0", "word2 POSTINC1", "movff POSTINC0",
                  "word2 POSTINC1", "movff POSTINC0", "word2 POSTINC1"}},
      {4119, {}, {"tblrd", "movff TABLAT", "word2 POSTINC1"}},
      {4168, {}, {"tblrdpostinc", "movff TABLAT", "word2 POSTINC1", "tblrdpostinc", "movff TABLAT", "word2 POSTINC1"}},
      {4121, {}, {"movwf POSTINC1, 0"}},
      {4170, {}, {"movwf POSTINC1, 0", "clrf POSTINC1, 0"}},
      {4120, constant_record(INT_CONST, gcnst_int(0)), {"clrf POSTINC1, 0"}},
      {4169, constant_record(INT_CONST, gcnst_int(0x00FF)), {"setf POSTINC1, 0", "clrf POSTINC1, 0"}},
      {4169, constant_record(INT_CONST, gcnst_int(0x1234)), {"movlw 52", "movwf POSTINC1, 0", "movlw 18", "movwf POSTINC1, 0"}},
      // Each byte on its own: W already holding 0x34 is loaded again.
      {4216, constant_record(INT_CONST, gcnst_int(0x343434)),
       {"movlw 52", "movwf POSTINC1, 0", "movlw 52", "movwf POSTINC1, 0", "movlw 52", "movwf POSTINC1, 0"}},
      // 1.0f is 0x3F800000.
      {4262, constant_record(FLOAT_CONST, gcnst_float(0x3F800000)),
       {"clrf POSTINC1, 0", "clrf POSTINC1, 0", "movlw 128", "movwf POSTINC1, 0", "movlw 63", "movwf POSTINC1, 0"}},
      {4262, constant_record(INT_CONST, gcnst_int(-2)),
       {"movlw 254", "movwf POSTINC1, 0", "setf POSTINC1, 0", "setf POSTINC1, 0", "setf POSTINC1, 0"}},
  };
  for (const push_case &c : cases) {
    ocode *code = run(c.rule, kids(c.kid));
    SCOPED_TRACE("rule " + std::to_string(c.rule));
    EXPECT_EQ(code_lines(code), c.code);
    // One +1 record per byte, on the instruction that writes POSTINC1.
    records expected;
    for (size_t i = 0; i < c.code.size(); i++) {
      const std::string &line = c.code[i];
      if (line == "word2 POSTINC1")
        expected.push_back({c.code[i - 1], 1});
      else if (line.find("POSTINC1, 0") != std::string::npos)
        expected.push_back({line, 1});
    }
    EXPECT_EQ(recorded(code), expected);
  }
}

TEST_F(MlibActionsTest, AnAddressConstantPushesThreeRelocatedBytesAndAZero) {
  ocode *code = run(4262, kids(constant_record(RELOC_CONST, gcnst_symbol(s), 3)));
  EXPECT_EQ(code_lines(code), (lines{"movlw s + 3", "movwf POSTINC1, 0", "movlw high( s + 3 )",
                                     "movwf POSTINC1, 0", "movlw upper( s + 3 )", "movwf POSTINC1, 0",
                                     "clrf POSTINC1, 0"}));
  EXPECT_EQ(recorded(code).size(), 4u);
  code = run(4169, kids(constant_record(RELOC_CONST, gcnst_symbol(s))));
  EXPECT_EQ(code_lines(code), (lines{"movlw s", "movwf POSTINC1, 0", "movlw high( s )", "movwf POSTINC1, 0"}));
}

TEST_F(MlibActionsTest, AFrameAddressAddsTheIndexToFsr2WithTheCarryOnlyWhereNeeded) {
  struct frame_case {
    int32_t k;
    int multi_bank;
    lines code;
  };
  const std::vector<frame_case> cases = {
      {0, 0, {"movff FSR2L", "word2 POSTINC1", "movff FSR2H", "word2 POSTINC1"}},
      {0, 1, {"movff FSR2L", "word2 POSTINC1", "movff FSR2H", "word2 POSTINC1"}},
      {5, 0, {"movf FSR2L, 0, 0", "addlw 5", "movwf POSTINC1, 0", "movff FSR2H", "word2 POSTINC1"}},
      {5, 1, {"movf FSR2L, 0, 0", "addlw 5", "movwf POSTINC1, 0", "movlw 0", "addwfc FSR2H, 0, 0", "movwf POSTINC1, 0"}},
      {0x105, 0, {"movf FSR2L, 0, 0", "addlw 5", "movwf POSTINC1, 0", "movlw 1", "addwfc FSR2H, 0, 0", "movwf POSTINC1, 0"}},
  };
  for (const frame_case &c : cases) {
    stack_multi_bank_flag = c.multi_bank;
    ocode *code = run(4171, kids(at_loc(nullptr, c.k)));
    SCOPED_TRACE("k " + std::to_string(c.k) + " multi-bank " + std::to_string(c.multi_bank));
    EXPECT_EQ(code_lines(code), c.code);
    records r = recorded(code);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].second + r[1].second, 2);
  }
}

TEST_F(MlibActionsTest, ZeroExtensionsClearTheAddedBytesAboveTheKidsPush) {
  struct extend_case {
    int rule;
    int added;
  };
  for (extend_case c : {extend_case{4217, 2}, {4218, 1}, {4263, 3}, {4264, 2}, {4265, 1}}) {
    ocode *code = run(c.rule, kids(marked(9)));
    lines expected = {"movlw 9"};
    records events;
    for (int i = 0; i < c.added; i++) {
      expected.push_back("clrf POSTINC1, 0");
      events.push_back({"clrf POSTINC1, 0", 1});
    }
    EXPECT_EQ(code_lines(code), expected) << c.rule;
    EXPECT_EQ(recorded(code), events) << c.rule;
  }
}

TEST_F(MlibActionsTest, PopsTakeTheResultOffTheStackWithNegativeRecords) {
  // Dropped.
  for (auto [rule, width] : {std::pair{4113, 1}, {4163, 2}, {4211, 3}, {4257, 4}}) {
    ocode *code = run(rule, kids(marked(1)));
    EXPECT_EQ(code_lines(code), (lines{"movlw 1", "subfsr 1, " + std::to_string(width)})) << rule;
    EXPECT_EQ(recorded(code), (records{{"subfsr 1, " + std::to_string(width), -width}})) << rule;
  }
  // Into W.
  ocode *code = run(4122, kids(marked(1)));
  EXPECT_EQ(code_lines(code), (lines{"movlw 1", "subfsr 1, 1", "movf INDF1, 0, 0"}));
  EXPECT_EQ(recorded(code), (records{{"subfsr 1, 1", -1}}));
  // Into a variable, high byte first; FSR1 ends at the low byte.
  code = run(4173, kids(marked(1)), I_NOP, at_loc(f, 2));
  EXPECT_EQ(code_lines(code), (lines{"movlw 1", "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 f + 3", "movff INDF1",
                                     "word2 f + 2"}));
  EXPECT_EQ(recorded(code), (records{{"movf POSTDEC1, 1, 0", -1}, {"movff POSTDEC1", -1}}));
  code = run(4267, kids(), I_NOP, at_loc(n, 0));
  EXPECT_EQ(code_lines(code), (lines{"movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 n + 3", "movff POSTDEC1",
                                     "word2 n + 2", "movff POSTDEC1", "word2 n + 1", "movff INDF1", "word2 n"}));
  EXPECT_EQ(recorded(code).size(), 4u);
  // The access-RAM rules share their banked twins' code.
  for (auto [access, banked] : {std::pair{4172, 4173}, {4219, 4220}, {4266, 4267}}) {
    EXPECT_EQ(code_lines(run(access, kids(), I_NOP, at_loc(n, 1))), code_lines(run(banked, kids(), I_NOP, at_loc(n, 1))))
        << access;
    clear_stack_events();
  }
  // Into a frame slot through W, high byte first.
  code = run(4174, kids(), I_NOP, at_loc(nullptr, 6));
  EXPECT_EQ(code_lines(code), (lines{"movf POSTDEC1, 1, 0", "movf POSTDEC1, 0, 0", "movwf 7, 0", "movf INDF1, 0, 0",
                                     "movwf 6, 0"}));
  EXPECT_EQ(recorded(code), (records{{"movf POSTDEC1, 1, 0", -1}, {"movf POSTDEC1, 0, 0", -1}}));
}

// A call rule and the routine it names.
struct call_case {
  int rule;
  symbol_t *const *routine;
};

TEST_F(MlibActionsTest, LibraryCallsPushTheRightOperandFirstAndRecordTheCall) {
  const std::vector<call_case> cases = {
      {4123, &__div08ssym}, {4124, &__div08usym}, {4125, &__mod08ssym}, {4126, &__mod08usym},
      {4175, &__mul16sym},  {4176, &__mul16sym},  {4177, &__div16ssym}, {4178, &__div16usym},
      {4179, &__mod16ssym}, {4180, &__mod16usym}, {4221, &__mul24sym},  {4222, &__mul24sym},
      {4223, &__div24ssym}, {4224, &__div24usym}, {4225, &__mod24ssym}, {4226, &__mod24usym},
      {4268, &__mul32sym},  {4269, &__mul32sym},  {4270, &__div32ssym}, {4271, &__div32usym},
      {4272, &__mod32ssym}, {4273, &__mod32usym}, {4316, &__addFPsym},  {4317, &__subFPsym},
      {4318, &__mulFPsym},  {4319, &__divFPsym},  {4320, &__ltFPsym},   {4321, &__gtFPsym},
      {4322, &__eqFPsym},   {4323, &__ltFPsym},   {4324, &__gtFPsym},   {4325, &__eqFPsym},
  };
  for (const call_case &c : cases) {
    ocode *code = run(c.rule, kids(marked(1), marked(2)));
    std::string name = (*c.routine)->name;
    SCOPED_TRACE("rule " + std::to_string(c.rule) + " " + name);
    EXPECT_EQ(code_lines(code), (lines{"movlw 2", "movlw 1", "call " + name + ", 0", "word2 " + name}));
    std::vector<stack_event> events = stack_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].delta, 0);
    EXPECT_EQ(events[0].kind, 1);
    EXPECT_EQ(events[0].callee, *c.routine);
    EXPECT_EQ(events[0].at, code->next->next->id);
    clear_stack_events();
  }
}

TEST_F(MlibActionsTest, AnUnsignedQuotientStatementPushesTheDivisorFirstAndPopsIntoTheTarget) {
  // s = f / n with unsigned 16-bit f (banked), n (access) and s (banked).
  auto read = [](int32_t ind, int32_t id_op, symbol_t *var) {
    pcodell_t *id = tree_node(id_op);
    id->data.expr.var.sym = var;
    pcodell_t *value = tree_node(ind, id);
    value->size = 2;
    return value;
  };
  pcodell_t *quotient = tree_node(I_DIV16U, read(I_IND16RAM16, I_IDRAM16, f), read(I_IND16RAM8, I_IDRAM8, n));
  pcodell_t *statement = tree_node(I_MOV16, read(I_IND16RAM16, I_IDRAM16, s), quotient);
  ocode *code = reduce_tree(statement);
  EXPECT_EQ(code_lines(code),
            (lines{"movff n", "word2 POSTINC1", "movff n + 1", "word2 POSTINC1", "movff f", "word2 POSTINC1", "movff f + 1",
                   "word2 POSTINC1", "call __div16u, 0", "word2 __div16u", "movf POSTDEC1, 1, 0", "movff POSTDEC1",
                   "word2 s + 1", "movff INDF1", "word2 s"}));
  EXPECT_EQ(recorded(code), (records{{"movff n", 1}, {"movff n + 1", 1}, {"movff f", 1}, {"movff f + 1", 1},
                                     {"call __div16u, 0", 0}, {"movf POSTDEC1, 1, 0", -1}, {"movff POSTDEC1", -1}}));
}

TEST_F(MlibActionsTest, FloatConversionsCallTheirRoutineWithoutARecord) {
  const std::vector<call_case> cases = {
      {4304, &__cast08sFPsym}, {4305, &__cast08uFPsym}, {4306, &__cast16sFPsym}, {4307, &__cast16uFPsym},
      {4308, &__cast24sFPsym}, {4309, &__cast24uFPsym}, {4310, &__cast32sFPsym}, {4311, &__cast32uFPsym},
      {4312, &__castFP08sym},  {4313, &__castFP16sym},  {4314, &__castFP24sym},  {4315, &__castFP32sym},
  };
  for (const call_case &c : cases) {
    // The source pushed from a byte variable, then converted.
    ocode *code = run(c.rule, kids(code_of(run(4115, kids(at_loc(n, 0))))));
    std::string name = (*c.routine)->name;
    EXPECT_EQ(code_lines(code), (lines{"movff n", "word2 POSTINC1", "call " + name + ", 0", "word2 " + name}))
        << c.rule;
    // Only the push's record.
    EXPECT_EQ(recorded(code), (records{{"movff n", 1}})) << c.rule;
  }
}

TEST_F(MlibActionsTest, TheFloatTestComparesWithAPushedZeroAndInvertsTheAnswer) {
  ocode *code = run(4326, kids(marked(3)), I_TSTF);
  EXPECT_EQ(code_lines(code), (lines{"movlw 3", "movlw 0", "movwf POSTINC1, 0", "movlw 0", "movwf POSTINC1, 0",
                                     "movlw 0", "movwf POSTINC1, 0", "movlw 0", "movwf POSTINC1, 0",
                                     "call __eqFP, 0", "word2 __eqFP", "xorlw 1"}));
  std::vector<stack_event> events = stack_events();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[4].kind, 1);
  EXPECT_EQ(events[4].callee, __eqFPsym);
  EXPECT_EQ(recorded(code), (records{{"movwf POSTINC1, 0", 1}, {"movwf POSTINC1, 0", 1}, {"movwf POSTINC1, 0", 1},
                                     {"movwf POSTINC1, 0", 1}, {"call __eqFP, 0", 0}}));
}

TEST_F(MlibActionsTest, EveryElementCarriesTheNodesLineAndNothingIsRecordedWithoutStackAnalysis) {
  stk_analysis_flag = 0;
  ocode *code = run(4271, kids(code_of(run(4258, kids(at_loc(f, 0)))), {}));
  code = run(4267, kids(code_of(code)), I_NOP, at_loc(s, 0));
  EXPECT_TRUE(stack_events().empty());
  for (const ocode *oc = code; oc; oc = oc->next)
    EXPECT_EQ(oc->line, 42) << print_element(oc);
}

TEST_F(MlibActionsTest, AFloatConstantPushedInFewerThanFourBytesIsAnInternalError) {
  for (int rule : {4120, 4169, 4216})
    EXPECT_DEATH(run(rule, kids(constant_record(FLOAT_CONST, gcnst_float(0x3F800000)))), "Internal compiler error") << rule;
  EXPECT_DEATH(run(4262, kids(constant_record(7, gcnst_int(0)))), "Internal compiler error");
}

} // namespace
