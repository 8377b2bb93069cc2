/*
 * Drives outputs that stay out of sight until commit, temporary files, file identity checks and
 * the clean-up done on a stop signal. The output tests open a plat_output, write through its FILE,
 * then commit or discard it, and look at the directory listing as well as the contents to catch
 * leftovers. The signal tests run their body in a forked child, since the signal has to end that
 * process; the parent judges by the wait status and by what is left on disk.
 */
#include "platform/outfile.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Names in a directory other than the ones expected: what a failed or
// finished output must not leave behind.
static std::vector<std::string> s_names(const TempDir &dir) {
  std::vector<std::string> names;
  // The order of the names is not relied on: callers compare with a list of one name or none.
  plat_list_directory(dir.path(), names);
  return names;
}

static bool s_write(plat_output &out, const std::string &text) {
  // stdio may only have buffered the bytes, so true does not mean they were stored; a full device
  // can still show up as late as commit.
  return std::fwrite(text.data(), 1, text.size(), out.file) == text.size();
}

TEST(PlatformOutput, AppearsOnlyWhenCommittedAndLeavesNothingElse) {
  TempDir dir;
  dir.write("t.o", "old");
  plat_output out;
  ASSERT_TRUE(plat_output_open(out, dir.file("t.o"), "wb"));
  ASSERT_TRUE(s_write(out, "new contents"));
  // Moves the bytes out of the stdio buffer, so the old file is checked while new data has really
  // been written, not merely held in memory.
  std::fflush(out.file);
  EXPECT_EQ(dir.read("t.o"), "old"); // the old file stays until the new one is whole
  ASSERT_TRUE(plat_output_commit(out));
  EXPECT_EQ(dir.read("t.o"), "new contents");
  EXPECT_EQ(s_names(dir), std::vector<std::string>{"t.o"});
  struct stat st;
  ASSERT_EQ(stat(dir.file("t.o").c_str(), &st), 0);
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
  // expected mode is 0666 & ~022 = 0644, unlike the private 0600 of a plain temporary file.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(PlatformOutput, DiscardKeepsTheOldFile) {
  TempDir dir;
  dir.write("t.o", "old");
  plat_output out;
  ASSERT_TRUE(plat_output_open(out, dir.file("t.o"), "wb"));
  s_write(out, "partial");
  plat_output_discard(out);
  EXPECT_EQ(dir.read("t.o"), "old");
  EXPECT_EQ(s_names(dir), std::vector<std::string>{"t.o"});
  plat_output_discard(out); // twice is harmless
}

TEST(PlatformOutput, NamesThatCannotBeWrittenFailWithTheReason) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.file("d").c_str(), 0755), 0);
  struct Case {
    std::string name;
    int error;
  } cases[] = {
      {"", ENOENT},
      {dir.file("d"), EISDIR},
      {dir.file("d") + "/", EISDIR},
      {dir.file("nosuchdir/t.o"), ENOENT},
  };
  for (const Case &c : cases) {
    plat_output out;
    // Cleared so that a value left by the previous case cannot satisfy the check.
    errno = 0;
    EXPECT_FALSE(plat_output_open(out, c.name, "wb")) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
  }
  // Only the directory made above remains, so a failed open leaves no temporary file.
  EXPECT_EQ(s_names(dir), std::vector<std::string>{"d"});
}

TEST(PlatformOutput, DevicesAreWrittenInPlaceAndAFullDeviceFailsAtCommit) {
  plat_output null_out;
  ASSERT_TRUE(plat_output_open(null_out, "/dev/null", "w"));
  // An empty temp means there is nothing to rename at commit. Renaming over the name would replace
  // the device node by a regular file, which the S_ISCHR check below would catch.
  EXPECT_TRUE(null_out.temp.empty());
  s_write(null_out, "x");
  EXPECT_TRUE(plat_output_commit(null_out));
  struct stat st;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  plat_output full_out;
  ASSERT_TRUE(plat_output_open(full_out, "/dev/full", "w"));
  // /dev/full refuses every write with ENOSPC, but one byte fits in the stdio buffer, so the error
  // first appears when commit flushes it.
  s_write(full_out, "x");
  errno = 0;
  EXPECT_FALSE(plat_output_commit(full_out));
  EXPECT_EQ(errno, ENOSPC);
}

