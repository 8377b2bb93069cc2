// The configuration data sections: one absolute romdata section with one
// initialized byte per touched configuration byte, after which the romdata
// section current before is current again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "common/cerror.h"
#include "driver/cmdline.h"
#include "front/config_info.h"
#include "driver/driver.h"
#include "symbols/initializer.h"
#include "front/pragma_config.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "target/target.h"

namespace {

class ConfigSections : public ::testing::Test {
protected:
  void SetUp() override {
    cerror_reset_for_tests();
    sym_reset_for_tests();
    config_reset_for_tests();
    set_default_range(cfg_settings(), ROM_LOC, NEAR_RANGE);
    // The section names expected below end in "_x.o": the file name goes into them without its
    // directory.
    ofile = "build/x.o";
    pos_set_file("x.c");
    pos_set_line(30);
    // Built only if no earlier code has set this global type; the configuration variables and the
    // _configuration symbol need a character type.
    if (char_type == nullptr) {
      char_type = type_create();
      char_type->type = BASIC_TYPE;
      char_type->data.bt = BT_CHAR;
      char_type->data2 = TYPE_SIGNED;
      char_type->location = RAM_LOC;
      char_type->range = FAR_RANGE;
    }
    sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
    processor = 376;
    SetProcessor(processor);
    // Comes after SetProcessor so that tgt_current() describes part 376 when the table is chosen.
    pragma_config_initialize(tgt_current());
  }
  void TearDown() override {
    sym_reset_for_tests();
    config_reset_for_tests();
    cerror_reset_for_tests();
    ofile.clear();
  }

  // The byte of the selected table at `address`.
  config_byte &byte_at(uint32_t address) {
    // Returns a reference into the global table, so changes made through it are what the generator
    // sees.
    for (unsigned int i = 0; i < number_of_config_bytes; ++i)
      if (config_bytes[i].address == address)
        return config_bytes[i];
    // The test is marked as failed but runs on, so a valid reference is still needed; this relies
    // on the table having at least one byte.
    ADD_FAILURE() << "no configuration byte at " << address;
    return config_bytes[0];
  }

  // Applies one setting the way the translator does.
  void apply(uint32_t address, uint8_t mask, uint8_t bits) {
    config_byte &b = byte_at(address);
    // `bits` must already be in position and lie inside `mask`. From the default 0x07, mask 0x0f
    // with bits 0x02 gives 0x02, and then mask 0x40 with bits 0x40 gives 0x42.
    b.value = static_cast<uint8_t>((b.value & ~mask) | bits);
    // Marks the bits as chosen even when the value does not change; this is what makes a byte
    // count as touched.
    b.specified |= mask;
  }

  // The master records from `first` on.
  std::vector<symbol_t *> records_from(size_t first) {
    // The list stores pointers to symbols, so each element is read through a symbol_t **.
    std::vector<symbol_t *> v;
    size_t i = 0;
    for (void *r = list_first(master_symbol_list); r != nullptr; r = list_next(r), ++i)
      if (i >= first)
        v.push_back(*static_cast<symbol_t **>(r));
    return v;
  }

