// Sections: default sections, re-entering sections and attribute conflicts.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "capture.h"
#include "fixture.h"
#include "options/options.h"

using SectionTest = SymtblTest;

TEST_F(SectionTest, DefaultSectionsNamedAfterTheObjectFile) {
  // Only the last part of the object path goes into the section names, with both "/" and "\\"
  // taken as separators. All four paths therefore give the same five names.
  for (const char *object : {"out.o", "obj/out.o", "C:\\obj\\out.o", "/tmp/a/out.o"}) {
    // A second sym_begin_module without a reset is an internal error, so each round starts over.
    // The object file is set before the module begins, since the section names are made there.
    sym_reset_for_tests();
    ofile = object;
    sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
    StdoutCapture capture;
    sym_dump_symtbl();
    EXPECT_EQ(capture.take(), ".section: .tmpdata\n"
                              ".section: .udata_out.o\n"
                              ".section: .idata_out.o\n"
                              ".section: .romdata_out.o\n"
                              ".section: .code_out.o\n")
        << object;
  }

  // Each default section is current and default of its kind; only the
  // temporaries carry an attribute.
  ASSERT_EQ(section_set->count, 5u);
  // The kinds stand in the order in which the sections are created, which is also the order of the
  // dump above.
  const uint32_t kinds[] = {SCN_TMPDATA, SCN_UDATA, SCN_IDATA, SCN_ROMDATA, SCN_CODE};
  int i = 0;
  for (void *r = list_first(section_set); r != nullptr; r = list_next(r), ++i) {
    auto *scn = static_cast<section_t *>(r);
    EXPECT_EQ(scn->kind, kinds[i]);
    EXPECT_EQ(scn->attributes, kinds[i] == SCN_TMPDATA ? SCN_OVERLAY : 0) << scn->name;
    ASSERT_NE(scn->first_record, nullptr);
    EXPECT_EQ(scn->first_record->section, scn);
    EXPECT_EQ(scn->first_record->type, SYM_SECTION);
  }
  EXPECT_STREQ(sym_get_default_code_section()->name, ".code_out.o");
  EXPECT_STREQ(sym_get_current_romdata_scn()->name, ".romdata_out.o");
  EXPECT_STREQ(sym_get_default_udata_scn_name(), ".udata_out.o");
  EXPECT_STREQ(sym_get_default_idata_scn_name(), ".idata_out.o");
  // The name of the current section comes as an allocated copy that the caller has to free. The
  // default name is handed out directly and is not freed here.
  char *udata = sym_get_current_udata_scn_name();
  EXPECT_STREQ(udata, ".udata_out.o");
  EXPECT_NE(udata, sym_get_default_udata_scn_name()); // a copy
  std::free(udata);
}

