// The traditional grammar's shift and complement actions through the
// action harness: the rules whose code has one length take as many words as
// their static cost, the listings of the loops and of the forms written out
// (a slot at any offset, the slot at offset 0, a result variable by 8 to 16,
// 1 << W, the 24-bit frame value by 8, a temporary by a constant), the
// labeller's choice of 3123 for a slot shifted right by 1, and the
// internal-error stop of a rule chosen for another count.
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "action_harness.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// `a` followed by `b`.
lines operator+(lines a, const lines &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The traditional grammar's rule files of the shifts, the complements and
// the casts (3350 takes the low byte of a complement), by the extended
// files' path.
const char *const kRules = "genkr-shift";
const char *const kComplements = "genkr-complement";
const char *const kCasts = "genkr-cast";

// The shifts of a 16-bit result variable by 8 to 16 that are this
// grammar's own.
const int kByteShiftRules[] = {3216, 3217, 3222, 3223, 3227, 3230, 3231, 3236, 3237, 3242, 3243,
                               3248, 3249, 3254, 3255, 3260, 3261, 3277, 3278, 3281, 3282, 3285,
                               3286, 3289, 3290, 3295, 3296, 3301, 3302, 3307, 3308, 3313, 3314};

class TraditionalShiftActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    tmp_enter_main();
  }
  void TearDown() override {
    tmp_clear();
    ActionTest::TearDown();
  }
  // A node of the rule's operator; the right leaf the constant c (c >= 0,
  // an I_CNST8, or an I_CNST16 with `word`), a left I_CNST16 leaf `left`
  // (>= 0).
  static pcodell_t *node_of(int rule, int32_t c = -1, int32_t left = -1) {
    pcodell_t *l = left >= 0 ? word_leaf(static_cast<uint32_t>(left)) : tree_node(I_NOP);
    return tree_node(rule_operator(rule), l, c < 0 ? tree_node(I_NOP) : byte_leaf(static_cast<uint32_t>(c)));
  }
  // The listing of the rule's pass 2 with the own record and the kids given.
  static lines code(int rule, pcodell_t *node, const attrib_record &own, const attrib_record &k0,
                    const attrib_record &k1 = {}) {
    return named(pass2_code(rule, node, own, k0, k1));
  }
  static attrib_record integer(int32_t value) {
    attrib_record r{};
    r.icnst = value;
    return r;
  }
  // A frame slot's record at offset k.
  static attrib_record slot(int32_t k) { return at_loc(nullptr, k); }
};

