// The compiled-in configuration tables: their agreement with the device
// database made from the same part data, the selection of a part's table and
// the --help-config listing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "capture.h"
#include "driver/cmdline.h"
#include "front/config_info.h"
#include "device/mgproc.h"
#include "front/pragma_config.h"
#include "device/reader.h"
#include "run_program.h"
#include "driver/driver.h"
#include "target/target.h"

namespace {

class ConfigTables : public ::testing::Test {
protected:
  void SetUp() override {
    config_reset_for_tests();
    processor = 376;
  }
  void TearDown() override {
    config_reset_for_tests();
    processor = 376;
    optionR = 0;
  }
};

TEST_F(ConfigTables, EveryTableAgreesWithTheGeneratedDatabase) {
  const std::string database = bin_path("8bit_device.info");
  int tables = 0;
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    unsigned int count = 12345;
    config_byte *rows = get_config_bytes(id, &count);
    bool expected = id >= 262 && id <= 529 && id != 322 && id != 378;
    ASSERT_EQ(rows != nullptr, expected) << "part " << id;
    if (rows == nullptr) {
      EXPECT_EQ(count, 12345u) << "the count stays as it was for part " << id;
      continue;
    }
    ++tables;
    ASSERT_EQ(ReadResourceFile(getDvsProcName(id), database), 0) << getDvsProcName(id);
    const PartInfo &part = *PartInfoPtr;
    ASSERT_EQ(part.configs.size(), count) << getDvsProcName(id);
    for (unsigned int b = 0; b < count; ++b) {
      const ConfigRegInfo &reg = part.configs[b];
      const config_byte &byte = rows[b];
      SCOPED_TRACE(std::string(getDvsProcName(id)) + " byte " + std::to_string(b));
      if (b > 0) {
        EXPECT_GT(byte.address, rows[b - 1].address); // ascending addresses
      }
      EXPECT_EQ(byte.address, reg.address);
      EXPECT_EQ(byte.value, reg.defaultValue);
      EXPECT_EQ(byte.specified, 0);
      size_t s = 0;
      for (; byte.settings[s].name != nullptr; ++s) {
        ASSERT_LT(s, reg.switches.size());
        const SwitchInfo &sw = reg.switches[s];
        const config_setting &setting = byte.settings[s];
        EXPECT_EQ(setting.name, sw.name);
        EXPECT_EQ(setting.description, sw.description);
        EXPECT_EQ(setting.mask, sw.mask);
        size_t v = 0;
        for (; setting.values[v].name != nullptr; ++v) {
          ASSERT_LT(v, sw.values.size());
          EXPECT_EQ(setting.values[v].name, sw.values[v].name);
          EXPECT_EQ(setting.values[v].description, sw.values[v].description);
          EXPECT_EQ(setting.values[v].bits, sw.values[v].value);
        }
        EXPECT_EQ(v, sw.values.size());
        // The end rows are all zero.
        EXPECT_EQ(setting.values[v].description, nullptr);
        EXPECT_EQ(setting.values[v].bits, 0u);
      }
      EXPECT_EQ(s, reg.switches.size());
      EXPECT_EQ(byte.settings[s].mask, 0u);
      EXPECT_EQ(byte.settings[s].values, nullptr);
    }
  }
  EXPECT_EQ(tables, 266);
}

// The setting of a table with the given name; null when there is none.
const config_setting *find_setting(const config_byte *rows, unsigned int count, const std::string &name) {
  for (unsigned int b = 0; b < count; ++b)
    for (const config_setting *s = rows[b].settings; s->name != nullptr; ++s)
      if (name == s->name)
        return s;
  return nullptr;
}

// The address range "(LOW-HIGH)" that closes a protection setting's
// description; false when the description names none.
bool block_range(const config_setting *s, unsigned int &low, unsigned int &high) {
  std::string text = s->description;
  size_t open = text.rfind('(');
  return open != std::string::npos && std::sscanf(text.c_str() + open, "(%x-%x)", &low, &high) == 2;
}

