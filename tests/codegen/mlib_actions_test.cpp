// The pass-2 actions of the support-library rules and the float rules, run
// through the action harness: the pushes of every kind of operand, the pops
// into W, a variable, a frame slot or nowhere, the library calls with the
// right operand pushed first, the float conversions, operations, compares
// and the test against zero, with the stack-usage records each makes, and
// the internal error of a float constant pushed in fewer than 4 bytes; the
// compound assignments through the library and the float increments and
// decrements, per kind of destination.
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
      {4212,
       at_loc(f, 0),
       {"movff f", "word2 POSTINC1", "movff f + 1", "word2 POSTINC1", "movff f + 2", "word2 POSTINC1"}},
      {4166, at_loc(nullptr, 5), {"movsf 5", "word2 POSTINC1", "movsf 6", "word2 POSTINC1"}},
      // The frame index is the low byte of the word; it wraps past 255.
      {4213,
       at_loc(nullptr, 0x1FE),
       {"movsf 254", "word2 POSTINC1", "movsf 255", "word2 POSTINC1", "movsf 0", "word2 POSTINC1"}},
      {4117, at_loc(nullptr, 0), {"movsf 0", "word2 POSTINC1"}},
      // One byte at FSR0 is read in place; wider values move FSR0 on.
      {4118, {}, {"movff INDF0", "word2 POSTINC1"}},
      {4260,
       {},
       {"movff POSTINC0", "word2 POSTINC1", "movff POSTINC0", "word2 POSTINC1", "movff POSTINC0",
        "word2 POSTINC1", "movff POSTINC0", "word2 POSTINC1"}},
      {4119, {}, {"tblrd", "movff TABLAT", "word2 POSTINC1"}},
      {4168,
       {},
       {"tblrdpostinc", "movff TABLAT", "word2 POSTINC1", "tblrdpostinc", "movff TABLAT", "word2 POSTINC1"}},
      {4121, {}, {"movwf POSTINC1, 0"}},
      {4170, {}, {"movwf POSTINC1, 0", "clrf POSTINC1, 0"}},
      {4120, constant_record(INT_CONST, gcnst_int(0)), {"clrf POSTINC1, 0"}},
      {4169, constant_record(INT_CONST, gcnst_int(0x00FF)), {"setf POSTINC1, 0", "clrf POSTINC1, 0"}},
      {4169,
       constant_record(INT_CONST, gcnst_int(0x1234)),
       {"movlw 52", "movwf POSTINC1, 0", "movlw 18", "movwf POSTINC1, 0"}},
      // Each byte on its own: W already holding 0x34 is loaded again.
      {4216,
       constant_record(INT_CONST, gcnst_int(0x343434)),
       {"movlw 52", "movwf POSTINC1, 0", "movlw 52", "movwf POSTINC1, 0", "movlw 52", "movwf POSTINC1, 0"}},
      // 1.0f is 0x3F800000.
      {4262,
       constant_record(FLOAT_CONST, gcnst_float(0x3F800000)),
       {"clrf POSTINC1, 0", "clrf POSTINC1, 0", "movlw 128", "movwf POSTINC1, 0", "movlw 63",
        "movwf POSTINC1, 0"}},
      {4262,
       constant_record(INT_CONST, gcnst_int(-2)),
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
  EXPECT_EQ(code_lines(code),
            (lines{"movlw s + 3", "movwf POSTINC1, 0", "movlw high( s + 3 )", "movwf POSTINC1, 0",
                   "movlw upper( s + 3 )", "movwf POSTINC1, 0", "clrf POSTINC1, 0"}));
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
      {5,
       1,
       {"movf FSR2L, 0, 0", "addlw 5", "movwf POSTINC1, 0", "movlw 0", "addwfc FSR2H, 0, 0",
        "movwf POSTINC1, 0"}},
      {0x105,
       0,
       {"movf FSR2L, 0, 0", "addlw 5", "movwf POSTINC1, 0", "movlw 1", "addwfc FSR2H, 0, 0",
        "movwf POSTINC1, 0"}},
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
  EXPECT_EQ(code_lines(code), (lines{"movlw 1", "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 f + 3",
                                     "movff INDF1", "word2 f + 2"}));
  EXPECT_EQ(recorded(code), (records{{"movf POSTDEC1, 1, 0", -1}, {"movff POSTDEC1", -1}}));
  code = run(4267, kids(), I_NOP, at_loc(n, 0));
  EXPECT_EQ(code_lines(code), (lines{"movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 n + 3", "movff POSTDEC1",
                                     "word2 n + 2", "movff POSTDEC1", "word2 n + 1", "movff INDF1", "word2 n"}));
  EXPECT_EQ(recorded(code).size(), 4u);
  // The access-RAM rules share their banked twins' code.
  for (auto [access, banked] : {std::pair{4172, 4173}, {4219, 4220}, {4266, 4267}}) {
    EXPECT_EQ(code_lines(run(access, kids(), I_NOP, at_loc(n, 1))),
              code_lines(run(banked, kids(), I_NOP, at_loc(n, 1))))
        << access;
    clear_stack_events();
  }
  // Into a frame slot through W, high byte first.
  code = run(4174, kids(), I_NOP, at_loc(nullptr, 6));
  EXPECT_EQ(code_lines(code), (lines{"movf POSTDEC1, 1, 0", "movf POSTDEC1, 0, 0", "movwf 7, 0",
                                     "movf INDF1, 0, 0", "movwf 6, 0"}));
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
            (lines{"movff n", "word2 POSTINC1", "movff n + 1", "word2 POSTINC1", "movff f", "word2 POSTINC1",
                   "movff f + 1", "word2 POSTINC1", "call __div16u, 0", "word2 __div16u", "movf POSTDEC1, 1, 0",
                   "movff POSTDEC1", "word2 s + 1", "movff INDF1", "word2 s"}));
  EXPECT_EQ(recorded(code), (records{{"movff n", 1},
                                     {"movff n + 1", 1},
                                     {"movff f", 1},
                                     {"movff f + 1", 1},
                                     {"call __div16u, 0", 0},
                                     {"movf POSTDEC1, 1, 0", -1},
                                     {"movff POSTDEC1", -1}}));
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
  EXPECT_EQ(recorded(code), (records{{"movwf POSTINC1, 0", 1},
                                     {"movwf POSTINC1, 0", 1},
                                     {"movwf POSTINC1, 0", 1},
                                     {"movwf POSTINC1, 0", 1},
                                     {"call __eqFP, 0", 0}}));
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
    EXPECT_DEATH(run(rule, kids(constant_record(FLOAT_CONST, gcnst_float(0x3F800000)))),
                 "Internal compiler error")
        << rule;
  EXPECT_DEATH(run(4262, kids(constant_record(7, gcnst_int(0)))), "Internal compiler error");
}

