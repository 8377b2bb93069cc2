// The 16-bit signed ordered compares through the action harness: golden
// listings of the sign decision and the subtraction it jumps over for each
// kind of operand (the three constant variants, the pointer walks that read
// the high byte first, pushed words and bytes, W zero-extended and with the
// carry, sign-extended bytes, both operands banked), the rules with an order
// of their own, the operands' code order, the stack-usage events of a pushed
// word on their instructions, the static cost of every rule against what its
// action emits, the labeller's choices, and the checks that stop a rule
// given a constant it was not written for.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/match.h"
#include "driver/cmdline.h"

namespace {

using lines = std::vector<std::string>;

class Compare16sActionsTest : public ActionTest {
protected:
  // The listing of rule's action on the operator its text names, with the
  // kid records k0 and k1.
  lines code(int rule, const attrib_record &k0, const attrib_record &k1 = {}) {
    return listing(rule, tree_node(rule_operator(rule)), k0, k1);
  }
};

TEST_F(Compare16sActionsTest, AConstantsSignIsSettledWhenTheCodeIsMade) {
  const attrib_record x = at_loc(nullptr, 2);
  // b < 0: C preset to 1 (a > b) unless a is negative too.
  EXPECT_EQ(code(1768, x, constant_record(INT_CONST, gcnst_int(-1))),
            (lines{"bsf STATUS, 0, 0", "movf 3, 0, 0", "bnn 5", "movlw 255", "subwf 2, 0, 0", "movlw 255",
                   "subwfb 3, 0, 0"}));
  // b >= 0: C preset to 0 (a < b) when a is negative.
  EXPECT_EQ(code(1768, x, constant_record(INT_CONST, gcnst_int(0x7FFF))),
            (lines{"bcf STATUS, 0, 0", "movf 3, 0, 0", "bn 5", "movlw 255", "subwf 2, 0, 0", "movlw 127",
                   "subwfb 3, 0, 0"}));
  // An address: its sign is the linker's, rotated out of W at run time.
  EXPECT_EQ(code(1768, x, constant_record(RELOC_CONST, gcnst_symbol(s), 4)),
            (lines{"movlw high( s + 4 )", "rlcf WREG, 0, 0", "movlw high( s + 4 )", "xorwf 3, 0, 0", "bn 5",
                   "movlw s + 4", "subwf 2, 0, 0", "movlw high( s + 4 )", "subwfb 3, 0, 0"}));
  // The constant on the left: b's sign rotated into C, then BNC or BC.
  EXPECT_EQ(code(1769, constant_record(INT_CONST, gcnst_int(-300)), x),
            (lines{"rlcf 3, 0, 0", "bnc 5", "movf 2, 0, 0", "sublw 212", "movlw 254", "subfwb 3, 0, 0"}));
  EXPECT_EQ(code(1720, constant_record(INT_CONST, gcnst_int(300)), at_loc(n, 0)),
            (lines{"rlcf n + 1, 0, 0", "bc 5", "movf n, 0, 0", "sublw 44", "movlw 1", "subfwb n + 1, 0, 0"}));
  EXPECT_EQ(code(1721, constant_record(RELOC_CONST, gcnst_symbol(s)), at_loc(f, 0)),
            (lines{"movlb high( f )", "rlcf f + 1, 0, 1", "movlw high( s )", "xorwf f + 1, 0, 1", "bn 5",
                   "movf f, 0, 1", "sublw s", "movlw high( s )", "subfwb f + 1, 0, 1"}));
  // x > k is k < x: 1852 is 1769 with the operands exchanged.
  EXPECT_EQ(code(1852, x, constant_record(INT_CONST, gcnst_int(-300))),
            code(1769, constant_record(INT_CONST, gcnst_int(-300)), x));
}

TEST_F(Compare16sActionsTest, BothOperandsBankedSelectTheBankAtEverySwitch) {
  EXPECT_EQ(code(1717, at_loc(f, 0), at_loc(s, 0)),
            (lines{"movlb high( s )", "rlcf s + 1, 0, 1", "movf s + 1, 0, 1", "movlb high( f )",
                   "xorwf f + 1, 0, 1", "bn 9", "movlb high( s )", "movf s, 0, 1", "movlb high( f )",
                   "subwf f, 0, 1", "movlb high( s )", "movf s + 1, 0, 1", "movlb high( f )",
                   "subwfb f + 1, 0, 1"}));
  EXPECT_EQ(code(1834, at_loc(s, 0), at_loc(f, 0)), code(1717, at_loc(f, 0), at_loc(s, 0)));
  // One banked operand: one BANKSEL first.
  EXPECT_EQ(code(1714, at_loc(f, 0), at_loc(n, 0)),
            (lines{"movlb high( f )", "rlcf n + 1, 0, 0", "movf f + 1, 0, 1", "xorwf n + 1, 0, 0", "bn 5",
                   "movf n, 0, 0", "subwf f, 0, 1", "movf n + 1, 0, 0", "subwfb f + 1, 0, 1"}));
}

TEST_F(Compare16sActionsTest, RulesWithASequenceOfTheirOwn) {
  const attrib_record x = at_loc(nullptr, 2), y = at_loc(nullptr, 6), none{};
  // W with the carry as bit 8, saved first: the bit test then skips four.
  EXPECT_EQ(code(1885, none, x),
            (lines{"movwf PRODL, 0", "clrf PRODL + 1, 0", "bnc 2", "incf PRODL + 1, 1, 0", "btfbs [3], 7 --> 5",
                   "movf PRODL, 0, 0", "subwf 2, 0, 0", "movf PRODL + 1, 0, 0", "subwfb 3, 0, 0"}));
  // The same compare with W kept: a < W for a stack word a.
  EXPECT_EQ(code(1738, x, none),
            (lines{"clrf PRODL + 1, 0", "bnc 2", "incf PRODL + 1, 1, 0", "btfbs [3], 7 --> 4", "subwf 2, 0, 0",
                   "movf PRODL + 1, 0, 0", "subwfb 3, 0, 0"}));
  // A pushed word popped before its first read (1844) or after b's sign
  // is rotated into C (1729); the final pop is where the branch lands.
  const lines pushed_first = {"subfsr 1, 1",    "rlcf 7, 0, 0", "movf INDF1, 0, 0",   "xorwf 7, 0, 0",
                              "bn 7",           "movlw 255",    "movf PLUSW1, 0, 0",  "bsf STATUS, 0, 0",
                              "subfwb 6, 0, 0", "movf 7, 0, 0", "subwfb INDF1, 0, 0", "subfsr 1, 1"};
  EXPECT_EQ(code(1844, y, none), pushed_first);
  lines pushed_late = pushed_first;
  std::swap(pushed_late[0], pushed_late[1]);
  EXPECT_EQ(code(1729, none, y), pushed_late);
  // The sign byte read twice from b (1856) or once (1763, its twin).
  EXPECT_EQ(code(1856, y, at_loc(f, 0)),
            (lines{"movlb high( f )", "rlcf 7, 0, 0", "movf 7, 0, 0", "xorwf f, 0, 1", "bn 7", "movf 6, 0, 0",
                   "subwf f, 0, 1", "movlw 0", "btfbc f+0, 7, 1 --> 2", "movlw 255", "subfwb 7, 0, 0"}));
  EXPECT_EQ(code(1763, at_loc(f, 0), y)[2], "movf f, 0, 1");
  // A program word: the table reads of 1879 at the start of each step.
  EXPECT_EQ(code(1879, none, x),
            (lines{"tblrdpreinc", "rlcf TABLAT, 0, 0", "movf 2, 0, 0", "xorwf TABLAT, 0, 0", "bn 10",
                   "tblrdpostdec", "tblrdpostinc", "movf TABLAT, 0, 0", "subwf 2, 0, 0", "tblrdpostdec",
                   "movlw 0", "btfbc [2], 7 --> 2", "movlw 255", "subfwb TABLAT, 0, 0"}));
  // The right operand's code first in 1857, 1859, 1861 and 1863.
  EXPECT_EQ(code(1857, with_code(at_loc(f, 0), 1), with_code(x, 2))[0], "movlw 2");
  EXPECT_EQ(code(1762, with_code(x, 2), with_code(at_loc(f, 0), 1))[0], "movlw 2");
}

TEST_F(Compare16sActionsTest, PointerWalksReadTheHighByteFirst) {
  const attrib_record x = at_loc(nullptr, 2), none{};
  // FSR0 as b steps back by POSTDEC0 in the sign test.
  EXPECT_EQ(code(1726, x, none),
            (lines{"rlcf PREINC0, 0, 0", "movf 3, 0, 0", "xorwf POSTDEC0, 0, 0", "bn 5", "movf POSTINC0, 0, 0",
                   "subwf 2, 0, 0", "movf POSTDEC0, 0, 0", "subwfb 3, 0, 0"}));
  // FSR0 as a steps back by SUBFSR 0,1 inside the branch's reach.
  EXPECT_EQ(code(1727, none, x),
            (lines{"rlcf 3, 0, 0", "movf PREINC0, 0, 0", "xorwf 3, 0, 0", "bn 6", "subfsr 0, 1", "movf 2, 0, 0",
                   "subwf POSTINC0, 0, 0", "movf 3, 0, 0", "subwfb POSTDEC0, 0, 0"}));
  EXPECT_EQ(code(1724, x, none), (lines{"tblrdpreinc", "rlcf TABLAT, 0, 0", "movf 3, 0, 0", "xorwf TABLAT, 0, 0",
                                        "bn 8", "tblrdpostdec", "tblrdpostinc", "movf TABLAT, 0, 0",
                                        "subwf 2, 0, 0", "tblrdpostdec", "movf TABLAT, 0, 0", "subwfb 3, 0, 0"}));
  // A sign-extended W is saved in PRODL and read there.
  EXPECT_EQ(code(1766, x, none), (lines{"movwf PRODL, 0", "rlcf PRODL, 0, 0", "movf 3, 0, 0", "xorwf PRODL, 0, 0",
                                        "bn 7", "movf PRODL, 0, 0", "subwf 2, 0, 0", "movlw 0",
                                        "btfbc PRODL+0, 7, 0 --> 2", "movlw 255", "subwfb 3, 0, 0"}));
}

TEST_F(Compare16sActionsTest, APushedWordHasItsEventsOnItsInstructions) {
  for (int rule : {1728, 1729, 1748, 1749, 1844, 1845, 1870, 1871}) {
    SCOPED_TRACE(rule);
    clear_stack_events();
    stk_analysis_flag = 1;
    action_records in;
    in.kid[0] = at_loc(nullptr, 2);
    in.kid[1] = at_loc(nullptr, 2);
    ocode *list = run_action(2, rule, tree_node(rule < 1831 ? I_LT16S : I_GT16S), in).own.ilist;
    stk_analysis_flag = 0;
    lines got = named(list);
    // -1 on the first pop, +1 on the PLUSW1 read, -1 on the final pop.
    std::vector<int32_t> deltas, at, expected;
    for (const stack_event &e : stack_events())
      deltas.push_back(e.delta), at.push_back(static_cast<int32_t>(e.at));
    EXPECT_EQ(deltas, (std::vector<int32_t>{-1, 1, -1}));
    int32_t i = 0;
    for (const ocode *o = list; o; o = o->next, i++)
      if (got[i].find("PLUSW1") != std::string::npos || got[i].find("subfsr 1") != std::string::npos)
        expected.push_back(static_cast<int32_t>(o->id));
    EXPECT_EQ(at, expected);
    EXPECT_EQ(got.back(), "subfsr 1, 1");
  }
  clear_stack_events();
}

TEST_F(Compare16sActionsTest, ComparesWithZeroAndTheChecks) {
  const attrib_record x = at_loc(nullptr, 2);
  EXPECT_EQ(listing(1770, tree_node(I_LT16S, nullptr, word_leaf(0)), x), (lines{"rlcf 3, 0, 0"}));
  EXPECT_EQ(listing(1886, tree_node(I_GT16S, word_leaf(0)), x), (lines{"rlcf 3, 0, 0"}));
  EXPECT_EQ(listing(1722, tree_node(I_LT16S, nullptr, word_leaf(0)), at_loc(f, 0)),
            (lines{"movlb high( f )", "rlcf f + 1, 0, 1"}));
  for (int rule : {1722, 1770})
    EXPECT_DEATH(listing(rule, tree_node(I_LT16S, nullptr, word_leaf(5)), x), "Internal compiler error");
  EXPECT_DEATH(listing(1886, tree_node(I_GT16S, word_leaf(0x8000)), x), "Internal compiler error");
  const attrib_record one = constant_record(FLOAT_CONST, gcnst_float(0x3F800000));
  for (int rule : {1718, 1768, 1852})
    EXPECT_DEATH(code(rule, x, one), "Internal compiler error");
  for (int rule : {1720, 1769, 1853})
    EXPECT_DEATH(code(rule, one, x), "Internal compiler error");
}

TEST_F(Compare16sActionsTest, EveryRuleEmitsAsManyOcodesAsItsStaticCost) {
  std::map<int, int> costs = rule_costs("genkr-compare");
  // The bit test of W against the other operand's sign costs one more than
  // its one ocode.
  const std::set<int> bit_tested = {1715, 1736, 1883, 1885};
  for (int first : {1713, 1831}) {
    for (int rule = first; rule <= (first == 1713 ? 1770 : 1886); rule++) {
      std::string text = _string[rule];
      SCOPED_TRACE(text);
      int32_t op = first == 1713 ? I_LT16S : I_GT16S;
      pcodell_t *node = text.find("(I_CNST16") != std::string::npos ? tree_node(op, word_leaf(0))
                                                                    : tree_node(op, nullptr, word_leaf(0));
      action_records in;
      // Banked locations, and general constants that are addresses (the
      // longest of the three constant variants).
      for (attrib_record &r : in.kid) {
        r = at_loc(f, 2);
        r.gcnst.type = RELOC_CONST;
        r.gcnst.value = gcnst_symbol(f);
      }
      EXPECT_EQ(list_length(run_action(2, rule, node, in).own.ilist) + (bit_tested.count(rule) ? 1 : 0),
                costs.at(rule));
    }
  }
}

TEST_F(Compare16sActionsTest, TheLabellerTakesTheZeroRulesOnlyForZero) {
  symbol_t *local = make_variable("local", FAR_RANGE);
  local->data.var.offset = 2;
  auto stack_word = [&] {
    pcodell_t *id = tree_node(I_IDSTK);
    id->data.expr.var.sym = local;
    return tree_node(I_IND16RAM16, id);
  };
  expect_picks({
      {tree_node(I_LT16S, stack_word(), word_leaf(0)), "bcarry", 1770},
      {tree_node(I_GT16S, word_leaf(0), stack_word()), "bcarry", 1886},
      {tree_node(I_LT16S, stack_word(), word_leaf(300)), "bncarry", 1768},
      // A constant below 256 is cheaper loaded into W, which is never
      // negative.
      {tree_node(I_LT16S, stack_word(), word_leaf(5)), "bncarry", 1736},
  });
  // x < 300 takes the general rule: 300 is not negative, so C starts clear.
  pcodell_t *jump = tree_node(I_IF, tree_node(I_LT16S, stack_word(), word_leaf(300)));
  jump->data.jmp.label = make_label("L");
  EXPECT_EQ(named(reduce_tree(jump)), (lines{"bcf STATUS, 0, 0", "movf 3, 0, 0", "bn 5", "movlw 44",
                                             "subwf 2, 0, 0", "movlw 1", "subwfb 3, 0, 0", "bnc L"}));
}

} // namespace