// Every part with configuration bytes has settings that fit the part: the
// extended-mode switch only on parts with the extended mode, data EEPROM
// protection only on parts with data EEPROM, and code, write and table-read
// protection blocks that tile the program memory after the boot block.
TEST_F(ConfigTables, EveryPartWithATableHasSettingsThatFitThePart) {
  const std::string database = bin_path("8bit_device.info");
  int checked = 0;
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    unsigned int count = 0;
    config_byte *rows = get_config_bytes(id, &count);
    if (rows == nullptr)
      continue;
    SCOPED_TRACE(getDvsProcName(id));
    ++checked;
    ASSERT_GT(count, 0u);
    for (unsigned int b = 0; b < count; ++b)
      EXPECT_NE(rows[b].settings[0].name, nullptr) << "byte " << b << " has no setting";

    EXPECT_EQ(find_setting(rows, count, "XINST") != nullptr, supports_extended_mode(id) == 1);
    ASSERT_EQ(ReadResourceFile(getDvsProcName(id), database), 0);
    bool eeprom = GetEEMax() > 0;
    EXPECT_EQ(find_setting(rows, count, "CPD") != nullptr, eeprom);
    if (find_setting(rows, count, "WRTB") != nullptr) {
      EXPECT_EQ(find_setting(rows, count, "WRTD") != nullptr, eeprom);
    }

    const config_setting *boot = find_setting(rows, count, "CPB");
    uint32_t program = getProgramLocations(id);
    if (program == 0x200000) { // program memory on the external bus only
      EXPECT_EQ(boot, nullptr);
      EXPECT_EQ(find_setting(rows, count, "CP0"), nullptr);
      continue;
    }
    ASSERT_NE(boot, nullptr);
    unsigned int low = 0, high = 0;
    ASSERT_TRUE(block_range(boot, low, high)) << boot->description;
    EXPECT_EQ(low, 0u);
    unsigned int boot_end = high;
    for (std::string kind : {"CP", "WRT", "EBTR"}) {
      unsigned int next = boot_end + 1;
      int blocks = 0;
      while (const config_setting *s = find_setting(rows, count, kind + std::to_string(blocks))) {
        ASSERT_TRUE(block_range(s, low, high)) << s->description;
        EXPECT_EQ(low, next) << s->description;
        next = high + 1;
        ++blocks;
      }
      // Code protection always covers the whole memory; write and table-read
      // protection, where the part has them, as well.
      if (blocks > 0 || kind == "CP") {
        EXPECT_EQ(next, program) << kind << " blocks do not end with the program memory";
      }
    }
  }
  EXPECT_EQ(checked, 266);
}

TEST_F(ConfigTables, QX5170BytesAndDefaults) {
  unsigned int count = 0;
  config_byte *rows = get_config_bytes(376, &count);
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(count, 9u);
  EXPECT_EQ(rows[0].address, 0x300001u);
  EXPECT_EQ(rows[0].value, 0x07);
  EXPECT_EQ(rows[1].address, 0x300002u);
  EXPECT_EQ(rows[8].address, 0x30000bu);
  EXPECT_STREQ(rows[0].settings[0].name, "OSC");
  // Each part owns its table: QX5171 shares the layout, not the bytes.
  unsigned int other_count = 0;
  config_byte *other = get_config_bytes(377, &other_count);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, rows);
  EXPECT_EQ(other[0].settings, rows[0].settings);
}

TEST_F(ConfigTables, InitializeSelectsTheCurrentPartsTable) {
  processor = 265;
  SetProcessor(processor);
  pragma_config_initialize(tgt_current());
  EXPECT_EQ(number_of_config_bytes, 6u);
  EXPECT_EQ(config_bytes[0].address, 0x300001u);
  processor = 322;
  SetProcessor(processor);
  pragma_config_initialize(tgt_current());
  EXPECT_EQ(config_bytes, nullptr);
  EXPECT_EQ(number_of_config_bytes, 0u);
  processor = 263; // a classic part without data EEPROM: no CPD beside CPB
  SetProcessor(processor);
  pragma_config_initialize(tgt_current());
  ASSERT_NE(config_bytes, nullptr);
  ASSERT_EQ(number_of_config_bytes, 6u);
  EXPECT_EQ(config_bytes[5].address, 0x300009u);
  EXPECT_STREQ(config_bytes[5].settings[0].name, "CPB");
  EXPECT_EQ(config_bytes[5].settings[1].name, nullptr);
}

