// The small emitters: moves, loads of W, frame bytes, pushes and pops,
// trailing pointer steps, calls, argument frames and address loading.
#include <cstdint>
#include <string>
#include <vector>

#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "target/target.h"

namespace {

using lines = std::vector<std::string>;

// Checks the emitters by building a short instruction list, rendering it with code_lines and
// comparing the text with the expected lines. A two-word instruction shows up as two entries, the
// second starting with "word2", so the expected lists count words rather than instructions. Where
// text is not enough, the tests walk the ocode list and read relocation types, offsets or marks.
// The globals stk_analysis_flag, lfsr_valid and stack_multi_bank_flag steer what is emitted, and
// stack_events collects the recorded pointer changes, so the order of flag changes, emitter calls
// and clear_stack_events matters within a test. Operands an emitter cannot handle are checked as
// death tests.
class GenkrEmitTest : public CodegenTest {
protected:
  // The test framework builds a new fixture object for each test, so this runs before each one and
  // the variables are made afresh.
  void SetUp() override {
    CodegenTest::SetUp();
    // The base SetUp has to come first: this call takes the current configuration and target, and
    // the variables are made after it.
    genInitSymbols(cfg_current(), tgt_current());
    a = make_variable("a", FAR_RANGE);
    b = make_variable("b", FAR_RANGE);
    x = make_variable("x", FAR_RANGE);
  }
  symbol_t *a = nullptr, *b = nullptr, *x = nullptr;
};

// The count is in bytes, and source and destination offsets advance together. With 3 bytes from a
// + 0 to b + 1, the pairs are 0 to 1, 1 to 2 and 2 to 3, each one a MOVFF plus its second word.
TEST_F(GenkrEmitTest, ByteMovesAreMovffPairs) {
  ocode *code = okrMovFFX(3, okr_file(a, 0, false), okr_file(b, 1, false), 4, "m.c");
  EXPECT_EQ(code_lines(code),
            (lines{"movff a", "word2 b + 1", "movff a + 1", "word2 b + 2", "movff a + 2", "word2 b + 3"}));
  // The loop visits the second words too, so both halves of a pair must carry the source position.
  for (ocode *oc = code; oc; oc = oc->next) {
    EXPECT_EQ(oc->line, 4);
    EXPECT_STREQ(oc->file, "m.c");
  }
  // A count of zero or less yields a null list, which callers can append without a special case.
  EXPECT_EQ(okrMovFFX(0, okr_file(a, 0, false), okr_file(b, 0, false), 0, ""), nullptr);
  EXPECT_EQ(okrMovFFX(-2, okr_file(a, 0, false), okr_file(b, 0, false), 0, ""), nullptr);
  // The index 0x105 comes out as 5: its bits above the low byte are dropped.
  EXPECT_EQ(code_lines(okrMovSS(0x105, 7, 0, "")), (lines{"movss 5", "word2 7"}));
  // MOVSF and MOVWF leave the bank of a banked register to the caller.
  EXPECT_EQ(code_lines(okrMovSF(2, okr_file(b, 1, true), 0, "")), (lines{"movsf 2", "word2 b + 1"}));
  EXPECT_EQ(code_lines(okrMovWF(okr_file(a, 2, true), 0, "")), (lines{"movwf a + 2, 1"}));
  // The operand is marked as not banked, yet the MOVLB is still emitted: this emitter does not
  // look at the flag, so deciding whether a bank select is needed is up to its caller.
  EXPECT_EQ(code_lines(okrBanksel(okr_file(a, 2, false), 0, "")), (lines{"movlb high( a + 2 )"}));
}

// Checks that the byte ends up in W whatever place it is in. In the expected MOVF text the first
// number is the destination, and 0 there means W.
TEST_F(GenkrEmitTest, LoadWReadsEachPlace) {
  struct row {
    okr_operand x;
    lines expected;
  };
  // In the FSR0 row, byte(3) leaves no trace in the output, since INDF0 names whatever FSR0 points
  // at. The table pointer needs a TBLRD first, because the byte can be read from TABLAT after
  // that. The two rows for a differ just in the MOVLB, so the flag of okr_file decides here
  // whether the bank is selected. The last row takes byte 1 of 0x1234, which is 0x12, or 18.
  const row rows[] = {
      {okr_fsr0().byte(3), {"movf INDF0, 0, 0"}},
      {okr_tblptr(), {"tblrd", "movf TABLAT, 0, 0"}},
      {okr_frame(5), {"movf 5, 0, 0"}}, // the indexed-literal form
      {okr_file(a, 1, true), {"movlb high( a + 1 )", "movf a + 1, 0, 1"}},
      {okr_file(a, 1, false), {"movf a + 1, 0, 1"}},
      {okr_w(), {"movf WREG, 0, 0"}},
      // Pointer registers named as file operands.
      {okr_file(INDF0sym, 2, false), {"movf INDF0, 0, 0"}},
      {okr_file(TBLPTRLsym, 0, false), {"tblrd", "movf TABLAT, 0, 0"}},
      {okr_literal(0x1234).byte(1), {"movlw 18"}},
  };
  // The rows carry no name, so a failure prints the number of the operand's place to tell them
  // apart.
  for (const row &r : rows)
    EXPECT_EQ(code_lines(okrLoadW(r.x, 0, "")), r.expected) << static_cast<int>(r.x.place);
}

TEST_F(GenkrEmitTest, OperandMovesAndBankselNameTheFileBytes) {
  // The source is marked banked, but no MOVLB appears: MOVFF holds full register addresses and
  // does not depend on the selected bank.
  EXPECT_EQ(code_lines(okrMovFFX(2, okr_file(a, 1, true), okr_file(b, 0, false), 0, "")),
            (lines{"movff a + 1", "word2 b", "movff a + 2", "word2 b + 1"}));
  // The byte step adds to the operand's own offset: 2 + 1 gives a + 3.
  EXPECT_EQ(code_lines(okrBanksel(okr_file(a, 2, true).byte(1), 0, "")), (lines{"movlb high( a + 3 )"}));
  // One byte at FSR0 or in W moves as INDF0 or WREG.
  EXPECT_EQ(code_lines(okrMovFFX(1, okr_fsr0(), okr_w(), 0, "")), (lines{"movff INDF0", "word2 WREG"}));
  EXPECT_EQ(code_lines(okrMovFFX(1, okr_w(), okr_sfr(POSTINC1sym), 0, "")),
            (lines{"movff WREG", "word2 POSTINC1"}));
  // Only file registers have bytes to walk; the other places have no
  // register at all.
  EXPECT_DEATH(okrMovFFX(2, okr_fsr0(), okr_file(b, 0, false), 0, ""), "Internal compiler error");
  // A frame operand is refused even for a single byte, unlike FSR0 and W, which have a register
  // that MOVFF can name.
  EXPECT_DEATH(okrMovFFX(1, okr_frame(1), okr_file(b, 0, false), 0, ""), "Internal compiler error");
  EXPECT_DEATH(okrBanksel(okr_fsr0(), 0, ""), "Internal compiler error");
}

// FSR2 is the base of the frame. Index 0 can use INDF2 directly, while other indexes go through
// PLUSW2, which takes the index from W and so destroys what W held.
TEST_F(GenkrEmitTest, FrameBytesUseIndf2ForIndexZero) {
  EXPECT_EQ(code_lines(okrMoveWToStack(0, 0, "")), (lines{"movwf INDF2, 0"}));
  // The value is in W, but W is needed for the index. The value is therefore parked where FSR1
  // points, W is loaded with 4, and MOVFF copies the parked byte into the frame.
  EXPECT_EQ(code_lines(okrMoveWToStack(4, 0, "")),
            (lines{"movwf INDF1, 0", "movlw 4", "movff INDF1", "word2 PLUSW2"}));
  // A source in a register needs no parking, because MOVFF moves it without passing through W.
  EXPECT_EQ(code_lines(okrMoveFToStack(okr_sfr(a, 1), 0, 0, "")), (lines{"movff a + 1", "word2 INDF2"}));
  EXPECT_EQ(code_lines(okrMoveFToStack(okr_sfr(a, 1), 3, 0, "")),
            (lines{"movlw 3", "movff a + 1", "word2 PLUSW2"}));
  EXPECT_EQ(code_lines(okrLoadStackW(0, 0, "")), (lines{"movf INDF2, 0, 0"}));
  EXPECT_EQ(code_lines(okrLoadStackW(9, 0, "")), (lines{"movlw 9", "movf PLUSW2, 0, 0"}));
  // Two bytes from index 0 use a step up and then a step down, so FSR2 ends where it started and W
  // is untouched.
  EXPECT_EQ(code_lines(okrLoadStack(0, okr_sfr(b, 1), 2, 0, "")),
            (lines{"movff POSTINC2", "word2 b + 1", "movff POSTDEC2", "word2 b + 2"}));
  // With three bytes the pointer stays put: the first is read through INDF2 and the others by
  // loading 1 and 2 into W for PLUSW2.
  EXPECT_EQ(code_lines(okrLoadStack(0, okr_sfr(b), 3, 0, "")),
            (lines{"movff INDF2", "word2 b", "movlw 1", "movff PLUSW2", "word2 b + 1", "movlw 2", "movff PLUSW2",
                   "word2 b + 2"}));
  EXPECT_EQ(okrLoadStack(4, okr_sfr(b), 0, 0, ""), nullptr);
}

// The delta of an event is the change to FSR1. A push through POSTDEC1 records -1 and a pop
// through PREINC1 records +1, one event for each byte.
TEST_F(GenkrEmitTest, PushesAndPopsRecordEachByteUnderStackAnalysis) {
  stk_analysis_flag = 1;
  ocode *push = okrPush(okr_sfr(a), 2, 0, "");
  EXPECT_EQ(code_lines(push), (lines{"movff a", "word2 POSTDEC1", "movff a + 1", "word2 POSTDEC1"}));
  ASSERT_EQ(stack_events().size(), 2u);
  EXPECT_EQ(stack_events()[0].delta, -1);
  EXPECT_EQ(stack_events()[0].at, push->id); // the MOVFF, not its second word
  clear_stack_events();
  // The reversed push starts at the highest byte. Pops mirror pushes: okrPop restores a + 1 before
  // a and so undoes okrPush, while okrPopRev undoes okrPushRev.
  EXPECT_EQ(code_lines(okrPushRev(okr_sfr(a), 2, 0, "")),
            (lines{"movff a + 1", "word2 POSTDEC1", "movff a", "word2 POSTDEC1"}));
  EXPECT_EQ(code_lines(okrPop(okr_sfr(a), 2, 0, "")),
            (lines{"movff PREINC1", "word2 a + 1", "movff PREINC1", "word2 a"}));
  EXPECT_EQ(code_lines(okrPopRev(okr_sfr(a), 2, 0, "")),
            (lines{"movff PREINC1", "word2 a", "movff PREINC1", "word2 a + 1"}));
  // Events were cleared after the first push, so these six are two from the reversed push, at
  // indexes 0 and 1, and four from the two pops, at indexes 2 to 5.
  ASSERT_EQ(stack_events().size(), 6u);
  EXPECT_EQ(stack_events()[2].delta, +1);
  EXPECT_EQ(stack_events()[5].delta, +1);
  EXPECT_EQ(okrPush(okr_sfr(a), 0, 0, ""), nullptr);
  // Only a file register has bytes that MOVFF names.
  EXPECT_DEATH(okrPush(okr_frame(1), 1, 0, ""), "Internal compiler error");
}

// A step is an access made just for its effect on the pointer. Those at the tail can go, but one
// followed by other code must stay, since that code may rely on the moved pointer.
TEST_F(GenkrEmitTest, TrailingPointerStepsAreDroppedOnlyAtTheEnd) {
  // The last argument 1 writes the byte back to the register it came from, so the pointer step is
  // the useful effect. With 0 the byte goes to W, and the instruction counts as a real read.
  auto movf_self = [](symbol_t *reg) { return objInst(ikr_opWF(MOVF, reg, 0, 1), 0, ""); };
  ocode *list = nullptr;
  list = objAppend(list, movf_self(POSTINC0sym));
  list = objAppend(list, objInst(ikr_MOVLW(1), 0, ""));
  list = objAppend(list, movf_self(POSTINC0sym));
  list = objAppend(list, objInst(ikr_opWF(MOVF, POSTINC0sym, 0, 0), 0, "")); // into W: kept
  list = objAppend(list, movf_self(POSTINC0sym));
  list = objAppend(list, movf_self(POSTINC0sym));
  // Starting from -1 shows that the emitter really writes the count.
  int32_t count = -1;
  list = okrRemoveTrailingPOSTINCs(list, &count);
  // The count is what remains, not what was removed: six instructions went in and two trailing
  // steps were dropped. The scan stops at the read into W, so the earlier steps survive.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(code_lines(list),
            (lines{"movf POSTINC0, 1, 0", "movlw 1", "movf POSTINC0, 1, 0", "movf POSTINC0, 0, 0"}));
  // The head must still be a proper list start after the tail has been cut.
  EXPECT_EQ(list->prev, nullptr);

