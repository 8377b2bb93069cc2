// Decoding and encoding: counts over every word of each family, the
// documented edge cases, and round trips of every type with extreme operands.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "device/mginst_family.h"

namespace {

struct FamilyWidth {
  InstSet family;
  const char *name;
  unsigned words; // 2^width
};

const FamilyWidth kFamilies[] = {
    {_KRMID, "KRMID", 1u << 14}, {_KRHIG, "KRHIG", 1u << 16}, {_KRBAS, "KRBAS", 1u << 12},
    {_KRENH, "KRENH", 1u << 16}, {_KRMEX, "KRMEX", 1u << 14},
};

// Number of words of the family's width that decode, by type.
std::map<InstType, unsigned> count_by_type(const FamilyWidth &fw) {
  std::map<InstType, unsigned> n;
  const MgTable &t = mgTable(fw.family);
  for (unsigned w = 0; w < fw.words; ++w)
    if (mgMatch(t, static_cast<uint16_t>(w)) != nullptr)
      ++n[getInstType(w, fw.family)];
  return n;
}

unsigned total(const std::map<InstType, unsigned> &n) {
  unsigned sum = 0;
  for (auto &kv : n)
    sum += kv.second;
  return sum;
}

TEST(InstDecode, WordsThatDecodePerFamily) {
  // Each total is the sum over the rows of 2^(width - bits in mask), less the
  // words that an earlier overlapping row takes:
  //   KRMID 16017 - 3 (OPTION, CLRWDT, SLEEP in TRIS) - 1 (TRIS 0x60 in NOP)
  //   KRHIG 63496, no overlaps
  //   KRBAS 4053 - 4 (SLEEP, NOP, CLRWDT, OPTION in TRIS)
  //   KRENH 65242 - 64 (ADDULNK in ADDFSR) - 64 (SUBULNK in SUBFSR)
  //   KRMEX 18377 - 1 (MOVLB 0x20) - 1 (TRIS 0x60) - 3 - 256 (MOVI_OFF)
  //         - 256 (ADDWFC) - 768 (LSLF, LSRF, ASRF) - 768 (ADDFSR, MOVLP, BRA)
  const std::map<InstSet, unsigned> want = {
      {_KRMID, 16013}, {_KRHIG, 63496}, {_KRBAS, 4049}, {_KRENH, 65114}, {_KRMEX, 16324}};
  for (const FamilyWidth &fw : kFamilies)
    EXPECT_EQ(total(count_by_type(fw)), want.at(fw.family)) << fw.name;
}

TEST(InstDecode, WordsPerTypeWhereRowsOverlap) {
  struct Case {
    InstSet family;
    InstType type;
    unsigned words;
  } cases[] = {
      {_KRMID, TRIS, 5},     {_KRMID, NOP, 3},      {_KRMID, OPTION, 1},   {_KRMID, CLRW, 128},
      {_KRMID, MOVLW, 1024}, {_KRMID, SUBLW, 512},  {_KRBAS, TRIS, 12},    {_KRBAS, NOP, 1},
      {_KRBAS, CLRW, 1},     {_KRENH, ADDFSR, 192}, {_KRENH, ADDULNK, 64}, {_KRENH, SUBFSR, 192},
      {_KRENH, SUBULNK, 64}, {_KRENH, WORD2, 4096}, {_KRENH, LFSR, 64},    {_KRENH, RETURN, 2},
      {_KRENH, NOP, 1},      {_KRHIG, MOVLR, 512},  {_KRHIG, MOVLB, 256},  {_KRHIG, TLWT, 1024},
      {_KRMEX, NOP, 2},      {_KRMEX, TRIS, 5},     {_KRMEX, MOVLB, 32},   {_KRMEX, ADDLW, 256},
      {_KRMEX, SUBLW, 256},  {_KRMEX, RETLW, 256},  {_KRMEX, MOVLW, 256},  {_KRMEX, BRA, 512},
  };
  std::map<InstSet, std::map<InstType, unsigned>> counts;
  for (const FamilyWidth &fw : kFamilies)
    counts[fw.family] = count_by_type(fw);
  for (const Case &c : cases)
    EXPECT_EQ(counts[c.family][c.type], c.words) << c.family << " " << getInstName(c.type);
}

TEST(InstDecode, BitsAboveTheWordWidthAreIgnored) {
  struct Narrow {
    InstSet family;
    uint16_t width_mask;
  } narrow[] = {{_KRMID, 0x3FFF}, {_KRMEX, 0x3FFF}, {_KRBAS, 0x0FFF}};
  for (const Narrow &n : narrow) {
    const MgTable &t = mgTable(n.family);
    for (unsigned w = 0; w < 0x10000; ++w) {
      const MgPattern *high = mgMatch(t, static_cast<uint16_t>(w));
      const MgPattern *low = mgMatch(t, static_cast<uint16_t>(w & n.width_mask));
      ASSERT_EQ(high, low) << n.family << " word " << std::hex << w;
      if (high == nullptr)
        continue;
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(getOperand(w, n.family, k), getOperand(w & n.width_mask, n.family, k));
    }
  }
  EXPECT_EQ(getInstType(0xC700, _KRMID), ADDWF);
  EXPECT_EQ(getInstType(0x0700, _KRMID), ADDWF);
}

TEST(InstDecode, EveryWordDecodesToTheFirstPatternOfTheListThatMatchesIt) {
  // The decoder keeps what it found per word: asked first and asked again,
  // every word of every family gives the first match of the list, or none.
  for (const FamilyWidth &fw : kFamilies) {
    const MgTable &t = mgTable(fw.family);
    for (int ask = 0; ask < 2; ++ask) {
      for (unsigned w = 0; w < 0x10000; ++w) {
        const MgPattern *first = nullptr;
        for (size_t i = 0; i < t.count && first == nullptr; ++i)
          if ((w & t.patterns[i].mask) == t.patterns[i].value)
            first = &t.patterns[i];
        ASSERT_EQ(mgMatch(t, static_cast<uint16_t>(w)), first)
            << fw.name << " word " << std::hex << w << " ask " << ask;
      }
    }
  }
}

TEST(InstDecode, TheWordIsCutTo16Bits) {
  EXPECT_EQ(getInstType(0x10000u | 0x0E12u, _KRENH), MOVLW);
  EXPECT_EQ(getOperandOne(0x10000u | 0x0E12u, _KRENH), 0x12);
}

struct DecodeCase {
  InstSet family;
  uint16_t word;
  InstType type;
  uint16_t op1, op2, op3;
};

TEST(InstDecode, DocumentedWords) {
  const DecodeCase cases[] = {
      {_KRENH, 0x0011, RETFIE, 1, 0, 0},     {_KRENH, 0x0013, RETURN, 1, 0, 0},
      {_KRENH, 0xF000, WORD2, 0, 0, 0},      {_KRENH, 0xF123, WORD2, 0x123, 0, 0},
      {_KRENH, 0xFFFF, WORD2, 0xFFF, 0, 0},  {_KRENH, 0xE8C0, ADDULNK, 0, 0, 0},
      {_KRENH, 0xE9FF, SUBULNK, 0x3F, 0, 0}, {_KRENH, 0xE885, ADDFSR, 2, 5, 0},
      {_KRENH, 0xD7FE, BRA, 0x7FE, 0, 0},    {_KRENH, 0xE2FF, BC, 0xFF, 0, 0},
      {_KRENH, 0xC502, MOVFF, 0x502, 0, 0},  {_KRENH, 0xEB9E, MOVSS, 0x1E, 0, 0},
      {_KRENH, 0xEE3F, LFSR, 3, 0xF, 0},     {_KRENH, 0xED42, CALL, 0x42, 1, 0},
      {_KRENH, 0x27FF, ADDWF, 0xFF, 1, 1},   {_KRENH, 0xB5A0, BTFSC, 0xA0, 2, 1},
      {_KRENH, 0x6A00, CLRF, 0, 0, 0},       {_KRENH, 0x0003, SLEEP, 0, 0, 0},
      {_KRENH, 0x0000, NOP, 0, 0, 0},        {_KRMID, 0x0062, OPTION, 0, 0, 0},
      {_KRMID, 0x0063, SLEEP, 0, 0, 0},      {_KRMID, 0x0064, CLRWDT, 0, 0, 0},
      {_KRMID, 0x0060, TRIS, 0, 0, 0},       {_KRMID, 0x0065, TRIS, 5, 0, 0},
      {_KRMID, 0x0020, NOP, 0, 0, 0},        {_KRMID, 0x0040, NOP, 0, 0, 0},
      {_KRMID, 0x3D05, SUBLW, 5, 0, 0},      {_KRMID, 0x2FFF, GOTO, 0x7FF, 0, 0},
      {_KRMID, 0xC700, ADDWF, 0, 0, 0},      {_KRMID, 0x17A5, BSF, 0x25, 7, 0},
      {_KRHIG, 0xB8F5, MOVLB, 5, 0, 0},      {_KRHIG, 0xBA5F, MOVLR, 5, 0, 0},
      {_KRHIG, 0xA7FF, TLWT, 1, 0xFF, 0},    {_KRHIG, 0xA83C, TABLRD, 0, 0, 0x3C},
      {_KRHIG, 0x4E6B, MOVPF, 0xE, 0x6B, 0}, {_KRHIG, 0x6E6B, MOVFP, 0x6B, 0xE, 0},
      {_KRBAS, 0x000, NOP, 0, 0, 0},         {_KRBAS, 0x002, OPTION, 0, 0, 0},
      {_KRBAS, 0x003, SLEEP, 0, 0, 0},       {_KRBAS, 0x004, CLRWDT, 0, 0, 0},
      {_KRBAS, 0x001, TRIS, 1, 0, 0},        {_KRBAS, 0x005, TRIS, 5, 0, 0},
      {_KRBAS, 0x00F, TRIS, 0xF, 0, 0},      {_KRBAS, 0xF7E5, BTFSS, 5, 7, 0},
      {_KRMEX, 0x0062, OPTION, 0, 0, 0},     {_KRMEX, 0x0063, SLEEP, 0, 0, 0},
      {_KRMEX, 0x0065, TRIS, 5, 0, 0},       {_KRMEX, 0x0025, MOVLB, 5, 0, 0},
      {_KRMEX, 0x0040, NOP, 0, 0, 0},        {_KRMEX, 0x3F05, MOVI_OFF, 0, 0, 5},
      {_KRMEX, 0x3FC5, MOVI_OFF, 1, 1, 5},   {_KRMEX, 0x001E, MOVI_OP, 1, 1, 2},
      {_KRMEX, 0x3D05, ADDWFC, 0, 5, 0},     {_KRMEX, 0x3DB9, ADDWFC, 1, 0x39, 0},
      {_KRMEX, 0x3E05, ADDLW, 5, 0, 0},      {_KRMEX, 0x3285, BRA, 0x85, 0, 0},
      {_KRMEX, 0x3105, ADDFSR, 0, 5, 0},     {_KRMEX, 0x3185, MOVLP, 5, 0, 0},
      {_KRMEX, 0x0003, ICD_IRQ, 1, 0, 0},
  };
  for (const DecodeCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " word 0x" << std::hex << c.word);
    EXPECT_STREQ(getInstName(getInstType(c.word, c.family)), getInstName(c.type));
    EXPECT_EQ(getOperandOne(c.word, c.family), c.op1);
    EXPECT_EQ(getOperandTwo(c.word, c.family), c.op2);
    EXPECT_EQ(getOperandThree(c.word, c.family), c.op3);
    EXPECT_EQ(getOperand(c.word, c.family, 0), c.op1);
    EXPECT_EQ(getOperand(c.word, c.family, 1), c.op2);
    EXPECT_EQ(getOperand(c.word, c.family, 2), c.op3);
  }
}

