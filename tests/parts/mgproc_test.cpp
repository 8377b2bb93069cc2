// Built-in part table: every row against the counts and invariants of the
// part data, name and type-code lookups, the family constants, the bank and
// general-purpose edge cases, and the internal-error stop.
#include "device/mgproc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

namespace {

// The tests walk the built-in table by id, from 1 to MG_PART_COUNT, and hold its queries against
// fixed totals, against each other and against one set of constants per family. The family codes
// named here are the keys of the expected maps, so a part that moves to another family shifts the
// counts of both. Lookups by name and by type code are checked as inverses of the id-keyed
// queries. No test depends on another or needs a part loaded first; the last one checks that bad
// ids and codes end the process.
constexpr InstSet KRMID = 1, KRHIG = 2, KRBAS = 3, KRENH = 4, KRMEX = 5;

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, and char may be signed.
std::string lower(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Besides making spellings for the lookup, this finds names with lower-case letters: such a name
// differs from its upper-case form.
std::string upper(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Division rounded up, so a partly filled page or bank counts as a whole one: 80 locations in
// banks of 32 give 111 / 32 = 3. Zero stays zero, and b must not be 0.
uint32_t ceil_div(uint32_t a, uint32_t b) { return (a + b - 1) / b; }

} // namespace

TEST(PartTable, FamilyAndExtendedCounts) {
  std::map<InstSet, int> families;
  int extended = 0, enh_without = 0;
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    // operator[] starts a new family at 0, so an unexpected family code shows up as an extra key
    // in the comparison below.
    ++families[getInstSet(id)];
    if (supports_extended_mode(id)) {
      ++extended;
      EXPECT_EQ(getInstSet(id), KRENH) << getDvsProcName(id);
    } else if (getInstSet(id) == KRENH) {
      ++enh_without;
    }
  }
  // The five counts add up to 536, the whole table; adding a part means changing its family's
  // count here.
  EXPECT_EQ(families,
            (std::map<InstSet, int>{{KRMID, 167}, {KRHIG, 11}, {KRBAS, 56}, {KRENH, 270}, {KRMEX, 32}}));
  EXPECT_EQ(extended, 224);
  // Together with the 224 above this makes the 270 parts of KRENH.
  EXPECT_EQ(enh_without, 46);
}

TEST(PartTable, IdRangesAndFixedIds) {
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    // Comparing the two truths checks both directions: no KRHIG part outside the range and no
    // other family inside it.
    EXPECT_EQ(getInstSet(id) == KRHIG, id >= 251 && id <= 261) << id;
    EXPECT_EQ(getInstSet(id) == KRENH, id >= 262 && id <= 531) << id;
  }
  EXPECT_STREQ(getDvsProcName(376), "QX5170");
  EXPECT_EQ(supports_extended_mode(376), 1);
  EXPECT_STREQ(getDvsProcName(265), "QX2208");
  for (int id = 262; id <= 265; ++id)
    EXPECT_EQ(supports_extended_mode(id), 0) << id;
}

TEST(PartTable, NamesAreIdentifiersUniqueAndOrdered) {
  // Holds the names in lower case, so two names that differ only in letter case count as
  // duplicates. The lookup ignores case and could not tell them apart.
  std::set<std::string> folded;
  int with_lower = 0;
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    std::string name = getDvsProcName(id);
    EXPECT_GE(name.size(), 5u) << name;
    EXPECT_LE(name.size(), 9u) << name;
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_') << name;
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    })) << name;
    EXPECT_TRUE(folded.insert(lower(name)).second) << "duplicate " << name;
    // Counts names that are not wholly upper case; NameLookup tries these in all their spellings
    // too.
    if (name != upper(name))
      ++with_lower;
  }
  EXPECT_EQ(with_lower, 2);
  // Ids 1..8 are a group in their own order; from 9 on the whole table is
  // in alphabetical order, letter case ignored.
  for (int id = 2; id <= MG_PART_COUNT; ++id) {
    // Skips the pair 8 and 9, where the first group ends and the alphabetical part begins.
    if (id == 9)
      continue;
    // Folding to lower case also fixes the place of '_': in ASCII it sorts after the digits and
    // before the lower-case letters, but after the upper-case ones.
    EXPECT_LT(lower(getDvsProcName(id - 1)), lower(getDvsProcName(id))) << "ids " << id - 1 << ", " << id;
  }
}

