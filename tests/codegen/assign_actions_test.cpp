// The pass-2 actions of the assignments and structure copies, run through
// the action harness: their instruction listings for the constant, copy,
// pointer, member and program-memory forms, what the own record keeps, the
// stack-usage events of W saved around a pointer load, and the internal
// checks.
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "codegen/inst.h"
#include "driver/cmdline.h"
#include "front/const.h"
#include "symbols/type.h"

namespace {

using lines = std::vector<std::string>;

// The helpers build the two inputs of an action: a tree node, which some rules read a constant or
// member offset from, and the kid records, which give the operands' places and code. In the
// expected listings n is reached with access bit 0 and needs no bank select, while f and s need
// one whenever an instruction reaches them through the bank.
class AssignActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    // Made after the base set-up and again for every test, since the framework calls SetUp before
    // each one. It holds the pointer that the pointer and member rules load into FSR0 with two
    // MOVFF.
    p = make_variable("p", FAR_RANGE);
  }
  // A constant leaf of the width (1 or 2 bytes).
  static pcodell_t *constant(int width, uint32_t value) {
    // Any width other than 1 is taken as 2. The value goes in uncut, so the caller must pass one
    // that fits the width.
    pcodell_t *c = tree_node(width == 1 ? I_CNST8 : I_CNST16);
    c->data.expr.cnst.value.type = width == 1 ? CONST_UCHAR : CONST_UINT;
    c->data.expr.cnst.value.value.word = value;
    return c;
  }
  // An assignment node whose right child is a constant.
  static pcodell_t *store_of(int width, uint32_t value) {
    // The left child is only a filler: the rules under test take the destination from kid record
    // 0, not from the tree.
    return tree_node(width == 1 ? I_MOV8 : I_MOV16, tree_node(I_NOP), constant(width, value));
  }
  // Kid records: kid 0 the destination, kid 1 the source.
  action_records kids(attrib_record dst, attrib_record src = {}) {
    // The source may be left out for rules whose operand is implied, such as W, the byte at FSR0
    // or a constant that sits in the tree.
    action_records in;
    in.kid[0] = dst;
    in.kid[1] = src;
    return in;
  }
  // A null symbol marks a stack-frame slot, and the offset is then the frame index, which the
  // listing prints as a bare number: at_frame(7) becomes the 7 in "clrf 7, 0".
  static attrib_record at_frame(int32_t k) { return at_loc(nullptr, k); }
  // The record is taken by value, so the caller's own record stays without code and can be used
  // again.
  static attrib_record with_code(attrib_record r, ocode *code) {
    r.ilist = code;
    return r;
  }
  lines code(int rule, pcodell_t *node, const action_records &in) {
    // Only the listing survives this call. Tests that also check the location, size or constant of
    // the own record call run_action themselves.
    return code_lines(run_action(2, rule, node, in).own.ilist);
  }
  symbol_t *p = nullptr;
};

struct constant_case {
  int rule;
  int width;
  uint32_t value;
  int dst; // 0 access, 1 banked, 2 frame, 3 through FSR0, 4 through TBLPTR
  lines expected;
};

TEST_F(AssignActionsTest, ZeroAndAllOnesAreClearedOrSetWithABankSelectOnlyWhenBanked) {
  // Each byte is stored on its own, low byte first. For 0xFF00 in rule 258 the low byte 0x00 gives
  // CLRF of f and the high byte 0xFF gives SETF of f + 1, behind a single MOVLB. The last four
  // rows send the low byte through W even when it is 0 or 255, where CLRF or SETF would be
  // shorter, because these forms have to leave it in W.
  const std::vector<constant_case> cases = {
      {188, 1, 0x00, 0, {"clrf n, 0"}},
      {189, 1, 0xFF, 0, {"setf n, 0"}},
      {201, 1, 0x00, 1, {"movlb high( f )", "clrf f, 1"}},
      {202, 1, 0xFF, 1, {"movlb high( f )", "setf f, 1"}},
      {208, 1, 0x00, 2, {"clrf 7, 0"}},
      {209, 1, 0xFF, 2, {"setf 7, 0"}},
      {218, 1, 0x00, 3, {"clrf INDF0, 0"}},
      {219, 1, 0xFF, 3, {"setf INDF0, 0"}},
      {229, 1, 0x00, 4, {"clrf TABLAT, 0", "tblwt"}},
      {230, 1, 0xFF, 4, {"setf TABLAT, 0", "tblwt"}},
      {241, 2, 0x0000, 0, {"clrf n, 0", "clrf n + 1, 0"}},
      {242, 2, 0x00FF, 0, {"setf n, 0", "clrf n + 1, 0"}},
      {258, 2, 0xFF00, 1, {"movlb high( f )", "clrf f, 1", "setf f + 1, 1"}},
      {259, 2, 0xFFFF, 1, {"movlb high( f )", "setf f, 1", "setf f + 1, 1"}},
      {288, 2, 0xFF00, 3, {"clrf POSTINC0, 0", "setf POSTDEC0, 0"}},
      {300, 2, 0xFFFF, 4, {"setf TABLAT, 0", "tblwtpostinc", "setf TABLAT, 0", "tblwtpostdec"}},
      {240, 2, 0x0042, 0, {"movlw 66", "movwf n, 0", "clrf n + 1, 0"}},
      {255, 2, 0x00FF, 1, {"movlb high( f )", "movlw 255", "movwf f, 1", "clrf f + 1, 1"}},
      {285, 2, 0x0000, 3, {"movlw 0", "movwf POSTINC0, 0", "clrf POSTDEC0, 0"}},
      {296, 2, 0x0001, 4, {"movlw 1", "movwf TABLAT, 0", "tblwtpostinc", "clrf TABLAT, 0", "tblwtpostdec"}},
  };
  for (const constant_case &c : cases) {
    SCOPED_TRACE(c.rule);
    // Destinations 3 and 4 also get the record of slot 7. Their expected code names only FSR0 or
    // TABLAT registers, so a rule that wrongly used the record would show a 7 in its listing.
    attrib_record dst = c.dst == 0 ? at_loc(n, 0) : c.dst == 1 ? at_loc(f, 0) : at_frame(7);
    action_records out = run_action(2, c.rule, store_of(c.width, c.value), kids(dst));
    EXPECT_EQ(code_lines(out.own.ilist), c.expected);
    // These four rules load the low byte into W instead of matching one fixed constant, and the
    // test expects nothing of their icnst. The others must hand the matched constant on in the own
    // record.
    if (c.rule != 240 && c.rule != 255 && c.rule != 285 && c.rule != 296) {
      EXPECT_EQ(out.own.icnst, static_cast<int32_t>(c.value));
    }
  }
}

