// End-to-end tests of krcc with stand-in compilers beside a copy of it.
#include "run_program.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A directory holding a copy of krcc and, unless told otherwise, the two
// stand-in compilers.
struct ShellDir {
  TempDir dir;
  explicit ShellDir(bool with_compilers = true) {
    fs::copy_file(bin_path("krcc"), dir.file("krcc"));
    if (with_compilers) {
      std::string fake = std::string(KR_TEST_BIN_DIR) + "/fake_compiler";
      fs::copy_file(fake, dir.file("krcc-extended"));
      fs::copy_file(fake, dir.file("krcc-traditional"));
    }
  }
  RunResult run(const std::vector<std::string> &args) { return run_program(dir.file("krcc"), args); }
  std::string received() { return dir.exists("received.txt") ? dir.read("received.txt") : ""; }
};

// What a stand-in compiler records for a run with these arguments.
std::string record(const std::string &compiler, const std::string &argv0, const std::vector<std::string> &args) {
  std::string s = compiler + "\n[" + argv0 + "]\n";
  for (const auto &a : args)
    s += "[" + a + "]\n";
  return s;
}

} // namespace

TEST(Shell, ChoosesCompilerByModeAndPassesArgumentsVerbatim) {
  struct Case {
    std::vector<std::string> args;
    const char *compiler;
  } cases[] = {
      {{"--extended", "-p", "QX5170", "f.c"}, "krcc-extended"},
      {{"-p", "QX5170", "f.c"}, "krcc-traditional"},
      {{"--no-extended", "f.c"}, "krcc-traditional"},
      {{"--extended", "--extended", "-p", "krenh", "f.c"}, "krcc-extended"},
      {{"--extended", "f.c", "-D", "MSG=\"a b\"", "it's here.c"}, "krcc-extended"},
      {{"-p", " QX5170  ", "f.c"}, "krcc-traditional"},
      {{"-Opa-", "-sa", "-pa", "2", "/home/u/f.c"}, "krcc-traditional"},
      {{"/-extended", "/p", "QX5170", "f.c"}, "krcc-extended"},
      {{"/extended", "/p", "QX5170", "f.c"}, "krcc-extended"},
      {{"/no-extended", "/pa", "3", "/extendedfile.c"}, "krcc-traditional"},
      {{"-pa", "x", "f.c"}, "krcc-traditional"},
      {{"f.c", "-p"}, "krcc-traditional"},
      {{"-p", "QX2208", "--", "-p", "x.c", "--extended"}, "krcc-traditional"},
      {{}, "krcc-traditional"},
  };
  for (const Case &c : cases) {
    ShellDir d;
    RunResult r = d.run(c.args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(d.received(), record(c.compiler, d.dir.file("krcc"), c.args));
  }
}

TEST(Shell, OptionErrorsStartNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int status;
  } cases[] = {
      {{"-p", "QX5170", "-p", "QX2208", "f.c"}, "The -p option may only be specified once\n", 1},
      {{"--extended", "--no-extended", "f.c"},
       "Cannot specify both the --extended and --no-extended command-line options\n", 1},
      {{"--no-extended", "--extended", "f.c"},
       "Cannot specify both the --extended and --no-extended command-line options\n", 1},
      {{"-p", "NOPE", "f.c"}, "Unknown processor 'NOPE'\n", 1},
      {{"--extended", "-p", "QX2208", "f.c"}, "Device 'QX2208' does not support extended mode\n", 2},
  };
  for (const Case &c : cases) {
    ShellDir d;
    RunResult r = d.run(c.args);
    EXPECT_EQ(r.status, c.status) << c.out;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(d.received(), "") << c.out;
  }
}

TEST(Shell, CompilerStatusAndStartFailure) {
  {
    ShellDir d;
    d.dir.write("status.txt", "5");
    RunResult r = d.run({"f.c"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
  }
  {
    ShellDir d(false);
    RunResult r = d.run({"--extended", "f.c"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "Error executing " + d.dir.file("krcc-extended") + ".  File or path is not found\n");
  }
}

TEST(Shell, ReleasesThePartNames) {
  // With leak checking on (sanitizer builds), a leaked part name would end
  // the shell with the checker's status and lose its buffered output.
  const char *asan = std::getenv("ASAN_OPTIONS");
  RunOptions options;
  options.env["ASAN_OPTIONS"] = std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=1";
  {
    ShellDir d;
    RunResult r = run_program(d.dir.file("krcc"), {"-p", "QX5170", "f.c"}, options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(d.received(), record("krcc-traditional", d.dir.file("krcc"), {"-p", "QX5170", "f.c"}));
  }
  {
    ShellDir d;
    RunResult r = run_program(d.dir.file("krcc"), {"-p", "QX5170", "-p", "NOPE"}, options);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "The -p option may only be specified once\nUnknown processor 'NOPE'\n");
  }
}