// The rules whose code has one length for the count they were chosen for:
// as many words (MOVFF two) as their static cost.
TEST_F(TraditionalShiftActionsTest, FixedFormsTakeTheirStaticCostInWords) {
  std::map<int, int> costs = rule_costs(kRules);
  costs.merge(rule_costs(kComplements));
  costs.merge(rule_costs(kCasts));
  std::map<int, int> counts = rule_counts(kRules);
  ASSERT_EQ(costs.count(3472), 1u);
  ASSERT_EQ(costs.count(3350), 1u);
  struct row {
    int rule;
    int extra; // words the code takes beyond the rule's static cost
  };
  // Kid 0 a slot at 3 (or the value class's empty record), kid 1 a slot at 5.
  const std::vector<row> rows = {
      {3069, 0}, {3070, 0}, {3073, 0}, {3074, 0}, {3077, 0}, {3078, 0}, {3081, 0}, {3082, 0},
      {3088, 0}, {3089, 0}, {3096, 0}, {3097, 0}, {3105, 2}, {3108, 0}, {3109, 0}, {3112, 0},
      {3113, 0}, {3116, 0}, {3117, 0}, {3122, 0}, {3123, 0}, {3133, 0}, {3134, 0}, {3139, 0},
      {3140, 0}, {3141, 0}, {3146, 0}, {3152, 0}, {3154, 0}, {3158, 0}, {3159, 0}, {3167, 1},
      {3168, 1}, {3174, 0}, {3175, 1}, {3176, 3}, {3181, 0}, {3182, 0}, {3190, 0}, {3191, 0},
      {3196, 1}, {3206, 0}, {3323, 0}, {3324, 0}, {3346, 0}, {3347, 0}, {3350, 0},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    rule_parts parts = split_rule(r.rule);
    action_records in;
    in.own = at_loc(parts.lhs.find("16") != std::string::npos ? f : n, 0);
    int kid = 0;
    for (const std::string &side : parts.operands) {
      if (side == "I_CNST8" || side == "I_CNST16")
        continue;
      bool stack = side.find("stk") != std::string::npos;
      in.kid[kid] = stack ? slot(kid == 0 ? 3 : 5) : side == "v8ram8" ? at_loc(n, 1) : attrib_record{};
      if (side == "s8ram8")
        in.kid[kid] = at_loc(PRODLsym, 0);
      kid++;
    }
    int32_t count = counts.count(r.rule) ? counts.at(r.rule) : -1;
    pcodell_t *node = node_of(r.rule, parts.operands.back() == "I_CNST8" ? count : -1, r.rule == 3206 ? 1 : -1);
    EXPECT_EQ(list_length(run_action(2, r.rule, node, in).own.ilist), costs.at(r.rule) + r.extra)
        << _string[r.rule];
  }
  // The shifts of a result variable by 8 to 16 in place.
  for (int rule : kByteShiftRules) {
    SCOPED_TRACE(rule);
    action_records in;
    in.own = at_loc(split_rule(rule).lhs == "rv16ram16" ? f : n, 0);
    in.kid[0] = in.own;
    EXPECT_EQ(list_length(run_action(2, rule, node_of(rule, counts.at(rule)), in).own.ilist), costs.at(rule));
  }
}

TEST_F(TraditionalShiftActionsTest, WShiftedByASlotCountsTheCountDownOrTheValueInPRODL) {
  // Kid 0's code is MOVLW 1 (the value into W), kid 1's MOVLW 2: the count
  // slot's code comes first.
  EXPECT_EQ(code(3069, node_of(3069), {}, with_code({}, 1), with_code(slot(0), 2)),
            (lines{"movlw 2", "movlw 1", "movf INDF2, 1, 0", "bz 7", "movff INDF2", "word2 PRODL",
                   "rlncf WREG, 1, 0", "andlw 254", "decf PRODL, 1, 0", "bnz -3"}));
  EXPECT_EQ(code(3105, node_of(3105), {}, {}, slot(0)),
            (lines{"movf INDF2, 1, 0", "bz 7", "movff INDF2", "word2 PRODL", "rrcf WREG, 1, 0", "andlw 127",
                   "decf PRODL, 1, 0", "bnz -3"}));
  const lines by_w = {"bz 5",   "bcf STATUS, 0, 0", "rlcf PRODL, 1, 0", "decf WREG, 1, 0",
                      "bnz -3", "movf PRODL, 0, 0"};
  EXPECT_EQ(code(3070, node_of(3070), {}, {}, slot(-2)),
            (lines{"movwf PRODL, 0", "movlw 254", "movf PLUSW2, 0, 0"} + by_w));
  EXPECT_EQ(code(3070, node_of(3070), {}, {}, slot(0)), (lines{"movwf PRODL, 0", "movf INDF2, 0, 0"} + by_w));
}

