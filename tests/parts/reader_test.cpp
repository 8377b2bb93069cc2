// Device database reader: the error codes on small malformed databases (LF
// and CRLF), the record and lookups read back, the generated database
// against the built-in part table and the master data, and garbage input.
#include "device/mgproc.h"
#include "device/reader.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace {

std::string fixture(const std::string &name) { return fixture_dir() + "/parts/fixtures/" + name; }

std::string database() { return bin_path(READER_DATABASE_NAME); }

// Works on its own copy, so the caller's string stays as it was. The cast to unsigned char keeps
// bytes above 0x7f from reaching toupper as negative values, for which its behaviour is undefined.
std::string upper(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Output of DisplayError for a code.
std::string display(int code) {
  // The capture has to be closed by GetCapturedStdout before the next one starts, as googletest
  // allows one stdout capture at a time. Calling display twice in a row is therefore fine, nesting
  // it is not.
  testing::internal::CaptureStdout();
  DisplayError(code);
  return testing::internal::GetCapturedStdout();
}

// Both files must give the same results for the same part, so tests that loop over this list also
// prove that the line ending makes no difference.
const char *const kFaultFiles[] = {"faults.info", "faults_crlf.info"};

} // namespace

// The requested name is folded to upper case and then compared with the index as written: "good"
// finds GOOD, but "lowcase" gives 13 although the index does hold a name spelled that way (see
// PartsList).
TEST(Reader, ErrorCodesOfFaultyRecords) {
  struct Case {
    const char *part;
    int code;
  } cases[] = {
      {"GOOD", 0},      {"good", 0},     {"Good", 0},     {"GLUED", 0},   {"DUP", 0},       {"HEX", 0},
      {"SHORT", 0},     {"LASTIDX", 0},  {"krenh", 0},    {"NOSUCH", 13}, {"lowcase", 13},  {"FAR", 14},
      {"NOOFFSET", 14}, {"BADTYPE", 15}, {"EXTRA13", 16}, {"BLANK", 16},  {"NEXTPART", 18}, {"REG5", 19},
      {"SWTYPE", 21},   {"SW5", 22},     {"VALTYPE", 24}, {"VAL4", 25},   {"LONG", 24},
  };
  for (const char *file : kFaultFiles)
    for (const Case &c : cases)
      EXPECT_EQ(ReadResourceFile(c.part, fixture(file)), c.code) << file << " " << c.part;
}

// These codes depend on the file as a whole: no version record (an empty file counts as that), no
// index, or a file that ends where a register, switch or value record is due. They therefore need
// a small file each instead of one part in faults.info.
TEST(Reader, ErrorCodesOfFaultyFiles) {
  struct Case {
    const char *file, *part;
    int code;
  } cases[] = {
      {"faults.info", nullptr, 10}, {"faults.info", "", 10},         {"version_missing.info", "P", 11},
      {"empty.info", "P", 11},      {"index_missing.info", "P", 12}, {"index_only.info", "C", 13},
      {"index_only.info", "B", 14}, {"eof_register.info", "P", 17},  {"eof_switch.info", "P", 20},
      {"eof_value.info", "P", 23},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ReadResourceFile(c.part, fixture(c.file)), c.code) << c.file << " " << (c.part ? c.part : "(null)");
  // A database that cannot be found ends the process, so getting 10 back here shows that the part
  // name is checked before the database is looked for.
  EXPECT_EQ(ReadResource(nullptr, "/x/krcc"), 10);
}