  // When the whole list consists of trailing steps, nothing is left: the result is null and the
  // count is 0.
  ocode *only = objAppend(movf_self(POSTDEC0sym), movf_self(POSTDEC0sym));
  count = -1;
  EXPECT_EQ(okrRemoveTrailingPOSTDECs(only, &count), nullptr);
  EXPECT_EQ(count, 0);
  // Both an empty list and a null count pointer are accepted.
  EXPECT_EQ(okrRemoveTrailingPOSTINCs(nullptr, nullptr), nullptr);

  ocode *reads = objAppend(objInst(ikr_TBLRDPOSTINC(), 0, ""), objInst(ikr_TBLRD(), 0, ""));
  reads = objAppend(reads, objInst(ikr_TBLRDPOSTINC(), 0, ""));
  reads = okrRemoveTrailingTBLRDPOSTINCs(reads, &count);
  EXPECT_EQ(code_lines(reads), (lines{"tblrdpostinc", "tblrd"}));
  // Reuses the list that was just trimmed and adds a step down at its end. That step goes, and the
  // plain TBLRD before it stops the scan.
  reads = objAppend(reads, objInst(ikr_TBLRDPOSTDEC(), 0, ""));
  EXPECT_EQ(code_lines(okrRemoveTrailingTBLRDPOSTDECs(reads, nullptr)), (lines{"tblrdpostinc", "tblrd"}));
}

