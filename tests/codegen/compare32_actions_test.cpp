// The 32-bit compares and tests through the action harness: golden
// listings of the shared compares (unsigned and signed, with the bank
// selections of a banked operand), equality with a constant's zero bytes
// and a banked operand, the signed compares with a general constant (the
// carry preset from its sign, an address's fourth byte 0), W zero- and
// sign-extended, the pushed argument's equality without a branch and its
// stack-usage events; the checks that stop a rule given a constant it was
// not written for; and that every compare and test rule has its action.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/match.h"
#include "driver/cmdline.h"

namespace {

using lines = std::vector<std::string>;

class Compare32ActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    b = make_variable("b", NEAR_RANGE);
  }
  // The listing of rule's action on the operator its text names.
  lines code(int rule, const attrib_record &k0, const attrib_record &k1 = {}) {
    return listing(rule, tree_node(rule_operator(rule)), k0, k1);
  }
  symbol_t *b = nullptr;
};

TEST_F(Compare32ActionsTest, TwoLocationsThroughTheSharedCompare) {
  // a < b unsigned, both in access RAM.
  EXPECT_EQ(code(2165, at_loc(n, 0), at_loc(b, 0)),
            (lines{"movf b, 0, 0", "subwf n, 0, 0", "movf b + 1, 0, 0", "subwfb n + 1, 0, 0", "movf b + 2, 0, 0",
                   "subwfb n + 2, 0, 0", "movf b + 3, 0, 0", "subwfb n + 3, 0, 0", "L1:"}));
  // Signed: the sign test, then the same subtraction.
  EXPECT_EQ(code(2208, at_loc(n, 0), at_loc(b, 0)),
            (lines{"rlcf b + 3, 0, 0", "movf n + 3, 0, 0", "xorwf b + 3, 0, 0", "bn L1", "movf b, 0, 0",
                   "subwf n, 0, 0", "movf b + 1, 0, 0", "subwfb n + 1, 0, 0", "movf b + 2, 0, 0",
                   "subwfb n + 2, 0, 0", "movf b + 3, 0, 0", "subwfb n + 3, 0, 0", "L1:"}));
  // A banked a: its bank before MOVF a+3 and again before SUBWF a.
  lines banked = code(2209, at_loc(f, 0), at_loc(b, 0));
  ASSERT_GE(banked.size(), 7u);
  EXPECT_EQ((lines{banked[1], banked[2]}), (lines{"movlb high( f )", "movf f + 3, 0, 1"}));
  EXPECT_EQ((lines{banked[6], banked[7]}), (lines{"movlb high( f )", "subwf f, 0, 1"}));
  // x > k is k < x: the constant compares.
  EXPECT_EQ(code(2266, at_loc(n, 0),
                 [] {
                   attrib_record k{};
                   k.icnst = 5;
                   return k;
                 }()),
            (lines{"bsf STATUS, 0, 0", "movlw 5", "subfwb n, 0, 0", "movlw 0", "subfwb n + 1, 0, 0", "movlw 0",
                   "subfwb n + 2, 0, 0", "movlw 0", "subfwb n + 3, 0, 0", "L1:"}));
}

TEST_F(Compare32ActionsTest, EqualityWithAConstant) {
  // a == 5 on a banked a: the bank right before a's first access.
  EXPECT_EQ(code(2345, at_loc(f, 0), constant_record(INT_CONST, gcnst_int(5))),
            (lines{"movlw 5", "movlb high( f )", "xorwf f, 0, 1", "bnz L1", "movf f + 1, 0, 1", "bnz L1",
                   "movf f + 2, 0, 1", "bnz L1", "movf f + 3, 0, 1", "L1:"}));
  // 0x00010000 loads only byte 2.
  EXPECT_EQ(code(2359, at_loc(nullptr, 4), constant_record(INT_CONST, gcnst_int(0x00010000))),
            (lines{"movf 4, 0, 0", "bnz L1", "movf 5, 0, 0", "bnz L1", "movlw 1", "xorwf 6, 0, 0", "bnz L1",
                   "movf 7, 0, 0", "L1:"}));
  // An address's fourth byte is 0.
  EXPECT_EQ(code(2360, constant_record(RELOC_CONST, gcnst_symbol(s)), at_loc(nullptr, 4)).at(9), "movf 7, 0, 0");
}

