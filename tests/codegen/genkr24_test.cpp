// 24- and 32-bit emit helpers, switch dispatch and wide shifts: the exact
// sequences of the cases that matter (branch distances, bank selection,
// pointer walks, the TBLPTR parking). What they compute is checked on the
// simulator in genkr24_sim_test.cpp.
#include <string>
#include <vector>

#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/olayer.h"
#include "options/options.h"
#include "target/target.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// The variables fix the addressing that the expected lines show. The last number of a file
// instruction is its access bit, 0 for the access bank and 1 for the selected bank; the number
// before it is the bit number in BSF and BCF, and otherwise the destination, 0 for W and 1 for the
// register.
class Genkr24Test : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    n = make_variable("n", NEAR_RANGE);
    d = make_variable("d", FAR_RANGE);
    s = make_variable("s", FAR_RANGE);
  }
  // The code as text, fresh label names shown as "L".
  static lines text(const ocode *list) { return code_text(list); }
  symbol_t *n = nullptr; // access bank
  symbol_t *d = nullptr; // banked
  symbol_t *s = nullptr; // banked
};

// NEGF sets the carry only for a zero byte, and adding 0 with carry to the complement of the next
// bytes passes it on: 0x000100 becomes 00, FF, FF from the low byte up, which is -256. COMF leaves
// the carry alone. The walk steps up twice for three bytes, so two moves of a byte onto itself
// through POSTDEC0 bring FSR0 back.
TEST_F(Genkr24Test, NegationThroughFsr0EndsWhereItStarted) {
  EXPECT_EQ(text(okrNegateLong(3, okr_fsr0(), 0, "")),
            (lines{"movlw 0", "negf POSTINC0, 0", "comf INDF0, 1, 0", "addwfc POSTINC0, 1, 0", "comf INDF0, 1, 0",
                   "addwfc INDF0, 1, 0", "movf POSTDEC0, 1, 0", "movf POSTDEC0, 1, 0"}));
  // In a banked location the selection is repeated before each byte's instructions, and it names
  // the first byte of the object each time.
  EXPECT_EQ(text(okrNegateLong(3, okr_file(d, 4, true), 0, "")),
            (lines{"movlw 0", "movlb high( d + 4 )", "negf d + 4, 1", "movlb high( d + 4 )", "comf d + 5, 1, 1",
                   "addwfc d + 5, 1, 1", "movlb high( d + 4 )", "comf d + 6, 1, 1", "addwfc d + 6, 1, 1"}));
}

// A byte that differs jumps to the case's own label with the zero flag clear, so the BZ there
// falls through to the next case. If the bytes before it matched, the last byte's test decides.
// Case 0x100 shows both kinds of test: its zero low byte needs just a MOVF, its high byte an XORWF
// with 1.
TEST_F(Genkr24Test, SwitchTestsEachCaseThenBranchesToTheDefault) {
  symbol_t *one = make_label("case1"), *big = make_label("case256");
  symbol_t *other = make_label("other"), *end = make_label("end");
  switch_case_t second{0x100, big, nullptr};
  switch_case_t first{1, one, &second};
  switch_record_t sw{nullptr, end, other, &first, nullptr};
  EXPECT_EQ(text(okrSwitch16(okr_file(n, 0, false), &sw, 0, "")),
            (lines{"movlw 1", "xorwf n, 0, 0", "(   0): OC_BNZ L", "movf n + 1, 0, 0",
                   "label:", "(   0): OC_BZ case1", "movf n, 0, 0", "(   0): OC_BNZ L", "movlw 1",
                   "xorwf n + 1, 0, 0", "label:", "(   0): OC_BZ case256", "(   0): OC_BRANCH other"}));
  // Without a default the last branch leaves the switch; without cases it
  // is all there is.
  sw.default_label = nullptr;
  sw.cases = nullptr;
  EXPECT_EQ(text(okrSwitch32(okr_file(n, 0, false), &sw, 0, "")), (lines{"(   0): OC_BRANCH end"}));
  sw.cases = &second;
  second.next = nullptr;
  // The same case value has three bytes here, 0, 1 and 0, hence three tests, and a mismatch ends
  // at the exit label.
  EXPECT_EQ(text(okrSwitch24(okr_file(n, 0, false), &sw, 0, "")),
            (lines{"movf n, 0, 0", "(   0): OC_BNZ L", "movlw 1", "xorwf n + 1, 0, 0", "(   0): OC_BNZ L",
                   "movf n + 2, 0, 0", "label:", "(   0): OC_BZ case256", "(   0): OC_BRANCH end"}));
}