TEST(InstDecode, EveryWord2WordIsWord2) {
  for (unsigned w = 0xF000; w <= 0xFFFF; ++w) {
    ASSERT_EQ(getInstType(w, _KRENH), WORD2);
    ASSERT_EQ(getOperandOne(w, _KRENH), w & 0xFFF);
  }
}

// Encodes type and operands the way the object writer does.
uint16_t encode(InstSet family, InstType type, unsigned op1, unsigned op2, unsigned op3) {
  uint16_t w = 0;
  setInstType(&w, type, family);
  setOperandOne(&w, op1, family);
  setOperandTwo(&w, op2, family);
  setOperandThree(&w, op3, family);
  return w;
}

TEST(InstEncode, AddfsrWithRegister3BecomesAddulnk) {
  EXPECT_EQ(encode(_KRENH, ADDFSR, 2, 5, 0), 0xE885);
  uint16_t w = 0;
  setInstType(&w, ADDFSR, _KRENH);
  setOperandOne(&w, 3, _KRENH);
  EXPECT_EQ(w, 0xE8C0);
  EXPECT_EQ(getInstType(w, _KRENH), ADDULNK);
  setOperandTwo(&w, 5, _KRENH); // ADDULNK has no operand two
  EXPECT_EQ(w, 0xE8C0);
}

