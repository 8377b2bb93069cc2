// The directory of the running program when /proc cannot tell it: from
// argv[0], then from PATH, and never from the working directory unless
// argv[0] names it.
#include "platform/platform.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void make_program(const std::string &path, mode_t mode) {
  write_file(path, "#!/bin/sh\n");
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// Runs the test from `dir` and goes back afterwards.
class WorkingDirectory {
public:
  explicit WorkingDirectory(const std::string &dir) : old_(plat_current_directory()) {
    EXPECT_EQ(chdir(dir.c_str()), 0) << dir;
  }
  ~WorkingDirectory() { EXPECT_EQ(chdir(old_.c_str()), 0); }

private:
  std::string old_;
};

} // namespace

TEST(PlatformExecutable, ProcComesFirst) {
  EXPECT_EQ(plat_find_executable_directory("/opt/kr/bin/krcc", "elsewhere/krcc", "/usr/bin", "krcc"),
            "/opt/kr/bin/");
  std::string dir = plat_executable_directory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(plat_file_exists(dir + "executable_test"));
}

TEST(PlatformExecutable, WithoutProcArgv0ThenAbsolutePathEntries) {
  TempDir d;
  for (const char *sub : {"bin", "link", "plain", "dirprog", "dirprog/prog", "cwd", "other"})
    ASSERT_EQ(mkdir(d.file(sub).c_str(), 0755), 0) << sub;
  // The real realpath of the fixture (TMPDIR may lie behind a link).
  char *real = realpath(d.path().c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  std::string root = real;
  std::free(real);
  make_program(d.file("bin/prog"), 0755);
  make_program(d.file("bin/shell"), 0755);
  make_program(d.file("plain/prog"), 0644);
  make_program(d.file("cwd/prog"), 0755);
  make_program(d.file("other/shell"), 0755);
  ASSERT_EQ(symlink("../bin/prog", d.file("link/prog").c_str()), 0);
  // The working directory holds a program of the name throughout.
  WorkingDirectory cwd(d.file("cwd"));
  std::string bin = root + "/bin/";
  struct Case {
    const char *what;
    std::string argv0;
    std::string path; // "-" for PATH unset
    std::string expected;
  } cases[] = {
      {"argv[0] names the program", d.file("bin/prog"), "-", bin},
      {"argv[0] names a neighbour (krcc starting its compiler)", d.file("bin/shell"), "-", bin},
      {"argv[0] is a link, resolved", d.file("link/prog"), "-", bin},
      {"argv[0] names the working directory explicitly", "./prog", "-", root + "/cwd/"},
      {"argv[0]'s directory lacks the program: PATH", d.file("other/shell"), "/no/such:" + root + "/bin", bin},
      {"argv[0]'s directory holds no executable of the name", d.file("plain/prog"), "-", ""},
      {"PATH: empty, relative, non-executable and directory entries are passed over", "prog",
       ":.:cwd::" + root + "/plain:" + root + "/dirprog:" + root + "/bin", bin},
      {"PATH names the working directory only relatively", "prog", ".:cwd:", ""},
      {"PATH unset", "prog", "-", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(plat_find_executable_directory("", c.argv0, c.path == "-" ? nullptr : c.path.c_str(), "prog"),
              c.expected)
        << c.what;
  EXPECT_EQ(plat_find_executable_directory("", d.file("bin/prog"), nullptr, ""), "") << "no own name";
}
