// The traditional grammar's own compares, frame bit fields, 24-bit switch
// and single-bit branches through the action harness: the listings of the
// recipes (the both-banked bank selections and jump, the kid orders with
// their exceptions), the labeller's choices that bring a constant 1, a 0
// or a single-bit mask to these rules and keep other constants away, the
// bit operations and the value of a constant stored into a frame field,
// the branch on a frame byte's bit, and the internal-error stops of the
// rules tied to a constant, a sub-operator, a field width or an offset.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

class TraditionalCompareActionsTest : public ActionTest {
protected:
  // x AND the byte m.
  static pcodell_t *and8(pcodell_t *x, uint32_t m, uint32_t cop = B_AND) {
    pcodell_t *node = tree_node(I_cop8, x, byte_leaf(m));
    node->data.expr.cop = cop;
    return node;
  }
  // A bit-field selection node.
  static pcodell_t *field(int32_t member, uint32_t bit, uint32_t width, bool is_signed) {
    pcodell_t *node = tree_node(I_BITFRAM16);
    node->data.expr.member.offset = member;
    node->data.expr.member.bit_offset = bit;
    node->data.expr.member.bit_size = width;
    node->data.expr.member.is_signed = is_signed ? 1 : 0;
    return node;
  }
  // A frame field's record: its byte at frame offset k, bit b, width w.
  static attrib_record field_kid(int32_t k, int32_t b, int32_t w, bool is_signed) {
    attrib_record r = at_loc(nullptr, k);
    r.bitf = {b, w, is_signed ? 1 : 0};
    return r;
  }
  // Rule's pass-2 action for a constant c into a frame field.
  static action_records store(int rule, const attrib_record &kid, uint32_t c) {
    action_records in;
    in.kid[0] = kid;
    return run_action(2, rule, tree_node(I_MOV8, nullptr, byte_leaf(c)), in);
  }
};

TEST_F(TraditionalCompareActionsTest, SignedBytesAgainstWParkWInTheFreeStackByte) {
  EXPECT_EQ(listing(1675, tree_node(I_LT8S), at_loc(n, 2)),
            (lines{"movwf INDF1, 0", "xorwf n + 2, 0, 0", "btfbc WREG+0, 7, 0 --> 3", "rlcf INDF1, 0, 0", "bra 3",
                   "movf INDF1, 0, 0", "subwf n + 2, 0, 0"}));
  EXPECT_EQ(listing(1683, tree_node(I_GT8S), at_loc(f, 0)),
            (lines{"movlb high( f )", "movwf INDF1, 0", "xorwf f, 0, 1", "btfbc WREG+0, 7, 0 --> 3",
                   "rlcf f, 0, 1", "bra 4", "movf INDF1, 0, 0", "bsf STATUS, 0, 0", "subfwb f, 0, 1"}));
}

TEST_F(TraditionalCompareActionsTest, FrameBytesAgainstWAndTheConstantOne) {
  attrib_record base = with_code(at_loc(nullptr, 0), 9);
  attrib_record w = with_code({}, 8);
  EXPECT_EQ(listing(1680, tree_node(I_LT8U), base, w), (lines{"movlw 9", "movlw 8", "subwf INDF2, 0, 0"}));
  EXPECT_EQ(listing(1681, tree_node(I_LT8U), at_loc(nullptr, -3)),
            (lines{"movwf PRODL, 0", "movlw 253", "movff PLUSW2", "word2 PRODL + 1", "movf PRODL, 0, 0",
                   "subwf PRODL + 1, 0, 0"}));
  EXPECT_EQ(listing(1686, tree_node(I_GT8U), at_loc(nullptr, 0)),
            (lines{"bsf STATUS, 0, 0", "subfwb INDF2, 0, 0"}));
  EXPECT_EQ(listing(1690, tree_node(I_EQ8), at_loc(nullptr, 0)), (lines{"subwf INDF2, 0, 0"}));
  EXPECT_EQ(listing(1691, tree_node(I_EQ8), at_loc(nullptr, 4)),
            (lines{"movwf PRODL, 0", "movlw 4", "movf PLUSW2, 0, 0", "subwf PRODL, 0, 0"}));
  EXPECT_EQ(listing(1695, tree_node(I_EQ8, nullptr, byte_leaf(1)), with_code(at_loc(nullptr, 4), 7)),
            (lines{"movlw 7", "movlw 4", "decf PLUSW2, 0, 0"}));
  EXPECT_EQ(listing(1698, tree_node(I_EQ8, byte_leaf(1)), at_loc(nullptr, 0)), (lines{"decf INDF2, 0, 0"}));

  // The labeller: a slot == 1 is DECF, == 2 another derivation.
  expect_picks({{tree_node(I_EQ8, frame_byte(4), byte_leaf(1)), "bzero", 1695},
                {tree_node(I_EQ8, byte_leaf(1), frame_byte(4)), "bzero", 1696},
                {tree_node(I_EQ8, frame_byte(0), byte_leaf(1)), "bzero", 1697},
                {tree_node(I_EQ8, byte_leaf(1), frame_byte(0)), "bzero", 1698}});
}