TEST(InstEncode, NegativeBranchOffsetsKeepTheirLowBits) {
  uint16_t w = 0;
  setInstType(&w, BRA, _KRENH);
  setOperandOne(&w, static_cast<unsigned>(-2), _KRENH);
  EXPECT_EQ(w, 0xD7FE);
  EXPECT_EQ(getOperandOne(w, _KRENH), 0x7FE);
  EXPECT_EQ(encode(_KRENH, BZ, static_cast<unsigned>(-1), 0, 0), 0xE0FF);
  EXPECT_EQ(encode(_KRMEX, BRA, static_cast<unsigned>(-1), 0, 0), 0x33FF);
}

TEST(InstEncode, OperandsWithoutFieldLeaveTheWord) {
  struct Case {
    InstSet family;
    InstType type;
  } cases[] = {{_KRENH, MOVFF}, {_KRENH, MOVSF},  {_KRENH, MOVSS},        {_KRENH, CLRF},
               {_KRENH, NOP},   {_KRENH, SLEEP},  {_KRENH, TBLRDPOSTDEC}, {_KRMID, CLRW},
               {_KRBAS, NOP},   {_KRHIG, RETFIE}, {_KRMEX, BRW}};
  for (const Case &c : cases) {
    SCOPED_TRACE(getInstName(c.type));
    uint16_t w = 0;
    setInstType(&w, c.type, c.family);
    const uint16_t before = w;
    const MgPattern &p = mgPatternOf(mgTable(c.family), c.type);
    for (int k = 0; k < 3; ++k) {
      if (p.op[k].kind == MG_FIELD)
        continue;
      uint16_t x = before;
      if (k == 0)
        setOperandOne(&x, 0xFFFF, c.family);
      if (k == 1)
        setOperandTwo(&x, 0xFFFF, c.family);
      if (k == 2)
        setOperandThree(&x, 0xFFFF, c.family);
      EXPECT_EQ(x, before) << "operand " << k + 1;
      EXPECT_EQ(getOperand(x, c.family, k), 0) << "operand " << k + 1;
    }
  }
  // MOVFF's destination is in the second word: operand two of the first word
  // is not written and reads as 0.
  uint16_t w = encode(_KRENH, MOVFF, 0x502, 0x123, 0);
  EXPECT_EQ(w, 0xC502);
  EXPECT_EQ(getOperandTwo(w, _KRENH), 0);
}

