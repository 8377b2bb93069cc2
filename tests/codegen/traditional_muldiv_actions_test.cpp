// The traditional grammar's 16- to 32-bit multiplication, division and
// remainder actions through the action harness: the library rules with
// their operand order and sign fix-ups, the in-line forms, the targets the
// pass-0 and pass-1 actions hand down, and the 24-bit operations with a
// value in the library's registers.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Runs single rule actions outside a full tree reduction and compares their listings text for
// text. In those listings with_code(record, N) shows up as "movlw N", which marks where a kid's
// own code lands, and a "word2" line is the second word of the instruction above it, holding the
// destination of a movff. The last operand of a file-register instruction is 0 for the access bank
// and 1 for the selected bank, so a banked operand needs a movlb in force.
class TraditionalMuldivActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
    t = make_variable("t", FAR_RANGE);
  }
  // The listing of rule's pass-2 action with the own record and the kids.
  static lines code(int rule, pcodell_t *node, const attrib_record &own, const attrib_record &k0,
                    const attrib_record &k1 = {}) {
    return named(pass2_code(rule, node, own, k0, k1));
  }
  // A third banked word beside f and s, so that a product can have a target distinct from both
  // operands. It is made after the base SetUp and so belongs to the current test only.
  symbol_t *t = nullptr;
};

// Two's complement of a 16-bit remainder. negf sets the carry only when the low byte is 0, and
// neither comf nor movlw touches the carry, so addwfc can still add it to the high byte. 0x0100
// gives low 0x00 with carry 1 and high 0xFE + 1, so 0xFF00; 0x0005 gives 0xFB with carry 0 and
// high 0xFF.
const lines kNegateRemainder = {"negf __REMB1, 0", "comf __REMB1 + 1, 1, 0", "movlw 0",
                                "addwfc __REMB1 + 1, 1, 0"};

// a followed by b.
lines join(lines a, const lines &b) {
  // a is the function's own copy, so the shared constant lists passed in stay as they are.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(TraditionalMuldivActionsTest, TheProductOfThreeBankedWordsUsesTheMultiplierThreeTimes) {
  lines got = code(1105, tree_node(I_MUL16S), at_loc(t, 0), with_code(at_loc(f, 0), 1),
                   with_code(at_loc(s, 2), 2));
  // High byte times high byte would only reach bit 16 and up, so three partial products do. For
  // 0x0102 * 0x0304: 2 * 4 = 8 fills the low byte, then 1 * 4 and 2 * 3 are added into the high
  // byte, giving 0x0A08. mulwf leaves W alone, so the low byte of s serves two multiplications;
  // the additions then overwrite W, and s + 3 has to be loaded.
  EXPECT_EQ(got, (lines{"movlw 1",
                        "movlw 2",
                        "movlb high( f )",
                        "movff s + 2",
                        "word2 WREG",
                        "mulwf f, 1",
                        "movff PRODL",
                        "word2 t",
                        "movff PRODH",
                        "word2 t + 1",
                        "mulwf f + 1, 1",
                        "movf PRODL, 0, 0",
                        "movlb high( t + 1 )",
                        "addwf t + 1, 1, 1",
                        "movff s + 3",
                        "word2 WREG",
                        "movlb high( f )",
                        "mulwf f, 1",
                        "movf PRODL, 0, 0",
                        "movlb high( t + 1 )",
                        "addwf t + 1, 1, 1"}));
  int multiplies = 0;
  for (const std::string &line : got) {
    // rfind with position 0 matches only at the start of the line, and the comparison adds 0 or 1.
    multiplies += line.rfind("mulwf", 0) == 0;
    EXPECT_EQ(line.find("call"), std::string::npos) << line;
  }
  EXPECT_EQ(multiplies, 3);
}

TEST_F(TraditionalMuldivActionsTest, AFrameValueTimesMinusOneIsNegatedInTheTarget) {
  // At the frame base the word is read without an index: POSTINC2 steps FSR2 up after the low byte
  // and POSTDEC2 brings it back after the high one. Both movffs must stay paired, or FSR2 would
  // end one off.
  EXPECT_EQ(code(1114, tree_node(I_MUL16S), at_loc(n, 2), with_code(at_loc(nullptr, 0), 1)),
            (lines{"movlw 1", "movff POSTINC2", "word2 n + 2", "movff POSTDEC2", "word2 n + 3", "movlw 0",
                   "negf n + 2, 0", "comf n + 3, 1, 0", "addwfc n + 3, 1, 0"}));
  // PLUSW2 takes W as a signed offset, so -3 and -2 appear as 253 and 254. Here W holds the index
  // during the copy, so its 0 for the addwfc can only be loaded afterwards.
  EXPECT_EQ(code(1115, tree_node(I_MUL16S), at_loc(n, 2), at_loc(nullptr, -3)),
            (lines{"movlw 253", "movff PLUSW2", "word2 n + 2", "movlw 254", "movff PLUSW2", "word2 n + 3",
                   "negf n + 2, 0", "comf n + 3, 1, 0", "movlw 0", "addwfc n + 3, 1, 0"}));
}

