// The 8-bit ordered compares through the action harness: golden listings of
// the constant shapes and the swapped signed rules, the operands' code
// order, the stack-usage event of a popped argument, the static cost of
// every rule against what its action emits, the labeller's choices, and the
// checks of the constant-0 rules.
#include <fstream>
#include <map>
#include "std_regex.h"
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "run_program.h"

namespace {

using lines = std::vector<std::string>;

// A constant leaf of one byte.
pcodell_t *byte_leaf(int32_t value) {
  // The value is narrowed to a signed byte, so only its low 8 bits count. The constant sits in the
  // tree node, where the rules with a constant leaf look for it, and not in a kid's record.
  pcodell_t *c = tree_node(I_CNST8);
  c->data.expr.cnst.value.type = CONST_SCHAR;
  c->data.expr.cnst.value.value.int8 = static_cast<int8_t>(value);
  return c;
}

// A general constant record.
attrib_record constant(int32_t type, gcnst_value value) {
  // Zeroed first, so that apart from the type and value the record describes no location or code.
  attrib_record r{};
  r.gcnst.type = type;
  r.gcnst.value = value;
  return r;
}

class Compare8ActionsTest : public ActionTest {};

// In these listings a branch's number counts from the branch itself, so 3 skips two instructions.
// The skip happens when the signs differ, and the carry set beforehand is then the answer: clear
// means less.
TEST_F(Compare8ActionsTest, SignedCompareWithAnIntegerPresetsTheCarryFromItsSign) {
  const attrib_record x = at_loc(nullptr, 3);
  EXPECT_EQ(listing(1562, tree_node(I_LT8S), x, constant(INT_CONST, gcnst_int(-1))),
            (lines{"bsf STATUS, 0, 0", "movf 3, 0, 0", "bnn 3", "movlw 255", "subwf 3, 0, 0"}));
  // With k = 1, x = -1 takes BN and keeps C = 0, so it is less. x = 5 falls through, and 5 - 1
  // leaves C = 1, not less.
  EXPECT_EQ(listing(1562, tree_node(I_LT8S), x, constant(INT_CONST, gcnst_int(1))),
            (lines{"bcf STATUS, 0, 0", "movf 3, 0, 0", "bn 3", "movlw 1", "subwf 3, 0, 0"}));
  // An address: its sign is taken at run time.
  EXPECT_EQ(listing(1562, tree_node(I_LT8S), x, constant(RELOC_CONST, gcnst_symbol(f))),
            (lines{"movlw f", "rlcf WREG, 0, 0", "movlw f", "xorwf 3, 0, 0", "bn 3", "movlw f",
                   "subwf 3, 0, 0"}));
  // k < x (S4): the sign of x decides unless it agrees with k's.
  EXPECT_EQ(listing(1563, tree_node(I_LT8S), constant(INT_CONST, gcnst_int(-100)), x),
            (lines{"rlcf 3, 0, 0", "bnc 3", "movf 3, 0, 0", "sublw 156"}));
  // x > 100 is computed as 100 - x, which borrows (C = 0) when it holds. A negative x has already
  // put 1 in C through RLCF, and BC leaves with that as "not greater".
  EXPECT_EQ(listing(1604, tree_node(I_GT8S), x, constant(INT_CONST, gcnst_int(100))),
            (lines{"rlcf 3, 0, 0", "bc 3", "movf 3, 0, 0", "sublw 100"}));
}

// RLCF puts the sign of the subtrahend in C, and MOVF, XORWF and the table read leave C alone. It
// must therefore still be there when BN skips the subtraction.
TEST_F(Compare8ActionsTest, SwappedSignedRulesLoadTheLeftOperandAndReadTheTableAfterTheSign) {
  const attrib_record x = at_loc(nullptr, 6), none{};
  EXPECT_EQ(listing(1552, tree_node(I_LT8S), with_code(none, 1), with_code(x, 2)),
            (lines{"movlw 2", "movlw 1", "rlcf 6, 0, 0", "tblrd", "movf TABLAT, 0, 0", "xorwf 6, 0, 0", "bn 3",
                   "movf 6, 0, 0", "subwf TABLAT, 0, 0"}));
  EXPECT_EQ(listing(1550, tree_node(I_LT8S), none, x), (lines{"rlcf 6, 0, 0", "movf INDF0, 0, 0", "xorwf 6, 0, 0",
                                                              "bn 3", "movf 6, 0, 0", "subwf INDF0, 0, 0"}));
  // [table] > x is x < [table], so the table byte is now the subtrahend. Its sign is needed for
  // RLCF, which is why TBLRD moves to the front here.
  EXPECT_EQ(listing(1593, tree_node(I_GT8S), none, x),
            (lines{"tblrd", "rlcf TABLAT, 0, 0", "movf 6, 0, 0", "xorwf TABLAT, 0, 0", "bn 3",
                   "movf TABLAT, 0, 0", "subwf 6, 0, 0"}));
}

TEST_F(Compare8ActionsTest, OperandsCodeComesInOrderWithOneBankSelectFirst) {
  // An empty record stands for the operand already in W. Whatever code is attached to it has to
  // run last, or the other operand's code would overwrite W.
  const attrib_record w{};
  // W's code last, then the bank of the banked operand.
  EXPECT_EQ(listing(1543, tree_node(I_LT8S), with_code(at_loc(f, 0), 1), with_code(w, 2)),
            (lines{"movlw 1", "movlw 2", "movlb high( f )", "movwf INDF1, 0", "xorwf f, 0, 1", "bnn 3",
                   "rlcf INDF1, 0, 0", "bra 3", "movf INDF1, 0, 0", "subwf f, 0, 1"}));
  // The left operand's code first; the banked one is b of x > [k].
  EXPECT_EQ(listing(1623, tree_node(I_GT8U), with_code(at_loc(f, 1), 1), with_code(at_loc(nullptr, 2), 2)),
            (lines{"movlw 1", "movlw 2", "movlb high( f + 1 )", "movf f + 1, 0, 1", "subwf 2, 0, 0"}));
  // SUBFWB also subtracts the borrow, so C is set first to get exactly W - n. C ends clear when n
  // > W.
  EXPECT_EQ(listing(1606, tree_node(I_GT8U), with_code(at_loc(n, 0), 1), with_code(w, 2)),
            (lines{"movlw 1", "movlw 2", "bsf STATUS, 0, 0", "subfwb n, 0, 0"}));
  EXPECT_EQ(listing(1608, tree_node(I_GT8U), with_code(w, 2), constant(INT_CONST, gcnst_int(7))),
            (lines{"movlw 2", "sublw 7"}));
}

TEST_F(Compare8ActionsTest, APoppedArgumentIsOneStackEventOfMinusOne) {
  for (int rule : {1547, 1548, 1569, 1570, 1588, 1589, 1610, 1611}) {
    SCOPED_TRACE(rule);
    clear_stack_events();
    // Events are wanted only for the run of the action, so the flag is put back to 0 right after
    // it and does not leak into later tests.
    stk_analysis_flag = 1;
    action_records in;
    // Which side is the pushed argument depends on the rule, so both kids get a usable location.
    in.kid[0] = at_loc(nullptr, 4);
    in.kid[1] = at_loc(nullptr, 4);
    ocode *list = run_action(2, rule, tree_node(rule < 1585 ? I_LT8S : I_GT8S), in).own.ilist;
    stk_analysis_flag = 0;
    std::vector<stack_event> events = stack_events();
    // A fatal check, because events[0] is read below.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].delta, -1);
    EXPECT_EQ(named(list).at(0), "subfsr 1, 1");
    // The event must carry the id of the SUBFSR itself, the instruction that drops the byte.
    EXPECT_EQ(events[0].at, list->id);
  }
  clear_stack_events();
}

TEST_F(Compare8ActionsTest, EveryRuleEmitsAsManyOcodesAsItsStaticCost) {
  std::map<int, int> costs = rule_costs("genkr-compare");
  // Stops at once if the table came back without these rules; otherwise costs.at would throw
  // inside the loop.
  ASSERT_EQ(costs.count(1540), 1u);
  for (int rule = 1540; rule <= 1627; rule++) {
    SCOPED_TRACE(rule);
    std::string text = _string[rule];
    // A general constant is an address (the costliest variant); a constant
    // leaf is 0; the others need only a location.
    action_records in;
    // Counts only operands that have a record. With a constant leaf on the left, the right operand
    // is therefore kid 0.
    int kid = 0;
    pcodell_t *node = tree_node(text.find("LT8") != std::string::npos
                                    ? (text.find("8S") != std::string::npos ? I_LT8S : I_LT8U)
                                    : (text.find("8S") != std::string::npos ? I_GT8S : I_GT8U));
    // Splits the pattern at its first parenthesis and first comma, then drops the closing
    // parenthesis. This relies on operands that hold no comma of their own and on text that ends
    // with the parenthesis.
    std::string operands = text.substr(text.find('(') + 1);
    std::string left = operands.substr(0, operands.find(','));
    std::string right = operands.substr(operands.find(',') + 1);
    right.pop_back();
    for (const std::string *side : {&left, &right}) {
      if (*side == "I_CNST8") {
        (side == &left ? node->left : node->right) = byte_leaf(0);
        continue;
      }
      attrib_record &r = in.kid[kid++];
      // f is banked, so its MOVLB is counted; a null symbol gives a stack offset.
      r = at_loc(side->find("ram16") != std::string::npos ? f
                 : side->find("stk") != std::string::npos ? nullptr
                                                          : n,
                 1);
      // In rule 1562, for instance, an address takes seven instructions and an integer five, so
      // the cost has to match the seven.
      if (*side == "gcnst") {
        r.gcnst.type = RELOC_CONST;
        r.gcnst.value = gcnst_symbol(f);
      }
    }
    EXPECT_EQ(list_length(run_action(2, rule, node, in).own.ilist), costs.at(rule)) << text;
  }
}

TEST_F(Compare8ActionsTest, TheLabellerTakesTheGeneralRulesForConstantsOtherThanZero) {
  symbol_t *local = make_variable("local", FAR_RANGE);
  local->data.var.offset = 2;
  // Builds new nodes on every call, so no two trees share any.
  auto stack_byte = [&] {
    pcodell_t *id = tree_node(I_IDSTK);
    id->data.expr.var.sym = local;
    return tree_node(I_IND8RAM16, id);
  };
  // Each row gives a tree, the class it is reduced to and the rule expected. The class tells how
  // truth is read: carry clear for bncarry, carry set for bcarry, a nonzero result for bnzero.
  expect_picks({
      {tree_node(I_LT8S, stack_byte(), byte_leaf(5)), "bncarry", 1562},
      {tree_node(I_LT8S, stack_byte(), byte_leaf(0)), "bcarry", 1545},
      {tree_node(I_LT8U, byte_leaf(0), stack_byte()), "bnzero", 1584},
      {tree_node(I_GT8U, byte_leaf(0), stack_byte()), "bcarry", 1627},
  });
  // Unsigned, the general-constant rule ties with the rule over W loaded by
  // the constant (the first wins); both give the same two instructions.
  pcodell_t *jump = tree_node(I_IF, tree_node(I_LT8U, stack_byte(), byte_leaf(5)));
  jump->data.jmp.label = make_label("L");
  // The jump is taken when the condition holds: x = 3 gives 3 - 5, a borrow, so C is clear and BNC
  // goes to L.
  EXPECT_EQ(named(reduce_tree(jump)), (lines{"movlw 5", "subwf 2, 0, 0", "bnc L"}));
}

TEST_F(Compare8ActionsTest, AnIfOnABankedByteBelowZeroRotatesTheSignIntoTheCarry) {
  pcodell_t *id = tree_node(I_IDRAM16);
  id->data.expr.var.sym = f;
  pcodell_t *jump = tree_node(I_IF, tree_node(I_LT8S, tree_node(I_IND8RAM16, id), byte_leaf(0)));
  jump->data.jmp.label = make_label("L");
  // The 0 in RLCF sends the result to W, so f itself is unchanged; the 1 selects the banked access
  // that MOVLB prepared. For f = 0x80, C becomes 1 and BC jumps.
  EXPECT_EQ(named(reduce_tree(jump)), (lines{"movlb high( f )", "rlcf f, 0, 1", "bc L"}));
}

// These rules emit code that never mentions the constant, so without the stop x < 1 would quietly
// compile as x < 0.
TEST_F(Compare8ActionsTest, TheZeroRulesStopWhenTheirConstantIsNotZero) {
  struct row {
    int rule;
    bool constant_left;
    attrib_record x;
  };
  const std::vector<row> rows = {{1540, false, at_loc(f, 0)},      {1541, false, at_loc(n, 0)},
                                 {1544, false, at_loc(f, 0)},      {1545, false, at_loc(nullptr, 2)},
                                 {1546, true, at_loc(nullptr, 2)}, {1583, false, at_loc(nullptr, 2)},
                                 {1584, true, at_loc(nullptr, 2)}, {1602, false, at_loc(nullptr, 2)},
                                 {1603, true, at_loc(nullptr, 2)}, {1626, false, at_loc(nullptr, 2)},
                                 {1627, true, at_loc(nullptr, 2)}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    // The rule numbers run in blocks by operator; the bounds must follow if rules are renumbered.
    int32_t op = r.rule < 1564 ? I_LT8S : r.rule < 1585 ? I_LT8U : r.rule < 1606 ? I_GT8S : I_GT8U;
    // The other child may stay null because x's location comes from its record.
    pcodell_t *node = r.constant_left ? tree_node(op, byte_leaf(1)) : tree_node(op, nullptr, byte_leaf(1));
    EXPECT_DEATH(listing(r.rule, node, r.x), "Internal compiler error");
  }
}

// The sign of an integer is settled at compile time and that of an address at run time; a floating
// constant fits neither path. One rule has the constant on the right, the other on the left.
TEST_F(Compare8ActionsTest, AFloatingConstantStopsTheSignedConstantRules) {
  const attrib_record x = at_loc(nullptr, 3);
  EXPECT_DEATH(listing(1562, tree_node(I_LT8S), x, constant(FLOAT_CONST, gcnst_float(0x3F800000))),
               "Internal compiler error");
  EXPECT_DEATH(listing(1605, tree_node(I_GT8S), constant(FLOAT_CONST, gcnst_float(0x3F800000)), x),
               "Internal compiler error");
}

} // namespace