// The compound assignments x op= y through the library and the float steps.
class MlibAssignActionsTest : public MlibActionsTest {
protected:
  // Kid 0 (x's place, with a MOVLW 1 marker as its code) and y's push as
  // the MOVLW 2 marker.
  static action_records assigned(attrib_record x) {
    x.ilist = objInst(ikr_MOVLW(1), 1, "t.c");
    return kids(x, marked(2));
  }
  // The stack-usage records made since the last call, as their deltas.
  static std::vector<int32_t> deltas() {
    std::vector<int32_t> out;
    for (const stack_event &e : stack_events())
      out.push_back(e.delta);
    clear_stack_events();
    return out;
  }
};

// The code of a compound assignment with its routine's name replaced by R.
lines with_routine_named_r(lines code, const std::string &routine) {
  for (std::string &line : code) {
    size_t at = line.find(routine);
    if (at != std::string::npos)
      line.replace(at, routine.size(), "R");
  }
  return code;
}

TEST_F(MlibAssignActionsTest, EachDestinationGetsItsRecipeAroundTheCall) {
  struct recipe_case {
    int rule;
    attrib_record x;
    lines code;
  };
  const std::vector<recipe_case> cases = {
      // A known address: x's code, y's push, x's bytes pushed, the result
      // popped back high byte first.
      {4181,
       at_loc(n, 0),
       {"movlw 1", "movlw 2", "movff n", "word2 POSTINC1", "movff n + 1", "word2 POSTINC1", "call __mul16, 0",
        "word2 __mul16", "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 n + 1", "movff INDF1", "word2 n"}},
      // The frame, with the index wrapping past 255.
      {4239,
       at_loc(nullptr, 0x1FE),
       {"movlw 1", "movlw 2", "movsf 254", "word2 POSTINC1", "movsf 255", "word2 POSTINC1", "movsf 0",
        "word2 POSTINC1", "call __div24s, 0", "word2 __div24s", "movf POSTDEC1, 1, 0", "movf POSTDEC1, 0, 0",
        "movwf 0, 0", "movf POSTDEC1, 0, 0", "movwf 255, 0", "movf INDF1, 0, 0", "movwf 254, 0"}},
      // FSR0: y's push before x's address is loaded; FSR0 walks up to x's
      // high byte and back down to its low byte.
      {4209,
       {},
       {"movlw 2", "movlw 1", "movff POSTINC0", "word2 POSTINC1", "movff INDF0", "word2 POSTINC1",
        "call __mod16u, 0", "word2 __mod16u", "movf POSTDEC1, 1, 0", "movff POSTDEC1", "word2 POSTDEC0",
        "movff INDF1", "word2 INDF0"}},
      // TBLPTR likewise, with table reads and writes.
      {4246, {}, {"movlw 2",        "movlw 1",
                  "tblrdpostinc",   "movff TABLAT",
                  "word2 POSTINC1", "tblrdpostinc",
                  "movff TABLAT",   "word2 POSTINC1",
                  "tblrd",          "movff TABLAT",
                  "word2 POSTINC1", "call __div24u, 0",
                  "word2 __div24u", "movf POSTDEC1, 1, 0",
                  "movff POSTDEC1", "word2 TABLAT",
                  "tblwtpostdec",   "movff POSTDEC1",
                  "word2 TABLAT",   "tblwtpostdec",
                  "movff INDF1",    "word2 TABLAT",
                  "tblwt"}},
      {4298,
       {},
       {"movlw 2",
        "movlw 1",
        "tblrdpostinc",
        "movff TABLAT",
        "word2 POSTINC1",
        "tblrdpostinc",
        "movff TABLAT",
        "word2 POSTINC1",
        "tblrdpostinc",
        "movff TABLAT",
        "word2 POSTINC1",
        "tblrd",
        "movff TABLAT",
        "word2 POSTINC1",
        "call __mod32s, 0",
        "word2 __mod32s",
        "movf POSTDEC1, 1, 0",
        "movff POSTDEC1",
        "word2 TABLAT",
        "tblwtpostdec",
        "movff POSTDEC1",
        "word2 TABLAT",
        "tblwtpostdec",
        "movff POSTDEC1",
        "word2 TABLAT",
        "tblwtpostdec",
        "movff INDF1",
        "word2 TABLAT",
        "tblwt"}},
  };
  for (const recipe_case &c : cases) {
    SCOPED_TRACE("rule " + std::to_string(c.rule));
    ocode *code = run(c.rule, assigned(c.x));
    EXPECT_EQ(code_lines(code), c.code);
    // w pushes, the call, w pops: the first pop steps FSR1 and the low
    // byte, read through INDF1, makes none.
    int w = c.rule == 4298 ? 4 : c.rule == 4181 || c.rule == 4209 ? 2 : 3;
    std::vector<int32_t> expected(w, 1);
    expected.push_back(0);
    expected.insert(expected.end(), w, -1);
    EXPECT_EQ(deltas(), expected);
  }
}