TEST_F(TraditionalShiftActionsTest, ASlotShiftedByARegisterCountConsumesTheCountWhereItLies) {
  const lines loop = {"bz 5", "rlncf WREG, 1, 0", "andlw 254"};
  EXPECT_EQ(code(3073, node_of(3073), {}, slot(0), at_loc(PRODLsym, 0)),
            (lines{"movf INDF2, 0, 0", "movf PRODL, 1, 0"} + loop + lines{"decf PRODL, 1, 0", "bnz -3"}));
  // MOVLW k even at offset 0.
  EXPECT_EQ(code(3078, node_of(3078), {}, with_code(slot(0), 1), with_code({}, 2)),
            (lines{"movlw 1", "movlw 2", "movlw 0", "movf PLUSW2, 0, 0", "movff INDF0", "word2 INDF1",
                   "movf INDF1, 1, 0"} +
             loop + lines{"decf INDF1, 1, 0", "bnz -3"}));
  EXPECT_EQ(code(3117, node_of(3117), {}, slot(7), {}),
            (lines{"movlw 7", "movf PLUSW2, 0, 0", "tblrd", "movf TABLAT, 1, 0", "bz 5", "rrncf WREG, 1, 0",
                   "andlw 127", "decf TABLAT, 1, 0", "bnz -3"}));
}

