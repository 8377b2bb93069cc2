// #pragma config: settings and values from the part's table, or with the
// device database's counts under -r.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cerror.h"
#include "driver/cmdline.h"
#include "front/config_info.h"
#include "front/pragma_record.h"
#include "pragma_fixture.h"
#include "device/reader.h"
#include "driver/driver.h"
#include "run_program.h"
#include "target/target.h"

namespace {

using ConfigPragma = PragmaTest;

// The choices of a config record as "SETTING=VALUE@address", newest first.
std::vector<std::string> choices(const semval_t &r) {
  std::vector<std::string> out;
  for (auto *c = semval_ptr<config_choice>(r, PRAGMA_W_CHOICES); c != nullptr; c = c->next) {
    char address[16];
    std::snprintf(address, sizeof address, "%x", c->byte->address);
    out.push_back(std::string(c->setting->name) + "=" + c->value->name + "@" + address);
  }
  return out;
}

TEST_F(ConfigPragma, GenericTargetRefuses1227) {
  PragmaScan s = run("#pragma config OSC=HS\nx\n");
  EXPECT_TRUE(s.pragmas.empty());
  EXPECT_EQ(posted_in(s.shown), (std::vector<Posted>{{1, 1227}}));
  ASSERT_EQ(s.others.size(), 1u);
  EXPECT_EQ(s.others[0].line, 2);
}

TEST_F(ConfigPragma, ChoicesAreListedNewestFirstWithTheirBytes) {
  select_part(376);
  std::string shown;
  semval_t r = one("#pragma config OSC=HS, WDT=ON, WDTPS=128\n", &shown);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(r.w[PRAGMA_W_KIND], PRAGMA_CONFIG);
  EXPECT_EQ(choices(r), (std::vector<std::string>{"WDTPS=128@300003", "WDT=ON@300003", "OSC=HS@300001"}));
  // The choice points into the selected table and carries mask and bits.
  auto *c = semval_ptr<config_choice>(r, PRAGMA_W_CHOICES);
  EXPECT_EQ(c->byte, &config_bytes[2]);
  EXPECT_EQ(c->setting->mask, 0x1eu);
  EXPECT_EQ(c->value->bits, 0x0eu);
}

TEST_F(ConfigPragma, AnyErrorDropsTheWholePragma) {
  select_part(376);
  struct Case {
    const char *text;
    std::vector<int> posted;
    const char *message;
  };
  const Case cases[] = {
      {"#pragma config OSC=HS, WDT=MAYBE\n",
       {1225},
       "configuration value 'MAYBE' not recognized for configuration setting 'WDT'"},
      {"#pragma config OSC=HS, FOO=1\n", {1224}, "configuration setting 'FOO' not recognized"},
      {"#pragma config osc=HS\n", {1224}, "configuration setting 'osc' not recognized"},
      {"#pragma config OSC=hs\n", {1225}, "configuration value 'hs'"},
      {"#pragma config OSC HS\n", {1002}, "syntax error, '=' expected"},
      {"#pragma config OSC=HS WDT=ON\n", {1002}, "syntax error, ',' expected"},
      {"#pragma config OSC=HS; WDT=ON\n", {1002}, "syntax error, ',' expected"},
  };
  for (const Case &c : cases) {
    PragmaScan s = run(std::string(c.text) + "after\n");
    EXPECT_TRUE(s.pragmas.empty()) << c.text;
    EXPECT_EQ(posted_in(s.shown), (std::vector<Posted>{{1, c.posted[0]}})) << c.text << s.shown;
    EXPECT_NE(s.shown.find(c.message), std::string::npos) << c.text << s.shown;
    ASSERT_EQ(s.others.size(), 1u) << c.text;
    EXPECT_EQ(word_text(s.others[0]), "after");
  }
}

TEST_F(ConfigPragma, PartWithoutTableKnowsNoSetting) {
  for (int id : {322, 378}) {
    select_part(id);
    EXPECT_EQ(config_bytes, nullptr);
    EXPECT_EQ(number_of_config_bytes, 0u);
    PragmaScan s = run("#pragma config OSC=HS\n");
    EXPECT_TRUE(s.pragmas.empty());
    EXPECT_EQ(numbers_in(s.shown), std::vector<int>{1224});
  }
}

TEST_F(ConfigPragma, FirstSettingOfTheNameInTableOrderWins) {
  // Both tables name OSC once, in their first byte.
  select_part(265); // QX2208, layout of the 16 KB parts
  semval_t r = one("#pragma config OSC=RCIO, BORV=25\n");
  EXPECT_EQ(choices(r), (std::vector<std::string>{"BORV=25@300002", "OSC=RCIO@300001"}));
}

// A database of one part, QX5170, whose counts stop short of the table: the
// first byte lists one switch, OSC lists two values, and a byte that the
// table does not have lists three switches.
const char *const kShortDatabase = "<RES_FILE_VERSION_INFO_TYPE><1.00><1>\n"
                                   "<PARTS_INDEX_TYPE><QX5170><0000004b>\n"
                                   "<PART_INFO_TYPE><5060><QX5170><krenhx><4><1><7fff><6><5ff><100><60><0><3>\n"
                                   "<CONFIGREG_INFO_TYPE><300001><cf><7><1>\n"
                                   "<SWITCH_INFO_TYPE><OSC><Oscillator Selection><f><2>\n"
                                   "<SETTING_VALUE_TYPE><LP><LP crystal oscillator><0>\n"
                                   "<SETTING_VALUE_TYPE><XT><XT crystal oscillator><1>\n"
                                   "<CONFIGREG_INFO_TYPE><300002><1f><1f><3>\n"
                                   "<SWITCH_INFO_TYPE><PWRT><Power-up Timer Enable><1><2>\n"
                                   "<SETTING_VALUE_TYPE><ON><Enabled><0>\n"
                                   "<SETTING_VALUE_TYPE><OFF><Disabled><1>\n"
                                   "<SWITCH_INFO_TYPE><BOREN><Brown-out Reset Enable><6><9>\n"
                                   "<SETTING_VALUE_TYPE><OFF><x><0>\n"
                                   "<SETTING_VALUE_TYPE><ON><x><2>\n"
                                   "<SETTING_VALUE_TYPE><NOSLP><x><4>\n"
                                   "<SETTING_VALUE_TYPE><SBORDIS><x><6>\n"
                                   "<SETTING_VALUE_TYPE><A><x><0>\n"
                                   "<SETTING_VALUE_TYPE><B><x><0>\n"
                                   "<SETTING_VALUE_TYPE><C><x><0>\n"
                                   "<SETTING_VALUE_TYPE><D><x><0>\n"
                                   "<SETTING_VALUE_TYPE><E><x><0>\n"
                                   "<SWITCH_INFO_TYPE><BORV><Brown-out Reset Voltage><18><0>\n"
                                   "<CONFIGREG_INFO_TYPE><777777><ff><ff><0>\n";

// Writes the short database and makes its QX5170 record the current one.
void read_short_database(const TempDir &dir) {
  dir.write("8bit_device.info", kShortDatabase);
  ASSERT_EQ(ReadResourceFile("QX5170", dir.file("8bit_device.info")), 0);
}

TEST_F(ConfigPragma, DatabaseCountsBoundTheLookupsUnderR) {
  TempDir dir;
  read_short_database(dir);
  select_part(376);
  Part_Name = "QX5170";
  tgt_select(376, true);
  struct Case {
    const char *text;
    std::vector<int> posted;
  };
  const Case cases[] = {
      {"#pragma config OSC=XT\n", {}},
      {"#pragma config OSC=HS\n", {1225}},   // beyond the database's two values
      {"#pragma config FCMEN=ON\n", {1224}}, // beyond the first byte's one switch
      {"#pragma config BOREN=SBORDIS\n", {}},
      {"#pragma config BORV=1\n", {1225}}, // the database lists no value
      {"#pragma config WDT=ON\n", {1224}}, // the database has no such byte
  };
  for (const Case &c : cases) {
    PragmaScan s = run(c.text);
    EXPECT_EQ(s.pragmas.size(), c.posted.empty() ? 1u : 0u) << c.text;
    EXPECT_EQ(numbers_in(s.shown), c.posted) << c.text << s.shown;
  }
  // A database count above the table's rows never walks past the end row:
  // BOREN lists nine values, the table four.
  PragmaScan s = run("#pragma config BOREN=E\n");
  EXPECT_EQ(numbers_in(s.shown), std::vector<int>{1225});
  // Without -r the table alone counts.
  SetProcessor(376);
  Part_Name.clear();
  s = run("#pragma config OSC=HS, FCMEN=ON, WDT=ON\n");
  EXPECT_EQ(s.pragmas.size(), 1u);
  EXPECT_EQ(s.shown, "");
}

} // namespace
