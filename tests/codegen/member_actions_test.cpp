// The pass-2 actions of structure members and bit fields, run through the
// action harness: the records the member and field rules pass up, the
// pointer steps and copies of members reached through FSR0 and TBLPTR, the
// one-bit tests and the reads of fields into W, and the internal checks.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

class MemberActionsTest : public ActionTest {
protected:
  // A member-selection node of the operator at byte offset k over `kid`.
  static pcodell_t *member(int32_t op, int32_t k, pcodell_t *kid = nullptr) {
    pcodell_t *node = tree_node(op, kid);
    node->data.expr.member.offset = k;
    return node;
  }
  // A bit-field selection node: byte offset k, bit offset b, width w.
  static pcodell_t *field(int32_t op, int32_t k, uint32_t b, uint32_t w, bool is_signed) {
    pcodell_t *node = member(op, k);
    node->data.expr.member.bit_offset = b;
    node->data.expr.member.bit_size = w;
    node->data.expr.member.is_signed = is_signed ? 1 : 0;
    return node;
  }
  // A field record: the byte at sym+off, bit offset b, width w.
  static attrib_record field_record(symbol_t *sym, int32_t off, int32_t b, int32_t w, bool is_signed) {
    attrib_record r = at_loc(sym, off);
    r.bitf.offset = b;
    r.bitf.width = w;
    r.bitf.flags = is_signed ? 1 : 0;
    return r;
  }
  // The listing of rule's action with the own record `own` (a target the
  // parent handed down) and kid 0.
  static lines with_target(int rule, pcodell_t *node, const attrib_record &own, const attrib_record &kid) {
    action_records in;
    in.own = own;
    in.kid[0] = kid;
    return named(run_action(2, rule, node, in).own.ilist);
  }
};

// ------------------------------------------------------------ members

TEST_F(MemberActionsTest, AMemberAtAKnownPlaceIsTheStructuresRecordAtTheMembersOffset) {
  struct row {
    int rule;
    pcodell_t *node;
    symbol_t *sym; // null: a frame index
  };
  const row rows[] = {
      {3666, member(I_MEMBERRAM16, 5), nullptr},                   // &frame.m
      {3671, member(I_MEMBERRAM8, 5), n},                          // &access.m
      {3695, member(I_MEMBERROM24, 5), s},                         // &rom.m
      {3746, tree_node(I_IND8RAM16, member(I_MEMBERRAM16, 5)), f}, // banked.m
      {3755, tree_node(I_IND8RAM16, member(I_MEMBERRAM16, 5)), nullptr},
      {3800, tree_node(I_INDXROM24, member(I_MEMBERROM24, 5)), f},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    action_records in;
    in.kid[0] = with_code(at_loc(r.sym, 7), 1);
    in.kid[0].size = 9;
    action_records out = run_action(2, r.rule, r.node, in);
    EXPECT_EQ(out.own.loc.sym, r.sym);
    EXPECT_EQ(out.own.loc.offset, 12);
    EXPECT_EQ(out.own.size, 9);
    EXPECT_EQ(named(out.own.ilist), lines{"movlw 1"});
  }
}