  // Read before the generator runs, the count is the index of the first record it will add.
  size_t master_count() { return master_symbol_list->count; }
};

TEST_F(ConfigSections, TwoTouchedBytesGiveTwoSectionsThenThePreviousRomdata) {
  apply(0x300001, 0x0f, 0x02); // OSC=HS
  apply(0x300001, 0x40, 0x40); // FCMEN=ON: same byte, same section
  apply(0x300002, 0x01, 0x00); // PWRT=ON
  size_t before = master_count();
  pragma_config_generate_info(ofile, trnGetDefaultRange(cfg_current(), ROM_LOC));
  EXPECT_EQ(get_error_count(), 0u);

  std::vector<symbol_t *> r = records_from(before);
  // A section and a variable for each of the two bytes, then the romdata section made current
  // again. The two settings at 0x300001 share one pair.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0]->type, SYM_SECTION);
  EXPECT_STREQ(r[0]->name, ".config_300001_x.o");
  EXPECT_EQ(r[0]->section->kind, SCN_ROMDATA);
  EXPECT_EQ(r[0]->section->attributes, SCN_ABSOLUTE);
  EXPECT_EQ(r[0]->section->address, 0x300001u);

  EXPECT_EQ(r[1]->type, VARIABLE);
  EXPECT_STREQ(r[1]->name, "__config_0");
  EXPECT_EQ(r[1]->nesting_level, 0u);
  ASSERT_NE(r[1]->data.var.init, nullptr);
  EXPECT_EQ(r[1]->data.var.init->type, VALUE_INITIALIZER);
  EXPECT_EQ(r[1]->data.var.init->data.value, 0x42); // default 0x07: OSC and FCMEN set
  EXPECT_EQ(r[1]->data.var.init->next, nullptr);
  EXPECT_EQ(r[1]->data.var.type->location, ROM_LOC);
  EXPECT_EQ(sym_lookup_sym("__config_0", 2), r[1]); // declared at file scope

  EXPECT_STREQ(r[2]->name, ".config_300002_x.o");
  EXPECT_EQ(r[2]->section->address, 0x300002u);
  EXPECT_STREQ(r[3]->name, "__config_1");
  // Only bit 0 was cleared by PWRT; bits 1 to 4 keep their defaults, since a whole byte is emitted
  // and not just the chosen bits.
  EXPECT_EQ(r[3]->data.var.init->data.value, 0x1e);

  EXPECT_EQ(r[4]->type, SYM_SECTION);
  EXPECT_STREQ(r[4]->name, ".romdata_x.o");
  EXPECT_STREQ(sym_get_current_romdata_scn()->name, ".romdata_x.o");
}

TEST_F(ConfigSections, UserRomdataSectionIsCurrentAgainWithItsAttributes) {
  // The user's section is overlay, access and absolute at 0x4000, the attributes read back at the
  // end.
  sym_enter_section(SCN_ROMDATA, "tables", 0, 1, 1, 1, 0x4000);
  apply(0x30000b, 0x20, 0x00);
  size_t before = master_count();
  pragma_config_generate_info(ofile, trnGetDefaultRange(cfg_current(), ROM_LOC));
  EXPECT_EQ(get_error_count() + get_warning_count(), 0u); // no attribute conflict
  std::vector<symbol_t *> r = records_from(before);
  // The configuration section, its variable and then "tables" again.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_STREQ(r[0]->name, ".config_30000b_x.o");
  EXPECT_STREQ(r[2]->name, "tables");
  section_t *current = sym_get_current_romdata_scn();
  EXPECT_STREQ(current->name, "tables");
  EXPECT_EQ(current->attributes, SCN_OVERLAY | SCN_ACCESS | SCN_ABSOLUTE);
  EXPECT_EQ(current->address, 0x4000u);
}

TEST_F(ConfigSections, NoTouchedByteMakesNoConfigurationSection) {
  size_t before = master_count();
  pragma_config_generate_info(ofile, trnGetDefaultRange(cfg_current(), ROM_LOC));
  // Other records may be added, so only the names are checked.
  for (symbol_t *s : records_from(before))
    EXPECT_EQ(std::string(s->name).rfind(".config_", 0), std::string::npos) << s->name;
  // Searches the section set as well, since a section could exist there without a master record.
  for (void *s = list_first(section_set); s != nullptr; s = list_next(s))
    EXPECT_EQ(std::string(static_cast<section_t *>(s)->name).rfind(".config_", 0), std::string::npos);
  EXPECT_STREQ(sym_get_current_romdata_scn()->name, ".romdata_x.o");
}

TEST_F(ConfigSections, ConfigurationDeclarationConflictPointsAtIt) {
  symbol_t *decl = sym_create_symbol("_configuration", char_type, EXTERNAL_LINKAGE, NO_SCLASS);
  sym_declare_symbol(decl, 1, 12, "config.h");
  // The conflict needs both a touched byte and the declaration; the last test has only the
  // declaration and expects no error.
  apply(0x300001, 0x0f, 0x02);
  size_t before = master_count();
  StdoutCapture capture;
  pragma_config_generate_info(ofile, trnGetDefaultRange(cfg_current(), ROM_LOC));
  std::string shown = capture.take();
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_NE(shown.find("config.h:12:Error [1226] cannot specify both #pragma config and _CONFIG_DECL macro"),
            std::string::npos)
      << shown;
  // The position is put back, and nothing is made.
  EXPECT_EQ(yyfilename, "x.c");
  // The file and line set in SetUp, although the error was reported at another position.
  EXPECT_EQ(yylineno, 30);
  // An unchanged count shows that not even the romdata section was entered again.
  EXPECT_EQ(master_count(), before);
}

TEST_F(ConfigSections, ConfigurationDeclarationWithoutPragmaIsNoConflict) {
  symbol_t *decl = sym_create_symbol("_configuration", char_type, EXTERNAL_LINKAGE, NO_SCLASS);
  sym_declare_symbol(decl, 1, 12, "config.h");
  pragma_config_generate_info(ofile, trnGetDefaultRange(cfg_current(), ROM_LOC));
  EXPECT_EQ(get_error_count(), 0u);
}

} // namespace
