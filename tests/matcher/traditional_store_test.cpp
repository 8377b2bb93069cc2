// The traditional grammar's labellers of constants, tests against zero,
// logical-or chains, assignments, indirection and members: the rules their
// cost tests choose, on labelled trees and on nodes whose kids' states are
// given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/match_engine.h"
#include "compare_forms.h"
#include "trees.h"

using namespace matcher_test;

namespace {

// A constant node that derives nothing by itself, so that only the rules
// naming its operator see it.
pcodell_t *s_bare_cnst(Trees &t, int op, uint32_t value) {
  pcodell_t *p = t.cnst(op, value);
  p->state = Trees::fresh_state();
  return p;
}

// A member node over a pointer: I_MEMBERRAM16(I_INDXRAM16(pointer)) at the
// member offset given, the inner nodes deriving nothing themselves.
pcodell_t *s_member_of(Trees &t, pcodell_t *pointer, int32_t offset) {
  pcodell_t *member = t.inner(I_MEMBERRAM16, t.inner(I_INDXRAM16, pointer));
  member->data.expr.member.offset = offset;
  return member;
}

} // namespace

TEST(TraditionalStore, ConstantsDeriveTheirClasses) {
  Trees t;
  pcodell_t *byte = t.cnst(I_CNST8, 5);
  _label(byte);
  // icnst first, then gcnst through its closure, and the classes reachable
  // from gcnst.
  EXPECT_EQ(rule(byte, "icnst"), 112);
  EXPECT_EQ(cost(byte, "icnst"), 0);
  for (const Derivation &d : {Derivation{"gcnst", 0, 117}, Derivation{"rv8ram8", 1, 204},
                              Derivation{"wreg", 1, 138}, Derivation{"stmt", 0, 109}}) {
    EXPECT_EQ(rule(byte, d.nt), d.rule) << d.nt;
    EXPECT_EQ(cost(byte, d.nt), d.cost) << d.nt;
  }
  // A word with a high byte of 0 is also a zero-extended W; a wider one
  // has no such derivation at any cost.
  struct Case {
    uint32_t value;
    int wregze;
  };
  for (const Case &c : {Case{0x00FF, 1}, Case{0x0100, MATCH_NO_COST}, Case{0, 1}, Case{0xFF00, MATCH_NO_COST}}) {
    Trees w;
    pcodell_t *word = w.cnst(I_CNST16, c.value);
    _label(word);
    EXPECT_EQ(rule(word, "wregZE"), c.wregze == 1 ? 118 : 0) << c.value;
    EXPECT_EQ(cost(word, "wregZE"), c.wregze) << c.value;
    EXPECT_EQ(rule(word, "aarg16"), 164) << c.value;
    EXPECT_EQ(cost(word, "aarg16"), 4) << c.value;
    EXPECT_EQ(cost(word, "icnst"), 0) << c.value;
  }
}

TEST(TraditionalStore, MaskedWordTestsTestTheSubOperatorAndTheMask) {
  struct Case {
    uint32_t cop;
    uint32_t mask;
    bool mask_on_left;
    int rule;
    int cost; // beyond the word's own cost
  };
  // The banked word costs 2 as v16ram16. The actions check the sub-operator
  // and the mask and stop on another: a failing test drops them (rule 0).
  const Case cases[] = {
      {B_AND, 0x0080, false, 1781, 3}, {B_AND, 0x8000, false, 1782, 3}, {B_AND, 0x0000, false, 1781, 3},
      {B_AND, 0x0180, false, 0, 0},    {B_OR, 0x0080, false, 0, 0},     {B_XOR, 0x8000, false, 0, 0},
      {B_AND, 0x0080, true, 1793, 3},  {B_AND, 0x8000, true, 1794, 3},  {B_OR, 0x8000, true, 0, 0},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *word = t.derived({{"v16ram16", 2}});
    pcodell_t *mask = s_bare_cnst(t, I_CNST16, c.mask);
    pcodell_t *cop = c.mask_on_left ? t.inner(I_cop16, mask, word) : t.inner(I_cop16, word, mask);
    cop->data.expr.cop = c.cop;
    pcodell_t *tst = label_with(_label_I_TST16, t.node(I_TST16, cop));
    EXPECT_EQ(rule(tst, "bnzero"), c.rule) << c.cop << " " << c.mask << " " << c.mask_on_left;
    EXPECT_EQ(cost(tst, "bnzero"), c.rule ? 2 + c.cost : MATCH_NO_COST)
        << c.cop << " " << c.mask << " " << c.mask_on_left;
  }
  // The stack word at offset 0 tests its high byte at one more.
  Trees t;
  pcodell_t *cop = t.inner(I_cop16, t.derived({{"v16stk0", 0}}), s_bare_cnst(t, I_CNST16, 0x4000));
  cop->data.expr.cop = B_AND;
  pcodell_t *tst = label_with(_label_I_TST16, t.node(I_TST16, cop));
  EXPECT_EQ(rule(tst, "bnzero"), 1784);
  EXPECT_EQ(cost(tst, "bnzero"), 3);
}

