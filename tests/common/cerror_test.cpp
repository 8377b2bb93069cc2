// Posting diagnostics: output forms, counting, levels, suppression, the
// error limit, the error file and the internal-error stop.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "capture.h"
#include "common/cerror.h"
#include "platform/platform.h"
#include "run_program.h"

namespace {

class Cerror : public ::testing::Test {
protected:
  void SetUp() override {
    cerror_reset_for_tests();
    source = dir.file("prog.c");
    errfile = dir.file("prog.err");
    pos_set_file(source);
    pos_set_line(12);
  }
  void TearDown() override { cerror_reset_for_tests(); }

  TempDir dir;
  std::string source;
  std::string errfile;
};

} // namespace

TEST_F(Cerror, NumberedDiagnosticOnBothDestinations) {
  struct Case {
    int level;
    int number;
    const char *arg;
    const char *out;  // standard output after "<path>:12:"
    const char *file; // error file line with "%P" for the path
  } cases[] = {
      {2, 1105, "foo", "Error [1105] symbol 'foo' has not been defined\n",
       "Error[1105] %P 12 : symbol 'foo' has not been defined\n"},
      {2, 2002, "bar", "Warning [2002] unknown pragma 'bar'\n", "Warning[2002] %P 12 : unknown pragma 'bar'\n"},
      {3, 3003, "note", "Message [3003] note\n", "Message[3003] %P 12 : note\n"},
      {1, 1099, "stop here", "Error [1099] stop here\n", "Error[1099] %P 12 : stop here\n"},
  };
  for (const Case &c : cases) {
    cerror_reset_for_tests();
    // error_init() appends, so a file left by the previous case would spoil the comparison of the
    // whole content.
    std::remove(errfile.c_str());
    error_level = c.level;
    ASSERT_EQ(error_init(errfile), 0);
    StdoutCapture capture;
    post_error(c.number, c.arg);
    std::string out = capture.take();
    // Each piece is flushed at once: the file is complete while still open.
    std::string expected_file = c.file;
    expected_file.replace(expected_file.find("%P"), 2, source);
    EXPECT_EQ(read_file(errfile), expected_file) << c.number;
    EXPECT_EQ(out, source + ":12:" + c.out) << c.number;
    error_uninit();
  }
}

TEST_F(Cerror, PiecesInterleaveInTheirOrder) {
  // Captured first, because /dev/stdout opens whatever descriptor 1 refers to at that moment.
  StdoutCapture capture;
  // An error file on the standard output shows the order of the pieces.
  ASSERT_EQ(error_init("/dev/stdout"), 0);
  post_error(1024, "m", 2, 1);
  std::string out = capture.take();
  // Both headings come first, the output's and then the file's, followed by the text twice and the
  // two newlines; without a flush after each piece the two streams would not interleave like this.
  EXPECT_EQ(out, source + ":12:Error [1024] Error[1024] " + source +
                     " 12 : macro 'm' expects 2 arguments, but only 1 found"
                     "macro 'm' expects 2 arguments, but only 1 found\n\n");
}

TEST_F(Cerror, RelativeNameIsMadeAbsolute) {
  pos_set_file("sub/../rel.c");
  pos_set_line(7);
  StdoutCapture capture;
  post_error(1100);
  EXPECT_EQ(capture.take(), plat_current_directory() + "/rel.c:7:Error [1100] syntax error\n");
}

