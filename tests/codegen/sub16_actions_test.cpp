// The pass-2 actions of the 16-bit subtraction: the family's table against
// the rule file, the listings of each shape for operands in data memory,
// the product registers, the frame, behind FSR0 or TBLPTR, in W with or
// without a carry, constants and pushed operands, the bank selections, the
// forms that work in place, the targets that are the pointer register an
// operand is read through, the order of the kids' code, the stack-usage
// records of a popped operand, the labeller's choice between the constant
// forms, and the checks of a rule chosen for another constant.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "action_harness.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "extended_rows.h"
#include "grammar-extended/genkr_sub16.h"

namespace {

using lines = std::vector<std::string>;

// An I_SUB16 node over the two leaves (placeholders where the pattern has
// a nonterminal).
pcodell_t *sub_node(pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return tree_node(I_SUB16, left ? left : tree_node(I_NOP), right ? right : tree_node(I_NOP));
}

class Sub16ActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    t = make_variable("t", NEAR_RANGE);
    g = make_variable("g", FAR_RANGE);
  }
  // The code of the rule with the target `own` and the kid records.
  static lines code(int rule, pcodell_t *node, attrib_record own, attrib_record kid0, attrib_record kid1 = {}) {
    action_records in;
    in.own = own;
    in.kid[0] = kid0;
    in.kid[1] = kid1;
    return code_lines(run_action(2, rule, node, in).own.ilist);
  }
  static attrib_record frame(int32_t k) { return at_loc(nullptr, k); }
  static attrib_record constant(int32_t v, int32_t type = INT_CONST) {
    attrib_record c{};
    c.gcnst.type = type;
    c.gcnst.value = gcnst_int(v);
    return c;
  }
  symbol_t *t = nullptr, *g = nullptr;
};

// The class a nonterminal of a subtraction's text stands for; results and
// operands computed into the target count as the place they lie in.
c16_side s_class(const std::string &name) {
  using enum okr_place;
  static const std::map<std::string, c16_side> classes = {{"v16ram8", {access}},
                                                          {"rv16ram8", {access}},
                                                          {"v16ram16", {banked}},
                                                          {"rv16ram16", {banked}},
                                                          {"s16ram8", {access, c16_form::special}},
                                                          {"v16stk_i", {frame}},
                                                          {"rv16stk_i", {frame}},
                                                          {"rv16fsr0", {fsr0}},
                                                          {"rv16tblptr", {tblptr}},
                                                          {"marg16", {pushed}},
                                                          {"gcnst", {constant}},
                                                          {"I_CNST16", {constant, c16_form::one}},
                                                          {"wregZE", {w, c16_form::zero_ext}},
                                                          {"wregC", {w, c16_form::carry}}};
  auto found = classes.find(name);
  return found == classes.end() ? c16_side{w} : found->second;
}

TEST_F(Sub16ActionsTest, EveryRuleLineNamesTheClassesOfItsText) {
  for (int rule = 1014; rule <= 1169; rule++) {
    const sub16_rule *row = sub16_row_of(rule);
    ASSERT_NE(row, nullptr) << rule;
    rule_parts parts = split_rule(rule);
    ASSERT_EQ(parts.operands.size(), 2u) << rule;
    EXPECT_EQ(row->result, s_class(parts.lhs)) << rule;
    EXPECT_EQ(row->left, s_class(parts.operands[0])) << rule;
    EXPECT_EQ(row->right, s_class(parts.operands[1])) << rule;
  }
  EXPECT_EQ(sub16_row_of(1013), nullptr);
  EXPECT_EQ(sub16_row_of(1170), nullptr);
}

TEST_F(Sub16ActionsTest, AConstantIsSubtractedInTheTargetTheOperandWasComputedInto) {
  // Minus 1: DECF, then the borrow from the high byte.
  EXPECT_EQ(code(1049, sub_node(nullptr, word_leaf(1)), at_loc(n, 0), at_loc(n, 0)),
            (lines{"decf n, 1, 0", "movlw 0", "subwfb n + 1, 1, 0"}));
  // Minus a general constant.
  EXPECT_EQ(code(1048, sub_node(), at_loc(n, 0), at_loc(n, 0), constant(2)),
            (lines{"movlw 2", "subwf n, 1, 0", "movlw 0", "subwfb n + 1, 1, 0"}));
  // A constant minus the target: no borrow into the low byte.
  EXPECT_EQ(code(1052, sub_node(), at_loc(n, 0), constant(0x1234), at_loc(n, 0)),
            (lines{"movlw 52", "bsf STATUS, 0, 0", "subfwb n, 1, 0", "movlw 18", "subfwb n + 1, 1, 0"}));
  // A banked target is selected once.
  EXPECT_EQ(code(1050, sub_node(nullptr, word_leaf(1)), at_loc(f, 0), at_loc(f, 0)),
            (lines{"movlb high( f )", "decf f, 1, 1", "movlw 0", "subwfb f + 1, 1, 1"}));
}