TEST_F(SectionTest, DataSwitchesAreAllRecordedCodeOnlyTheFirst) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  size_t base = master_records().size();

  symbol_t *d1 = sym_enter_section(SCN_IDATA, "mydata", 0, 0, 0, 0, 0);
  symbol_t *d2 = sym_enter_section(SCN_IDATA, "mydata", 0, 0, 0, 0, 0);
  ASSERT_NE(d1, nullptr);
  ASSERT_NE(d2, nullptr);
  EXPECT_NE(d1, d2);
  EXPECT_EQ(d1->section, d2->section);
  // Both entries share one section, and its first record stays the one from the first entry.
  EXPECT_EQ(d2->section->first_record, d1);
  char *idata = sym_get_current_idata_scn_name();
  EXPECT_STREQ(idata, "mydata");
  std::free(idata);
  EXPECT_EQ(master_records().size(), base + 2);

  // The last two arguments say that an address is given and which. That makes the section
  // absolute. Entering it again without an address is no conflict and leaves 0x200 and the
  // attribute as they are.
  symbol_t *c1 = sym_enter_section(SCN_CODE, "mycode", 0, 0, 0, 1, 0x200);
  symbol_t *c2 = sym_enter_section(SCN_CODE, "mycode", 0, 0, 0, 0, 0);
  // For code the second entry returns the record of the first and adds none: two records for
  // mydata and one for mycode make base + 3.
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(c1->section->address, 0x200u);
  EXPECT_EQ(c1->section->attributes, SCN_ABSOLUTE);
  EXPECT_EQ(master_records().size(), base + 3);

  // Back to the default code section without a name: no record, its first
  // record is returned.
  symbol_t *dc = sym_enter_section(SCN_CODE, nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(dc, sym_get_default_code_section()->first_record);
  EXPECT_EQ(master_records().size(), base + 3);

  // A default data section taken without a name is recorded again.
  symbol_t *di = sym_enter_section(SCN_IDATA, nullptr, 0, 0, 0, 0, 0);
  EXPECT_NE(di, nullptr);
  EXPECT_STREQ(di->name, ".idata_out.o");
  EXPECT_EQ(master_records().size(), base + 4);
  idata = sym_get_current_idata_scn_name();
  EXPECT_STREQ(idata, ".idata_out.o");
  std::free(idata);

  StdoutCapture capture;
  sym_dump_symtbl();
  std::string out = capture.take();
  // The five lines follow from the calls: mydata twice, mycode once, no second line for the
  // default code section, and one more for the default idata section.
  EXPECT_NE(out.find(".section: .code_out.o\n"
                     ".section: mydata\n"
                     ".section: mydata\n"
                     ".section: mycode\n"
                     ".section: .idata_out.o\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(get_error_count(), 0u);
}

TEST_F(SectionTest, ConflictsReportedInOrderAndDefinitionKept) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  sym_enter_section(SCN_IDATA, "conf", 1, 0, 0, 1, 0x100);
  // An entry that repeats the definition has to give the share attribute again but not the
  // address. This one does so and posts nothing.
  section_t *scn = sym_enter_section(SCN_IDATA, "conf", 1, 0, 0, 0, 0)->section;
  EXPECT_EQ(get_error_count(), 0u);

  struct Case {
    uint32_t kind;
    int share, overlay, access, address_given;
    std::vector<int> expected;
  } cases[] = {
      {SCN_IDATA, 1, 0, 0, 1, {1050}}, {SCN_UDATA, 0, 1, 1, 1, {1050, 1054, 1055, 1053, 1052}},
      {SCN_UDATA, 1, 0, 0, 0, {1054}}, {SCN_IDATA, 1, 0, 1, 0, {1055}},
      {SCN_IDATA, 0, 0, 0, 0, {1053}}, {SCN_IDATA, 1, 1, 0, 0, {1052}},
  };
  // Each entry is compared with the definition, a shared idata section at 0x100. An address given
  // again posts 1050, another kind 1054, an access attribute 1055, a missing share 1053 and an
  // added overlay 1052. The second case breaks all five rules and so fixes the order of the
  // messages.
  for (const Case &c : cases) {
    // Every case starts with the diagnostics reset, so its captured text holds only its own
    // numbers.
    cerror_reset_for_tests();
    StdoutCapture capture;
    // The address 0x300 is passed in all cases but counts only with address_given set: the third
    // case passes it without the flag and gets no 1050.
    sym_enter_section(c.kind, "conf", c.share, c.overlay, c.access, c.address_given, 0x300);
    std::string out = capture.take();
    EXPECT_EQ(posted_numbers(out), c.expected) << out;
  }
  EXPECT_EQ(scn->kind, SCN_IDATA);
  EXPECT_EQ(scn->attributes, SCN_SHARE | SCN_ABSOLUTE);
  EXPECT_EQ(scn->address, 0x100u);

  cerror_reset_for_tests();
  StdoutCapture capture;
  // The default code section was already defined when the module began, so an address comes too
  // late even on the first entry by name. It is refused and the attributes stay 0.
  sym_enter_section(SCN_CODE, ".code_out.o", 0, 0, 0, 1, 0x10);
  EXPECT_NE(capture.take().find("Error [1050] section address permitted only at definition\n"),
            std::string::npos);
  EXPECT_EQ(sym_get_default_code_section()->attributes, 0);
}

TEST_F(SectionTest, ActivationRecordSectionName) {
  sym_reset_for_tests();
  sym_begin_module("dir/prog.o", trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  char *name = sym_make_act_rec_scn_name("main");
  // Unlike the default section names, this one keeps the directory: the object name as given to
  // sym_begin_module, a colon and the function's name.
  EXPECT_STREQ(name, "dir/prog.o:main");
  std::free(name);
}

TEST(SectionDeath, MisuseIsAnInternalError) {
  sym_reset_for_tests();
  // No module has begun yet, so there is no section to return or to enter.
  EXPECT_DEATH(sym_get_default_code_section(), "Internal compiler error");
  EXPECT_DEATH(sym_get_current_udata_scn_name(), "Internal compiler error");
  EXPECT_DEATH(sym_enter_section(SCN_IDATA, "x", 0, 0, 0, 0, 0), "Internal compiler error");
  ofile = "out.o";
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  // 5 is not a section kind. It is refused both when the default section is asked for and when a
  // name is given.
  EXPECT_DEATH(sym_enter_section(5, nullptr, 0, 0, 0, 0, 0), "Internal compiler error");
  EXPECT_DEATH(sym_enter_section(5, "five", 0, 0, 0, 0, 0), "Internal compiler error");
  EXPECT_DEATH(sym_make_act_rec_scn_name(nullptr), "Internal compiler error");
  // The death checks ran in child processes, so the module begun above is still open here and must
  // be reset before the next one begins.
  sym_reset_for_tests();
  sym_begin_module("", trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  EXPECT_DEATH(sym_make_act_rec_scn_name("f"), "Internal compiler error");
  sym_reset_for_tests();
  // The limit is on the name without its directory: the path has 259 characters but its last part
  // 255, which is accepted. With 256 the module does not begin.
  ofile = "dir/" + std::string(255, 'o');
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC),
                   nullptr); // 255 characters still fit
  // ".udata_" has 7 characters, so the section's name has 262 and nothing was cut off.
  EXPECT_EQ(std::strlen(sym_get_default_udata_scn_name()), 7u + 255u);
  sym_reset_for_tests();
  ofile = std::string(256, 'o');
  EXPECT_DEATH(sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr),
               "Internal compiler error");
  sym_reset_for_tests();
}