TEST_F(MemberActionsTest, PointerBumpsAddTheMemberOffsetInTheirShortestForm) {
  struct row {
    int rule;
    int32_t k;
    lines expected; // after the kid's code
  };
  const row rows[] = {
      // Offset 0 adds nothing in any pointer form.
      {3756, 0, {}},
      {3771, 0, {}},
      {3776, 0, {}},
      // Offset 1: one post-increment of FSR0; the whole carry chain of TBLPTR.
      {3756, 1, {"movf POSTINC0, 1, 0"}},
      {3771, 1, {"incf TBLPTRL, 1, 0", "movlw 0", "addwfc TBLPTRH, 1, 0"}},
      {3776,
       1,
       {"incf TBLPTRL, 1, 0", "movlw 0", "addwfc TBLPTRL + 1, 1, 0", "movlw 0", "addwfc TBLPTRL + 2, 1, 0"}},
      // Multiples of 256 touch only the high byte (and the upper with carry).
      {3757, 256, {"incf FSR0H, 1, 0"}},
      {3772, 512, {"movlw 2", "addwf TBLPTRH, 1, 0"}},
      {3777, 256, {"incf TBLPTRL + 1, 1, 0", "movlw 0", "addwfc TBLPTRL + 2, 1, 0"}},
      {3758, 0x1234, {"movlw 52", "addwf FSR0L, 1, 0", "movlw 18", "addwfc FSR0H, 1, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE("rule " + std::to_string(r.rule) + ", offset " + std::to_string(r.k));
    pcodell_t *node = tree_node(I_IND8RAM16, member(I_MEMBERRAM16, r.k));
    lines expected = {"movlw 1"};
    expected.insert(expected.end(), r.expected.begin(), r.expected.end());
    EXPECT_EQ(listing(r.rule, node, with_code(attrib_record{}, 1)), expected);
  }
}

TEST_F(MemberActionsTest, AMembersAddressStaysInThePointerOrIsCopiedIntoTheTarget) {
  auto kid = [] { return with_code(attrib_record{}, 1); };
  // The pointer register as the target: only the bump.
  EXPECT_EQ(with_target(3681, member(I_MEMBERRAM16, 0), at_loc(FSR0Lsym, 0), kid()), lines{"movlw 1"});
  EXPECT_EQ(with_target(3697, member(I_MEMBERROM16, 0), at_loc(TBLPTRLsym, 0), kid()), lines{"movlw 1"});
  EXPECT_EQ(with_target(3705, member(I_MEMBERROM24, 2), at_loc(TBLPTRLsym, 0), kid()),
            (lines{"movlw 1", "movlw 2", "addwf TBLPTRL, 1, 0", "movlw 0", "addwfc TBLPTRL + 1, 1, 0", "movlw 0",
                   "addwfc TBLPTRL + 2, 1, 0"}));
  // Another target: the bump, then the pointer's bytes copied low byte first.
  EXPECT_EQ(with_target(3682, member(I_MEMBERRAM16, 1), at_loc(f, 4), kid()),
            (lines{"movlw 1", "movf POSTINC0, 1, 0", "movff FSR0L", "word2 f + 4", "movff FSR0L + 1",
                   "word2 f + 5"}));
  EXPECT_EQ(with_target(3701, member(I_MEMBERROM24, 0), at_loc(s, 0), kid()),
            (lines{"movlw 1", "movff TBLPTRL", "word2 s", "movff TBLPTRL + 1", "word2 s + 1", "movff TBLPTRL + 2",
                   "word2 s + 2"}));
}

TEST_F(MemberActionsTest, AWholeStructureMemberCarriesItsSizeAndChainsCopyTheRecord) {
  for (int rule : {3760, 3775, 3780}) {
    SCOPED_TRACE(rule);
    pcodell_t *node = tree_node(I_INDXRAM16, member(I_MEMBERRAM16, 0));
    node->size = 11;
    action_records in;
    in.kid[0].size = 2;
    EXPECT_EQ(run_action(2, rule, node, in).own.size, 11);
  }
  for (int rule : {3706, 3722, 3723, 3740}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.kid[0] = with_code(at_loc(f, 3), 4);
    in.kid[0].size = 6;
    action_records out = run_action(2, rule, tree_node(I_NOP), in);
    EXPECT_EQ(out.own.loc.sym, f);
    EXPECT_EQ(out.own.loc.offset, 3);
    EXPECT_EQ(out.own.size, 6);
    EXPECT_EQ(named(out.own.ilist), lines{"movlw 4"});
  }
}

// ------------------------------------------------------------ bit fields

TEST_F(MemberActionsTest, FieldSelectionsRecordTheBytesPlaceAndTheField) {
  // A field in a named structure: the byte is the structure's plus k.
  action_records in;
  in.kid[0] = with_code(at_loc(f, 2), 1);
  in.own.bitf.flags = 6; // bits other than the sign stay
  action_records out = run_action(2, 3953, field(I_BITFRAM16, 3, 5, 3, true), in);
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 5);
  EXPECT_EQ(out.own.bitf.offset, 5);
  EXPECT_EQ(out.own.bitf.width, 3);
  EXPECT_EQ(out.own.bitf.flags, 7);
  EXPECT_EQ(named(out.own.ilist), lines{"movlw 1"});
  // A frame field: the frame index plus k, the symbol word untouched.
  in.kid[0] = at_loc(nullptr, 10);
  in.own.loc.sym = s;
  out = run_action(2, 3955, field(I_BITFRAM16, 4, 0, 1, false), in);
  EXPECT_EQ(out.own.loc.sym, s);
  EXPECT_EQ(out.own.loc.offset, 14);
  EXPECT_EQ(out.own.bitf.flags, 6);
}

TEST_F(MemberActionsTest, FieldsReachedThroughAPointerStepItToTheirByte) {
  struct row {
    int rule;
    int32_t k;
    lines expected;
  };
  const row rows[] = {
      {3956, 0, {}},
      {3956, 3, {"movf POSTINC0, 1, 0", "movf POSTINC0, 1, 0", "movf POSTINC0, 1, 0"}},
      {3957, 4, {"movlw 4", "addwf FSR0L, 1, 0", "movlw 0", "addwfc FSR0H, 1, 0"}},
      {3948, 0x102, {"movlw 2", "addwf FSR0L, 1, 0", "movlw 1", "addwfc FSR0H, 1, 0"}},
      {3958, 1, {"incf TBLPTRL, 1, 0", "movlw 0", "addwfc TBLPTRH, 1, 0"}},
      {3951, 0x10000, {"incf TBLPTRL + 2, 1, 0"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE("rule " + std::to_string(r.rule) + ", offset " + std::to_string(r.k));
    pcodell_t *node = tree_node(I_IND8RAM16,
                                field(I_BITFRAM16, r.k, 2, r.rule == 3948 || r.rule == 3951 ? 1 : 4, true));
    action_records in;
    in.kid[0] = with_code(attrib_record{}, 1);
    action_records out = run_action(2, r.rule, node, in);
    lines expected = {"movlw 1"};
    expected.insert(expected.end(), r.expected.begin(), r.expected.end());
    EXPECT_EQ(named(out.own.ilist), expected);
    EXPECT_EQ(out.own.bitf.offset, 2);
    EXPECT_EQ(out.own.bitf.flags & 1, 1);
  }
}

TEST_F(MemberActionsTest, AFieldInProgramMemoryLoadsTBLPTRWithItsBytesAddress) {
  action_records in;
  in.kid[0] = field_record(s, 3, 4, 2, false);
  action_records out = run_action(2, 3943, tree_node(I_IND8ROM24), in);
  EXPECT_EQ(named(out.own.ilist),
            (lines{"movlw s + 3", "movwf TBLPTRL, 0", "movlw high( s + 3 )", "movwf TBLPTRL + 1, 0",
                   "movlw upper( s + 3 )", "movwf TBLPTRL + 2, 0"}));
  EXPECT_EQ(out.own.bitf.offset, 4);
  EXPECT_EQ(out.own.bitf.width, 2);
  EXPECT_EQ(named(run_action(2, 3942, tree_node(I_IND8ROM16), in).own.ilist),
            (lines{"movlw s + 3", "movwf TBLPTRL, 0", "movlw high( s + 3 )", "movwf TBLPTRL + 1, 0",
                   "clrf TBLPTRU, 0"}));
}

TEST_F(MemberActionsTest, OneBitTestsAndReadsMaskTheBitAndSpreadItWhenNeeded) {
  struct row {
    int rule;
    attrib_record kid;
    lines expected;
  };
  const row rows[] = {
      // Unsigned at bit 0: 0 or 1 straight from the mask.
      {4030, field_record(n, 0, 0, 1, false), {"movf n, 0, 0", "andlw 1"}},
      // Signed: 0 or 0xFF.
      {4030, field_record(n, 0, 0, 1, true), {"movf n, 0, 0", "andlw 1", "bz 2", "movlw 255"}},
      // Unsigned at bit 3: the bit turned into 1.
      {4030, field_record(n, 1, 3, 1, false), {"movf n + 1, 0, 0", "andlw 8", "bz 2", "movlw 1"}},
      // The complement at bit 0: 1 when the bit is 0.
      {4034, field_record(n, 0, 0, 1, false), {"movf n, 0, 0", "andlw 1", "xorlw 1"}},
      // Banked: a BANKSEL of the read's own after the rule's.
      {4031,
       field_record(f, 0, 6, 1, false),
       {"movlb high( f )", "movlb high( f )", "movf f, 0, 1", "andlw 64", "bz 2", "movlw 1"}},
      {4036,
       field_record(nullptr, 0, 7, 1, true),
       {"movf INDF0, 0, 0", "andlw 128", "xorlw 128", "bz 2", "movlw 255"}},
      {4033, field_record(nullptr, 0, 0, 1, false), {"tblrd", "movf TABLAT, 0, 0", "andlw 1"}},
      // Tests into Z: the load and the mask alone.
      {4022, field_record(n, 0, 2, 1, true), {"movf n, 0, 0", "andlw 4"}},
      {4025,
       field_record(f, 2, 1, 1, false),
       {"movlb high( f + 2 )", "movlb high( f + 2 )", "movf f + 2, 0, 1", "andlw 2"}},
      {4027, field_record(nullptr, 0, 5, 1, false), {"movf INDF0, 0, 0", "andlw 32"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(listing(r.rule, tree_node(I_TST8), r.kid), r.expected);
  }
}

TEST_F(MemberActionsTest, FieldReadsMaskRotateAndSignExtend) {
  struct row {
    int rule;
    attrib_record kid;
    lines expected;
  };
  const lines five = {"rrncf WREG, 1, 0", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0",
                      "rrncf WREG, 1, 0"};
  lines top3 = {"movf n, 0, 0", "andlw 224"};
  top3.insert(top3.end(), five.begin(), five.end());
  lines top3_signed = top3;
  top3_signed.insert(top3_signed.end(), {"btfbc WREG+0, 2, 0 --> 2", "iorlw 248"});
  const row rows[] = {
      {4038, field_record(n, 0, 5, 3, false), top3},
      {4038, field_record(n, 0, 5, 3, true), top3_signed},
      {4038,
       field_record(n, 0, 0, 8, true),
       {"movf n, 0, 0", "andlw 255", "btfbc WREG+0, 7, 0 --> 2", "iorlw 0"}},
      {4039,
       field_record(f, 1, 1, 2, false),
       {"movlb high( f + 1 )", "movf f + 1, 0, 1", "andlw 6", "rrncf WREG, 1, 0"}},
      {4040, field_record(nullptr, 0, 0, 4, false), {"movf INDF0, 0, 0", "andlw 15"}},
      {4041,
       field_record(nullptr, 0, 4, 4, true),
       {"tblrd", "movf TABLAT, 0, 0", "andlw 240", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0",
        "rrncf WREG, 1, 0", "btfbc WREG+0, 3, 0 --> 2", "iorlw 240"}},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(listing(r.rule, tree_node(I_NOP), r.kid), r.expected);
  }
}

TEST_F(MemberActionsTest, LogicalNotsClearTheSignAndCopiesKeepIt) {
  for (int rule : {4008, 4013, 4015, 4021}) {
    SCOPED_TRACE(rule);
    action_records in;
    in.kid[0] = field_record(n, 1, 3, 1, true);
    in.kid[0].bitf.flags = 5;
    action_records out = run_action(2, rule, tree_node(I_LNOT), in);
    EXPECT_EQ(out.own.bitf.flags, 4);
    EXPECT_EQ(out.own.loc.offset, 1);
  }
  // The copy of a one-bit field, shared by the casts back to its class and
  // the chains from it through FSR0 and TBLPTR, keeps the field whole.
  const struct {
    int rule;
    int op;
  } copies[] = {{3926, I_C16TO8}, {3928, I_C16TO8}, {3934, I_NOP}, {3935, I_NOP}};
  for (const auto &c : copies) {
    SCOPED_TRACE(c.rule);
    action_records in;
    in.kid[0] = field_record(n, 1, 3, 1, true);
    action_records out = run_action(2, c.rule, tree_node(c.op), in);
    EXPECT_EQ(out.own.bitf.flags, 1);
    EXPECT_EQ(out.own.bitf.offset, 3);
    EXPECT_EQ(out.own.loc.offset, 1);
  }
}

TEST_F(MemberActionsTest, WidthChecksStopWithTheInternalError) {
  action_records in;
  in.kid[0] = at_loc(n, 0);
  // The one-bit rules on a wider field.
  EXPECT_DEATH(run_action(2, 3944, field(I_BITFRAM8, 0, 0, 2, false), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3955, field(I_BITFRAM16, 0, 0, 3, false), in), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 3949, tree_node(I_IND8RAM16, field(I_BITFRAM16, 0, 0, 2, false)), in),
               "Internal compiler error");
  // A read of a field whose width or place the mask does not cover.
  for (attrib_record bad :
       {field_record(n, 0, 0, 0, false), field_record(n, 0, 0, 9, false), field_record(n, 0, 6, 3, true)}) {
    in.kid[0] = bad;
    EXPECT_DEATH(run_action(2, 4038, tree_node(I_NOP), in), "Internal compiler error");
  }
}

} // namespace
