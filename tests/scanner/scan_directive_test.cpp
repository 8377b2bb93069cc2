// Line markers, the directive state and the one-token look-ahead.
#include <string>
#include <vector>

#include "capture.h"
#include "common/cerror.h"
#include "front/cparse.h"
#include "front/directive.h"
#include "platform/platform.h"
#include "front/pragma_record.h"
#include "front/scan.h"
#include "scan_fixture.h"

namespace {

using DirectiveTest = ScanTest;

TEST_F(DirectiveTest, LineMarkerSetsLineAndFileAsWritten) {
  std::vector<ScannedToken> t = scan("#line 7 \"a\\b.h\"\nx\n  # line 20\ny");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].line, 7);
  EXPECT_EQ(t[1].line, 20);
  EXPECT_EQ(yyfilename, "a\\b.h"); // backslashes kept: no escapes in markers
  EXPECT_EQ(get_error_count(), 0u);
}

TEST_F(DirectiveTest, EachDependentFileIsRecordedOnceInOrder) {
  scan("#line 1 \"a.h\"\n#line 1 \"b.h\"\n#line 5 \"a.h\"\n#line 9\nx\n#line 2 \"./b.h\"\n");
  EXPECT_EQ(dependent_files(), (std::vector<std::string>{plat_full_path("a.h"), plat_full_path("b.h")}));
  EXPECT_EQ(dependent_file_hash->count, 2u);
}

// The markers that the preprocessor writes are read straight from the input
// buffer; every other spelling goes through the directive parser. Both give
// the same position.
TEST_F(DirectiveTest, MarkerSpellingsGiveTheirLineAndFile) {
  struct Case {
    const char *text;
    int line;         // of the identifier after the marker
    const char *file; // the current file after it
  };
  const Case cases[] = {
      {"#line 7 \"a.h\"\nx", 7, "a.h"},
      {"  #  line 7 \"a.h\"\nx", 7, "a.h"},
      {"#line 999999999 \"a.h\"\nx", 999999999, "a.h"},
      {"#line 1234567890 \"a.h\"\nx", 1234567890, "a.h"},
      {"#line 010 \"a.h\"\nx", 8, "a.h"}, // octal, as any constant
      {"#line 0 \"a.h\"\nx", 0, "a.h"},
      {"#line 7u \"a.h\"\nx", 7, "a.h"},
      {"#line  7 \"a.h\"\nx", 7, "a.h"},
      {"#line\t7\t\"a.h\"\nx", 7, "a.h"},
      {"#line 7 \"a.h\" \nx", 7, "a.h"},
      {"#line 7 \"a.h\"\r\nx", 7, "a.h"},
      {"#line 7 \"a\\\"b.h\"\nx", 7, "a\\\"b.h"},
      {"#line 7 \"\"\nx", 7, ""},
      {"#line 7\nx", 7, "t.c"},
  };
  for (const Case &c : cases) {
    pos_set_file("t.c");
    std::vector<ScannedToken> t = scan(c.text);
    ASSERT_EQ(t.size(), 1u) << c.text;
    EXPECT_EQ(word_text(t[0]), "x") << c.text;
    EXPECT_EQ(t[0].line, c.line) << c.text;
    EXPECT_EQ(yyfilename, c.file) << c.text;
    EXPECT_EQ(get_error_count(), 0u) << c.text;
  }
}

// Markers in a row and the empty lines after them, as an include of a
// guarded header leaves them, across many refills of the input buffer: every
// refill cuts some marker in two.
TEST_F(DirectiveTest, MarkersInARowKeepEveryLineAcrossBufferRefills) {
  for (size_t shift = 0; shift < 24; shift += 5) {
    std::string text(shift, ' ');
    text += "\n";
    std::vector<int> lines;
    for (int i = 1; i <= 1500; ++i) {
      text += "#line 1 \"./guarded.h\"\n#line 8 \"./guarded.h\"\n#line " + std::to_string(i * 3) +
              " \"many.c\"\n\n";
      if (i % 7 == 0) {
        text += "v\n";
        lines.push_back(i * 3 + 1);
      }
    }
    text += "#line 5 \"last.h\"\nend\n";
    std::vector<ScannedToken> t = scan(text);
    ASSERT_EQ(t.size(), lines.size() + 1) << shift;
    for (size_t k = 0; k < lines.size(); ++k)
      EXPECT_EQ(t[k].line, lines[k]) << shift << ", token " << k;
    EXPECT_EQ(word_text(t.back()), "end");
    EXPECT_EQ(t.back().line, 5);
    EXPECT_EQ(yyfilename, "last.h");
    EXPECT_EQ(get_error_count(), 0u);
  }
  EXPECT_EQ(dependent_files(), (std::vector<std::string>{plat_full_path("./guarded.h"), plat_full_path("many.c"),
                                                         plat_full_path("last.h")}));
}

// A marker met while a directive still holds a look-ahead token is parsed
// from that token, as the directive parser always did.
TEST_F(DirectiveTest, MarkerAfterAPendingLookaheadStartsFromIt) {
  StdoutCapture out;
  start("x\n#line 5 \"a.h\"\ny\n");
  ASSERT_TRUE(match(T_IDENTIFIER));
  int token = yylex();
  EXPECT_EQ(token, T_CONSTANT); // the marker's number, after 1016
  EXPECT_NE(out.take().find("integer constant expected for #line directive"), std::string::npos);
  EXPECT_EQ(yylookahead, -1);
  EXPECT_TRUE(dependent_files().empty());
}