TEST(PlatformOutput, ALinkKeepsPointingAtTheNewFile) {
  TempDir dir;
  dir.write("real.o", "old");
  ASSERT_EQ(symlink(dir.file("real.o").c_str(), dir.file("link.o").c_str()), 0);
  plat_output out;
  ASSERT_TRUE(plat_output_open(out, dir.file("link.o"), "wb"));
  s_write(out, "new");
  ASSERT_TRUE(plat_output_commit(out));
  struct stat st;
  // lstat looks at the link itself; stat would follow it and hide a link that was replaced by a
  // regular file.
  ASSERT_EQ(lstat(dir.file("link.o").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.read("real.o"), "new");
}

TEST(PlatformTempFile, UniqueNamesInTheGivenDirectoryOrTmpdir) {
  TempDir dir;
  std::string a, b;
  ASSERT_TRUE(plat_make_temp_file(dir.path(), "main-", ".i", a));
  ASSERT_TRUE(plat_make_temp_file(dir.path(), "main-", ".i", b));
  EXPECT_NE(a, b);
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(a.rfind(dir.path() + "/main-", 0), 0u);
  EXPECT_EQ(a.substr(a.size() - 2), ".i");
  EXPECT_TRUE(plat_file_exists(a));
  struct stat st;
  ASSERT_EQ(stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Takes the name off the clean-up list; the file itself is not deleted by this.
  plat_cleanup_remove(a);
  plat_cleanup_remove(b);

  // TMPDIR belongs to the whole process, so it is restored below; `had` keeps an unset variable
  // apart from an empty one.
  std::string old;
  bool had = plat_get_env("TMPDIR", old);
  setenv("TMPDIR", dir.path().c_str(), 1);
  std::string c;
  // An empty directory argument selects TMPDIR.
  ASSERT_TRUE(plat_make_temp_file("", "w", "", c));
  EXPECT_EQ(plat_split_path(c).dir, dir.path() + "/");
  plat_cleanup_remove(c);
  if (had)
    setenv("TMPDIR", old.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_FALSE(plat_make_temp_file(dir.file("nosuchdir"), "w", "", c));
}

TEST(PlatformFiles, SameFileSeesThroughLinksAndOtherSpellings) {
  TempDir dir;
  dir.write("a", "x");
  // Same contents as "a", so a comparison by contents would wrongly call the two the same file.
  dir.write("b", "x");
  ASSERT_EQ(link(dir.file("a").c_str(), dir.file("hard").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("a").c_str(), dir.file("soft").c_str()), 0);
  EXPECT_TRUE(plat_same_file(dir.file("a"), dir.file("hard")));
  EXPECT_TRUE(plat_same_file(dir.file("soft"), dir.file("a")));
  EXPECT_TRUE(plat_same_file(dir.path() + "/./a", dir.file("a")));
  EXPECT_FALSE(plat_same_file(dir.file("a"), dir.file("b")));
  EXPECT_FALSE(plat_same_file(dir.file("a"), dir.file("missing")));
}

// Runs `body` in a child process and returns its wait status.
template <typename Body> static int s_in_child(Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    body();
    // Ends a child whose body returned with status 0, without running the test program's exit
    // handlers or flushing stdio buffers copied by the fork. A signal that failed to end the child
    // therefore shows as a normal exit.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(PlatformSignals, AStopSignalRemovesRegisteredFilesAndEndsByTheSignal) {
  TempDir dir;
  std::string work = dir.file("work.i");
  std::string output = dir.file("t.o");
  int status = s_in_child([&] {
    // Installed in the child only, so the test runner keeps its own signal handling.
    plat_signals_install();
    write_file(work, "preprocessed");
    plat_cleanup_add(work);
    plat_output out;
    if (!plat_output_open(out, output, "wb"))
      _exit(2);
    std::fputs("partial", out.file);
    std::fflush(out.file);
    raise(SIGTERM);
    _exit(3); // not reached
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  // Work file and partial output are both gone. The test registers only the work file, so opening
  // the output must have arranged for its own clean-up.
  EXPECT_TRUE(s_names(dir).empty());
}

TEST(PlatformSignals, AnUnregisteredFileStays) {
  TempDir dir;
  std::string kept = dir.file("kept");
  int status = s_in_child([&] {
    plat_signals_install();
    write_file(kept, "x");
    plat_cleanup_add(kept);
    plat_cleanup_remove(kept);
    raise(SIGINT);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(dir.exists("kept"));
}

TEST(PlatformSignals, TheSignalIsPassedToTheChildAndAwaited) {
  TempDir dir;
  std::string work = dir.file("work.i");
  std::string marker = dir.file("child-ended");
  int status = s_in_child([&] {
    plat_signals_install();
    write_file(work, "x");
    plat_cleanup_add(work);
    // The child records the signal it is passed, stops its own child and ends.
    std::string script = "trap 'echo got > \"" + marker +
                         "\"; kill $!; exit 0' TERM; "
                         "sleep 20 >/dev/null 2>&1 & wait";
    // Taken before the fork, because getpid() in the helper would name the helper.
    pid_t self = getpid();
    if (fork() == 0) {
      // Gives the shell time to start and set its trap before the signal arrives.
      sleep(1);
      // Goes to this one process, not to its group, so the shell can only get the signal if it is
      // passed on.
      kill(self, SIGTERM);
      _exit(0);
    }
    plat_spawn_wait("/bin/sh", {"/bin/sh", "-c", script});
    _exit(4); // not reached: the pending signal ends the process
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_FALSE(dir.exists("work.i"));
  // The shell writes this from its trap; had the parent not waited for it, the marker could still
  // be missing here.
  EXPECT_EQ(dir.read("child-ended"), "got\n");
}
