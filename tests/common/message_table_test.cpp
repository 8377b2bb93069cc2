// The message catalogue and its list and help output.
#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "common/cerror.h"

// Lines of a text, without their newlines.
static std::vector<std::string> s_lines(const std::string &text) {
  // Blank lines inside the text are kept as empty strings, but the newline that ends the text adds
  // no extra entry.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Index of the first line that equals `line`; -1 when none.
static long s_index(const std::vector<std::string> &lines, const std::string &line) {
  // The whole line must match, not just its number. Comparing two returned indices gives the order
  // of the lines.
  auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
}

TEST(MessageTable, RowsAreUniqueAndSplitByLevel) {
  // Inserting into the set reports false for a number already there, which exposes duplicate rows.
  std::set<int> numbers;
  int fatal = 0, error = 0, warning = 0, message = 0;
  std::set<int> without_help;
  for (const message_row &row : message_table) {
    EXPECT_TRUE(numbers.insert(row.number).second) << "duplicate " << row.number;
    // 127 characters and the terminator fill a buffer of 128 bytes, the size used for a whole text
    // in RetrieveIsBounded.
    EXPECT_LE(std::strlen(row.text), 127u) << row.number;
    // The number alone decides the level: 101 counts as fatal, 1208 as an error, 2025 as a warning
    // and 3003 as a message. A number above 3999 would be counted nowhere.
    if (row.number <= 999)
      ++fatal;
    else if (row.number <= 1999)
      ++error;
    else if (row.number <= 2999)
      ++warning;
    else if (row.number <= 3999)
      ++message;
    // A null help differs from an empty one. Row 1000 has an empty help, so it is missing from the
    // set below and is exempt from the length check.
    if (!row.help) {
      without_help.insert(row.number);
    } else if (row.number != 1000) {
      EXPECT_GT(std::strlen(row.help), 20u) << "help of " << row.number;
    }
  }
  EXPECT_EQ(fatal, 8);
  EXPECT_EQ(error, 171);
  EXPECT_EQ(warning, 38);
  EXPECT_EQ(message, 4);
  EXPECT_EQ(without_help, (std::set<int>{101, 151, 153, 154, 1521}));
}

TEST(MessageTable, RetrieveIsBounded) {
  char buffer[16];
  // The fill shows up any write past the size passed in.
  std::memset(buffer, '#', sizeof buffer);
  retrieve_message(1105, buffer, 8);
  // The first eight characters of the text take all eight bytes, leaving no room for a terminator,
  // so the string is built with an explicit length.
  EXPECT_EQ(std::string(buffer, 8), "symbol '");
  EXPECT_EQ(std::string(buffer + 8, 8), "########");

  char whole[128];
  retrieve_message(1208, whole, sizeof whole);
  EXPECT_STREQ(whole, "\"#pragma interrupt\" detected inside function body");
}

TEST(MessageList, CatalogueOrderWithoutInternalRows) {
  StdoutCapture capture;
  show_message_list();
  std::vector<std::string> lines = s_lines(capture.take());

  // This is 171 + 38 + 4, the errors, warnings and messages counted in
  // RowsAreUniqueAndSplitByLevel; the eight fatal rows are left out.
  ASSERT_EQ(lines.size(), 213u);
  EXPECT_EQ(lines.front(), "1000: %s");
  EXPECT_EQ(lines.back(), "3003: %s");
  // std::stoi reads the leading number and stops at the colon.
  for (const std::string &line : lines)
    EXPECT_GE(std::stoi(line), 500) << line;

  // The list follows the order of the table, not of the numbers: 1159 stands between 1114 and
  // 1115.
  long l1114 = s_index(lines, "1114: case label outside switch statement detected");
  long l1159 = s_index(lines, "1159: default label outside switch statement detected");
  long l1115 = s_index(lines, "1115: multiple default labels in switch statement");
  // A missing line has index -1, which would make the sums below meaningless.
  ASSERT_GE(l1114, 0);
  EXPECT_EQ(l1159, l1114 + 1);
  EXPECT_EQ(l1115, l1114 + 2);

  // Here too a higher number, 3004, comes before a lower one, 3002.
  long l3000 = s_index(lines, "3000: test of floating point for equality detected");
  long l3004 = s_index(lines, "3004: comparison of a signed integer to an unsigned integer detected");
  long l3002 = s_index(lines,
                       "3002: nosave= location '%s' is part of the minimal automatic, but will not be saved");
  ASSERT_GE(l3000, 0);
  EXPECT_EQ(l3004, l3000 + 1);
  EXPECT_EQ(l3002, l3000 + 2);

  // The placeholders are listed as they stand in the table, with no arguments filled in.
  for (const char *line : {
           "1208: \"#pragma interrupt\" detected inside function body",
           "1225: configuration value '%s' not recognized for configuration setting '%s'",
           "1515: redefinition of case value %ld",
           "1521: This feature is not implemented in compiler. There may be a definition of external "
           "symbol '%s' found instead of its declaration",
           "2025: default overlay locals is unsupported in Extended mode, -sco ignored",
           "2104: Maximum value of enum '%s' can not fit in %d bits",
           "2078: integer constant too large for 'unsigned long'",
       })
    EXPECT_GE(s_index(lines, line), 0) << line;
}

TEST(MessageHelp, OneNumber) {
  // The output is the number and text, a newline, the help and another newline. A null help (101,
  // 1521) and an empty one (1000) both leave an empty line, and an unknown number prints nothing.
  struct Case {
    int number;
    const char *expected;
  } cases[] = {
      {1070, "1070: too many line numbers in section '%s'\n"
             "The COFF file format only allows 0xffff lines in a single section.  Reduce the number "
             "of lines in your source file.\n"},
      {2077, "2077: %s is not a valid compiler managed resource for use in the interrupt nosave list\n"
             "The compiler managed resources which may be specified in a nosave= clause are WREG, BSR, "
             "STATUS, PROD, FSR0, TBLPTR, TABLAT, section(\".tmpdata\"), section(\"MATH_DATA\"), and "
             "when operating in extended mode, __RETVAL0.\n"},
      {1099, "1099: %s\nsource code '#error' directive message\n"},
      {1100, "1100: syntax error\nInvalid function type definition.\n"},
      {101, "101: -internal- Out of memory\n\n"},
      {1000, "1000: %s\n\n"},
      {1521, "1521: This feature is not implemented in compiler. There may be a definition of "
             "external symbol '%s' found instead of its declaration\n\n"},
      {9999, ""},
      {-1, ""},
  };
  for (const Case &c : cases) {
    // A new capture for each case keeps the output of one number apart from the next.
    StdoutCapture capture;
    show_message_help(c.number);
    EXPECT_EQ(capture.take(), c.expected) << c.number;
  }
}

TEST(MessageHelp, AllRowsFromTheListWithBlankLines) {
  StdoutCapture capture;
  // Zero asks for all listed rows instead of a single one.
  show_message_help(0);
  std::string out = capture.take();

  // Searching backwards from position 0 can match only at the start, so this is a prefix test. Of
  // the three newlines after 1000, the first ends the text, the second the empty help, and the
  // third is the blank line between rows.
  EXPECT_EQ(out.rfind("1000: %s\n\n\n1002: syntax error, '%s' expected\n", 0), 0u);
  // Row 101 is left out here, although asking for it by number prints it.
  EXPECT_EQ(out.find("\n101: "), std::string::npos);
  EXPECT_NE(out.find("\n\n1521: This feature is not implemented in compiler. There may be a "
                     "definition of external symbol '%s' found instead of its declaration\n\n\n"),
            std::string::npos);
  std::string tail = "3003: %s\nsource code '#message' directive message\n\n";
  // With a shorter output the unsigned subtraction below would wrap round and substr would throw.
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  // Three lines per listed row: number and text, help, blank.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 213 * 3);
}