TEST(TraditionalStore, MaskedWordTestsDropAnotherMaskOrSubOperator) {
  // Every place's masked tests, the mask on either side, with every
  // sub-operator and a grid of masks: each rule only where its test passes.
  const MaskedWordRow rows[] = {
      {"v16ram8", 1777, 1778, 1789, 1790},  {"s16ram8", 1779, 1780, 1791, 1792},
      {"v16ram16", 1781, 1782, 1793, 1794}, {"v16stk0", 1783, 1784, 1795, 1796},
      {"v16stk", 1785, 1786, 1797, 1798},   {"rv16tblptr", 1787, 1788, 1799, 1800},
  };
  expect_masked_word_tests(rows);
}

TEST(TraditionalStore, OrChainSkipsVolatileBytes) {
  for (bool is_volatile : {false, true}) {
    Trees t;
    pcodell_t *next = t.inner(I_TST8, t.inner(I_IND8RAM16, t.ident(I_IDRAM16, 0, is_volatile)));
    pcodell_t *lor = label_with(_label_I_LOR, t.node(I_LOR, t.derived({{"lor_wreg", 5}}), next));
    // ORing a volatile byte into W would read it even where the left side
    // decides: its failing test drops the rule.
    EXPECT_EQ(rule(lor, "lor_wreg"), is_volatile ? 0 : 1672) << is_volatile;
    EXPECT_EQ(cost(lor, "lor_wreg"), is_volatile ? MATCH_NO_COST : 5 + 2) << is_volatile;
  }
}

TEST(TraditionalStore, ByteConstantsIntoAnAccessByte) {
  struct Case {
    uint32_t value;
    int icnst_rule;
    int icnst_cost;
  };
  // A constant that is neither 0 nor 0xFF has no icnst (223 and 224 check
  // theirs) and is stored through gcnst by 222.
  for (const Case &c : {Case{0, 223, 1}, Case{0xFF, 224, 1}, Case{5, 0, MATCH_NO_COST}}) {
    Trees t;
    pcodell_t *mov = t.node(I_MOV8, t.node(I_IND8RAM8, t.ident(I_IDRAM8)), t.cnst(I_CNST8, c.value));
    _label(mov);
    EXPECT_EQ(rule(mov, "icnst"), c.icnst_rule) << c.value;
    EXPECT_EQ(cost(mov, "icnst"), c.icnst_cost) << c.value;
    if (c.icnst_rule == 0) {
      EXPECT_EQ(rule(mov, "gcnst"), 222);
      EXPECT_EQ(cost(mov, "gcnst"), 2);
    }
  }
}

