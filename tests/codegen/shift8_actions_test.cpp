// The pass-2 actions of the 8-bit shifts and shift-assignments: every rule
// with a fixed count takes as many program words as its static cost, the
// listings of the loops by a count operand (where the count is copied or
// counted down), of the short constant forms the labeller picks for x << 4,
// of the in-place shift-assignments and of the one-bit fields, and the
// internal-error stop of a rule chosen for another count.
#include <cstdint>
#include <string>
#include <vector>

#include "action_harness.h"

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"

namespace {

using lines = std::vector<std::string>;

// `a` followed by `b`.
lines operator+(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The operator of a rule's pattern.
int32_t operator_of(int rule) {
  std::string name = split_rule(rule).op;
  return name == "I_SHL8" ? I_SHL8 : name == "I_SHR8" ? I_SHR8 : name == "I_SHL8A" ? I_SHL8A : I_SHR8A;
}

class Shift8ActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
  }
  void TearDown() override {
    tmp_clear();
    ActionTest::TearDown();
  }
  // A shift node of the rule's operator with the constant count c (or a
  // count kid when c < 0).
  static pcodell_t *node_of(int rule, int32_t c = -1) {
    return tree_node(operator_of(rule), tree_node(I_NOP), c < 0 ? tree_node(I_NOP) : byte_leaf(c));
  }
  // A bit-field record: bit offset, width, signed flag, at r.
  static attrib_record field(int32_t offset, int32_t width, bool is_signed, attrib_record r = {}) {
    r.bitf.offset = offset;
    r.bitf.width = width;
    r.bitf.flags = is_signed ? 1 : 0;
    return r;
  }
};

TEST_F(Shift8ActionsTest, EveryRuleForOneCountTakesItsStaticCostInWords) {
  std::map<int, int> costs = rule_costs("genkr-shift8");
  std::map<int, int> counts = rule_counts("genkr-shift8");
  ASSERT_EQ(costs.count(2939), 1u);
  int checked = 0;
  for (int rule = 2877; rule <= 2939; rule++) {
    // 2887 multiplies by any count; 2935 is never selected and 2936, 2937
    // cost one more than their two words.
    if (rule == 2887 || rule == 2902 || rule == 2903 || (rule >= 2935 && rule <= 2937))
      continue;
    SCOPED_TRACE(rule);
    std::string text = _string[rule];
    action_records in;
    int kid = 0;
    for (const std::string &side : split_rule(rule).operands) {
      if (side == "I_CNST8")
        continue;
      in.kid[kid++] = side.find("ram16") != std::string::npos ? at_loc(f, 1)
                      : side.find("stk") != std::string::npos ? at_loc(nullptr, 3)
                      : side.find("fsr0") != std::string::npos || side.find("tbl") != std::string::npos ||
                              side.find("wreg") != std::string::npos
                          ? attrib_record{}
                          : at_loc(n, 1);
    }
    int32_t count = counts.count(rule) ? counts.at(rule) : -1;
    EXPECT_EQ(list_length(run_action(2, rule, node_of(rule, count), in).own.ilist), costs.at(rule)) << text;
    checked++;
  }
  EXPECT_EQ(checked, 57);
}