TEST_F(MlibAssignActionsTest, TheOwnRecordDescribesTheAssignedVariable) {
  action_records in = assigned(at_loc(f, 3));
  in.own = at_loc(s, 9);
  in.own.size = 77;
  action_records out = run_action(2, 4290, tree_node(I_DIV32AU, nullptr, nullptr, 42), in);
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 3);
  EXPECT_EQ(out.own.size, 77);
  // A frame slot: only the index word.
  in = assigned(at_loc(nullptr, 12));
  in.own = at_loc(s, 9);
  out = run_action(2, 4344, tree_node(I_DIVFA, nullptr, nullptr, 42), in);
  EXPECT_EQ(out.own.loc.sym, s);
  EXPECT_EQ(out.own.loc.offset, 12);
  // Through a pointer: nothing but the code.
  in = assigned({});
  in.own = at_loc(s, 9);
  out = run_action(2, 4277, tree_node(I_MUL32AS, nullptr, nullptr, 42), in);
  EXPECT_EQ(out.own.loc.sym, s);
  EXPECT_EQ(out.own.loc.offset, 9);
}

// A compound-assignment rule: its width, its destination, its routine.
struct assign_case {
  int first; // the rule of the access-RAM destination; the next four follow
  int w;
  symbol_t *const *routine;
};