// log2 gives the bit position for an exact power of two and -1 otherwise, including for 0. For
// example, 6 has two bits set and gives -1, while 0x100 gives 8. The rows with bit 31 set check
// that the top bit is treated as unsigned.
TEST_F(GenkrEmitTest, Log2AndBitCount) {
  struct row {
    uint32_t x;
    int log;
    int bits;
  } rows[] = {{0, -1, 0},
              {1, 0, 1},
              {2, 1, 1},
              {6, -1, 2},
              {0x80, 7, 1},
              {0x100, 8, 1},
              {0x8000, 15, 1},
              {0x80000000u, 31, 1},
              {0x80000001u, -1, 2},
              {0xFFFFFFFFu, -1, 32}};
  for (const row &r : rows) {
    EXPECT_EQ(log2(r.x), r.log) << r.x;
    EXPECT_EQ(count_set_bits(r.x), r.bits) << r.x;
  }
}

// CALL takes two words, and both name the same target with the same offset.
TEST_F(GenkrEmitTest, CallsAreCallPairs) {
  EXPECT_EQ(code_lines(okrCallCMATHKR(__div16usym, 0, "")), (lines{"call __div16u, 0", "word2 __div16u"}));
  symbol_t *f = make_label("f");
  ocode *call = okr_call_direct(okr_address(f, 2), 0, "");
  EXPECT_EQ(code_lines(call), (lines{"call f + 2, 0", "word2 f + 2"}));
  // The relocation type does not show in the rendered text, so it is read from the operand.
  EXPECT_EQ(call->data.inst.ins->operand[0].reloct, RELOCT_CALL);
  // A call goes to an address; a register's contents go through the indirect call.
  EXPECT_DEATH(okr_call_direct(okr_sfr(f, 2), 0, ""), "Internal compiler error");
}