TEST(TraditionalStore, ConstantStoresThatCheckTheirConstantDropAnother) {
  // The stores of the byte 0 or 0xFF, and of a word's byte pattern into the
  // frame, check their constant and stop on another: there the rule drops
  // out, and a bare constant derives icnst by nothing else.
  struct Row {
    int mov;
    int ind; // 0: the destination class is the left kid itself
    const char *dst;
    int cnst;
    std::vector<uint32_t> values; // the rules' constants, in rule order
    int first_rule;
    int cost;
  };
  const Row rows[] = {
      {I_MOV8, I_IND8RAM8, "pram8", I_CNST8, {0, 0xFF}, 223, 1},
      {I_MOV8, I_IND8RAM16, "pram16", I_CNST8, {0, 0xFF}, 237, 2},
      {I_MOV8, I_IND8RAM16, "pstk0", I_CNST8, {0, 0xFF}, 256, 1},
      {I_MOV8, I_IND8RAM16, "pstk", I_CNST8, {0, 0xFF}, 272, 2},
      {I_MOV8, 0, "rv8fsr0", I_CNST8, {0, 0xFF}, 284, 1},
      {I_MOV8, 0, "rv8tblptr", I_CNST8, {0, 0xFF}, 297, 2},
      {I_MOV16, I_IND16RAM16, "pstk0", I_CNST16, {0, 0x00FF, 0xFF00, 0xFFFF}, 346, 2},
      {I_MOV16, I_IND16RAM16, "pstk", I_CNST16, {0, 0x00FF, 0xFF00, 0xFFFF}, 368, 4},
  };
  for (const Row &r : rows) {
    std::vector<uint32_t> tried = r.values;
    tried.push_back(0x12);
    for (uint32_t k : tried) {
      Trees t;
      pcodell_t *dst = t.derived({{r.dst, 5}});
      if (r.ind != 0)
        dst = t.inner(r.ind, dst);
      pcodell_t *mov = label_with(r.mov == I_MOV8 ? _label_I_MOV8 : _label_I_MOV16,
                                  t.node(r.mov, dst, s_bare_cnst(t, r.cnst, k)));
      int want = 0;
      for (size_t i = 0; i < r.values.size(); ++i)
        if (r.values[i] == k)
          want = r.first_rule + static_cast<int>(i);
      EXPECT_EQ(rule(mov, "icnst"), want) << r.dst << " " << k;
      EXPECT_EQ(cost(mov, "icnst"), want ? 5 + r.cost : MATCH_NO_COST) << r.dst << " " << k;
    }
  }
}

TEST(TraditionalStore, WordConstantsChooseTheirRules) {
  struct Case {
    int dest_op; // the indirection over the address
    int id_op;
    uint32_t value;
    const char *nt;
    int rule;
    int cost;
  };
  // The constants derive nothing of their own, so each row shows the
  // constant rule alone: the zero-extended W for a high byte of 0, the byte
  // patterns 0, 0x00FF, 0xFF00, 0xFFFF (a wider word has no zero-extended W
  // at all), and the frame word's own constant rule 351 (one more load for a
  // constant other than 0).
  const Case cases[] = {
      {I_IND16RAM16, I_IDRAM16, 0x0012, "wregZE", 325, 4},
      {I_IND16RAM16, I_IDRAM16, 0x0012, "icnst", 0, MATCH_NO_COST},
      {I_IND16RAM8, I_IDRAM8, 0x00FF, "wregZE", 309, 3},
      {I_IND16RAM8, I_IDRAM8, 0x00FF, "icnst", 311, 2},
      {I_IND16RAM8, I_IDRAM8, 0xFF00, "icnst", 312, 2},
      {I_IND16RAM8, I_IDRAM8, 0xFF00, "wregZE", 0, MATCH_NO_COST},
      {I_IND16RAM16, I_IDSTK, 0, "v16stk", 351, 6},
      {I_IND16RAM16, I_IDSTK, 0x1234, "v16stk", 351, 8},
      {I_IND16RAM16, I_IDSTK, 0xFFFF, "icnst", 371, 4},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *dest = t.node(c.dest_op, t.ident(c.id_op, 2));
    _label(dest);
    pcodell_t *mov = label_with(_label_I_MOV16, t.node(I_MOV16, dest, s_bare_cnst(t, I_CNST16, c.value)));
    EXPECT_EQ(rule(mov, c.nt), c.rule) << c.nt << " " << c.value;
    EXPECT_EQ(cost(mov, c.nt), c.cost) << c.nt << " " << c.value;
  }
  // On a labelled constant the zero-extended W it derives (at 1) makes the
  // W rules of the row (299, 314: 2 and 3) tie with the constant rules, and
  // the earlier rule keeps the tie.
  Trees t;
  pcodell_t *mov = t.node(I_MOV16, t.node(I_IND16RAM16, t.ident(I_IDRAM16)), t.cnst(I_CNST16, 0x0012));
  _label(mov);
  EXPECT_EQ(rule(mov, "wregZE"), 314);
  EXPECT_EQ(cost(mov, "wregZE"), 4);
}