TEST(PartTable, TypeCodesUniqueNonZeroAndRoundTrip) {
  std::set<uint16_t> codes;
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    uint16_t code = getDvsProcType(id);
    // Zero is kept free, since the code queries treat it as belonging to no part.
    EXPECT_NE(code, 0) << id;
    EXPECT_TRUE(codes.insert(code).second) << "duplicate code of " << id;
    EXPECT_EQ(convertDvsProcType(code), id);
    // Bits above the low 16 are ignored, so a code with any of them set still finds its part.
    EXPECT_EQ(convertDvsProcType(code | 0x10000u), id);
    EXPECT_EQ(convertDvsProcType(code | 0xffff0000u), id);
    EXPECT_EQ(isDvsProcTypeSupported(code), 1);
    EXPECT_EQ(isDvsProcTypeSupported(code | 0x10000u), 1);
  }
  EXPECT_EQ(isDvsProcTypeSupported(0), 0);
  // The low 16 bits are 0 here, so this is the same question as the line before.
  EXPECT_EQ(isDvsProcTypeSupported(0x10000), 0);
  int unknown = 0;
  // Tries every other 16-bit code and sums the answers, which gives one failure instead of
  // thousands. The counter is 32 bits wide because a 16-bit one would wrap at 0xffff and never end
  // the loop.
  for (uint32_t code = 1; code <= 0xffff; ++code)
    if (!codes.count(static_cast<uint16_t>(code)))
      unknown += isDvsProcTypeSupported(code);
  EXPECT_EQ(unknown, 0);
}

TEST(PartTable, SizesValueSetsAndDerivedPagesAndBanks) {
  // Allowed sizes per family. KRENH is left out, as the loop checks it by ranges; looking it up
  // with at() would throw.
  const std::map<InstSet, std::set<uint32_t>> program = {{KRMID, {512, 1024, 2048, 4096, 6144, 8192}},
                                                         {KRHIG, {2048, 4096, 8192, 16384}},
                                                         {KRBAS, {256, 384, 512, 1024, 2048}},
                                                         {KRMEX, {2048, 4096, 8192, 16384}}};
  const std::map<InstSet, std::set<uint32_t>> data = {{KRMID, {128, 256, 512}},
                                                      {KRHIG, {1024, 2048}},
                                                      {KRBAS, {32, 64, 80, 128, 256}},
                                                      {KRMEX, {4096}}};
  int enh_full = 0, enh_none = 0, enh_sized = 0;
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    InstSet family = getInstSet(id);
    uint32_t prog = getProgramLocations(id), ram = getDataLocations(id);
    if (family == KRENH) {
      // KRENH parts fall into three groups by program size: the full 0x200000, none at all, or a
      // size in between. Anything else is reported by name.
      if (prog == 0x200000)
        ++enh_full;
      else if (prog == 0)
        ++enh_none;
      else if (prog >= 4096 && prog <= 131072)
        ++enh_sized;
      else
        ADD_FAILURE() << getDvsProcName(id) << " program " << prog;
      EXPECT_GE(ram, 256u) << id;
      EXPECT_LE(ram, 3968u) << id;
      // Follows from the data limits above with banks of 256: 256 locations fill 1 bank, and 3968
      // take 15.5, rounded up to 16.
      EXPECT_GE(getNumberOfBanks(id), 1u);
      EXPECT_LE(getNumberOfBanks(id), 16u);
    } else {
      EXPECT_TRUE(program.at(family).count(prog)) << getDvsProcName(id) << " program " << prog;
      EXPECT_TRUE(data.at(family).count(ram)) << getDvsProcName(id) << " data " << ram;
    }
    // Pages and banks must follow from the sizes and are not free values: 6144 program locations
    // in pages of 2048 give 3 pages.
    EXPECT_EQ(getNumberOfPages(id), ceil_div(prog, getLocationsPerPage(id))) << id;
    EXPECT_EQ(getNumberOfBanks(id), ceil_div(ram, getLocationsPerBank(id))) << id;
  }
  // 13 + 2 + 255 covers all 270 KRENH parts.
  EXPECT_EQ(enh_full, 13);
  EXPECT_EQ(enh_none, 2);
  EXPECT_EQ(enh_sized, 255);
}