TEST_F(AssignActionsTest, AnyConstantIntoAStackSlotStoresEachByteInItsShortestForm) {
  // The choice is made for each byte alone: 0x12FF splits into 0xFF, which is a SETF, and 0x12,
  // which is 18 and needs W. Neither byte's form depends on the other.
  EXPECT_EQ(code(261, store_of(2, 0x12FF), kids(at_frame(4))), (lines{"setf 4, 0", "movlw 18", "movwf 5, 0"}));
  EXPECT_EQ(code(261, store_of(2, 0x1234), kids(at_frame(4))),
            (lines{"movlw 52", "movwf 4, 0", "movlw 18", "movwf 5, 0"}));
  // Zero needs no W at all, so both slots are cleared directly.
  EXPECT_EQ(code(261, store_of(2, 0x0000), kids(at_frame(4))), (lines{"clrf 4, 0", "clrf 5, 0"}));
  EXPECT_EQ(code(261, store_of(2, 0xFF00), kids(at_frame(4))), (lines{"clrf 4, 0", "setf 5, 0"}));
  // The own record names the slot that was written, so that an enclosing expression can find the
  // value there.
  EXPECT_EQ(run_action(2, 261, store_of(2, 1), kids(at_frame(4))).own.loc.offset, 4);
}

TEST_F(AssignActionsTest, GeneralConstantsGoByteByByteAndIntoTheFrameWithoutShortcutsAt16Bits) {
  attrib_record c{};
  c.gcnst.type = INT_CONST;
  c.gcnst.value = gcnst_int(0x00FF);
  // This one node serves byte rules and 16-bit rules alike. The number of bytes stored follows
  // from the rule, and the constant comes from kid record 1, not from the tree.
  pcodell_t *node = tree_node(I_MOV16);
  EXPECT_EQ(code(239, node, kids(at_loc(n, 0), c)), (lines{"setf n, 0", "clrf n + 1, 0"}));
  EXPECT_EQ(code(254, node, kids(at_loc(f, 0), c)), (lines{"movlb high( f )", "setf f, 1", "clrf f + 1, 1"}));
  // Here 0xFF and 0x00 both go through MOVLW, unlike the same constant in rules 239 and 254.
  // Sharing one routine for all of them would change this listing.
  EXPECT_EQ(code(277, node, kids(at_frame(2), c)), (lines{"movlw 255", "movwf 2, 0", "movlw 0", "movwf 3, 0"}));
  // A byte rule given 0x00FF stores just the low byte, and slot 3 is left alone.
  EXPECT_EQ(code(207, node, kids(at_frame(2), c)), (lines{"setf 2, 0"}));
  // W first, then the bank, then the store.
  EXPECT_EQ(code(199, node, kids(at_loc(f, 0), c)), (lines{"movlw 255", "movlb high( f )", "movwf f, 1"}));
  // The destination record is empty because FSR0 already points at the target. POSTINC0 writes the
  // low byte and steps up, POSTDEC0 writes the high byte and steps back, so the pointer ends where
  // it began.
  EXPECT_EQ(code(284, node, kids({}, c)), (lines{"setf POSTINC0, 0", "clrf POSTDEC0, 0"}));
  // An address: its low and high bytes with relocations.
  attrib_record a{};
  a.gcnst.type = RELOC_CONST;
  a.gcnst.value = gcnst_symbol(s);
  // The offset stays inside high( s + 3 ). Taking the high byte of s first and adding later would
  // lose a carry out of the low byte.
  a.gcnst.offset = 3;
  EXPECT_EQ(code(277, node, kids(at_frame(2), a)),
            (lines{"movlw s + 3", "movwf 2, 0", "movlw high( s + 3 )", "movwf 3, 0"}));
  EXPECT_EQ(code(228, node, kids({}, a)), (lines{"movlw s + 3", "movwf TABLAT, 0", "tblwt"}));
  // The constant itself is also passed up in the own record, with symbol and offset intact, so a
  // relocated address is still known as one after the store.
  action_records out = run_action(2, 187, node, kids(at_loc(n, 0), a));
  EXPECT_EQ(out.own.gcnst.type, RELOC_CONST);
  EXPECT_EQ(out.own.gcnst.value.sym, s);
  EXPECT_EQ(out.own.gcnst.offset, 3);
}