TEST(InstEncode, SetInstTypeKeepsBitsOutsideTheMask) {
  // 14-bit families keep bits 15..14.
  uint16_t w = 0xC000;
  setInstType(&w, ADDWF, _KRMID);
  EXPECT_EQ(w, 0xC700);
  w = 0xFFFF;
  setInstType(&w, NOP, _KRMEX);
  EXPECT_EQ(w, 0xC060); // NOP's free bits 6..5 stay set; TRIS claims 0x0060
  EXPECT_EQ(getInstType(w, _KRMEX), TRIS);
  // KRBAS NOP clears bits 11..0 and keeps 15..12.
  w = 0xFFFF;
  setInstType(&w, NOP, _KRBAS);
  EXPECT_EQ(w, 0xF000);
  w = 0xA5A5;
  setInstType(&w, NOP, _KRBAS);
  EXPECT_EQ(w, 0xA000);
  // Fields and free bits survive a change of type.
  w = 0x00FF;
  setInstType(&w, MOVLW, _KRENH);
  EXPECT_EQ(w, 0x0EFF);
  w = 0x03FF;
  setInstType(&w, MOVLW, _KRMID);
  EXPECT_EQ(w, 0x33FF);
  EXPECT_EQ(encode(_KRMEX, MOVLB, 5, 0, 0), 0x0025);
}

// Every type, with each operand written as 0 or as all ones in every
// combination, decodes back to its type and to the operands written.
TEST(InstEncode, RoundTripEveryTypeWithExtremeOperands) {
  for (const FamilyWidth &fw : kFamilies) {
    const MgTable &t = mgTable(fw.family);
    for (size_t i = 0; i < t.count; ++i) {
      const MgPattern &p = t.patterns[i];
      for (unsigned combo = 0; combo < 8; ++combo) {
        unsigned v[3];
        for (int k = 0; k < 3; ++k)
          v[k] = (combo >> k) & 1 ? 0xFFFFu : 0u;
        uint16_t w = encode(fw.family, p.type, v[0], v[1], v[2]);
        InstType want = p.type;
        // Shadows of earlier rows: register 3 makes ADDFSR and SUBFSR the ULNK
        // forms. The KRBAS TRIS opcode 0x000 alone is the word of NOP, so the
        // operand that follows finds no field and TRIS cannot be encoded.
        if (fw.family == _KRENH && p.type == ADDFSR && v[0] != 0)
          want = ADDULNK;
        if (fw.family == _KRENH && p.type == SUBFSR && v[0] != 0)
          want = SUBULNK;
        if (fw.family == _KRBAS && p.type == TRIS)
          want = NOP;
        SCOPED_TRACE(testing::Message() << fw.name << " " << getInstName(p.type) << " combo " << combo
                                        << " word 0x" << std::hex << w);
        ASSERT_EQ(w & ~(fw.words - 1u), 0u) << "bits above the width written";
        ASSERT_EQ(getInstType(w, fw.family), want);
        if (want != p.type)
          continue;
        for (int k = 0; k < 3; ++k) {
          const MgField &f = p.op[k];
          unsigned expect = 0;
          if (f.kind == MG_FIELD)
            expect = v[k] & ((1u << (f.hi - f.lo + 1)) - 1u);
          EXPECT_EQ(getOperand(w, fw.family, k), expect) << "operand " << k + 1;
        }
      }
    }
  }
}

} // namespace