TEST_F(Compare32ActionsTest, SignedCompareWithAGeneralConstant) {
  const attrib_record x = at_loc(nullptr, 4);
  EXPECT_EQ(code(2229, x, constant_record(INT_CONST, gcnst_int(5))),
            (lines{"bcf STATUS, 0, 0", "movf 7, 0, 0", "bn 9", "movlw 5", "subwf 4, 0, 0", "movlw 0",
                   "subwfb 5, 0, 0", "movlw 0", "subwfb 6, 0, 0", "movlw 0", "subwfb 7, 0, 0"}));
  const lines negative = code(2229, x, constant_record(INT_CONST, gcnst_int(-5)));
  EXPECT_EQ((lines{negative[0], negative[2]}), (lines{"bsf STATUS, 0, 0", "bnn 9"}));
  // An address: its sign (0: its fourth byte) rotated out of W.
  EXPECT_EQ(code(2229, x, constant_record(RELOC_CONST, gcnst_symbol(s))),
            (lines{"movlw 0", "rlcf WREG, 0, 0", "movlw 0", "xorwf 7, 0, 0", "bn 9", "movlw s", "subwf 4, 0, 0",
                   "movlw high( s )", "subwfb 5, 0, 0", "movlw upper( s )", "subwfb 6, 0, 0", "movlw 0",
                   "subwfb 7, 0, 0"}));
}

TEST_F(Compare32ActionsTest, WOperands) {
  const attrib_record x = at_loc(nullptr, 4), none{};
  // x < W: a negative x is less without reading W.
  EXPECT_EQ(code(2234, x, none),
            (lines{"bcf STATUS, 0, 0", "btfbs [7], 7 --> 8", "subwf 4, 0, 0", "movlw 0", "subwfb 5, 0, 0",
                   "movlw 0", "subwfb 6, 0, 0", "movlw 0", "subwfb 7, 0, 0"}));
  // W > x saves W first.
  EXPECT_EQ(code(2320, none, x), (lines{"movwf PRODL, 0", "bcf STATUS, 0, 0", "btfbs [7], 7 --> 9",
                                        "movf PRODL, 0, 0", "subwf 4, 0, 0", "movlw 0", "subwfb 5, 0, 0",
                                        "movlw 0", "subwfb 6, 0, 0", "movlw 0", "subwfb 7, 0, 0"}));
  // W sign-extended into PRODL and PRODL+1.
  EXPECT_EQ(code(2232, x, none),
            (lines{"movwf PRODL, 0", "clrf PRODL + 1, 0", "btfbc PRODL+0, 7, 0 --> 2", "setf PRODL + 1, 0",
                   "rlcf PRODL, 0, 0", "movf 7, 0, 0", "xorwf PRODL, 0, 0", "bn 9", "movf PRODL, 0, 0",
                   "subwf 4, 0, 0", "movf PRODL + 1, 0, 0", "subwfb 5, 0, 0", "movf PRODL + 1, 0, 0",
                   "subwfb 6, 0, 0", "movf PRODL + 1, 0, 0", "subwfb 7, 0, 0"}));
  // Its mirror reads the sign from PRODL+1.
  const lines mirror = code(2318, none, x);
  EXPECT_EQ((lines{mirror[4], mirror[6]}), (lines{"rlcf PRODL + 1, 0, 0", "xorwf PRODL + 1, 0, 0"}));
}