TEST_F(TraditionalMuldivActionsTest, ABytesProductAndQuotientByTwoKeepTheCarryOfItsTopBit) {
  struct row {
    int rule;
    symbol_t *target;
    int32_t k;
    lines expected;
  };
  // Doubling a byte into a word. rlcf moves bit 7 into the carry and the stale carry into bit 0,
  // which andlw 254 clears without touching the carry; the second rlcf then shifts that carry into
  // the cleared high byte. 0x81 becomes 0x02 with carry 1, so 0x0102. The bank select and clrf
  // leave the carry alone too.
  const lines banked_doubled = {"movlb high( f )", "clrf f + 1, 1",    "rlcf WREG, 0, 0",
                                "andlw 254",       "rlcf f + 1, 1, 1", "movwf f, 1"};
  // The halving rows work the other way round: rrcf brings the stale carry into bit 7 and andlw
  // 127 removes it, so 0x81 gives 0x40 and the high byte stays 0. Row 1119 clears n + 1 after the
  // first rotate, which is harmless because clrf does not change the carry.
  const std::vector<row> rows = {
      {1116, f, 0, banked_doubled},
      {1136, f, 0, banked_doubled},
      {1120, n, 0, {"clrf n + 1, 0", "rlcf WREG, 0, 0", "andlw 254", "rlcf n + 1, 1, 0", "movwf n, 0"}},
      {1137, n, 0, {"clrf n + 1, 0", "rlcf WREG, 0, 0", "andlw 254", "rlcf n + 1, 1, 0", "movwf n, 0"}},
      {1117,
       n,
       3,
       {"movlw 3", "clrf n + 1, 0", "rlcf PLUSW2, 0, 0", "andlw 254", "rlcf n + 1, 1, 0", "movwf n, 0"}},
      {1118, n, 0, {"clrf n + 1, 0", "rlcf INDF2, 0, 0", "andlw 254", "rlcf n + 1, 1, 0", "movwf n, 0"}},
      {1119, n, 0, {"rlcf INDF0, 0, 0", "clrf n + 1, 0", "andlw 254", "rlcf n + 1, 1, 0", "movwf n, 0"}},
      {1149, f, 0, {"movlb high( f )", "clrf f + 1, 1", "rrcf WREG, 0, 0", "andlw 127", "movwf f, 1"}},
      {1162, f, 0, {"movlb high( f )", "clrf f + 1, 1", "rrcf WREG, 0, 0", "andlw 127", "movwf f, 1"}},
      {1150, n, 0, {"clrf n + 1, 0", "rrcf WREG, 0, 0", "andlw 127", "movwf n, 0"}},
      {1163, n, 0, {"clrf n + 1, 0", "rrcf WREG, 0, 0", "andlw 127", "movwf n, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    // Each kid carries marker 9, which must come first: the kid's code has to have run before its
    // byte is read. r.k matters only as the frame offset of the kid, as in row 1117.
    EXPECT_EQ(code(r.rule, tree_node(I_NOP), at_loc(r.target, 0), with_code(at_loc(nullptr, r.k), 9)),
              join({"movlw 9"}, r.expected));
  }
  // The constant comes from the node's second child, not from a kid record, and 255 is the largest
  // that mullw can hold. No target is given, as the product is left in PRODH:PRODL.
  EXPECT_EQ(code(1121, tree_node(I_MUL16S, nullptr, word_leaf(255)), {}, with_code({}, 9)),
            (lines{"movlw 9", "mullw 255"}));
}

TEST_F(TraditionalMuldivActionsTest, RulesForcedForAnotherConstantStop) {
  // mullw has an 8-bit literal: 300 would be cut to 44, and 0x100 in the next check to 0. The
  // action has to stop instead of emitting a wrong product.
  EXPECT_DEATH(code(1121, tree_node(I_MUL16S, nullptr, word_leaf(300)), {}, {}), "Internal compiler error");
  EXPECT_DEATH(code(1138, tree_node(I_MUL16U, nullptr, word_leaf(0x100)), {}, {}), "Internal compiler error");
  // The high byte is the quotient for a divisor of 256 only: 510 / 255 is 2, but the high byte of
  // 510 (0x01FE) is 1.
  pcodell_t *by255 = tree_node(I_C16TO8, tree_node(I_DIV16U, nullptr, word_leaf(255)));
  EXPECT_DEATH(code(1164, by255, {}, at_loc(f, 0)), "Internal compiler error");
}

TEST_F(TraditionalMuldivActionsTest, AQuotientBy256CutTo8BitsIsTheDividendsHighByteWhereItLies) {
  for (int rule : {1151, 1152, 1153, 1164, 1165, 1166}) {
    SCOPED_TRACE(rule);
    rule_parts parts = split_rule(rule);
    // The division sits inside the operand pattern of the cut to 8 bits, so its signedness is read
    // from the rule's text and the node is built to match.
    int32_t op = parts.operands[0].find("DIV16S") != std::string::npos ? I_DIV16S : I_DIV16U;
    pcodell_t *node = tree_node(I_C16TO8, tree_node(op, nullptr, word_leaf(256)));
    bool frame = parts.lhs == "v8stk";
    action_records in;
    in.kid[0] = with_code(at_loc(frame ? nullptr : f, 4), 9);
    in.kid[0].size = 2;
    attrib_record out = run_action(2, rule, node, in).own;
    EXPECT_EQ(out.loc.sym, frame ? nullptr : f);
    // Words are stored low byte first, so the high byte of the word at 4 lies at 5: 0x1234 / 256
    // is 0x12, found there with no instruction added. The size stays the kid's 2.
    EXPECT_EQ(out.loc.offset, 5);
    EXPECT_EQ(out.size, 2);
    EXPECT_EQ(named(out.ilist), (lines{"movlw 9"}));
  }
}

TEST_F(TraditionalMuldivActionsTest, LibraryRulesJoinTheMemoryOperandsCodeBeforeTheRegisterOperands) {
  // Register operand kid 0 (aarg16) or kid 1 (barg16): the memory operand's
  // code (marker 2) comes first either way.
  EXPECT_EQ(code(1093, tree_node(I_MUL16S), {}, with_code(library_kid("aarg16"), 1), with_code(at_loc(f, 0), 2)),
            (lines{"movlw 2", "movlw 1", "movff f", "word2 __BARGB1", "movff f + 1", "word2 __BARGB1 + 1",
                   "call FXM1616S, 0", "word2 FXM1616S"}));
  EXPECT_EQ(code(1132, tree_node(I_MUL16U), {}, with_code(at_loc(nullptr, 0), 2),
                 with_code(library_kid("barg16"), 1)),
            (lines{"movlw 2", "movlw 1", "movff POSTINC2", "word2 __AARGB1", "movff POSTDEC2",
                   "word2 __AARGB1 + 1", "call FXM1616U, 0", "word2 FXM1616U"}));
  EXPECT_EQ(code(1159, tree_node(I_DIV16U), {}, with_code(at_loc(nullptr, -4), 2),
                 with_code(library_kid("barg16"), 1)),
            (lines{"movlw 2", "movlw 1", "movlw 252", "movff PLUSW2", "word2 __AARGB1", "movlw 253",
                   "movff PLUSW2", "word2 __AARGB1 + 1", "call FXD1616U, 0", "word2 FXD1616U"}));
  // A signed quotient into a target joins the divisor's code before the
  // dividend's in __AARGB1, whose value a call in the divisor would lose.
  EXPECT_EQ(code(1146, tree_node(I_DIV16S), at_loc(n, 0), with_code(library_kid("aarg16"), 1),
                 with_code(at_loc(nullptr, 0), 2)),
            (lines{"movlw 2", "movlw 1", "movff POSTINC2", "word2 __BARGB1", "movff POSTDEC2",
                   "word2 __BARGB1 + 1", "call FXD1616S, 0", "word2 FXD1616S", "movff __AARGB1", "word2 n",
                   "movff __AARGB1 + 1", "word2 n + 1"}));
  // Away from the base each byte needs its own index in W, 6 and then 7, and FSR2 does not move.
  // The quotient comes back in __AARGB1, where the dividend was, and is copied to the target after
  // the call.
  EXPECT_EQ(code(1145, tree_node(I_DIV16S), at_loc(n, 0), with_code(library_kid("aarg16"), 1),
                 with_code(at_loc(nullptr, 6), 2)),
            (lines{"movlw 2", "movlw 1", "movlw 6", "movff PLUSW2", "word2 __BARGB1", "movlw 7", "movff PLUSW2",
                   "word2 __BARGB1 + 1", "call FXD1616S, 0", "word2 FXD1616S", "movff __AARGB1", "word2 n",
                   "movff __AARGB1 + 1", "word2 n + 1"}));
}

TEST_F(TraditionalMuldivActionsTest, SignedRemaindersTestTheDivisorsSignWhereItLies) {
  // In the lists below the branch is taken when the divisor's bit 7 is clear. Its distance of 5
  // passes the four instructions of kNegateRemainder, so the negation runs only for a negative
  // divisor; adding an instruction to the fix-up changes that distance.
  const lines call = {"call FXD1616S, 0", "word2 FXD1616S"};
  // At the frame base the high byte is read through INDF2, FSR2 staying one
  // up until the test on POSTDEC2 brings it back.
  EXPECT_EQ(code(1169, tree_node(I_MOD16S), {}, library_kid("aarg16"), at_loc(nullptr, 0)),
            join(join({"movff POSTINC2", "word2 __BARGB1", "movff INDF2", "word2 __BARGB1 + 1"}, call),
                 join({"btfbc POSTDEC2+0, 7, 0 --> 5"}, kNegateRemainder)));
  EXPECT_EQ(code(1167, tree_node(I_MOD16S), {}, library_kid("aarg16"), at_loc(n, 0)),
            join(join({"movff n", "word2 __BARGB1", "movff n + 1", "word2 __BARGB1 + 1"}, call),
                 join({"btfbc n+1, 7, 0 --> 5"}, kNegateRemainder)));
  // movff addresses f in full and selects no bank, so the bit test on f + 1 needs its own movlb,
  // placed after the call.
  EXPECT_EQ(code(1168, tree_node(I_MOD16S), {}, library_kid("aarg16"), at_loc(f, 0)),
            join(join({"movff f", "word2 __BARGB1", "movff f + 1", "word2 __BARGB1 + 1"}, call),
                 join({"movlb high( f )", "btfbc f+1, 7, 1 --> 5"}, kNegateRemainder)));
  // The index 5 is loaded again after the call, since the test through PLUSW2 depends on W and the
  // library routine need not preserve it.
  EXPECT_EQ(code(1170, tree_node(I_MOD16S), {}, library_kid("aarg16"), at_loc(nullptr, 4)),
            join(join({"movlw 4", "movff PLUSW2", "word2 __BARGB1", "movlw 5", "movff PLUSW2",
                       "word2 __BARGB1 + 1"},
                      call),
                 join({"movlw 5", "btfbc PLUSW2+0, 7, 0 --> 5"}, kNegateRemainder)));
  // The divisor already in __BARGB1 leaves its sign in TABLAT.
  EXPECT_EQ(code(1171, tree_node(I_MOD16S), {}, at_loc(f, 0), library_kid("barg16")),
            join(join({"movff f", "word2 __AARGB1", "movff f + 1", "word2 __AARGB1 + 1", "movff __BARGB1 + 1",
                       "word2 TABLAT"},
                      call),
                 join({"btfbc TABLAT+0, 7, 0 --> 5"}, kNegateRemainder)));
  // An unsigned remainder has no fix-up.
  EXPECT_EQ(code(1177, tree_node(I_MOD16U), {}, library_kid("aarg16"), at_loc(nullptr, 0)),
            (lines{"movff POSTINC2", "word2 __BARGB1", "movff POSTDEC2", "word2 __BARGB1 + 1", "call FXD1616U, 0",
                   "word2 FXD1616U"}));
}

TEST_F(TraditionalMuldivActionsTest, TargetsAreHandedToTheKidThatComputesIntoThem) {
  attrib_record target = at_loc(f, 6);
  // The constant on the right: the target to kid 0 in pass 0; on the left:
  // to kid 1 in pass 1.
  for (int rule : {1114, 1147, 1183, 1302, 1341, 1454, 1455, 1468, 1470, 1478, 1486, 1494, 1502}) {
    SCOPED_TRACE(rule);
    action_records out = run_action(0, rule, tree_node(I_NOP), {target, {}});
    EXPECT_EQ(out.kid[0].loc.sym, f);
    EXPECT_EQ(out.kid[0].loc.offset, 6);
  }
  for (int rule : {1304, 1305, 1316, 1317, 1456, 1457, 1471, 1472}) {
    SCOPED_TRACE(rule);
    action_records out = run_action(1, rule, tree_node(I_NOP), {target, {}});
    EXPECT_EQ(out.kid[1].loc.sym, f);
    EXPECT_EQ(out.kid[1].loc.offset, 6);
    // In pass 1 only kid 1's record may receive the target; kid 0 must be left without one.
    EXPECT_EQ(out.kid[0].loc.sym, nullptr);
  }
  // The first operand into __AARGB3, rule 1504's divisor into __BARGB3.
  for (int rule : {1459, 1473, 1480, 1489, 1496, 1503}) {
    SCOPED_TRACE(rule);
    action_records out = run_action(0, rule, tree_node(I_NOP), {target, {}});
    EXPECT_EQ(out.kid[0].loc.sym, AARGB3sym);
    EXPECT_EQ(out.kid[0].loc.offset, 0);
  }
  // Kid 1 starts out as s + 3, as if something else had used its record. Both passes must replace
  // it with __BARGB3, because reducing the dividend between them can overwrite what pass 0 handed
  // down.
  for (int pass : {0, 1}) {
    action_records in{target, {}};
    in.kid[1] = at_loc(s, 3);
    action_records out = run_action(pass, 1504, tree_node(I_NOP), in);
    EXPECT_EQ(out.kid[1].loc.sym, BARGB3sym);
    EXPECT_EQ(out.kid[1].loc.offset, 0);
  }
}

TEST_F(TraditionalMuldivActionsTest, AConstantDividendThatUsesTheDivisorsRecordLeavesTheDivisorInB) {
  // (s = 1000) % 0x11223344 with the divisor computed into its target: the
  // dividend's assignment reduces its address into the record that rule
  // 1504 handed the divisor in pass 0.
  plan dividend{442,
                tree_node(I_MOV32),
                {plan_leaf(at_loc(s, 0)), plan_leaf(constant_record(INT_CONST, gcnst_int(1000)))}};
  plan divisor{210, tree_node(I_NOP), {plan_leaf(constant_record(INT_CONST, gcnst_int(0x11223344)))}};
  lines got = named(reduce_plan(plan{1504, tree_node(I_MOD32U), {dividend, divisor}}));
  // 0x11223344 low byte first: 0x44, 0x33, 0x22, 0x11 are 68, 51, 34 and 17.
  const lines into_b = {"movlw 68", "movwf __BARGB3, 0",     "movlw 51", "movwf __BARGB3 + 1, 0",
                        "movlw 34", "movwf __BARGB3 + 2, 0", "movlw 17", "movwf __BARGB3 + 3, 0"};
  // 1000 is 0x03E8, so 232 and 3, with the upper two bytes cleared. These moves follow the
  // divisor's code and stand directly before the call.
  const lines dividend_into_a = {"movlw 232",
                                 "movwf __AARGB3, 0",
                                 "movlw 3",
                                 "movwf __AARGB3 + 1, 0",
                                 "clrf __AARGB3 + 2, 0",
                                 "clrf __AARGB3 + 3, 0",
                                 "call FXD3232U, 0",
                                 "word2 FXD3232U"};
  // Guards the iterator arithmetic below, which would run before the start of a shorter list. Only
  // the tail is compared; the code of the assignment to s comes earlier and is not pinned here.
  ASSERT_GE(got.size(), into_b.size() + dividend_into_a.size());
  EXPECT_EQ(lines(got.end() - static_cast<long>(into_b.size() + dividend_into_a.size()), got.end()),
            join(into_b, dividend_into_a));
}

TEST_F(TraditionalMuldivActionsTest, ASignedRemainderByAConstantNegatesOnlyForANegativeDivisor) {
  attrib_record by_minus7{}, by7{};
  by_minus7.icnst = -7;
  by7.icnst = 7;
  lines minus = code(1496, tree_node(I_MOD32S), {}, library_kid("aarg32"), by_minus7);
  // The carry has to ripple through three complemented bytes, so the comf instructions all come
  // before the additions. For 0x00010000 the low byte gives carry 1, the next goes 0xFF + 1 = 0x00
  // with carry 1, then 0xFE + 1 = 0xFF, giving 0xFFFF0000.
  const lines negation = {
      "negf __REMB3, 0", "comf __REMB3 + 1, 1, 0",   "comf __REMB3 + 2, 1, 0",   "comf __REMB3 + 3, 1, 0",
      "movlw 0",         "addwfc __REMB3 + 1, 1, 0", "addwfc __REMB3 + 2, 1, 0", "addwfc __REMB3 + 3, 1, 0"};
  // -7 is 0xFFFFFFF9: 249 in the low byte and setf for the other three. The constant's sign is
  // known when the code is generated, so the negation follows without a run-time test.
  EXPECT_EQ(minus, join({"movlw 249", "movwf __BARGB3, 0", "setf __BARGB3 + 1, 0", "setf __BARGB3 + 2, 0",
                         "setf __BARGB3 + 3, 0", "call FXD3232S, 0", "word2 FXD3232S"},
                        negation));
  EXPECT_EQ(code(1496, tree_node(I_MOD32S), {}, library_kid("aarg32"), by7),
            (lines{"movlw 7", "movwf __BARGB3, 0", "clrf __BARGB3 + 1, 0", "clrf __BARGB3 + 2, 0",
                   "clrf __BARGB3 + 3, 0", "call FXD3232S, 0", "word2 FXD3232S"}));
}

TEST_F(TraditionalMuldivActionsTest, ATwentyFourBitSumWithALibraryValueSelectsOnlyABankedTargetsBank) {
  pcodell_t *node = tree_node(I_cop24);
  node->data.expr.cop = B_ADD;
  // rule 1232: rv24ram8: I_cop24(v24ram8,s24ram8), the library value last.
  EXPECT_EQ(code(1232, node, at_loc(n, 8), with_code(at_loc(n, 1), 1), with_code(library_kid("aarg24"), 2)),
            (lines{"movlw 1", "movlw 2", "movf n + 1, 0, 0", "addwf __AARGB2, 0, 0", "movwf n + 8, 0",
                   "movf n + 2, 0, 0", "addwfc __AARGB2 + 1, 0, 0", "movwf n + 9, 0", "movf n + 3, 0, 0",
                   "addwfc __AARGB2 + 2, 0, 0", "movwf n + 10, 0"}));
  // rule 1238: rv24ram16: I_cop24(s24ram8,v24ram8): kid 1's code first.
  EXPECT_EQ(code(1238, node, at_loc(t, 0), with_code(library_kid("aarg24"), 2), with_code(at_loc(n, 1), 1)),
            (lines{"movlw 1", "movlw 2", "movf __AARGB2, 0, 0", "addwf n + 1, 0, 0", "movlb high( t )",
                   "movwf t, 1", "movf __AARGB2 + 1, 0, 0", "addwfc n + 2, 0, 0", "movlb high( t + 1 )",
                   "movwf t + 1, 1", "movf __AARGB2 + 2, 0, 0", "addwfc n + 3, 0, 0", "movlb high( t + 2 )",
                   "movwf t + 2, 1"}));
}

TEST_F(TraditionalMuldivActionsTest, LibraryResultsNameTheirFirstRegister) {
  // The own location of every library rule with two operands in registers
  // or memory is the first register of its result class, as the chain
  // rules out of that class read it.
  int rules = 0;
  for (int rule = 1093; rule <= 1504; rule++) {
    rule_parts parts = split_rule(rule);
    bool library_result = parts.lhs.rfind("aarg", 0) == 0 || parts.lhs.rfind("rem", 0) == 0;
    // Keeps the rules with exactly two operands, neither a constant.
    if (!library_result || parts.operands.size() != 2 || parts.operands[0].find("cnst") != std::string::npos ||
        parts.operands[1].find("cnst") != std::string::npos)
      continue;
    SCOPED_TRACE(rule);
    action_records in;
    for (int k = 0; k < 2; k++) {
      const std::string &cls = parts.operands[k];
      // Only the result's location is checked, not the code, so any plausible address will do:
      // frame offset 2 for a stack operand, f for a variable.
      in.kid[k] = cls.find("arg") != std::string::npos   ? library_kid(cls)
                  : cls.find("stk") != std::string::npos ? at_loc(nullptr, 2)
                                                         : at_loc(f, 0);
    }
    attrib_record out = run_action(2, rule, tree_node(I_NOP), in).own;
    EXPECT_EQ(out.loc.sym, library_kid(parts.lhs).loc.sym);
    EXPECT_EQ(out.loc.offset, 0);
    rules++;
  }
  // Pins how many rules passed the filter, 113 in total, so that a change in the rule texts cannot
  // quietly empty the loop.
  EXPECT_EQ(rules, 49 + 32 + 32);
}

} // namespace
