// End-to-end tests of programs started with the signal state a caller may
// leave them (both survive exec), and of a child that cannot be started
// for want of descriptors.
#include "run_program.h"

#include <gtest/gtest.h>

namespace {

// A folder with a small source, and the options of a run there.
struct SourceDir {
  TempDir dir;
  RunOptions options;
  SourceDir() {
    dir.write("t.c", "int a;\nvoid main(void) { a = 1; }\n");
    options.cwd = dir.path();
    options.unset_env.push_back("KRC_INCLUDE");
    options.timeout_seconds = 60;
  }
};

} // namespace

// With SIGCHLD ignored the kernel would reap the children itself and leave
// nothing to wait for: every compile failed although its child ran.
TEST(CallerSignals, IgnoredSigchldStillWaitsForTheChild) {
  const std::string launcher = std::string(KR_TEST_BIN_DIR) + "/signal_launcher";
  for (const char *program : {"krcc", "krcc-extended", "krcc-traditional"}) {
    SourceDir d;
    RunResult r = run_program(launcher, {"--ignore-sigchld", bin_path(program), "t.c"}, d.options);
    EXPECT_EQ(r.status, 0) << program << "\n" << r.out << r.err;
    EXPECT_FALSE(has(r.out, "Error executing")) << program << "\n" << r.out;
    EXPECT_TRUE(d.dir.exists("t.o")) << program;
  }
}

// A child that cannot be started for want of descriptors is reported with
// the reason the system names, not as an unknown error.
TEST(CallerSignals, AStartWithoutDescriptorsNamesTheReason) {
  int named = 0;
  for (const char *program : {"krcc", "krcc-extended"}) {
    for (int limit = 3; limit <= 12; ++limit) {
      SCOPED_TRACE(std::string(program) + " with at most " + std::to_string(limit) + " descriptors");
      SourceDir d;
      const std::string script = "ulimit -n " + std::to_string(limit) + "; exec \"$0\" t.c";
      RunResult r = run_program("/bin/sh", {"-c", script, bin_path(program)}, d.options);
      EXPECT_FALSE(has(r.out, "Unknown error")) << r.out;
      if (has(r.out, "Error executing ")) {
        EXPECT_TRUE(has(r.out, ".  Too many open files\n")) << r.out;
        EXPECT_NE(r.status, 0);
        ++named;
      }
    }
  }
  EXPECT_GT(named, 0) << "no limit made a start fail";
}