TEST(TraditionalStore, TheRepeatedFrameRuleIsNeverRecorded) {
  Trees t;
  pcodell_t *dest = t.node(I_IND8RAM16, t.ident(I_IDSTK, 0));
  _label(dest);
  pcodell_t *mov = label_with(_label_I_MOV8, t.node(I_MOV8, dest, t.derived({{"rv8fsr0", 1}})));
  EXPECT_EQ(rule(mov, "v8stk0"), 239);
  EXPECT_EQ(cost(mov, "v8stk0"), 3);
  EXPECT_EQ(rule(mov, "rv8fsr0"), 251);
}

TEST(TraditionalStore, MemberStoresThroughAPointerVariableNeedSmallOffsets) {
  struct Case {
    int32_t offset;
    uint32_t value; // the 16-bit constant, or ~0u for a banked word as source
    int cost;       // beyond the kids' costs, or kDropped
  };
  // An offset out of reach (or a constant other than 0) drops the rule: its
  // action cannot reach such a member, so no cost may let it win.
  constexpr int kDropped = -1;
  auto expect_rule = [](pcodell_t *mov, int r, int kids, const Case &c) {
    EXPECT_EQ(rule(mov, "stmt"), c.cost == kDropped ? 0 : r) << c.offset << " " << c.value;
    EXPECT_EQ(cost(mov, "stmt"), c.cost == kDropped ? MATCH_NO_COST : kids + c.cost)
        << c.offset << " " << c.value;
  };
  // The pointer variable in banked RAM costs 1, a word source 2.
  const Case zeroing[] = {{0, 0, 8}, {126, 0, 8}, {127, 0, kDropped}, {126, 1, kDropped}, {0, 1, kDropped}};
  for (const Case &c : zeroing) {
    Trees t;
    pcodell_t *dest = t.inner(I_IND16RAM16, s_member_of(t, t.derived({{"v16ram16", 1}}), c.offset));
    pcodell_t *mov = label_with(_label_I_MOV16, t.node(I_MOV16, dest, s_bare_cnst(t, I_CNST16, c.value)));
    expect_rule(mov, 363, 1, c);
  }
  for (const Case &c : {Case{0, ~0u, 8}, Case{1, ~0u, 10}, Case{126, ~0u, 10}, Case{127, ~0u, kDropped},
                        Case{-1, ~0u, kDropped}}) {
    Trees t;
    pcodell_t *dest = t.inner(I_IND16RAM16, s_member_of(t, t.derived({{"v16ram16", 1}}), c.offset));
    pcodell_t *mov = label_with(_label_I_MOV16, t.node(I_MOV16, dest, t.derived({{"v16ram16", 2}})));
    expect_rule(mov, 364, 3, c);
  }
  for (const Case &c : {Case{127, ~0u, 7}, Case{128, ~0u, kDropped}}) {
    Trees t;
    pcodell_t *dest = t.inner(I_IND8RAM16, s_member_of(t, t.derived({{"v16ram16", 1}}), c.offset));
    pcodell_t *mov = label_with(_label_I_MOV8, t.node(I_MOV8, dest, t.derived({{"v8ram16", 2}})));
    expect_rule(mov, 365, 3, c);
  }
}