// Distances count list elements. In the first list the BZ is element 1 and 1 + 10 is one past the
// final BNZ at element 10; the BNZ goes back 6 to element 4, the RLCF that copies the sign into
// the carry. That RLCF overwrites W, so the count has to live in INDF1.
TEST_F(Genkr24Test, ShiftLoopsSkipTheirWholeBodyOnAZeroCount) {
  // Signed right shift of a banked destination: the bank selection and the
  // counter's setup lie between the BZ and the loop.
  EXPECT_EQ(text(okrSHRLongA(1, 4, 1, okr_file(d, 0, true), okr_w(), 0, "")),
            (lines{"andlw 31", "(   0): OC_BZ 10", "movlb high( d )", "movwf INDF1, 0", "rlcf d + 3, 0, 1",
                   "rrcf d + 3, 1, 1", "rrcf d + 2, 1, 1", "rrcf d + 1, 1, 1", "rrcf d, 1, 1", "decf INDF1, 1, 0",
                   "(   0): OC_BNZ -6"}));
  // The offsets in W let PLUSW0 reach bytes 1 and 2 while FSR0 stays put, and MOVLW does not
  // disturb the carry passing between the rotates. DECF does change the carry, so the loop must
  // return to the BCF, 7 elements back from the BNZ.
  EXPECT_EQ(text(okrSHLLongA(3, 1, okr_fsr0(), okr_w(), 0, "")),
            (lines{"andlw 31", "(   0): OC_BZ 10", "movwf INDF1, 0", "bcf STATUS, 0, 0", "rlcf INDF0, 1, 0",
                   "movlw 1", "rlcf PLUSW0, 1, 0", "movlw 2", "rlcf PLUSW0, 1, 0", "decf INDF1, 1, 0",
                   "(   0): OC_BNZ -7"}));
  // Unsigned right shift in program memory with the count in a byte.
  EXPECT_EQ(text(okrSHRLongA(0, 3, 1, okr_tblptr(), okr_file(n, 2, false), 0, "")),
            (lines{"movf n + 2, 0, 0", "andlw 31", "(   0): OC_BZ 14", "tblrdpreinc", "tblrdpreinc",
                   "bcf STATUS, 0, 0", "rrcf TABLAT, 1, 0", "tblwtpostdec", "tblrd", "rrcf TABLAT, 1, 0",
                   "tblwtpostdec", "tblrd", "rrcf TABLAT, 1, 0", "tblwt", "decf WREG, 1, 0",
                   "(   0): OC_BNZ -12"}));
}

// A branch distance and the element it reaches: the distances count the
// elements from the branch itself.
struct distance_case {
  const char *name;
  ocode *code;
};

