// The 16-bit equality compares and zero tests through the action harness:
// golden listings of the literal-constant forms, the masked tests, the bank
// selections, the pushed, pointer and widened operands, the operands' code
// order and the stack-usage events; the static cost of every rule against
// what its action emits; the labeller's choices; and the checks that stop a
// rule given a tree it was not chosen for.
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
  // The empty braces initialise the whole record first, so no field but the type and value set
  // here carries anything into the action.
  attrib_record r{};
  r.gcnst.type = type;
  r.gcnst.value = value;
  return r;
}

// I_TST16(I_cop16(x, k)) with the sub-operator `cop`, the constant on the
// left when `constant_first`.
pcodell_t *masked(uint32_t k, uint32_t cop = B_AND, bool constant_first = false) {
  // The side without the constant stays null: the masked word reaches the action as a kid's
  // record, while the mask is taken from this tree.
  pcodell_t *op = constant_first ? tree_node(I_cop16, word_leaf(k)) : tree_node(I_cop16, nullptr, word_leaf(k));
  op->data.expr.cop = cop;
  return tree_node(I_TST16, op);
}

class Equal16ActionsTest : public ActionTest {};

// The answer is left in Z, set when the words are equal, and bnz jumps past the high byte once the
// low bytes differ. Its number is one more than the lines after it, so bnz 3 skips a movlw and an
// xorwf. In these rows a byte 0xFF under the complement rules needs only comf, whose result is 0
// for that value alone, and a byte 0 only movf.
TEST_F(Equal16ActionsTest, LiteralConstantsTestEachByteInItsShortestForm) {
  const attrib_record x = at_loc(f, 0);
  struct row {
    int rule;
    uint32_t k;
    lines code;
  };
  // For 0x1200 the low byte 0 takes movf alone and the high byte takes movlw 18 (0x12) and xorwf.
  // Rule 1896 reads through POSTINC0 and then POSTDEC0, so FSR0 is back on the low byte after both
  // reads, but one byte further when bnz is taken.
  const std::vector<row> rows = {
      {1893, 0xFFFF, {"movlb high( f )", "comf f, 0, 1", "bnz 2", "comf f + 1, 0, 1"}},
      {1894, 0x1200, {"movlb high( f )", "movf f, 0, 1", "bnz 3", "movlw 18", "xorwf f + 1, 0, 1"}},
      {1894, 0x0034, {"movlb high( f )", "movlw 52", "xorwf f, 0, 1", "bnz 2", "movf f + 1, 0, 1"}},
      {1894, 0x0000, {"movlb high( f )", "movf f, 0, 1", "bnz 2", "movf f + 1, 0, 1"}},
      {1896, 0x1234, {"movlw 52", "xorwf POSTINC0, 0, 0", "bnz 3", "movlw 18", "xorwf POSTDEC0, 0, 0"}},
      {1943, 0xFFFF, {"comf 0, 0, 0", "bnz 2", "comf 1, 0, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    // Rule 1943 compares a frame word, so its record has no symbol and the bare offsets 0 and 1
    // appear in the listing.
    const attrib_record kid = r.rule == 1943 ? at_loc(nullptr, 0) : x;
    EXPECT_EQ(listing(r.rule, tree_node(I_EQ16, nullptr, word_leaf(r.k)), kid), r.code);
  }
}

TEST_F(Equal16ActionsTest, MaskedTestsAndOneByteOfTheWord) {
  const attrib_record x = at_loc(nullptr, 2);
  // Only the byte that holds the mask bits is read. 0x0400 has its bit in the high byte, so offset
  // 2 becomes 3 and the literal is 0x04; 0x0010 stays at offset 2 with 16.
  EXPECT_EQ(listing(1955, masked(0x0400), x), (lines{"movf 3, 0, 0", "andlw 4"}));
  EXPECT_EQ(listing(1954, masked(0x0010), x), (lines{"movf 2, 0, 0", "andlw 16"}));
  EXPECT_EQ(listing(1963, masked(0x8000, B_AND, true), at_loc(f, 0)),
            (lines{"movlb high( f )", "movf f + 1, 0, 1", "andlw 128"}));
  // Program memory: the low byte in place, the high byte after a pre-increment.
  EXPECT_EQ(listing(1956, masked(0x0001), {}), (lines{"tblrd", "movf TABLAT, 0, 0", "andlw 1"}));
  // The pre-increment moves TBLPTR to the high byte and leaves it there, with no step back.
  EXPECT_EQ(listing(1957, masked(0x0100), {}), (lines{"tblrdpreinc", "movf TABLAT, 0, 0", "andlw 1"}));
  // A whole-word test needs no branch, since the OR of the two bytes is 0 only when both are 0.
  // POSTDEC0 undoes the step of POSTINC0.
  EXPECT_EQ(listing(1947, tree_node(I_TST16), {}), (lines{"movf POSTINC0, 0, 0", "iorwf POSTDEC0, 0, 0"}));
  EXPECT_EQ(listing(1946, tree_node(I_TST16), at_loc(f, 2)),
            (lines{"movlb high( f + 2 )", "movf f + 2, 0, 1", "iorwf f + 3, 0, 1"}));
}

TEST_F(Equal16ActionsTest, BankSelectionComesFirstOrBeforeTheFirstAccess) {
  // Both banked: one selection before each access.
  EXPECT_EQ(listing(1887, tree_node(I_EQ16), at_loc(f, 0), at_loc(s, 0)),
            (lines{"movlb high( s )", "movf s, 0, 1", "movlb high( f )", "xorwf f, 0, 1", "bnz 5",
                   "movlb high( s + 1 )", "movf s + 1, 0, 1", "movlb high( f + 1 )", "xorwf f + 1, 0, 1"}));
  // n needs no movlb, so the bank chosen for the low byte of f still holds for f + 1.
  EXPECT_EQ(listing(1889, tree_node(I_EQ16), at_loc(f, 0), at_loc(n, 0)),
            (lines{"movf n, 0, 0", "movlb high( f )", "xorwf f, 0, 1", "bnz 3", "movf n + 1, 0, 0",
                   "xorwf f + 1, 0, 1"}));
  EXPECT_EQ(listing(1892, tree_node(I_EQ16), at_loc(f, 0), constant(INT_CONST, gcnst_int(0x1234))),
            (lines{"movlw 52", "movlb high( f )", "xorwf f, 0, 1", "bnz 3", "movlw 18", "xorwf f + 1, 0, 1"}));
  // With the constant as the first kid the code is the same as for rule 1892, because equality
  // does not depend on the operands' order.
  EXPECT_EQ(listing(1897, tree_node(I_EQ16), constant(INT_CONST, gcnst_int(0x1234)), at_loc(f, 0)),
            (lines{"movlw 52", "movlb high( f )", "xorwf f, 0, 1", "bnz 3", "movlw 18", "xorwf f + 1, 0, 1"}));
  // Here the selection comes before the frame byte is loaded, where rules 1889 and 1892 load W
  // first.
  EXPECT_EQ(listing(1912, tree_node(I_EQ16), at_loc(f, 0), at_loc(nullptr, 4)),
            (lines{"movlb high( f )", "movf 4, 0, 0", "xorwf f, 0, 1", "bnz 3", "movf 5, 0, 0",
                   "xorwf f + 1, 0, 1"}));
}

TEST_F(Equal16ActionsTest, WidenedBytesTestTheOtherHighByte) {
  // An empty record serves for an operand found in W or through TBLPTR: the rule itself says where
  // it is, so there is no location to give.
  const attrib_record x = at_loc(nullptr, 2), none{};
  // The second operand is a zero-extended byte, so its high byte is 0 and movf on f + 1 is enough
  // to compare it.
  EXPECT_EQ(listing(1926, tree_node(I_EQ16), at_loc(f, 0), x),
            (lines{"movlb high( f )", "movf 2, 0, 0", "xorwf f, 0, 1", "bnz 2", "movf f + 1, 0, 1"}));
  // The byte at 2 is sign-extended: W becomes 0, or 255 when bit 7 is set, before it meets the
  // high byte from program memory. A byte 0x80 thus equals the word 0xFF80 and not 0x0080.
  EXPECT_EQ(listing(1933, tree_node(I_EQ16), x, none),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "xorwf 2, 0, 0", "bnz 6", "movlw 0", "btfbc [2], 7 --> 2",
                   "movlw 255", "tblrdpostdec", "xorwf TABLAT, 0, 0"}));
  // W sign-extended: bit 7 of the word's low byte, equal to W's on that path.
  EXPECT_EQ(listing(1939, tree_node(I_EQ16), x, with_code(none, 9)),
            (lines{"movlw 9", "xorwf 2, 0, 0", "bnz 5", "movlw 0", "btfbc [2], 7 --> 2", "movlw 255",
                   "xorwf 3, 0, 0"}));
  EXPECT_EQ(listing(1942, tree_node(I_EQ16), with_code(none, 9), x),
            (lines{"movlw 9", "xorwf 2, 0, 0", "bnz 2", "movf 3, 0, 0"}));
}