TEST_F(MlibAssignActionsTest, EveryRuleOfAPlaceAndWidthDiffersOnlyInItsRoutine) {
  const std::vector<assign_case> cases = {
      {4181, 2, &__mul16sym},  {4186, 2, &__mul16sym},  {4191, 2, &__div16ssym}, {4196, 2, &__div16usym},
      {4201, 2, &__mod16ssym}, {4206, 2, &__mod16usym}, {4227, 3, &__mul24sym},  {4232, 3, &__mul24sym},
      {4237, 3, &__div24ssym}, {4242, 3, &__div24usym}, {4247, 3, &__mod24ssym}, {4252, 3, &__mod24usym},
      {4274, 4, &__mul32sym},  {4279, 4, &__mul32sym},  {4284, 4, &__div32ssym}, {4289, 4, &__div32usym},
      {4294, 4, &__mod32ssym}, {4299, 4, &__mod32usym}, {4327, 4, &__addFPsym},  {4332, 4, &__subFPsym},
      {4337, 4, &__mulFPsym},  {4342, 4, &__divFPsym},
  };
  // The code of each place at each width, with the routine's name as R:
  // the first rule of that width decides it.
  std::vector<lines> reference[5];
  for (const assign_case &c : cases) {
    std::string name = (*c.routine)->name;
    for (int place = 0; place < 5; place++) {
      int rule = c.first + place;
      SCOPED_TRACE("rule " + std::to_string(rule));
      // Access and banked RAM: the same variable, the same code.
      attrib_record x = place < 2 ? at_loc(f, 1) : place == 2 ? at_loc(nullptr, 7) : attrib_record{};
      ocode *code = run(rule, assigned(x));
      lines generic = with_routine_named_r(code_lines(code), name);
      if (reference[c.w].size() < 5)
        reference[c.w].push_back(generic);
      EXPECT_EQ(generic, reference[c.w][place]);
      // The call and its record name the routine.
      std::vector<stack_event> events = stack_events();
      ASSERT_EQ(events.size(), static_cast<size_t>(2 * c.w + 1));
      EXPECT_EQ(events[c.w].kind, 1);
      EXPECT_EQ(events[c.w].callee, *c.routine);
      clear_stack_events();
    }
    // pram8 and pram16 alike.
    EXPECT_EQ(reference[c.w][0], reference[c.w][1]);
  }
}

TEST_F(MlibAssignActionsTest, WithoutStackAnalysisTheCodeIsTheSameAndNothingIsRecorded) {
  for (int rule : {4183, 4230, 4278, 4336, 4350, 4359}) {
    attrib_record x = rule == 4183 || rule == 4359 ? at_loc(nullptr, 4) : attrib_record{};
    auto code = [&] {
      action_records in = assigned(x);
      in.own = at_loc(s, 0);
      return code_lines(run_action(2, rule, tree_node(I_NOP, nullptr, nullptr, 42), in).own.ilist);
    };
    lines with = code();
    clear_stack_events();
    stk_analysis_flag = 0;
    lines without = code();
    EXPECT_EQ(with, without) << rule;
    EXPECT_TRUE(stack_events().empty()) << rule;
    stk_analysis_flag = 1;
  }
}