// CALLW takes the low byte of the target from W and the rest from PCLATH and PCLATU. The upper
// bytes are therefore loaded first with MOVFF, which leaves W alone, and the low byte goes into W
// last.
TEST_F(GenkrEmitTest, IndirectCallsLoadThePointerBytesFirst) {
  symbol_t *p = make_variable("p", FAR_RANGE);
  ocode *near = okr_call_indirect(okr_file(p, 0, false), 0, 0, "");
  EXPECT_EQ(code_lines(near), (lines{"movff p + 1", "word2 PCLATH", "movf p, 0, 1", "callw"}));
  // With the third argument 1 the pointer has three bytes, here at p + 4 to p + 6, and PCLATU is
  // loaded as well. The MOVLB comes right before the MOVF, the one access here that depends on the
  // bank.
  EXPECT_EQ(code_lines(okr_call_indirect(okr_file(p, 4, true), 1, 0, "")),
            (lines{"movff p + 6", "word2 PCLATU", "movff p + 5", "word2 PCLATH", "movlb high( p + 4 )",
                   "movf p + 4, 0, 1", "callw"}));
  // The mark sits on the final CALLW, so the list is walked to its end. This list was built before
  // the flag is set below.
  ocode *last = near;
  while (last->next)
    last = last->next;
  EXPECT_EQ(last->data.inst.ins->stk_analysis, 0);

  stk_analysis_flag = 1;
  ocode *marked = okr_call_indirect(okr_file(p, 0, false), 0, 0, "");
  while (marked->next)
    marked = marked->next;
  EXPECT_EQ(marked->data.inst.ins->stk_analysis, 1);
  // The calling action records the call, not the emitter.
  EXPECT_TRUE(stack_events().empty());
}

