// The 16-bit unsigned ordered compares through the action harness: golden
// listings of the three subtraction forms, the bank selections, the pushed,
// pointer, widened and carry operands and the constant leaves; the operands'
// code order; the stack-usage events of a pushed word; the static cost of
// every rule against what its action emits; the labeller's choices; and the
// checks that stop a constant-0 rule given another constant.
#include <map>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/match.h"
#include "driver/cmdline.h"

namespace {

using lines = std::vector<std::string>;

// A general constant record.
attrib_record constant(int32_t type, gcnst_value value) {
  // Value initialisation leaves location, code and the other fields zero, so only the constant is
  // meaningful.
  attrib_record r{};
  r.gcnst.type = type;
  r.gcnst.value = value;
  return r;
}

// Rules 1654 to 1712 compare with I_LT16U and 1771 to 1830 with I_GT16U. Except for the compares
// with zero, the code subtracts low bytes, then high bytes with the borrow, and throws the
// difference away. The carry is what remains: on this processor it is clear after a borrow, so a
// clear carry means that the compare holds.
class Compare16ActionsTest : public ActionTest {};

// The form depends on where the minuend is. subwf and subwfb take W from a file register, sublw
// takes W from a literal, and subfwb takes a file register from W. Since subfwb also subtracts the
// borrow, a low-byte subfwb needs the carry set first, or the result would be one too small.
TEST_F(Compare16ActionsTest, TheThreeFormsOfTheSubtraction) {
  const attrib_record x = at_loc(nullptr, 2), none{};
  // The bytes are 0x34 = 52 and 0x12 = 18. For x = 0x1233, 0x33 - 0x34 borrows, then 0x12 - 0x12 -
  // 1 borrows again, so the carry ends clear and x < k holds.
  const attrib_record k = constant(INT_CONST, gcnst_int(0x1234));
  // The minuend in a file register, or b a constant.
  EXPECT_EQ(listing(1675, tree_node(I_LT16U), x, k),
            (lines{"movlw 52", "subwf 2, 0, 0", "movlw 18", "subwfb 3, 0, 0"}));
  // The minuend a constant.
  EXPECT_EQ(listing(1660, tree_node(I_LT16U), k, at_loc(n, 0)),
            (lines{"movf n, 0, 0", "sublw 52", "movlw 18", "subfwb n + 1, 0, 0"}));
  // The minuend in W: the carry set first.
  EXPECT_EQ(listing(1708, tree_node(I_LT16U), with_code(none, 9), x),
            (lines{"movlw 9", "bsf STATUS, 0, 0", "subfwb 2, 0, 0", "movlw 0", "subfwb 3, 0, 0"}));
  // x > k at FSR0 from the literal bytes of the node.
  EXPECT_EQ(listing(1777, tree_node(I_GT16U, nullptr, word_leaf(0x1234)), none),
            (lines{"movlw 52", "bsf STATUS, 0, 0", "subfwb POSTINC0, 0, 0", "movlw 18",
                   "subfwb POSTDEC0, 0, 0"}));
  // The greater-than rules exchange the operands: x > k is k < x.
  EXPECT_EQ(listing(1793, tree_node(I_GT16U), x, k),
            (lines{"movf 2, 0, 0", "sublw 52", "movlw 18", "subfwb 3, 0, 0"}));
}

// A widened byte has a high byte of zero, which movlw 0 supplies without disturbing the borrow
// from the low bytes. W with the carry is a nine-bit value, and its ninth bit must be saved before
// the subtraction overwrites the carry.
TEST_F(Compare16ActionsTest, WidenedBytesAndWWithTheCarry) {
  const attrib_record x = at_loc(nullptr, 2), none{};
  EXPECT_EQ(listing(1682, tree_node(I_LT16U), x, at_loc(nullptr, 5)),
            (lines{"movf 5, 0, 0", "subwf 2, 0, 0", "movlw 0", "subwfb 3, 0, 0"}));
  // The byte is now the minuend, so the high step is 0 - x's high byte - borrow, which takes
  // subfwb where rule 1682 has subwfb.
  EXPECT_EQ(listing(1681, tree_node(I_LT16U), at_loc(nullptr, 5), x),
            (lines{"movf 2, 0, 0", "subwf 5, 0, 0", "movlw 0", "subfwb 3, 0, 0"}));
  // PRODL + 1 becomes the high byte: clrf keeps the carry, and bnc 2 jumps over the incf when it
  // is clear. W = 9 with the carry set thus counts as 0x0109.
  EXPECT_EQ(listing(1709, tree_node(I_LT16U), x, with_code(none, 9)),
            (lines{"movlw 9", "clrf PRODL + 1, 0", "bnc 2", "incf PRODL + 1, 1, 0", "subwf 2, 0, 0",
                   "movf PRODL + 1, 0, 0", "subwfb 3, 0, 0"}));
  // With W as the minuend the carry must be set for subfwb, which is possible only because the
  // ninth bit is already in PRODL + 1.
  EXPECT_EQ(listing(1710, tree_node(I_LT16U), with_code(none, 9), x),
            (lines{"movlw 9", "clrf PRODL + 1, 0", "bnc 2", "incf PRODL + 1, 1, 0", "bsf STATUS, 0, 0",
                   "subfwb 2, 0, 0", "movf PRODL + 1, 0, 0", "subfwb 3, 0, 0"}));
  // A pushed byte is popped first.
  EXPECT_EQ(listing(1688, tree_node(I_LT16U), none, x),
            (lines{"subfsr 1, 1", "movf 2, 0, 0", "subwf INDF1, 0, 0", "movlw 0", "subfwb 3, 0, 0"}));
  EXPECT_EQ(listing(1691, tree_node(I_LT16U), x, none),
            (lines{"movf INDF0, 0, 0", "subwf 2, 0, 0", "movlw 0", "subwfb 3, 0, 0"}));
}

// Table reads change neither W nor the flags, so they may stand between the load of W and the
// subtraction, or between the two subtractions. Their place in the listing is still fixed by the
// rule.
TEST_F(Compare16ActionsTest, TableReadsComeBeforeTheirAccessOrAtTheStartOfTheStep) {
  const attrib_record x = at_loc(nullptr, 2), none{};
  // A word is read with a post-increment and then a post-decrement, so the table pointer ends on
  // the low byte where it began.
  EXPECT_EQ(listing(1664, tree_node(I_LT16U), none, x),
            (lines{"movf 2, 0, 0", "tblrdpostinc", "subwf TABLAT, 0, 0", "movf 3, 0, 0", "tblrdpostdec",
                   "subwfb TABLAT, 0, 0"}));
  // A single byte needs no pointer movement, so this is a plain tblrd.
  EXPECT_EQ(listing(1696, tree_node(I_LT16U), none, x),
            (lines{"tblrd", "movf 2, 0, 0", "subwf TABLAT, 0, 0", "movlw 0", "subfwb 3, 0, 0"}));
  EXPECT_EQ(listing(1817, tree_node(I_GT16U), x, none),
            (lines{"movf 2, 0, 0", "tblrd", "subwf TABLAT, 0, 0", "movlw 0", "subfwb 3, 0, 0"}));
  EXPECT_EQ(listing(1819, tree_node(I_GT16U), none, x),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "subwf 2, 0, 0", "tblrdpostdec", "movlw 0",
                   "subfwb TABLAT, 0, 0"}));
  // Same arithmetic as rule 1819, but movlw 0 comes before the second table read. Neither affects
  // the other or the borrow, so both orders give the same carry.
  EXPECT_EQ(listing(1697, tree_node(I_LT16U), x, none),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "subwf 2, 0, 0", "movlw 0", "tblrdpostdec",
                   "subfwb TABLAT, 0, 0"}));
}