TEST_F(TraditionalShiftActionsTest, ASlotShiftedByAConstantIntoWIsTwoOrThreeInstructions) {
  struct row {
    int rule;
    int32_t k, n;
    lines expected;
  };
  const std::vector<row> rows = {
      {3088, 0, 1, {"rlncf INDF2, 0, 0", "andlw 254"}},
      {3089, 4, 1, {"movlw 4", "rlncf PLUSW2, 0, 0", "andlw 254"}},
      {3096, 0, 4, {"swapf INDF2, 0, 0", "andlw 240"}},
      {3097, 0, 4, {"movlw 0", "swapf PLUSW2, 0, 0", "andlw 240"}},
      {3122, 0, 1, {"rrncf INDF2, 0, 0", "andlw 127"}},
      {3123, 0, 1, {"movlw 0", "rrncf PLUSW2, 0, 0", "andlw 127"}},
      {3133, 0, 4, {"swapf INDF2, 0, 0", "andlw 15"}},
      {3134, -1, 4, {"movlw 255", "swapf PLUSW2, 0, 0", "andlw 15"}},
      // 3139 to 3146 reach the slot at offset 0 through INDF2.
      {3139, 0, 1, {"rrncf INDF2, 0, 0", "andlw 127"}},
      {3140, 2, 2, {"movlw 2", "rrncf PLUSW2, 0, 0", "rrncf WREG, 0, 0", "andlw 63"}},
      {3141, 0, 3, {"rrncf INDF2, 0, 0", "rrncf WREG, 0, 0", "rrncf WREG, 0, 0", "andlw 31"}},
      {3146, 9, 7, {"movlw 9", "rlncf PLUSW2, 0, 0", "andlw 1"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(code(r.rule, node_of(r.rule, r.n), {}, slot(r.k)), r.expected);
  }
}

TEST_F(TraditionalShiftActionsTest, ASlotShiftAssignedByAConstantHasTheFormsOfItsCount) {
  // At offset 0 in place; elsewhere through PRODL, by 2 with the
  // multiplier, right by 3 and 4 by the forms of their own.
  EXPECT_EQ(code(3151, node_of(3151, 2), {}, slot(0)),
            (lines{"movlw 4", "mulwf INDF2, 0", "movff PRODL", "word2 INDF2"}));
  EXPECT_EQ(code(3173, node_of(3173, 7), {}, slot(0)),
            (lines{"rlcf INDF2, 1, 0", "clrf INDF2, 0", "rlcf INDF2, 1, 0"}));
  for (int rule : {3151, 3173})
    for (int32_t count : {0, 8, 200}) {
      SCOPED_TRACE(std::to_string(rule) + " by " + std::to_string(count));
      EXPECT_EQ(code(rule, node_of(rule, count), {}, slot(0)), lines{});
    }
  EXPECT_EQ(code(3154, node_of(3154, 2), {}, slot(6)),
            (lines{"movlw 6", "movf PLUSW2, 0, 0", "mullw 4", "movlw 6", "movff PRODL", "word2 PLUSW2"}));
  EXPECT_EQ(code(3175, node_of(3175, 3), {}, slot(6)),
            (lines{"movlw 6", "swapf PLUSW2, 1, 0", "rlncf PLUSW2, 1, 0", "bcf PLUSW2, 7, 0", "bcf PLUSW2, 6, 0",
                   "bcf PLUSW2, 5, 0"}));
  EXPECT_EQ(code(3176, node_of(3176, 4), {}, slot(6)),
            (lines{"movlw 6", "swapf PLUSW2, 0, 0", "andlw 15", "movwf PRODL, 0", "movlw 6", "movff PRODL",
                   "word2 PLUSW2"}));
  EXPECT_EQ(code(3153, node_of(3153, 1), {}, slot(0)),
            (lines{"movlw 0", "movff PLUSW2", "word2 PRODL", "bcf PRODL, 7, 0", "rlncf PRODL, 1, 0", "movlw 0",
                   "movff PRODL", "word2 PLUSW2"}));
  // By 0 or 8 and more the slot goes to PRODL and back unchanged.
  EXPECT_EQ(code(3177, node_of(3177, 9), {}, slot(-4)),
            (lines{"movlw 252", "movff PLUSW2", "word2 PRODL", "movlw 252", "movff PRODL", "word2 PLUSW2"}));
}

TEST_F(TraditionalShiftActionsTest, ShiftAssignResultsNameTheirSlot) {
  // A result at offset 0 writes 0 into its offset word, which an earlier
  // reduction may have left holding anything; one at k names k.
  for (int rule : {3151, 3152, 3173, 3174}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.own = at_loc(n, 9);
    in.kid[0] = slot(0);
    action_records out = run_action(2, rule, node_of(rule, 3), in);
    EXPECT_EQ(out.own.loc.sym, nullptr);
    EXPECT_EQ(out.own.loc.offset, 0);
  }
  for (int rule : {3153, 3154, 3175, 3176, 3177}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.own = at_loc(n, 9);
    in.kid[0] = slot(-5);
    std::map<int, int> counts = rule_counts(kRules);
    action_records out = run_action(2, rule, node_of(rule, counts.count(rule) ? counts.at(rule) : 1), in);
    EXPECT_EQ(out.own.loc.sym, nullptr);
    EXPECT_EQ(out.own.loc.offset, -5);
  }
  action_records in;
  in.own = at_loc(n, 9);
  in.kid[0] = slot(0);
  EXPECT_EQ(run_action(2, 3323, tree_node(I_SHL16A), in).own.loc.offset, 0);
  EXPECT_EQ(run_action(2, 3324, tree_node(I_SHL16A), in).own.loc.sym, nullptr);
}

TEST_F(TraditionalShiftActionsTest, PointeesAndTheBaseSlotShiftByWModulo8) {
  const lines by_w_left = {"andlw 7",         "bz 5",  "rlncf INDF2, 1, 0", "bcf INDF2, 0, 0",
                           "decf WREG, 1, 0", "bnz -3"};
  // The slot's code, then the count's.
  EXPECT_EQ(code(3152, node_of(3152), {}, with_code(slot(0), 1), with_code({}, 2)),
            (lines{"movlw 1", "movlw 2"} + by_w_left));
  // The count slot's code, then the pointer's.
  EXPECT_EQ(code(3182, node_of(3182), {}, with_code({}, 1), with_code(slot(3), 2)),
            (lines{"movlw 2", "movlw 1", "movlw 3", "movf PLUSW2, 0, 0", "andlw 7", "bz 5", "rrncf INDF0, 1, 0",
                   "bcf INDF0, 7, 0", "decf WREG, 1, 0", "bnz -3"}));
  EXPECT_EQ(code(3167, node_of(3167), {}, {}, slot(0)),
            (lines{"movf INDF2, 0, 0", "tblrd", "andlw 7", "bz 5", "rlncf TABLAT, 1, 0", "bcf TABLAT, 0, 0",
                   "decf WREG, 1, 0", "bnz -3", "tblwt"}));
  EXPECT_EQ(code(3196, tree_node(I_COM8), {}, slot(0)), (lines{"comf INDF2, 0, 0"}));
  EXPECT_EQ(code(3196, tree_node(I_COM8), {}, slot(5)), (lines{"movlw 5", "comf PLUSW2, 0, 0"}));
}

TEST_F(TraditionalShiftActionsTest, BothOperandsInWParkTheCountInATemporary) {
  action_records in;
  in.kid[0] = with_code({}, 1);
  in.kid[1] = with_code({}, 2);
  action_records out = run_action(2, 3066, node_of(3066), in);
  ASSERT_NE(out.own.loc.sym, nullptr);
  std::string t = out.own.loc.sym->name;
  std::string at = t + (out.own.loc.offset ? " + " + std::to_string(out.own.loc.offset) : "");
  EXPECT_EQ(named(out.own.ilist),
            (lines{"movlw 2", "movwf " + at + ", 0", "movlw 1", "movf " + at + ", 1, 0", "bz 5",
                   "rlncf WREG, 1, 0", "andlw 254", "decf " + at + ", 1, 0", "bnz -3"}));
}

TEST_F(TraditionalShiftActionsTest, WordShiftsOfAResultVariable) {
  // 1 << W: the count's code and one call.
  EXPECT_EQ(code(3206, node_of(3206, -1, 1), {}, with_code({}, 3)),
            (lines{"movlw 3", "call pow2x16, 0", "word2 pow2x16"}));
  // By 8 and 16, in the access bank and after the bank selection.
  EXPECT_EQ(code(3216, node_of(3216, 8), at_loc(n, 0), with_code(at_loc(n, 0), 1)),
            (lines{"movlw 1", "movff n", "word2 n + 1", "clrf n, 0"}));
  EXPECT_EQ(code(3261, node_of(3261, 16), at_loc(f, 2), at_loc(f, 2)),
            (lines{"movlb high( f + 2 )", "clrf f + 2, 1", "clrf f + 3, 1"}));
  EXPECT_EQ(code(3313, node_of(3313, 15), at_loc(n, 0), at_loc(n, 0)),
            (lines{"rlncf n + 1, 0, 0", "clrf n + 1, 0", "andlw 1", "movwf n, 0"}));
  EXPECT_EQ(code(3289, node_of(3289, 11), at_loc(n, 0), at_loc(n, 0)),
            (lines{"movf n + 1, 0, 0", "clrf n + 1, 0", "rrcf WREG, 0, 0", "rrcf WREG, 0, 0", "rrcf WREG, 0, 0",
                   "andlw 31", "movwf n, 0"}));
  EXPECT_EQ(code(3223, node_of(3223, 9), at_loc(f, 0), at_loc(f, 0)),
            (lines{"movlb high( f )", "movff f", "word2 f + 1", "clrf f, 1", "bcf STATUS, 0, 0",
                   "rlcf f + 1, 1, 1"}));
  // The loop over the whole count; none for 0.
  EXPECT_EQ(code(3215, tree_node(I_SHL16), at_loc(n, 4), with_code(at_loc(n, 4), 1), integer(5)),
            (lines{"movlw 1", "movlw 5", "bcf STATUS, 0, 0", "rlcf n + 4, 1, 0", "rlcf n + 5, 1, 0",
                   "decf WREG, 0, 0", "bnz -4"}));
  EXPECT_EQ(code(3215, tree_node(I_SHL16), at_loc(n, 4), with_code(at_loc(n, 4), 1), integer(0)),
            (lines{"movlw 1"}));
  // Pass 0 hands the target to kid 0.
  action_records in;
  in.own = at_loc(n, 6);
  in.kid[0] = at_loc(f, 1);
  action_records out = run_action(0, 3215, tree_node(I_SHL16), in);
  EXPECT_EQ(out.kid[0].loc.sym, n);
  EXPECT_EQ(out.kid[0].loc.offset, 6);
}

TEST_F(TraditionalShiftActionsTest, TheFrameWordAtTheBaseAndItsComplements) {
  const lines loop = {
      "bz 6", "bcf STATUS, 0, 0", "rlcf POSTINC2, 1, 0", "rlcf POSTDEC2, 1, 0", "decf WREG, 1, 0", "bnz -4"};
  EXPECT_EQ(code(3323, tree_node(I_SHL16A), {}, slot(0), at_loc(n, 2)), (lines{"movf n + 2, 0, 0"} + loop));
  EXPECT_EQ(code(3324, tree_node(I_SHL16A), {}, slot(0), slot(0)),
            (lines{"movlw 0", "movf PLUSW2, 0, 0"} + loop));
  EXPECT_EQ(code(3346, tree_node(I_COM16), at_loc(n, 0), slot(0)),
            (lines{"comf POSTINC2, 0, 0", "movwf n, 0", "comf POSTDEC2, 0, 0", "movwf n + 1, 0"}));
  EXPECT_EQ(code(3347, tree_node(I_COM16), at_loc(f, 0), slot(3)),
            (lines{"movlb high( f )", "movlw 3", "comf PLUSW2, 0, 0", "movwf f, 1", "movlw 4",
                   "comf PLUSW2, 0, 0", "movwf f + 1, 1"}));
  EXPECT_EQ(code(3350, tree_node(I_C16TO8), {}, slot(-2)), (lines{"movlw 254", "comf PLUSW2, 0, 0"}));
}

TEST_F(TraditionalShiftActionsTest, WideShiftsWrittenOut) {
  // The 24-bit value at FSR0 left in place by a slot: the whole count,
  // counted down in the free stack byte. The count slot's code comes first.
  EXPECT_EQ(code(3389, tree_node(I_SHL24A), {}, with_code({}, 1), with_code(slot(2), 2)),
            (lines{"movlw 2", "movlw 1", "movlw 2", "movf PLUSW2, 0, 0", "movwf INDF1, 0", "bz 9",
                   "bcf STATUS, 0, 0", "rlcf INDF0, 1, 0", "movlw 1", "rlcf PLUSW0, 1, 0", "movlw 2",
                   "rlcf PLUSW0, 1, 0", "decf INDF1, 1, 0", "bnz -7"}));
  EXPECT_EQ(code(3458, tree_node(I_SHL32A), {}, {}, slot(0)),
            (lines{"movf INDF2, 0, 0", "bz 18", "bcf STATUS, 0, 0", "tblrd", "rlcf TABLAT, 1, 0", "tblwtpostinc",
                   "tblrd", "rlcf TABLAT, 1, 0", "tblwtpostinc", "tblrd", "rlcf TABLAT, 1, 0", "tblwtpostinc",
                   "tblrd", "rlcf TABLAT, 1, 0", "tblwtpostdec", "tblrdpostdec", "tblrdpostdec",
                   "decf WREG, 1, 0", "bnz -16"}));
  // The frame value at offset 0 into a banked target; the value's code
  // comes first.
  EXPECT_EQ(code(3426, tree_node(I_SHL32), at_loc(f, 0), with_code(slot(0), 1), with_code(slot(6), 2)),
            (lines{"movlw 1",
                   "movlw 2",
                   "movff POSTINC2",
                   "word2 f",
                   "movff POSTINC2",
                   "word2 f + 1",
                   "movff POSTINC2",
                   "word2 f + 2",
                   "movff POSTDEC2",
                   "word2 f + 3",
                   "movf POSTDEC2, 1, 0",
                   "movf POSTDEC2, 1, 0",
                   "movlw 6",
                   "movf PLUSW2, 0, 0",
                   "bz 9",
                   "movlb high( f )",
                   "bcf STATUS, 0, 0",
                   "rlcf f, 1, 1",
                   "rlcf f + 1, 1, 1",
                   "rlcf f + 2, 1, 1",
                   "rlcf f + 3, 1, 1",
                   "decf WREG, 0, 0",
                   "bnz -6"}));
  // 0x11, 0x22, 0x33 by 8.
  EXPECT_EQ(code(3391, node_of(3391, 8), {}, with_code(slot(0), 1)),
            (lines{"movlw 1", "movf INDF2, 0, 0", "clrf POSTINC2, 0", "movff INDF2", "word2 PRODL + 1",
                   "movwf POSTINC2, 0", "movff PRODL + 1", "word2 POSTDEC2", "movf POSTDEC2, 1, 0"}));
}

TEST_F(TraditionalShiftActionsTest, WideShiftsThroughTheHelpers) {
  // Into a banked target from FSR0: the count masked, the copy, the loop
  // after the bank selection.
  EXPECT_EQ(code(3419, tree_node(I_SHL32), at_loc(f, 0), with_code({}, 1), with_code(slot(0), 2)),
            (lines{"movlw 2",
                   "movlw 1",
                   "movf INDF2, 0, 0",
                   "andlw 31",
                   "movff POSTINC0",
                   "word2 f",
                   "movff POSTINC0",
                   "word2 f + 1",
                   "movff POSTINC0",
                   "word2 f + 2",
                   "movff POSTINC0",
                   "word2 f + 3",
                   "bz 9",
                   "movlb high( f )",
                   "bcf STATUS, 0, 0",
                   "rlcf f, 1, 1",
                   "rlcf f + 1, 1, 1",
                   "rlcf f + 2, 1, 1",
                   "rlcf f + 3, 1, 1",
                   "decf WREG, 1, 0",
                   "bnz -6"}));
  EXPECT_EQ(code(3381, tree_node(I_SHR24), at_loc(n, 0), {}, slot(4)),
            (lines{"movlw 4", "movf PLUSW2, 0, 0", "andlw 31", "tblrdpostinc", "movff TABLAT", "word2 n",
                   "tblrdpostinc", "movff TABLAT", "word2 n + 1", "tblrdpostinc", "movff TABLAT", "word2 n + 2",
                   "bz 7", "bcf STATUS, 0, 0", "rrcf n + 2, 1, 0", "rrcf n + 1, 1, 0", "rrcf n, 1, 0",
                   "decf WREG, 1, 0", "bnz -5"}));
  EXPECT_EQ(code(3402, tree_node(I_SHR24A), {}, {}, slot(1)),
            (lines{"movlw 1", "movf PLUSW2, 0, 0", "andlw 31", "bz 10", "movwf INDF1, 0", "bcf STATUS, 0, 0",
                   "movlw 2", "rrcf PLUSW0, 1, 0", "movlw 1", "rrcf PLUSW0, 1, 0", "rrcf INDF0, 1, 0",
                   "decf INDF1, 1, 0", "bnz -7"}));
  // A temporary left by W, right by a constant: 0 and 32 nothing, 1 five
  // instructions, 5 MOVLW 5 and a loop of seven elements.
  attrib_record t = temporary_kid(4);
  std::string at = std::string(t.loc.sym->name) + (t.loc.offset ? " + " + std::to_string(t.loc.offset) : "");
  auto byte = [&](int i) {
    int32_t o = t.loc.offset + i;
    return std::string(t.loc.sym->name) + (o ? " + " + std::to_string(o) : "");
  };
  EXPECT_EQ(code(3427, tree_node(I_SHL32), {}, with_code(t, 1), with_code({}, 2)),
            (lines{"movlw 1", "movlw 2", "andlw 31", "bz 8", "bcf STATUS, 0, 0", "rlcf " + byte(0) + ", 1, 0",
                   "rlcf " + byte(1) + ", 1, 0", "rlcf " + byte(2) + ", 1, 0", "rlcf " + byte(3) + ", 1, 0",
                   "decf WREG, 1, 0", "bnz -6"}));
  const lines right = {"bcf STATUS, 0, 0", "rrcf " + byte(3) + ", 1, 0", "rrcf " + byte(2) + ", 1, 0",
                       "rrcf " + byte(1) + ", 1, 0", "rrcf " + byte(0) + ", 1, 0"};
  EXPECT_EQ(code(3446, tree_node(I_SHR32), {}, t, integer(0)), lines{});
  EXPECT_EQ(code(3446, tree_node(I_SHR32), {}, t, integer(32)), lines{});
  EXPECT_EQ(code(3446, tree_node(I_SHR32), {}, t, integer(-1)), lines{});
  EXPECT_EQ(code(3446, tree_node(I_SHR32), {}, t, integer(1)), right);
  EXPECT_EQ(code(3446, tree_node(I_SHR32), {}, t, integer(5)),
            (lines{"movlw 5"} + right + lines{"decf WREG, 1, 0", "bnz -6"}));
  for (int rule : {3427, 3446}) {
    action_records in;
    in.own = at_loc(n, 3);
    in.kid[0] = t;
    in.kid[1] = integer(2);
    action_records out = run_action(2, rule, tree_node(I_SHR32), in);
    EXPECT_EQ(out.own.loc.sym, t.loc.sym) << rule;
    EXPECT_EQ(out.own.loc.offset, t.loc.offset) << rule;
  }
}

TEST_F(TraditionalShiftActionsTest, TheLabellerTakes3123ForASlotShiftedRightBy1) {
  expect_picks({{tree_node(I_SHR8, frame_byte(0), byte_leaf(1)), "wreg_Z", 3122},
                {tree_node(I_SHR8, frame_byte(3), byte_leaf(1)), "wreg_Z", 3123},
                {tree_node(I_SHR8, frame_byte(3), byte_leaf(2)), "wreg_Z", 3140},
                {tree_node(I_SHR8, frame_byte(3), byte_leaf(7)), "wreg_Z", 3146},
                {tree_node(I_SHL8, frame_byte(3), byte_leaf(4)), "wreg_Z", 3097}});
  // Reduced as the slot at offset 0 reached through a frame address (the
  // v8stk the parent wants), 3123 loads its offset with MOVLW 0.
  pcodell_t *tree = tree_node(I_SHR8, frame_byte(0), byte_leaf(1));
  _label(tree);
  EXPECT_NE(chosen(tree, "wreg_Z"), 3139);
  pcodellFreeTree(tree);
  EXPECT_EQ(code(3123, node_of(3123, 1), {}, slot(0)), (lines{"movlw 0", "rrncf PLUSW2, 0, 0", "andlw 127"}));
}

TEST_F(TraditionalShiftActionsTest, ARuleChosenForAnotherCountStopsWithTheInternalError) {
  std::map<int, int> counts = rule_counts(kRules);
  std::vector<int> rules = {3088, 3089, 3096, 3097, 3122, 3123, 3133, 3134,
                            3139, 3140, 3141, 3146, 3154, 3175, 3176, 3391};
  rules.insert(rules.end(), std::begin(kByteShiftRules), std::end(kByteShiftRules));
  for (int rule : rules) {
    SCOPED_TRACE(rule);
    action_records in;
    in.own = at_loc(n, 0);
    in.kid[0] = rule >= 3216 && rule != 3391 ? at_loc(n, 0) : slot(2);
    int32_t other = counts.at(rule) == 8 ? 9 : 8;
    EXPECT_DEATH(run_action(2, rule, node_of(rule, other), in), "Internal compiler error");
  }
  EXPECT_DEATH(run_action(2, 3206, node_of(3206, -1, 2), {}), "Internal compiler error");
}

} // namespace
