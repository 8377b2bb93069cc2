// Validity of words, disassembly text and mnemonic lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "device/mginst_family.h"

namespace {

// Checks the way from a word to its text and from a name back to its type. isOpcodeValid says
// whether a word is accepted with the extended set on or off, disasm turns a word and the one
// after it into text and a word count, and mnemonic2type looks a name up in one family. Fixed
// cases pin exact texts, while loops over all 65536 words pin totals and text lengths. disasm
// returns a pointer to text it keeps, so the tests read it before they call disasm again for the
// same family.
const InstSet kAllFamilies[] = {_KRMID, _KRHIG, _KRBAS, _KRENH, _KRMEX};

struct DisasmCase {
  InstSet family;
  // 1 turns the extended set on. In disasm it changes how file operands print, 0x2606 giving
  // "[0x6],0x1" instead of "0x6,0x1,0x0"; MOVSS prints the same either way.
  int extended;
  // Byte address of the word. Among these cases it matters for KRENH branches; the KRMEX BRA at
  // 0x100 prints its raw field, 0x1d9.
  uint32_t address;
  uint16_t word;
  uint16_t next;
  const char *text; // exact, trailing blanks included
  // Words used up, so how far to advance: 2 when the second word was accepted, else 1.
  int words;
};

// A branch target is address + 2 + 2 * signed offset, in 32 bits. 0xD731 at 0x100 has the 11-bit
// field 0x731, which is -207, so 0x102 - 414 = -156 prints as 0xffffff64. CALL and GOTO put the
// second word's 12 bits above the first word's 8 and double the result: 0xEF40 with 0xF123 is
// 0x12340, printed as 0x24680. Names are padded to ten columns, and a longer one such as
// TBLRDPOSTDEC gets no blank after it.
const DisasmCase kDisasmCases[] = {
    // KRENH branches at 0x100: targets are byte addresses after the branch
    {_KRENH, 0, 0x100, 0xE200, 0, "BC        0x102", 1},
    {_KRENH, 0, 0x100, 0xE2FF, 0, "BC        0x100", 1},
    {_KRENH, 0, 0x100, 0xD17B, 0, "BRA       0x3f8", 1},
    {_KRENH, 0, 0x100, 0xD7FF, 0, "BRA       0x100", 1},
    {_KRENH, 0, 0x100, 0xD731, 0, "BRA       0xffffff64", 1},
    {_KRENH, 0, 0x000, 0xE7FE, 0, "BNN       0xfffffffe", 1},
    {_KRENH, 0, 0x100, 0xDC00, 0, "RCALL     0xfffff902", 1},
    // two-word instructions, with and without a valid second word
    {_KRENH, 0, 0, 0xEC00, 0xF123, "CALL      0x24600,0x0", 2},
    {_KRENH, 0, 0, 0xEC00, 0x1234, "CALL      ???,0x0", 1},
    {_KRENH, 0, 0, 0xED05, 0xFFFF, "CALL      0x1ffe0a,0x1", 2},
    {_KRENH, 0, 0, 0xEF40, 0xF123, "GOTO      0x24680", 2},
    {_KRENH, 0, 0, 0xEF40, 0xE123, "GOTO      ???", 1},
    {_KRENH, 0, 0, 0xEE3F, 0xF123, "LFSR      0x3,0xf23", 2},
    {_KRENH, 0, 0, 0xEE3F, 0x0000, "LFSR      0x3,???", 1},
    {_KRENH, 0, 0, 0xC502, 0xF123, "MOVFF     0x502,0x123", 2},
    {_KRENH, 0, 0, 0xC502, 0x0123, "MOVFF     0x502,???", 1},
    {_KRENH, 1, 0, 0xEB19, 0xF123, "MOVSF     [0x19],0x123", 2},
    {_KRENH, 1, 0, 0xEB9E, 0xF123, "MOVSS     [0x1e],[0x23]", 2},
    {_KRENH, 0, 0, 0xEB9E, 0xF123, "MOVSS     [0x1e],[0x23]", 2},
    {_KRENH, 1, 0, 0xEB9E, 0xEFFF, "MOVSS     [0x1e],???", 1},
    // indexed file operands only with the extended set, offset below 0x60, a = 0
    {_KRENH, 0, 0, 0x2606, 0, "ADDWF     0x6,0x1,0x0", 1},
    {_KRENH, 1, 0, 0x2606, 0, "ADDWF     [0x6],0x1", 1},
    {_KRENH, 0, 0, 0x27FF, 0, "ADDWF     0xff,0x1,0x1", 1},
    {_KRENH, 1, 0, 0x27FF, 0, "ADDWF     0xff,0x1,0x1", 1},
    {_KRENH, 1, 0, 0x2660, 0, "ADDWF     0x60,0x1,0x0", 1},
    {_KRENH, 1, 0, 0x9E5F, 0, "BCF       [0x5f],0x7", 1},
    {_KRENH, 1, 0, 0x6A00, 0, "CLRF      [0x0]", 1},
    {_KRENH, 0, 0, 0x6A00, 0, "CLRF      0x0,0x0", 1},
    {_KRENH, 1, 0, 0x6B00, 0, "CLRF      0x0,0x1", 1},
    {_KRENH, 0, 0, 0xE885, 0, "ADDFSR    0x2,0x5", 1},
    {_KRENH, 0, 0, 0xE9C4, 0, "SUBULNK   0x4", 1},
    // one operand, none, long names
    {_KRENH, 0, 0, 0x0000, 0, "NOP       ", 1},
    {_KRENH, 0, 0, 0x0011, 0, "RETFIE    0x1", 1},
    {_KRENH, 0, 0, 0x0012, 0, "RETURN    0x0", 1},
    {_KRENH, 0, 0, 0xF123, 0, "WORD2     0x123", 1},
    {_KRENH, 0, 0, 0xF123, 0xF456, "WORD2     0x123", 1},
    {_KRENH, 0, 0, 0x000A, 0, "TBLRDPOSTDEC", 1},
    {_KRENH, 0, 0, 0x0E2A, 0, "MOVLW     0x2a", 1},
    {_KRENH, 1, 0, 0x0014, 0, "CALLW     ", 1},
    // other families: raw operand values in table order
    {_KRMID, 0, 0, 0x0064, 0, "CLRWDT    ", 1},
    {_KRMID, 0, 0, 0x0065, 0, "TRIS      0x5", 1},
    {_KRMID, 0, 0, 0x2FFF, 0xF123, "GOTO      0x7ff", 1},
    {_KRMID, 0, 0, 0x0786, 0, "ADDWF     0x6,0x1", 1},
    {_KRBAS, 0, 0, 0x000, 0, "NOP       ", 1},
    {_KRBAS, 0, 0, 0x004, 0, "CLRWDT    ", 1},
    {_KRBAS, 0, 0, 0x5E3, 0, "BSF       0x3,0x7", 1},
    {_KRMEX, 0, 0, 0x0063, 0, "SLEEP     ", 1},
    {_KRMEX, 0, 0, 0x0025, 0, "MOVLB     0x5", 1},
    {_KRMEX, 0, 0, 0x3F6B, 0, "MOVI_OFF  0x0,0x1,0x2b", 1},
    {_KRMEX, 0, 0, 0x3D3A, 0, "ADDWFC    0x0,0x3a", 1},
    {_KRMEX, 0, 0, 0x35B9, 0, "LSLF      0x1,0x39", 1},
    {_KRMEX, 0, 0x100, 0x33D9, 0, "BRA       0x1d9", 1},
    {_KRHIG, 0, 0, 0xA83C, 0, "TABLRD    0x0,0x0,0x3c", 1},
    {_KRHIG, 0, 0, 0x4E6B, 0, "MOVPF     0xe,0x6b", 1},
    {_KRHIG, 0, 0, 0xE123, 0, "CALL      0x123", 1},
};

TEST(InstDisasm, DocumentedTexts) {
  for (const DisasmCase &c : kDisasmCases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " ext " << c.extended << " word 0x" << std::hex
                                    << c.word << " next 0x" << c.next);
    // The flag is 1 and not c.extended because some rows disassemble extended words, such as
    // 0xEB9E, with the flag off, and those would not count as valid.
    ASSERT_EQ(isOpcodeValid(c.word, c.family, 1), 1);
    // No case expects 99, so a count that disasm failed to write is noticed.
    uint8_t count = 99;
    const char *text = disasm(c.address, c.word, c.next, &count, c.family, c.extended);
    EXPECT_EQ(std::string(text), c.text);
    EXPECT_EQ(count, c.words);
  }
}