TEST_F(AssignActionsTest, CopiesUseMovffMovsfMovssOrWAsTheFormsRequire) {
  // In the listings "word2" is the second word of a two-word move and names its destination. MOVFF
  // carries full data addresses in both words, which is why a banked operand needs no MOVLB there.
  pcodell_t *node = tree_node(I_MOV8);
  EXPECT_EQ(code(182, node, kids(at_loc(n, 0), at_loc(f, 1))), (lines{"movff f + 1", "word2 n"}));
  EXPECT_EQ(code(194, node, kids(at_loc(f, 0), at_frame(3))), (lines{"movsf 3", "word2 f"}));
  // W is the source, so the bank select before the store must not disturb it; MOVLB leaves W
  // alone.
  EXPECT_EQ(code(190, node, kids(at_loc(f, 0))), (lines{"movlb high( f )", "movwf f, 1"}));
  EXPECT_EQ(code(203, node, kids(at_frame(2), at_frame(3))), (lines{"movss 3", "word2 2"}));
  // A byte already in its slot needs no move, and the result is an empty list rather than a MOVSS
  // onto itself.
  EXPECT_EQ(code(203, node, kids(at_frame(3), at_frame(3))), lines{});
  // A frame slot is not a fixed address that MOVFF could name as its destination, so the byte
  // travels through W.
  EXPECT_EQ(code(205, node, kids(at_frame(2))), (lines{"movf INDF0, 0, 0", "movwf 2, 0"}));
  // Program memory is reached only through TABLAT: a read must come before the move out of it, and
  // in the write below the move into it must come before the table write.
  EXPECT_EQ(code(196, node, kids(at_loc(f, 0))), (lines{"tblrd", "movff TABLAT", "word2 f"}));
  EXPECT_EQ(code(224, node, kids({}, at_frame(5))), (lines{"movsf 5", "word2 TABLAT", "tblwt"}));
  pcodell_t *node16 = tree_node(I_MOV16);
  // A single bank select covers both bytes. W carries each byte in turn, so it ends holding the
  // high byte.
  EXPECT_EQ(code(265, node16, kids(at_frame(4), at_loc(f, 0))),
            (lines{"movlb high( f )", "movf f, 0, 1", "movwf 4, 0", "movf f + 1, 0, 1", "movwf 5, 0"}));
  // PRODL lies in access memory, so the same copy through W comes out without MOVLB and with
  // access bit 0.
  EXPECT_EQ(code(262, node16, kids(at_frame(4), at_loc(PRODLsym, 0))),
            (lines{"movf PRODL, 0, 0", "movwf 4, 0", "movf PRODL + 1, 0, 0", "movwf 5, 0"}));
  EXPECT_EQ(code(250, node16, kids(at_loc(f, 0))),
            (lines{"movff POSTINC0", "word2 f", "movff POSTDEC0", "word2 f + 1"}));
  // The table pointer makes the same round trip as FSR0: the first read steps it up, the second
  // steps it back, and it ends on the low byte.
  EXPECT_EQ(code(237, node16, kids(at_loc(n, 0))),
            (lines{"tblrdpostinc", "movff TABLAT", "word2 n", "tblrdpostdec", "movff TABLAT", "word2 n + 1"}));
  EXPECT_EQ(code(269, node16, kids(at_frame(1))), (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "movwf 1, 0",
                                                         "tblrdpostdec", "movf TABLAT, 0, 0", "movwf 2, 0"}));
  EXPECT_EQ(code(292, node16, kids({}, at_loc(f, 0))),
            (lines{"movff f", "word2 TABLAT", "tblwtpostinc", "movff f + 1", "word2 TABLAT", "tblwtpostdec"}));
  // W supplies the low byte only, and the high byte is cleared because the value is a
  // zero-extended byte.
  EXPECT_EQ(code(231, node16, kids(at_loc(n, 0))), (lines{"movwf n, 0", "clrf n + 1, 0"}));
  // The check for equal slots holds for the 16-bit form as well; both bytes are already in place.
  EXPECT_EQ(code(266, node16, kids(at_frame(6), at_frame(6))), lines{});
}

