// End-to-end tests of krcc with the real compilers beside it: each run lists
// the preprocessor's command (-tp), whose mode macro shows which compiler ran
// and whose other words show the arguments that reached it.
#include "run_program.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A fresh working directory with a valid source; krcc runs from the build's
// program directory, beside both compilers and krcpp.
struct ShellRun {
  TempDir dir;
  ShellRun() { dir.write("t.c", "int x;\n"); }
  RunResult run(const std::vector<std::string> &args, RunOptions options = {}) {
    options.cwd = dir.path();
    options.unset_env.push_back("KRC_INCLUDE");
    return run_program(bin_path("krcc"), args, options);
  }
};

// One word of the preprocessor's command as -tp lists it.
std::string word(const std::string &text) { return "\t\t" + text + "\n"; }

} // namespace

TEST(Shell, ChoosesCompilerByModeAndPassesArgumentsVerbatim) {
  struct Case {
    std::vector<std::string> args;
    const char *mode_macro;
    const char *part_macro;
  } cases[] = {
      {{"--extended", "-p", "QX5170"}, "-d__EXTENDEDKR__", "-d__QX5170"},
      {{"-p", "QX5170"}, "-d__TRADITIONALKR__", "-d__QX5170"},
      {{"--no-extended"}, "-d__TRADITIONALKR__", "-d__QX2208"},
      {{}, "-d__TRADITIONALKR__", "-d__QX2208"},
      {{"--extended", "--extended", "-p", "krenh"}, "-d__EXTENDEDKR__", "-d__QX5170"},
      {{"-p", " QX5170  "}, "-d__TRADITIONALKR__", "-d__QX5170"},
      {{"-p", "QX2208"}, "-d__TRADITIONALKR__", "-d__QX2208"},
      {{"/-extended", "/p", "QX5170"}, "-d__EXTENDEDKR__", "-d__QX5170"},
      {{"/extended", "/p", "QX5170"}, "-d__EXTENDEDKR__", "-d__QX5170"},
      {{"/no-extended", "/pa", "3"}, "-d__TRADITIONALKR__", "-d__QX2208"},
  };
  for (const Case &c : cases) {
    ShellRun s;
    s.dir.write("it's here.c", "int y;\n");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-tp", "-E", "-w", "3", "-D", "MSG=\"a b\"", "it's here.c"});
    RunResult r = s.run(args);
    EXPECT_EQ(r.status, 0) << joined(args) << r.out;
    EXPECT_TRUE(has(r.out, word(c.mode_macro))) << joined(args) << r.out;
    EXPECT_TRUE(has(r.out, word(c.part_macro))) << joined(args) << r.out;
    EXPECT_TRUE(has(r.out, word("MSG=\"a b\""))) << joined(args);
    EXPECT_TRUE(has(r.out, word("--diagnostic-level=3"))) << joined(args);
    EXPECT_TRUE(has(r.out, word("\"it's here.c\""))) << joined(args);
    EXPECT_TRUE(s.dir.exists("it's here.i")) << joined(args);
  }
}

TEST(Shell, DefaultModeRunsTheTraditionalCompiler) {
  ShellRun s;
  RunResult pre = s.run({"-E", "t.c"});
  EXPECT_EQ(pre.status, 0) << pre.out;
  EXPECT_EQ(pre.out, "");
  EXPECT_TRUE(s.dir.exists("t.i"));

  // Without -E the traditional compiler writes the object.
  RunResult full = s.run({"t.c"});
  EXPECT_EQ(full.status, 0) << full.out;
  EXPECT_TRUE(s.dir.exists("t.o"));

  s.dir.write("bad.c", "int x\nint y;\n");
  RunResult bad = s.run({"bad.c"});
  EXPECT_EQ(bad.status, 3) << bad.out;
  EXPECT_TRUE(has(bad.out, "Error [1100]")) << bad.out;

  // The compiler's own refusals end the shell with 3 as well.
  RunResult refused = s.run({"-sa", "t.c"});
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(refused.out, "-sa:  unknown option\n");

  // The compiler's help is that of the traditional build.
  RunResult help = s.run({});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(has(help.out, "-sco")) << help.out;
  EXPECT_FALSE(has(help.out, "-sa ")) << help.out;
}

TEST(Shell, ExtendedModeRunsTheExtendedCompiler) {
  ShellRun s;
  RunResult r = s.run({"--extended", "-p", "QX5170", "t.c"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(s.dir.exists("t.o"));

  s.dir.write("bad.c", "int x\nint y;\n");
  RunResult bad = s.run({"--extended", "bad.c"});
  EXPECT_EQ(bad.status, 3);
  EXPECT_TRUE(has(bad.out, "Error [1100]")) << bad.out;
}

TEST(Shell, OptionErrorsStartNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int status;
  } cases[] = {
      {{"-p", "QX5170", "-p", "QX2208"}, "The -p option may only be specified once\n", 1},
      {{"--extended", "--no-extended"},
       "Cannot specify both the --extended and --no-extended command-line options\n",
       1},
      {{"--no-extended", "--extended"},
       "Cannot specify both the --extended and --no-extended command-line options\n",
       1},
      {{"-p", "NOPE"}, "Unknown processor 'NOPE'\n", 1},
      {{"--extended", "-p", "QX2208"}, "Device 'QX2208' does not support extended mode\n", 2},
  };
  for (const Case &c : cases) {
    ShellRun s;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-tp", "-E", "t.c"});
    RunResult r = s.run(args);
    EXPECT_EQ(r.status, c.status) << c.out;
    EXPECT_EQ(r.out, c.out);
    EXPECT_FALSE(s.dir.exists("t.i")) << c.out;
  }
}

TEST(Shell, ReportsACompilerThatCannotStart) {
  // A copy of krcc alone in a directory: the compiler beside it is missing.
  TempDir dir;
  fs::copy_file(bin_path("krcc"), dir.file("krcc"));
  RunResult r = run_program(dir.file("krcc"), {"--extended", "f.c"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "Error executing " + dir.file("krcc-extended") + ".  File or path is not found\n");
}

TEST(Shell, ReleasesThePartNames) {
  // With leak checking on (sanitizer builds), a leaked part name would end
  // the shell with the checker's status and lose its buffered output.
  const char *asan = std::getenv("ASAN_OPTIONS");
  RunOptions options;
  options.env["ASAN_OPTIONS"] = std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=1";
  {
    // The compiler inherits the leak check: -v ends it after its sign-on.
    ShellRun s;
    RunResult r = s.run({"-p", "QX5170", "-v"}, options);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "KR C Compiler for KRENH cores, non-extended mode, v3.35\n");
  }
  {
    ShellRun s;
    RunResult r = s.run({"-p", "QX5170", "-p", "NOPE"}, options);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "The -p option may only be specified once\nUnknown processor 'NOPE'\n");
  }
}
