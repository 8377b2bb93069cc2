// The pass-2 actions of switch statements, single-bit masks and builtin
// enum labels, run through the action harness and through reductions
// written out by hand: the XORLW chains of byte switches, the equality
// tests of wider ones, the bit-test-and-branch of x AND 2^n, its negation
// and a one-bit field, the builtin label records, and the internal checks.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "symbols/builtin.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

class BitmaskActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    exit_label = make_label("X");
    default_label = make_label("D");
  }
  void TearDown() override {
    for (switch_case_t *c = record.cases; c;) {
      switch_case_t *next = c->next;
      delete c;
      c = next;
    }
    ActionTest::TearDown();
  }
  // A switch node of the operator whose cases, in source order, have the
  // values given, labelled C<value>; the record lists them newest first.
  pcodell_t *switch_node(int32_t op, std::vector<int32_t> values, bool with_default) {
    for (int32_t v : values)
      record.cases = new switch_case_t{v, make_label(("C" + std::to_string(v)).c_str()), record.cases};
    record.exit_label = exit_label;
    record.default_label = with_default ? default_label : nullptr;
    pcodell_t *node = tree_node(op);
    node->data.sw.info = &record;
    return node;
  }
  // x AND c as the mask rules see it.
  static pcodell_t *and_node(uint32_t cop, uint32_t c) {
    pcodell_t *node = tree_node(I_cop8, nullptr, byte_leaf(c));
    node->data.expr.cop = cop;
    return node;
  }
  pcodell_t *if_node(int32_t op = I_IF) {
    pcodell_t *node = tree_node(op);
    node->data.jmp.label = make_label("T");
    return node;
  }
  switch_record_t record{};
  symbol_t *exit_label = nullptr, *default_label = nullptr;
};