TEST_F(Sub16ActionsTest, TheLabellerTakesTheDecrementOnlyForTheConstantOne) {
  for (uint32_t k : {1u, 2u}) {
    pcodell_t *tree = sub_node(tree_node(I_cop16, banked_word(f), banked_word(s)), word_leaf(k));
    LEFT_CHILD(tree)->data.expr.cop = B_ADD;
    _label(tree);
    EXPECT_EQ(chosen(tree, "rv16ram8"), k == 1 ? 1049 : 1048) << k;
    pcodellFreeTree(tree);
  }
}

TEST_F(Sub16ActionsTest, BankedPlacesAreSelectedAsTheRuleSays) {
  // Three banked places: a BANKSEL before each of the six accesses.
  EXPECT_EQ(code(1014, sub_node(), at_loc(s, 0), at_loc(f, 0), at_loc(g, 0)),
            (lines{"movlb high( g )", "movf g, 0, 1", "movlb high( f )", "subwf f, 0, 1", "movlb high( s )",
                   "movwf s, 1", "movlb high( g )", "movf g + 1, 0, 1", "movlb high( f )", "subwfb f + 1, 0, 1",
                   "movlb high( s )", "movwf s + 1, 1"}));
  // One banked place: selected once, first.
  EXPECT_EQ(code(1019, sub_node(), at_loc(t, 0), at_loc(n, 0), at_loc(g, 0)),
            (lines{"movlb high( g )", "movf g, 0, 1", "subwf n, 0, 0", "movwf t, 0", "movf g + 1, 0, 1",
                   "subwfb n + 1, 0, 0", "movwf t + 1, 0"}));
  // Two banked words into access RAM: the high byte swaps the roles while
  // the minuend's bank is still selected.
  EXPECT_EQ(code(1018, sub_node(), at_loc(t, 0), at_loc(f, 0), at_loc(g, 0)),
            (lines{"movlb high( g )", "movf g, 0, 1", "movlb high( f )", "subwf f, 0, 1", "movwf t, 0",
                   "movf f + 1, 0, 1", "movlb high( g )", "subfwb g + 1, 0, 1", "movwf t + 1, 0"}));
  EXPECT_EQ(code(1092, sub_node(), frame(0), at_loc(f, 0), at_loc(g, 0)),
            (lines{"movlb high( g )", "movf g, 0, 1", "movlb high( f )", "subwf f, 0, 1", "movwf 0, 0",
                   "movf f + 1, 0, 1", "movlb high( g + 1 )", "subfwb g + 1, 0, 1", "movwf 1, 0"}));
  // The minuend's high byte selected by its own address.
  EXPECT_EQ(code(1027, sub_node(), at_loc(s, 0), at_loc(f, 0), frame(4)),
            (lines{"movf 4, 0, 0", "movlb high( f )", "subwf f, 0, 1", "movlb high( s )", "movwf s, 1",
                   "movf 5, 0, 0", "movlb high( f + 1 )", "subwfb f + 1, 0, 1", "movlb high( s )",
                   "movwf s + 1, 1"}));
  // In place only the low byte's BANKSEL is kept.
  EXPECT_EQ(code(1027, sub_node(), at_loc(f, 0), at_loc(f, 0), frame(4)),
            (lines{"movf 4, 0, 0", "movlb high( f )", "subwf f, 1, 1", "movf 5, 0, 0", "subwfb f + 1, 1, 1"}));
}

