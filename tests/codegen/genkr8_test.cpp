// 8-bit emit helpers: their sequences, shortcuts and word counts.
#include <string>
#include <vector>

#include "fixture.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "options/options.h"
#include "target/target.h"
#include "translate/pcodell.h"

namespace {

using lines = std::vector<std::string>;

// Most expected texts here end in the access bit, which is 1 for a byte reached through the bank
// register and 0 for access RAM. With f and n a test can show both kinds.
class Genkr8Test : public CodegenTest {
protected:
  void SetUp() override {
    CodegenTest::SetUp();
    genInitSymbols(cfg_current(), tgt_current());
    f = make_variable("f", FAR_RANGE);
    n = make_variable("n", NEAR_RANGE);
  }
  // Set again in SetUp for each test, since gtest builds a new fixture object every time. n is
  // passed with the banked flag false throughout, while f appears with both values.
  symbol_t *f = nullptr, *n = nullptr;
};

// Program words of a list: one per instruction record.
int words(const ocode *list) {
  int count = 0;
  for (; list; list = list->next)
    if (list->type == OC_INST)
      count++;
  return count;
}

TEST_F(Genkr8Test, SubOperatorInstructions) {
  // 0x1FF comes out as 511: the literal is passed on as it stands, so a caller that wants a byte
  // has to mask it first.
  EXPECT_EQ(code_lines(okrcopLW(B_ADD, 0x1FF, 0, "")), (lines{"addlw 511"}));
  EXPECT_EQ(code_lines(okrcopLW(B_XOR, 3, 0, "")), (lines{"xorlw 3"}));
  // The operands after the file are the destination (0 for W, 1 for the file itself) and the
  // access bit.
  EXPECT_EQ(code_lines(okrcopWF(B_ADD, okr_file(f, 1, true), 0, 0, "")), (lines{"addwf f + 1, 0, 1"}));
  // The Next form serves the higher bytes of a value. For B_ADD it has to take in the carry of the
  // byte below, hence addwfc; a bitwise operation such as B_AND has no carry and keeps its plain
  // instruction.
  EXPECT_EQ(code_lines(okrcopWFNext(B_ADD, okr_file(f, 1, true), 1, 0, "")), (lines{"addwfc f + 1, 1, 1"}));
  EXPECT_EQ(code_lines(okrcopWFNext(B_AND, okr_file(n, 0, false), 1, 0, "")), (lines{"andwf n, 1, 0"}));
  // The indexed forms put the frame offset where the file address goes and use access bit 0, which
  // the extended instruction set reads as FSR2 plus that offset.
  EXPECT_EQ(code_lines(okrcopWF_idx(B_OR, 5, 1, 0, "")), (lines{"iorwf 5, 1, 0"}));
  EXPECT_EQ(code_lines(okrcopWFNext_idx(B_ADD, 5, 0, 0, "")), (lines{"addwfc 5, 0, 0"}));
  EXPECT_EQ(code_lines(okrSubWF(okr_file(f, 0, true), 0, 0, "")), (lines{"subwf f, 0, 1"}));
  // EXPECT_DEATH runs its statement in a child process, so the test goes on after the abort. The
  // value 4 lies just past the last sub-operator.
  EXPECT_DEATH(okrcopLW(4, 0, 0, ""), "Internal compiler error");
  EXPECT_DEATH(okrcopWF(7, okr_file(f, 0, false), 0, 0, ""), "Internal compiler error");
}

TEST_F(Genkr8Test, LiteralsOfGeneralConstants) {
  // The four bytes all differ (0x78 = 120, 0x56 = 86, 0x34 = 52, 0x12 = 18), so a helper that
  // picks the wrong one cannot pass.
  gcnst_value v = gcnst_int(0x12345678);
  EXPECT_EQ(code_lines(okrLoadLiteralW(INT_CONST, v, 0, 0, "")), (lines{"movlw 120"}));
  EXPECT_EQ(code_lines(okrLoadLiteralHighW(INT_CONST, v, 0, 0, "")), (lines{"movlw 86"}));
  EXPECT_EQ(code_lines(okrLoadLiteralUpperW(INT_CONST, v, 0, 0, "")), (lines{"movlw 52"}));
  EXPECT_EQ(code_lines(okrLoadLiteralVeryUpperW(INT_CONST, v, 0, 0, "")), (lines{"movlw 18"}));
  // Unlike okrcopLW, these helpers cut an integer to the byte they use: -1 becomes 255.
  EXPECT_EQ(code_lines(okrAddLiteralW(INT_CONST, gcnst_int(-1), 0, 0, "")), (lines{"addlw 255"}));
  // An address stays symbolic in the instruction. The offset stands inside high( ), so a carry out
  // of the low byte is counted in the high one.
  gcnst_value a = gcnst_symbol(f);
  EXPECT_EQ(code_lines(okrLoadLiteralW(RELOC_CONST, a, 2, 0, "")), (lines{"movlw f + 2"}));
  EXPECT_EQ(code_lines(okrLoadLiteralHighW(RELOC_CONST, a, 2, 0, "")), (lines{"movlw high( f + 2 )"}));
  EXPECT_EQ(code_lines(okrLoadLiteralUpperW(RELOC_CONST, a, 0, 0, "")), (lines{"movlw upper( f )"}));
  // An address has three bytes; its fourth is zero.
  EXPECT_EQ(code_lines(okrLoadLiteralVeryUpperW(RELOC_CONST, a, 0, 0, "")), (lines{"movlw 0"}));
  // The integer rows show that the same helpers take both kinds of constant; 0x180 is reduced to
  // its low byte, 0x80 = 128.
  struct row {
    ocode *code;
    const char *text;
  } rows[] = {
      {okrSubLiteralW(RELOC_CONST, a, 1, 0, ""), "sublw f + 1"},
      {okrAddLiteralW(RELOC_CONST, a, 1, 0, ""), "addlw f + 1"},
      {okrAndLiteralW(RELOC_CONST, a, 1, 0, ""), "andlw f + 1"},
      {okrORLiteralW(RELOC_CONST, a, 1, 0, ""), "iorlw f + 1"},
      {okrXORLiteralW(RELOC_CONST, a, 1, 0, ""), "xorlw f + 1"},
      {okrSubLiteralW(INT_CONST, gcnst_int(7), 0, 0, ""), "sublw 7"},
      {okrORLiteralW(INT_CONST, gcnst_int(0x180), 0, 0, ""), "iorlw 128"},
  };
  for (const row &r : rows)
    EXPECT_EQ(code_lines(r.code), (lines{r.text}));
  // The text of a low byte is just "f + 1", with no operator to tell it from a whole address, so
  // the relocation type is read from the operand itself.
  EXPECT_EQ(okrAddLiteralW(RELOC_CONST, a, 1, 0, "")->data.inst.ins->operand[0].reloct, RELOCT_LOW);
  EXPECT_DEATH(okrLoadLiteralW(FLOAT_CONST, gcnst_float(0), 0, 0, ""), "Internal compiler error");
  EXPECT_DEATH(okrXORLiteralW(9, v, 0, 0, ""), "Internal compiler error");
}

TEST_F(Genkr8Test, StoreLiteralByteUsesClearAndSetForTheirBytes) {
  // From the lowest up, the bytes are 0x80, 0xFF, 0x12 and 0x00, which gives two plain stores, one
  // setf and one clrf. The last two forms take one word and leave W alone.
  gcnst_value v = gcnst_int(0x0012FF80);
  EXPECT_EQ(code_lines(okrStoreLiteralF(okr_file(f, 0, true), okr_constant(INT_CONST, v, 0), 0, "")),
            (lines{"movlw 128", "movwf f, 1"}));
  EXPECT_EQ(code_lines(okrStoreLiteralF(okr_file(f, 1, true), okr_constant(INT_CONST, v, 0).byte(1), 0, "")),
            (lines{"setf f + 1, 1"}));
  EXPECT_EQ(code_lines(okrStoreLiteralF(okr_file(f, 2, true), okr_constant(INT_CONST, v, 0).byte(2), 0, "")),
            (lines{"movlw 18", "movwf f + 2, 1"}));
  EXPECT_EQ(code_lines(okrStoreLiteralF(okr_file(f, 3, true), okr_constant(INT_CONST, v, 0).byte(3), 0, "")),
            (lines{"clrf f + 3, 1"}));
  // Arithmetic shift: the bytes above a negative value's top byte are 0xFF.
  EXPECT_EQ(code_lines(okrStoreLiteralF(okr_file(f, 0, false), okr_literal(-2).byte(3), 0, "")),
            (lines{"setf f, 1"}));
  // With W as destination the movlw is already the whole store, so no movwf follows.
  EXPECT_EQ(code_lines(okrStoreLiteralF(okr_w(), okr_literal(0x42), 0, "")), (lines{"movlw 66"}));
  EXPECT_EQ(code_lines(okrStoreLiteralF(okr_w(), okr_literal(0xFF), 0, "")), (lines{"setf WREG, 0"}));
  // A float is handed over as its bit pattern. 0x3F800000 is 1.0, and its byte 2 is 0x80 = 128.
  EXPECT_EQ(code_lines(okrStoreLiteralF(okr_file(f, 0, false),
                                        okr_constant(FLOAT_CONST, gcnst_float(0x3F800000), 0).byte(2), 0, "")),
            (lines{"movlw 128", "movwf f, 1"}));
  EXPECT_EQ(code_lines(okrStoreLiteralF(okr_file(f, 0, false),
                                        okr_constant(RELOC_CONST, gcnst_symbol(n), 3).byte(1), 0, "")),
            (lines{"movlw high( n + 3 )", "movwf f, 1"}));
  // Asking for the fourth byte of an address is an error here, whereas okrLoadLiteralVeryUpperW
  // loads 0 for it. A loop over the bytes of an address must stop after three.
  EXPECT_DEATH(okrStoreLiteralF(okr_file(f, 0, false), okr_constant(RELOC_CONST, gcnst_symbol(n), 0).byte(3), 0,
                                ""),
               "Internal compiler error");
  EXPECT_DEATH(okrStoreLiteralF(okr_file(f, 0, false), okr_constant(5, gcnst_int(0), 0), 0, ""),
               "Internal compiler error");
}

TEST_F(Genkr8Test, LiteralOperationsInPlaceTakeTheShortestForm) {
  // An empty list means that no code is emitted. Adding 0 is dropped for the first byte only: a
  // following byte must still absorb the carry, so it keeps movlw 0 and addwfc, and movlw does not
  // disturb the carry in between. A mask that changes one bit becomes a bit instruction: 0xF7 has
  // only bit 3 clear, so B_AND gives bcf on bit 3, and 0x40 gives bsf on bit 6 for B_OR.
  struct row {
    uint32_t cop;
    int32_t k;
    lines first;
    lines next;
  } rows[] = {
      {B_ADD, 0, {}, {"movlw 0", "addwfc n, 1, 0"}},
      {B_ADD, 5, {"movlw 5", "addwf n, 1, 0"}, {"movlw 5", "addwfc n, 1, 0"}},
      {B_AND, 0xFF, {}, {}},
      {B_AND, 0xF7, {"bcf n, 3, 0"}, {"bcf n, 3, 0"}},
      {B_AND, 0, {"clrf n, 0"}, {"clrf n, 0"}},
      {B_AND, 0x0F, {"movlw 15", "andwf n, 1, 0"}, {"movlw 15", "andwf n, 1, 0"}},
      {B_OR, 0, {}, {}},
      {B_OR, 0x40, {"bsf n, 6, 0"}, {"bsf n, 6, 0"}},
      {B_OR, 0xFF, {"setf n, 0"}, {"setf n, 0"}},
      {B_OR, 0x41, {"movlw 65", "iorwf n, 1, 0"}, {"movlw 65", "iorwf n, 1, 0"}},
      {B_XOR, 0, {}, {}},
      {B_XOR, 1, {"btg n, 0, 0"}, {"btg n, 0, 0"}},
      {B_XOR, 0xFF, {"comf n, 1, 0"}, {"comf n, 1, 0"}},
      {B_XOR, 3, {"movlw 3", "xorwf n, 1, 0"}, {"movlw 3", "xorwf n, 1, 0"}},
  };
  for (const row &r : rows) {
    EXPECT_EQ(code_lines(okrcopLiteralF(r.cop, okr_file(n, 0, false), r.k, 0, "")), r.first)
        << r.cop << " " << r.k;
    EXPECT_EQ(code_lines(okrcopLiteralFNext(r.cop, okr_file(n, 0, false), r.k, 0, "")), r.next)
        << r.cop << " " << r.k;
  }
}

TEST_F(Genkr8Test, OneBitFieldsDependOnlyOnBitZeroOfTheLiteral) {
  // In a single bit, adding is the same as exclusive or, so B_ADD toggles too. The literal 3 has
  // bit 0 set and toggles the field; 2 has it clear, which changes nothing for B_ADD but clears
  // the field for B_AND.
  struct row {
    uint32_t cop;
    int32_t literal;
    const char *plain; // null: nothing
    const char *indexed;
  } rows[] = {
      {B_ADD, 3, "btg f + 1, 4, 1", "btg 2, 4, 0"},
      {B_ADD, 2, nullptr, nullptr},
      {B_XOR, 1, "btg f + 1, 4, 1", "btg 2, 4, 0"},
      {B_XOR, 0, nullptr, nullptr},
      {B_AND, 1, nullptr, nullptr},
      {B_AND, 2, "bcf f + 1, 4, 1", "bcf 2, 4, 0"},
      {B_OR, 5, "bsf f + 1, 4, 1", "bsf 2, 4, 0"},
      {B_OR, 4, nullptr, nullptr},
  };
  for (const row &r : rows) {
    lines plain = r.plain ? lines{r.plain} : lines{};
    lines indexed = r.indexed ? lines{r.indexed} : lines{};
    EXPECT_EQ(code_lines(okrcopBitfieldOneLiteral(r.cop, okr_file(f, 1, true), 4, r.literal, 0, "")), plain);
    EXPECT_EQ(code_lines(okrcopBitfieldOneLiteral_idx(r.cop, 2, 4, r.literal, 0, "")), indexed);
  }
  EXPECT_DEATH(okrcopBitfieldOneLiteral(4, okr_file(f, 0, false), 0, 1, 0, ""), "Internal compiler error");
}

TEST_F(Genkr8Test, ComplementOfAFrameByte) {
  EXPECT_EQ(code_lines(okrComplementStack8(0, 0, "")), (lines{"comf INDF2, 0, 0"}));
  // PLUSW2 addresses FSR2 plus W, so the offset is loaded into W first. Losing W does no harm, as
  // the result replaces it.
  EXPECT_EQ(code_lines(okrComplementStack8(6, 0, "")), (lines{"movlw 6", "comf PLUSW2, 0, 0"}));
}

TEST_F(Genkr8Test, ShiftLoopsByACount) {
  // Branch distances count words from the branch itself. With andlw as word 0, OC_BZ at word 1
  // plus 5 is word 6, just past the loop, and OC_BNZ at word 5 minus 3 is word 2, the rotate.
  // Adding or removing a loop instruction changes both. The bcf clears the bit that wrapped
  // around, and decf comes last so that the zero flag tests the count. A count of 8 is masked to 0
  // and leaves the byte unchanged.
  EXPECT_EQ(code_lines(okrSHR8InPlaceByW(okr_file(n, 0, false), 0, "")),
            (lines{"andlw 7", "(   0): OC_BZ 5", "rrncf n, 1, 0", "bcf n, 7, 0", "decf WREG, 1, 0",
                   "(   0): OC_BNZ -3"}));
  EXPECT_EQ(code_lines(okrSHL8InPlaceByW(okr_file(n, 0, false), 0, "")),
            (lines{"andlw 7", "(   0): OC_BZ 5", "rlncf n, 1, 0", "bcf n, 0, 0", "decf WREG, 1, 0",
                   "(   0): OC_BNZ -3"}));
  // Here the count is in the file byte. Moving it onto itself sets the zero flag without changing
  // it, and there is no mask, so the loop runs the full count and leaves the byte at 0.
  EXPECT_EQ(code_lines(okrSHL8WInPlaceByF(okr_sfr(INDF1sym), 0, "")),
            (lines{"movf INDF1, 1, 0", "(   0): OC_BZ 5", "rlncf WREG, 1, 0", "andlw 254", "decf INDF1, 1, 0",
                   "(   0): OC_BNZ -3"}));
  EXPECT_EQ(code_lines(okrSHR8WInPlaceByF(okr_sfr(INDF1sym), 0, "")),
            (lines{"movf INDF1, 1, 0", "(   0): OC_BZ 5", "rrncf WREG, 1, 0", "andlw 127", "decf INDF1, 1, 0",
                   "(   0): OC_BNZ -3"}));
}

TEST_F(Genkr8Test, ShiftsOfWByAConstant) {
  // The shift is a multiplication by 1 << count, and its result is in PRODL, not in W. For 8 the
  // factor would be 256, too large for the literal, so 0 is stored instead.
  EXPECT_EQ(code_lines(okrSHL8WbyConst(3, 0, "")), (lines{"mullw 8"}));
  EXPECT_EQ(code_lines(okrSHL8WbyConst(7, 0, "")), (lines{"mullw 128"}));
  EXPECT_EQ(code_lines(okrSHL8WbyConst(8, 0, "")), (lines{"movlw 0", "movwf PRODL, 0"}));
  EXPECT_EQ(code_lines(okrSHL8WbyConst(0, 0, "")), (lines{"movwf PRODL, 0"}));
  EXPECT_EQ(code_lines(okrSHL8WbyConst(9, 0, "")), (lines{"movwf PRODL, 0"}));
  // Indexed by the count. The mask drops the bits to be shifted out before rotating, so that none
  // wraps into the result, and the rotation goes the shorter way round. For 5, 224 keeps bits 7 to
  // 5, swapf moves them to 3 to 1 and rrncf to 2 to 0. A count of 8 emits nothing, like 0, so W
  // keeps its value rather than becoming 0.
  const lines expected[] = {
      {},
      {"andlw 254", "rrncf WREG, 1, 0"},
      {"andlw 252", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0"},
      {"andlw 248", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0", "rrncf WREG, 1, 0"},
      {"andlw 240", "swapf WREG, 1, 0"},
      {"andlw 224", "swapf WREG, 1, 0", "rrncf WREG, 1, 0"},
      {"andlw 192", "rlncf WREG, 1, 0", "rlncf WREG, 1, 0"},
      {"andlw 128", "rlncf WREG, 1, 0"},
      {},
  };
  for (int32_t count = 0; count <= 8; count++)
    EXPECT_EQ(code_lines(okrSHR8WbyConst(count, 0, "")), expected[count]) << count;
}

TEST_F(Genkr8Test, InPlaceShiftsByAConstant) {
  // Bit 7 is cleared before the rotate, because it would otherwise come back in at bit 0.
  EXPECT_EQ(code_lines(okrSHL8InPlaceByConst(okr_file(f, 0, true), 1, 0, "")),
            (lines{"bcf f, 7, 1", "rlncf f, 1, 1"}));
  EXPECT_EQ(code_lines(okrSHL8InPlaceByConst(okr_file(f, 0, true), 2, 0, "")),
            (lines{"movlw 4", "mulwf f, 1", "movff PRODL", "word2 f"}));
  // movff takes a full data address and cannot use a frame offset, so the product returns through
  // W. Both versions take four words and overwrite W.
  EXPECT_EQ(code_lines(okrSHL8InPlaceByConst_idx(3, 2, 0, "")),
            (lines{"movlw 4", "mulwf 3, 0", "movf PRODL, 0, 0", "movwf 3, 0"}));
  EXPECT_EQ(code_lines(okrSHL8InPlaceByConst(okr_frame(3), 2, 0, "")),
            code_lines(okrSHL8InPlaceByConst_idx(3, 2, 0, "")));
  // Each rrcf leaves the bit it shifted out in the carry, so the carry is cleared before every
  // step to bring a 0 into bit 7.
  EXPECT_EQ(code_lines(okrSHR8InPlaceByConst(okr_file(f, 0, true), 2, 0, "")),
            (lines{"bcf STATUS, 0, 0", "rrcf f, 1, 1", "bcf STATUS, 0, 0", "rrcf f, 1, 1"}));
  // Left by 3 and right by 5 are the same rotation of eight bits, a swap and one step right. Only
  // the mask differs: 248 keeps the upper five bits, 7 the lower three.
  EXPECT_EQ(code_lines(okrSHL8InPlaceByConst(okr_file(f, 0, true), 3, 0, "")),
            (lines{"swapf f, 0, 1", "rrncf WREG, 1, 0", "andlw 248", "movwf f, 1"}));
  EXPECT_EQ(code_lines(okrSHR8InPlaceByConst_idx(9, 5, 0, "")),
            (lines{"swapf 9, 0, 0", "rrncf WREG, 1, 0", "andlw 7", "movwf 9, 0"}));
  EXPECT_EQ(code_lines(okrSHR8InPlaceByConst(okr_file(f, 0, true), 6, 0, "")),
            (lines{"rlncf f, 0, 1", "rlncf WREG, 1, 0", "andlw 3", "movwf f, 1"}));
  // The first rrcf saves bit 0 in the carry, clrf empties the byte without touching the carry, and
  // the second rrcf brings the bit in at bit 7. For 0x03 the byte ends as 0x80.
  EXPECT_EQ(code_lines(okrSHL8InPlaceByConst_idx(1, 7, 0, "")),
            (lines{"rrcf 1, 1, 0", "clrf 1, 0", "rrcf 1, 1, 0"}));
  // These counts yield a null list and leave the byte as it was; a shift by 8 does not clear it.
  for (int32_t count : {0, 8, -1, 255}) {
    EXPECT_EQ(okrSHL8InPlaceByConst(okr_file(f, 0, true), count, 0, ""), nullptr);
    EXPECT_EQ(okrSHR8InPlaceByConst_idx(0, count, 0, ""), nullptr);
  }
}

TEST_F(Genkr8Test, ShiftCostsCountTheWordsEmittedForEveryCount) {
  // The costs are computed apart from the emitters, so a changed sequence needs its cost function
  // changed with it. The cost functions take no offset, so the length must not depend on the
  // offset, and one is enough for the frame forms.
  for (uint32_t count = 0; count <= 255; count++) {
    auto c = static_cast<int32_t>(count);
    EXPECT_EQ(okrSHL8InPlaceByConstCost(count), words(okrSHL8InPlaceByConst(okr_file(f, 0, true), c, 0, "")))
        << count;
    EXPECT_EQ(okrSHR8InPlaceByConstCost(count), words(okrSHR8InPlaceByConst(okr_file(f, 0, true), c, 0, "")))
        << count;
    EXPECT_EQ(okrSHL8InPlaceByConstCost_idx(count), words(okrSHL8InPlaceByConst_idx(4, c, 0, ""))) << count;
    EXPECT_EQ(okrSHR8InPlaceByConstCost_idx(count), words(okrSHR8InPlaceByConst_idx(4, c, 0, ""))) << count;
  }
}

TEST_F(Genkr8Test, ByteAssignmentOfASourceByLocationForm) {
  int32_t count = -1;
  // The source goes into W before the destination's bank is selected, as each may need a bank of
  // its own; movlb leaves W alone.
  EXPECT_EQ(code_lines(okrcop8A(B_ADD, okr_file(f, 1, true), okr_file(n, 0, false), &count, 0, "")),
            (lines{"movf n, 0, 0", "movlb high( f + 1 )", "addwf f + 1, 1, 1"}));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(code_lines(okrcop8A(B_OR, okr_fsr0(), okr_file(f, 0, true), &count, 0, "")),
            (lines{"movlb high( f )", "movf f, 0, 1", "iorwf INDF0, 1, 0"}));
  // A program byte is changed in TABLAT: tblrd fetches it, the operation works on the latch and
  // tblwt writes it back.
  EXPECT_EQ(code_lines(okrcop8A(B_AND, okr_tblptr(), okr_fsr0(), &count, 0, "")),
            (lines{"movf INDF0, 0, 0", "tblrd", "andwf TABLAT, 1, 0", "tblwt"}));
  EXPECT_EQ(code_lines(okrcop8A(B_XOR, okr_frame(0), okr_tblptr(), &count, 0, "")),
            (lines{"tblrd", "movf TABLAT, 0, 0", "xorwf INDF2, 1, 0"}));
  // W cannot be both the index for PLUSW2 and the source value. The destination is therefore
  // copied to the byte at FSR1, changed there and copied back, so whatever FSR1 points at is
  // overwritten.
  EXPECT_EQ(code_lines(okrcop8A(B_ADD, okr_frame(3), okr_frame(5), &count, 0, "")),
            (lines{"movlw 3", "movff PLUSW2", "word2 INDF1", "movlw 5", "movf PLUSW2, 0, 0", "addwf INDF1, 1, 0",
                   "movlw 3", "movff INDF1", "word2 PLUSW2"}));
  EXPECT_EQ(count, 9);
  // The count pointer may be null when the caller does not need the length.
  EXPECT_EQ(code_lines(okrcop8A(B_ADD, okr_file(n, 0, false), okr_w(), nullptr, 0, "")),
            (lines{"addwf n, 1, 0"}));
  EXPECT_DEATH(okrcop8A(9, okr_file(n, 0, false), okr_w(), nullptr, 0, ""), "Internal compiler error");
}

TEST_F(Genkr8Test, ByteAssignmentOfALiteral) {
  // Only the low byte of k matters: 0x1FF acts as 0xFF for B_AND and 0x100 as 0 for B_XOR. Where
  // nothing changes, even the movlb is left out.
  struct row {
    uint32_t cop;
    int32_t k;
    lines plain; // on the banked byte f+2
  } rows[] = {
      {B_ADD, 0, {}},
      {B_AND, 0x1FF, {}},
      {B_OR, 0, {}},
      {B_XOR, 0x100, {}},
      {B_ADD, 1, {"movlb high( f + 2 )", "incf f + 2, 1, 1"}},
      {B_ADD, 0xFF, {"movlb high( f + 2 )", "decf f + 2, 1, 1"}},
      {B_XOR, 0xFF, {"movlb high( f + 2 )", "comf f + 2, 1, 1"}},
      {B_AND, 0, {"movlb high( f + 2 )", "clrf f + 2, 1"}},
      {B_OR, 0xFF, {"movlb high( f + 2 )", "setf f + 2, 1"}},
      {B_OR, 8, {"movlb high( f + 2 )", "bsf f + 2, 3, 1"}},
      {B_XOR, 0x80, {"movlb high( f + 2 )", "btg f + 2, 7, 1"}},
      {B_AND, 0xFE, {"movlb high( f + 2 )", "bcf f + 2, 0, 1"}},
      {B_ADD, 5, {"movlw 5", "movlb high( f + 2 )", "addwf f + 2, 1, 1"}},
      {B_AND, 0x3C, {"movlw 60", "movlb high( f + 2 )", "andwf f + 2, 1, 1"}},
  };
  for (const row &r : rows) {
    // Starts at -1 so that a helper that emits nothing must still store 0.
    int32_t count = -1;
    ocode *code = okrcop8A_Iconst(r.cop, okr_file(f, 2, true), r.k, &count, 0, "");
    EXPECT_EQ(code_lines(code), r.plain) << r.cop << " " << r.k;
    EXPECT_EQ(count, words(code)) << r.cop << " " << r.k;
  }
  int32_t count = -1;
  // A bit instruction needs no literal in W, so W is free to hold the offset and the frame byte is
  // changed directly. Adding 5 below needs W for the literal and takes the detour through INDF1,
  // at 8 words instead of 2.
  EXPECT_EQ(code_lines(okrcop8A_Iconst(B_AND, okr_frame(3), 0xFE, &count, 0, "")),
            (lines{"movlw 3", "bcf PLUSW2, 0, 0"}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(code_lines(okrcop8A_Iconst(B_ADD, okr_frame(3), 5, &count, 0, "")),
            (lines{"movlw 3", "movff PLUSW2", "word2 INDF1", "movlw 5", "addwf INDF1, 1, 0", "movlw 3",
                   "movff INDF1", "word2 PLUSW2"}));
  EXPECT_EQ(count, 8);
  // The result is 0xFF whatever the old value, so the tblrd is left out; the complement in the
  // next case depends on the old value and keeps it.
  EXPECT_EQ(code_lines(okrcop8A_Iconst(B_OR, okr_tblptr(), 0xFF, &count, 0, "")),
            (lines{"setf TABLAT, 0", "tblwt"}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(code_lines(okrcop8A_Iconst(B_XOR, okr_tblptr(), 0xFF, &count, 0, "")),
            (lines{"tblrd", "comf TABLAT, 1, 0", "tblwt"}));
  EXPECT_EQ(code_lines(okrcop8A_Iconst(B_ADD, okr_fsr0(), 1, &count, 0, "")), (lines{"incf INDF0, 1, 0"}));
  EXPECT_EQ(code_lines(okrcop8A_Iconst(B_OR, okr_frame(0), 2, &count, 0, "")), (lines{"bsf INDF2, 1, 0"}));
  EXPECT_EQ(code_lines(okrcop8A_Iconst(B_ADD, okr_fsr0(), 7, &count, 0, "")),
            (lines{"movlw 7", "addwf INDF0, 1, 0"}));
  EXPECT_DEATH(okrcop8A_Iconst(4, okr_file(f, 0, false), 1, nullptr, 0, ""), "Internal compiler error");
}

TEST_F(Genkr8Test, FloatLiteralStoresItsFourBytes) {
  // 0x3F800000 is stored lowest byte first: 0, 0, 0x80 = 128, 0x3F = 63. No movlb is emitted, so
  // the caller must have selected the bank of f.
  EXPECT_EQ(code_lines(okrMovLiteralFloat(okr_file(f, 4, true), 0x3F800000, 0, "")),
            (lines{"clrf f + 4, 1", "clrf f + 5, 1", "movlw 128", "movwf f + 6, 1", "movlw 63",
                   "movwf f + 7, 1"}));
}

} // namespace
