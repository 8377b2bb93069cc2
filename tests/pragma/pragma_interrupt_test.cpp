// #pragma interrupt and interruptlow: function, temporaries section, save
// and nosave lists with their flag words and diagnostics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cerror.h"
#include "driver/cmdline.h"
#include "front/pragma_record.h"
#include "pragma_fixture.h"

namespace {

using InterruptPragma = PragmaTest;

TEST_F(InterruptPragma, FunctionPriorityAndTemporariesSection) {
  semval_t r = one("#pragma interrupt isr\n");
  EXPECT_EQ(r.w[PRAGMA_W_KIND], PRAGMA_INTERRUPT);
  EXPECT_EQ(record_text(r, PRAGMA_W_FUNCTION), "isr");
  EXPECT_EQ(record_text(r, PRAGMA_W_NAME), "<null>");
  EXPECT_EQ(r.w[PRAGMA_W_HIGH_PRIORITY], 1);
  EXPECT_EQ(r.w[PRAGMA_W_SECTION_SAVE], 0);

  r = one("#pragma interruptlow low_isr low_tmp\n");
  EXPECT_EQ(record_text(r, PRAGMA_W_FUNCTION), "low_isr");
  EXPECT_EQ(record_text(r, PRAGMA_W_NAME), "low_tmp");
  EXPECT_EQ(r.w[PRAGMA_W_HIGH_PRIORITY], 0);
  EXPECT_EQ(get_error_count() + get_warning_count(), 0u);
}

TEST_F(InterruptPragma, SaveListSetsFlagsAndRecordsOtherItems) {
  std::string shown;
  // PROD is a managed location: it sets a flag and is called redundant, but the flag stays set.
  // The name myvar is not managed, so it goes to the item list without a diagnostic.
  semval_t r = one("#pragma interrupt isr save=PROD,myvar\n", &shown);
  EXPECT_EQ(posted_in(shown), (std::vector<Posted>{{1, 2074}}));
  EXPECT_NE(shown.find("location PROD specified in the interrupt save list is redundant"), std::string::npos);
  EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), std::vector<int>{SAVE_PROD});
  EXPECT_EQ(save_items(r), std::vector<std::string>{"symbol:myvar"});
  EXPECT_EQ(r.w[PRAGMA_W_SECTION_SAVE], 0);
}

TEST_F(InterruptPragma, EachLocationNameSetsItsSaveWord) {
  struct Case {
    const char *name;
    int word; // -1: nothing is set
  };
  // The low and high halves set the word of the whole register, so FSR0L and FSR0H both give
  // SAVE_FSR0. The last five names are known but have no save word.
  const Case cases[] = {
      {"WREG", SAVE_WREG},
      {"BSR", SAVE_BSR},
      {"FSR0", SAVE_FSR0},
      {"FSR0L", SAVE_FSR0},
      {"FSR0H", SAVE_FSR0},
      {"FSR2", SAVE_FSR2},
      {"FSR2L", SAVE_FSR2},
      {"FSR2H", SAVE_FSR2},
      {"PRODL", SAVE_PROD},
      {"PRODH", SAVE_PROD},
      {"TBLPTR", SAVE_TBLPTR},
      {"TBLPTRL", SAVE_TBLPTR},
      {"TBLPTRH", SAVE_TBLPTR},
      {"TABLAT", SAVE_TABLAT},
      {"PCLATH", SAVE_PCLATH},
      {"__RETVAL0", SAVE_MATH_DATA},
      {"STATUS", -1},
      {"FSR1", -1},
      {"FSR1L", -1},
      {"FSR1H", -1},
      {"PCL", -1},
  };
  for (const Case &c : cases) {
    std::string shown;
    semval_t r = one(std::string("#pragma interruptlow f save=") + c.name + "\n", &shown);
    std::vector<int> want;
    if (c.word >= 0)
      want.push_back(c.word);
    EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), want) << c.name;
    // A known name draws the redundancy warning even when it sets no flag, and it never becomes a
    // save item. This tells STATUS apart from an ordinary symbol, which would be listed silently.
    EXPECT_EQ(numbers_in(shown), std::vector<int>{2074}) << c.name;
    EXPECT_TRUE(save_items(r).empty()) << c.name;
  }
}

TEST_F(InterruptPragma, UpperLatchesAreRedundantOnlyInTheLargeModel) {
  std::string shown;
  // SetUp chose the small model, in which saving the upper latches is not redundant, so nothing is
  // posted.
  semval_t r = one("#pragma interrupt isr save=TBLPTRU, PCLATU\n", &shown);
  EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), (std::vector<int>{SAVE_TBLPTRU, SAVE_PCLATU}));
  EXPECT_EQ(shown, "");

  // Only the warnings depend on the model; the flags are the same in both. SetUp and TearDown put
  // the small model back for other tests.
  memory_model = MEMORY_MODEL_LARGE;
  r = one("#pragma interrupt isr save=TBLPTRU, PCLATU\n", &shown);
  EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), (std::vector<int>{SAVE_TBLPTRU, SAVE_PCLATU}));
  EXPECT_EQ(numbers_in(shown), (std::vector<int>{2074, 2074}));
}