// Checks the shape of the loops instead of their text, so it holds for any location form: the zero
// test leaves just past the loop, and the loop returns to its first step without repeating the
// setup before it.
TEST_F(Genkr24Test, EveryLoopBranchesBackToItsFirstStepAndTheZeroTestPastItsEnd) {
  const std::vector<distance_case> cases = {
      {"shl plain", okrSHLLongA(4, 1, okr_file(n, 0, false), okr_w(), 0, "")},
      {"shl banked", okrSHLLongA(3, 1, okr_file(d, 0, true), okr_w(), 0, "")},
      {"shl fsr0", okrSHLLongA(4, 1, okr_fsr0(), okr_w(), 0, "")},
      {"shl rom", okrSHLLongA(4, 1, okr_tblptr(), okr_w(), 0, "")},
      {"shr plain", okrSHRLongA(0, 3, 1, okr_file(n, 0, false), okr_w(), 0, "")},
      {"sar plain", okrSHRLongA(1, 3, 1, okr_file(n, 0, false), okr_w(), 0, "")},
      {"shr fsr0", okrSHRLongA(0, 4, 1, okr_fsr0(), okr_w(), 0, "")},
      {"sar fsr0", okrSHRLongA(1, 3, 1, okr_fsr0(), okr_w(), 0, "")},
      {"shr rom", okrSHRLongA(0, 4, 1, okr_tblptr(), okr_w(), 0, "")},
      {"sar rom", okrSHRLongA(1, 3, 1, okr_tblptr(), okr_w(), 0, "")},
      {"shl copy", okrSHLLong(4, okr_file(d, 0, true), okr_file(s, 0, true), okr_w(), 0, "")},
      {"sar copy", okrSHRLong(3, 1, okr_file(n, 0, false), okr_fsr0(), okr_w(), 0, "")},
      {"sar copy banked", okrSHRLong(4, 1, okr_file(d, 0, true), okr_tblptr(), okr_w(), 0, "")},
  };
  for (const distance_case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const ocode *> at;
    // The list is copied to a vector so that a branch target is simply the branch's index plus its
    // distance.
    for (const ocode *oc = c.code; oc; oc = oc->next)
      at.push_back(oc);
    int bz = -1, bnz = -1;
    for (int i = 0; i < static_cast<int>(at.size()); i++) {
      if (at[i]->type == OC_BZ)
        bz = i;
      if (at[i]->type == OC_BNZ)
        bnz = i;
    }
    ASSERT_GE(bz, 0);
    // The BNZ has to be the last element, so the target of the zero test, bnz + 1, lies one past
    // the end and is compared but not looked up.
    ASSERT_EQ(bnz, static_cast<int>(at.size()) - 1);
    // The zero test reaches the element after the loop's BNZ.
    EXPECT_EQ(bz + at[bz]->data.branch.literal, bnz + 1);
    // The loop begins after the bank selection and the counter's setup.
    const ocode *first = at[bnz + at[bnz]->data.branch.literal];
    const inst *ins = first->data.inst.ins;
    // A loop may begin by clearing the carry for a zero fill, by rotating the sign into the carry,
    // or by stepping TBLPTR up towards the top byte. A MOVLW counts only when an RLCF follows, as
    // it then sets the offset for a PLUSW0 access.
    bool step_start = ins->opcode == BCF || ins->opcode == RLCF || ins->opcode == TBLRDPREINC ||
                      (ins->opcode == MOVLW &&
                       at[bnz + at[bnz]->data.branch.literal + 1]->data.inst.ins->opcode == RLCF);
    EXPECT_TRUE(step_start) << inst_print(ins);
    // Before it: the zero test's BZ, the bank selection or the counter's
    // setup.
    const ocode *before = at[bnz + at[bnz]->data.branch.literal - 1];
    // If the loop began one step late, the element before it would be part of the body and fail
    // this check. If it began early, a setup instruction would be taken for the first step and
    // fail the one above.
    if (before->type != OC_BZ) {
      ASSERT_EQ(before->type, OC_INST);
      int32_t op = before->data.inst.ins->opcode;
      EXPECT_TRUE(op == MOVWF || op == MOVLB || op == BANKSEL) << inst_print(before->data.inst.ins);
    }
  }
}