TEST_F(Shift8ActionsTest, LoopsByACountOperandCopyTheCountWhereTheyMayCountItDown) {
  // Kid 0's code is MOVLW 1, kid 1's MOVLW 2.
  struct row {
    int rule;
    attrib_record k0, k1;
    lines expected;
  };
  const std::vector<row> cases = {
      // W << a banked byte: the count's code, the value's, the count copied
      // to the free stack byte with MOVFF (no bank).
      {2878,
       {},
       at_loc(f, 2),
       {"movlw 2", "movlw 1", "movff f + 2", "word2 INDF1", "movf INDF1, 1, 0", "bz 5", "rlncf WREG, 1, 0",
        "andlw 254", "decf INDF1, 1, 0", "bnz -3"}},
      // W << a frame byte: copied to PRODL, tested in its slot.
      {2879,
       {},
       at_loc(nullptr, 5),
       {"movlw 2", "movlw 1", "movsf 5", "word2 PRODL", "movf 5, 1, 0", "bz 5", "bcf STATUS, 0, 0",
        "rlcf WREG, 1, 0", "decf PRODL, 1, 0", "bnz -3"}},
      // A frame byte << W: the count parked in PRODL and tested there.
      {2880,
       at_loc(nullptr, 5),
       {},
       {"movlw 1", "movlw 2", "movwf PRODL, 0", "movf 5, 0, 0", "movf PRODL, 1, 0", "bz 5", "bcf STATUS, 0, 0",
        "rlcf WREG, 1, 0", "decf PRODL, 1, 0", "bnz -3"}},
      // A frame byte >> W with Z: no test of its own.
      {2907,
       at_loc(nullptr, 5),
       {},
       {"movlw 1", "movlw 2", "movwf PRODL, 0", "movsf 5", "word2 WREG", "bz 5", "bcf STATUS, 0, 0",
        "rrcf WREG, 1, 0", "decf PRODL, 1, 0", "bnz -3"}},
      // A banked byte >> a count in PRODL, counted down there.
      {2909,
       at_loc(f, 0),
       at_loc(PRODLsym, 0),
       {"movlw 1", "movlw 2", "movlb high( f )", "movf f, 0, 1", "movf PRODL, 1, 0", "bz 5", "rrncf WREG, 1, 0",
        "andlw 127", "decf PRODL, 1, 0", "bnz -3"}},
      // An access byte << the byte at FSR0, copied to the stack byte.
      {2883,
       at_loc(n, 0),
       {},
       {"movlw 1", "movlw 2", "movf n, 0, 0", "movff INDF0", "word2 INDF1", "movf INDF1, 1, 0", "bz 5",
        "rlncf WREG, 1, 0", "andlw 254", "decf INDF1, 1, 0", "bnz -3"}},
      // An access byte >> a program byte: read into TABLAT, counted there.
      {2912,
       at_loc(n, 0),
       {},
       {"movlw 1", "movlw 2", "movf n, 0, 0", "tblrd", "movf TABLAT, 1, 0", "bz 5", "rrncf WREG, 1, 0",
        "andlw 127", "decf TABLAT, 1, 0", "bnz -3"}},
      // A banked byte >> W: copied to the stack byte, shifted there by W
      // modulo 8, read back with Z.
      {2904,
       at_loc(f, 0),
       {},
       {"movlw 1", "movlw 2", "movff f", "word2 INDF1", "andlw 7", "bz 5", "rrncf INDF1, 1, 0", "bcf INDF1, 7, 0",
        "decf WREG, 1, 0", "bnz -3", "movf INDF1, 0, 0"}},
  };
  for (const row &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(listing(c.rule, node_of(c.rule), with_code(c.k0, 1), with_code(c.k1, 2)), c.expected);
  }
}

TEST_F(Shift8ActionsTest, BothOperandsInWParkTheCountInATemporaryFirst) {
  action_records in;
  in.kid[0] = with_code({}, 2);
  in.kid[1] = with_code({}, 1);
  action_records out = run_action(2, 2876, node_of(2876), in);
  symbol_t *t = tmp_get_sym();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(out.own.loc.sym, t);
  std::string name = t->name;
  std::string at = name + (out.own.loc.offset ? " + " + std::to_string(out.own.loc.offset) : "");
  std::string bank = "movlb high( " + at + " )";
  std::string access = std::to_string(ikr_access_bit(t));
  EXPECT_EQ(named(out.own.ilist), (lines{"movlw 1", bank, "movwf " + at + ", " + access, "movlw 2", bank,
                                         "movf " + at + ", 1, " + access, "bz 5", "rlncf WREG, 1, 0", "andlw 254",
                                         "decf " + at + ", 1, " + access, "bnz -3"}));
}

TEST_F(Shift8ActionsTest, TheLabellerTakesAProductForWAndASwapForAnAccessByte) {
  // (n + n) << 4: the sum in W, multiplied by 16 into PRODL, read back.
  auto near_byte = [&] {
    pcodell_t *id = tree_node(I_IDRAM8);
    id->data.expr.var.sym = n;
    return tree_node(I_IND8RAM8, id);
  };
  pcodell_t *sum = tree_node(I_cop8, near_byte(), near_byte());
  sum->data.expr.cop = B_ADD;
  lines in_w = named(reduce_tree(tree_node(I_SHL8, sum, byte_leaf(4)), nonterminal("wreg_Z")));
  ASSERT_GE(in_w.size(), 2u);
  EXPECT_EQ(lines(in_w.end() - 2, in_w.end()), (lines{"mullw 16", "movf PRODL, 0, 0"}));
  // n << 4 with n in the access bank: rule 2897.
  EXPECT_EQ(named(reduce_tree(tree_node(I_SHL8, near_byte(), byte_leaf(4)), nonterminal("wreg_Z"))),
            (lines{"swapf n, 0, 0", "andlw 240"}));
}