TEST_F(InterruptPragma, SectionFormSavesFlagSectionsOrRecordsASectionItem) {
  std::string shown;
  semval_t r = one("#pragma interrupt isr save=section(\"MATH_DATA\")\n", &shown);
  EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), std::vector<int>{SAVE_MATH_DATA});
  EXPECT_EQ(numbers_in(shown), std::vector<int>{2074});
  EXPECT_EQ(r.w[PRAGMA_W_SECTION_SAVE], 1);
  EXPECT_TRUE(save_items(r).empty());

  r = one("#pragma interrupt isr save=section(\".tmpdata\"), section(\"mysec\"), a\n", &shown);
  EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), std::vector<int>{SAVE_TMPDATA});
  EXPECT_EQ(numbers_in(shown), std::vector<int>{2074});
  EXPECT_EQ(r.w[PRAGMA_W_SECTION_SAVE], 1);
  // The list is newest first, so the symbol a, written last, comes before mysec. The .tmpdata
  // section is missing because it became a flag.
  EXPECT_EQ(save_items(r), (std::vector<std::string>{"symbol:a", "section:mysec"}));

  // Without its parenthesis the word section is just a symbol.
  r = one("#pragma interrupt isr save=section, MATH_DATA\n", &shown);
  // MATH_DATA is special only as a quoted section name. As a bare word it is recorded as a symbol,
  // with no flag and no warning.
  EXPECT_EQ(save_items(r), (std::vector<std::string>{"symbol:MATH_DATA", "symbol:section"}));
  EXPECT_EQ(r.w[PRAGMA_W_SECTION_SAVE], 0);
  EXPECT_EQ(shown, "");
}

TEST_F(InterruptPragma, NosaveOfShadowedRegistersDependsOnPriority) {
  std::string shown;
  semval_t r = one("#pragma interruptlow isr nosave=WREG, BSR, STATUS\n", &shown);
  EXPECT_EQ(set_flags(r, PRAGMA_W_NOSAVE, NOSAVE_FLAG_COUNT),
            (std::vector<int>{NOSAVE_WREG, NOSAVE_BSR, NOSAVE_STATUS}));
  EXPECT_EQ(shown, "");

  // For a high priority function WREG is dropped from the list with a warning, so no flag may
  // remain.
  r = one("#pragma interrupt isr nosave=WREG\n", &shown);
  EXPECT_TRUE(set_flags(r, PRAGMA_W_NOSAVE, NOSAVE_FLAG_COUNT).empty());
  EXPECT_EQ(posted_in(shown), (std::vector<Posted>{{1, 2076}}));
  EXPECT_NE(shown.find("WREG ignored in the interrupt nosave list, as it is preserved via shadow register"),
            std::string::npos);
}

TEST_F(InterruptPragma, NosaveNamesAndSections) {
  std::string shown;
  semval_t r = one("#pragma interrupt isr nosave=FSR0L, PRODH, TBLPTR, TBLPTRU, TABLAT, __RETVAL0, PCLATH, "
                   "PCLATU, section(\".tmpdata\")\n",
                   &shown);
  // The expected order is that of the flag indices and not of the source line: .tmpdata is written
  // last but appears before the math data. FSR0L and PRODH again stand for their whole registers.
  EXPECT_EQ(set_flags(r, PRAGMA_W_NOSAVE, NOSAVE_FLAG_COUNT),
            (std::vector<int>{NOSAVE_FSR0, NOSAVE_PROD, NOSAVE_TBLPTR, NOSAVE_TBLPTRU, NOSAVE_TABLAT,
                              NOSAVE_TMPDATA, NOSAVE_MATH_DATA, NOSAVE_PCLATH, NOSAVE_PCLATU}));
  EXPECT_EQ(shown, "");

  // FSR2, foo and data1 each post 2077, yet MATH_DATA after them still sets its flag, so a refused
  // name does not end the list. FSR2 can be saved but is not accepted here.
  r = one("#pragma interrupt isr nosave=FSR2, foo, section(\"data1\"), section(\"MATH_DATA\")\n", &shown);
  EXPECT_EQ(set_flags(r, PRAGMA_W_NOSAVE, NOSAVE_FLAG_COUNT), std::vector<int>{NOSAVE_MATH_DATA});
  EXPECT_EQ(numbers_in(shown), (std::vector<int>{2077, 2077, 2077}));
  EXPECT_NE(shown.find("data1 is not a valid compiler managed resource"), std::string::npos);
  // The section form in the nosave list makes no section-save mark.
  EXPECT_EQ(r.w[PRAGMA_W_SECTION_SAVE], 0);
}