// A count of zero or of the full width gives an empty list, 24 being the full width for three
// bytes and 32 for four.
TEST_F(Genkr24Test, ConstantShiftsUnrollOneStepAndMoveWholeBytesForEight) {
  EXPECT_EQ(okrSHLLongA_Iconst(4, okr_file(d, 0, true), 32, 0, ""), nullptr);
  EXPECT_EQ(okrSHLLongA_Iconst(3, okr_file(d, 0, true), 24, 0, ""), nullptr);
  EXPECT_EQ(okrSHRLongA_Iconst(1, 4, okr_file(d, 0, true), 0, 0, ""), nullptr);
  // The bytes move from the top down, because copying n to n + 1 first would destroy the byte
  // still needed for n + 2: 0x123456 becomes 0x345600. A MOVFF takes two list elements, its source
  // word and its destination word.
  EXPECT_EQ(text(okrSHLLongA_Iconst(3, okr_file(n, 0, false), 8, 0, "")),
            (lines{"movff n + 1", "word2 n + 2", "movff n", "word2 n + 1", "clrf n, 0"}));
  // Through a single pointer each byte must be saved before it is overwritten, so W and PRODH take
  // turns in carrying the displaced byte upwards. FSR0 is left on byte 3.
  EXPECT_EQ(text(okrSHLLongA_Iconst(4, okr_fsr0(), 8, 0, "")),
            (lines{"movf INDF0, 0, 0", "clrf POSTINC0, 0", "movff INDF0", "word2 PRODH", "movwf POSTINC0, 0",
                   "movf INDF0, 0, 0", "movff PRODH", "word2 POSTINC0", "movwf INDF0, 0"}));
  EXPECT_EQ(text(okrSHRLongA_Iconst(0, 3, okr_tblptr(), 1, 0, "")),
            (lines{"tblrdpreinc", "tblrdpreinc", "bcf STATUS, 0, 0", "rrcf TABLAT, 1, 0", "tblwtpostdec", "tblrd",
                   "rrcf TABLAT, 1, 0", "tblwtpostdec", "tblrd", "rrcf TABLAT, 1, 0", "tblwt"}));
  // The constant is known not to be zero, so the loop has no zero test, just the counter's setup
  // and a BNZ that goes back 5 elements to the sign copy.
  EXPECT_EQ(text(okrSHRLongA_Iconst(1, 3, okr_file(n, 0, false), 5, 0, "")),
            (lines{"movlw 5", "movwf INDF1, 0", "rlcf n + 2, 0, 0", "rrcf n + 2, 1, 0", "rrcf n + 1, 1, 0",
                   "rrcf n, 1, 0", "decf INDF1, 1, 0", "(   0): OC_BNZ -5"}));
}

// With equal signs the two's complement order is the unsigned order, so the byte-wise subtraction
// can decide. With different signs the code leaves early with the carry already right. For Iconst1
// with -2 that is a carry set in advance, since a value of the other sign is zero or more and so
// is greater.
TEST_F(Genkr24Test, SignedComparesDecideDifferentSignsBySignAlone) {
  // RLCF puts the value's sign bit into the carry, and the XORWF with the constant's top byte sets
  // N when the signs differ. The carry is then the answer: a negative value is below 0x01020304.
  // If the signs agree, the BSF is needed because SUBFWB also subtracts a borrow, which must be
  // absent for the first byte.
  EXPECT_EQ(text(okrCompareLong_Iconst2(1, okr_frame(5), 0x01020304, 0, "")),
            // Frame bytes [k] are the access-bank operands k.
            (lines{"rlcf 8, 0, 0", "movlw 1", "xorwf 8, 0, 0", "(   0): OC_BN L", "bsf STATUS, 0, 0", "movlw 4",
                   "subfwb 5, 0, 0", "movlw 3", "subfwb 6, 0, 0", "movlw 2", "subfwb 7, 0, 0", "movlw 1",
                   "subfwb 8, 0, 0", "label:"}));
  // Unsigned on a banked location: one bank selection before byte 0.
  EXPECT_EQ(text(okrCompareLong_Iconst1(0, okr_file(d, 0, true), -2, 0, "")),
            (lines{"movlb high( d )", "movlw 254", "subwf d, 0, 1", "movlw 255", "subwfb d + 1, 0, 1",
                   "movlw 255", "subwfb d + 2, 0, 1", "movlw 255", "subwfb d + 3, 0, 1", "label:"}));
  // Signed: the sign test selects the bank; the loop does not again.
  EXPECT_EQ(text(okrCompareLong_Iconst1(1, okr_file(d, 0, true), -2, 0, "")),
            (lines{"bsf STATUS, 0, 0", "movlb high( d )", "movf d + 3, 0, 1", "xorlw 255", "(   0): OC_BN L",
                   "movlw 254", "subwf d, 0, 1", "movlw 255", "subwfb d + 1, 0, 1", "movlw 255",
                   "subwfb d + 2, 0, 1", "movlw 255", "subwfb d + 3, 0, 1", "label:"}));
  // Signed compares refuse program memory, here as the only operand in memory and below as the
  // second of two.
  EXPECT_DEATH(okrCompareLong_Iconst1(1, okr_tblptr(), 1, 0, ""), "Internal compiler error");
  EXPECT_DEATH(okrCompareLong(1, 3, okr_file(n, 0, false), okr_tblptr(), 0, ""), "Internal compiler error");
}

