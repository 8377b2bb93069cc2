// What the compilers say when the preprocessed file that -E keeps cannot be
// written: the file the user asked for, with the reason, never the run's
// private file, and nothing left behind.
#include <string>
#include <unistd.h>
#include <vector>

#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// A header whose preprocessed text is far above 8 blocks.
std::string s_big_header() {
  std::string text;
  for (int i = 0; i < 4000; ++i)
    text += "int variable_" + std::to_string(i) + "; /* a line that makes the text long */\n";
  return text;
}

TEST(KeptPreprocessedFile, AFailedWriteNamesTheFileAskedFor) {
  const bool full = access("/dev/full", W_OK) == 0;
  struct Case {
    const char *what;
    const char *program;
    const char *shell; // sh text before the program's exec
    bool device;       // t.i is a link to /dev/full
    int status;
    const char *message;
  } cases[] = {
      {"extended, over the file size limit", "krcc-extended", "trap '' XFSZ; ulimit -f 8;", false, 1,
       "Error: unable to write file t.i: File too large\n"},
      {"traditional, over the file size limit", "krcc-traditional", "trap '' XFSZ; ulimit -f 8;", false, 1,
       "Error: unable to write file t.i: File too large\n"},
      {"through the shell, over the file size limit", "krcc", "trap '' XFSZ; ulimit -f 8;", false, 3,
       "Error: unable to write file t.i: File too large\n"},
      {"extended, on a full device", "krcc-extended", "", true, 1,
       "Error: unable to write file t.i: No space left on device\n"},
  };
  for (const Case &c : cases) {
    if (c.device && !full)
      continue;
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("big.h", s_big_header());
    dir.write("t.c", "#include \"big.h\"\nint last;\n");
    if (c.device) {
      ASSERT_EQ(symlink("/dev/full", dir.file("t.i").c_str()), 0);
    }
    TempDir work;
    RunOptions options;
    options.cwd = dir.path();
    options.env["TMPDIR"] = work.path();
    const std::string script = std::string(c.shell) + " exec \"$0\" \"$@\"";
    RunResult r = run_program("/bin/sh", {"-c", script, bin_path(c.program), "-E", "t.c"}, options);
    const std::string text = r.out + r.err;
    EXPECT_EQ(r.status, c.status) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_EQ(text.find(".krtmp"), std::string::npos) << text;
    std::vector<std::string> left = {"big.h", "t.c"};
    if (c.device)
      left.push_back("t.i");
    EXPECT_EQ(dir_entries(dir.path()), left);
    EXPECT_EQ(dir_entries(work.path()), std::vector<std::string>{});
  }
}

} // namespace