// ADDFSR and SUBFSR hold a literal of at most 63, so larger moves are split into full steps and a
// remainder: 127 becomes 63, 63 and 1.
TEST_F(GenkrEmitTest, ArgumentFramesMoveInStepsOfAtMost63) {
  stk_analysis_flag = 1;
  ocode *pop = call_pop_argframe(127, 0, "");
  EXPECT_EQ(code_lines(pop), (lines{"subfsr 1, 63", "subfsr 1, 63", "subfsr 1, 1"}));
  ASSERT_EQ(stack_events().size(), 3u);
  const int32_t deltas[] = {-63, -63, -1};
  const ocode *oc = pop;
  // Instructions and events are walked in step, which checks that each partial move has its own
  // event tied to its own instruction.
  for (size_t i = 0; i < 3; i++, oc = oc->next) {
    EXPECT_EQ(stack_events()[i].at, oc->id);
    EXPECT_EQ(stack_events()[i].delta, deltas[i]);
    EXPECT_EQ(stack_events()[i].kind, 0);
    EXPECT_EQ(stack_events()[i].callee, nullptr);
  }
  clear_stack_events();
  EXPECT_EQ(code_lines(okrStackAlloc(64, 0, "")), (lines{"addfsr 1, 63", "addfsr 1, 1"}));
  ASSERT_EQ(stack_events().size(), 2u);
  EXPECT_EQ(stack_events()[0].delta, 63);
  EXPECT_EQ(stack_events()[1].delta, 1);
  // Exactly 63 fits in one instruction, with no trailing step of 0.
  EXPECT_EQ(code_lines(okrStackAlloc(63, 0, "")), (lines{"addfsr 1, 63"}));
  EXPECT_EQ(call_pop_argframe(0, 0, ""), nullptr);
  EXPECT_EQ(okrStackAlloc(-1, 0, ""), nullptr);

  // With the flag off the same emitter still runs but records nothing.
  stk_analysis_flag = 0;
  clear_stack_events();
  call_pop_argframe(5, 0, "");
  EXPECT_TRUE(stack_events().empty());
}