TEST(TraditionalStore, ZeroingAMemberThroughAFramePointerKeepsTheSignedOffsetInRange) {
  // Rules 361 and 362 reach the member's second byte at offset + 1 with W
  // added as a signed byte, so from offset 127 the store takes the pointer
  // route through FSR0 instead.
  struct Case {
    int32_t frame_offset; // of the pointer variable
    int32_t member_offset;
    int rule;
  };
  for (const Case &c : {Case{2, 126, 361}, Case{2, 127, 0}, Case{0, 126, 362}, Case{0, 127, 0}}) {
    Trees t;
    pcodell_t *pointer = t.node(I_IND16RAM16, t.ident(I_IDSTK, c.frame_offset));
    pcodell_t *member = t.node(I_MEMBERRAM16, t.node(I_INDXRAM16, pointer));
    member->data.expr.member.offset = c.member_offset;
    pcodell_t *mov = t.node(I_MOV16, t.node(I_IND16RAM16, member), t.cnst(I_CNST16, 0));
    _label(mov);
    if (c.rule != 0) {
      EXPECT_EQ(rule(mov, "stmt"), c.rule) << c.member_offset;
      EXPECT_EQ(cost(mov, "stmt"), c.rule == 361 ? 10 : 8) << c.member_offset;
    } else {
      EXPECT_NE(rule(mov, "stmt"), c.frame_offset == 0 ? 362 : 361) << c.member_offset;
      EXPECT_LT(cost(mov, "stmt"), 10000) << c.member_offset;
    }
  }
  // The same constant store with the pointer in banked RAM: rule 363 tests
  // the offset likewise.
  Trees t;
  pcodell_t *member = t.node(I_MEMBERRAM16, t.node(I_INDXRAM16, t.node(I_IND16RAM16, t.ident(I_IDRAM16))));
  member->data.expr.member.offset = 127;
  pcodell_t *mov = t.node(I_MOV16, t.node(I_IND16RAM16, member), t.cnst(I_CNST16, 0));
  _label(mov);
  EXPECT_NE(rule(mov, "stmt"), 363);
  EXPECT_LT(cost(mov, "stmt"), 10000);
}

TEST(TraditionalStore, BitFieldReadsThroughFsr0AddTheirOffset) {
  struct Case {
    int ind_op;
    int bitf_op;
    uint32_t bit_size;
    int32_t offset;
    int one_cost; // rvbitfonefsr0, beyond the structure's cost
    int one_rule;
    int any_cost; // rvbitffsr0
    int any_rule;
  };
  // A one-bit field derives the general class first through the chain rule
  // 3793, which keeps the tie with 3818. The one-bit class checks the width
  // and stops on another, so a wider field has none.
  const Case cases[] = {
      {I_IND8RAM8, I_BITFRAM8, 1, 3, 3, 3807, 3, 3793},
      {I_IND8RAM8, I_BITFRAM8, 2, 3, MATCH_NO_COST, 0, 3, 3818},
      {I_IND8RAM16, I_BITFRAM16, 1, 3, 3, 3808, 3, 3793},
      {I_IND8RAM16, I_BITFRAM16, 2, 0, MATCH_NO_COST, 0, 0, 3819},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *field = t.inner(c.bitf_op, t.derived({{"rvstructfsr0", 4}}));
    field->data.expr.member.bit_size = c.bit_size;
    field->data.expr.member.offset = c.offset;
    pcodell_t *ind = t.node(c.ind_op, field);
    label_with(c.ind_op == I_IND8RAM8 ? _label_I_IND8RAM8 : _label_I_IND8RAM16, ind);
    EXPECT_EQ(rule(ind, "rvbitfonefsr0"), c.one_rule) << c.bit_size;
    EXPECT_EQ(cost(ind, "rvbitfonefsr0"), c.one_rule ? 4 + c.one_cost : MATCH_NO_COST) << c.bit_size;
    EXPECT_EQ(rule(ind, "rvbitffsr0"), c.any_rule) << c.bit_size;
    EXPECT_EQ(cost(ind, "rvbitffsr0"), 4 + c.any_cost) << c.bit_size;
  }
  // Through TBLPTR the offset costs nothing: the table read is the cost.
  const struct {
    int labeller_op, bitf_op, one_rule, any_rule, cost;
  } table_reads[] = {{I_IND8ROM16, I_BITFROM16, 3809, 3820, 2}, {I_IND8ROM24, I_BITFROM24, 3810, 3821, 3}};
  for (const auto &r : table_reads) {
    for (uint32_t size : {1u, 3u}) {
      Trees t;
      pcodell_t *field = t.inner(r.bitf_op, t.derived({{"rvstructtblptr", 4}}));
      field->data.expr.member.bit_size = size;
      field->data.expr.member.offset = 40;
      pcodell_t *ind = label_with(r.labeller_op == I_IND8ROM16 ? _label_I_IND8ROM16 : _label_I_IND8ROM24,
                                  t.node(r.labeller_op, field));
      EXPECT_EQ(rule(ind, "rvbitfonetblptr"), size == 1 ? r.one_rule : 0) << r.one_rule << " " << size;
      EXPECT_EQ(cost(ind, "rvbitfonetblptr"), size == 1 ? 4 + r.cost : MATCH_NO_COST)
          << r.one_rule << " " << size;
      EXPECT_EQ(rule(ind, "rvbitftblptr"), size == 1 ? 3794 : r.any_rule) << r.any_rule << " " << size;
      EXPECT_EQ(cost(ind, "rvbitftblptr"), 4 + r.cost) << r.any_rule << " " << size;
    }
  }
}