TEST_F(Shift8ActionsTest, ConstantFormsReadTheValueOnceAndMaskIt) {
  struct row {
    int rule;
    uint32_t count;
    attrib_record k0;
    lines expected;
  };
  const std::vector<row> cases = {
      {2888, 1, {}, {"addwf WREG, 0, 0"}},
      {2891, 1, at_loc(f, 0), {"movlb high( f )", "rlncf f, 0, 1", "andlw 254"}},
      {2894, 1, {}, {"tblrd", "rlncf TABLAT, 0, 0", "andlw 254"}},
      {2899, 4, at_loc(nullptr, 2), {"swapf 2, 0, 0", "andlw 240"}},
      {2919, 1, {}, {"rrncf INDF0, 0, 0", "andlw 127"}},
      {2925,
       5,
       at_loc(f, 0),
       {"movlb high( f )", "movf f, 0, 1", "andlw 224", "swapf WREG, 0, 0", "rrncf WREG, 0, 0"}},
      {2926, 5, {}, {"andlw 224", "swapf WREG, 0, 0", "rrncf WREG, 0, 0"}},
      {2927, 4, {}, {"andlw 240", "swapf WREG, 0, 0"}},
      {2933, 2, at_loc(nullptr, 2), {"rrncf 2, 0, 0", "rrncf WREG, 1, 0", "andlw 63"}},
      {2932, 3, {}, {"rrncf WREG, 0, 0", "rrncf WREG, 0, 0", "rrncf WREG, 0, 0", "andlw 31"}},
      {2939, 7, at_loc(nullptr, 2), {"rlncf 2, 0, 0", "andlw 1"}},
  };
  for (const row &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(listing(c.rule, node_of(c.rule, c.count), with_code(c.k0, 9)), lines{"movlw 9"} + c.expected);
  }
  // 2935 is never selected; it has 2926's code.
  EXPECT_EQ(listing(2935, node_of(2935, 5), {}), listing(2926, node_of(2926, 5), {}));
  // W << a constant into PRODL: MULLW for 1 to 7, 0 for 8, W itself
  // for 0 and 9 to 255.
  for (auto [count, expected] : std::vector<std::pair<int32_t, lines>>{{3, {"mullw 8"}},
                                                                       {8, {"movlw 0", "movwf PRODL, 0"}},
                                                                       {0, {"movwf PRODL, 0"}},
                                                                       {200, {"movwf PRODL, 0"}}}) {
    attrib_record c{};
    c.icnst = count;
    EXPECT_EQ(listing(2887, node_of(2887), with_code({}, 1), with_code(c, 2)),
              (lines{"movlw 2", "movlw 1"} + expected));
  }
}

TEST_F(Shift8ActionsTest, ARuleChosenForAnotherCountStops) {
  action_records in;
  EXPECT_DEATH(run_action(2, 2888, node_of(2888, 2), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 2934, node_of(2934, 2), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 2938, node_of(2938, 6), in), "Internal compiler error");
}

