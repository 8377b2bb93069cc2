// End-to-end tests of a parent killed outright (SIGKILL), which can pass
// nothing on: its child ends with it, and writes no output afterwards.
#include "run_program.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A source whose preprocessing alone takes a few seconds and writes
// little: an #if expression of four million terms.
std::string slow_to_preprocess() {
  std::string text = "#define E0 1\n";
  for (int i = 1; i <= 22; ++i)
    text += "#define E" + std::to_string(i) + " (E" + std::to_string(i - 1) + "+E" + std::to_string(i - 1) +
            ")\n";
  return text + "#if E22\nint a;\n#endif\n";
}

} // namespace

// The parent is killed once its child runs (for krcc, once the compilation
// proper has begun: the compiler's private error file exists); the child
// must be gone within a second and a half (long before it would end by
// itself), and the directory must hold nothing
// new: no object, no error file, no preprocessed file, no private file.
// Also with SIGTERM, the signal the child is to end by, blocked by whoever
// started the parent: the child starts with it unblocked.
TEST(ParentEnd, AChildEndsWithItsKilledParent) {
  const std::string launcher = std::string(KR_TEST_BIN_DIR) + "/signal_launcher";
  struct Case {
    const char *what;
    std::vector<std::string> args; // the program, then its arguments
    bool wait_for_private_file;
    bool block_sigterm;
  } cases[] = {
      {"the traditional compiler of the shell", {"krcc", "slow.c"}, true, false},
      {"the extended compiler of the shell", {"krcc", "--extended", "slow.c"}, true, false},
      {"the preprocessor of krcc-extended", {"krcc-extended", "prep.c"}, false, false},
      {"the preprocessor of krcc-traditional", {"krcc-traditional", "prep.c"}, false, false},
      {"the compiler of a shell started with SIGTERM blocked", {"krcc", "slow.c"}, true, true},
      {"the preprocessor of a compiler started with SIGTERM blocked", {"krcc-extended", "prep.c"}, false, true},
  };
  for (const Case &c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("tmp"));
    dir.write("slow.c", slow_source());
    dir.write("prep.c", slow_to_preprocess());
    dir.write("slow.o", "old");
    RunOptions options;
    options.cwd = dir.path();
    options.env["TMPDIR"] = dir.file("tmp");
    options.unset_env.push_back("KRC_INCLUDE");
    options.timeout_seconds = 60;
    std::string ready = c.wait_for_private_file ? "ls -A | grep -q '^\\.krtmp-'" : "true";
    // The child is the first word of the parent's list of children (which
    // ends in a blank). It is gone when its state, the first word after the
    // last ')' of its stat line (the program's name may hold blanks and
    // parentheses), is a zombie's, waiting for its new parent to reap it,
    // or when it has no stat left at all.
    std::string script =
        "start=; [ \"$1\" = block ] && start=" + launcher +
        "' --block-sigterm'; shift;"
        " $start \"$0\" \"$@\" & pid=$!; child=;"
        " alive() { s=$(cat /proc/$child/stat 2>/dev/null) || return 1; s=${s##*\\)};"
        " set -- $s; [ \"$1\" != Z ] && [ \"$1\" != X ]; };"
        " while kill -0 $pid 2>/dev/null; do"
        " set -- $(cat /proc/$pid/task/$pid/children 2>/dev/null); child=${1-};"
        " if [ -n \"$child\" ] && " +
        ready +
        "; then break; fi; sleep 0.005; done;"
        " [ -n \"$child\" ] || { echo no-child; exit; };"
        " kill -KILL $pid; wait $pid; status=$?; i=0;"
        " while [ $i -lt 150 ] && alive; do sleep 0.01; i=$((i+1)); done;"
        " if alive; then echo \"$status child-alive\"; kill -KILL $child; else echo \"$status\"; fi";
    std::vector<std::string> args = {"-c", script, bin_path(c.args[0]), c.block_sigterm ? "block" : "plain"};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    RunResult r = run_program("/bin/sh", args, options);
    EXPECT_EQ(r.out, "137\n") << c.what << "\n" << r.err;
    EXPECT_TRUE(dir.read("slow.o") == "old") << c.what << ": the object was replaced";
    EXPECT_EQ(dir_entries(dir.path()), (std::vector<std::string>{"prep.c", "slow.c", "slow.o", "tmp"})) << c.what;
  }
}