TEST_F(BitmaskActionsTest, AByteSwitchXorsEachCaseAgainstThePreviousOne) {
  struct row {
    int rule;
    std::vector<int32_t> values; // source order
    bool with_default;
    lines expected; // after the kid's code
  };
  const row rows[] = {
      {4070, {1, 2, 3}, true, {"xorlw 3", "bz C3", "xorlw 1", "bz C2", "xorlw 3", "bz C1", "bra D"}},
      {4071, {1, 2, 3}, false, {"xorlw 3", "bz C3", "xorlw 1", "bz C2", "xorlw 3", "bz C1", "bra X"}},
      // A last case of 0: tested first, with an XORLW 0 unless Z already tells.
      {4070, {5, 0}, false, {"xorlw 0", "bz C0", "xorlw 5", "bz C5", "bra X"}},
      {4071, {5, 0}, false, {"bz C0", "xorlw 5", "bz C5", "bra X"}},
      // A case of -1 on a signed char is the byte 0xFF.
      {4070, {-1, 0x7F}, true, {"xorlw 127", "bz C127", "xorlw 128", "bz C-1", "bra D"}},
      // No case: only the branch.
      {4070, {}, true, {"bra D"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    record.cases = nullptr;
    lines expected = {"movlw 1"};
    expected.insert(expected.end(), r.expected.begin(), r.expected.end());
    EXPECT_EQ(listing(r.rule, switch_node(I_SWITCH8, r.values, r.with_default), with_code(attrib_record{}, 1)),
              expected);
  }
}

TEST_F(BitmaskActionsTest, WideSwitchesTestEveryByteOfEachCase) {
  // x in access RAM, the case 0x1200: the low byte is 0, the high byte 0x12.
  EXPECT_EQ(listing(4072, switch_node(I_SWITCH16, {0x1200}, false), at_loc(n, 0)),
            (lines{"movf n, 0, 0", "bnz L1", "movlw 18", "xorwf n + 1, 0, 0", "L1:", "bz C4608", "bra X"}));
  record.cases = nullptr;
  // A byte of 0xFF is SETF WREG; banked: BANKSEL before the first byte.
  EXPECT_EQ(listing(4074, switch_node(I_SWITCH16, {0xFF05}, true), at_loc(f, 2)),
            (lines{"movlb high( f + 2 )", "movlw 5", "xorwf f + 2, 0, 1", "bnz L1", "setf WREG, 0",
                   "xorwf f + 3, 0, 1", "L1:", "bz C65285", "bra D"}));
  record.cases = nullptr;
  // Through FSR0 and TBLPTR the pointer walks the bytes.
  EXPECT_EQ(listing(4079, switch_node(I_SWITCH24, {0x010000}, false), attrib_record{}),
            (lines{"movf POSTINC0, 0, 0", "bnz L1", "movf POSTINC0, 0, 0", "bnz L1", "movlw 1",
                   "xorwf POSTINC0, 0, 0", "L1:", "bz C65536", "bra X"}));
  record.cases = nullptr;
  EXPECT_EQ(listing(4076, switch_node(I_SWITCH16, {3}, false), attrib_record{}),
            (lines{"tblrdpostinc", "movlw 3", "xorwf TABLAT, 0, 0", "bnz L1", "tblrdpostinc", "movf TABLAT, 0, 0",
                   "L1:", "bz C3", "bra X"}));
  record.cases = nullptr;
  EXPECT_EQ(listing(4081, switch_node(I_SWITCH32, {}, false), at_loc(n, 0)), lines{"bra X"});
}

TEST_F(BitmaskActionsTest, AJumpOnOneBitIsOneBitTestAndBranch) {
  // if (x & 8), its negation, on access, banked and frame bytes.
  plan access{4090, and_node(B_AND, 8), {plan_leaf(at_loc(n, 1))}};
  EXPECT_EQ(named(reduce_plan(plan{4107, if_node(), {access}})), lines{"btfbs n+1, 3, 0 --> T"});
  plan negated{4095, tree_node(I_LNOT), {access}};
  EXPECT_EQ(named(reduce_plan(plan{4108, if_node(), {negated}})), lines{"btfbc n+1, 3, 0 --> T"});
  plan tested{4093, tree_node(I_TST8), {access}};
  EXPECT_EQ(named(reduce_plan(plan{4107, if_node(), {tested}})), lines{"btfbs n+1, 3, 0 --> T"});
  plan banked{4091, and_node(B_AND, 0x80), {plan_leaf(at_loc(f, 0))}};
  EXPECT_EQ(named(reduce_plan(plan{4109, if_node(), {banked}})),
            (lines{"movlb high( f )", "btfbs f+0, 7, 1 --> T"}));
  plan twice{4100, tree_node(I_LNOT), {plan{4099, tree_node(I_LNOT), {banked}}}};
  EXPECT_EQ(named(reduce_plan(plan{4109, if_node(), {twice}})),
            (lines{"movlb high( f )", "btfbs f+0, 7, 1 --> T"}));
  plan frame{4092, and_node(B_AND, 1), {plan_leaf(at_loc(nullptr, 6))}};
  plan frame_not{4103, tree_node(I_LNOT), {frame}};
  EXPECT_EQ(named(reduce_plan(plan{4106, if_node(), {frame_not}})), lines{"btfbc [6], 0 --> T"});
  // A one-bit field is a mask test of its own bit.
  attrib_record bit = at_loc(n, 2);
  bit.bitf.offset = 4;
  bit.bitf.width = 1;
  plan field{4086, tree_node(I_NOP), {plan_leaf(bit)}};
  EXPECT_EQ(named(reduce_plan(plan{4107, if_node(), {field}})), lines{"btfbs n+2, 4, 0 --> T"});
}

TEST_F(BitmaskActionsTest, MaskChecksStopARuleChosenForAnotherOperation) {
  action_records in;
  in.kid[0] = at_loc(n, 0);
  EXPECT_DEATH(run_action(2, 4090, and_node(B_OR, 8), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 4091, and_node(B_AND, 6), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 4092, and_node(B_AND, 0), in), "Internal compiler error");
}

TEST_F(BitmaskActionsTest, ABuiltinLabelIsRecordedOnlyForAStatementWithCode) {
  pcodell_t *node = tree_node(I_ENUM_LABEL);
  node->data.label.sym = make_label("E1");
  action_records in;
  builtin_enum_label_info_t *before = builtinEnumLabelInfoHead;
  EXPECT_EQ(run_action(2, 4112, node, in).own.ilist, nullptr);
  EXPECT_EQ(builtinEnumLabelInfoHead, before);
  in.kid[0].ilist = objInst(ikr_MOVLW(1), 42, "unit.c");
  EXPECT_EQ(named(run_action(2, 4112, node, in).own.ilist), lines{"movlw 1"});
  ASSERT_NE(builtinEnumLabelInfoHead, before);
  EXPECT_EQ(builtinEnumLabelInfoHead->symbol, node->data.label.sym);
  EXPECT_EQ(builtinEnumLabelInfoHead->line, 42);
  EXPECT_STREQ(builtinEnumLabelInfoHead->file, "unit.c");
  removeEnumLabelInfo(42, "unit.c");
}

} // namespace