TEST_F(Sub16ActionsTest, TheMinuendIsWorkedOnInPlaceWhenItIsTheTarget) {
  EXPECT_EQ(code(1023, sub_node(), at_loc(n, 0), at_loc(n, 0), at_loc(PRODLsym, 0)),
            (lines{"movf PRODL, 0, 0", "subwf n, 1, 0", "movf PRODL + 1, 0, 0", "subwfb n + 1, 1, 0"}));
  EXPECT_EQ(code(1024, sub_node(), at_loc(f, 0), at_loc(f, 0), at_loc(PRODLsym, 0)),
            (lines{"movf PRODL, 0, 0", "movlb high( f )", "subwf f, 1, 1", "movf PRODL + 1, 0, 0",
                   "movlb high( f )", "subwfb f + 1, 1, 1"}));
  // Another offset of the same symbol is another word.
  EXPECT_EQ(code(1026, sub_node(), at_loc(n, 2), at_loc(n, 0), frame(4)).size(), 6u);
  // Stack slots compare frame indexes: 1054 apart and in place.
  EXPECT_EQ(code(1054, sub_node(), frame(2), frame(4), frame(8)),
            (lines{"movf 8, 0, 0", "subwf 4, 0, 0", "movwf 2, 0", "movf 9, 0, 0", "subwfb 5, 0, 0",
                   "movwf 3, 0"}));
  EXPECT_EQ(code(1054, sub_node(), frame(4), frame(4), frame(8)),
            (lines{"movf 8, 0, 0", "subwf 4, 1, 0", "movf 9, 0, 0", "subwfb 5, 1, 0"}));
  EXPECT_EQ(code(1069, sub_node(nullptr, word_leaf(1)), frame(4), frame(4)),
            (lines{"decf 4, 1, 0", "movlw 0", "subwfb 5, 1, 0"}));
  EXPECT_EQ(code(1070, sub_node(), frame(4), frame(4), {}),
            (lines{"subwf 4, 1, 0", "movlw 0", "subwfb 5, 1, 0"}));
  // A W:C subtrahend in place: its carry byte waits in INDF1.
  EXPECT_EQ(code(1072, sub_node(), frame(4), frame(4), {}),
            (lines{"clrf INDF1, 0", "rlcf INDF1, 1, 0", "subwf 4, 1, 0", "movf INDF1, 0, 0", "subwfb 5, 1, 0"}));
  // A W:C minuend in place on the subtrahend.
  EXPECT_EQ(code(1073, sub_node(), frame(6), {}, frame(6)),
            (lines{"clrf INDF1, 0", "rlcf INDF1, 1, 0", "bsf STATUS, 0, 0", "subfwb 6, 1, 0", "movf INDF1, 0, 0",
                   "subfwb 7, 1, 0"}));
  EXPECT_EQ(code(1073, sub_node(), frame(0), {}, frame(6)),
            (lines{"clrf 1, 0", "rlcf 1, 1, 0", "bsf STATUS, 0, 0", "subfwb 6, 0, 0", "movwf 0, 0",
                   "movf 7, 0, 0", "subwfb 1, 1, 0"}));
}

TEST_F(Sub16ActionsTest, PointerOperandsAreReadAndAPointerTargetWaits) {
  // Past the operand: POSTINC0 twice; the FSR0L target's low byte waits in
  // TABLAT until the second read.
  EXPECT_EQ(code(1032, sub_node(), at_loc(FSR0Lsym, 0), at_loc(f, 0), {}),
            (lines{"movlb high( f )", "movf POSTINC0, 0, 0", "subwf f, 0, 1", "movwf TABLAT, 0",
                   "movf POSTINC0, 0, 0", "movff TABLAT", "word2 FSR0L", "subwfb f + 1, 0, 1",
                   "movwf FSR0L + 1, 0"}));
  EXPECT_EQ(code(1036, sub_node(), at_loc(FSR0Lsym, 0), {}, at_loc(f, 0)),
            (lines{"movlb high( f )", "movf f, 0, 1", "subwf POSTINC0, 0, 0", "movwf TABLAT, 0",
                   "movlb high( f )", "movf f + 1, 0, 1", "subwfb POSTINC0, 0, 0", "movff TABLAT", "word2 FSR0L",
                   "movlb high( FSR0L )", "movwf FSR0L + 1, 0"}));
  // Another target is stored at once.
  EXPECT_EQ(code(1033, sub_node(), at_loc(t, 0), at_loc(n, 0), {})[2], "movwf t, 0");
  // A frame operand beside: forward and back.
  EXPECT_EQ(code(1135, sub_node(), at_loc(t, 0), frame(2), {}),
            (lines{"movf POSTINC0, 0, 0", "subwf 2, 0, 0", "movwf t, 0", "movf POSTDEC0, 0, 0", "subwfb 3, 0, 0",
                   "movwf t + 1, 0"}));
  // TBLPTR: the table read just before the byte is used.
  EXPECT_EQ(code(1044, sub_node(), at_loc(s, 0), {}, at_loc(f, 0)),
            (lines{"movlb high( f )", "movf f, 0, 1", "tblrdpostinc", "subwf TABLAT, 0, 0", "movlb high( s )",
                   "movwf s, 1", "movlb high( f )", "movf f + 1, 0, 1", "tblrdpostinc", "subwfb TABLAT, 0, 0",
                   "movlb high( s )", "movwf s + 1, 1"}));
  EXPECT_EQ(code(1126, sub_node(nullptr, word_leaf(1)), frame(0), {}),
            (lines{"tblrdpostinc", "decf TABLAT, 0, 0", "movwf 0, 0", "movlw 0", "tblrdpostdec",
                   "subwfb TABLAT, 0, 0", "movwf 1, 0"}));
  // A TBLPTRL target: the low byte waits in INDF1 until the second table read.
  EXPECT_EQ(code(1040, sub_node(), at_loc(TBLPTRLsym, 0), at_loc(f, 0), {}),
            (lines{"movlb high( f )", "tblrdpostinc", "movf TABLAT, 0, 0", "subwf f, 0, 1", "movwf INDF1, 0",
                   "tblrdpostinc", "movff INDF1", "word2 TBLPTRL", "movf TABLAT, 0, 0", "subwfb f + 1, 0, 1",
                   "movwf TBLPTRL + 1, 0"}));
}

