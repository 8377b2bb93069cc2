// The traditional build's interrupt save= and nosave= lists: its 23
// compiler-managed locations (without the extended build's result area),
// STATUS in both lists, and the save/nosave conflict of a register kept
// in the shadow registers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/cmdline.h"
#include "front/pragma_record.h"
#include "pragma_fixture.h"

namespace {

using TraditionalInterruptPragma = PragmaTest;

TEST_F(TraditionalInterruptPragma, ManagedLocationsAreTwentyThreeRegisters) {
  std::vector<std::string> names;
  // The table ends with a null pointer instead of carrying a length, so the walk depends on that
  // terminator.
  for (const char *const *p = compiler_managed_locations; *p != nullptr; ++p)
    names.push_back(*p);
  EXPECT_EQ(names, (std::vector<std::string>{"PROD",    "PRODL",   "PRODH",  "TABLAT", "TBLPTR", "TBLPTRL",
                                             "TBLPTRH", "TBLPTRU", "PCLATH", "PCLATU", "STATUS", "WREG",
                                             "BSR",     "FSR0",    "FSR0L",  "FSR0H",  "FSR1",   "FSR1L",
                                             "FSR1H",   "FSR2",    "FSR2L",  "FSR2H",  "PCL"}));
}

TEST_F(TraditionalInterruptPragma, EachSaveNameSetsItsWord) {
  struct Case {
    const char *item;
    int word;          // -1: no flag word is set
    bool redundant;    // warning 2074
    const char *saved; // the save item it becomes, or ""
  };
  // Naming one part of a register sets the flag of the whole: FSR0H gives SAVE_FSR0 and PRODH
  // gives SAVE_PROD. FSR1 and PCL draw the warning without setting a flag, while __RETVAL0 is kept
  // as an ordinary symbol to save.
  const Case cases[] = {
      {"STATUS", SAVE_STATUS, true, ""},
      {"WREG", SAVE_WREG, true, ""},
      {"BSR", SAVE_BSR, true, ""},
      {"FSR0H", SAVE_FSR0, true, ""},
      {"FSR2L", SAVE_FSR2, true, ""},
      {"PRODH", SAVE_PROD, true, ""},
      {"TBLPTRL", SAVE_TBLPTR, true, ""},
      {"TABLAT", SAVE_TABLAT, true, ""},
      {"PCLATH", SAVE_PCLATH, true, ""},
      {"TBLPTRU", SAVE_TBLPTRU, false, ""},
      {"PCLATU", SAVE_PCLATU, false, ""},
      {"section(\"MATH_DATA\")", SAVE_MATH_DATA, true, ""},
      {"section(\".tmpdata\")", SAVE_TMPDATA, true, ""},
      {"FSR1", -1, true, ""},
      {"FSR1H", -1, true, ""},
      {"PCL", -1, true, ""},
      // Only the extended build's library has a result area of this name.
      {"__RETVAL0", -1, false, "symbol:__RETVAL0"},
  };
  for (const Case &c : cases) {
    std::string shown;
    semval_t r = one(std::string("#pragma interruptlow f save=") + c.item + "\n", &shown);
    // Holds one flag at most. The row for FSR0H expects {SAVE_FSR0}, message 2074 and no save
    // item; the row for FSR1 expects an empty flag list.
    std::vector<int> want;
    if (c.word >= 0)
      want.push_back(c.word);
    EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), want) << c.item;
    EXPECT_EQ(numbers_in(shown), c.redundant ? std::vector<int>{2074} : std::vector<int>{}) << c.item;
    std::vector<std::string> items;
    if (*c.saved != '\0')
      items.push_back(c.saved);
    EXPECT_EQ(save_items(r), items) << c.item;
  }
  // The upper latches are redundant in the large model.
  memory_model = MEMORY_MODEL_LARGE;
  // The table has to run before the model changes, because its TBLPTRU row expects no warning.
  std::string shown;
  semval_t r = one("#pragma interrupt isr save=TBLPTRU\n", &shown);
  // The warning does not cancel the request: the flag is still recorded.
  EXPECT_EQ(set_flags(r, PRAGMA_W_SAVE, SAVE_FLAG_COUNT), std::vector<int>{SAVE_TBLPTRU});
  EXPECT_EQ(numbers_in(shown), std::vector<int>{2074});
}

TEST_F(TraditionalInterruptPragma, NosaveNames) {
  struct Case {
    const char *text;
    std::vector<int> nosave;
    std::vector<int> messages;
  };
  const Case cases[] = {
      {"#pragma interruptlow f nosave=STATUS, BSR, WREG\n", {NOSAVE_WREG, NOSAVE_BSR, NOSAVE_STATUS}, {}},
      {"#pragma interrupt f nosave=STATUS\n", {}, {2076}},
      {"#pragma interrupt f nosave=FSR0L, PRODH, TBLPTRH, TBLPTRU, TABLAT, PCLATH, PCLATU, "
       "section(\"MATH_DATA\"), section(\".tmpdata\")\n",
       {NOSAVE_FSR0, NOSAVE_PROD, NOSAVE_TBLPTR, NOSAVE_TBLPTRU, NOSAVE_TABLAT, NOSAVE_TMPDATA, NOSAVE_MATH_DATA,
        NOSAVE_PCLATH, NOSAVE_PCLATU},
       {}},
      {"#pragma interrupt f nosave=FSR2, FSR1, PCL, __RETVAL0\n", {}, {2077, 2077, 2077, 2077}},
  };
  for (const Case &c : cases) {
    std::string shown;
    semval_t r = one(c.text, &shown);
    EXPECT_EQ(set_flags(r, PRAGMA_W_NOSAVE, NOSAVE_FLAG_COUNT), c.nosave) << c.text;
    EXPECT_EQ(numbers_in(shown), c.messages) << c.text;
  }
}

TEST_F(TraditionalInterruptPragma, SavedAndNotSavedIsAnError) {
  struct Case {
    const char *text;
    std::vector<int> messages;
  };
  // Messages come in the order save=, nosave=, conflict. For WREG in both lists of a plain
  // interrupt that is 2074, then 2076, then 1228. The last row names two different registers, so
  // 1228 is absent.
  const Case cases[] = {
      {"#pragma interruptlow f save=STATUS nosave=STATUS\n", {2074, 1228}},
      {"#pragma interruptlow f save=section(\"MATH_DATA\") nosave=section(\"MATH_DATA\")\n", {2074, 1228}},
      // A shadowed register is not left out, yet naming it in both lists
      // is still an error.
      {"#pragma interrupt f save=WREG nosave=WREG\n", {2074, 2076, 1228}},
      {"#pragma interrupt f save=PROD nosave=STATUS\n", {2074, 2076}},
  };
  for (const Case &c : cases) {
    std::string shown;
    one(c.text, &shown);
    EXPECT_EQ(numbers_in(shown), c.messages) << c.text;
  }
  // The numbers alone cannot show which register the conflict message names, so its wording is
  // checked once here.
  std::string shown;
  one("#pragma interrupt f save=BSR nosave=BSR\n", &shown);
  EXPECT_NE(shown.find("BSR cannot be specified in both interrupt save= and nosave= clauses"), std::string::npos);
}

} // namespace