// The same address is loaded with a two-word LFSR, or, when lfsr_valid is 0, byte by byte through
// W. The second form overwrites W.
TEST_F(GenkrEmitTest, LoadFsrUsesLfsrOnlyWhereAllowed) {
  const okr_operand address = okr_constant(RELOC_CONST, gcnst_symbol(x), 4);
  EXPECT_EQ(code_lines(okrLoadFSR(2, address, 0, "")), (lines{"lfsr 2, x + 4", "word2 x + 4"}));
  lfsr_valid = 0;
  EXPECT_EQ(code_lines(okrLoadFSR(1, address, 0, "")),
            (lines{"movlw x + 4", "movwf FSR1L, 0", "movlw high( x + 4 )", "movwf FSR1L + 1, 0"}));
  // FSR numbers go from 0 to 2, and the operand must be an address: a plain literal is refused.
  EXPECT_DEATH(okrLoadFSR(3, address, 0, ""), "Internal compiler error");
  EXPECT_DEATH(okrLoadFSR(0, okr_literal(4), 0, ""), "Internal compiler error");
}

TEST_F(GenkrEmitTest, LoadScnEndFsrTakesTheSectionEnd) {
  symbol_t *scn = make_variable(".stack", FAR_RANGE);
  ocode *lfsr = okrLoadScnEndFSR(1, okr_address(scn, 1), 0, "");
  ASSERT_EQ(list_length(lfsr), 2);
  // In the first word operand 0 is the FSR number, so the address is operand 1. The second word
  // holds just the address, as operand 0. Each half has its own relocation type, and both keep the
  // offset 1.
  EXPECT_EQ(lfsr->data.inst.ins->operand[1].reloct, RELOCT_SCNEND_LFSR_1);
  EXPECT_EQ(lfsr->data.inst.ins->operand[1].offset, 1);
  EXPECT_EQ(lfsr->next->data.inst.ins->operand[0].reloct, RELOCT_SCNEND_LFSR_2);
  EXPECT_EQ(lfsr->next->data.inst.ins->operand[0].offset, 1);
  lfsr_valid = 0;
  ocode *movlw = okrLoadScnEndFSR(0, okr_address(scn), 0, "");
  // The two MOVLW lines read the same although they load different halves. The relocation types
  // checked next are what tells low from high.
  EXPECT_EQ(code_lines(movlw), (lines{"movlw .stack", "movwf FSR0L, 0", "movlw .stack", "movwf FSR0L + 1, 0"}));
  EXPECT_EQ(movlw->data.inst.ins->operand[0].reloct, RELOCT_SCNEND_LOW);
  EXPECT_EQ(movlw->next->next->data.inst.ins->operand[0].reloct, RELOCT_SCNEND_HIGH);
  // Only a section's symbol names a section end, and only an address does.
  EXPECT_DEATH(okrLoadScnEndFSR(0, okr_address(x), 0, ""), "Internal compiler error");
  EXPECT_DEATH(okrLoadScnEndFSR(0, okr_sfr(scn), 0, ""), "Internal compiler error");
}