TEST_F(TraditionalCompareActionsTest, ASlotComparedWithAnotherConstantTakesAnotherRule) {
  for (int32_t k : {0, 4}) {
    SCOPED_TRACE(k);
    pcodell_t *two = tree_node(I_EQ8, frame_byte(k), byte_leaf(2));
    _label(two);
    int rule = chosen(two, "bzero");
    EXPECT_NE(rule, k == 0 ? 1697 : 1695);
    EXPECT_NE(rule, 0);
  }
}

TEST_F(TraditionalCompareActionsTest, WordComparesWithAConstantWAndZero) {
  attrib_record c = constant_record(INT_CONST, gcnst_int(0x1234));
  EXPECT_EQ(listing(1722, tree_node(I_LT16U), with_code(c, 1), with_code(at_loc(f, 0), 2)),
            (lines{"movlw 1", "movlw 2", "movlb high( f )", "movlw 52", "bsf STATUS, 0, 0", "subfwb f, 0, 1",
                   "movlw 18", "subfwb f + 1, 0, 1"}));
  // The constant's code first, though it is kid 1.
  EXPECT_EQ(listing(1741, tree_node(I_GT16U), with_code(at_loc(n, 0), 2), with_code(c, 1)),
            (lines{"movlw 1", "movlw 2", "movlw 52", "bsf STATUS, 0, 0", "subfwb n, 0, 0", "movlw 18",
                   "subfwb n + 1, 0, 0"}));
  EXPECT_EQ(listing(1729, tree_node(I_LT16S), at_loc(f, 0)),
            (lines{"movlb high( f )", "btfbc f+1, 7, 1 --> 3", "bcf STATUS, 0, 0", "bra 4", "subwf f, 0, 1",
                   "movlw 0", "subwfb f + 1, 0, 1"}));
  // x < 0 of a banked int: its sign bit alone.
  EXPECT_EQ(listing(1736, tree_node(I_LT16S, nullptr, word_leaf(0)), at_loc(f, 0)),
            (lines{"movlb high( f )", "movlw 128", "andwf f + 1, 0, 1"}));
  expect_picks({{tree_node(I_LT16S, banked_word(f), word_leaf(0)), "bnzero", 1736}});
  // As a branch: the sign test for 0, the compare with a general constant
  // (through the carry) for 1.
  expect_picks({{tree_node(I_IF, tree_node(I_LT16S, banked_word(f), word_leaf(0))), "stmt", 1612},
                {tree_node(I_IF, tree_node(I_LT16S, banked_word(f), word_leaf(1))), "stmt", 1610}});
}

TEST_F(TraditionalCompareActionsTest, SignedWordsSelectEachBankAndJumpPastTheSelections) {
  // One banked operand: one selection before everything.
  EXPECT_EQ(listing(1728, tree_node(I_LT16S), at_loc(f, 0), at_loc(n, 4)),
            (lines{"movlb high( f )", "movf f + 1, 0, 1", "xorwf n + 5, 0, 0", "btfbc WREG+0, 7, 0 --> 3",
                   "rlcf n + 5, 0, 0", "bra 5", "movf n + 4, 0, 0", "subwf f, 0, 1", "movf n + 5, 0, 0",
                   "subwfb f + 1, 0, 1"}));
  // Both banked, greater than: b < a with a = y, b = x.
  EXPECT_EQ(listing(1753, tree_node(I_GT16S), at_loc(f, 0), at_loc(s, 0)),
            (lines{"movlb high( s )", "movf s + 1, 0, 1", "movlb high( f )", "xorwf f + 1, 0, 1",
                   "btfbc WREG+0, 7, 0 --> 3", "rlcf f + 1, 0, 1", "bra 8", "movf f, 0, 1", "movlb high( s )",
                   "subwf s, 0, 1", "movlb high( f )", "movf f + 1, 0, 1", "movlb high( s )",
                   "subwfb s + 1, 0, 1"}));
}