// 1.0 pushed as the right operand of a float step: MOVLW and MOVWF for
// every byte, zeros too.
const lines kPushOne = {"movlw 0",   "movwf POSTINC1, 0", "movlw 0",  "movwf POSTINC1, 0",
                        "movlw 128", "movwf POSTINC1, 0", "movlw 63", "movwf POSTINC1, 0"};

lines joined(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(MlibAssignActionsTest, AFloatStepPushesOneThenTheVariableAndPopsTheResultBack) {
  const lines body = {"movff f",        "word2 POSTINC1",      "movff f + 1",
                      "word2 POSTINC1", "movff f + 2",         "word2 POSTINC1",
                      "movff f + 3",    "word2 POSTINC1",      "call __addFP, 0",
                      "word2 __addFP",  "movf POSTDEC1, 1, 0", "movff POSTDEC1",
                      "word2 f + 3",    "movff POSTDEC1",      "word2 f + 2",
                      "movff POSTDEC1", "word2 f + 1",         "movff INDF1",
                      "word2 f"};
  // ++x: x's code, 1.0, then x, so that the routine computes x + 1.0.
  ocode *code = run(4348, assigned(at_loc(f, 0)));
  lines pre = code_lines(code);
  EXPECT_EQ(pre, joined(joined({"movlw 1"}, kPushOne), body));
  std::vector<int32_t> expected(8, 1);
  expected.push_back(0);
  expected.insert(expected.end(), 4, -1);
  EXPECT_EQ(deltas(), expected);
  // --x: x - 1.0, the same order with the other routine.
  EXPECT_EQ(with_routine_named_r(code_lines(run(4353, assigned(at_loc(f, 0)))), "__subFP"),
            with_routine_named_r(pre, "__addFP"));
  // A post form as a statement copies nothing: its code is the pre form's.
  for (auto [post, pre_rule] : {std::pair{4362, 4347},
                                {4363, 4348},
                                {4364, 4349},
                                {4365, 4350},
                                {4366, 4351},
                                {4372, 4352},
                                {4373, 4353},
                                {4374, 4354},
                                {4375, 4355},
                                {4376, 4356}}) {
    int place = (post - 4362) % 10; // pram8, pram16, pstk_i, FSR0, TBLPTR
    attrib_record x = place < 2 ? at_loc(n, 2) : place == 2 ? at_loc(nullptr, 3) : attrib_record{};
    EXPECT_EQ(code_lines(run(post, assigned(x))), code_lines(run(pre_rule, assigned(x)))) << post;
  }
  clear_stack_events();
}

TEST_F(MlibAssignActionsTest, AFloatStepOnAFrameSlotWrapsItsIndexAndOnAPointerComesBack) {
  ocode *code = run(4354, assigned(at_loc(nullptr, 254)));
  EXPECT_EQ(code_lines(code),
            joined(joined({"movlw 1"}, kPushOne),
                   {"movsf 254", "word2 POSTINC1", "movsf 255", "word2 POSTINC1", "movsf 0", "word2 POSTINC1",
                    "movsf 1", "word2 POSTINC1", "call __subFP, 0", "word2 __subFP", "movf POSTDEC1, 1, 0",
                    "movf POSTDEC1, 0, 0", "movwf 1, 0", "movf POSTDEC1, 0, 0", "movwf 0, 0",
                    "movf POSTDEC1, 0, 0", "movwf 255, 0", "movf INDF1, 0, 0", "movwf 254, 0"}));
  // Through TBLPTR: the pointer's code comes first, then 1.0.
  code = run(4351, assigned({}));
  EXPECT_EQ(
      code_lines(code),
      joined(joined({"movlw 1"}, kPushOne),
             {"tblrdpostinc",   "movff TABLAT",   "word2 POSTINC1",  "tblrdpostinc",   "movff TABLAT",
              "word2 POSTINC1", "tblrdpostinc",   "movff TABLAT",    "word2 POSTINC1", "tblrd",
              "movff TABLAT",   "word2 POSTINC1", "call __addFP, 0", "word2 __addFP",  "movf POSTDEC1, 1, 0",
              "movff POSTDEC1", "word2 TABLAT",   "tblwtpostdec",    "movff POSTDEC1", "word2 TABLAT",
              "tblwtpostdec",   "movff POSTDEC1", "word2 TABLAT",    "tblwtpostdec",   "movff INDF1",
              "word2 TABLAT",   "tblwt"}));
  clear_stack_events();
}

TEST_F(MlibAssignActionsTest, APostStepWhoseValueIsUsedCopiesTheOldBytesIntoItsTarget) {
  // Over banked RAM: four MOVFF into the target t before anything is pushed.
  action_records in = assigned(at_loc(f, 0));
  in.own = at_loc(s, 4);
  action_records out = run_action(2, 4358, tree_node(I_PSTINCFRAM, nullptr, nullptr, 42), in);
  lines pre = code_lines(run(4348, assigned(at_loc(f, 0))));
  lines copy = {"movlw 1",     "movff f",     "word2 s + 4", "movff f + 1", "word2 s + 5",
                "movff f + 2", "word2 s + 6", "movff f + 3", "word2 s + 7"};
  EXPECT_EQ(code_lines(out.own.ilist), joined(copy, lines(pre.begin() + 1, pre.end())));
  // The target stays the own location.
  EXPECT_EQ(out.own.loc.sym, s);
  EXPECT_EQ(out.own.loc.offset, 4);
  clear_stack_events();

  // Over the other classes: one bank selection of t ahead of 1.0, then
  // each old byte through W onto the stack and into t.
  struct old_case {
    int rule;
    attrib_record x;
    lines loads; // per byte, its load into W
  };
  const std::vector<old_case> cases = {
      {4357, at_loc(n, 0), {"movf n, 0, 0", "movf n + 1, 0, 0", "movf n + 2, 0, 0", "movf n + 3, 0, 0"}},
      {4369, at_loc(nullptr, 254), {"movf 254, 0, 0", "movf 255, 0, 0", "movf 0, 0, 0", "movf 1, 0, 0"}},
      {4360, {}, {"movf POSTINC0, 0, 0", "movf POSTINC0, 0, 0", "movf POSTINC0, 0, 0", "movf INDF0, 0, 0"}},
      {4371,
       {},
       {"tblrdpostinc|movf TABLAT, 0, 0", "tblrdpostinc|movf TABLAT, 0, 0", "tblrdpostinc|movf TABLAT, 0, 0",
        "tblrd|movf TABLAT, 0, 0"}},
  };
  for (const old_case &c : cases) {
    SCOPED_TRACE("rule " + std::to_string(c.rule));
    in = assigned(c.x);
    in.own = at_loc(s, 4);
    out = run_action(2, c.rule, tree_node(I_NOP, nullptr, nullptr, 42), in);
    lines expected = joined({"movlw 1", "movlb high( s + 4 )"}, kPushOne);
    for (size_t i = 0; i < 4; i++) {
      std::string load = c.loads[i];
      size_t bar = load.find('|');
      if (bar != std::string::npos) {
        expected.push_back(load.substr(0, bar));
        load = load.substr(bar + 1);
      }
      expected.push_back(load);
      expected.push_back("movwf POSTINC1, 0");
      expected.push_back("movwf s + " + std::to_string(4 + i) + ", 1");
    }
    // The call and the pops are those of the in-place step.
    int in_place = c.rule - 10 + (c.rule >= 4367 ? -5 : 0);
    lines step = code_lines(run(in_place, assigned(c.x)));
    size_t call = 0;
    while (call < step.size() && step[call].rfind("call", 0) != 0)
      call++;
    expected.insert(expected.end(), step.begin() + static_cast<long>(call), step.end());
    EXPECT_EQ(code_lines(out.own.ilist), expected);
    EXPECT_EQ(out.own.loc.sym, s);
    clear_stack_events();
  }
}

} // namespace
