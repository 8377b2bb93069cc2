// Part properties from the device database: the r_ twins against the
// built-in table and the deliberate differences.
#include "device/mgproc.h"
#include "device/mgproc_res.h"
#include "device/reader.h"
#include "run_program.h"

#include <gtest/gtest.h>


namespace {

// The r_ functions take no part id: they answer for the record that ReadResourceFile loaded last,
// so each test loads a record before it queries. Answers are compared with the id-keyed functions
// of the built-in table or, for the records of faults.info, with fixed values. The part's name is
// the exception, as it comes from the global Part_Name.
std::string faults() { return fixture_dir() + "/parts/fixtures/faults.info"; }

// Reads a part of the built-in table from the generated database.
void read_part(int id) { ASSERT_EQ(ReadResourceFile(getDvsProcName(id), bin_path("8bit_device.info")), 0) << id; }

} // namespace

TEST(PartFromDatabase, DefaultPart) {
  read_part(376);
  // r_getDvsProcName gives this spelling back unchanged, while the built-in table answers in its
  // own, "QX5170".
  Part_Name = "Qx5170";
  EXPECT_EQ(r_getInstSet(), 4u);
  EXPECT_EQ(r_getRomWidth(), 8);
  EXPECT_EQ(r_getRamWidth(), 8);
  EXPECT_EQ(r_getLocationsPerPage(), 0x200000u);
  EXPECT_EQ(r_getMaxROMAddr(), 0x1fffffu);
  // A deliberate difference: the database twin answers 8191 where the table says 4095.
  EXPECT_EQ(r_getMaxRAMAddr(), 8191u);
  EXPECT_EQ(getMaxRAMAddr(376), 4095u);
  EXPECT_STREQ(r_getDvsProcName(), "Qx5170");
  EXPECT_STREQ(getDvsProcName(376), "QX5170");
  EXPECT_EQ(r_getDvsProcType(), getDvsProcType(376));
  EXPECT_EQ(r_isDvsProcTypeSupported(getDvsProcType(376)), 1);
  // Only the low 16 bits of a type code count.
  EXPECT_EQ(r_isDvsProcTypeSupported(getDvsProcType(376) | 0x10000u), 1);
  // The twin knows just the loaded part, so the code of another part of the table is refused.
  EXPECT_EQ(r_isDvsProcTypeSupported(getDvsProcType(265)), 0);
  EXPECT_EQ(r_supports_extended_mode(), 1);
  EXPECT_EQ(r_getNumberOfPages(), getNumberOfPages(376));
  EXPECT_EQ(r_getNumberOfBanks(), getNumberOfBanks(376));
  EXPECT_EQ(r_getDataBankNumber(0x1000), 16);
  // 0x1000000 / 256 is 0x10000, which leaves 0 in 16 bits.
  EXPECT_EQ(r_getDataBankNumber(0x1000000), 0);
  // Loading another part replaces the record, and the same query now answers for 265.
  read_part(265);
  EXPECT_EQ(r_supports_extended_mode(), 0);
}

// One part of each family: the family twins give the family constants of
// the built-in table (KRENH's highest data address aside).
TEST(PartFromDatabase, FamilyConstants) {
  for (int id : {1, 2, 251, 4, 376}) {
    SCOPED_TRACE(getDvsProcName(id));
    read_part(id);
    EXPECT_EQ(r_getInstSet(), getInstSet(id));
    EXPECT_EQ(r_getRomWidth(), getRomWidth(id));
    EXPECT_EQ(r_getLocationsPerPage(), getLocationsPerPage(id));
    EXPECT_EQ(r_getMaxROMAddr(), getMaxROMAddr(id));
    // Instruction set 4 is KRENH, the one family whose limit differs from the table's.
    EXPECT_EQ(r_getMaxRAMAddr(), getInstSet(id) == 4 ? 8191u : getMaxRAMAddr(id));
    for (uint32_t a : {0u, 0x7fu, 0x80u, 0x1234u, 0xfffffu})
      EXPECT_EQ(r_getDataBankNumber(a), getDataBankNumber(id, a)) << a;
  }
}

TEST(PartFromDatabase, RecordOddities) {
  // Processor id 0x1a2b3, family "KRENHX", flags 7, pages 0x12345, banks 0x1ffff.
  ASSERT_EQ(ReadResourceFile("HEX", faults()), 0);
  // 0x1a2b3 is cut to its low 16 bits; pages and banks below are cut the same way, 0x12345 to
  // 0x2345 and 0x1ffff to 0xffff.
  EXPECT_EQ(r_getDvsProcType(), 0xa2b3);
  EXPECT_EQ(r_isDvsProcTypeSupported(0xa2b3), 0);
  EXPECT_EQ(r_getNumberOfPages(), 0x2345);
  EXPECT_EQ(r_getNumberOfBanks(), 0xffff);
  // Flags 7 answer 1 and the flags 3 of SHORT answer 0; the two differ only in the bit of value 4.
  EXPECT_EQ(r_supports_extended_mode(), 1);
  EXPECT_EQ(r_getInstSet(), 4u); // the family name in another letter case
  EXPECT_EQ(r_getMaxRAMAddr(), 8191u);
  // Flags 3.
  ASSERT_EQ(ReadResourceFile("SHORT", faults()), 0);
  EXPECT_EQ(r_supports_extended_mode(), 0);
  EXPECT_EQ(r_getInstSet(), 2u);
}

TEST(PartFromDatabase, GeneralPurposeOnlyForHighParts) {
  // In this style the child process runs the test again from its start, so it loads the same
  // record before it reaches the dying statement.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int id = 251; id <= 261; ++id) {
    read_part(id);
    EXPECT_EQ(r_isGpr(32), 1) << id;
    EXPECT_EQ(r_isGpr(31), 0) << id;
    EXPECT_EQ(r_isGpr(255), 1) << id;
  }
  // The built-in isGpr answers for this part, but the twin stops on it.
  read_part(376);
  EXPECT_EQ(isGpr(376, 0), 1);
  EXPECT_DEATH(r_isGpr(32), "high");
}

TEST(PartFromDatabaseDeath, Stops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The record loads without error; its family is judged only when a family-dependent query asks.
  ASSERT_EQ(ReadResourceFile("ODDFAM", faults()), 0);
  EXPECT_DEATH(r_getInstSet(), "unknown family");
  EXPECT_DEATH(r_getRomWidth(), "unknown family");
  EXPECT_DEATH(r_getLocationsPerPage(), "unknown family");
  EXPECT_DEATH(r_getMaxROMAddr(), "unknown family");
  EXPECT_DEATH(r_getMaxRAMAddr(), "unknown family");
  EXPECT_DEATH(r_getDataBankNumber(0), "unknown family");
  EXPECT_EQ(r_getDvsProcType(), 0x5060); // not family-dependent
  Part_Name.clear();
  EXPECT_DEATH(r_getDvsProcName(), "Part_Name");
  // With the record gone the type query stops, while the data width is 8 even without a record.
  delete_obj();
  EXPECT_EQ(r_getRamWidth(), 8);
  EXPECT_DEATH(r_getDvsProcType(), "PartInfoPtr");
}
