// A token longer than the scanner's buffer ends the process with flex's
// message and status 2, without touching memory outside the buffers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "front/scan.h"

extern semval_t yylval;

namespace {

// Scans `text` from a temporary file up to the end of the input.
void s_scan_file(const std::string &text) {
  FILE *f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  scan_restart(f);
  for (int token = yylex(); token != 0; token = yylex())
    scan_release_value(token, &yylval);
  std::exit(0);
}

TEST(ScanOverflowDeathTest, TokenLongerThanBufferEndsWithStatus2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string identifier(SCAN_BUFFER_SIZE + 100, 'a');
  EXPECT_EXIT(s_scan_file("x " + identifier + " y"), ::testing::ExitedWithCode(2),
              "input buffer overflow, can't enlarge buffer because scanner uses REJECT");
  std::string literal = "\"" + std::string(3 * SCAN_BUFFER_SIZE, 'b') + "\"";
  EXPECT_EXIT(s_scan_file(literal), ::testing::ExitedWithCode(2),
              "input buffer overflow, can't enlarge buffer because scanner uses REJECT");
}

TEST(ScanOverflowDeathTest, LiteralAtTheBufferSizeIsTheFirstToOverflow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The scan looks one character past a literal's closing quote, so the
  // longest literal that fits leaves room for that character alone. Where
  // the buffer's reads end must not move the limit: the literal starts
  // after text that puts it across the end of the first read.
  std::string prefix = "char s[] = " + std::string(10000, ' ');
  std::string fits = "\"" + std::string(SCAN_BUFFER_SIZE - 4, 'c') + "\"";
  EXPECT_EXIT(s_scan_file(prefix + fits + ";"), ::testing::ExitedWithCode(0), "");
  std::string over = "\"" + std::string(SCAN_BUFFER_SIZE - 3, 'c') + "\"";
  EXPECT_EXIT(s_scan_file(prefix + over + ";"), ::testing::ExitedWithCode(2),
              "input buffer overflow, can't enlarge buffer because scanner uses REJECT");
}

TEST(ScanOverflowDeathTest, LongTokenThatFitsIsScanned) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Many buffers' worth of short tokens, and one token near the limit.
  std::string text;
  for (int i = 0; i < 5000; ++i)
    text += "abc 12 \"s\" ";
  text += std::string(SCAN_BUFFER_SIZE / 2, 'z');
  EXPECT_EXIT(s_scan_file(text), ::testing::ExitedWithCode(0), "");
}

} // namespace