TEST_F(ConfigTables, ResetRestoresDefaults) {
  SetProcessor(processor);
  pragma_config_initialize(tgt_current());
  config_bytes[0].specified = 0x0f;
  config_bytes[0].value = 0x02;
  config_reset_for_tests();
  unsigned int count = 0;
  config_byte *rows = get_config_bytes(376, &count);
  EXPECT_EQ(rows[0].specified, 0);
  EXPECT_EQ(rows[0].value, 0x07);
}

// Expected listing of a table: every setting of every byte with all values.
std::string listing_of(const char *name, const config_byte *rows, unsigned int count) {
  std::string out = std::string("Configuration settings available for processor ") + name + "\n";
  char line[256];
  for (unsigned int b = 0; b < count; ++b)
    for (const config_setting *s = rows[b].settings; s->name != nullptr; ++s) {
      out += std::string("  ") + s->description + ":\n";
      for (const config_value *v = s->values; v->name != nullptr; ++v) {
        std::string choice = std::string(s->name) + " = " + v->name;
        std::snprintf(line, sizeof line, "    %-15s\t%s\n", choice.c_str(), v->description);
        out += line;
      }
      out += "\n";
    }
  return out;
}

TEST_F(ConfigTables, HelpListsEverySettingOfThePart) {
  processor = 376;
  StdoutCapture capture;
  pragma_config_help(processor);
  std::string shown = capture.take();
  EXPECT_EQ(shown.rfind("Configuration settings available for processor QX5170\n"
                        "  Oscillator Selection:\n"
                        "    OSC = LP       \tLP crystal oscillator\n",
                        0),
            0u)
      << shown;
  EXPECT_NE(shown.find("    WDTPS = 32768  \t1:32768\n\n  Port B A/D Enable:\n"), std::string::npos);
  unsigned int count = 0;
  config_byte *rows = get_config_bytes(376, &count);
  EXPECT_EQ(shown, listing_of("QX5170", rows, count));
}

TEST_F(ConfigTables, HelpOfAPartWithoutTableShowsOnlyTheHeader) {
  processor = 378;
  StdoutCapture capture;
  pragma_config_help(processor);
  EXPECT_EQ(capture.take(), "Configuration settings available for processor QX5178LF\n");
}

TEST_F(ConfigTables, HelpWithTheDatabaseUsesItsCounts) {
  // The generated database agrees with the table: the same listing, under
  // the name as the user typed it.
  ASSERT_EQ(ReadResourceFile("QX5170", bin_path("8bit_device.info")), 0);
  Part_Name = "qx5170";
  processor = 376;
  StdoutCapture full;
  pragma_config_help_res(processor);
  unsigned int count = 0;
  config_byte *rows = get_config_bytes(376, &count);
  EXPECT_EQ(full.take(), listing_of("qx5170", rows, count));

  // A database with smaller counts shortens the listing: one setting of the
  // first byte, two values of it, nothing of bytes it does not list.
  TempDir dir;
  dir.write("8bit_device.info", "<RES_FILE_VERSION_INFO_TYPE><1.00><1>\n"
                                "<PARTS_INDEX_TYPE><QX5170><0000004b>\n"
                                "<PART_INFO_TYPE><5060><QX5170><krenhx><4><1><7fff><6><5ff><100><60><0><1>\n"
                                "<CONFIGREG_INFO_TYPE><300001><cf><7><1>\n"
                                "<SWITCH_INFO_TYPE><OSC><Oscillator Selection><f><2>\n"
                                "<SETTING_VALUE_TYPE><LP><LP crystal oscillator><0>\n"
                                "<SETTING_VALUE_TYPE><XT><XT crystal oscillator><1>\n");
  ASSERT_EQ(ReadResourceFile("QX5170", dir.file("8bit_device.info")), 0);
  StdoutCapture shortened;
  pragma_config_help_res(processor);
  EXPECT_EQ(shortened.take(), "Configuration settings available for processor qx5170\n"
                              "  Oscillator Selection:\n"
                              "    OSC = LP       \tLP crystal oscillator\n"
                              "    OSC = XT       \tXT crystal oscillator\n"
                              "\n");
  Part_Name.clear();
}

} // namespace