TEST_F(SectionTest, ManyNamedSectionsAreFoundAgainInTheirModuleOnly) {
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  std::vector<section_t *> first;
  for (int i = 0; i < 60; ++i) {
    std::string name = "s" + std::to_string(i);
    first.push_back(sym_enter_section(SCN_UDATA, name.c_str(), 0, 0, 0, 0, 0)->section);
  }
  // Going backwards, the section looked for is at first not the one entered last but one from
  // deeper in the set each time after s59, and all must be the very same sections as before.
  for (int i = 59; i >= 0; --i) {
    std::string name = "s" + std::to_string(i);
    EXPECT_EQ(sym_enter_section(SCN_UDATA, name.c_str(), 0, 0, 0, 0, 0)->section, first[i]) << name;
  }
  // The default sections are named ones too.
  EXPECT_EQ(sym_enter_section(SCN_CODE, sym_get_default_code_section()->name, 0, 0, 0, 0, 0)->section,
            sym_get_default_code_section());
  // 60 named sections and the 5 default ones; the 61 entries that found an existing section added
  // none.
  EXPECT_EQ(section_set->count, 65u);

  // A new module starts with its own sections, whatever the names.
  sym_reset_for_tests();
  sym_begin_module(cfg_current().object_file, trnGetDefaultRange(cfg_current(), RAM_LOC), nullptr);
  section_t *again = sym_enter_section(SCN_UDATA, "s7", 0, 0, 0, 0, 0)->section;
  // Five default sections and a new s7. Had the old module's s7 been found, the set would have
  // stayed at 5.
  EXPECT_EQ(section_set->count, 6u);
  EXPECT_EQ(static_cast<section_t *>(list_last(section_set)), again);
  EXPECT_EQ(sym_enter_section(SCN_UDATA, "s7", 0, 0, 0, 0, 0)->section, again);
}