TEST_F(AssignActionsTest, KidCodeIsJoinedDestinationFirstExceptForPointersAndConstants) {
  // Each mark is a MOVLW whose number tells which kid the code came from, so the order of joining
  // can be read straight off the listing.
  auto mark = [](int k) { return objInst(ikr_MOVLW(k), 1, "t.c"); };
  pcodell_t *node = tree_node(I_MOV8);
  // A variable destination: kid 0, kid 1, then the store.
  EXPECT_EQ(code(181, node, kids(with_code(at_loc(n, 0), mark(1)), with_code(at_loc(s, 0), mark(2)))),
            (lines{"movlw 1", "movlw 2", "movff s", "word2 n"}));
  // Through FSR0: the value first, then the pointer load.
  EXPECT_EQ(code(211, node, kids(with_code({}, mark(1)), with_code(at_loc(n, 0), mark(2)))),
            (lines{"movlw 2", "movlw 1", "movff n", "word2 INDF0"}));
  // A general constant: kid 1 first.
  attrib_record c{};
  c.gcnst.type = INT_CONST;
  c.gcnst.value = gcnst_int(9);
  EXPECT_EQ(code(187, node, kids(with_code(at_loc(n, 0), mark(1)), with_code(c, mark(2)))),
            (lines{"movlw 2", "movlw 1", "movlw 9", "movwf n, 0"}));
  // Computed straight into the destination: only the kids' code.
  action_records out = run_action(2, 197, node, kids(with_code(at_loc(f, 2), mark(1)), with_code({}, mark(2))));
  // No store follows, because the kids' code has already left the value in the destination. The
  // own record must still point there, at f + 2, for whoever uses the result.
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 1", "movlw 2"}));
  EXPECT_EQ(out.own.loc.sym, f);
  EXPECT_EQ(out.own.loc.offset, 2);
  // The 16-bit frame counterpart. The destination brings no code of its own, so only the source's
  // mark remains.
  out = run_action(2, 276, tree_node(I_MOV16), kids(at_frame(9), with_code({}, mark(2))));
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 2"}));
  EXPECT_EQ(out.own.loc.offset, 9);
}

TEST_F(AssignActionsTest, WStoredThroughALoadedPointerGoesThroughTheStackWithBalancedEvents) {
  // Stack events are recorded only while this global flag is set. It is turned off again further
  // down, which also keeps later tests from recording.
  stk_analysis_flag = 1;
  // Events pile up over runs, so the log is emptied before each part that counts them.
  clear_stack_events();
  ocode *value = objInst(ikr_MOVLW(7), 1, "t.c");
  // This pointer code overwrites W, which holds 7 by then. Without the save around it, the rule
  // would store the contents of n instead of 7.
  ocode *pointer = objInst(ikr_opWF(MOVF, n, 0, 0), 1, "t.c");
  action_records out = run_action(2, 215, tree_node(I_MOV8), kids(with_code({}, pointer), with_code({}, value)));
  // POSTINC1 pushes W. The read of POSTDEC1 has destination bit 1, so it writes the byte back in
  // place and just lowers FSR1, leaving W for the next line. INDF1 then gives the saved 7 back
  // before the store.
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 7", "movwf POSTINC1, 0", "movf n, 0, 0",
                                              "movf POSTDEC1, 1, 0", "movf INDF1, 0, 0", "movwf INDF0, 0"}));
  std::vector<stack_event> events = stack_events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].delta, 1);
  // The push is the second instruction, after the value's MOVLW, and the event must carry the id
  // of exactly that instruction.
  EXPECT_EQ(events[0].at, out.own.ilist->next->id);
  EXPECT_EQ(events[1].delta, -1);
  // The fourth instruction is the read of POSTDEC1, where the depth drops again. The INDF1 read
  // after it leaves FSR1 alone and has no event.
  EXPECT_EQ(events[1].at, out.own.ilist->next->next->next->id);
  EXPECT_EQ(events[0].delta + events[1].delta, 0);
  clear_stack_events();
  // With no kid code at all the push and pop are still made: the rule does not look whether the
  // pointer load really touches W.
  out = run_action(2, 283, tree_node(I_MOV16), kids({}, {}));
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"movwf POSTINC1, 0", "movf POSTDEC1, 1, 0", "movf INDF1, 0, 0",
                                              "movwf POSTINC0, 0", "clrf POSTDEC0, 0"}));
  EXPECT_EQ(stack_events().size(), 2u);
  // Without -sa nothing is recorded.
  stk_analysis_flag = 0;
  clear_stack_events();
  run_action(2, 215, tree_node(I_MOV8), kids({}, {}));
  EXPECT_TRUE(stack_events().empty());
}