TEST_F(Cerror, LongNamesAndTextsKeptWhole) {
  // Paths far beyond 260 characters, made of components the file system takes.
  std::string deep = dir.path();
  // Five parts of 80 characters and their slashes add 405; each part, and each file name of about
  // 200, stays under the usual limit of 255.
  for (int i = 0; i < 5; ++i)
    deep += "/" + std::string(80, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  std::string name = deep + "/" + std::string(200, 'n') + ".c";
  std::string err = deep + "/" + std::string(200, 'e') + ".err";
  std::string text(5000, 't');
  pos_set_file(name);
  ASSERT_EQ(error_init(err), 0);
  StdoutCapture capture;
  post_error(1000, text.c_str());
  EXPECT_EQ(capture.take(), name + ":12:Error [1000] " + text + "\n");
  EXPECT_EQ(read_file(err), "Error[1000] " + name + " 12 : " + text + "\n");
  error_uninit();
  EXPECT_TRUE(plat_file_exists(err));

  // The deletion rule finds the long name as well.
  cerror_reset_for_tests();
  // Nothing is posted after the reset, so the file goes although it still holds the error from the
  // first run.
  ASSERT_EQ(error_init(err), 0);
  error_uninit();
  EXPECT_FALSE(plat_file_exists(err));
}

TEST_F(Cerror, CountsByLevelWhetherShownOrNot) {
  // Level 1 shows errors only, yet the two warnings and the message still count.
  error_level = 1;
  StdoutCapture capture;
  post_error(2052);
  post_error(2053);
  post_error(3000);
  // Numbers above 3999, negative ones too (compared unsigned), are messages
  // that count nowhere.
  EXPECT_NO_THROW(post_error(4000));
  EXPECT_NO_THROW(post_error(-1));
  post_error(1101);
  std::string out = capture.take();
  EXPECT_EQ(out, source + ":12:Error [1101] lvalue required\n");
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_EQ(get_warning_count(), 2u);
  EXPECT_EQ(get_message_count(), 1u);
}

TEST_F(Cerror, SyntaxErrorBecomesMessage1100) {
  ASSERT_EQ(error_init(errfile), 0);
  StdoutCapture capture;
  yyerror("syntax error");
  EXPECT_EQ(capture.take(), source + ":12:Error [1100] syntax error\n");
  EXPECT_EQ(read_file(errfile), "Error[1100] " + source + " 12 : syntax error\n");
  EXPECT_EQ(get_error_count(), 1u);
}

TEST_F(Cerror, UnnumberedErrorAndWarning) {
  ASSERT_EQ(error_init(errfile), 0);
  StdoutCapture capture;
  yyerror("yacc stack overflow");
  yywarning("value %d truncated", 300);
  EXPECT_EQ(capture.take(),
            source + ":12:Error: yacc stack overflow\n" + source + ":12:Warning: value 300 truncated\n");
  EXPECT_EQ(read_file(errfile), "Error[yy] " + source + " 12 : yacc stack overflow\nWarning[yy] " + source +
                                    " 12 : value 300 truncated\n");
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_EQ(get_warning_count(), 1u);
}

TEST_F(Cerror, UnnumberedWarningAtLevelOneDoesNothing) {
  error_level = 1;
  ASSERT_EQ(error_init(errfile), 0);
  StdoutCapture capture;
  // Unlike post_error() with a hidden warning, this leaves the count at 0, and the empty error
  // file is deleted.
  yywarning("ignored %s", "text");
  EXPECT_EQ(capture.take(), "");
  EXPECT_EQ(get_warning_count(), 0u);
  error_uninit();
  EXPECT_FALSE(plat_file_exists(errfile));
}

TEST_F(Cerror, TwentyFifthErrorIsShownThenAborts) {
  StdoutCapture capture;
  for (int i = 1; i <= 24; ++i)
    EXPECT_NO_THROW(post_error(1105, "x"));
  pos_set_line(99);
  EXPECT_THROW(post_error(1106, "last"), cerror_abort);
  std::string out = capture.take();
  EXPECT_EQ(get_error_count(), 25u);
  std::string last = source + ":99:Error [1106] 'last' is not a function\n";
  // Without this check a short output would make the unsigned subtraction below wrap around.
  ASSERT_GE(out.size(), last.size());
  EXPECT_EQ(out.substr(out.size() - last.size()), last);
}

TEST_F(Cerror, HiddenWarningAbortsOnceLimitReached) {
  error_level = 1;
  StdoutCapture capture;
  // yyerror() counts past 25 without aborting; the limit takes effect at the next post_error(),
  // even for a warning that level 1 hides.
  for (int i = 0; i < 30; ++i)
    yyerror("yacc stack overflow");
  EXPECT_EQ(get_error_count(), 30u);
  std::string before = capture.take();
  // A second capture holds only what the warning writes, so an empty string proves that it was
  // hidden.
  StdoutCapture capture2;
  EXPECT_THROW(post_error(2054), cerror_abort);
  EXPECT_EQ(capture2.take(), "");
  EXPECT_EQ(get_warning_count(), 1u);
}

TEST_F(Cerror, FatalAbortsAtOnce) {
  error_level = 1;
  StdoutCapture capture;
  // A fatal message is shown even at level 1 and aborts with the count at 1, far below the limit.
  EXPECT_THROW(post_error(100, "bad tree"), cerror_abort);
  EXPECT_EQ(capture.take(), source + ":12:Fatal [100] -internal- bad tree\n");
  EXPECT_EQ(get_error_count(), 1u);
}

TEST_F(Cerror, SuppressedMessageNeitherShownNorCounted) {
  suppress_message(2002);
  suppress_message(2002);
  EXPECT_EQ(is_message_suppressed(2002), 1);
  EXPECT_EQ(is_message_suppressed(2001), 0);
  StdoutCapture capture;
  // 30 errors put the count past the limit, so post_error(2002) would throw if suppression were
  // not checked first.
  for (int i = 0; i < 30; ++i)
    yyerror("yacc stack overflow");
  std::string before = capture.take();
  StdoutCapture capture2;
  EXPECT_NO_THROW(post_error(2002, "p"));
  EXPECT_EQ(capture2.take(), "");
  EXPECT_EQ(get_warning_count(), 0u);
  // Closing also clears the suppression list, even though no error file was opened.
  error_uninit();
  EXPECT_EQ(is_message_suppressed(2002), 0);
}

TEST_F(Cerror, ErrorFileDeletionRule) {
  struct Case {
    int level;
    int number; // 0: nothing posted
    // The file survives when something was shown: warning 2052 is hidden at level 1, so the file
    // goes, but is shown at level 2, so it stays.
    bool kept;
  } cases[] = {
      {2, 0, false},   {1, 2052, false}, {2, 2052, true}, {2, 3000, false},
      {3, 3000, true}, {1, 1101, true},  {3, 2052, true},
  };
  for (const Case &c : cases) {
    cerror_reset_for_tests();
    error_level = c.level;
    ASSERT_EQ(error_init(errfile), 0);
    {
      // The inner block gives standard output back before the checks, so that test failures are
      // printed where they can be seen.
      StdoutCapture capture;
      if (c.number)
        post_error(c.number);
    }
    error_uninit();
    EXPECT_EQ(plat_file_exists(errfile), c.kept) << c.level << " " << c.number;
    std::remove(errfile.c_str());
  }
}

TEST_F(Cerror, ErrorFileIsAppendedNotTruncated) {
  write_file(errfile, "Warning[2002] earlier line\n");
  ASSERT_EQ(error_init(errfile), 0);
  StdoutCapture capture;
  post_error(1101);
  capture.take();
  error_uninit();
  EXPECT_EQ(read_file(errfile), "Warning[2002] earlier line\nError[1101] " + source + " 12 : lvalue required\n");

  // An old file holding only the other program's warnings goes when this
  // program counted nothing shown.
  cerror_reset_for_tests();
  ASSERT_EQ(error_init(errfile), 0);
  error_uninit();
  EXPECT_FALSE(plat_file_exists(errfile));
}

TEST_F(Cerror, ErrorFileThatCannotBeOpened) {
  // The missing directory makes the open fail; diagnostics must still reach standard output with
  // no error file.
  EXPECT_EQ(error_init(dir.file("missing-dir/x.err")), 1);
  EXPECT_EQ(ferrptr, nullptr);
  StdoutCapture capture;
  post_error(1101);
  EXPECT_EQ(capture.take(), source + ":12:Error [1101] lvalue required\n");
}

TEST(CerrorDeath, InternalErrorNamesFileAndLine) {
  cerror_reset_for_tests();
  pos_set_file("dir/foo.c");
  pos_set_line(42);
  // EXPECT_DEATH matches the child's standard error. The file and line passed to _assert() do not
  // appear; the message names the source position being compiled.
  EXPECT_DEATH(_assert("x", "y.cpp", 1), "^Internal compiler error processing dir/foo\\.c: 42\n$");
  EXPECT_DEATH(KR_ASSERT(yylineno == 0), "Internal compiler error processing dir/foo\\.c: 42");
  show_assert_lineno = 0;
  EXPECT_DEATH(_assert("x", "y.cpp", 1), "^Internal compiler error\n$");
  // The flag is global and was changed in this process, so it is put back for later tests.
  show_assert_lineno = 1;
}

// Memory that runs out before any source position is read names the source
// being compiled, at line 0, not the current directory; with no source known
// either, it names no position at all.
TEST_F(Cerror, OutOfMemoryBeforeAnyPositionNamesTheSource) {
  ASSERT_EQ(error_init(errfile), 0);
  pos_set_file("");
  pos_set_line(0);
  {
    StdoutCapture capture;
    EXPECT_THROW(post_error(MSG_OUT_OF_MEMORY), cerror_abort);
    EXPECT_EQ(capture.take(), "Fatal [101] -internal- Out of memory\n");
  }
  cerror_set_unplaced_file("prog.c");
  {
    StdoutCapture capture;
    EXPECT_THROW(post_error(MSG_OUT_OF_MEMORY), cerror_abort);
    EXPECT_EQ(capture.take(), plat_current_directory() + "/prog.c:0:Fatal [101] -internal- Out of memory\n");
  }
  {
    // Other messages keep their form.
    StdoutCapture capture;
    // An ordinary warning ignores the fallback: the empty name becomes the current directory
    // itself.
    post_error(2054);
    EXPECT_EQ(capture.take(), plat_current_directory() + ":0:Warning [2054] suspicious pointer conversion\n");
  }
  error_uninit();
  EXPECT_EQ(read_file(errfile), "Fatal[101] : -internal- Out of memory\nFatal[101] " + plat_current_directory() +
                                    "/prog.c 0 : -internal- Out of memory\nWarning[2054] " +
                                    plat_current_directory() + " 0 : suspicious pointer conversion\n");
}