TEST_F(Sub16ActionsTest, ConstantAndWMinuendsSwapTheRoles) {
  // A constant minus a frame word: SUBLW, then SUBFWB.
  EXPECT_EQ(code(1144, sub_node(), at_loc(t, 0), constant(0x1234), frame(2)),
            (lines{"movf 2, 0, 0", "sublw 52", "movwf t, 0", "movlw 18", "subfwb 3, 0, 0", "movwf t + 1, 0"}));
  // W with a zero high byte minus a word.
  EXPECT_EQ(code(1147, sub_node(), at_loc(t, 0), {}, frame(2)),
            (lines{"bsf STATUS, 0, 0", "subfwb 2, 0, 0", "movwf t, 0", "movlw 0", "subfwb 3, 0, 0",
                   "movwf t + 1, 0"}));
  // A word minus W:C: the carry becomes the target's high byte first.
  EXPECT_EQ(code(1148, sub_node(), at_loc(t, 0), frame(2), {}),
            (lines{"clrf t + 1, 0", "rlcf t + 1, 1, 0", "subwf 2, 0, 0", "movwf t, 0", "movf 3, 0, 0",
                   "subfwb t + 1, 1, 0"}));
  // An address constant: relocated literals of its low and high byte.
  attrib_record a = constant(0, RELOC_CONST);
  a.gcnst.value.sym = s;
  a.gcnst.offset = 2;
  EXPECT_EQ(code(1143, sub_node(), at_loc(t, 0), frame(4), a),
            (lines{"movlw s + 2", "subwf 4, 0, 0", "movwf t, 0", "movlw high( s + 2 )", "subwfb 5, 0, 0",
                   "movwf t + 1, 0"}));
}