TEST_F(AssignActionsTest, PointerVariablesAndProgramMemoryAtAFixedAddress) {
  // The pointer is loaded with MOVFF, which leaves W alone, so the value waiting in W needs no
  // trip over the stack as in rule 215.
  EXPECT_EQ(code(198, tree_node(I_MOV8), kids(at_loc(p, 0))),
            (lines{"movff p", "word2 FSR0L", "movff p + 1", "word2 FSR0H", "movwf INDF0, 0"}));
  EXPECT_EQ(code(253, tree_node(I_MOV16), kids(at_loc(p, 0))),
            (lines{"movff p", "word2 FSR0L", "movff p + 1", "word2 FSR0H", "movwf POSTINC0, 0",
                   "clrf POSTDEC0, 0"}));
  // Rule 225 clears the upper pointer byte, so it fits only objects in the first 64 KB of program
  // memory. Rule 226 below loads that byte from the symbol. Both overwrite W, which does no harm
  // because the byte to write is already in TABLAT.
  EXPECT_EQ(code(225, tree_node(I_MOV8), kids(at_loc(s, 4))),
            (lines{"movlw s + 4", "movwf TBLPTRL, 0", "movlw high( s + 4 )", "movwf TBLPTRL + 1, 0",
                   "clrf TBLPTRU, 0", "tblwt"}));
  EXPECT_EQ(code(226, tree_node(I_MOV8), kids(at_loc(s, 0))),
            (lines{"movlw s", "movwf TBLPTRL, 0", "movlw high( s )", "movwf TBLPTRL + 1, 0", "movlw upper( s )",
                   "movwf TBLPTRL + 2, 0", "tblwt"}));
}

// I_MOVn(I_INDnRAM16(I_MEMBERRAM16(I_INDXRAM16(pointer))), value) with the
// member at offset m.
pcodell_t *member_store(int width, int32_t m, pcodell_t *value) {
  // The innermost I_NOP stands for the pointer, whose place the rules take from kid record 0. Only
  // the member offset is read from this tree.
  pcodell_t *member = tree_node(I_MEMBERRAM16, tree_node(I_INDXRAM16, tree_node(I_NOP)));
  member->data.expr.member.offset = m;
  // The value may be null when the caller needs only the left child, the indirection itself, as
  // the load tests do.
  return tree_node(width == 1 ? I_MOV8 : I_MOV16, tree_node(width == 1 ? I_IND8RAM16 : I_IND16RAM16, member),
                   value);
}

