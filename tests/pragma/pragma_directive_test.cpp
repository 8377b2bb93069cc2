// #pragma lines read through the real scanner: section, tmpdata, varlocate,
// list and unknown pragmas, and the line count around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cerror.h"
#include "front/cparse.h"
#include "front/pragma_record.h"
#include "pragma_fixture.h"
#include "front/varlocate.h"

namespace {

using SectionPragma = PragmaTest;

// A section pragma and the record words it must give.
struct SectionCase {
  const char *text;
  int section_kind;
  const char *name; // "<null>" for the default section
  int overlay;
  int access;
  int has_address;
  uint32_t address;
  std::vector<int> posted;
};

TEST_F(SectionPragma, RecordsKindNameAttributesAndAddress) {
  const SectionCase cases[] = {
      {"#pragma code\n", 1, "<null>", 0, 0, 0, 0, {}},
      {"#pragma idata\n", 2, "<null>", 0, 0, 0, 0, {}},
      {"#pragma udata overlay access buf\n", 3, "buf", 1, 1, 0, 0, {}},
      {"#pragma udata access overlay buf\n", 3, "buf", 1, 1, 0, 0, {}},
      {"#pragma romdata tbl=0x1000\n", 4, "tbl", 0, 0, 1, 0x1000, {}},
      {"#pragma romdata tbl = 4096\n", 4, "tbl", 0, 0, 1, 4096, {}},
      {"#pragma romdata tbl=010\n", 4, "tbl", 0, 0, 1, 8, {}}, // leading 0: octal
      {"#pragma code isr_code = 0x8UL\n", 1, "isr_code", 0, 0, 1, 8, {}},
      // Beyond 32 bits: held at the largest value, with the warning of any
      // constant too large.
      {"#pragma code big = 0x1FFFFFFFF\n", 1, "big", 0, 0, 1, 0xffffffffu, {2078}},
      {"#pragma idata overlay overlay x\n", 2, "x", 1, 0, 0, 0, {1014}},
      {"#pragma udata access access access y\n", 3, "y", 0, 1, 0, 0, {1014, 1014}},
  };
  for (const SectionCase &c : cases) {
    std::string shown;
    semval_t r = one(c.text, &shown);
    EXPECT_EQ(r.w[PRAGMA_W_KIND], PRAGMA_SECTION) << c.text;
    EXPECT_EQ(r.w[PRAGMA_W_SECTION_KIND], c.section_kind) << c.text;
    EXPECT_EQ(record_text(r, PRAGMA_W_NAME), c.name) << c.text;
    EXPECT_EQ(r.w[PRAGMA_W_OVERLAY], c.overlay) << c.text;
    EXPECT_EQ(r.w[PRAGMA_W_SHARE], 0) << c.text;
    EXPECT_EQ(r.w[PRAGMA_W_ACCESS], c.access) << c.text;
    EXPECT_EQ(r.w[PRAGMA_W_HAS_ADDRESS], c.has_address) << c.text;
    EXPECT_EQ(static_cast<uint32_t>(r.w[PRAGMA_W_ADDRESS]), c.address) << c.text;
    EXPECT_EQ(numbers_in(shown), c.posted) << c.text;
  }
}

TEST_F(SectionPragma, RedundantAttributeNamesTheWord) {
  std::string shown;
  one("#pragma idata overlay overlay x\n", &shown);
  EXPECT_NE(shown.find("redundant attribute specifier declaring section 'overlay'"), std::string::npos) << shown;
}

TEST_F(SectionPragma, MalformedLinesPost1013AndGiveNoRecord) {
  const char *cases[] = {
      "#pragma code =0x200\n",     // no name
      "#pragma udata overlay\n",   // attributes but no name
      "#pragma udata buf junk\n",  // text after the name
      "#pragma romdata t = x\n",   // address not a number
      "#pragma romdata t = 5 6\n", // text after the address
      "#pragma romdata t = 1.5\n", // a floating constant is no address
      "#pragma code \"s\"\n",      // a string is no name
  };
  for (const char *text : cases) {
    PragmaScan s = run(std::string(text) + "next\n");
    EXPECT_TRUE(s.pragmas.empty()) << text;
    EXPECT_EQ(numbers_in(s.shown), std::vector<int>{1013}) << text << s.shown;
    // The rest of the line is skipped: only the next line's word remains.
    ASSERT_EQ(s.others.size(), 1u) << text;
    EXPECT_EQ(word_text(s.others[0]), "next");
    EXPECT_EQ(s.others[0].line, 2);
  }
}

TEST_F(SectionPragma, EqualsAtLineEndNamesThePragmaLineAndKeepsTheCount) {
  PragmaScan s = run("#pragma udata buf =\nx\ny\n");
  EXPECT_TRUE(s.pragmas.empty());
  EXPECT_EQ(posted_in(s.shown), (std::vector<Posted>{{1, 1013}}));
  ASSERT_EQ(s.others.size(), 2u);
  EXPECT_EQ(s.others[0].line, 2);
  EXPECT_EQ(s.others[1].line, 3);
}

TEST_F(SectionPragma, RecordCarriesThePragmaLineAndFile) {
  semval_t r = one("\n\n#pragma code c\n");
  EXPECT_EQ(r.w[PRAGMA_W_LINE], 3);
  EXPECT_EQ(record_text(r, PRAGMA_W_FILE), "t.c");
}

using TmpdataPragma = PragmaTest;

TEST_F(TmpdataPragma, NameOrDefaultAndTheRestOfTheLineDropped) {
  PragmaScan s = run("#pragma tmpdata\n#pragma tmpdata isr_tmp ( junk ) ;\nafter\n");
  ASSERT_EQ(s.pragmas.size(), 2u);
  EXPECT_EQ(s.pragmas[0].w[PRAGMA_W_KIND], PRAGMA_TMPDATA);
  EXPECT_EQ(record_text(s.pragmas[0], PRAGMA_W_NAME), "<null>");
  EXPECT_EQ(s.pragmas[1].w[PRAGMA_W_KIND], PRAGMA_TMPDATA);
  EXPECT_EQ(record_text(s.pragmas[1], PRAGMA_W_NAME), "isr_tmp");
  // Nothing of the second line reaches the parser.
  ASSERT_EQ(s.others.size(), 1u);
  EXPECT_EQ(word_text(s.others[0]), "after");
  EXPECT_EQ(s.others[0].line, 3);
  EXPECT_EQ(get_error_count() + get_warning_count(), 0u);
}

using VarlocatePragma = PragmaTest;

// The varlocate requests, oldest first.
std::vector<varlocate_t> requests() {
  std::vector<varlocate_t> out;
  for (void *r = list_first(opt_varlocate_list); r != nullptr; r = list_next(r))
    out.insert(out.begin(), *static_cast<varlocate_t *>(r));
  return out;
}

TEST_F(VarlocatePragma, BankListIsRecordedNewestFirstWithoutARecord) {
  PragmaScan s = run("#pragma varlocate 3 a, b\n#pragma varlocate 0x105 c\n");
  EXPECT_TRUE(s.pragmas.empty());
  EXPECT_TRUE(s.others.empty());
  EXPECT_EQ(s.shown, "");
  // The list itself holds the newest request first.
  auto *first = static_cast<varlocate_t *>(list_first(opt_varlocate_list));
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->name, "c");
  std::vector<varlocate_t> r = requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_STREQ(r[0].name, "a");
  EXPECT_STREQ(r[1].name, "b");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(r[i].kind, VARLOCATE_BANK);
    EXPECT_EQ(r[i].bank, 3u);
  }
  EXPECT_EQ(r[2].bank, 5u); // the low byte of the number
}