TEST_F(Compare32ActionsTest, PushedArgumentsAndTheirStackEvents) {
  struct row {
    int rule;
    lines code;
    std::vector<int32_t> events;
  };
  const std::vector<row> rows = {
      {2353,
       {"subfsr 1, 1", "movf POSTDEC1, 0, 0", "xorwf 5, 0, 0", "movwf PRODL, 0", "movf POSTDEC1, 0, 0",
        "xorwf 4, 0, 0", "iorwf PRODL, 1, 0", "movf POSTDEC1, 0, 0", "xorwf 3, 0, 0", "iorwf PRODL, 1, 0",
        "movf INDF1, 0, 0", "xorwf 2, 0, 0", "iorwf PRODL, 1, 0"},
       {-1, -1, -1, -1}},
      {2223,
       {"subfsr 1, 1", "rlcf INDF1, 0, 0", "movf 5, 0, 0", "xorwf INDF1, 0, 0", "bn 12", "movlw 253",
        "movf PLUSW1, 0, 0", "subwf 2, 0, 0", "movlw 254", "movf PLUSW1, 0, 0", "subwfb 3, 0, 0", "movlw 255",
        "movf PLUSW1, 0, 0", "subwfb 4, 0, 0", "movf INDF1, 0, 0", "subwfb 5, 0, 0", "subfsr 1, 3"},
       {-1, 1, 1, 1, -3}},
      {2187,
       {"movlw 252", "movf PLUSW1, 0, 0", "bsf STATUS, 0, 0", "subfwb 2, 0, 0", "movlw 253", "movf PLUSW1, 0, 0",
        "subfwb 3, 0, 0", "movlw 254", "movf PLUSW1, 0, 0", "subfwb 4, 0, 0", "movlw 255", "movf PLUSW1, 0, 0",
        "subfwb 5, 0, 0", "subfsr 1, 4"},
       {1, 1, 1, 1, -4}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    clear_stack_events();
    stk_analysis_flag = 1;
    action_records in;
    in.kid[0] = at_loc(nullptr, 2);
    in.kid[1] = at_loc(nullptr, 2);
    ocode *list = run_action(2, r.rule, tree_node(rule_operator(r.rule)), in).own.ilist;
    stk_analysis_flag = 0;
    EXPECT_EQ(named(list), r.code);
    std::vector<int32_t> deltas;
    for (const stack_event &e : stack_events())
      deltas.push_back(e.delta);
    EXPECT_EQ(deltas, r.events);
  }
  clear_stack_events();
}

TEST_F(Compare32ActionsTest, ComparesWithZeroAndTheChecks) {
  const attrib_record x = at_loc(nullptr, 2);
  EXPECT_EQ(listing(2196, tree_node(I_LT32U, nullptr, long_leaf(I_CNST32, 0)), x), (lines{"bcf STATUS, 0, 0"}));
  EXPECT_EQ(listing(2285, tree_node(I_GT32U, nullptr, long_leaf(I_CNST32, 0)), x),
            (lines{"movf 2, 0, 0", "iorwf 3, 0, 0", "iorwf 4, 0, 0", "iorwf 5, 0, 0"}));
  EXPECT_EQ(listing(2321, tree_node(I_GT32S, long_leaf(I_CNST32, 0)), x), (lines{"rlcf 5, 0, 0"}));
  EXPECT_EQ(listing(2243, tree_node(I_LT32S, nullptr, long_leaf(I_CNST32, 0)), at_loc(f, 0)),
            (lines{"movlb high( f )", "movlw 128", "andwf f + 3, 0, 1"}));
  // A rule chosen for another constant stops: x < 5 never compiles as x < 0.
  for (int rule : {2196, 2231, 2243, 2285})
    EXPECT_DEATH(listing(rule, tree_node(rule_operator(rule), nullptr, long_leaf(I_CNST32, 0x01000000)), x),
                 "Internal compiler error");
  for (int rule : {2197, 2286, 2321})
    EXPECT_DEATH(listing(rule, tree_node(rule_operator(rule), long_leaf(I_CNST32, 5)), x),
                 "Internal compiler error");
  const attrib_record one = constant_record(FLOAT_CONST, gcnst_float(0x3F800000));
  for (int rule : {2192, 2229, 2281, 2315})
    EXPECT_DEATH(code(rule, x, one), "Internal compiler error");
  for (int rule : {2193, 2230, 2282, 2316})
    EXPECT_DEATH(code(rule, one, x), "Internal compiler error");
}

TEST_F(Compare32ActionsTest, EveryCompareAndTestRuleHasItsAction) {
  for (int rule = 1455; rule <= 2368; rule++)
    EXPECT_NE(_action_2_tbl[rule], match_unwritten_action) << _string[rule];
}

} // namespace