TEST_F(AssignActionsTest, MembersThroughAPointerUseIndf0AtOffsetZeroAndPlusw0Beyond) {
  lines load = {"movff p", "word2 FSR0L", "movff p + 1", "word2 FSR0H"};
  // Puts the common pointer load in front of each expected tail. It works on a copy, so load stays
  // as it is for the next case.
  auto with = [&](lines tail) {
    lines all = load;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  EXPECT_EQ(code(274, member_store(1, 0, tree_node(I_NOP)), kids(at_loc(p, 0), at_loc(s, 0))),
            with({"movff s", "word2 INDF0"}));
  // PLUSW0 takes W as a signed offset, so 127 is the last byte within reach; 128 would address a
  // byte below the pointer.
  EXPECT_EQ(code(274, member_store(1, 127, tree_node(I_NOP)), kids(at_loc(p, 0), at_loc(s, 0))),
            with({"movlw 127", "movff s", "word2 PLUSW0"}));
  // Rule 275 is a load into W, so its node is the indirection, not an assignment around it.
  pcodell_t *load_node = member_store(1, 5, nullptr)->left;
  EXPECT_EQ(code(275, load_node, kids(at_loc(p, 0))), with({"movlw 5", "movf PLUSW0, 0, 0"}));
  EXPECT_EQ(code(275, member_store(1, 0, nullptr)->left, kids(at_loc(p, 0))), with({"movf INDF0, 0, 0"}));
  EXPECT_EQ(code(272, member_store(2, 0, constant(2, 0)), kids(at_loc(p, 0))),
            with({"clrf POSTINC0, 0", "clrf POSTDEC0, 0"}));
  // PLUSW0 does not move the pointer, so W is loaded again for the second byte. Offset 126 is the
  // highest for a 16-bit member, since its high byte then sits at 127.
  EXPECT_EQ(code(272, member_store(2, 126, constant(2, 0)), kids(at_loc(p, 0))),
            with({"movlw 126", "clrf PLUSW0, 0", "movlw 127", "clrf PLUSW0, 0"}));
  // Here W holds the offset, so the value cannot pass through it; MOVFF copies each byte straight
  // from s to PLUSW0.
  EXPECT_EQ(code(273, member_store(2, 3, tree_node(I_NOP)), kids(at_loc(p, 0), at_loc(s, 0))),
            with({"movlw 3", "movff s", "word2 PLUSW0", "movlw 4", "movff s + 1", "word2 PLUSW0"}));
  // The pointer lies in slots 6 and 7, and MOVSF moves it into FSR0 without using W.
  EXPECT_EQ(code(271, member_store(2, 0, constant(2, 0)), kids(at_frame(6))),
            (lines{"movsf 6", "word2 FSR0L", "movsf 7", "word2 FSR0H", "clrf POSTINC0, 0", "clrf POSTDEC0, 0"}));
}

TEST_F(AssignActionsTest, WideConstantsStoreEachByteInItsShortestForm) {
  pcodell_t *node = tree_node(I_MOV32);
  // Stored from the lowest byte up, 0xFF00FF00 gives 00, FF, 00, FF, so CLRF and SETF alternate.
  attrib_record alternating = constant_record(INT_CONST, gcnst_int(static_cast<int32_t>(0xFF00FF00u)));
  EXPECT_EQ(code(331, node, kids(at_loc(n, 0), alternating)),
            (lines{"clrf n, 0", "setf n + 1, 0", "clrf n + 2, 0", "setf n + 3, 0"}));
  EXPECT_EQ(code(340, node, kids(at_loc(f, 0), constant_record(INT_CONST, gcnst_int(0)))),
            (lines{"movlb high( f )", "clrf f, 1", "clrf f + 1, 1", "clrf f + 2, 1", "clrf f + 3, 1"}));
  // The bytes of 0x12345678 from the lowest up are 0x78, 0x56, 0x34 and 0x12, which print as 120,
  // 86, 52 and 18.
  EXPECT_EQ(code(349, node, kids(at_frame(4), constant_record(INT_CONST, gcnst_int(0x12345678)))),
            (lines{"movlw 120", "movwf 4, 0", "movlw 86", "movwf 5, 0", "movlw 52", "movwf 6, 0", "movlw 18",
                   "movwf 7, 0"}));
  // 1.0f is 0x3F800000.
  EXPECT_EQ(code(349, node, kids(at_frame(0), constant_record(FLOAT_CONST, gcnst_float(0x3F800000)))),
            (lines{"clrf 0, 0", "clrf 1, 0", "movlw 128", "movwf 2, 0", "movlw 63", "movwf 3, 0"}));
  // An address: low, high and upper bytes with relocations, the fourth byte cleared.
  attrib_record address = constant_record(RELOC_CONST, gcnst_symbol(s), 2);
  EXPECT_EQ(code(349, node, kids(at_frame(8), address)),
            (lines{"movlw s + 2", "movwf 8, 0", "movlw high( s + 2 )", "movwf 9, 0", "movlw upper( s + 2 )",
                   "movwf 10, 0", "clrf 11, 0"}));
  // The 24-bit form ends after the upper byte, for an address fills three bytes and leaves nothing
  // to clear.
  EXPECT_EQ(code(317, tree_node(I_MOV24), kids(at_frame(8), address)),
            (lines{"movlw s + 2", "movwf 8, 0", "movlw high( s + 2 )", "movwf 9, 0", "movlw upper( s + 2 )",
                   "movwf 10, 0"}));
  EXPECT_EQ(code(331, node, kids(at_loc(n, 0), address)),
            (lines{"movlw s + 2", "movwf n, 0", "movlw high( s + 2 )", "movwf n + 1, 0", "movlw upper( s + 2 )",
                   "movwf n + 2, 0", "clrf n + 3, 0"}));
  // A byte must be in TABLAT before its table write, so each constant byte takes two instructions.
  // Every write steps the pointer, and it ends one past the value.
  EXPECT_EQ(code(357, node, kids({}, alternating)),
            (lines{"clrf TABLAT, 0", "tblwtpostinc", "setf TABLAT, 0", "tblwtpostinc", "clrf TABLAT, 0",
                   "tblwtpostinc", "setf TABLAT, 0", "tblwtpostinc"}));
  action_records out = run_action(2, 353, node, kids({}, address));
  EXPECT_EQ(code_lines(out.own.ilist),
            (lines{"movlw s + 2", "movwf POSTINC0, 0", "movlw high( s + 2 )", "movwf POSTINC0, 0",
                   "movlw upper( s + 2 )", "movwf POSTINC0, 0", "clrf POSTINC0, 0"}));
  EXPECT_EQ(out.own.gcnst.type, RELOC_CONST);
  EXPECT_EQ(out.own.gcnst.offset, 2);
}

TEST_F(AssignActionsTest, WideWalksLeaveThePointerPastTheValueOrOnItsLastByte) {
  pcodell_t *node = tree_node(I_MOV32);
  // From a variable every byte goes through POSTINC0; from the frame the last through INDF0.
  EXPECT_EQ(code(350, node, kids({}, at_loc(n, 0))),
            (lines{"movff n", "word2 POSTINC0", "movff n + 1", "word2 POSTINC0", "movff n + 2", "word2 POSTINC0",
                   "movff n + 3", "word2 POSTINC0"}));
  EXPECT_EQ(code(352, node, kids({}, at_frame(3))),
            (lines{"movsf 3", "word2 POSTINC0", "movsf 4", "word2 POSTINC0", "movsf 5", "word2 POSTINC0",
                   "movsf 6", "word2 INDF0"}));
  // Two stepping writes and a plain one leave TBLPTR on the third byte, at its start plus 2. Code
  // that goes on using the pointer has to allow for this.
  EXPECT_EQ(code(324, tree_node(I_MOV24), kids({}, at_frame(0))),
            (lines{"movsf 0", "word2 TABLAT", "tblwtpostinc", "movsf 1", "word2 TABLAT", "tblwtpostinc",
                   "movsf 2", "word2 TABLAT", "tblwt"}));
  EXPECT_EQ(code(315, tree_node(I_MOV24), kids(at_frame(5))),
            (lines{"movf POSTINC0, 0, 0", "movwf 5, 0", "movf POSTINC0, 0, 0", "movwf 6, 0", "movf INDF0, 0, 0",
                   "movwf 7, 0"}));
  EXPECT_EQ(code(348, node, kids(at_frame(0))),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "movwf 0, 0", "tblrdpostinc", "movf TABLAT, 0, 0",
                   "movwf 1, 0", "tblrdpostinc", "movf TABLAT, 0, 0", "movwf 2, 0", "tblrd", "movf TABLAT, 0, 0",
                   "movwf 3, 0"}));
  // A banked source into the frame: one bank select for all bytes.
  action_records out = run_action(2, 343, node, kids(at_frame(2), at_loc(f, 0)));
  // The four bytes of f share one MOVLB, so the bank selected for the first byte is also used for
  // the bytes after it.
  EXPECT_EQ(code_lines(out.own.ilist),
            (lines{"movlb high( f )", "movf f, 0, 1", "movwf 2, 0", "movf f + 1, 0, 1", "movwf 3, 0",
                   "movf f + 2, 0, 1", "movwf 4, 0", "movf f + 3, 0, 1", "movwf 5, 0"}));
  EXPECT_EQ(out.own.loc.offset, 2);
  // A stack value onto its own slot.
  EXPECT_EQ(code(314, tree_node(I_MOV24), kids(at_frame(6), at_frame(6))), lines{});
  EXPECT_EQ(code(346, node, kids(at_frame(6), at_frame(6))), lines{});
}