// One bank is selected at a time, so with f and s both banked each change of operand needs a
// movlb. It may sit between the two subtractions, because movlb leaves W and the carry alone.
TEST_F(Compare16ActionsTest, BankSelection) {
  // Both banked: again before each access after one of the other operand.
  EXPECT_EQ(listing(1657, tree_node(I_LT16U), at_loc(f, 0), at_loc(s, 0)),
            (lines{"movlb high( s )", "movf s, 0, 1", "movlb high( f )", "subwf f, 0, 1", "movlb high( s )",
                   "movf s + 1, 0, 1", "movlb high( f )", "subwfb f + 1, 0, 1"}));
  EXPECT_EQ(listing(1677, tree_node(I_LT16U), at_loc(f, 0), at_loc(s, 0)),
            (lines{"movlb high( s )", "movf s, 0, 1", "movlb high( f )", "subwf f, 0, 1", "movlw 0",
                   "movlb high( s )", "subfwb s + 1, 0, 1"}));
  // The last two accesses are both to s, so two selects are enough, where rule 1677 goes back to s
  // and needs three.
  EXPECT_EQ(listing(1799, tree_node(I_GT16U), at_loc(f, 0), at_loc(s, 0)),
            (lines{"movlb high( f )", "movf f, 0, 1", "movlb high( s )", "subwf s, 0, 1", "movlw 0",
                   "subwfb s + 1, 0, 1"}));
  // One banked operand: first, or in 1800 and 1828 before its first access.
  EXPECT_EQ(listing(1655, tree_node(I_LT16U), at_loc(f, 0), at_loc(n, 0)),
            (lines{"movlb high( f )", "movf n, 0, 0", "subwf f, 0, 1", "movf n + 1, 0, 0",
                   "subwfb f + 1, 0, 1"}));
  EXPECT_EQ(listing(1800, tree_node(I_GT16U), at_loc(n, 0), at_loc(f, 0)),
            (lines{"movf n, 0, 0", "movlb high( f )", "subwf f, 0, 1", "movlw 0", "subwfb f + 1, 0, 1"}));
  EXPECT_EQ(listing(1828, tree_node(I_GT16U), at_loc(nullptr, 2), at_loc(f, 0)),
            (lines{"movf 2, 0, 0", "movlb high( f )", "subwf f, 0, 1", "movlw 0", "subwfb f + 1, 0, 1"}));
  EXPECT_EQ(listing(1706, tree_node(I_LT16U), at_loc(f, 0), at_loc(nullptr, 2)),
            (lines{"movlb high( f )", "movf 2, 0, 0", "subwf f, 0, 1", "movlw 0", "subwfb f + 1, 0, 1"}));
}