// A two-byte load into an FSR collapses into LFSR.
TEST_F(GenkrEmitTest, LoadAddressIntoTheFsrRegisters) {
  EXPECT_EQ(code_lines(okrLoadAddressF(2, okr_file(FSR0Lsym, 0, false),
                                       okr_constant(RELOC_CONST, gcnst_symbol(x), 4), 0, "")),
            (lines{"lfsr 0, x + 4", "word2 x + 4"}));
  // Naming the high register with offset 5 still loads the whole of FSR2: the symbol picks the FSR
  // and the offset is ignored.
  EXPECT_EQ(code_lines(okrLoadAddressF(2, okr_file(FSR2Hsym, 5, false),
                                       okr_constant(RELOC_CONST, gcnst_symbol(x), 0), 0, "")),
            (lines{"lfsr 2, x", "word2 x"}));
  lfsr_valid = 0;
  EXPECT_EQ(code_lines(okrLoadAddressF(2, okr_file(FSR0Lsym, 0, false),
                                       okr_constant(RELOC_CONST, gcnst_symbol(x), 4), 0, "")),
            (lines{"movlw x + 4", "movwf FSR0L, 0", "movlw high( x + 4 )", "movwf FSR0L + 1, 0"}));
  // An FSR takes two bytes, so a request for three ends in an internal error instead of a
  // shortened load.
  EXPECT_DEATH(okrLoadAddressF(3, okr_file(FSR1sym, 0, false), okr_constant(RELOC_CONST, gcnst_symbol(x), 0), 0,
                               ""),
               "Internal compiler error");
}

TEST_F(GenkrEmitTest, LoadAddressIntoAVariableNamedLikeAnFsrStoresBytes) {
  // Only the register symbols are file-select registers.
  symbol_t *user = make_variable("FSR2ptr", FAR_RANGE);
  // The variable is marked banked but no MOVLB is emitted, so the bank must already be selected.
  // The bytes go to offsets 1 and 2, following the operand's own offset.
  EXPECT_EQ(code_lines(okrLoadAddressF(2, okr_file(user, 1, true), okr_constant(RELOC_CONST, gcnst_symbol(x), 0),
                                       0, "")),
            (lines{"movlw x", "movwf FSR2ptr + 1, 1", "movlw high( x )", "movwf FSR2ptr + 2, 1"}));
  // Three bytes are fine for the table pointer, which gets the low, high and upper parts of the
  // address in turn.
  EXPECT_EQ(code_lines(okrLoadAddressF(3, okr_file(TBLPTRLsym, 0, false),
                                       okr_constant(RELOC_CONST, gcnst_symbol(x), 2), 0, "")),
            (lines{"movlw x + 2", "movwf TBLPTRL, 0", "movlw high( x + 2 )", "movwf TBLPTRL + 1, 0",
                   "movlw upper( x + 2 )", "movwf TBLPTRL + 2, 0"}));
}