TEST(PartTable, FamilyConstantsForEveryPart) {
  struct Constants {
    uint16_t rom_width;
    uint32_t per_page, per_bank, max_rom, max_ram;
  };
  // The highest addresses belong to the family and not to the part: each KRENH part answers 4095
  // although none has more than 3968 data locations, and 0x1fffff even where it has no program
  // memory.
  const std::map<InstSet, Constants> table = {{KRMID, {14, 2048, 128, 8191, 511}},
                                              {KRHIG, {16, 8192, 256, 0xffff, 4095}},
                                              {KRBAS, {12, 512, 32, 2047, 127}},
                                              {KRENH, {8, 0x200000, 256, 0x1fffff, 4095}},
                                              {KRMEX, {14, 2048, 128, 0x7fff, 2047}}};
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    const Constants &c = table.at(getInstSet(id));
    EXPECT_EQ(getRomWidth(id), c.rom_width) << id;
    EXPECT_EQ(getRamWidth(id), 8) << id;
    EXPECT_EQ(getLocationsPerPage(id), c.per_page) << id;
    EXPECT_EQ(getLocationsPerBank(id), c.per_bank) << id;
    EXPECT_EQ(getMaxROMAddr(id), c.max_rom) << id;
    EXPECT_EQ(getMaxRAMAddr(id), c.max_ram) << id;
  }
}

// First general-purpose offsets, read back through isGpr: the lowest
// address of bank 0 that answers 1.
TEST(PartTable, FirstGeneralPurposeOffsets) {
  // For each family, how many parts have a given first general-purpose address.
  std::map<InstSet, std::map<int, int>> counts;
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    // Stays -1 when no address of the 256 answers 1, which would then appear as a key of its own
    // in the counts.
    int first = -1;
    // The counter is an int because a uint8_t could never reach 256; it is narrowed only for the
    // call.
    for (int a = 0; a < 256 && first < 0; ++a)
      if (isGpr(id, static_cast<uint8_t>(a)))
        first = a;
    ++counts[getInstSet(id)][first];
  }
  // Each family's counts add up to its number of parts: 6 + 150 + 11 = 167 here, and 56 for KRBAS
  // below.
  EXPECT_EQ(counts[KRMID], (std::map<int, int>{{12, 6}, {32, 150}, {64, 11}}));
  EXPECT_EQ(counts[KRBAS], (std::map<int, int>{{7, 16}, {8, 29}, {9, 1}, {10, 3}, {13, 3}, {16, 4}}));
  EXPECT_EQ(counts[KRHIG], (std::map<int, int>{{32, 11}}));
  EXPECT_EQ(counts[KRMEX], (std::map<int, int>{{32, 32}}));
  EXPECT_EQ(counts[KRENH], (std::map<int, int>{{0, 270}}));
}