TEST_F(TraditionalCompareActionsTest, WordEqualitiesWithFrameWords) {
  EXPECT_EQ(listing(1762, tree_node(I_EQ16), at_loc(nullptr, 0), at_loc(n, 2)),
            (lines{"movf n + 2, 0, 0", "xorwf INDF2, 0, 0", "bnz 4", "movf n + 3, 0, 0", "movf POSTINC2, 1, 0",
                   "xorwf POSTDEC2, 0, 0"}));
  EXPECT_EQ(listing(1763, tree_node(I_EQ16), at_loc(n, 2), at_loc(nullptr, 255 - 256)),
            (lines{"movlw 255", "movf PLUSW2, 0, 0", "xorwf n + 2, 0, 0", "bnz 4", "movlw 0", "movf PLUSW2, 0, 0",
                   "xorwf n + 3, 0, 0"}));
  EXPECT_EQ(listing(1764, tree_node(I_EQ16), at_loc(nullptr, 0), at_loc(nullptr, 6)),
            (lines{"movlw 6", "movf PLUSW2, 0, 0", "xorwf INDF2, 0, 0", "bnz 5", "movlw 7", "movf PLUSW2, 0, 0",
                   "movf POSTINC2, 1, 0", "xorwf POSTDEC2, 0, 0"}));
  // Kid 1's code first.
  EXPECT_EQ(listing(1765, tree_node(I_EQ16), with_code(at_loc(n, 0), 1), with_code(at_loc(nullptr, 0), 2)),
            (lines{"movlw 2", "movlw 1", "movf INDF2, 0, 0", "xorwf n, 0, 0", "bnz 4", "movf POSTINC2, 1, 0",
                   "movf POSTDEC2, 0, 0", "xorwf n + 1, 0, 0"}));
}

TEST_F(TraditionalCompareActionsTest, MaskTestsOfFrameWordsReadTheOneMaskedByte) {
  auto masked = [](uint32_t m, bool left, uint32_t cop = B_AND) {
    pcodell_t *node = left ? tree_node(I_cop16, word_leaf(m)) : tree_node(I_cop16, nullptr, word_leaf(m));
    node->data.expr.cop = cop;
    return tree_node(I_TST16, node);
  };
  EXPECT_EQ(listing(1783, masked(0x40, false), at_loc(nullptr, 0)), (lines{"movf INDF2, 0, 0", "andlw 64"}));
  EXPECT_EQ(listing(1796, masked(0x4000, true), at_loc(nullptr, 0)),
            (lines{"movlw 1", "movf PLUSW2, 0, 0", "andlw 64"}));
  EXPECT_EQ(listing(1797, masked(0x40, true), at_loc(nullptr, 5)),
            (lines{"movlw 5", "movf PLUSW2, 0, 0", "andlw 64"}));
  EXPECT_EQ(listing(1786, masked(0x4000, false), at_loc(nullptr, 5)),
            (lines{"movlw 6", "movf PLUSW2, 0, 0", "andlw 64"}));
  // A mask of 0 takes the low-byte form, which costs less.
  pcodell_t *word = tree_node(I_IND16RAM16, frame_leaf(0));
  pcodell_t *cop = tree_node(I_cop16, word, word_leaf(0));
  cop->data.expr.cop = B_AND;
  expect_picks({{tree_node(I_TST16, cop), "bnzero", 1783}});
  // A mislabelled tree stops: the other mask byte not 0, or another
  // sub-operator.
  EXPECT_DEATH(listing(1783, masked(0x0140, false), at_loc(nullptr, 0)), "Internal compiler error");
  EXPECT_DEATH(listing(1798, masked(0x0140, true), at_loc(nullptr, 5)), "Internal compiler error");
  EXPECT_DEATH(listing(1785, masked(0x40, false, B_OR), at_loc(nullptr, 5)), "Internal compiler error");
}

TEST_F(TraditionalCompareActionsTest, RulesTiedToAConstantStopOnAnother) {
  EXPECT_DEATH(listing(1695, tree_node(I_EQ8, nullptr, byte_leaf(2)), at_loc(nullptr, 4)),
               "Internal compiler error");
  EXPECT_DEATH(listing(1698, tree_node(I_EQ8, byte_leaf(0)), at_loc(nullptr, 0)), "Internal compiler error");
  EXPECT_DEATH(listing(1736, tree_node(I_LT16S, nullptr, word_leaf(1)), at_loc(f, 0)), "Internal compiler error");
}

