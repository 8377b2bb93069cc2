// Requests the library cannot answer stop through the internal-error check.
#include <gtest/gtest.h>

#include "device/mginst.h"

namespace {

// Passes a bad family, type, instruction word or operand index to the library and expects the
// process to die with "Assertion" in its error output. Most checks spoil one argument and keep the
// others ordinary, so that the death can be put down to that argument. The first group of tests
// covers reading and writing instruction words, the second the queries by type, the disassembler
// and the mnemonic lookup. Each checked call runs in a child process, so the local variables
// passed by address keep their values here and can serve many calls.
const InstSet kAllFamilies[] = {_KRMID, _KRHIG, _KRBAS, _KRENH, _KRMEX};

TEST(InstDeathTest, FamilyOutsideOneToFive) {
  // The families are numbered 1 to 5, so these are the nearest wrong values on either side.
  for (InstSet bad : {0u, 6u}) {
    uint16_t w = 0;
    EXPECT_DEATH(getInstType(0, bad), "Assertion");
    EXPECT_DEATH(getOperandOne(0, bad), "Assertion");
    EXPECT_DEATH(getOperandTwo(0, bad), "Assertion");
    EXPECT_DEATH(getOperandThree(0, bad), "Assertion");
    EXPECT_DEATH(getOperand(0, bad, 0), "Assertion");
    EXPECT_DEATH(setInstType(&w, NOP, bad), "Assertion");
    EXPECT_DEATH(setOperandOne(&w, 0, bad), "Assertion");
    EXPECT_DEATH(setOperandTwo(&w, 0, bad), "Assertion");
    EXPECT_DEATH(setOperandThree(&w, 0, bad), "Assertion");
  }
}

TEST(InstDeathTest, NameOfNoType) {
  EXPECT_DEATH(getInstName(0), "Assertion");
  EXPECT_DEATH(getInstName(118), "Assertion");
}

TEST(InstDeathTest, SetInstTypeOfATypeTheFamilyLacks) {
  for (InstSet f : kAllFamilies) {
    uint16_t w = 0;
    EXPECT_DEATH(setInstType(&w, 0, f), "Assertion") << f;
    // BANKSEL and PAGESEL have type numbers, but none of the five families has an instruction word
    // for them.
    EXPECT_DEATH(setInstType(&w, BANKSEL, f), "Assertion") << f;
    EXPECT_DEATH(setInstType(&w, PAGESEL, f), "Assertion") << f;
    EXPECT_DEATH(setInstType(&w, 118, f), "Assertion") << f;
    // a number that only its low 16 bits would make a type
    EXPECT_DEATH(setInstType(&w, 0x10000u + NOP, f), "Assertion") << f;
  }
  uint16_t w = 0;
  EXPECT_DEATH(setInstType(&w, LFSR, _KRMID), "Assertion");
  EXPECT_DEATH(setInstType(&w, WORD2, _KRMEX), "Assertion");
  EXPECT_DEATH(setInstType(&w, TRIS, _KRENH), "Assertion");
}

TEST(InstDeathTest, WordOfNoType) {
  struct Case {
    InstSet family;
    unsigned word;
  } cases[] = {{_KRENH, 0x0002}, {_KRENH, 0xEE40}, {_KRMEX, 0x0048},
               {_KRMID, 0x0001}, {_KRHIG, 0x0006}, {_KRBAS, 0x0041}};
  for (const Case &c : cases) {
    // The setters change a 16-bit word in place, so they need a narrowed copy; the getters take
    // the plain number.
    uint16_t w = static_cast<uint16_t>(c.word);
    EXPECT_DEATH(getInstType(c.word, c.family), "Assertion") << c.word;
    EXPECT_DEATH(getOperandOne(c.word, c.family), "Assertion") << c.word;
    EXPECT_DEATH(getOperandTwo(c.word, c.family), "Assertion") << c.word;
    EXPECT_DEATH(getOperandThree(c.word, c.family), "Assertion") << c.word;
    // Index 1 is within range, so only the word can be the cause.
    EXPECT_DEATH(getOperand(c.word, c.family, 1), "Assertion") << c.word;
    // A setter also depends on the type of the word it is given. A word that decodes to nothing is
    // refused, even though the operand value 1 is harmless.
    EXPECT_DEATH(setOperandOne(&w, 1, c.family), "Assertion") << c.word;
    EXPECT_DEATH(setOperandTwo(&w, 1, c.family), "Assertion") << c.word;
    EXPECT_DEATH(setOperandThree(&w, 1, c.family), "Assertion") << c.word;
  }
}

TEST(InstDeathTest, OperandIndexOutsideZeroToTwo) {
  EXPECT_DEATH(getOperand(0x27FF, _KRENH, 3), "Assertion");
  // The index is signed, so the lower bound needs a check of its own.
  EXPECT_DEATH(getOperand(0x27FF, _KRENH, -1), "Assertion");
}

} // namespace