TEST(Reader, DisplayErrorTexts) {
  // Entry 0 belongs to code 10 and the sixteenth to code 25, hence the index code - 10 below. A
  // new text must go in at the position of its code.
  const char *texts[] = {
      "Error: Part Name is not specified on command line.",
      "Error: First Record in Resource File is not RES_FILE_VERSION_INFO_TYPE.",
      "Error: Records of type PARTS_INDEX_TYPE are missing in Resource File.",
      "Error: Information for the desired part is not found in Resource file.",
      "Error: Information for the desired part is not complete in Resource file.",
      "Error: First Record is not PART_INFO_TYPE.",
      "Error: Information in PART_INFO_TYPE record for desired part is incorrrect.",
      "Error: Configuration Information missing for the desired part.",
      "Error: First Record in Config Info is not CONFIGREG_INFO_TYPE.",
      "Error: Information in CONFIGREG_INFO_TYPE record for desired part is incorrrect.",
      "Error: Config Switch Information missing for the desired part.",
      "Error: First Record in Config Switch Info is not SWITCH_INFO_TYPE.",
      "Error: Information in SWITCH_INFO_TYPE record for desired part is incorrrect.",
      "Error: Config Switch Value Information missing for the desired part.",
      "Error: First Record in Config Switch Value Info is not SETTING_VALUE_TYPE.",
      "Error: Information in SETTING_VALUE_TYPE record for desired part is incorrrect.",
  };
  for (int code = 10; code <= 25; ++code)
    EXPECT_EQ(display(code), std::string(texts[code - 10]) + "\n") << code;
  // Success prints nothing at all, not even a line end. The codes 9 and 26 are the nearest ones
  // outside the table and must fall to the general text, as must negative ones.
  EXPECT_EQ(display(0), "");
  for (int code : {9, 26, -1, 1})
    EXPECT_EQ(display(code), "Error: Unknown Error Code.\n") << code;
}

// A well-formed record read back, with a trailing separator (GOOD) and with
// the line end glued to the last field (GLUED), under LF and CRLF.
TEST(Reader, RecordAndLookups) {
  for (const char *file : kFaultFiles) {
    for (const char *part : {"good", "GLUED", "LASTIDX"}) {
      SCOPED_TRACE(std::string(file) + " " + part);
      ASSERT_EQ(ReadResourceFile(part, fixture(file)), 0);
      // The record carries the name in upper case however it was asked for, so "good" reads back
      // as "GOOD".
      EXPECT_STREQ(GetProcessorName(), upper(part).c_str());
      EXPECT_STREQ(GetFamilyName(), "krenhx");
      EXPECT_EQ(GetProcessorid(), 0x5060u);
      EXPECT_EQ(GetFlag(), 4u);
      EXPECT_EQ(GetNoOfPages(), 1u);
      EXPECT_EQ(GetMaxRom(), 0x7fffu);
      EXPECT_EQ(GetNoOfBanks(), 6u);
      EXPECT_EQ(GetMaxRam(), 0x5ffu);
      EXPECT_EQ(GetEEMax(), 0x100u);
      EXPECT_EQ(GetAcs(), 0x60u);
      EXPECT_EQ(GetNoOfConfigs(), 2u);
      // Positions count from 1. With two registers, 1 and 2 give addresses, while 0 and 3 are out
      // of range and give address 0, not an error.
      EXPECT_EQ(FindConfigAddrN(0), 0u);
      EXPECT_EQ(FindConfigAddrN(1), 0x300001u);
      EXPECT_EQ(FindConfigAddrN(2), 0x300002u);
      EXPECT_EQ(FindConfigAddrN(3), 0u);
      // The Validate functions return 0 for a match and 1 for none, the reverse of a truth value.
      // Callers must not use the result directly as "is valid".
      EXPECT_EQ(ValidateConfAddr(0x300002), 0);
      EXPECT_EQ(ValidateConfAddr(0x300003), 1);
      EXPECT_EQ(FindSetBits(0x300001), 0xcfu);
      EXPECT_EQ(FindDefaultConfigValue(0x300001), 0x7u);
      EXPECT_EQ(FindNoOfDirs(0x300001), 2u);
      EXPECT_EQ(FindNoOfDirs(0x300003), 0u);
      EXPECT_EQ(FindDirNameN(2, 0x300001), "IESO");
      EXPECT_EQ(FindDirNameN(0, 0x300001), std::nullopt);
      EXPECT_EQ(FindDirNameN(3, 0x300001), std::nullopt);
      // Switch names are matched with their case, unlike part names: "OSC" is known and "osc" is
      // not.
      EXPECT_EQ(ValidateDirective("OSC"), 0);
      EXPECT_EQ(ValidateDirective("osc"), 1);
      EXPECT_EQ(FindConfAddr("PWRT"), 0x300002u);
      EXPECT_EQ(FindDirDesc("OSC"), "Oscillator Selection");
      EXPECT_EQ(FindDirDesc("NONE"), std::nullopt);
      EXPECT_EQ(FindDirMaskVal("IESO"), 0x80u);
      EXPECT_EQ(FindNoOfDirVals("OSC"), 2u);
      EXPECT_EQ(ValidateDirectiveValue("OSC", "HS"), 0);
      EXPECT_EQ(ValidateDirectiveValue("OSC", "XT"), 1);
      // HS is a value of OSC, and a value is looked up only under the switch it is asked for, so
      // IESO does not accept it.
      EXPECT_EQ(ValidateDirectiveValue("IESO", "HS"), 1);
      EXPECT_EQ(FindDirOptDesc("OSC", "HS"), "HS crystal oscillator");
      EXPECT_EQ(FindDirOptVal("OSC", "HS"), 2u);
      EXPECT_EQ(FindDirOptVal("PWRT", "OFF"), 1u);
      EXPECT_EQ(FindValNameN(2, "OSC"), "HS");
      EXPECT_EQ(FindValNameN(3, "OSC"), std::nullopt);
      EXPECT_EQ(FindValNameN(0, "OSC"), std::nullopt);
      EXPECT_EQ(FindIsGeneric(), 1);
    }
  }
}