TEST_F(AssignActionsTest, ZeroExtensionsIntoA32BitStackSlotClearTheUpperBytesWithoutAnExtensionStep) {
  pcodell_t *node = tree_node(I_MOV32);
  // The bank select is made from f + 1, the byte actually read, not from the start of f.
  EXPECT_EQ(code(336, node, kids(at_frame(4), at_loc(f, 1))),
            (lines{"movlb high( f + 1 )", "movf f + 1, 0, 1", "movwf 4, 0", "clrf 5, 0", "clrf 6, 0",
                   "clrf 7, 0"}));
  // A plain table read leaves TBLPTR on the byte, since just one byte is needed and the other
  // three slots are cleared.
  EXPECT_EQ(code(337, node, kids(at_frame(0))),
            (lines{"tblrd", "movf TABLAT, 0, 0", "movwf 0, 0", "clrf 1, 0", "clrf 2, 0", "clrf 3, 0"}));
  EXPECT_EQ(code(338, node, kids(at_frame(0), at_loc(f, 0))),
            (lines{"movlb high( f )", "movf f, 0, 1", "movwf 0, 0", "movf f + 1, 0, 1", "movwf 1, 0", "clrf 2, 0",
                   "clrf 3, 0"}));
}

// A source record of a structure of `size` bytes at sym+off (a frame index
// when sym is null).
attrib_record object_at(symbol_t *sym, int32_t off, int32_t size) {
  attrib_record r{};
  r.loc.sym = sym;
  r.loc.offset = off;
  // Structure rules take the number of bytes from the size in kid record 1; the I_MOVX node in
  // these tests carries none.
  r.size = size;
  return r;
}

TEST_F(AssignActionsTest, StructureCopiesAreUnrolledOneCopyFormPerByte) {
  pcodell_t *node = tree_node(I_MOVX);
  // Ten bytes between two banked variables: ten MOVFF, no bank select.
  action_records out = run_action(2, 363, node, kids(at_loc(f, 0), object_at(s, 0, 10)));
  // The expected text is built in a loop, with the first byte apart because offset 0 is printed
  // without "+ 0".
  lines ten;
  for (int i = 0; i < 10; i++) {
    ten.push_back(i ? "movff s + " + std::to_string(i) : "movff s");
    ten.push_back(i ? "word2 f + " + std::to_string(i) : "word2 f");
  }
  EXPECT_EQ(code_lines(out.own.ilist), ten);
  EXPECT_EQ(out.own.size, 10);
  // The own record of a structure copy names the source, not the destination, so a further use of
  // the value reads s.
  EXPECT_EQ(out.own.loc.sym, s);
  // Size 0, and a stack object onto itself, copy nothing.
  EXPECT_EQ(code(369, node, kids(at_frame(0), object_at(s, 0, 0))), lines{});
  // Slot 4 onto slot 4 gives a null list, yet the size of 6 is still passed on for an outer copy.
  out = run_action(2, 370, node, kids(at_frame(4), object_at(nullptr, 4, 6)));
  EXPECT_EQ(out.own.ilist, nullptr);
  EXPECT_EQ(out.own.size, 6);
  // A banked source into the frame: one bank select before the first byte.
  EXPECT_EQ(code(366, node, kids(at_frame(1), object_at(s, 0, 2))),
            (lines{"movlb high( s )", "movf s, 0, 1", "movwf 1, 0", "movf s + 1, 0, 1", "movwf 2, 0"}));
  // Walks through FSR0 and TBLPTR post-increment every byte.
  EXPECT_EQ(code(371, node, kids(at_frame(0), object_at(nullptr, 0, 2))),
            (lines{"movf POSTINC0, 0, 0", "movwf 0, 0", "movf POSTINC0, 0, 0", "movwf 1, 0"}));
  // Even a one-byte copy uses the stepping read, so the pointer ends past the object for every
  // size.
  EXPECT_EQ(code(372, node, kids(at_frame(0), object_at(nullptr, 0, 1))),
            (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "movwf 0, 0"}));
  EXPECT_EQ(code(376, node, kids({}, object_at(nullptr, 3, 2))),
            (lines{"movsf 3", "word2 POSTINC0", "movsf 4", "word2 POSTINC0"}));
  EXPECT_EQ(code(380, node, kids({}, object_at(nullptr, 3, 1))),
            (lines{"movsf 3", "word2 TABLAT", "tblwtpostinc"}));
}