TEST(PartTable, NameLookup) {
  for (const char *name : {"qx5170", "QX5170", "Qx5170"}) {
    // An id that no part has, so a lookup that fails but still writes its output would be noticed.
    int id = -7;
    EXPECT_EQ(convertDvsProcName(name, &id), 1) << name;
    EXPECT_EQ(id, 376) << name;
  }
  // The lookup wants the whole name and nothing else: family names, added prefixes, blanks, and
  // names one character short or long all fail and leave the id alone.
  for (const char *name :
       {"", "KRENH", "krenh", "KRQX5170", "QX5170 ", " QX5170", "QX 5170", "QX517", "QX51700"}) {
    int id = -7;
    EXPECT_EQ(convertDvsProcName(name, &id), 0) << '"' << name << '"';
    EXPECT_EQ(id, -7) << name;
  }
  int id = -7;
  // A null name is a failed lookup, not a stop.
  EXPECT_EQ(convertDvsProcName(nullptr, &id), 0);
  EXPECT_EQ(id, -7);
  for (int want = 1; want <= MG_PART_COUNT; ++want) {
    std::string name = getDvsProcName(want);
    // Every name must be found as stored, in lower case and in upper case, and lead back to its
    // own id.
    for (const std::string &form : {name, lower(name), upper(name)}) {
      int got = 0;
      EXPECT_EQ(convertDvsProcName(form.c_str(), &got), 1) << form;
      EXPECT_EQ(got, want) << form;
    }
  }
}

TEST(PartTable, BankNumberAndOffset) {
  // One part per family; the ids 251 and 376 are tied to their families by IdRangesAndFixedIds,
  // the other three by the assertions here.
  const int enh = 376, mid = 1, bas = 2, hig = 251, mex = 4;
  ASSERT_EQ(getInstSet(mid), KRMID);
  ASSERT_EQ(getInstSet(bas), KRBAS);
  ASSERT_EQ(getInstSet(mex), KRMEX);
  // 0x1000 lies one past the family's highest address 0xfff, yet the bank is simply 0x1000 / 256 =
  // 16: the address is not checked against the part.
  EXPECT_EQ(getDataBankNumber(enh, 0x1000), 16);
  EXPECT_EQ(getDataBankNumber(enh, 0x1000000), 0);
  // 0xffffffff / 256 is 0xffffff, of which the low 16 bits remain.
  EXPECT_EQ(getDataBankNumber(enh, 0xffffffffu), 0xffff);
  EXPECT_EQ(getDataBankNumber(enh, 0x2ff), 2);
  EXPECT_EQ(getDataBankOffset(enh, 0x2ff), 0xffu);
  // 0x1ff is 511: with banks of 128 that is bank 3 and offset 127.
  EXPECT_EQ(getDataBankNumber(mid, 0x1ff), 3);
  EXPECT_EQ(getDataBankOffset(mid, 0x1ff), 0x7fu);
  // 127 in banks of 32 is bank 3, offset 31.
  EXPECT_EQ(getDataBankNumber(bas, 0x7f), 3);
  EXPECT_EQ(getDataBankOffset(bas, 0x7f), 0x1fu);
  EXPECT_EQ(getDataBankNumber(hig, 0x3ff), 3);
  EXPECT_EQ(getDataBankOffset(hig, 0x3ff), 0xffu);
  // 0x185 is 389, or 3 * 128 + 5.
  EXPECT_EQ(getDataBankNumber(mex, 0x185), 3);
  EXPECT_EQ(getDataBankOffset(mex, 0x185), 0x05u);
}