TEST_F(VarlocatePragma, SectionIsRecordedWithoutItsQuotes) {
  run("#pragma varlocate \"mysec\" v1, v2\n");
  std::vector<varlocate_t> r = requests();
  ASSERT_EQ(r.size(), 2u);
  for (const varlocate_t &v : r) {
    EXPECT_EQ(v.kind, VARLOCATE_SECTION);
    EXPECT_STREQ(v.section, "mysec");
  }
  EXPECT_STREQ(r[0].name, "v1");
  EXPECT_STREQ(r[1].name, "v2");
}

TEST_F(VarlocatePragma, NeitherNumberNorStringOrTrailingTextPosts1013) {
  PragmaScan s = run("#pragma varlocate x\n#pragma varlocate 1 a b\n#pragma varlocate\n");
  EXPECT_EQ(posted_in(s.shown), (std::vector<Posted>{{1, 1013}, {2, 1013}, {4, 1013}}));
  // The names before the fault are recorded.
  std::vector<varlocate_t> r = requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_STREQ(r[0].name, "a");
}

using OtherPragma = PragmaTest;

TEST_F(OtherPragma, UnknownPragmaWarns2002AndIsSkipped) {
  PragmaScan s = run("#pragma message \"hello\" x\n#pragma foo\nz\n");
  EXPECT_TRUE(s.pragmas.empty());
  EXPECT_EQ(posted_in(s.shown), (std::vector<Posted>{{1, 2002}, {2, 2002}}));
  EXPECT_NE(s.shown.find("unknown pragma 'message'"), std::string::npos);
  EXPECT_EQ(get_error_count(), 0u);
  ASSERT_EQ(s.others.size(), 1u);
  EXPECT_EQ(word_text(s.others[0]), "z");
  EXPECT_EQ(s.others[0].line, 3);
}

TEST_F(OtherPragma, ListNolistAndNonWordsAreSilent) {
  PragmaScan s = run("#pragma list\n#pragma nolist foo bar\n#pragma 12 x\n#pragma\n#pragma overlay\nw\n");
  EXPECT_TRUE(s.pragmas.empty());
  EXPECT_EQ(s.shown, "");
  ASSERT_EQ(s.others.size(), 1u);
  EXPECT_EQ(s.others[0].line, 6);
}

TEST_F(OtherPragma, PragmaWordsAreCaseSensitive) {
  PragmaScan s = run("#pragma CODE\n");
  EXPECT_TRUE(s.pragmas.empty());
  EXPECT_EQ(numbers_in(s.shown), std::vector<int>{2002});
}

TEST_F(OtherPragma, PragmaAtEndOfInputWithoutNewline) {
  PragmaScan s = run("#pragma code c");
  // The section needs its line end: without one it is malformed.
  EXPECT_TRUE(s.pragmas.empty());
  EXPECT_EQ(numbers_in(s.shown), std::vector<int>{1013});
  s = run("#pragma tmpdata t");
  ASSERT_EQ(s.pragmas.size(), 1u);
  EXPECT_EQ(record_text(s.pragmas[0], PRAGMA_W_NAME), "t");
}

} // namespace
