// The 24-bit compares and tests through the action harness: golden
// listings of the inline recipes (constants of either sign, the bank
// selected before the carry preset, addresses through their relocations,
// pushed arguments with their stack-usage events, W zero- and
// sign-extended, program-memory operands read from the top byte), the
// equality forms (a constant's zero and 0xFF bytes, the pushed argument read
// from its top byte down), the order of the operands' code, and the checks
// that stop a rule given a constant it was not written for.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/match.h"
#include "driver/cmdline.h"

namespace {

using lines = std::vector<std::string>;

class Compare24ActionsTest : public ActionTest {
protected:
  // The listing of rule's action on the operator its text names.
  lines code(int rule, const attrib_record &k0, const attrib_record &k1 = {}) {
    return listing(rule, tree_node(rule_operator(rule)), k0, k1);
  }
  // A record holding the integer constant k.
  static attrib_record integer(int32_t k) {
    attrib_record r{};
    r.icnst = k;
    return r;
  }
};

TEST_F(Compare24ActionsTest, SignedCompareWithAnIntegerConstant) {
  // S1: the sign of the constant presets C; the branch skips the six
  // instructions of the subtraction.
  EXPECT_EQ(code(2022, at_loc(n, 0), integer(-2)),
            (lines{"bsf STATUS, 0, 0", "movf n + 2, 0, 0", "xorlw 255", "bn 7", "movlw 254", "subwf n, 0, 0",
                   "movlw 255", "subwfb n + 1, 0, 0", "movlw 255", "subwfb n + 2, 0, 0"}));
  EXPECT_EQ(code(2022, at_loc(n, 0), integer(0x123456))[0], "bcf STATUS, 0, 0");
  // S2: the branch skips the seven instructions that begin with BSF.
  EXPECT_EQ(code(2025, integer(0x800001), at_loc(n, 0)),
            (lines{"rlcf n + 2, 0, 0", "movlw 128", "xorwf n + 2, 0, 0", "bn 8", "bsf STATUS, 0, 0", "movlw 1",
                   "subfwb n, 0, 0", "movlw 0", "subfwb n + 1, 0, 0", "movlw 128", "subfwb n + 2, 0, 0"}));
  // The bank of the RAM operand comes before the carry preset, whichever
  // side it is on.
  const lines banked = {"movlb high( f )",
                        "bcf STATUS, 0, 0",
                        "movf f + 2, 0, 1",
                        "xorlw 0",
                        "bn 7",
                        "movlw 5",
                        "subwf f, 0, 1",
                        "movlw 0",
                        "subwfb f + 1, 0, 1",
                        "movlw 0",
                        "subwfb f + 2, 0, 1"};
  EXPECT_EQ(code(2090, integer(5), at_loc(f, 0)), banked);
  EXPECT_EQ(code(2023, at_loc(f, 0), integer(5)), banked);
}

TEST_F(Compare24ActionsTest, GeneralConstants) {
  const attrib_record x = at_loc(nullptr, 4);
  // An address's bytes through the low, high and upper relocations; its
  // sign rotated out of W at run time.
  EXPECT_EQ(code(2039, x, constant_record(RELOC_CONST, gcnst_symbol(s), 2)),
            (lines{"movlw upper( s + 2 )", "rlcf WREG, 0, 0", "movlw upper( s + 2 )", "xorwf 6, 0, 0", "bn 7",
                   "movlw s + 2", "subwf 4, 0, 0", "movlw high( s + 2 )", "subwfb 5, 0, 0",
                   "movlw upper( s + 2 )", "subwfb 6, 0, 0"}));
  // An integer's sign is settled here.
  EXPECT_EQ(code(2040, constant_record(INT_CONST, gcnst_int(-1)), x),
            (lines{"rlcf 6, 0, 0", "bnc 7", "movf 4, 0, 0", "sublw 255", "movlw 255", "subfwb 5, 0, 0",
                   "movlw 255", "subfwb 6, 0, 0"}));
  EXPECT_EQ(code(2039, x, constant_record(INT_CONST, gcnst_int(7)))[0], "bcf STATUS, 0, 0");
  EXPECT_EQ(code(2039, x, constant_record(INT_CONST, gcnst_int(-7)))[2], "bnn 7");
  // Equality against 0x12FF00: byte 0 by MOVF alone, byte 1 by SETF WREG.
  EXPECT_EQ(code(2145, x, constant_record(INT_CONST, gcnst_int(0x12FF00))),
            (lines{"movf 4, 0, 0", "bnz L1", "setf WREG, 0", "xorwf 5, 0, 0", "bnz L1", "movlw 18",
                   "xorwf 6, 0, 0", "L1:"}));
}

TEST_F(Compare24ActionsTest, PushedArgumentsAndTheirStackEvents) {
  struct row {
    int rule;
    lines code;
    std::vector<int32_t> events;
  };
  const std::vector<row> rows = {
      {2004,
       {"movlw 253", "movf PLUSW1, 0, 0", "subwf 2, 0, 0", "movlw 254", "movf PLUSW1, 0, 0", "subwfb 3, 0, 0",
        "movlw 255", "movf PLUSW1, 0, 0", "subwfb 4, 0, 0", "subfsr 1, 3"},
       {1, 1, 1, -3}},
      {2030,
       {"subfsr 1, 1", "rlcf 4, 0, 0", "movf 4, 0, 0", "xorwf INDF1, 0, 0", "bn 10", "movlw 254",
        "movf PLUSW1, 0, 0", "bsf STATUS, 0, 0", "subfwb 2, 0, 0", "movlw 255", "movf PLUSW1, 0, 0",
        "subfwb 3, 0, 0", "movf INDF1, 0, 0", "subfwb 4, 0, 0", "subfsr 1, 2"},
       {-1, 1, 1, -2}},
      {2139,
       {"subfsr 1, 1", "movf POSTDEC1, 0, 0", "xorwf 4, 0, 0", "bnz 6", "movf POSTDEC1, 0, 0", "xorwf 3, 0, 0",
        "bnz 4", "movf POSTINC1, 0, 0", "xorwf 2, 0, 0", "subfsr 1, 1"},
       {-1, -1, -1, 1, -1}},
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
    lines got = named(list);
    EXPECT_EQ(got, r.code);
    // Each event on its instruction: the pops, the PLUSW1 and INDF1 walks.
    std::vector<int32_t> deltas, at, expected;
    for (const stack_event &e : stack_events())
      deltas.push_back(e.delta), at.push_back(static_cast<int32_t>(e.at));
    EXPECT_EQ(deltas, r.events);
    int32_t i = 0;
    for (const ocode *o = list; o; o = o->next, i++)
      if (got[i].find("PLUSW1") != std::string::npos || got[i].find("subfsr") != std::string::npos ||
          got[i].find("C1,") != std::string::npos)
        expected.push_back(static_cast<int32_t>(o->id));
    EXPECT_EQ(at, expected);
  }
  clear_stack_events();
}

TEST_F(Compare24ActionsTest, WAndProgramMemoryOperands) {
  const attrib_record x = at_loc(nullptr, 2), none{};
  // W sign-extended into PRODL, PRODH, PRODH.
  EXPECT_EQ(code(2042, x, none),
            (lines{"movwf PRODL, 0", "clrf PRODH, 0", "btfbc PRODL+0, 7, 0 --> 2", "setf PRODH, 0",
                   "rlcf PRODL, 0, 0", "movf 4, 0, 0", "xorwf PRODL, 0, 0", "bn 7", "movf PRODL, 0, 0",
                   "subwf 2, 0, 0", "movf PRODH, 0, 0", "subwfb 3, 0, 0", "movf PRODH, 0, 0", "subwfb 4, 0, 0"}));
  // W zero-extended is never negative.
  EXPECT_EQ(code(2045, none, x),
            (lines{"movwf PRODL, 0", "rlcf 4, 0, 0", "bc 7", "movf 2, 0, 0", "subwf PRODL, 0, 0", "movlw 0",
                   "subfwb 3, 0, 0", "movlw 0", "subfwb 4, 0, 0"}));
  // The top byte read first, the low byte two table reads back.
  EXPECT_EQ(code(2031, x, none),
            (lines{"tblrdpreinc", "tblrdpreinc", "rlcf TABLAT, 0, 0", "movf 4, 0, 0", "xorwf TABLAT, 0, 0",
                   "bn 12", "tblrdpostdec", "tblrdpostdec", "tblrdpostinc", "movf TABLAT, 0, 0", "subwf 2, 0, 0",
                   "tblrdpostinc", "movf TABLAT, 0, 0", "subwfb 3, 0, 0", "tblrd", "movf TABLAT, 0, 0",
                   "subwfb 4, 0, 0"}));
  EXPECT_EQ(code(2153, none), (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "tblrdpostinc", "iorwf TABLAT, 0, 0",
                                     "tblrd", "iorwf TABLAT, 0, 0"}));
}