TEST(TraditionalStore, ByteMemberReadThroughABankedPointer) {
  for (int32_t offset : {0, 127, 128}) {
    Trees t;
    pcodell_t *ind = t.node(I_IND8RAM16, s_member_of(t, t.derived({{"v16ram16", 1}}), offset));
    label_with(_label_I_IND8RAM16, ind);
    // Past 127 the offset is out of the action's reach: the rule is dropped.
    EXPECT_EQ(rule(ind, "wreg"), offset <= 127 ? 366 : 0) << offset;
    EXPECT_EQ(cost(ind, "wreg"), offset <= 127 ? 1 + 6 : MATCH_NO_COST) << offset;
  }
}

TEST(TraditionalStore, MembersOfTheFrameSlotAtOffsetZero) {
  struct Case {
    int member_op;
    int ind_op;
    int32_t frame_offset;
    int32_t member_offset;
    int pstk0_cost;
    int pstk0_rule;
    int pstk_rule;
  };
  // A member past offset 0 would be read at the base as pstk0: its failing
  // test drops the rule (0), and so does a slot away from the base.
  const Case cases[] = {
      {I_MEMBERRAM16, I_IND8RAM16, 0, 0, 0, 3507, 3502},
      {I_MEMBERRAM16, I_IND8RAM16, 0, 2, MATCH_NO_COST, 0, 3502},
      {I_MEMBERRAM16, I_IND16RAM16, 0, 0, 0, 3508, 3503},
      {I_MEMBERRAM16, I_INDXRAM16, 0, 2, MATCH_NO_COST, 0, 3506},
      {I_MEMBERRAM16, I_IND24RAM16, 4, 0, MATCH_NO_COST, 0, 3504},
      {I_MEMBERRAM8, I_IND8RAM8, 0, 0, 0, 3517, 3512},
      {I_MEMBERRAM8, I_IND32RAM8, 0, 4, MATCH_NO_COST, 0, 3515},
  };
  for (const Case &c : cases) {
    Trees t;
    pcodell_t *member = t.node(c.member_op, t.node(c.ind_op, t.ident(I_IDSTK, c.frame_offset)));
    member->data.expr.member.offset = c.member_offset;
    _label(member);
    EXPECT_EQ(rule(member, "pstk0"), c.pstk0_rule) << c.member_offset;
    EXPECT_EQ(cost(member, "pstk0"), c.pstk0_cost) << c.member_offset;
    EXPECT_EQ(rule(member, "pstk"), c.pstk_rule) << c.member_offset;
    EXPECT_EQ(cost(member, "pstk"), 0) << c.member_offset;
  }
  // A 16-bit read of a member of a frame structure is no rule of the byte
  // member read; the member's address and the frame indirection give it.
  Trees t;
  pcodell_t *member = t.node(I_MEMBERRAM16, t.node(I_IND16RAM16, t.ident(I_IDSTK, 4)));
  member->data.expr.member.offset = 2;
  pcodell_t *read = t.node(I_IND16RAM16, member);
  _label(read);
  EXPECT_EQ(rule(read, "v16stk"), 2111);
  EXPECT_EQ(cost(read, "v16stk"), 0);
}
