// The traditional grammar's 8-bit arithmetic with a frame slot through the
// action harness: W with a slot at the frame base and through the software
// stack, the identities that add nothing, the one-instruction forms, the
// divisions and remainders through FXD0808S and FXD0808U with the signed
// remainder's negation, and the increments and decrements of a slot; a
// constant or operator a rule does not serve is an internal error.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "front/const.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Joins two expected listings, so a test can append a shared tail such as the library call to the
// lines that differ. The left side is taken by value, and neither argument changes.
lines operator+(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Drives one rule's pass-2 action at a time. `node` builds the tree the rule matches, `slot` and
// the harness helpers build the kid records, and `run` returns the emitted instructions as text.
// Kid code is a recognisable "movlw", so a listing also shows the order in which the kids' code
// was joined.
class TraditionalArith8ActionsTest : public ActionTest {
protected:
  // A node of the operator; `cop` the sub-operator of I_cop8. The constant
  // leaf stands left or right as the rule's text has it.
  static pcodell_t *node(int rule, uint32_t cop = B_ADD, int32_t constant = -1) {
    // The rule's own text supplies the operator and the operand order, so a test gives only the
    // rule number, sub-operator and constant.
    rule_parts parts = split_rule(rule);
    pcodell_t *left = nullptr, *right = nullptr;
    // The default -1 means no constant leaf, while 0 is a real constant and gets one. Negative
    // byte constants are therefore passed as their unsigned pattern, 0xFF for -1.
    if (constant >= 0) {
      if (parts.operands.at(0) == "I_CNST8")
        left = byte_leaf(static_cast<uint32_t>(constant));
      else
        right = byte_leaf(static_cast<uint32_t>(constant));
    }
    pcodell_t *p = tree_node(rule_operator(rule), left, right);
    p->data.expr.cop = cop;
    return p;
  }
  // The listing of the rule's pass-2 action on the node with the kids.
  static lines run(int rule, pcodell_t *p, const attrib_record &k0, const attrib_record &k1 = {}) {
    // The node's own record starts empty. Only the code list is returned, so tests that check a
    // location or a constant result call `run_action` themselves.
    return named(run_action(2, rule, p, {{}, {k0, k1}}).own.ilist);
  }
  // A null symbol is what marks a location as a frame slot, with `k` its signed offset from the
  // frame base. `marker` is the number that the kid's "movlw" loads.
  static attrib_record slot(int32_t k, int32_t marker) { return with_code(at_loc(nullptr, k), marker); }
  void SetUp() override {
    ActionTest::SetUp();
    // Static copies can be named inside lambdas that capture nothing, which the division tests
    // rely on. They are set again before each test.
    n_ = n;
    f_ = f;
  }
  static symbol_t *n_, *f_;
};

symbol_t *TraditionalArith8ActionsTest::n_ = nullptr;
symbol_t *TraditionalArith8ActionsTest::f_ = nullptr;

// Off the base, W must hold the index for PLUSW2 and so cannot hold the operand as well. The
// slot's byte is pushed through POSTINC1 first, then W's code runs. "movf POSTDEC1, 1" steps FSR1
// back without touching W, which leaves the pushed byte at INDF1 and the stack pointer where it
// began.
TEST_F(TraditionalArith8ActionsTest, WWithASlotWorksOnIndf2OrOnTheBytePushedThroughPostinc1) {
  // W (kid code "movlw 2") plus the slot at offset 3 (kid code "movlw 1").
  EXPECT_EQ(run(593, node(593, B_ADD), slot(3, 1), with_code({}, 2)),
            (lines{"movlw 1", "movlw 3", "movff PLUSW2", "word2 POSTINC1", "movlw 2", "movf POSTDEC1, 1, 0",
                   "addwf INDF1, 0, 0"}));
  // The slot is the second kid here, yet its code still comes first, because W's value must be the
  // last thing loaded. Offset -1 is the index byte 255.
  EXPECT_EQ(run(592, node(592, B_XOR), with_code({}, 2), slot(-1, 1)),
            (lines{"movlw 1", "movlw 255", "movff PLUSW2", "word2 POSTINC1", "movlw 2", "movf POSTDEC1, 1, 0",
                   "xorwf INDF1, 0, 0"}));
  // At the base INDF2 needs no index, so W stays intact and one instruction finishes the
  // operation.
  EXPECT_EQ(run(590, node(590, B_OR), with_code({}, 2), slot(0, 1)),
            (lines{"movlw 1", "movlw 2", "iorwf INDF2, 0, 0"}));
  EXPECT_EQ(run(591, node(591, B_AND), slot(0, 1), with_code({}, 2)),
            (lines{"movlw 1", "movlw 2", "andwf INDF2, 0, 0"}));
  // W minus the slot sets the carry for SUBFWB; the slot minus W is SUBWF.
  EXPECT_EQ(run(702, node(702), with_code({}, 2), slot(0, 1)),
            (lines{"movlw 1", "movlw 2", "bsf STATUS, 0, 0", "subfwb INDF2, 0, 0"}));
  EXPECT_EQ(run(703, node(703), slot(0, 1), with_code({}, 2)),
            (lines{"movlw 1", "movlw 2", "subwf INDF2, 0, 0"}));
  // SUBFWB also subtracts the inverted carry, so 9 - 4 entered with the carry clear would give 4.
  // The carry is set directly before the subtraction, after both kids' code and the pop.
  EXPECT_EQ(run(704, node(704), with_code({}, 2), slot(5, 1)),
            (lines{"movlw 1", "movlw 5", "movff PLUSW2", "word2 POSTINC1", "movlw 2", "movf POSTDEC1, 1, 0",
                   "bsf STATUS, 0, 0", "subfwb INDF1, 0, 0"}));
  EXPECT_EQ(run(705, node(705), slot(5, 1), with_code({}, 2)),
            (lines{"movlw 1", "movlw 5", "movff PLUSW2", "word2 POSTINC1", "movlw 2", "movf POSTDEC1, 1, 0",
                   "subwf INDF1, 0, 0"}));
  // Both signednesses multiply alike.
  for (int rule : {739, 797})
    EXPECT_EQ(run(rule, node(rule), with_code({}, 2), slot(0, 1)),
              (lines{"movlw 1", "movlw 2", "mulwf INDF2, 0"}));
  // The low product byte does not depend on the sign: 0xFF * 2 is 0x1FE unsigned and 0xFFFE as -1
  // * 2, and both end in 0xFE. MULWF leaves its product in PRODH:PRODL, so W is no destination.
  for (int rule : {742, 800})
    EXPECT_EQ(run(rule, node(rule), slot(7, 1), with_code({}, 2)),
              (lines{"movlw 1", "movlw 7", "movff PLUSW2", "word2 POSTINC1", "movlw 2", "movf POSTDEC1, 1, 0",
                     "mulwf INDF1, 0"}));
}

// An identity must emit the kid's code and nothing more, and a v8stk result must carry the kid's
// location onward.
TEST_F(TraditionalArith8ActionsTest, IdentitiesAddNothingAndPassTheSlotOn) {
  struct row {
    int rule;
    uint32_t cop;
    int32_t constant;
  };
  // Rows with B_AND, B_OR and B_XOR, and those up to 693 with B_ADD, are sub-operators of I_cop8.
  // From 731 on the rows are x - 0, x * 1 and x / 1, where B_ADD is only a filler.
  const std::vector<row> rows = {
      {604, B_AND, 0xFF}, {605, B_AND, 0xFF}, {606, B_AND, 0xFF}, {607, B_AND, 0xFF}, {620, B_OR, 0},
      {621, B_OR, 0},     {622, B_OR, 0},     {623, B_OR, 0},     {648, B_XOR, 0},    {649, B_XOR, 0},
      {650, B_XOR, 0},    {651, B_XOR, 0},    {690, B_ADD, 0},    {691, B_ADD, 0},    {692, B_ADD, 0},
      {693, B_ADD, 0},    {731, B_ADD, 0},    {732, B_ADD, 0},    {751, B_ADD, 1},    {752, B_ADD, 1},
      {753, B_ADD, 1},    {754, B_ADD, 1},    {807, B_ADD, 1},    {808, B_ADD, 1},    {809, B_ADD, 1},
      {810, B_ADD, 1},    {846, B_ADD, 1},    {847, B_ADD, 1},    {860, B_ADD, 1},    {861, B_ADD, 1},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    // The own record begins with a wrong location, n + 9, so the checks below pass only if the
    // action overwrites both the symbol and the offset.
    in.own = at_loc(n, 9); // stale
    in.kid[0] = slot(-5, 4);
    action_records out = run_action(2, r.rule, node(r.rule, r.cop, r.constant), in);
    EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 4"}));
    if (split_rule(r.rule).lhs == "v8stk") {
      EXPECT_EQ(out.own.loc.sym, nullptr);
      EXPECT_EQ(out.own.loc.offset, -5);
    }
  }
}

// Destination 0 puts the result in W and leaves the slot unchanged. Off the base, W first holds
// the index and is then overwritten by the result, so no scratch byte is needed.
TEST_F(TraditionalArith8ActionsTest, OneInstructionFormsWorkOnTheSlotIntoW) {
  struct row {
    int rule;
    uint32_t cop;
    int32_t constant, k;
    lines expected;
  };
  // Adding 0xFF is subtracting 1 modulo 256, hence DECF, and subtracting 0xFF is adding 1, hence
  // INCF. In 721 and 723 the constant stands on the left: 0xFF - x equals -(x + 1), so x = 3 is
  // incremented to 4 and negated to 252.
  const std::vector<row> rows = {
      {634, B_XOR, 0xFF, 0, {"comf INDF2, 0, 0"}},
      {637, B_XOR, 0xFF, 2, {"movlw 2", "comf PLUSW2, 0, 0"}},
      {662, B_ADD, 1, 0, {"incf INDF2, 0, 0"}},
      {665, B_ADD, 1, -2, {"movlw 254", "incf PLUSW2, 0, 0"}},
      {676, B_ADD, 0xFF, 0, {"decf INDF2, 0, 0"}},
      {678, B_ADD, 0xFF, 4, {"movlw 4", "decf PLUSW2, 0, 0"}},
      {710, B_ADD, 1, 0, {"decf INDF2, 0, 0"}},
      {711, B_ADD, 1, 1, {"movlw 1", "decf PLUSW2, 0, 0"}},
      {720, B_ADD, 0xFF, 0, {"incf INDF2, 0, 0"}},
      {722, B_ADD, 0xFF, 1, {"movlw 1", "incf PLUSW2, 0, 0"}},
      {721, B_ADD, 0xFF, 0, {"incf INDF2, 0, 0", "negf WREG, 0"}},
      {723, B_ADD, 0xFF, 3, {"movlw 3", "incf PLUSW2, 0, 0", "negf WREG, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(run(r.rule, node(r.rule, r.cop, r.constant), slot(r.k, 6)), lines{"movlw 6"} + r.expected);
  }
}

TEST_F(TraditionalArith8ActionsTest, ARuleGivenAnotherConstantOrOperatorIsAnInternalError) {
  struct row {
    int rule;
    uint32_t cop;
    int32_t constant;
  };
  // Each would compile x + 5 (or its like) as x or as one instruction.
  const std::vector<row> rows = {{690, B_ADD, 5}, {690, B_OR, 0},  {604, B_AND, 0x7F}, {620, B_XOR, 0},
                                 {662, B_ADD, 2}, {662, B_OR, 1},  {634, B_XOR, 0xFE}, {710, B_ADD, 2},
                                 {720, B_ADD, 1}, {721, B_ADD, 0}, {731, B_ADD, 1},    {751, B_ADD, 2},
                                 {846, B_ADD, 0}, {887, B_ADD, 2}, {897, B_ADD, 0xFF}};
  // A row breaks either the constant or the sub-operator while the other stays right, so the
  // action has to check both. 897 refuses 0xFF because an unsigned divisor of 255 leaves a
  // remainder: 7 % 255 is 7.
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_DEATH(run(r.rule, node(r.rule, r.cop, r.constant), slot(1, 6)), "Internal compiler error");
  }
  // A remainder by 1, and signed by -1, is the constant 0.
  for (int32_t divisor : {1, 0xFF}) {
    // The result is a constant in the record rather than a register, but the operand's code is
    // still emitted, so whatever it does still happens.
    action_records out = run_action(2, 887, node(887, B_ADD, divisor), {{}, {slot(2, 6)}});
    EXPECT_EQ(out.own.icnst, 0);
    EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 6"}));
  }
  EXPECT_EQ(run_action(2, 897, node(897, B_ADD, 1), {{}, {slot(2, 6)}}).own.icnst, 0);
}

// The dividend goes to __AARGB0 and the divisor to __BARGB0. One arrives there through its own
// kid's code. The other is copied only after both kids' code has run, directly before the call.
TEST_F(TraditionalArith8ActionsTest, DivisionsMoveTheOtherOperandAfterTheLoadedOneAndCall) {
  lines signed_call = {"call FXD0808S, 0", "word2 FXD0808S"};
  lines unsigned_call = {"call FXD0808U, 0", "word2 FXD0808U"};
  // Fresh kid records for each run: a kid's code is joined into the list.
  auto ram = [] { return with_code(at_loc(f_, 1), 1); };
  auto barg = [] { return with_code(library_kid("barg8"), 2); };
  auto aarg = [] { return with_code(library_kid("aarg8"), 2); };
  EXPECT_EQ(run(837, node(837), ram(), barg()),
            (lines{"movlw 1", "movlw 2", "movff f + 1", "word2 __AARGB0"} + signed_call));
  // The memory operand's code comes first even as the second kid, and the loaded operand's code
  // follows it.
  EXPECT_EQ(run(838, node(838), aarg(), ram()),
            (lines{"movlw 1", "movlw 2", "movff f + 1", "word2 __BARGB0"} + signed_call));
  EXPECT_EQ(run(853, node(853), slot(0, 1), barg()),
            (lines{"movlw 1", "movlw 2", "movff INDF2", "word2 __AARGB0"} + unsigned_call));
  // With both operands bound for library registers, W is free to hold the index and the software
  // stack is not needed.
  EXPECT_EQ(run(856, node(856), aarg(), slot(-1, 1)),
            (lines{"movlw 1", "movlw 2", "movlw 255", "movff PLUSW2", "word2 __BARGB0"} + unsigned_call));
  // The unsigned remainder is the unsigned division's code.
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(890 + i);
    // An odd `i` has the dividend already loaded, an even one the divisor. The other operand is
    // banked RAM for 0 and 1, the base slot for 2 and 3, and the slot at 6 for 4 and 5. So `i` = 3
    // compares 893 with 854, both dividing __AARGB0 by the base slot.
    bool loaded_a = i % 2 == 1;
    auto other = [&] { return i < 2 ? ram() : slot(i < 4 ? 0 : 6, 1); };
    auto run_rule = [&](int rule) {
      return loaded_a ? run(rule, node(rule), aarg(), other()) : run(rule, node(rule), other(), barg());
    };
    EXPECT_EQ(run_rule(890 + i), run_rule(851 + i));
  }
}

// After the call, __REMB0 needs its sign flipped when the divisor is negative. In C 7 % -5 is 2,
// so the negation has to turn 0xFE into 2. The bit test reads the divisor's original place instead
// of __BARGB0, so that place must still hold the divisor after the call.
TEST_F(TraditionalArith8ActionsTest, TheSignedRemainderIsNegatedOnTheDivisorsBit7WhereItLiesAfterTheCall) {
  lines call = {"call FXD0808S, 0", "word2 FXD0808S"};
  lines negate = {"negf __REMB0, 0"};
  auto ram = [] { return with_code(at_loc(f_, 1), 1); };
  auto near_divisor = [] { return with_code(at_loc(n_, 2), 1); };
  auto aarg = [] { return with_code(library_kid("aarg8"), 2); };
  auto tablat = [] { return with_code({}, 2); };
  // Neither kid carries a location, only code. The rule's operand class alone decides whether the
  // divisor is read from TABLAT, through FSR0 or by a table read.
  auto pointer = tablat;
  EXPECT_EQ(run(871, node(871), ram(), tablat()),
            (lines{"movlw 1", "movlw 2", "movff f + 1", "word2 __AARGB0", "movff TABLAT", "word2 __BARGB0"} +
             call + lines{"btfbc TABLAT+0, 7, 0 --> 2"} + negate));
  EXPECT_EQ(run(873, node(873), slot(-2, 1), tablat()),
            (lines{"movlw 1", "movlw 2", "movlw 254", "movff PLUSW2", "word2 __AARGB0", "movff TABLAT",
                   "word2 __BARGB0"} +
             call + lines{"btfbc TABLAT+0, 7, 0 --> 2"} + negate));
  // The divisor's code first, the dividend in __AARGB0 last.
  EXPECT_EQ(run(874, node(874), aarg(), near_divisor()),
            (lines{"movlw 1", "movlw 2", "movff n + 2", "word2 __BARGB0"} + call +
             lines{"btfbc n+2, 7, 0 --> 2"} + negate));
  // MOVFF holds a full data address and ignores the bank, but the bit test does not, so a banked
  // divisor needs "movlb" before the test. The access-bank divisor n above needs none.
  EXPECT_EQ(run(875, node(875), aarg(), ram()),
            (lines{"movlw 1", "movlw 2", "movff f + 1", "word2 __BARGB0"} + call +
             lines{"movlb high( f + 1 )", "btfbc f+1, 7, 1 --> 2"} + negate));
  EXPECT_EQ(run(876, node(876), aarg(), slot(0, 1)),
            (lines{"movlw 1", "movlw 2", "movff INDF2", "word2 __BARGB0"} + call +
             lines{"btfbc INDF2+0, 7, 0 --> 2"} + negate));
  // The index is loaded a second time because PLUSW2 takes it from W, which cannot be counted on
  // to hold 3 after the call.
  EXPECT_EQ(run(877, node(877), aarg(), slot(3, 1)),
            (lines{"movlw 1", "movlw 2", "movlw 3", "movff PLUSW2", "word2 __BARGB0"} + call +
             lines{"movlw 3", "btfbc PLUSW2+0, 7, 0 --> 2"} + negate));
  EXPECT_EQ(run(879, node(879), slot(0, 1), pointer()),
            (lines{"movlw 1", "movlw 2", "movff INDF2", "word2 __AARGB0", "movff INDF0", "word2 __BARGB0"} +
             call + lines{"btfbc INDF0+0, 7, 0 --> 2"} + negate));
  // The table read brings the divisor into TABLAT, so the copy and the later sign test both use
  // TABLAT.
  EXPECT_EQ(run(881, node(881), ram(), pointer()), (lines{"movlw 1", "movlw 2", "movff f + 1", "word2 __AARGB0",
                                                          "tblrd", "movff TABLAT", "word2 __BARGB0"} +
                                                    call + lines{"btfbc TABLAT+0, 7, 0 --> 2"} + negate));
  // A constant divisor decides at compile time.
  EXPECT_EQ(run(884, node(884, B_ADD, 5), aarg()), (lines{"movlw 2", "movlw 5", "movwf __BARGB0, 0"} + call));
  // 0xFB is -5 with bit 7 set, so the negation is emitted without a test. The divisor 5 above has
  // bit 7 clear and gets none.
  EXPECT_EQ(run(885, node(885, B_ADD, 0xFB), aarg()),
            (lines{"movlw 2", "movlw 251", "movwf __BARGB0, 0"} + call + negate));
  EXPECT_EQ(run(885, node(885, B_ADD, 0xFF), aarg()), (lines{"movlw 2", "setf __BARGB0, 0"} + call + negate));
}

// Destination 1 writes the slot itself. When the old value is wanted at the base, it is read into
// W before the step. Off the base W is busy as the index, so the old value waits in PRODL, which
// MOVFF fills without using W, and moves to W after the step.
TEST_F(TraditionalArith8ActionsTest, SlotStepsWorkInPlaceAndAUsedOldValueReturnsToW) {
  struct row {
    int rule;
    int32_t k;
    lines expected;
  };
  const std::vector<row> rows = {
      {905, 0, {"incf INDF2, 1, 0"}},
      {906, 0, {"movf INDF2, 0, 0", "incf INDF2, 1, 0"}},
      {907, 4, {"movlw 4", "incf PLUSW2, 1, 0"}},
      {908, 4, {"movlw 4", "movff PLUSW2", "word2 PRODL", "incf PLUSW2, 1, 0", "movf PRODL, 0, 0"}},
      {920, -1, {"movlw 255", "movff PLUSW2", "word2 PRODL", "decf PLUSW2, 1, 0", "movf PRODL, 0, 0"}},
      {917, 0, {"decf INDF2, 1, 0"}},
      {930, 0, {"incf INDF2, 1, 0"}},
      {943, 2, {"movlw 2", "decf PLUSW2, 1, 0"}},
      {944, 2, {"movlw 2", "decf PLUSW2, 1, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records out = run_action(2, r.rule, node(r.rule), {at_loc(n, 3), {slot(r.k, 9)}});
    EXPECT_EQ(named(out.own.ilist), lines{"movlw 9"} + r.expected);
    // 943 and 944 emit the same code, but 944 yields the slot itself as its value, so its record
    // must replace the stale n + 3 with offset 2.
    if (r.rule == 944) {
      EXPECT_EQ(out.own.loc.sym, nullptr);
      EXPECT_EQ(out.own.loc.offset, 2);
    }
  }
}

// The labeller picks the identities and one-instruction forms for their
// constants only; any other constant goes by a general rule.
TEST_F(TraditionalArith8ActionsTest, TheLabellerPicksTheConstantFormsForTheirConstantsOnly) {
  // The slot lies at offset 3, off the base, so the picks below are the rules for indexed slots.
  // `constant_first` swaps the operands, which matters for subtraction: x - 0xFF is picked as 722
  // and 0xFF - x as 723.
  auto tree = [&](int32_t op, uint32_t cop, uint32_t c, bool constant_first = false) {
    pcodell_t *p = constant_first ? tree_node(op, byte_leaf(c), frame_byte(3))
                                  : tree_node(op, frame_byte(3), byte_leaf(c));
    p->data.expr.cop = cop;
    return p;
  };
  expect_picks({{tree(I_cop8, B_ADD, 0), "v8stk", 692},
                {tree(I_cop8, B_AND, 0xFF, true), "v8stk", 607},
                {tree(I_cop8, B_XOR, 0xFF), "wreg_Z", 636},
                {tree(I_cop8, B_ADD, 1), "wreg_Z", 664},
                {tree(I_cop8, B_ADD, 0xFF), "wreg_Z", 678},
                {tree(I_SUB8, B_ADD, 1), "wreg_Z", 711},
                {tree(I_SUB8, B_ADD, 0xFF), "wreg_Z", 722},
                {tree(I_SUB8, B_ADD, 0xFF, true), "wreg_Z", 723},
                {tree(I_SUB8, B_ADD, 0), "v8stk", 732},
                {tree(I_MUL8U, B_ADD, 1), "v8stk", 809},
                {tree(I_DIV8S, B_ADD, 1), "v8stk", 847}});
  // The rule in each entry is the one that must not be chosen. The second entry keeps the constant
  // 1 that 664 serves and changes only the sub-operator; the others change the constant.
  for (pick p : std::vector<pick>{{tree(I_cop8, B_ADD, 5), "v8stk", 692},
                                  {tree(I_cop8, B_OR, 1), "wreg_Z", 664},
                                  {tree(I_SUB8, B_ADD, 2), "wreg_Z", 711}}) {
    // Labelling must come before `chosen` reads the pick, and the tree is freed only after that.
    _label(p.tree);
    EXPECT_NE(chosen(p.tree, p.nt), p.rule);
    pcodellFreeTree(p.tree);
  }
}

} // namespace