TEST_F(TraditionalCompareActionsTest, TheLibraryRegistersCodeComesLastInTheWideCompares) {
  // Fresh kid records for each listing: an action joins the kids' lists.
  auto regs_at = [] { return with_code(at_loc(AARGB2sym, 0), 1); };
  auto other = [this] { return with_code(at_loc(n, 0), 2); };
  for (int rule : {1815, 1818, 1841, 1844, 1859, 1862, 1885, 1888, 1903, 1904}) {
    SCOPED_TRACE(rule);
    lines l = listing(rule, tree_node(I_NOP), regs_at(), other());
    EXPECT_EQ((lines{l[0], l[1]}), (lines{"movlw 2", "movlw 1"}));
  }
  for (int rule : {1816, 1817, 1842, 1843, 1860, 1861, 1886, 1887, 1902, 1905}) {
    SCOPED_TRACE(rule);
    lines l = listing(rule, tree_node(I_NOP), other(), regs_at());
    EXPECT_EQ((lines{l[0], l[1]}), (lines{"movlw 2", "movlw 1"}));
  }
  attrib_record k = with_code({}, 2);
  k.icnst = 0x123456;
  attrib_record regs = regs_at();
  EXPECT_EQ(listing(1827, tree_node(I_NOP), regs, k),
            (lines{"movlw 2", "movlw 1", "movlw 86", "subwf __AARGB2, 0, 0", "movlw 52",
                   "subwfb __AARGB2 + 1, 0, 0", "movlw 18", "subwfb __AARGB2 + 2, 0, 0"}));
  regs = regs_at();
  k = with_code(k, 2);
  EXPECT_EQ(listing(1876, tree_node(I_NOP), regs, k),
            (lines{"movlw 2", "movlw 1", "bsf STATUS, 0, 0", "movlw 86", "subfwb __AARGB2, 0, 0", "movlw 52",
                   "subfwb __AARGB2 + 1, 0, 0", "movlw 18", "subfwb __AARGB2 + 2, 0, 0"}));
  // The signed forms: the carry preset from the constant's sign, or the
  // value's sign rotated in.
  k = with_code({}, 2);
  k.icnst = -5;
  // (A sign branch prints with a newline of its own in this build.)
  EXPECT_EQ(listing(1847, tree_node(I_NOP), at_loc(AARGB2sym, 0), k),
            (lines{"movlw 2", "bsf STATUS, 0, 0", "movf __AARGB2 + 2, 0, 0", "xorlw 255", "bn 7\n", "movlw 251",
                   "subwf __AARGB2, 0, 0", "movlw 255", "subwfb __AARGB2 + 1, 0, 0", "movlw 255",
                   "subwfb __AARGB2 + 2, 0, 0"}));
  k = with_code(k, 2);
  EXPECT_EQ(listing(1851, tree_node(I_NOP), k, at_loc(AARGB2sym, 0)),
            (lines{"movlw 2", "rlcf __AARGB2 + 2, 0, 0", "movlw 255", "xorwf __AARGB2 + 2, 0, 0", "bn 8\n",
                   "bsf STATUS, 0, 0", "movlw 251", "subfwb __AARGB2, 0, 0", "movlw 255",
                   "subfwb __AARGB2 + 1, 0, 0", "movlw 255", "subfwb __AARGB2 + 2, 0, 0"}));
  attrib_record c = with_code(constant_record(INT_CONST, gcnst_int(0x0100FF)), 2);
  EXPECT_EQ(listing(1920, tree_node(I_NOP), regs_at(), c),
            (lines{"movlw 2", "movlw 1", "setf WREG, 0", "xorwf __AARGB2, 0, 0", "bnz L1",
                   "movf __AARGB2 + 1, 0, 0", "bnz L1", "movlw 1", "xorwf __AARGB2 + 2, 0, 0", "L1:"}));
  EXPECT_EQ(listing(1927, tree_node(I_NOP), with_code(at_loc(AARGB2sym, 0), 3)),
            (lines{"movlw 3", "movf __AARGB2, 0, 0", "iorwf __AARGB2 + 1, 0, 0", "iorwf __AARGB2 + 2, 0, 0"}));
  EXPECT_EQ(listing(2054, tree_node(I_NOP), at_loc(AARGB3sym, 0)),
            (lines{"movf __AARGB3, 0, 0", "iorwf __AARGB3 + 1, 0, 0", "iorwf __AARGB3 + 2, 0, 0",
                   "iorwf __AARGB3 + 3, 0, 0"}));
}