TEST(InstDisasm, EveryValidWordFitsTheBuffer) {
  // All valid words of every family, with a valid second word and the
  // extended flag, give text within the 80-byte buffer (no cut needed).
  for (InstSet f : kAllFamilies) {
    for (unsigned w = 0; w < 0x10000; ++w) {
      if (!isOpcodeValid(w, f, 1))
        continue;
      uint8_t count = 0;
      // An address two below the 32-bit limit makes branch targets wrap, and 0xFFFF is an accepted
      // second word with all its payload bits set.
      const char *text = disasm(0xFFFFFFFEu, w, 0xFFFF, &count, f, 1);
      size_t len = std::strlen(text);
      ASSERT_GE(len, 10u);
      // Tighter than the buffer requires: a text that grows to 40 characters fails here long
      // before 80 would be reached.
      ASSERT_LT(len, 40u) << text;
      ASSERT_TRUE(count == 1 || count == 2);
    }
  }
}

TEST(InstDisasm, TextStaysUntilTheNextCallOfTheSameFamily) {
  uint8_t count = 0;
  // Both pointers are read after both calls, so the KRENH text must survive the KRMID call. A
  // caller that needs a text beyond the next call for the same family has to copy it.
  const char *krenh = disasm(0, 0x0E2A, 0, &count, _KRENH, 0);
  const char *krmid = disasm(0, 0x0064, 0, &count, _KRMID, 0);
  EXPECT_STREQ(krenh, "MOVLW     0x2a");
  EXPECT_STREQ(krmid, "CLRWDT    ");
  EXPECT_NE(krenh, krmid);
}