// A switch name in two registers and an address used twice.
TEST(Reader, LastAndFirstMatches) {
  // In DUP the address 0x300001 belongs to the first and the third register, and SW occurs in more
  // than one register. Lookups by address take the first register that matches, lookups by switch
  // name take the last switch.
  ASSERT_EQ(ReadResourceFile("DUP", fixture("faults.info")), 0);
  EXPECT_EQ(FindConfAddr("SW"), 0x300002u);
  EXPECT_EQ(FindDirDesc("SW"), "second SW");
  EXPECT_EQ(FindDirMaskVal("SW"), 0x30u);
  EXPECT_EQ(FindNoOfDirVals("SW"), 3u);
  EXPECT_EQ(FindNoOfDirs(0x300001), 2u);
  EXPECT_EQ(FindSetBits(0x300001), 0xfu);
  EXPECT_EQ(FindDefaultConfigValue(0x300001), 0x3u);
  EXPECT_EQ(FindConfigAddrN(3), 0x300001u);
  EXPECT_EQ(FindDirNameN(1, 0x300001), "SW");
  // Asking by position goes on to a later register of the same address when the first one is too
  // short, so position 3 yields a name although FindNoOfDirs reports only 2.
  EXPECT_EQ(FindDirNameN(3, 0x300001), "R"); // the first register has only two
  EXPECT_EQ(FindDirNameN(4, 0x300001), std::nullopt);
  // Values: within a switch the first of a name, a later switch replacing.
  EXPECT_EQ(FindDirOptVal("SW", "A"), 0x10u);
  EXPECT_EQ(FindDirOptDesc("SW", "A"), "A in the second register");
  // The bits 0x2 lie outside the mask 0x30 of the later SW, so this value comes from the earlier
  // one: a value name that the later switch lacks is still found in the switch before it.
  EXPECT_EQ(FindDirOptVal("SW", "B"), 0x2u);
  EXPECT_EQ(ValidateDirectiveValue("SW", "B"), 0);
  // Position and count use the last SW alone, which has three values. B is therefore accepted by
  // name just above but is not among the positions 1 to 3 that are checked here.
  EXPECT_EQ(FindValNameN(2, "SW"), "D");
  EXPECT_EQ(FindValNameN(3, "SW"), "A");
  EXPECT_EQ(FindValNameN(4, "SW"), std::nullopt);
  EXPECT_EQ(FindDirOptVal("OTH", "C"), 0x4u);
}