// The bank register holds one bank at a time, so two banked operands have to alternate the
// selection for each byte.
TEST_F(Genkr24Test, TwoBankedOperandsSelectTheirBankBeforeEveryByte) {
  EXPECT_EQ(text(okrEqual(3, okr_file(d, 0, true), okr_file(s, 0, true), 0, "")),
            (lines{"movlb high( d )", "movf d, 0, 1", "movlb high( s )", "xorwf s, 0, 1", "(   0): OC_BNZ L",
                   "movlb high( d )", "movf d + 1, 0, 1", "movlb high( s )", "xorwf s + 1, 0, 1",
                   "(   0): OC_BNZ L", "movlb high( d )", "movf d + 2, 0, 1", "movlb high( s )",
                   "xorwf s + 2, 0, 1", "label:"}));
  // With one banked operand a single selection before byte 0 lasts for the whole compare. SUBWF
  // starts without a borrow and the SUBWFB steps pass it on, so the final carry says whether n is
  // at least d.
  EXPECT_EQ(text(okrCompareLong(0, 3, okr_file(n, 0, false), okr_file(d, 0, true), 0, "")),
            (lines{"movlb high( d )", "movf d, 0, 1", "subwf n, 0, 0", "movf d + 1, 0, 1", "subwfb n + 1, 0, 0",
                   "movf d + 2, 0, 1", "subwfb n + 2, 0, 0", "label:"}));
}

TEST_F(Genkr24Test, EqualityWithAConstantOnlyLoadsTheNonZeroBytes) {
  // A zero byte is tested by MOVF, which sets the zero flag by itself; 0xFF comes from SETF on W.
  EXPECT_EQ(text(okrEqual_Gconst(3, okr_file(n, 0, false), okr_literal(0x00FF00), 0, "")),
            (lines{"movf n, 0, 0", "(   0): OC_BNZ L", "setf WREG, 0", "xorwf n + 1, 0, 0", "(   0): OC_BNZ L",
                   "movf n + 2, 0, 0", "label:"}));
  // An address has three bytes: its fourth is tested as a zero byte.
  symbol_t *table = make_variable("table", FAR_RANGE);
  // The bytes of an address are relocations, so the generator has no value it could recognise as
  // zero and loads each of the three.
  EXPECT_EQ(text(okrEqual_Gconst(4, okr_file(n, 0, false), okr_constant(RELOC_CONST, gcnst_symbol(table), 2), 0,
                                 "")),
            (lines{"movlw table + 2", "xorwf n, 0, 0", "(   0): OC_BNZ L", "movlw high( table + 2 )",
                   "xorwf n + 1, 0, 0", "(   0): OC_BNZ L", "movlw upper( table + 2 )", "xorwf n + 2, 0, 0",
                   "(   0): OC_BNZ L", "movf n + 3, 0, 0", "label:"}));
}