TEST_F(InterruptPragma, SavedAndNotSavedIsAnErrorAfterTheRedundancyWarning) {
  std::string shown;
  // The conflict is found by location and not by spelling, since PRODL maps to PROD. The error
  // does not clear anything: the record arrives with both flags set.
  semval_t r = one("#pragma interrupt isr save=PROD nosave=PRODL\n", &shown);
  EXPECT_EQ(posted_in(shown), (std::vector<Posted>{{1, 2074}, {1, 1228}}));
  EXPECT_NE(shown.find("PRODL cannot be specified in both interrupt save= and nosave= clauses"),
            std::string::npos);
  EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), std::vector<int>{SAVE_PROD});
  EXPECT_EQ(set_flags(r, PRAGMA_W_NOSAVE, NOSAVE_FLAG_COUNT), std::vector<int>{NOSAVE_PROD});

  // The math data saved by name and left out by section conflict as well.
  one("#pragma interruptlow isr save=__RETVAL0 nosave=section(\"MATH_DATA\")\n", &shown);
  // The name __RETVAL0 and the section MATH_DATA share one location, so mixing the two forms does
  // not hide the conflict.
  EXPECT_EQ(numbers_in(shown), (std::vector<int>{2074, 1228}));
}

TEST_F(InterruptPragma, MalformedLines) {
  struct Case {
    const char *text;
    bool record; // whether a record still reaches the parser
    std::vector<int> posted;
  };
  // A missing function name posts 1018 and gives no record. A list item of the wrong kind posts
  // 1017 but keeps the record, while leftover text posts 1020 and drops it. The last row shows
  // that save= must come before nosave=: in the other order it is leftover text.
  const Case cases[] = {
      {"#pragma interrupt\n", false, {1018}},
      {"#pragma interrupt 5\n", false, {1018}},
      {"#pragma interrupt isr foo bar\n", false, {1020}},
      {"#pragma interrupt isr save=PROD junk\n", false, {2074, 1020}},
      {"#pragma interrupt isr save\n", true, {}},
      {"#pragma interrupt isr save PROD\n", true, {1002}},
      {"#pragma interrupt isr save=a, 5, b\n", true, {1017}},
      {"#pragma interrupt isr save=section(x)\n", false, {1002, 1020}},
      {"#pragma interrupt isr save=section(\"s\" x\n", false, {1002, 1020}},
      {"#pragma interrupt isr nosave\n", true, {}},
      {"#pragma interrupt isr nosave PROD\n", false, {1002}},
      {"#pragma interrupt isr nosave=PROD, 7\n", true, {1017}},
      {"#pragma interrupt isr nosave=PROD x\n", false, {1020}},
      {"#pragma interrupt isr nosave=section(\"s\" PROD\n", false, {1002, 1020}},
      {"#pragma interrupt isr nosave=PROD save=PROD\n", false, {1020}},
  };
  for (const Case &c : cases) {
    PragmaScan s = run(std::string(c.text) + "after\n");
    EXPECT_EQ(s.pragmas.size(), c.record ? 1u : 0u) << c.text;
    EXPECT_EQ(numbers_in(s.shown), c.posted) << c.text << s.shown;
    ASSERT_EQ(s.others.size(), 1u) << c.text;
    EXPECT_EQ(word_text(s.others[0]), "after") << c.text;
    EXPECT_EQ(s.others[0].line, 2) << c.text;
  }
}

TEST_F(InterruptPragma, ItemsBeforeAnAbandonedListStay) {
  std::string shown;
  // The number 5 ends the list with 1017. Both a and WREG were already taken and stay, while b
  // after the fault is never read.
  semval_t r = one("#pragma interrupt isr save=a, WREG, 5, b\n", &shown);
  EXPECT_EQ(save_items(r), std::vector<std::string>{"symbol:a"});
  EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), std::vector<int>{SAVE_WREG});
  EXPECT_EQ(numbers_in(shown), (std::vector<int>{2074, 1017}));
}

TEST_F(InterruptPragma, ManagedLocationTableHasTwentyFourNames) {
  int n = 0;
  // The table ends with a null pointer, so a new name must go before it, and the count below
  // changes with it.
  while (compiler_managed_locations[n] != nullptr)
    ++n;
  EXPECT_EQ(n, 24);
  EXPECT_STREQ(compiler_managed_locations[0], "PROD");
  // The fixed positions pin the order of the table as well as its length; index 23 is the last
  // name before the null.
  EXPECT_STREQ(compiler_managed_locations[13], "__RETVAL0");
  EXPECT_STREQ(compiler_managed_locations[23], "PCL");
}

} // namespace