TEST_F(Sub16ActionsTest, PushedOperandsArePoppedWithTheirStackRecords) {
  stk_analysis_flag = 1;
  struct pushed_case {
    int rule;
    attrib_record own, kid0, kid1;
    lines expected;
    int first_event; // index of the SUBFSR
  };
  const std::vector<pushed_case> cases = {
      {1132,
       at_loc(t, 0),
       {},
       frame(4),
       {"movlw 254", "movf PLUSW1, 0, 0", "bsf STATUS, 0, 0", "subfwb 4, 0, 0", "movwf t, 0", "movf 5, 0, 0",
        "subfsr 1, 1", "subwfb POSTDEC1, 0, 0", "movwf t + 1, 0"},
       6},
      {1055,
       frame(0),
       frame(4),
       {},
       {"movlw 254", "movf PLUSW1, 0, 0", "subwf 4, 0, 0", "movwf 0, 0", "subfsr 1, 1", "movf POSTDEC1, 0, 0",
        "subwfb 5, 0, 0", "movwf 1, 0"},
       4},
      {1115,
       frame(0),
       constant(0x1234),
       {},
       {"movlw 254", "movf PLUSW1, 0, 0", "sublw 52", "movwf 0, 0", "movlw 18", "subfsr 1, 1",
        "subfwb POSTDEC1, 0, 0", "movwf 1, 0"},
       5},
      // The pushed low byte minus W, W stored into the slot first.
      {1117,
       frame(0),
       {},
       {},
       {"movwf 0, 0", "clrf 1, 0", "movlw 254", "movf PLUSW1, 0, 0", "bsf STATUS, 0, 0", "subfwb 0, 1, 0",
        "subfsr 1, 1", "movf POSTDEC1, 0, 0", "subfwb 1, 1, 0"},
       6},
      {1120,
       frame(0),
       {},
       {},
       {"movwf 0, 0", "clrf 1, 0", "rlcf 1, 1, 0", "movlw 254", "movf PLUSW1, 0, 0", "subwf 0, 1, 0",
        "subfsr 1, 1", "movf POSTDEC1, 0, 0", "subwfb 1, 1, 0"},
       6},
      // Minus a constant: the high byte first, the low one's borrow after.
      {1114,
       frame(0),
       {},
       constant(0x0102),
       {"movlw 1", "subfsr 1, 1", "subwf POSTDEC1, 0, 0", "movwf 1, 0", "movlw 2", "subwf INDF1, 0, 0",
        "movwf 0, 0", "(   1): OC_BTFBS STATUS+0, 0, 0 --> 2", "decf 1, 1, 0"},
       1},
  };
  for (const pushed_case &c : cases) {
    SCOPED_TRACE(c.rule);
    clear_stack_events();
    action_records in;
    in.own = c.own;
    in.kid[0] = c.kid0;
    in.kid[1] = c.kid1;
    action_records out = run_action(2, c.rule, sub_node(), in);
    EXPECT_EQ(code_lines(out.own.ilist), c.expected);
    std::vector<stack_event> events = stack_events();
    ASSERT_EQ(events.size(), 2u);
    const ocode *at = out.own.ilist;
    for (int i = 0; i < c.first_event; i++)
      at = at->next;
    EXPECT_EQ(events[0].at, at->id);
    EXPECT_EQ(events[1].at, at->next->id);
    EXPECT_EQ(events[0].delta, -1);
    EXPECT_EQ(events[1].delta, -1);
  }
  stk_analysis_flag = 0;
  clear_stack_events();
}

TEST_F(Sub16ActionsTest, KidsCodeIsJoinedInTheRowsOrder) {
  // Each operand's code is MOVLW of its kid number.
  auto first_two = [](const lines &l) { return lines(l.begin(), l.begin() + 2); };
  auto with = [](attrib_record r, int kid) {
    r.ilist = objInst(ikr_MOVLW(kid), 1, "t.c");
    return r;
  };
  // The product last, whichever side it is on.
  EXPECT_EQ(first_two(code(1023, sub_node(), at_loc(t, 0), with(at_loc(n, 0), 0), with(at_loc(PRODLsym, 0), 1))),
            (lines{"movlw 0", "movlw 1"}));
  EXPECT_EQ(first_two(code(1031, sub_node(), at_loc(t, 0), with(at_loc(PRODLsym, 0), 0), with(at_loc(n, 0), 1))),
            (lines{"movlw 1", "movlw 0"}));
  // A pushed minuend beside the product: the push first.
  EXPECT_EQ(first_two(code(1108, sub_node(), frame(0), with({}, 0), with(at_loc(PRODLsym, 0), 1))),
            (lines{"movlw 0", "movlw 1"}));
  // The constant of 1048 first.
  EXPECT_EQ(first_two(code(1048, sub_node(), at_loc(n, 0), with(at_loc(n, 0), 0), with(constant(2), 1))),
            (lines{"movlw 1", "movlw 0"}));
}

TEST_F(Sub16ActionsTest, ChecksStopARuleChosenForAnotherConstant) {
  action_records in;
  in.own = at_loc(n, 0);
  in.kid[0] = at_loc(n, 0);
  EXPECT_DEATH(run_action(2, 1049, sub_node(nullptr, word_leaf(2)), in), "Internal compiler error");
  in.kid[0] = frame(4);
  EXPECT_DEATH(run_action(2, 1145, sub_node(nullptr, word_leaf(2)), in), "Internal compiler error");
  in.kid[1] = constant(0, FLOAT_CONST);
  EXPECT_DEATH(run_action(2, 1143, sub_node(), in), "Internal compiler error");
  in.own = frame(0);
  EXPECT_DEATH(run_action(2, 1067, sub_node(), in), "Internal compiler error");
  in.own = at_loc(n, 0);
  in.kid[0] = constant(0, FLOAT_CONST);
  in.kid[1] = frame(4);
  EXPECT_DEATH(run_action(2, 1144, sub_node(), in), "Internal compiler error");
}

} // namespace
