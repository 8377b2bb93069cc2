// End-to-end tests of a compilation stopped by a signal: the compiler ends
// by the signal, leaves no work file, no error file and no partial object,
// and an old object stays intact; krcc passes the signal on to its compiler
// and returns only once the compiler has ended.
#include "run_program.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Everything in `dir` except the names in `keep`.
std::vector<std::string> others(const std::string &dir, const std::vector<std::string> &keep) {
  std::vector<std::string> names;
  for (const auto &entry : fs::recursive_directory_iterator(dir)) {
    std::string name = fs::relative(entry.path(), dir).string();
    if (std::find(keep.begin(), keep.end(), name) == keep.end())
      names.push_back(name);
  }
  return names;
}

} // namespace

// SIGTERM at several moments after the compilation proper has begun (its
// private error file exists beside the error file's name), from parsing to
// the object write.
TEST(StopSignals, AKilledCompilationLeavesNothingBehind) {
  TempDir dir;
  fs::create_directories(dir.file("tmp"));
  dir.write("slow.c", slow_source());
  RunOptions options;
  options.cwd = dir.path();
  options.env["TMPDIR"] = dir.file("tmp");
  options.unset_env.push_back("KRC_INCLUDE");
  // A whole object of this source, to know one when a signal comes after it
  // was put in place.
  ASSERT_EQ(run_program(bin_path("krcc-extended"), {"slow.c"}, options).status, 0);
  const std::size_t whole_size = dir.read("slow.o").size();
  for (const char *delay : {"0", "0.05", "0.15", "0.3", "0.45", "0.6"}) {
    dir.write("slow.o", "old");
    std::string script =
        "\"$0\" slow.c & pid=$!; while ! ls -A | grep -q '^\\.krtmp-' && kill -0 $pid 2>/dev/null; do sleep 0.005;"
        " done; sleep " +
        std::string(delay) + "; kill -TERM $pid; wait $pid; echo $?";
    RunResult r = run_program("/bin/sh", {"-c", script, bin_path("krcc-extended")}, options);
    std::string status = r.out.substr(0, r.out.find('\n'));
    // A run that ended before the signal wrote its object whole.
    if (status == "0") {
      EXPECT_EQ(dir.read("slow.o").substr(0, 2), std::string("\x40\x12", 2)) << delay;
      continue;
    }
    EXPECT_EQ(status, "143") << delay << "\n" << r.out << r.err;
    // A signal that comes after the object was renamed into place finds it
    // whole; before that, the old object stays.
    std::string object = dir.read("slow.o");
    if (object != "old") {
      EXPECT_EQ(object.substr(0, 2), std::string("\x40\x12", 2)) << delay;
      EXPECT_EQ(object.size(), whole_size) << delay;
    }
    EXPECT_EQ(others(dir.path(), {"slow.c", "slow.o", "tmp"}), std::vector<std::string>()) << delay;
  }
}

// krcc killed while its compiler runs: the compiler gets the signal, and it
// is gone when krcc returns; krcc ends by the signal too.
TEST(StopSignals, KrccPassesTheSignalToItsCompiler) {
  TempDir dir;
  fs::create_directories(dir.file("tmp"));
  dir.write("slow.c", slow_source());
  dir.write("slow.o", "old");
  RunOptions options;
  options.cwd = dir.path();
  options.env["TMPDIR"] = dir.file("tmp");
  options.unset_env.push_back("KRC_INCLUDE");
  std::string script =
      "\"$0\" --extended slow.c & pid=$!; while ! ls -A | grep -q '^\\.krtmp-' && kill -0 $pid 2>/dev/null; do sleep 0.005; done;"
      " child=$(cat /proc/$pid/task/$pid/children); kill -TERM $pid; wait $pid; status=$?;"
      " if [ -n \"$child\" ] && kill -0 $child 2>/dev/null; then echo \"$status child-alive\"; else echo \"$status\"; fi";
  RunResult r = run_program("/bin/sh", {"-c", script, bin_path("krcc")}, options);
  EXPECT_EQ(r.out, "143\n") << r.err;
  EXPECT_EQ(dir.read("slow.o"), "old");
  EXPECT_EQ(others(dir.path(), {"slow.c", "slow.o", "tmp"}), std::vector<std::string>());
}

namespace {

// A source whose preprocessing alone takes a good part of a second: one
// line that expands to a million tokens.
std::string slow_to_preprocess() {
  std::string text = "#define E0 x\n";
  for (int i = 1; i <= 20; ++i)
    text += "#define E" + std::to_string(i) + " E" + std::to_string(i - 1) + " E" + std::to_string(i - 1) + "\n";
  return text + "int a;\nE20\n";
}

} // namespace