TEST_F(Genkr24Test, ConstantCompoundAssignmentsUseTheShortestFormPerByte) {
  // The two low bytes add zero and produce no carry, so the work starts at byte 2. The top byte
  // still needs ADDWFC with 0 to take the carry: 0x00FF1234 + 0x010000 gives 0x01001234.
  EXPECT_EQ(text(okrcopLongA_Iconst(B_ADD, 4, okr_file(n, 0, false), okr_file(n, 0, false), 0x010000, 0, "")),
            (lines{"incf n + 2, 1, 0", "movlw 0", "addwfc n + 3, 1, 0"}));
  // DECF leaves the borrow in the carry flag, and subtracting 0 with borrow carries it through the
  // remaining bytes as FSR0 walks up.
  EXPECT_EQ(text(okrSUBLongA_Iconst(4, okr_fsr0(), okr_fsr0(), 1, 0, "")),
            (lines{"decf POSTINC0, 1, 0", "movlw 0", "subwfb POSTINC0, 1, 0", "movlw 0", "subwfb POSTINC0, 1, 0",
                   "movlw 0", "subwfb POSTINC0, 1, 0"}));
  // Trailing pointer steps of unchanged bytes are dropped; with a result
  // copy every byte is copied.
  EXPECT_EQ(text(okrcopLongA_Iconst(B_OR, 3, okr_fsr0(), okr_fsr0(), 0x80, 0, "")),
            (lines{"bsf POSTINC0, 7, 0"}));
  // A zero mask byte clears the destination and the copy alike. The other two bytes do not change
  // but still have to reach the copy, and MOVFF needs no bank selection because it holds full
  // addresses.
  EXPECT_EQ(text(okrcopLongA_Iconst(B_AND, 3, okr_file(d, 0, true), okr_file(n, 0, false), 0xFFFF00, 0, "")),
            (lines{"movlb high( d )", "clrf d, 1", "clrf n, 0", "movff n + 1", "word2 d + 1", "movff n + 2",
                   "word2 d + 2"}));
}

TEST_F(Genkr24Test, FarRomPointerBumpsStartAtTheLowestNonZeroByte) {
  EXPECT_EQ(text(okrBumpFarRomPointer(0x010000, 0, "")), (lines{"incf TBLPTRL + 2, 1, 0"}));
  // INCF sets the carry when the byte wraps, and the ADDWFC takes it into the upper byte: TBLPTR
  // 0x00FF00 becomes 0x010000.
  EXPECT_EQ(text(okrBumpFarRomPointer(0x000100, 0, "")),
            (lines{"incf TBLPTRL + 1, 1, 0", "movlw 0", "addwfc TBLPTRL + 2, 1, 0"}));
  EXPECT_EQ(text(okrBumpFarRomPointer(0x020305, 0, "")),
            (lines{"movlw 5", "addwf TBLPTRL, 1, 0", "movlw 3", "addwfc TBLPTRL + 1, 1, 0", "movlw 2",
                   "addwfc TBLPTRL + 2, 1, 0"}));
  // A bump by zero emits nothing, so callers get an empty list.
  EXPECT_EQ(okrBumpFarRomPointer(0, 0, ""), nullptr);
}

TEST_F(Genkr24Test, AResultInTblptrWaitsInProdUntilItsLastByte) {
  // TBLPTR := TBLPTR-read value + y: the source walks TBLPTR, so its low
  // bytes change only in the last two moves.
  lines cop = text(
      okrcopLong(B_ADD, 3, okr_location(TBLPTRLsym, 0, 0), okr_tblptr(), okr_file(n, 0, false), 0, ""));
  // The first two result bytes wait in PRODL and PRODH. The third goes straight to TBLPTRU because
  // no table read follows it. The moves and table reads between the additions leave the carry
  // alone, so it survives from byte to byte.
  EXPECT_EQ(cop, (lines{"tblrdpostinc", "movf TABLAT, 0, 0", "addwf n, 0, 0", "movwf PRODL, 0", "tblrdpostinc",
                        "movf TABLAT, 0, 0", "addwfc n + 1, 0, 0", "movwf PRODH, 0", "tblrdpostinc",
                        "movf TABLAT, 0, 0", "addwfc n + 2, 0, 0", "movwf TBLPTRU, 0", "movff PRODH",
                        "word2 TBLPTRH", "movff PRODL", "word2 TBLPTRL"}));
  // A far program-memory pointer minus an integer stores the same way.
  lines sub = text(okrSUBLong(3, okr_location(TBLPTRLsym, 0, 0), okr_tblptr(), okr_file(n, 0, false), 0, ""));
  // The size is asserted first because the range below steps back five elements from the end.
  // These five are the same closing store as for the addition; the arithmetic of the subtraction
  // is left to the simulator test.
  ASSERT_EQ(sub.size(), 16u);
  EXPECT_EQ(lines(sub.end() - 5, sub.end()),
            (lines{"movwf TBLPTRU, 0", "movff PRODH", "word2 TBLPTRH", "movff PRODL", "word2 TBLPTRL"}));
}

} // namespace