TEST_F(Shift8ActionsTest, ShiftAssignsChangeTheByteInPlace) {
  attrib_record w = with_code({}, 2);
  struct row {
    int rule;
    int32_t count; // -1: a count kid
    attrib_record k0, k1;
    lines expected;
  };
  const std::vector<row> cases = {
      {2942, 1, with_code(at_loc(f, 0), 1), {}, {"movlw 1", "movlb high( f )", "bcf f, 7, 1", "rlncf f, 1, 1"}},
      {2961,
       2,
       with_code(at_loc(nullptr, 4), 1),
       {},
       {"movlw 1", "bcf STATUS, 0, 0", "rrcf 4, 1, 0", "bcf STATUS, 0, 0", "rrcf 4, 1, 0"}},
      {2944,
       2,
       with_code(at_loc(nullptr, 4), 1),
       {},
       {"movlw 1", "movlw 4", "mulwf 4, 0", "movf PRODL, 0, 0", "movwf 4, 0"}},
      {2957, 7, at_loc(n, 0), {}, {"rlcf n, 1, 0", "clrf n, 0", "rlcf n, 1, 0"}},
      // A count of 8 or more (or 0) leaves the byte as it is; the bank is
      // still selected and the program byte still read and written back.
      {2957, 8, at_loc(n, 0), {}, {}},
      {2959, 200, at_loc(f, 0), {}, {"movlb high( f )"}},
      {2953, 0, {}, {}, {"tblrd", "tblwt"}},
      {2970, 4, {}, {}, {"tblrd", "swapf TABLAT, 0, 0", "andlw 15", "movwf TABLAT, 0", "tblwt"}},
      // By W: the object's code, then W's, then the bank and the loop.
      {2943,
       -1,
       with_code(at_loc(f, 0), 1),
       w,
       {"movlw 1", "movlw 2", "movlb high( f )", "andlw 7", "bz 5", "rlncf f, 1, 1", "bcf f, 0, 1",
        "decf WREG, 1, 0", "bnz -3"}},
      // By a byte through a pointer: the count's code, the pointer's, then
      // the count into W.
      {2964,
       -1,
       with_code({}, 1),
       with_code(at_loc(f, 0), 2),
       {"movlw 2", "movlw 1", "movlb high( f )", "movf f, 0, 1", "andlw 7", "bz 5", "rrncf INDF0, 1, 0",
        "bcf INDF0, 7, 0", "decf WREG, 1, 0", "bnz -3"}},
      {2956,
       -1,
       with_code({}, 1),
       with_code(at_loc(nullptr, 3), 2),
       {"movlw 2", "movlw 1", "movf 3, 0, 0", "tblrd", "andlw 7", "bz 5", "rlncf TABLAT, 1, 0",
        "bcf TABLAT, 0, 0", "decf WREG, 1, 0", "bnz -3", "tblwt"}},
  };
  for (const row &c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(listing(c.rule, node_of(c.rule, c.count), c.k0, c.k1), c.expected);
  }
  // The object is the expression's value.
  action_records in;
  in.kid[0] = at_loc(f, 3);
  action_records out = run_action(2, 2959, node_of(2959, 3), in);
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 3);
  in.kid[0] = at_loc(nullptr, 6);
  EXPECT_EQ(run_action(2, 2961, node_of(2961, 3), in).own.loc.offset, 6);
}

TEST_F(Shift8ActionsTest, FieldsAreShiftedInWAndPutBack) {
  // A signed 3-bit field at bit 2 through FSR0, shifted right by a banked
  // byte: out, sign-spread, shifted by the count copied to the stack byte,
  // masked, back in its place, its value sign-spread in W.
  EXPECT_EQ(listing(2967, node_of(2967), with_code(field(2, 3, true), 1), with_code(at_loc(f, 0), 2)),
            (lines{"movlw 2",
                   "movlw 1",
                   "movf INDF0, 0, 0",
                   "andlw 28",
                   "rrncf WREG, 1, 0",
                   "rrncf WREG, 1, 0",
                   "btfbc WREG+0, 2, 0 --> 2",
                   "iorlw 248",
                   "movff f",
                   "word2 INDF1",
                   "movf INDF1, 1, 0",
                   "bz 5",
                   "rrncf WREG, 1, 0",
                   "andlw 127",
                   "decf INDF1, 1, 0",
                   "bnz -3",
                   "movwf PRODL, 0",
                   "movf PRODL, 0, 0",
                   "andlw 7",
                   "movwf PRODL, 0",
                   "movwf PRODL + 1, 0",
                   "rlncf PRODL, 1, 0",
                   "rlncf PRODL, 1, 0",
                   "movlw 227",
                   "andwf INDF0, 0, 0",
                   "iorwf PRODL, 0, 0",
                   "movwf INDF0, 0",
                   "movf PRODL + 1, 0, 0",
                   "btfbc WREG+0, 2, 0 --> 2",
                   "iorlw 248"}));
  // A one-bit field is cleared, except a signed one shifted right, and
  // except by 0.
  attrib_record one = field(5, 1, false, at_loc(f, 1));
  EXPECT_EQ(listing(2902, node_of(2902, 3), with_code(one, 1)),
            (lines{"movlw 1", "movlb high( f + 1 )", "bcf f + 1, 5, 1"}));
  EXPECT_EQ(listing(2903, node_of(2903, 1), one), (lines{"movlb high( f + 1 )", "bcf f + 1, 5, 1"}));
  EXPECT_EQ(listing(2903, node_of(2903, 1), field(5, 1, true, at_loc(f, 1))), lines{});
  EXPECT_EQ(listing(2902, node_of(2902, 0), one), lines{});
}

} // namespace