TEST_F(AssignActionsTest, AStructureComputedIntoATemporaryIsCopiedFromItAfterItsCode) {
  auto mark = [](int k) { return objInst(ikr_MOVLW(k), 1, "t.c"); };
  pcodell_t *node = tree_node(I_MOVX);
  // The source's code (into the temporary) runs before the pointer is loaded.
  action_records out = run_action(2, 374, node,
                                  kids(with_code({}, mark(1)), with_code(object_at(s, 4, 2), mark(2))));
  EXPECT_EQ(code_lines(out.own.ilist),
            (lines{"movlw 2", "movlw 1", "movff s + 4", "word2 POSTINC0", "movff s + 5", "word2 POSTINC0"}));
  // The result is described by the temporary at s + 4, although the bytes now also lie where FSR0
  // pointed.
  EXPECT_EQ(out.own.loc.sym, s);
  EXPECT_EQ(out.own.loc.offset, 4);
  EXPECT_EQ(out.own.size, 2);
  // A frame slot needs no pointer that the source's code could spoil, so here the destination's
  // code comes first again.
  out = run_action(2, 368, node, kids(with_code(at_frame(3), mark(1)), with_code(object_at(s, 0, 1), mark(2))));
  EXPECT_EQ(code_lines(out.own.ilist),
            (lines{"movlw 1", "movlw 2", "movlb high( s )", "movf s, 0, 1", "movwf 3, 0"}));
  // Computed straight into a variable: only the kids' code.
  out = run_action(2, 365, node, kids(with_code(at_loc(f, 0), mark(1)), with_code(object_at(f, 0, 7), mark(2))));
  EXPECT_EQ(code_lines(out.own.ilist), (lines{"movlw 1", "movlw 2"}));
  EXPECT_EQ(out.own.size, 7);
  EXPECT_EQ(out.own.loc.sym, f);
}

TEST_F(AssignActionsTest, ChecksOfTheChosenConstantOrOffsetEndInTheInternalError) {
  // Each death check runs in a child process, so the compiler's exit does not end the whole test
  // run. Rule 188 is for the constant 0 alone, and 5 must be refused instead of being cleared.
  EXPECT_DEATH(run_action(2, 188, store_of(1, 5), kids(at_loc(n, 0))), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 230, store_of(1, 0xFE), kids({})), "Internal compiler error");
  // The form clears the high byte without looking at W, so 0x100 would be stored as 0; it may be
  // used only up to 0xFF.
  EXPECT_DEATH(run_action(2, 240, store_of(2, 0x100), kids(at_loc(n, 0))), "Internal compiler error");
  // The bytes of the wanted 0xFF00 are swapped here, which shows that the whole constant is
  // compared and not just the set of its bytes.
  EXPECT_DEATH(run_action(2, 258, store_of(2, 0x00FF), kids(at_loc(f, 0))), "Internal compiler error");
  EXPECT_DEATH(run_action(2, 272, member_store(2, 0, constant(2, 1)), kids(at_loc(p, 0))),
               "Internal compiler error");
  // The low byte at 127 is within reach but the high byte would need 128, so a 16-bit member must
  // end one offset earlier than a byte member.
  EXPECT_DEATH(run_action(2, 273, member_store(2, 127, tree_node(I_NOP)), kids(at_loc(p, 0), at_loc(s, 0))),
               "Internal compiler error");
  EXPECT_DEATH(run_action(2, 274, member_store(1, 128, tree_node(I_NOP)), kids(at_loc(p, 0), at_loc(s, 0))),
               "Internal compiler error");
  // A negative offset would fit the signed W, yet it is refused: members start at 0.
  EXPECT_DEATH(run_action(2, 275, member_store(1, -1, nullptr)->left, kids(at_loc(p, 0))),
               "Internal compiler error");
}

} // namespace