// PRODL is shared, and other code may overwrite it; rule 1709, for one, uses PRODL + 1 as a work
// byte. So an operand held there is computed after the other one, even when it is the left
// operand.
TEST_F(Compare16ActionsTest, RegisterHeldOperandsCodeComesLast) {
  const attrib_record x = at_loc(nullptr, 2);
  EXPECT_EQ(listing(1670, tree_node(I_LT16U), with_code(at_loc(PRODLsym, 0), 1), with_code(x, 2)),
            (lines{"movlw 2", "movlw 1", "movf 2, 0, 0", "subwf PRODL, 0, 0", "movf 3, 0, 0",
                   "subwfb PRODL + 1, 0, 0"}));
  EXPECT_EQ(listing(1684, tree_node(I_LT16U), with_code(at_loc(PRODLsym, 0), 1), with_code(x, 2)),
            (lines{"movlw 2", "movlw 1", "movf 2, 0, 0", "subwf PRODL, 0, 0", "movlw 0", "subfwb 3, 0, 0"}));
  // A left operand in ordinary memory isn't at risk, so the kids' code keeps its normal order.
  EXPECT_EQ(listing(1672, tree_node(I_LT16U), with_code(at_loc(n, 0), 1), with_code(x, 2)),
            (lines{"movlw 1", "movlw 2", "movf 2, 0, 0", "subwf n, 0, 0", "movf 3, 0, 0", "subwfb n + 1, 0, 0"}));
}