TEST(InstValid, ExtendedWordsNeedTheFlag) {
  // 0x0002 and 0xEE40 match no row, so the flag cannot make them valid; 0xEE40 is the word just
  // past the last LFSR, 0xEE3F.
  struct Case {
    uint16_t word;
    int without, with;
  } cases[] = {{0xE800, 0, 1}, {0xE8C0, 0, 1}, {0x0014, 0, 1}, {0xEA00, 0, 1}, {0xEB00, 0, 1},
               {0x0002, 0, 0}, {0xEE40, 0, 0}, {0xF000, 1, 1}, {0x0000, 1, 1}, {0xEC00, 1, 1}};
  for (const Case &c : cases) {
    EXPECT_EQ(isOpcodeValid(c.word, _KRENH, 0), c.without) << std::hex << c.word;
    EXPECT_EQ(isOpcodeValid(c.word, _KRENH, 1), c.with) << std::hex << c.word;
  }
  EXPECT_EQ(isOpcodeValid(0x0025, _KRMEX, 0), 1);
  EXPECT_EQ(isOpcodeValid(0x0048, _KRMEX, 0), 0);
  // the flag means nothing outside KRENH
  EXPECT_EQ(isOpcodeValid(0x0048, _KRMEX, 1), 0);
  // This is ADDFSR in KRMEX, valid without the flag although the KRENH type of the same name needs
  // it.
  EXPECT_EQ(isOpcodeValid(0x3105, _KRMEX, 0), 1);
}

TEST(InstValid, TotalsOverEveryWord) {
  // KRENH: 65114 words decode; 1025 of them belong to the extended set
  // (ADDFSR 192, ADDULNK 64, SUBFSR 192, SUBULNK 64, MOVSF 128, MOVSS 128,
  // PUSHL 256, CALLW 1). The other families answer as their tables decode,
  // whatever the flag, and ignore the bits above their width.
  struct Case {
    // The loop runs over 16 bits, so a 14-bit word is met 4 times, once for each value of bits
    // 15..14, and a 12-bit word 16 times. KRMID's 16013 words therefore count as 64052.
    InstSet family;
    unsigned without, with;
  } cases[] = {{_KRENH, 64089, 65114},
               {_KRMID, 16013 * 4, 16013 * 4},
               {_KRHIG, 63496, 63496},
               {_KRBAS, 4049 * 16, 4049 * 16},
               {_KRMEX, 16324 * 4, 16324 * 4}};
  for (const Case &c : cases) {
    unsigned without = 0, with = 0;
    for (unsigned w = 0; w < 0x10000; ++w) {
      // Summing the results relies on isOpcodeValid returning exactly 0 or 1.
      without += isOpcodeValid(w, c.family, 0);
      with += isOpcodeValid(w, c.family, 1);
    }
    EXPECT_EQ(without, c.without) << c.family;
    EXPECT_EQ(with, c.with) << c.family;
  }
}