TEST_F(TraditionalCompareActionsTest, TheWideSwitchTestsEachCaseInTheRecordsOrder) {
  symbol_t *zero = make_label("case0"), *big = make_label("case65536"), *out = make_label("out");
  switch_case_t second{65536, big, nullptr};
  switch_case_t first{0, zero, &second};
  switch_record_t record{};
  record.cases = &first;
  record.exit_label = out;
  pcodell_t *node = tree_node(I_SWITCH24);
  node->data.sw.info = &record;
  lines cases = {"movf __AARGB2, 0, 0",
                 "bnz L1",
                 "movf __AARGB2 + 1, 0, 0",
                 "bnz L1",
                 "movf __AARGB2 + 2, 0, 0",
                 "L1:",
                 "bz case0",
                 "movf __AARGB2, 0, 0",
                 "bnz L2",
                 "movf __AARGB2 + 1, 0, 0",
                 "bnz L2",
                 "movlw 1",
                 "xorwf __AARGB2 + 2, 0, 0",
                 "L2:",
                 "bz case65536"};
  lines want = cases;
  want.push_back("bra out");
  EXPECT_EQ(listing(3941, node, at_loc(AARGB2sym, 0)), want);
  symbol_t *other = make_label("other");
  record.default_label = other;
  want.back() = "bra other";
  EXPECT_EQ(listing(3941, node, at_loc(AARGB2sym, 0)), want);
  record.cases = nullptr;
  EXPECT_EQ(listing(3941, node, at_loc(AARGB2sym, 0)), (lines{"bra other"}));
}

TEST_F(TraditionalCompareActionsTest, ABranchOnAFrameBytesBitIsOneBitTest) {
  // if (x & 0x10), x at offset 3; the negated test; x at offset 0.
  struct row {
    int32_t k;
    bool negated;
    lines want;
  };
  const std::vector<row> rows = {{3, false, {"movlw 3", "btfbs PLUSW2+0, 4, 0 --> target"}},
                                 {3, true, {"movlw 3", "btfbc PLUSW2+0, 4, 0 --> target"}},
                                 {0, false, {"btfbs INDF2+0, 4, 0 --> target"}},
                                 {0, true, {"btfbc INDF2+0, 4, 0 --> target"}}};
  for (const row &r : rows) {
    SCOPED_TRACE(std::to_string(r.k) + (r.negated ? " negated" : ""));
    pcodell_t *test = tree_node(I_TST8, and8(frame_byte(r.k), 0x10));
    if (r.negated)
      test = tree_node(I_LNOT, test);
    pcodell_t *branch = tree_node(I_IF, test);
    branch->data.jmp.label = make_label("target");
    EXPECT_EQ(named(reduce_tree(branch)), r.want);
  }
  // A byte in banked RAM gives the same class for the extended grammar's
  // branch: the byte's location and the bit.
  pcodell_t *banked = tree_node(I_IF, tree_node(I_TST8, and8(banked_byte(f), 0x08)));
  banked->data.jmp.label = make_label("target");
  EXPECT_EQ(named(reduce_tree(banked)), (lines{"movlb high( f )", "btfbs f+0, 3, 1 --> target"}));
  // A doubly negated test is the same class and record, with no code.
  for (int32_t k : {0, 3}) {
    pcodell_t *twice = tree_node(I_LNOT, tree_node(I_LNOT, and8(frame_byte(k), 0x20)));
    attrib_record r = reduce_into(twice, nonterminal(k == 0 ? "bitmaskstk0" : "bitmaskstk"), {});
    EXPECT_EQ(r.ilist, nullptr);
    EXPECT_EQ(r.bitf.offset, 5);
    EXPECT_EQ(r.loc.offset, k);
    EXPECT_EQ(r.loc.sym, nullptr);
  }
  // & 0x03 and & 0 are no bit masks: the bit-mask rules cost 10000 there.
  for (uint32_t m : {0x03u, 0x00u}) {
    pcodell_t *branch = tree_node(I_IF, tree_node(I_TST8, and8(frame_byte(3), m)));
    _label(branch);
    EXPECT_NE(chosen(branch, "stmt"), 3974);
    pcodell_t *base = tree_node(I_IF, tree_node(I_TST8, and8(frame_byte(0), m)));
    _label(base);
    EXPECT_NE(chosen(base, "stmt"), 3976);
  }
  EXPECT_DEATH(listing(3956, and8(nullptr, 0x03), at_loc(nullptr, 3)), "Internal compiler error");
  EXPECT_DEATH(listing(3957, and8(nullptr, 0x10, B_OR), at_loc(nullptr, 0)), "Internal compiler error");
}

