// Questions about instruction types: operands present, second words and the
// relocation types that symbolic operands and second words take.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "device/mginst_family.h"

namespace {

// Checks the questions asked about an instruction type rather than about an encoded word: how many
// operands it has, whether a second word follows and which relocation types apply. types_of reads
// the types from a family's pattern table, and the loops compare the answers with expectations
// written out by hand, so a new KRENH row fails until it is entered here. KRENH is checked type by
// type, the other families by samples and totals. The queries take the family along with the type,
// since one type can answer differently in two families.
const InstSet kAllFamilies[] = {_KRMID, _KRHIG, _KRBAS, _KRENH, _KRMEX};

// Types of a family's table.
std::set<InstType> types_of(InstSet family) {
  // The set holds a type once and is walked in ascending type order, whatever the order of the
  // rows.
  std::set<InstType> s;
  const MgTable &t = mgTable(family);
  for (size_t i = 0; i < t.count; ++i)
    s.insert(t.patterns[i].type);
  return s;
}

TEST(InstQuery, KrenhOperandCounts) {
  // Number of operands of every KRENH type, counting the destination that
  // MOVFF, MOVSF and MOVSS carry in their second word.
  const std::set<InstType> three = {ADDWF,  ADDWFC, ANDWF, COMF, DCFSNZ, DECF,  DECFSZ, INCF,   INCFSZ,
                                    INFSNZ, IORWF,  MOVF,  RLCF, RLNCF,  RRCF,  RRNCF,  SUBFWB, SUBWF,
                                    SUBWFB, SWAPF,  XORWF, BCF,  BSF,    BTFSC, BTFSS,  BTG};
  const std::set<InstType> two = {CLRF,   CPFSEQ, CPFSGT, CPFSLT, MOVWF, MULWF, NEGF,  SETF,
                                  TSTFSZ, ADDFSR, SUBFSR, CALL,   LFSR,  MOVFF, MOVSF, MOVSS};
  // WORD2 counts as a type with one operand, its low 12 bits: 0xF123 carries 0x123.
  const std::set<InstType> one = {ADDLW, ANDLW,   IORLW,   MOVLW, MULLW, RETLW,  SUBLW,  XORLW, BC,
                                  BN,    BNC,     BNN,     BNOV,  BNZ,   BOV,    BZ,     BRA,   RCALL,
                                  GOTO,  ADDULNK, SUBULNK, PUSHL, MOVLB, RETFIE, RETURN, WORD2};
  // 26 types with three operands, 16 with two and 26 with one make 68 of the 90 KRENH rows, which
  // leaves 22. A type in none of the lists is taken to have no operands, so a forgotten one shows
  // up as a wrong answer below or in this count.
  int none = 0;
  for (InstType t : types_of(_KRENH)) {
    int want = three.count(t) ? 3 : two.count(t) ? 2 : one.count(t) ? 1 : 0;
    if (want == 0)
      ++none;
    SCOPED_TRACE(getInstName(t));
    EXPECT_EQ(hasOperandOne(t, _KRENH), want >= 1 ? 1 : 0);
    EXPECT_EQ(hasOperandTwo(t, _KRENH), want >= 2 ? 1 : 0);
    EXPECT_EQ(hasOperandThree(t, _KRENH), want >= 3 ? 1 : 0);
    // k counts from 0 while the named queries count from 1: a type with two operands answers 1 for
    // k = 0 and k = 1, and 0 for k = 2.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(hasOperand(t, _KRENH, k), want > k ? 1 : 0);
  }
  EXPECT_EQ(none, 22); // the remaining rows: exact words without operands
}

// The count belongs to the row, not to the mnemonic: ADDWF has two operands in KRMID but three in
// KRENH, and RETURN has none in KRMEX but one in KRENH.
TEST(InstQuery, OtherFamiliesOperandsFollowTheirRows) {
  struct Case {
    InstSet family;
    InstType type;
    int operands;
  } cases[] = {
      {_KRMID, ADDWF, 2},   {_KRMID, TRIS, 1},     {_KRMID, CLRW, 0}, {_KRMID, BSF, 2},     {_KRHIG, TABLRD, 3},
      {_KRHIG, TLWT, 2},    {_KRHIG, MOVLR, 1},    {_KRHIG, NOP, 0},  {_KRBAS, GOTO, 1},    {_KRBAS, OPTION, 0},
      {_KRMEX, MOVI_OP, 3}, {_KRMEX, MOVI_OFF, 3}, {_KRMEX, LSLF, 2}, {_KRMEX, ICD_IRQ, 1}, {_KRMEX, RETURN, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(getInstName(c.type));
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(hasOperand(c.type, c.family, k), c.operands > k ? 1 : 0) << k;
  }
}

TEST(InstQuery, SecondWords) {
  // The value is the operand, counted from 1, that the second word completes or holds. GOTO's
  // operand 1 is split over both words, as is LFSR's operand 2: 0xEE3F then 0xF123 gives 0xF from
  // the first word and 0x23 from the second, so 0xF23. The data moves keep all of operand 2 there.
  const std::map<InstType, int> word2_arg = {{CALL, 1}, {GOTO, 1}, {LFSR, 2}, {MOVFF, 2}, {MOVSF, 2}, {MOVSS, 2}};
  for (InstSet f : kAllFamilies) {
    for (InstType t : types_of(f)) {
      SCOPED_TRACE(testing::Message() << f << " " << getInstName(t));
      auto it = word2_arg.find(t);
      // CALL and GOTO exist in other families as single words, so the type alone does not decide;
      // the family must match too.
      bool two_words = f == _KRENH && it != word2_arg.end();
      EXPECT_EQ(hasWord2(t, f), two_words ? 1 : 0);
      // Without a second word any result below 1 passes, so code that uses getWord2Arg should test
      // for a positive result and not for one fixed number.
      if (two_words)
        EXPECT_EQ(getWord2Arg(t, f), it->second);
      else
        EXPECT_LT(getWord2Arg(t, f), 1);
    }
  }
  EXPECT_EQ(hasWord2(WORD2, _KRENH), 0);
}

// Relocation types of the operands 1, 2, 3 and of the second word.
struct Reloc {
  // -1 means no relocation. word2 does not follow from the operands: MOVSF relocates its second
  // word but no operand, and MOVSS has a second word that takes no relocation.
  int op1, op2, op3, word2;
};

TEST(InstQuery, KrenhRelocationTypesOfEveryType) {
  std::map<InstType, Reloc> want;
  for (InstType t : {ADDWF, ADDWFC, ANDWF, COMF,  DCFSNZ, DECF,   DECFSZ, INCF,   INCFSZ, INFSNZ, IORWF,
                     MOVF,  RLCF,   RLNCF, RRCF,  RRNCF,  SUBFWB, SUBWF,  SUBWFB, SWAPF,  XORWF,  BCF,
                     BSF,   BTFSC,  BTFSS, BTG,   CLRF,   CPFSEQ, CPFSGT, CPFSLT, MOVWF,  MULWF,  NEGF,
                     SETF,  TSTFSZ, ADDLW, ANDLW, IORLW,  MOVLW,  MULLW,  RETLW,  SUBLW,  XORLW})
    want[t] = {RELOCT_FILE, -1, -1, -1};
  for (InstType t : {BC, BN, BNC, BNN, BNOV, BNZ, BOV, BZ})
    want[t] = {RELOCT_CONDBRA, -1, -1, -1};
  want[BRA] = want[RCALL] = {RELOCT_RCALL, -1, -1, -1};
  want[CALL] = {RELOCT_CALL, -1, -1, RELOCT_WORD2};
  want[GOTO] = {RELOCT_GOTO, -1, -1, RELOCT_WORD2};
  want[MOVFF] = {RELOCT_MOVFF_SRC, -1, -1, RELOCT_MOVFF_DST};
  want[MOVSF] = {-1, -1, -1, RELOCT_MOVFF_DST};
  want[MOVSS] = {-1, -1, -1, -1};
  // LFSR relocates operand two, not operand one: its value is split over the two words, and each
  // part has a relocation type of its own.
  want[LFSR] = {-1, RELOCT_LFSR_1, -1, RELOCT_LFSR_2};
  want[MOVLB] = {RELOCT_MOVLB, -1, -1, -1};
  want[PUSHL] = {RELOCT_LOW, -1, -1, -1};
  // Counts the types listed in want, not those that relocate: MOVSS is all -1 and still counts.
  // The 43 + 8 + 10 entries make 61, so an entry whose type is no longer in the table lowers the
  // total.
  int with_reloc = 0;
  for (InstType t : types_of(_KRENH)) {
    SCOPED_TRACE(getInstName(t));
    // want[t] on an unlisted type would insert an entry of zeros, which the next line would then
    // count as listed. Asking count first leaves the map as it is.
    Reloc r = want.count(t) ? want[t] : Reloc{-1, -1, -1, -1};
    with_reloc += want.count(t) ? 1 : 0;
    EXPECT_EQ(getOperandOneReloct(t, _KRENH), r.op1);
    EXPECT_EQ(getOperandTwoReloct(t, _KRENH), r.op2);
    EXPECT_EQ(getOperandThreeReloct(t, _KRENH), r.op3);
    EXPECT_EQ(getOperandReloct(t, _KRENH, 0), r.op1);
    EXPECT_EQ(getOperandReloct(t, _KRENH, 1), r.op2);
    EXPECT_EQ(getOperandReloct(t, _KRENH, 2), r.op3);
    EXPECT_EQ(getWord2Reloct(t, _KRENH), r.word2);
  }
  EXPECT_EQ(with_reloc, 61);
}

// Plain numbers pin the values behind the RELOCT_ names. Renumbering the names would still pass
// the test above but fail here, for example on 15 and 16 for the two words of MOVFF.
TEST(InstQuery, RelocationTypesAcrossFamilies) {
  struct Case {
    InstSet family;
    InstType type;
    Reloc r;
  } cases[] = {
      {_KRENH, MOVFF, {15, -1, -1, 16}},  {_KRENH, MOVSS, {-1, -1, -1, -1}},  {_KRENH, LFSR, {-1, 17, -1, 18}},
      {_KRENH, MOVLW, {10, -1, -1, -1}},  {_KRENH, RETURN, {-1, -1, -1, -1}}, {_KRENH, CALL, {1, -1, -1, 14}},
      {_KRENH, GOTO, {2, -1, -1, 14}},    {_KRENH, BRA, {19, -1, -1, -1}},    {_KRENH, BNZ, {20, -1, -1, -1}},
      {_KRENH, RCALL, {19, -1, -1, -1}},  {_KRMID, MOVLW, {-1, -1, -1, -1}},  {_KRMID, CALL, {-1, -1, -1, -1}},
      {_KRMID, GOTO, {-1, -1, -1, -1}},   {_KRMID, ADDWF, {-1, -1, -1, -1}},  {_KRBAS, MOVLW, {-1, -1, -1, -1}},
      {_KRBAS, GOTO, {-1, -1, -1, -1}},   {_KRHIG, ADDLW, {10, -1, -1, -1}},  {_KRHIG, MOVLW, {-1, -1, -1, -1}},
      {_KRHIG, CALL, {-1, -1, -1, -1}},   {_KRHIG, RETURN, {-1, -1, -1, -1}}, {_KRMEX, BRA, {19, -1, -1, -1}},
      {_KRMEX, MOVLB, {13, -1, -1, -1}},  {_KRMEX, MOVLP, {34, -1, -1, -1}},  {_KRMEX, LSLF, {10, -1, -1, -1}},
      {_KRMEX, ADDFSR, {10, -1, -1, -1}}, {_KRMEX, SUBWFB, {10, -1, -1, -1}}, {_KRMEX, MOVLW, {-1, -1, -1, -1}},
      {_KRMEX, CALL, {-1, -1, -1, -1}},   {_KRMEX, GOTO, {-1, -1, -1, -1}},   {_KRMEX, RETURN, {-1, -1, -1, -1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.family << " " << getInstName(c.type));
    EXPECT_EQ(getOperandReloct(c.type, c.family, 0), c.r.op1);
    EXPECT_EQ(getOperandReloct(c.type, c.family, 1), c.r.op2);
    EXPECT_EQ(getOperandReloct(c.type, c.family, 2), c.r.op3);
    EXPECT_EQ(getWord2Reloct(c.type, c.family), c.r.word2);
  }
}

// The single KRHIG type is ADDLW. Six of the nine KRMEX types have their relocation type checked
// in the cases above; the other three are covered here by the count alone.
TEST(InstQuery, OtherFamiliesRelocateOnlyTheirFewOperands) {
  // Count of types with an operand-1 relocation; nothing else relocates.
  const std::map<InstSet, int> want = {{_KRMID, 0}, {_KRHIG, 1}, {_KRBAS, 0}, {_KRMEX, 9}};
  for (auto &[family, count] : want) {
    int n = 0;
    for (InstType t : types_of(family)) {
      n += getOperandOneReloct(t, family) != -1;
      EXPECT_EQ(getOperandTwoReloct(t, family), -1);
      EXPECT_EQ(getOperandThreeReloct(t, family), -1);
      EXPECT_EQ(getWord2Reloct(t, family), -1);
    }
    EXPECT_EQ(n, count) << family;
  }
}

// Adding 0x10000 sets a bit above the low 16, and the answer must still be that of the plain type.
TEST(InstQuery, TypeIsCutTo16Bits) {
  EXPECT_EQ(hasWord2(0x10000u + CALL, _KRENH), 1);
  EXPECT_EQ(getOperandOneReloct(0x10000u + MOVLW, _KRENH), RELOCT_FILE);
}

} // namespace
