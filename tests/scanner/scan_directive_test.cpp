// Line markers, the directive state and the one-token look-ahead.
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