TEST_F(Compare24ActionsTest, OperandsCodeOrder) {
  // The pushed argument's code last in an ordered compare, but in source
  // order in an equality.
  EXPECT_EQ(code(2005, with_code(attrib_record{}, 1), with_code(at_loc(nullptr, 2), 2))[0], "movlw 2");
  EXPECT_EQ(code(2140, with_code(attrib_record{}, 1), with_code(at_loc(nullptr, 2), 2))[0], "movlw 1");
  // A constant's first, two memory operands left first.
  EXPECT_EQ(code(2010, with_code(at_loc(nullptr, 2), 1),
                 with_code(constant_record(INT_CONST, gcnst_int(3)), 2))[0],
            "movlw 2");
  EXPECT_EQ(code(2000, with_code(at_loc(nullptr, 2), 1), with_code(at_loc(n, 0), 2))[0], "movlw 1");
}

TEST_F(Compare24ActionsTest, ComparesWithZero) {
  const attrib_record x = at_loc(nullptr, 2);
  EXPECT_EQ(listing(2014, tree_node(I_LT24U, nullptr, long_leaf(I_CNST24, 0)), x), (lines{"bcf STATUS, 0, 0"}));
  EXPECT_EQ(listing(2081, tree_node(I_GT24U, nullptr, long_leaf(I_CNST24, 0)), x),
            (lines{"movf 2, 0, 0", "iorwf 3, 0, 0", "iorwf 4, 0, 0"}));
  EXPECT_EQ(listing(2109, tree_node(I_GT24S, long_leaf(I_CNST24, 0)), x), (lines{"rlcf 4, 0, 0"}));
  EXPECT_EQ(listing(2027, tree_node(I_LT24S, nullptr, long_leaf(I_CNST24, 0)), at_loc(f, 0)),
            (lines{"movlb high( f )", "movlw 128", "andwf f + 2, 0, 1"}));
  // A rule chosen for another constant stops: x < 5 never compiles as x < 0.
  for (int rule : {2014, 2027, 2041, 2081})
    EXPECT_DEATH(listing(rule, tree_node(rule_operator(rule), nullptr, long_leaf(I_CNST24, 5)), x),
                 "Internal compiler error");
  for (int rule : {2015, 2082, 2109})
    EXPECT_DEATH(listing(rule, tree_node(rule_operator(rule), long_leaf(I_CNST24, 0x10000)), x),
                 "Internal compiler error");
  EXPECT_DEATH(code(2039, x, constant_record(FLOAT_CONST, gcnst_float(0x3F800000))), "Internal compiler error");
  EXPECT_DEATH(code(2040, constant_record(FLOAT_CONST, gcnst_float(0x3F800000)), x), "Internal compiler error");
}

} // namespace
