// Invariants of the pattern tables, checked over the tables themselves:
// values inside masks, fields disjoint from the mask and from each other,
// exactly the documented free bits and overlaps, and the mnemonic list.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "device/mginst_family.h"

namespace {

struct FamilyInfo {
  InstSet family;
  const char *name;
  size_t patterns;
  uint16_t width_mask;
};

const FamilyInfo kFamilies[] = {
    {_KRMID, "KRMID", 37, 0x3FFF}, {_KRHIG, "KRHIG", 61, 0xFFFF}, {_KRBAS, "KRBAS", 33, 0x0FFF},
    {_KRENH, "KRENH", 90, 0xFFFF}, {_KRMEX, "KRMEX", 55, 0x3FFF},
};

// Bits hi..lo of a field in place.
uint16_t field_bits(const MgField &f) {
  if (f.kind != MG_FIELD)
    return 0;
  return static_cast<uint16_t>(((1u << (f.hi - f.lo + 1)) - 1u) << f.lo);
}

uint16_t bits(int hi, int lo) { return static_cast<uint16_t>(((1u << (hi - lo + 1)) - 1u) << lo); }

TEST(InstTables, SizesAndWidths) {
  for (const FamilyInfo &fi : kFamilies) {
    const MgTable &t = mgTable(fi.family);
    EXPECT_EQ(t.count, fi.patterns) << fi.name;
    EXPECT_EQ(t.width_mask, fi.width_mask) << fi.name;
  }
}

TEST(InstTables, ValuesFieldsAndMasksAreConsistent) {
  for (const FamilyInfo &fi : kFamilies) {
    const MgTable &t = mgTable(fi.family);
    std::set<InstType> seen;
    for (size_t i = 0; i < t.count; ++i) {
      const MgPattern &p = t.patterns[i];
      SCOPED_TRACE(std::string(fi.name) + " " + getInstName(p.type));
      EXPECT_TRUE(seen.insert(p.type).second) << "type twice in the table";
      EXPECT_GE(p.type, 1u);
      EXPECT_LE(p.type, 115u);
      EXPECT_EQ(p.value & ~p.mask, 0) << "value bit outside the mask";
      EXPECT_EQ(p.mask & ~fi.width_mask, 0) << "mask outside the word width";
      uint16_t used = p.mask;
      bool second_word_seen = false;
      for (const MgField &f : p.op) {
        if (f.kind == MG_FIELD) {
          EXPECT_GE(f.hi, f.lo);
          uint16_t fb = field_bits(f);
          EXPECT_EQ(fb & ~fi.width_mask, 0) << "field outside the word width";
          EXPECT_EQ(fb & used, 0) << "field overlaps the mask or another field";
          used |= fb;
        } else if (f.kind == MG_WORD2) {
          second_word_seen = true;
        }
      }
      // Only the KRENH two-word data moves carry an operand in the second word.
      bool moves = fi.family == _KRENH && (p.type == MOVFF || p.type == MOVSF || p.type == MOVSS);
      EXPECT_EQ(second_word_seen, moves);
      // Operands form a leading run: operand k+1 only after operand k.
      for (int k = 1; k < 3; ++k)
        EXPECT_TRUE(p.op[k].kind == MG_NONE || p.op[k - 1].kind != MG_NONE)
            << "operand " << k + 1 << " without operand " << k;
    }
  }
}

TEST(InstTables, PatternOfATypeIsItsOwnRow) {
  // The lookup by type answers from an index of each table: every row is
  // found as itself, and only its own type finds it.
  for (const FamilyInfo &fi : kFamilies) {
    const MgTable &t = mgTable(fi.family);
    for (size_t i = 0; i < t.count; ++i) {
      SCOPED_TRACE(std::string(fi.name) + " " + getInstName(t.patterns[i].type));
      EXPECT_EQ(&mgPatternOf(t, t.patterns[i].type), &t.patterns[i]);
    }
  }
}

TEST(InstTables, FreeBitsAreExactlyTheDocumentedOnes) {
  // family -> type -> bits of the word width that neither mask nor field covers
  std::map<InstSet, std::map<InstType, uint16_t>> expected = {
      {_KRMID,
       {{MOVLW, bits(9, 8)},
        {RETLW, bits(9, 8)},
        {ADDLW, bits(8, 8)},
        {SUBLW, bits(8, 8)},
        {CLRW, bits(6, 0)},
        {NOP, bits(6, 5)}}},
      {_KRHIG,
       {{TLRD, bits(8, 8)},
        {TLWT, bits(8, 8)},
        {MOVLR, static_cast<uint16_t>(bits(8, 8) | bits(3, 0))},
        {MOVLB, bits(7, 4)}}},
      {_KRBAS, {}},
      {_KRENH, {}},
      {_KRMEX,
       {{MOVLW, bits(9, 8)},
        {RETLW, bits(9, 8)},
        {ADDLW, bits(8, 8)},
        {SUBLW, bits(8, 8)},
        {CLRW, bits(6, 0)},
        {NOP, bits(6, 5)}}},
  };
  for (const FamilyInfo &fi : kFamilies) {
    const MgTable &t = mgTable(fi.family);
    for (size_t i = 0; i < t.count; ++i) {
      const MgPattern &p = t.patterns[i];
      uint16_t used = p.mask;
      for (const MgField &f : p.op)
        used |= field_bits(f);
      uint16_t free_bits = static_cast<uint16_t>(fi.width_mask & ~used);
      auto it = expected[fi.family].find(p.type);
      uint16_t want = it == expected[fi.family].end() ? 0 : it->second;
      EXPECT_EQ(free_bits, want) << fi.name << " " << getInstName(p.type);
    }
  }
}

// Two patterns share a word when their values agree on the bits both fix.
bool overlap(const MgPattern &a, const MgPattern &b) { return ((a.value ^ b.value) & a.mask & b.mask) == 0; }

TEST(InstTables, OverlapsAreExactlyTheDocumentedOnes) {
  using Pair = std::pair<InstType, InstType>; // earlier row, later row
  std::map<InstSet, std::set<Pair>> expected = {
      {_KRMID, {{OPTION, TRIS}, {CLRWDT, TRIS}, {SLEEP, TRIS}, {TRIS, NOP}}},
      {_KRHIG, {}},
      {_KRBAS, {{SLEEP, TRIS}, {NOP, TRIS}, {CLRWDT, TRIS}, {OPTION, TRIS}}},
      {_KRENH, {{SUBULNK, SUBFSR}, {ADDULNK, ADDFSR}}},
      {_KRMEX,
       {{MOVLB, NOP},
        {TRIS, NOP},
        {CLRWDT, TRIS},
        {SLEEP, TRIS},
        {OPTION, TRIS},
        {MOVI_OFF, ADDLW},
        {ADDWFC, SUBLW},
        {LSLF, RETLW},
        {LSRF, RETLW},
        {ASRF, RETLW},
        {ADDFSR, MOVLW},
        {MOVLP, MOVLW},
        {BRA, MOVLW}}},
  };
  for (const FamilyInfo &fi : kFamilies) {
    const MgTable &t = mgTable(fi.family);
    std::set<Pair> found;
    for (size_t i = 0; i < t.count; ++i)
      for (size_t j = i + 1; j < t.count; ++j)
        if (overlap(t.patterns[i], t.patterns[j]))
          found.insert({t.patterns[i].type, t.patterns[j].type});
    EXPECT_EQ(found, expected[fi.family]) << fi.name;
  }
}

TEST(InstTables, ExtendedRowsAreTheEightKrenhTypes) {
  std::set<InstType> want = {ADDFSR, ADDULNK, CALLW, MOVSF, MOVSS, PUSHL, SUBFSR, SUBULNK};
  for (const FamilyInfo &fi : kFamilies) {
    const MgTable &t = mgTable(fi.family);
    std::set<InstType> got;
    for (size_t i = 0; i < t.count; ++i)
      if (t.patterns[i].extended)
        got.insert(t.patterns[i].type);
    EXPECT_EQ(got, fi.family == _KRENH ? want : std::set<InstType>{}) << fi.name;
  }
}

TEST(InstNames, AlphabeticalThenPseudoInstructions) {
  for (InstType t = 2; t <= 115; ++t)
    EXPECT_LT(std::strcmp(getInstName(t - 1), getInstName(t)), 0) << t;
  EXPECT_STREQ(getInstName(1), "ADDFSR");
  EXPECT_STREQ(getInstName(56), "MOVI_OFF");
  EXPECT_STREQ(getInstName(100), "TBLRDPOSTDEC");
  EXPECT_STREQ(getInstName(113), "WORD2");
  EXPECT_STREQ(getInstName(115), "XORWF");
  EXPECT_STREQ(getInstName(116), "BANKSEL");
  EXPECT_STREQ(getInstName(117), "PAGESEL");
}

TEST(InstNames, EveryTableTypeIsInSomeFamilyAndViceVersa) {
  // The 115 mnemonics are exactly the union of the five tables.
  std::set<InstType> all;
  for (const FamilyInfo &fi : kFamilies) {
    const MgTable &t = mgTable(fi.family);
    for (size_t i = 0; i < t.count; ++i)
      all.insert(t.patterns[i].type);
  }
  EXPECT_EQ(all.size(), 115u);
  EXPECT_EQ(*all.begin(), 1u);
  EXPECT_EQ(*all.rbegin(), 115u);
}

} // namespace