TEST_F(DirectiveTest, MarkerWithoutNumberPosts1016) {
  StdoutCapture out;
  std::vector<ScannedToken> t = scan("#line x\ny\n");
  std::string shown = out.take();
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_NE(shown.find("integer constant expected for #line directive"), std::string::npos);
  ASSERT_EQ(t.size(), 1u); // the identifier after #line was read by the marker
  EXPECT_EQ(word_text(t[0]), "y");
  EXPECT_TRUE(dependent_files().empty());
}

TEST_F(DirectiveTest, TrailingInputAfterMarkerPosts1020) {
  StdoutCapture out;
  std::vector<ScannedToken> t = scan("#line 3 \"f.c\" junk\nz\n");
  std::string shown = out.take();
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_NE(shown.find("unexpected input following '#line'"), std::string::npos);
  EXPECT_EQ(yyfilename, "f.c");
  EXPECT_TRUE(dependent_files().empty());
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].line, 3);
}

TEST_F(DirectiveTest, DirectivesAreRecognisedOnlyAtLineStart) {
  // After other text "#line" is a dropped '#' and an identifier.
  std::vector<ScannedToken> t = scan("a #line 50\nb");
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(word_text(t[1]), "line");
  EXPECT_EQ(t[3].line, 2);
  EXPECT_EQ(get_error_count(), 0u);
}

TEST_F(DirectiveTest, PragmaWithoutRecordIsReadToItsLineEnd) {
  // "list" yields no record: the scanner goes on after the line, at the
  // next line's number, whatever the rest of the line holds.
  std::vector<ScannedToken> t = scan("#pragma list foo = 0x200 \"s\"\nx\n\t#\tpragma\tnolist\nlast");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(word_text(t[0]), "x");
  EXPECT_EQ(t[0].line, 2);
  EXPECT_EQ(word_text(t[1]), "last");
  EXPECT_EQ(t[1].line, 4);
  EXPECT_EQ(get_error_count(), 0u);
}

TEST_F(DirectiveTest, PragmaRecordReachesTheParserAsOneToken) {
  pos_set_file("p.c");
  std::vector<ScannedToken> t = scan("x\n  #  pragma code\n#pragma tmpdata\ny\n", 10);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[1].code, T_PRAGMA);
  EXPECT_EQ(t[1].value.w[PRAGMA_W_KIND], PRAGMA_SECTION);
  EXPECT_EQ(t[1].value.w[PRAGMA_W_SECTION_KIND], 1);
  EXPECT_EQ(t[1].value.w[PRAGMA_W_LINE], 11);
  EXPECT_EQ(word_text(t[1], PRAGMA_W_FILE), "p.c");
  EXPECT_EQ(t[2].code, T_PRAGMA);
  EXPECT_EQ(t[2].value.w[PRAGMA_W_KIND], PRAGMA_TMPDATA);
  // Back in the initial state, at the line after the pragmas: the newline
  // is a blank again.
  EXPECT_EQ(t[3].code, T_IDENTIFIER);
  EXPECT_EQ(t[3].line, 13);
  // The records belong to whoever takes the token (here the test).
  pragma_release_record(&t[1].value);
  pragma_release_record(&t[2].value);
}

TEST_F(DirectiveTest, DirectiveAtEndOfInputEndsTheScan) {
  EXPECT_EQ(codes("x\n#pragma list"), std::vector<int>{T_IDENTIFIER});
  // A marker must end with its newline: without one it is incomplete (1020),
  // though its number and name are taken.
  StdoutCapture out;
  EXPECT_EQ(codes("x\n#line 4 \"q.c\""), std::vector<int>{T_IDENTIFIER});
  EXPECT_NE(out.take().find("[1020]"), std::string::npos);
  EXPECT_EQ(yyfilename, "q.c");
  EXPECT_TRUE(dependent_files().empty());
}

TEST_F(DirectiveTest, LookaheadReadsOnceAndMapsTheEndToMinusOne) {
  start("a b");
  resetlookahead();
  EXPECT_TRUE(match(T_IDENTIFIER));
  EXPECT_TRUE(match(T_IDENTIFIER)); // no second read
  EXPECT_EQ(std::string(yytext), "a");
  scan_release_value(yylookahead, &yylval);
  advance();
  EXPECT_EQ(std::string(yytext), "b");
  scan_release_value(yylookahead, &yylval);
  advance();
  EXPECT_EQ(yylookahead, -1);
  EXPECT_FALSE(match(T_NEWLINE));
  resetlookahead();
  EXPECT_EQ(yylookahead, -1);
}

TEST_F(DirectiveTest, NewlineTokenOnlyInTheDirectiveState) {
  // Outside a directive a newline is a blank; the newline token (10) never
  // reaches the parser.
  for (int code : codes("a\n\nb\n"))
    EXPECT_NE(code, T_NEWLINE);
}

} // namespace