TEST_F(TraditionalCompareActionsTest, AConstantIntoAFrameFieldIsOneBitOperationPerBit) {
  // 5 into an unsigned 3-bit field at bit 2 of frame byte 6.
  action_records out = store(3854, with_code(field_kid(6, 2, 3, false), 1), 5);
  EXPECT_EQ(named(out.own.ilist),
            (lines{"movlw 1", "movlw 6", "bsf PLUSW2, 2, 0", "bcf PLUSW2, 3, 0", "bsf PLUSW2, 4, 0"}));
  EXPECT_EQ(out.own.icnst, 5);
  // Signed: 6 is -2, 9 is cut to 1.
  EXPECT_EQ(store(3854, field_kid(6, 2, 3, true), 6).own.icnst, 0xFE);
  EXPECT_EQ(store(3854, field_kid(6, 2, 3, true), 9).own.icnst, 1);
  EXPECT_EQ(named(store(3854, field_kid(6, 2, 3, true), 9).own.ilist),
            (lines{"movlw 6", "bsf PLUSW2, 2, 0", "bcf PLUSW2, 3, 0", "bcf PLUSW2, 4, 0"}));
  // A signed one-bit field at offset 0: 1 gives -1, 2 gives 0.
  action_records one = store(3856, field_kid(0, 7, 1, true), 1);
  EXPECT_EQ(named(one.own.ilist), (lines{"bsf INDF2, 7, 0"}));
  EXPECT_EQ(one.own.icnst, 0xFF);
  action_records two = store(3856, field_kid(0, 7, 1, true), 2);
  EXPECT_EQ(named(two.own.ilist), (lines{"bcf INDF2, 7, 0"}));
  EXPECT_EQ(two.own.icnst, 0);
  EXPECT_EQ(named(store(3855, field_kid(4, 0, 1, false), 3).own.ilist), (lines{"movlw 4", "bsf PLUSW2, 0, 0"}));
  EXPECT_EQ(named(store(3857, field_kid(0, 4, 4, false), 0x3A).own.ilist),
            (lines{"bcf INDF2, 4, 0", "bsf INDF2, 5, 0", "bcf INDF2, 6, 0", "bsf INDF2, 7, 0"}));
  // A width outside 1 to 8, or a field past bit 7, stops before the mask
  // table is read.
  EXPECT_DEATH(store(3854, field_kid(6, 0, 9, false), 1), "Internal compiler error");
  EXPECT_DEATH(store(3857, field_kid(0, 6, 3, false), 1), "Internal compiler error");
  EXPECT_DEATH(store(3854, field_kid(6, 0, 0, false), 1), "Internal compiler error");
}

TEST_F(TraditionalCompareActionsTest, FrameFieldClassesNameTheFieldsByteAndBits) {
  struct row {
    int rule;
    int32_t member;
    uint32_t width;
    int32_t expected;
  };
  for (const row &r :
       std::vector<row>{{3813, 3, 5, 10}, {3814, 0, 5, 7}, {3815, 2, 1, 9}, {3816, 0, 4, 0}, {3817, 0, 1, 0}}) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.own.bitf.flags = 6; // the flag word's other bits stay
    in.own.loc = {n, 1};
    in.kid[0] = with_code(at_loc(nullptr, 7), 4);
    action_records out = run_action(2, r.rule, field(r.member, 3, r.width, true), in);
    EXPECT_EQ(out.own.loc.sym, nullptr);
    EXPECT_EQ(out.own.loc.offset, r.expected);
    EXPECT_EQ(out.own.bitf.offset, 3);
    EXPECT_EQ(out.own.bitf.width, static_cast<int32_t>(r.width));
    EXPECT_EQ(out.own.bitf.flags, 7);
    EXPECT_EQ(out.own.ilist, in.kid[0].ilist);
  }
  // The checks of the classes tied to offset 0 and to one bit; rule 3817
  // checks both.
  action_records in;
  EXPECT_DEATH(run_action(2, 3814, field(1, 0, 3, false), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3816, field(1, 0, 3, false), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3815, field(0, 0, 2, false), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3817, field(0, 0, 2, false), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3817, field(1, 0, 1, false), in), "Internal compiler error");
}

} // namespace