TEST_F(GenkrEmitTest, BitTestsNameTheOperandsByteInTheElementOfItsPlace) {
  symbol_t *label = make_label("done");
  struct Case {
    okr_operand byte;
    ocode *skip_set, *skip_clear, *branch_set, *branch_clear;
  };
  // The expected lists come from the lower-level builders, called with the symbol, offset and
  // banked flag that each operand should turn into, always with bit 5. W and FSR0 become WREG and
  // INDF0, while a frame byte has no symbol and uses the indexed builders.
  const Case cases[] = {
      {okr_file(a, 2, true), objBTFBSLiteral(a, 2, 1, 5, 3, 0, ""), objBTFBCLiteral(a, 2, 1, 5, 3, 0, ""),
       objBTFBSSymbol(a, 2, 1, 5, label, 0, ""), objBTFBCSymbol(a, 2, 1, 5, label, 0, "")},
      {okr_file(a, 1, false), objBTFBSLiteral(a, 1, 0, 5, 3, 0, ""), objBTFBCLiteral(a, 1, 0, 5, 3, 0, ""),
       objBTFBSSymbol(a, 1, 0, 5, label, 0, ""), objBTFBCSymbol(a, 1, 0, 5, label, 0, "")},
      {okr_w(), objBTFBSLiteral(WREGsym, 0, 0, 5, 3, 0, ""), objBTFBCLiteral(WREGsym, 0, 0, 5, 3, 0, ""),
       objBTFBSSymbol(WREGsym, 0, 0, 5, label, 0, ""), objBTFBCSymbol(WREGsym, 0, 0, 5, label, 0, "")},
      {okr_fsr0(), objBTFBSLiteral(INDF0sym, 0, 0, 5, 3, 0, ""), objBTFBCLiteral(INDF0sym, 0, 0, 5, 3, 0, ""),
       objBTFBSSymbol(INDF0sym, 0, 0, 5, label, 0, ""), objBTFBCSymbol(INDF0sym, 0, 0, 5, label, 0, "")},
      {okr_frame(9), objBTFBSLiteral_idx(9, 5, 3, 0, ""), objBTFBCLiteral_idx(9, 5, 3, 0, ""),
       objBTFBSSymbol_idx(9, 5, label, 0, ""), objBTFBCSymbol_idx(9, 5, label, 0, "")},
  };
  // The lists are compared as text because each emitter call builds new nodes. The first argument
  // picks the test for a set bit when true and for a clear bit when false.
  for (const Case &c : cases) {
    SCOPED_TRACE(code_lines(c.skip_set).front());
    EXPECT_EQ(code_lines(okrBitTestSkip(true, c.byte, 5, 3, 0, "")), code_lines(c.skip_set));
    EXPECT_EQ(code_lines(okrBitTestSkip(false, c.byte, 5, 3, 0, "")), code_lines(c.skip_clear));
    EXPECT_EQ(code_lines(okrBitTestBranch(true, c.byte, 5, label, 0, "")), code_lines(c.branch_set));
    EXPECT_EQ(code_lines(okrBitTestBranch(false, c.byte, 5, label, 0, "")), code_lines(c.branch_clear));
  }
  // The banked flag of the element is the place's: a register outside the
  // access bank that the caller already selected reads as banked.
  EXPECT_NE(code_lines(okrBitTestSkip(true, okr_file(a, 2, true), 5, 3, 0, "")),
            code_lines(okrBitTestSkip(true, okr_file(a, 2, false), 5, 3, 0, "")));
  EXPECT_DEATH(okrBitTestSkip(true, okr_literal(1), 0, 2, 0, ""), "Internal compiler error");
}

// Stores FSR2 plus the index into a variable. With index 0 no sum is needed, and both bytes are
// copied with MOVFF, so no bank select appears even for a banked target.
TEST_F(GenkrEmitTest, StackSymbolAddressAddsTheFrameIndex) {
  symbol_t *d = make_variable("d", FAR_RANGE);
  EXPECT_EQ(code_lines(okrLoadStackSymAddress(0, okr_file(d, 2, true), 0, "")),
            (lines{"movff FSR2L", "word2 d + 2", "movff FSR2L + 1", "word2 d + 3"}));
  stack_multi_bank_flag = 1;
  // The index 300 is 0x12C, so 44 is added to the low byte and 1 to the high byte. The MOVWF and
  // MOVLW between the two additions leave the carry flag alone, which lets ADDWFC pick up the
  // carry from ADDLW. An instruction that changes the carry must not be put between them.
  EXPECT_EQ(code_lines(okrLoadStackSymAddress(300, okr_file(d, 0, false), 0, "")),
            (lines{"movf FSR2L, 0, 0", "addlw 44", "movwf d, 1", "movlw 1", "addwfc FSR2L + 1, 0, 0",
                   "movwf d + 1, 1"}));
  stack_multi_bank_flag = 0;
  // Without the multi-bank flag the index goes into the low byte alone and the high byte of FSR2
  // is copied as it is.
  EXPECT_EQ(code_lines(okrLoadStackSymAddress(5, okr_file(d, 0, true), 0, "")),
            (lines{"movlb high( d )", "movf FSR2L, 0, 0", "addlw 5", "movwf d, 1", "movff FSR2L + 1",
                   "word2 d + 1"}));
}

} // namespace