// Number fields are hexadecimal, with or without "0x". Reading stops at the first character that
// is no digit, a field without digits gives 0, and a number too large for 32 bits becomes
// 0xffffffff instead of wrapping. None of this makes the read fail.
TEST(Reader, NumbersAndMissingFields) {
  ASSERT_EQ(ReadResourceFile("HEX", fixture("faults_crlf.info")), 0);
  EXPECT_EQ(GetProcessorid(), 0x1a2b3u);
  EXPECT_STREQ(GetFamilyName(), "KRENHX");
  EXPECT_EQ(GetFlag(), 7u); // " +7": blank and sign accepted
  EXPECT_EQ(GetNoOfPages(), 0x12345u);
  EXPECT_EQ(GetMaxRom(), 0xffffffffu); // beyond 32 bits
  EXPECT_EQ(GetNoOfBanks(), 0x1ffffu);
  EXPECT_EQ(GetMaxRam(), 0u); // no digits
  EXPECT_EQ(GetEEMax(), 0u);  // "0x" alone
  EXPECT_EQ(GetAcs(), 0x12u); // stops at the first non-digit
  // The field is read through the record pointer itself, so this line depends on the record's
  // layout and not on a lookup function.
  EXPECT_EQ(PartInfoPtr->reserved, 0x10u);
  EXPECT_EQ(GetNoOfConfigs(), 0u);

  // Fields missing at the end of the line count as 0 and the read still succeeds. HEX, read just
  // before, left 0x12345 pages, so the zeros also show that nothing is carried over from the
  // previous record.
  ASSERT_EQ(ReadResourceFile("SHORT", fixture("faults.info")), 0);
  EXPECT_STREQ(GetFamilyName(), "krhigx");
  EXPECT_EQ(GetFlag(), 3u);
  EXPECT_EQ(GetNoOfPages(), 0u);
  EXPECT_EQ(GetMaxRom(), 0u);
  EXPECT_EQ(GetNoOfConfigs(), 0u);
  EXPECT_EQ(FindConfigAddrN(1), 0u);
}

// The steps build on one another: each read starts from the current record that the one before it
// left behind, so they cannot be reordered or dropped singly.
TEST(Reader, CurrentRecordLifecycle) {
  ASSERT_EQ(ReadResourceFile("GOOD", fixture("faults.info")), 0);
  // The pointer is kept across the later reads on purpose and compared again after the record has
  // been replaced.
  const char *family = GetFamilyName();
  // A failure before the part record keeps the current record.
  EXPECT_EQ(ReadResourceFile("NOSUCH", fixture("faults.info")), 13);
  EXPECT_STREQ(GetProcessorName(), "GOOD");
  // A failure after it leaves a new, incomplete record; the texts of the
  // earlier one stay valid.
  EXPECT_EQ(ReadResourceFile("NEXTPART", fixture("faults.info")), 18);
  EXPECT_STREQ(GetProcessorName(), "NEXTPART");
  EXPECT_EQ(GetNoOfConfigs(), 2u);
  EXPECT_EQ(FindConfigAddrN(2), 0u); // the count says 2, the list holds 1
  EXPECT_EQ(FindConfigAddrN(1), 0x300001u);
  EXPECT_STREQ(family, "krenhx");
  // The new record is already in place when the wrong record type is noticed: the count is 0, not
  // the 2 that NEXTPART left.
  EXPECT_EQ(ReadResourceFile("BADTYPE", fixture("faults.info")), 15);
  EXPECT_EQ(GetNoOfConfigs(), 0u);
  // Generic family names.
  ASSERT_EQ(ReadResourceFile("krenh", fixture("faults.info")), 0);
  EXPECT_STREQ(GetProcessorName(), "KRENH");
  // The result is 0 for a part that bears a generic family name, such as KRENH, and 1 for an
  // ordinary part such as GOOD.
  EXPECT_EQ(FindIsGeneric(), 0);
}

TEST(ReaderDeath, NoCurrentRecord) {
  // In this style the child process starts the test program anew and runs this test from its
  // beginning, so the read and delete_obj are repeated there before the statement that has to die.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_EQ(ReadResourceFile("GOOD", fixture("faults.info")), 0);
  // Leaves no current record. Lookups then abort with a message naming PartInfoPtr, so any code
  // that follows must read a part first.
  delete_obj();
  EXPECT_EQ(PartInfoPtr, nullptr);
  EXPECT_DEATH(GetProcessorid(), "PartInfoPtr");
  EXPECT_DEATH(FindNoOfDirs(0x300001), "PartInfoPtr");
  EXPECT_DEATH(FindNoOfDirVals("OSC"), "PartInfoPtr");
}