// The low byte must be read while the word is still on the stack and the high byte as it is
// popped, and the stack analysis has to see each movement at the right instruction.
TEST_F(Compare16ActionsTest, APushedWordIsReadInPlaceThenPoppedWithThreeEvents) {
  struct row {
    int rule;
    lines code;
  };
  // movlw 254 is -2 as a signed index, so PLUSW1 reads the low byte two below FSR1. With FSR1 =
  // 0x102 that is 0x100; subfsr then moves to 0x101, and POSTDEC1 reads the high byte there and
  // leaves 0x100, with both bytes popped. None of these steps changes the carry that links the two
  // subtractions.
  const std::vector<row> rows = {
      {1667,
       {"movlw 254", "movf PLUSW1, 0, 0", "subwf 2, 0, 0", "subfsr 1, 1", "movf POSTDEC1, 0, 0",
        "subwfb 3, 0, 0"}},
      {1668,
       {"movlw 254", "movf PLUSW1, 0, 0", "bsf STATUS, 0, 0", "subfwb 2, 0, 0", "subfsr 1, 1",
        "movf POSTDEC1, 0, 0", "subfwb 3, 0, 0"}},
      {1689,
       {"movlw 254", "movf PLUSW1, 0, 0", "subwf 2, 0, 0", "movlw 0", "subfsr 1, 1", "subfwb POSTDEC1, 0, 0"}},
      {1690,
       {"movlw 254", "movf PLUSW1, 0, 0", "bsf STATUS, 0, 0", "subfwb 2, 0, 0", "movlw 0", "subfsr 1, 1",
        "subwfb POSTDEC1, 0, 0"}},
      {1785,
       {"movlw 254", "movf PLUSW1, 0, 0", "bsf STATUS, 0, 0", "subfwb 2, 0, 0", "movf 3, 0, 0", "subfsr 1, 1",
        "subwfb POSTDEC1, 0, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    clear_stack_events();
    // The flag is a global, on only while the action runs and cleared again before the checks, so
    // a failed check can't leave it set for a later test.
    stk_analysis_flag = 1;
    action_records in;
    // Both kids get slot 2 because the pushed word is the left operand in some rules and the right
    // one in others. The pushed side doesn't use its location.
    in.kid[0] = at_loc(nullptr, 2);
    in.kid[1] = at_loc(nullptr, 2);
    ocode *list = run_action(2, r.rule, tree_node(r.rule < 1771 ? I_LT16U : I_GT16U), in).own.ilist;
    stk_analysis_flag = 0;
    lines code = named(list);
    EXPECT_EQ(code, r.code);
    // +1 on the PLUSW1 read, -1 on the pop, -1 on the POSTDEC1 read.
    std::vector<int32_t> deltas, at;
    for (const stack_event &e : stack_events())
      deltas.push_back(e.delta), at.push_back(static_cast<int32_t>(e.at));
    EXPECT_EQ(deltas, (std::vector<int32_t>{1, -1, -1}));
    std::vector<int32_t> expected;
    int32_t i = 0;
    // Walks the ocodes and their printed lines in step, which relies on one line for each ocode,
    // and collects the ids of the three instructions that touch the stack pointer or read through
    // it.
    for (const ocode *o = list; o; o = o->next, i++)
      if (code[i].find("PLUSW1") != std::string::npos || code[i].find("subfsr") != std::string::npos ||
          code[i].find("POSTDEC1") != std::string::npos)
        expected.push_back(static_cast<int32_t>(o->id));
    // Matching ids as well as deltas catches an event that has the right amount but is tied to the
    // wrong instruction.
    EXPECT_EQ(at, expected);
  }
  clear_stack_events();
}

// No unsigned value is below zero, so x < 0 reads no operand and just clears the carry, here the
// false result. 0 < x means x != 0: the two bytes are ORed in W and the zero flag is clear if any
// bit was set.
TEST_F(Compare16ActionsTest, ComparesWithZero) {
  const attrib_record x = at_loc(nullptr, 2);
  EXPECT_EQ(listing(1711, tree_node(I_LT16U, nullptr, word_leaf(0)), x), (lines{"bcf STATUS, 0, 0"}));
  EXPECT_EQ(listing(1830, tree_node(I_GT16U, word_leaf(0)), x), (lines{"bcf STATUS, 0, 0"}));
  EXPECT_EQ(listing(1712, tree_node(I_LT16U, word_leaf(0)), x), (lines{"movf 2, 0, 0", "iorwf 3, 0, 0"}));
  EXPECT_EQ(listing(1829, tree_node(I_GT16U, nullptr, word_leaf(0)), x),
            (lines{"movf 2, 0, 0", "iorwf 3, 0, 0"}));
  // These rules never look at the constant in their code, so with 5 they would silently compile x
  // < 5 as x < 0; the action has to check the leaf.
  for (int rule : {1711, 1829})
    EXPECT_DEATH(listing(rule, tree_node(rule < 1771 ? I_LT16U : I_GT16U, nullptr, word_leaf(5)), x),
                 "Internal compiler error");
  // 0x100 has a zero low byte, so a check of that byte alone would let it through.
  for (int rule : {1712, 1830})
    EXPECT_DEATH(listing(rule, tree_node(rule < 1771 ? I_LT16U : I_GT16U, word_leaf(0x100)), x),
                 "Internal compiler error");
  EXPECT_DEATH(listing(1675, tree_node(I_LT16U), x, constant(FLOAT_CONST, gcnst_float(0x3F800000))),
               "Internal compiler error");
  EXPECT_DEATH(listing(1676, tree_node(I_LT16U), constant(FLOAT_CONST, gcnst_float(0x3F800000)), x),
               "Internal compiler error");
}

// The labeller compares static costs to choose a rule, so a cost that differs from the number of
// ocodes emitted would skew its choices. Both ranges are run to their last rule.
TEST_F(Compare16ActionsTest, EveryRuleEmitsAsManyOcodesAsItsStaticCost) {
  std::map<int, int> costs = rule_costs("genkr-compare");
  for (int first : {1654, 1771}) {
    for (int rule = first; rule <= (first == 1654 ? 1712 : 1830); rule++) {
      std::string text = _string[rule];
      SCOPED_TRACE(text);
      int32_t op = first == 1654 ? I_LT16U : I_GT16U;
      // The rule's text tells on which side the constant leaf stands. Its value is zero because
      // the compare-with-zero rules refuse others.
      pcodell_t *node = text.find("(I_CNST16") != std::string::npos ? tree_node(op, word_leaf(0))
                                                                    : tree_node(op, nullptr, word_leaf(0));
      action_records in;
      // Banked locations (the stack and register classes ignore the
      // symbol), and general constants that are addresses.
      for (attrib_record &r : in.kid) {
        r = at_loc(f, 2);
        r.gcnst.type = RELOC_CONST;
        r.gcnst.value = gcnst_symbol(f);
      }
      // costs.at throws for a rule with no listed cost, so a gap in the table fails the test too.
      EXPECT_EQ(list_length(run_action(2, rule, node, in).own.ilist), costs.at(rule));
    }
  }
}

// The zero rules share their tree shape with the general ones, so only the constant's value can
// separate them: 5 must go to rule 1675 and 0 to rule 1711.
TEST_F(Compare16ActionsTest, TheLabellerTakesTheZeroRulesOnlyForZero) {
  symbol_t *local = make_variable("local", FAR_RANGE);
  // Offset 2 puts the variable at slots 2 and 3, the addresses in the listing at the end.
  local->data.var.offset = 2;
  auto stack_word = [&] {
    pcodell_t *id = tree_node(I_IDSTK);
    id->data.expr.var.sym = local;
    return tree_node(I_IND16RAM16, id);
  };
  // Each row gives a tree, the class it is wanted in and the rule expected there. The classes
  // differ since x < 0 answers in a set carry, x < 5 in a clear one and x > 0 in the zero flag.
  expect_picks({
      {tree_node(I_LT16U, stack_word(), word_leaf(5)), "bncarry", 1675},
      {tree_node(I_LT16U, stack_word(), word_leaf(0)), "bcarry", 1711},
      {tree_node(I_LT16U, word_leaf(0), stack_word()), "bnzero", 1712},
      {tree_node(I_GT16U, stack_word(), word_leaf(0)), "bnzero", 1829},
      {tree_node(I_GT16U, stack_word(), word_leaf(7)), "bncarry", 1793},
  });
  // Rule 1711 is priced out for 5, so x < 5 never compiles as x < 0.
  pcodell_t *jump = tree_node(I_IF, tree_node(I_LT16U, stack_word(), word_leaf(5)));
  jump->data.jmp.label = make_label("L");
  // 5 splits into 5 and 0. For x = 3 the low bytes borrow, then 0 - 0 - 1 borrows, the carry is
  // clear and bnc jumps to L.
  EXPECT_EQ(named(reduce_tree(jump)), (lines{"movlw 5", "subwf 2, 0, 0", "movlw 0", "subwfb 3, 0, 0", "bnc L"}));
}

} // namespace