TEST(InstMnemonic, CaseInsensitiveAndExact) {
  for (InstSet f : kAllFamilies) {
    InstType t = 0;
    // every family has ADDWF
    EXPECT_EQ(mnemonic2type("addwf", &t, f, 0), 1) << f;
    EXPECT_EQ(t, ADDWF);
    // Cleared again so that the second lookup has to store the type itself.
    t = 0;
    EXPECT_EQ(mnemonic2type("AddWf", &t, f, 0), 1) << f;
    EXPECT_EQ(t, ADDWF);
    // 77 must outlast the seven failed lookups below: a failure returns 0 and leaves the caller's
    // type alone. The flag is 1 there, so no name is refused merely for being extended.
    t = 77;
    EXPECT_EQ(mnemonic2type("movlw ", &t, f, 1), 0) << f;
    EXPECT_EQ(mnemonic2type(" movlw", &t, f, 1), 0) << f;
    EXPECT_EQ(mnemonic2type("movl", &t, f, 1), 0) << f;
    EXPECT_EQ(mnemonic2type("movlwx", &t, f, 1), 0) << f;
    EXPECT_EQ(mnemonic2type("", &t, f, 1), 0) << f;
    // BANKSEL and PAGESEL have names in the mnemonic list, numbers 116 and 117, but no row in a
    // table, so the lookup must refuse them.
    EXPECT_EQ(mnemonic2type("BANKSEL", &t, f, 1), 0) << f;
    EXPECT_EQ(mnemonic2type("pagesel", &t, f, 1), 0) << f;
    EXPECT_EQ(t, 77u) << "type changed on failure";
  }
}

TEST(InstMnemonic, ExtendedMnemonicsOnlyWithTheFlag) {
  const char *ext[] = {"ADDFSR", "ADDULNK", "CALLW", "MOVSF", "MOVSS", "PUSHL", "SUBFSR", "SUBULNK"};
  for (const char *m : ext) {
    InstType t = 0;
    EXPECT_EQ(mnemonic2type(m, &t, _KRENH, 0), 0) << m;
    EXPECT_EQ(mnemonic2type(m, &t, _KRENH, 1), 1) << m;
    // The type is checked through its name, which ties the lookup to getInstName without a second
    // list of types.
    EXPECT_STREQ(getInstName(t), m);
  }
  InstType t = 0;
  // KRMEX has its own ADDFSR and CALLW, found whatever the flag
  EXPECT_EQ(mnemonic2type("addfsr", &t, _KRMEX, 0), 1);
  EXPECT_EQ(t, ADDFSR);
  EXPECT_EQ(mnemonic2type("callw", &t, _KRMEX, 0), 1);
  EXPECT_EQ(t, CALLW);
}

TEST(InstMnemonic, EachFamilyFindsExactlyItsOwnTypes) {
  for (InstSet f : kAllFamilies) {
    const MgTable &table = mgTable(f);
    // Counts the names this family accepts; the total must equal its number of rows.
    int found = 0;
    for (InstType t = 1; t <= MG_LAST_INST_TYPE; ++t) {
      InstType got = 0;
      // The flag has to be 1 here: with 0, KRENH would refuse its 8 extended names and find 82
      // instead of 90.
      if (mnemonic2type(getInstName(t), &got, f, 1)) {
        EXPECT_EQ(got, t);
        ++found;
      }
    }
    EXPECT_EQ(static_cast<size_t>(found), table.count) << f;
  }
  // WORD2 is found by name like an instruction, without the extended flag, because KRENH has a row
  // for it; KRMID has none and refuses it.
  InstType t = 0;
  EXPECT_EQ(mnemonic2type("word2", &t, _KRENH, 0), 1);
  EXPECT_EQ(t, WORD2);
  EXPECT_EQ(mnemonic2type("WORD2", &t, _KRMID, 0), 0);
  EXPECT_EQ(mnemonic2type("icd_irq", &t, _KRMEX, 0), 1);
  EXPECT_EQ(t, ICD_IRQ);
}

} // namespace