TEST(Reader, PartsList) {
  auto names = GetPartsListFile(fixture("faults_crlf.info"));
  ASSERT_TRUE(names.has_value());
  // The list follows the index: its order, its spelling ("lowcase" stays as it is), and also the
  // parts whose records are faulty, since the records themselves are not judged.
  std::vector<std::string> want = {"GOOD",     "GLUED",   "DUP",   "HEX",      "SHORT",  "BADTYPE", "FAR",
                                   "NOOFFSET", "EXTRA13", "BLANK", "NEXTPART", "REG5",   "SWTYPE",  "SW5",
                                   "VALTYPE",  "VAL4",    "LONG",  "lowcase",  "ODDFAM", "KRENH",   "LASTIDX"};
  EXPECT_EQ(*names, want);
  // A file without a version record or index gives no list at all, which callers must tell apart
  // from a list of names.
  EXPECT_EQ(GetPartsListFile(fixture("version_missing.info")), std::nullopt);
  EXPECT_EQ(GetPartsListFile(fixture("index_missing.info")), std::nullopt);
  EXPECT_EQ(GetPartsListFile(fixture("empty.info")), std::nullopt);
  auto two = GetPartsListFile(fixture("index_only.info"));
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(*two, (std::vector<std::string>{"A", "B"}));
}

// The generated database lists every part of the built-in table in id order
// and each record agrees with the table.
TEST(GeneratedDatabase, AgreesWithThePartTable) {
  auto names = GetPartsListFile(database());
  ASSERT_TRUE(names.has_value());
  // This has to stop the test on a mismatch, because the loop below indexes names up to
  // MG_PART_COUNT - 1.
  ASSERT_EQ(names->size(), static_cast<size_t>(MG_PART_COUNT));
  // Indexed by the instruction set number. The empty first entry lets the numbers from 1 on be
  // used unshifted, so set 4 is "krenhx".
  const char *families[] = {"", "krmidx", "krhigx", "krbas", "krenhx", "krmexx"};
  for (int id = 1; id <= MG_PART_COUNT; ++id) {
    SCOPED_TRACE(getDvsProcName(id));
    EXPECT_EQ((*names)[id - 1], upper(getDvsProcName(id)));
    ASSERT_EQ(ReadResourceFile(getDvsProcName(id), database()), 0);
    EXPECT_EQ(GetProcessorid(), getDvsProcType(id));
    EXPECT_STREQ(GetFamilyName(), families[getInstSet(id)]);
    // Bit 2 of the flag word tells whether the part supports extended mode: a flag of 4 gives 1, a
    // flag of 0 gives 0.
    EXPECT_EQ((GetFlag() >> 2) & 1u, static_cast<uint32_t>(supports_extended_mode(id)));
    EXPECT_EQ(GetNoOfPages(), getNumberOfPages(id));
    EXPECT_EQ(GetNoOfBanks(), getNumberOfBanks(id));
    // Only set 4, krenhx, may have configuration registers. How many it has is checked against the
    // master data in ConfigurationAgreesWithTheMasterData.
    if (getInstSet(id) != 4) {
      EXPECT_EQ(GetNoOfConfigs(), 0u);
    }
  }
}