// A child killed on its own (the machine's memory killer, a crash) cannot
// say so itself: the program that waited for it says which program ended by
// which signal, and fails.
TEST(StopSignals, AChildEndedByASignalIsReported) {
  struct Case {
    const char *what;
    std::vector<std::string> args; // the program, then its arguments
    std::string wait_for;          // not empty: wait for the private error file (the compilation began)
    int status;
    std::string message;
  } cases[] = {
      {"the preprocessor of a compiler",
       {"krcc-extended", "prep.c"},
       "",
       1,
       "Error: " + bin_path("krcpp") + " was ended by signal 9 (Killed) while preprocessing 'prep.c'\n"},
      {"the compiler of the shell",
       {"krcc", "slow.c"},
       "private error file",
       3,
       "Error: " + bin_path("krcc-traditional") + " was ended by signal 9 (Killed)\n"},
  };
  for (const Case &c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    dir.write("slow.c", slow_source());
    dir.write("prep.c", slow_to_preprocess());
    RunOptions options;
    options.cwd = dir.path();
    options.env["TMPDIR"] = dir.file("tmp");
    options.unset_env.push_back("KRC_INCLUDE");
    std::string ready = c.wait_for.empty() ? "true" : "ls -A | grep -q '^\\.krtmp-'";
    std::string script = "\"$0\" \"$@\" & pid=$!; child=;"
                         " while kill -0 $pid 2>/dev/null; do"
                         " child=$(cat /proc/$pid/task/$pid/children 2>/dev/null);"
                         " if [ -n \"$child\" ] && " +
                         ready +
                         "; then break; fi; sleep 0.005; done;"
                         " [ -n \"$child\" ] && kill -KILL $child; wait $pid; echo \"status $?\"";
    std::vector<std::string> args = {"-c", script, bin_path(c.args[0])};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    RunResult r = run_program("/bin/sh", args, options);
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("status " + std::to_string(c.status) + "\n"), std::string::npos) << c.what << "\n"
                                                                                          << r.out;
  }
}

// A reader of the diagnostics that goes away early (`| head`) ends the run
// by SIGPIPE; the run leaves no private file, no error file and no object
// behind, whichever program was writing: the compiler (its own warnings) or
// the preprocessor (#warning lines).
TEST(StopSignals, AClosedStandardOutputLeavesNothingBehind) {
  // Far more diagnostics than a pipe holds.
  std::string compiler_warnings = "int x;\n", preprocessor_warnings = "int x;\n";
  for (int i = 0; i < 3000; ++i) {
    compiler_warnings += "#pragma bogus\n";
    preprocessor_warnings += "#warning w\n";
  }
  struct Case {
    const char *what;
    std::string program;
    std::string source;
  } cases[] = {
      {"compiler", "krcc-extended", compiler_warnings},
      {"preprocessor", "krcc-extended", preprocessor_warnings},
      {"compiler through the shell", "krcc", compiler_warnings},
  };
  for (const Case &c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    dir.write("many.c", c.source);
    RunOptions options;
    options.cwd = dir.path();
    options.env["TMPDIR"] = dir.file("tmp");
    options.unset_env.push_back("KRC_INCLUDE");
    std::string script = "{ \"$0\" many.c; echo $? >status; } | head -n 1 >/dev/null; cat status";
    RunResult r = run_program("/bin/sh", {"-c", script, bin_path(c.program)}, options);
    EXPECT_EQ(r.out, "141\n") << c.what << "\n" << r.err;
    EXPECT_EQ(others(dir.path(), {"many.c", "tmp", "status"}), std::vector<std::string>()) << c.what;
  }
}

// A file size limit the object passes: the limit's signal stops the run like
// any other stop signal, and it leaves no private file, here or in TMPDIR.
TEST(StopSignals, AFileSizeLimitLeavesNothingBehind) {
  for (const char *program : {"krcc-extended", "krcc-traditional"}) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    // A small source of a large object: only the object passes the limit.
    dir.write("big.c", "rom char t[8000] = {1};\nchar x;\nvoid f(void) { x = t[5]; }\n");
    RunOptions options;
    options.cwd = dir.path();
    options.env["TMPDIR"] = dir.file("tmp");
    options.unset_env.push_back("KRC_INCLUDE");
    RunResult r = run_program("/bin/sh", {"-c", "ulimit -f 4; \"$0\" big.c; echo $?", bin_path(program)},
                              options);
    EXPECT_EQ(r.out, std::to_string(128 + SIGXFSZ) + "\n") << program << "\n" << r.err;
    EXPECT_EQ(others(dir.path(), {"big.c", "tmp"}), std::vector<std::string>()) << program;
  }
}