TEST(PartTable, GeneralPurposeEdges) {
  int hig = 251, mex = 4, mid32 = 0, bas8 = 0;
  // Finds the first part of each family whose general-purpose area begins exactly at 32 or at 8,
  // since the start varies within KRMID and KRBAS. Ids start at 1, so 0 means not found yet.
  for (int id = 1; id <= MG_PART_COUNT && (!mid32 || !bas8); ++id) {
    if (!mid32 && getInstSet(id) == KRMID && isGpr(id, 32) && !isGpr(id, 31))
      mid32 = id;
    if (!bas8 && getInstSet(id) == KRBAS && isGpr(id, 8) && !isGpr(id, 7))
      bas8 = id;
  }
  ASSERT_NE(mid32, 0);
  ASSERT_NE(bas8, 0);
  EXPECT_EQ(isGpr(hig, 0x20), 1);
  EXPECT_EQ(isGpr(hig, 0x1f), 0);
  EXPECT_EQ(isGpr(hig, 0x9f), 1); // no bank folding in KRHIG
  // KRMEX folds to banks of 128: 0x9f becomes 0x1f, just below the start at 0x20, and 0xa0 becomes
  // 0x20.
  EXPECT_EQ(isGpr(mex, 0x9f), 0);
  EXPECT_EQ(isGpr(mex, 0xa0), 1);
  // KRMID judges 0x85 as 0x05 and 0xa0 as 0x20.
  EXPECT_EQ(isGpr(mid32, 0x85), isGpr(mid32, 0x05));
  EXPECT_EQ(isGpr(mid32, 0x85), 0);
  EXPECT_EQ(isGpr(mid32, 0xa0), 1);
  // KRBAS folds to 0x1f.
  EXPECT_EQ(isGpr(bas8, 0x27), 0);
  // 0x28 folds to 8, the first general-purpose offset of this part, while 0x27 above folds to 7.
  EXPECT_EQ(isGpr(bas8, 0x28), 1);
  for (int a = 0; a < 256; ++a)
    EXPECT_EQ(isGpr(376, static_cast<uint8_t>(a)), 1);
}

TEST(PartTable, PartsWithoutProgramMemory) {
  std::vector<int> none;
  for (int id = 262; id <= 531; ++id)
    if (getProgramLocations(id) == 0)
      none.push_back(id);
  ASSERT_EQ(none.size(), 2u);
  // No program memory means no page at all, not one empty page.
  for (int id : none)
    EXPECT_EQ(getNumberOfPages(id), 0u);
}

// Every id-keyed query stops on ids 0 and 537; convertDvsProcType stops on
// a code that no part has.
using PartTableDeath = ::testing::Test;

TEST(PartTableDeath, BadIdsAndCodesStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // EXPECT_DEATH looks for this text anywhere in what the dying process writes to stderr.
  const char *msg = "mgproc";
  // The ids next to the valid range 1 to 536 on both sides, and a negative one.
  for (int id : {0, 537, -1}) {
    EXPECT_DEATH(getInstSet(id), msg);
    EXPECT_DEATH(getDvsProcName(id), msg);
    EXPECT_DEATH(getDvsProcType(id), msg);
    EXPECT_DEATH(getDataBankNumber(id, 0), msg);
    EXPECT_DEATH(getDataBankOffset(id, 0), msg);
    EXPECT_DEATH(isGpr(id, 0), msg);
    EXPECT_DEATH(getRomWidth(id), msg);
    EXPECT_DEATH(getRamWidth(id), msg);
    EXPECT_DEATH(getNumberOfPages(id), msg);
    EXPECT_DEATH(getProgramLocations(id), msg);
    EXPECT_DEATH(getLocationsPerPage(id), msg);
    EXPECT_DEATH(getNumberOfBanks(id), msg);
    EXPECT_DEATH(getDataLocations(id), msg);
    EXPECT_DEATH(getLocationsPerBank(id), msg);
    EXPECT_DEATH(getMaxROMAddr(id), msg);
    EXPECT_DEATH(getMaxRAMAddr(id), msg);
    EXPECT_DEATH(supports_extended_mode(id), msg);
  }
  // isDvsProcTypeSupported answers 0 for the same codes without stopping, so code that may hold an
  // unknown type has to ask it before converting.
  EXPECT_DEATH(convertDvsProcType(0), msg);
  EXPECT_DEATH(convertDvsProcType(0x10000), msg);
}
