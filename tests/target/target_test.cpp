// The target record: the same part from the built-in table and from the
// device database, and a database record whose fields differ from the table.
#include "device/mginst.h"
#include "device/mgproc.h"
#include "device/mgproc_res.h"
#include "device/reader.h"
#include "run_program.h"
#include "target/target.h"

#include <gtest/gtest.h>

namespace {

int part_id(const char *name) {
  int id = 0;
  EXPECT_TRUE(convertDvsProcName(name, &id)) << name;
  return id;
}

} // namespace

TEST(TargetRecord, FromTheBuiltInTable) {
  int id = part_id("QX5170");
  tgt_select(id, false);
  const tgt_part &t = tgt_current();
  EXPECT_EQ(t.id, id);
  EXPECT_FALSE(t.from_database);
  EXPECT_EQ(t.name, "QX5170");
  EXPECT_EQ(t.inst_set, static_cast<InstSet>(_KRENH));
  EXPECT_EQ(t.proc_type, getDvsProcType(id));
  EXPECT_EQ(t.rom_width, 8);
  EXPECT_EQ(t.ram_width, 8);
  EXPECT_EQ(t.pages, getNumberOfPages(id));
  EXPECT_EQ(t.locations_per_page, 0x200000u);
  EXPECT_EQ(t.banks, getNumberOfBanks(id));
  EXPECT_EQ(t.max_rom_addr, 0x1fffffu);
  EXPECT_EQ(t.max_ram_addr, 4095u);
  EXPECT_EQ(t.extended_mode, 1);

  tgt_select(part_id("VQ1006"), false); // another family, selected again
  EXPECT_EQ(tgt_current().name, "VQ1006");
  EXPECT_NE(tgt_current().inst_set, static_cast<InstSet>(_KRENH));
}

TEST(TargetRecord, FromTheDeviceDatabase) {
  int id = part_id("QX5170");
  ASSERT_EQ(ReadResourceFile("QX5170", bin_path("8bit_device.info")), 0);
  Part_Name = "Qx5170";
  tgt_select(id, true);
  const tgt_part &t = tgt_current();
  EXPECT_EQ(t.id, id);
  EXPECT_TRUE(t.from_database);
  EXPECT_EQ(t.name, "Qx5170"); // the name as given, not as the table stores it
  EXPECT_EQ(t.inst_set, static_cast<InstSet>(_KRENH));
  EXPECT_EQ(t.proc_type, getDvsProcType(id));
  EXPECT_EQ(t.rom_width, 8);
  EXPECT_EQ(t.ram_width, 8);
  EXPECT_EQ(t.pages, getNumberOfPages(id));
  EXPECT_EQ(t.banks, getNumberOfBanks(id));
  EXPECT_EQ(t.max_ram_addr, 8191u); // unlike the table's 4095
  EXPECT_EQ(t.extended_mode, 1);
}

TEST(TargetRecord, TheDatabaseRecordDecidesOverTheTablePart) {
  // Processor id 0x1a2b3, family "KRENHX", flags 7, pages 0x12345, banks 0x1ffff.
  ASSERT_EQ(ReadResourceFile("HEX", fixture_dir() + "/parts/fixtures/faults.info"), 0);
  Part_Name = "HEX";
  int id = part_id("VQ1006"); // a mid-range part of the table ...
  tgt_select(id, true);       // ... but the record's family and fields count
  const tgt_part &t = tgt_current();
  EXPECT_EQ(t.id, id);
  EXPECT_EQ(t.name, "HEX");
  EXPECT_EQ(t.inst_set, static_cast<InstSet>(_KRENH));
  EXPECT_EQ(t.proc_type, 0xa2b3);
  EXPECT_EQ(t.pages, 0x2345u);
  EXPECT_EQ(t.banks, 0xffffu);
  EXPECT_EQ(t.extended_mode, 1);
}