namespace {

TEST(InstDeathTest, QueriesOfAnImpossibleFamily) {
  for (InstSet bad : {0u, 6u}) {
    // These two only receive results; they are here because the calls below need an address to
    // write to.
    InstType t = 0;
    uint8_t count = 0;
    EXPECT_DEATH(hasOperandOne(NOP, bad), "Assertion");
    EXPECT_DEATH(hasOperand(NOP, bad, 0), "Assertion");
    EXPECT_DEATH(hasWord2(CALL, bad), "Assertion");
    EXPECT_DEATH(getWord2Arg(CALL, bad), "Assertion");
    EXPECT_DEATH(getOperandOneReloct(CALL, bad), "Assertion");
    EXPECT_DEATH(getOperandReloct(CALL, bad, 0), "Assertion");
    EXPECT_DEATH(getWord2Reloct(CALL, bad), "Assertion");
    EXPECT_DEATH(isOpcodeValid(0, bad, 1), "Assertion");
    EXPECT_DEATH(disasm(0, 0, 0, &count, bad, 1), "Assertion");
    EXPECT_DEATH(mnemonic2type("NOP", &t, bad, 1), "Assertion");
  }
}

TEST(InstDeathTest, QueriesOfATypeTheFamilyLacks) {
  struct Case {
    InstSet family;
    InstType type;
  } cases[] = {{_KRENH, 0},    {_KRENH, BANKSEL}, {_KRENH, PAGESEL}, {_KRMID, BANKSEL}, {_KRMEX, PAGESEL},
               {_KRENH, TRIS}, {_KRMID, WORD2},   {_KRBAS, LFSR},    {_KRHIG, BRA},     {_KRMEX, MOVFF}};
  for (const Case &c : cases) {
    // A type that the family has but that lacks the operand is answered with 0. A type the family
    // does not have at all must stop instead, so callers cannot mistake one for the other.
    EXPECT_DEATH(hasOperandOne(c.type, c.family), "Assertion") << c.type;
    EXPECT_DEATH(hasOperandTwo(c.type, c.family), "Assertion") << c.type;
    EXPECT_DEATH(hasOperandThree(c.type, c.family), "Assertion") << c.type;
    EXPECT_DEATH(hasWord2(c.type, c.family), "Assertion") << c.type;
    EXPECT_DEATH(getWord2Arg(c.type, c.family), "Assertion") << c.type;
    EXPECT_DEATH(getOperandOneReloct(c.type, c.family), "Assertion") << c.type;
    EXPECT_DEATH(getOperandTwoReloct(c.type, c.family), "Assertion") << c.type;
    EXPECT_DEATH(getOperandThreeReloct(c.type, c.family), "Assertion") << c.type;
    EXPECT_DEATH(getWord2Reloct(c.type, c.family), "Assertion") << c.type;
  }
}

TEST(InstDeathTest, QueryIndexOutsideZeroToTwo) {
  // The type and the family are a valid pair here, which leaves the index as the only wrong
  // argument.
  EXPECT_DEATH(hasOperand(ADDWF, _KRENH, 3), "Assertion");
  EXPECT_DEATH(hasOperand(ADDWF, _KRENH, -1), "Assertion");
  EXPECT_DEATH(getOperandReloct(ADDWF, _KRENH, 3), "Assertion");
}

TEST(InstDeathTest, DisassemblyOfAWordOfNoType) {
  uint8_t count = 0;
  // Both words are also in the table of undecodable words above. The last argument is 1 in one
  // call and 0 in the other, and neither setting makes its word acceptable.
  EXPECT_DEATH(disasm(0, 0x0002, 0, &count, _KRENH, 1), "Assertion");
  EXPECT_DEATH(disasm(0, 0x0048, 0, &count, _KRMEX, 0), "Assertion");
}

} // namespace