TEST_F(Equal16ActionsTest, RegisterHeldOperandsCodeComesLast) {
  const attrib_record x = at_loc(nullptr, 2);
  // with_code gives an operand code that shows as movlw with its number. The operand in PRODL is
  // the first kid, yet its movlw 1 follows movlw 2, so the other operand's code never runs between
  // loading PRODL and comparing it.
  EXPECT_EQ(listing(1902, tree_node(I_EQ16), with_code(at_loc(PRODLsym, 0), 1), with_code(x, 2)),
            (lines{"movlw 2", "movlw 1", "movf 2, 0, 0", "xorwf PRODL, 0, 0", "bnz 3", "movf 3, 0, 0",
                   "xorwf PRODL + 1, 0, 0"}));
  // n is an ordinary variable, so the operands' code keeps the order of the kids.
  EXPECT_EQ(listing(1910, tree_node(I_EQ16), with_code(at_loc(n, 0), 1), with_code(x, 2)),
            (lines{"movlw 1", "movlw 2", "movf 2, 0, 0", "xorwf n, 0, 0", "bnz 3", "movf 3, 0, 0",
                   "xorwf n + 1, 0, 0"}));
}

TEST_F(Equal16ActionsTest, APushedWordIsPoppedBeforeTheBranchWithTwoEvents) {
  struct row {
    int rule;
    lines code;
  };
  // FSR1 points one past the pushed word, so the high byte is compared first. With the word at
  // 0x600, FSR1 goes from 0x602 to 0x601 by subfsr and to 0x600 by POSTDEC1, and INDF1 then reads
  // the low byte. Both bytes are popped before bnz, so FSR1 ends the same on either path.
  const std::vector<row> rows = {
      {1903,
       {"subfsr 1, 1", "movf POSTDEC1, 0, 0", "xorwf 3, 0, 0", "bnz 3", "movf INDF1, 0, 0", "xorwf 2, 0, 0"}},
      {1904,
       {"subfsr 1, 1", "movf 3, 0, 0", "xorwf POSTDEC1, 0, 0", "bnz 3", "movf 2, 0, 0", "xorwf INDF1, 0, 0"}},
      {1917, {"subfsr 1, 1", "movf POSTDEC1, 0, 0", "bnz 3", "movf INDF1, 0, 0", "xorwf 2, 0, 0"}},
      {1930,
       {"subfsr 1, 1", "movlw 0", "btfbc [2], 7 --> 2", "movlw 255", "xorwf POSTDEC1, 0, 0", "bnz 3",
        "movf 2, 0, 0", "xorwf INDF1, 0, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    clear_stack_events();
    // Stack events are recorded only while this flag is set. The list was emptied just before, so
    // the two events expected below belong to this action alone.
    stk_analysis_flag = 1;
    action_records in;
    // Both kids get the frame slot, so the operand that is not pushed finds it whichever side it
    // is on.
    in.kid[0] = at_loc(nullptr, 2);
    in.kid[1] = at_loc(nullptr, 2);
    ocode *list = run_action(2, r.rule, tree_node(I_EQ16), in).own.ilist;
    stk_analysis_flag = 0;
    EXPECT_EQ(named(list), r.code);
    std::vector<stack_event> events = stack_events();
    ASSERT_EQ(events.size(), 2u);
    // The pop, then the read through POSTDEC1.
    const ocode *postdec = list;
    // The position differs by rule: POSTDEC1 is on the second line for rule 1903 but the third for
    // 1904, so the element is searched for by its text.
    while (named(postdec).at(0).find("POSTDEC1") == std::string::npos)
      postdec = postdec->next;
    EXPECT_EQ(events[0].delta, -1);
    EXPECT_EQ(events[0].at, list->id);
    EXPECT_EQ(events[1].delta, -1);
    EXPECT_EQ(events[1].at, postdec->id);
  }
  clear_stack_events();
}

TEST_F(Equal16ActionsTest, EveryRuleEmitsAsManyOcodesAsItsStaticCost) {
  // The rules tested here are spread over two rule files, so their costs are joined into one map.
  std::map<int, int> costs = rule_costs("genkr-compare");
  for (const auto &[rule, cost] : rule_costs("genkr-logic"))
    costs[rule] = cost;
  for (int rule = 1887; rule <= 1968; rule++) {
    std::string text = _string[rule];
    SCOPED_TRACE(text);
    bool test = text.find("I_TST16") != std::string::npos;
    // Literal rules: a constant with one non-zero byte costs one more.
    uint32_t k = rule == 1893 || rule == 1943 ? 0xFFFF : 0x0100;
    pcodell_t *node = tree_node(I_EQ16, nullptr, word_leaf(k));
    int extra = text.find("I_CNST16") != std::string::npos && rule != 1893 && rule != 1943 ? 1 : 0;
    if (test) {
      // From 1948 on, the masked rules alternate between the low and the high byte: 1954 tests the
      // low one, 1955 the high one. The mask must lie in the tested byte or the action stops.
      bool low = (rule - 1948) % 2 == 0;
      node = text.find("I_cop16") == std::string::npos
                 ? tree_node(I_TST16)
                 : masked(low ? 0x0001 : 0x0100, B_AND, text.find("I_cop16(I_CNST16") != std::string::npos);
      // The masked rules name I_CNST16 too, but their code has the same length for each mask used
      // here.
      extra = 0;
    }
    action_records in;
    // Each record holds both a location and an address constant, so a kid can serve as either,
    // whatever the rule reads from it.
    for (attrib_record &r : in.kid) {
      r = at_loc(f, 0);
      r.gcnst.type = RELOC_CONST;
      r.gcnst.value = gcnst_symbol(f);
    }
    if (text.find("stk") != std::string::npos && text.find("ram16") == std::string::npos)
      in.kid[0] = in.kid[1] = at_loc(nullptr, 2);
    // at() throws for a rule that neither cost table lists, so a missing rule fails the test
    // instead of counting as cost 0.
    EXPECT_EQ(list_length(run_action(2, rule, node, in).own.ilist), costs.at(rule) + extra);
  }
}

TEST_F(Equal16ActionsTest, TheLabellerTakesTheComplementRuleOnlyForAllOnes) {
  symbol_t *local = make_variable("local", FAR_RANGE);
  local->data.var.offset = 2;
  // Each call builds new nodes, so no two trees in the table share a stack word.
  auto stack_word = [&] {
    pcodell_t *id = tree_node(I_IDSTK);
    id->data.expr.var.sym = local;
    return tree_node(I_IND16RAM16, id);
  };
  pcodell_t *and_high = tree_node(I_cop16, stack_word(), word_leaf(0x0400));
  and_high->data.expr.cop = B_AND;
  // A mask of 0 leaves either byte free to be ignored, so both masked rules would fit; the
  // expected pick is the low-byte rule 1954.
  pcodell_t *and_both = tree_node(I_cop16, stack_word(), word_leaf(0x0000));
  and_both->data.expr.cop = B_AND;
  expect_picks({
      {tree_node(I_EQ16, banked_word(f), word_leaf(0xFFFF)), "bzero", 1893},
      {tree_node(I_EQ16, banked_word(f), word_leaf(0x1200)), "bzero", 1894},
      {tree_node(I_EQ16, stack_word(), word_leaf(0xFFFF)), "bzero", 1943},
      {tree_node(I_EQ16, stack_word(), word_leaf(0x1200)), "bzero", 1944},
      {tree_node(I_TST16, and_high), "bnzero", 1955},
      {tree_node(I_TST16, and_both), "bnzero", 1954},
  });
}

TEST_F(Equal16ActionsTest, RulesStopOnATreeTheyWereNotChosenFor) {
  // EXPECT_DEATH runs each listing in a child process, so the compiler's fatal error ends that
  // process and the next check still runs.
  const attrib_record x = at_loc(nullptr, 2);
  // The complement rules need all ones.
  EXPECT_DEATH(listing(1893, tree_node(I_EQ16, nullptr, word_leaf(0xFFFE)), at_loc(f, 0)),
               "Internal compiler error");
  // The low byte is all ones here, so it is the high byte that must stop the rule.
  EXPECT_DEATH(listing(1943, tree_node(I_EQ16, nullptr, word_leaf(0x00FF)), x), "Internal compiler error");
  // A masked test needs an AND whose ignored byte is 0.
  EXPECT_DEATH(listing(1954, masked(0x0010, B_OR), x), "Internal compiler error");
  // Rule 1954 reads the low byte only, so bit 8 of 0x0110 would drop out of the test unnoticed.
  EXPECT_DEATH(listing(1954, masked(0x0110), x), "Internal compiler error");
  // This is the opposite case: rule 1965 reads the high byte, and the 0x01 in the low byte would
  // be lost.
  EXPECT_DEATH(listing(1965, masked(0x0401, B_AND, true), x), "Internal compiler error");
  // A floating-point general constant.
  EXPECT_DEATH(listing(1913, tree_node(I_EQ16), x, constant(FLOAT_CONST, gcnst_float(0x3F800000))),
               "Internal compiler error");
}

} // namespace