namespace {

struct MasterValue {
  std::string name, description;
  uint32_t bits;
};
struct MasterSwitch {
  std::string name, description;
  uint32_t mask;
  std::vector<MasterValue> values;
};
struct MasterRegister {
  // read_master fills these structures by position, so the order of the members matters: swapping
  // setmask and defval would still compile and mix up the two numbers.
  uint32_t address, setmask, defval;
  std::vector<MasterSwitch> switches;
};

// Words of a master line, a double-quoted description being one word.
std::vector<std::string> words(const std::string &line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    // A # starts a comment only where a word could begin. Inside quotes or in the middle of a word
    // it is kept.
    if (line[i] == '#')
      break;
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
    } else if (line[i] == '"') {
      // The quotes are dropped, blanks between them are kept, and "" gives an empty word, so the
      // positions of later words hold. The closing quote must be on the same line.
      size_t end = line.find('"', i + 1);
      out.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = i;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
        ++end;
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

// The master data's configuration layouts and the layout of each part.
void read_master(std::map<std::string, std::vector<MasterRegister>> &layouts,
                 std::map<std::string, std::string> &part_layout) {
  // If the file cannot be opened the loop does not run and both maps stay empty, which the caller
  // notices by the number of parts.
  std::ifstream in(fixture_dir() + "/../device/partdata.txt");
  std::string line, current;
  while (std::getline(in, line)) {
    std::vector<std::string> w = words(line);
    if (w.empty())
      continue;
    if (w[0] == "part" && w.size() == 11) {
      // Word 2 is the part's name and word 10 the name of its layout. Several parts can share one
      // layout.
      part_layout[w[2]] = w[10];
    } else if (w[0] == "config") {
      // The lines that follow belong to this layout until the next config line. Nesting comes from
      // line order alone.
      current = w[1];
    } else if (w[0] == "register") {
      // Base 0 lets stoul take both "0x" and decimal numbers. The words between the numbers are
      // skipped without a check.
      layouts[current].push_back({static_cast<uint32_t>(std::stoul(w[1], nullptr, 0)),
                                  static_cast<uint32_t>(std::stoul(w[3], nullptr, 0)),
                                  static_cast<uint32_t>(std::stoul(w[5], nullptr, 0)),
                                  {}});
    } else if (w[0] == "switch") {
      // Goes to the latest register, as a value goes to the latest switch. A register line must
      // therefore come before the first switch of a layout, and a switch before its values.
      layouts[current].back().switches.push_back(
          {w[1], w[2], static_cast<uint32_t>(std::stoul(w[4], nullptr, 0)), {}});
    } else if (w[0] == "value") {
      layouts[current].back().switches.back().values.push_back(
          {w[1], w[2], static_cast<uint32_t>(std::stoul(w[3], nullptr, 0))});
    }
  }
}

} // namespace

// Every configuration register, switch and value of the master data is in
// the generated database, through the reader's lookups.
TEST(GeneratedDatabase, ConfigurationAgreesWithTheMasterData) {
  std::map<std::string, std::vector<MasterRegister>> layouts;
  std::map<std::string, std::string> part_layout;
  read_master(layouts, part_layout);
  // The count is checked first because the [] lookups below would add an entry for a part that is
  // missing.
  ASSERT_EQ(part_layout.size(), static_cast<size_t>(MG_PART_COUNT));
  ASSERT_EQ(part_layout["QX5170"], "QX51");
  ASSERT_EQ(part_layout["QX2208"], "QX22");
  int described = 0;
  for (const auto &[part, layout] : part_layout) {
    SCOPED_TRACE(part);
    ASSERT_EQ(ReadResourceFile(part.c_str(), database()), 0);
    auto it = layouts.find(layout);
    // A layout name without a config block is no error: such a part must simply have no registers
    // in the database.
    if (it == layouts.end()) {
      EXPECT_EQ(GetNoOfConfigs(), 0u);
      continue;
    }
    // Counts the parts whose registers were really compared. Without the check at the end, the
    // test would pass with nothing compared if no layout name matched.
    ++described;
    const std::vector<MasterRegister> &regs = it->second;
    ASSERT_EQ(GetNoOfConfigs(), regs.size());
    for (size_t r = 0; r < regs.size(); ++r) {
      const MasterRegister &reg = regs[r];
      EXPECT_EQ(FindConfigAddrN(static_cast<uint32_t>(r + 1)), reg.address);
      // Lookups by address return the first register that matches, so these checks rely on each
      // address occurring once in a layout.
      EXPECT_EQ(FindSetBits(reg.address), reg.setmask);
      EXPECT_EQ(FindDefaultConfigValue(reg.address), reg.defval);
      ASSERT_EQ(FindNoOfDirs(reg.address), reg.switches.size());
      for (size_t s = 0; s < reg.switches.size(); ++s) {
        const MasterSwitch &sw = reg.switches[s];
        EXPECT_EQ(FindDirNameN(static_cast<uint32_t>(s + 1), reg.address), sw.name);
        // FindConfAddr returns the last register with that switch, so a switch name used in two
        // registers of one layout would fail here.
        EXPECT_EQ(FindConfAddr(sw.name), reg.address);
        EXPECT_EQ(FindDirDesc(sw.name), sw.description);
        EXPECT_EQ(FindDirMaskVal(sw.name), sw.mask);
        ASSERT_EQ(FindNoOfDirVals(sw.name), sw.values.size());
        for (size_t v = 0; v < sw.values.size(); ++v) {
          EXPECT_EQ(FindValNameN(static_cast<uint32_t>(v + 1), sw.name), sw.values[v].name);
          EXPECT_EQ(FindDirOptDesc(sw.name, sw.values[v].name), sw.values[v].description);
          EXPECT_EQ(FindDirOptVal(sw.name, sw.values[v].name), sw.values[v].bits);
        }
      }
    }
  }
  EXPECT_GE(described, 4);
}

TEST(GeneratedDatabase, DefaultPartRecord) {
  ASSERT_EQ(ReadResourceFile("qx5170", database()), 0);
  EXPECT_STREQ(GetProcessorName(), "QX5170");
  EXPECT_STREQ(GetFamilyName(), "krenhx");
  EXPECT_EQ(GetProcessorid(), getDvsProcType(376));
  // The flag 4 is the extended mode bit, which goes with the XINST switch below. QX2208 has flag 0
  // and no such switch.
  EXPECT_EQ(GetFlag(), 4u);
  EXPECT_EQ(GetNoOfPages(), 1u);
  EXPECT_EQ(GetNoOfBanks(), 6u);
  EXPECT_EQ(FindConfigAddrN(1), 0x300001u);
  EXPECT_EQ(FindDirOptVal("XINST", "ON"), 0x40u);
  EXPECT_EQ(ReadResourceFile("QX2208", database()), 0);
  EXPECT_EQ(GetFlag(), 0u);
  EXPECT_EQ(ValidateDirective("XINST"), 1);
}

// Garbage and truncated databases give error codes, never a crash (this
// test matters most under the sanitizer build).
TEST(Reader, GarbageAndTruncatedDatabasesDoNotCrash) {
  TempDir dir;
  std::string full = read_file(database());
  ASSERT_GT(full.size(), 10000u);
  // The fixed seed gives the same inputs on every run, so the text number printed on a failure
  // leads back to the same database.
  std::mt19937 rng(12345);
  std::vector<std::string> texts;
  // Cuts the real database at random lengths, from nothing up to the whole file, so that it may
  // end inside any kind of record.
  for (int i = 0; i < 60; ++i)
    texts.push_back(full.substr(0, std::uniform_int_distribution<size_t>(0, full.size())(rng)));
  const char *pieces[] = {"<",
                          ">",
                          "<<",
                          "\n",
                          "\r\n",
                          "RES_FILE_VERSION_INFO_TYPE",
                          "PARTS_INDEX_TYPE",
                          "PART_INFO_TYPE",
                          "CONFIGREG_INFO_TYPE",
                          "SWITCH_INFO_TYPE",
                          "SETTING_VALUE_TYPE",
                          "QX5170",
                          "ffffffff",
                          "0",
                          "7",
                          "-",
                          " ",
                          "\0"};
  for (int i = 0; i < 60; ++i) {
    std::string text;
    // One text in three is plain random bytes. The others open with a valid version record and an
    // index entry for QX5170, as otherwise the reader would give up before it got to the shuffled
    // record pieces.
    if (i % 3 == 0) {
      for (int n = 0; n < 3000; ++n)
        text += static_cast<char>(rng() & 0xff);
    } else {
      text = "<RES_FILE_VERSION_INFO_TYPE>\n<PARTS_INDEX_TYPE><QX5170><" + std::to_string(rng() % 400) + ">\n";
      for (int n = 0; n < 600; ++n)
        text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
    }
    texts.push_back(text);
  }
  // Records whose counts promise far more than the file holds.
  texts.push_back("<RES_FILE_VERSION_INFO_TYPE>\n<PARTS_INDEX_TYPE><QX5170><2d>\n"
                  "<PART_INFO_TYPE><1><X><krenhx><0><0><0><0><0><0><0><0><ffffffff>\n"
                  "<CONFIGREG_INFO_TYPE><1><1><1><ffffffff>\n<SWITCH_INFO_TYPE><S><d><1><ffffffff>\n");
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string path = dir.file("db" + std::to_string(i));
    write_file(path, texts[i]);
    for (const char *part : {"QX5170", "VQ1006", "RF675K", "x"}) {
      int code = ReadResourceFile(part, path);
      // Code 10 is left out of the range because it stands for a missing part name, and a name is
      // given each time.
      EXPECT_TRUE(code == 0 || (code >= 11 && code <= 25)) << i << " " << part << " " << code;
      // Lookups abort without a current record, and there may be none until a read gets as far as
      // a part record. An early failure keeps the record of a previous text, so the lookups may
      // run on that one.
      if (PartInfoPtr != nullptr) {
        // The results do not matter here, only that the lookups survive a half-filled record. With
        // no register the address passed on is 0.
        FindConfigAddrN(1);
        FindNoOfDirs(FindConfigAddrN(1));
        FindNoOfDirVals("S");
        FindValNameN(1, "S");
        FindIsGeneric();
      }
    }
    GetPartsListFile(path);
  }
}
