// The files krcpp writes: every failure to write one ends the run with
// status 1 and a message naming it.
#include <gtest/gtest.h>

#include "cpp_fixture.h"

namespace {

// Runs krcpp in `dir` through the shell with `redirect` after it (to send
// its standard output to a full device).
RunResult run_redirected(const CppDir &dir, const std::vector<std::string> &args, const std::string &redirect) {
  std::vector<std::string> sh = {"-c", "exec \"$0\" \"$@\" " + redirect, bin_path("krcpp")};
  sh.insert(sh.end(), args.begin(), args.end());
  RunOptions options;
  options.cwd = dir.path();
  return run_program("/bin/sh", sh, options);
}

} // namespace

TEST(KrcppFiles, EveryWriteFailureNamesTheFile) {
  struct Case {
    const char *source;
    std::vector<std::string> args;
    const char *redirect;
    const char *message;
  } cases[] = {
      // The error file, at the end of the run and when a directive ends it.
      {"#warning w\nx\n", {"-e", "/dev/full", "-o", "t.i"}, "", "Error: unable to write file /dev/full\n"},
      {"#error e\nx\n", {"-e", "/dev/full", "-o", "t.i"}, "", "Error: unable to write file /dev/full\n"},
      // The output file.
      {"x\n", {"-e", "t.err", "-o", "/dev/full"}, "", "Error: unable to write file /dev/full: No space left on device\n"},
      {"x\n#error e\n", {"-e", "t.err", "-o", "/dev/full"}, "", "Error: unable to write file /dev/full: No space left on device\n"},
      // The standard output: the text, the diagnostics, the counts.
      {"x\n", {"-e", "t.err"}, ">/dev/full", "Error: unable to write to the standard output\n"},
      {"x\n#error e\n", {"-e", "t.err"}, ">/dev/full", "Error: unable to write to the standard output\n"},
      {"#warning w\n", {"-e", "t.err", "-o", "t.i"}, ">/dev/full", "Error: unable to write to the standard output\n"},
      {"x\n", {"-e", "t.err", "-o", "t.i", "-v"}, ">/dev/full", "Error: unable to write to the standard output\n"},
  };
  for (const Case &c : cases) {
    CppDir dir;
    dir.write("t.c", c.source);
    std::vector<std::string> args = c.args;
    args.push_back("t.c");
    RunResult r = run_redirected(dir, args, c.redirect);
    std::string what = std::string(c.source) + " " + joined(args) + " " + c.redirect;
    EXPECT_EQ(r.status, 1) << what;
    EXPECT_TRUE(has(r.err, c.message)) << what << "\n" << r.err;
  }
}
