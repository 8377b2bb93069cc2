// Both compilers warn of an integer constant beyond 32 bits, on its own
// line, and still compile; constants that fit, with or without suffixes,
// compile without a word.
#include <filesystem>
#include <gtest/gtest.h>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

// The text starts after the position, so the test can count it by itself and also search for it
// behind a file and line.
const char kTooLarge[] = "Warning [2078] integer constant too large for 'unsigned long'";

// The length of lines is also the exact number of warnings expected, so an empty list demands
// silence about 2078.
struct Case {
  const char *what;
  const char *source;
  std::vector<std::string> options;
  std::vector<int> lines; // lines of t.c that warning 2078 names, in order
};

TEST(ScanConstantRange, TooLargeConstantsWarnAndCompile) {
  const Case cases[] = {
      {"decimal", "long big = 12345678901;\n", {}, {1}},
      {"each form and suffix",
       "unsigned long h = 0x1FFFFFFFF;\n"
       "long o = 077777777777777L;\n"
       "unsigned long b = 0b111111111111111111111111111111111;\n"
       "unsigned long u = 4294967296u;\n"
       "int f(void) { return 99999999999999999999999 > 0; }\n",
       {},
       {1, 2, 3, 4, 5}},
      {"largest values that fit",
       "unsigned long m = 4294967295u;\n"
       "long d = 4294967295;\n"
       "unsigned long h = 0xFFFFFFFF;\n"
       "unsigned long k = 0x80000000L, o = 037777777777l;\n"
       "signed char sc = 5;\n"
       "int f(void) { return sc <= 0xE5324E31L; }\n",
       {},
       {}},
      {"level 1 hides the warning", "long big = 12345678901;\n", {"-w1"}, {}},
      {"suppressed", "long big = 12345678901;\n", {"-nw=2078"}, {}},
  };
  for (const char *compiler : {"krcc-extended", "krcc-traditional"})
    for (const Case &c : cases) {
      // Each run gets its own directory, so that an object left by an earlier run cannot satisfy
      // the check for t.o.
      TempDir dir;
      // The expected messages contain this path in full, so symbolic links in the temporary
      // folder's name are resolved before comparing.
      std::string path = fs::canonical(dir.path()).string();
      dir.write("t.c", c.source);
      RunOptions options;
      options.cwd = path;
      // An include path set in the caller's environment must not influence the run.
      options.unset_env.push_back("KRC_INCLUDE");
      std::vector<std::string> args = c.options;
      args.push_back("t.c");
      RunResult r = run_program(bin_path(compiler), args, options);
      std::string what = std::string(compiler) + ", " + c.what + "\n" + r.out + r.err;
      EXPECT_EQ(r.status, 0) << what;
      EXPECT_TRUE(fs::exists(path + "/t.o")) << what;
      // The count catches surplus warnings, which the search for each expected line below would
      // not notice.
      EXPECT_EQ(occurrences(r.out, kTooLarge), static_cast<int>(c.lines.size())) << what;
      for (int line : c.lines)
        EXPECT_NE(r.out.find(path + "/t.c:" + std::to_string(line) + ":" + kTooLarge), std::string::npos)
            << "line " << line << ": " << what;
      EXPECT_EQ(occurrences(r.out, "Error"), 0) << what;
    }
}

} // namespace
