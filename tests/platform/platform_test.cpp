/*
 * Checks path handling, file deletion, environment lookup and program start, mostly through small
 * tables or real files in a TempDir. The path tests work on strings alone and need no files, while
 * the spawn tests read the result structure, where a failed start is kept apart from the program's
 * exit status. The argument test needs the echo_args helper beside the test executable.
 */
#include "platform/platform.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(PlatformPaths, SplitTable) {
  // The directory keeps its last separator and the extension its dot, so the three parts joined
  // give the path again. Only the last dot of the last component counts: "archive.tar.gz" gives
  // ".gz", "a.b/c" gives no extension, and ".hidden" is all extension.
  struct Case {
    const char *path, *dir, *base, *ext;
  } cases[] = {
      {"t.c", "", "t", ".c"},
      {"/home/u/t.c", "/home/u/", "t", ".c"},
      {"dir\\sub\\file.h", "dir\\sub\\", "file", ".h"},
      {"a.b/c", "a.b/", "c", ""},
      {"archive.tar.gz", "", "archive.tar", ".gz"},
      {"/", "/", "", ""},
      {".hidden", "", "", ".hidden"},
      {"noext", "", "noext", ""},
  };
  for (const Case &c : cases) {
    plat_path_parts p = plat_split_path(c.path);
    EXPECT_EQ(p.dir, c.dir) << c.path;
    EXPECT_EQ(p.base, c.base) << c.path;
    EXPECT_EQ(p.ext, c.ext) << c.path;
    EXPECT_EQ(plat_make_path(p.dir, p.base, p.ext), c.path) << c.path;
  }
}

// Each is added only where missing: "dir" gains a slash but "d\\" already ends in a separator, "o"
// gains a dot but ".i" does not, and an empty extension adds nothing.
TEST(PlatformPaths, JoinAddsSeparatorAndDot) {
  EXPECT_EQ(plat_make_path("dir", "t", "o"), "dir/t.o");
  EXPECT_EQ(plat_make_path("", "t", ".i"), "t.i");
  EXPECT_EQ(plat_make_path("d\\", "t", ""), "d\\t");
}

TEST(PlatformPaths, FullPathIsLexical) {
  std::string cwd = plat_current_directory();
  EXPECT_EQ(plat_full_path("does-not-exist.c"), cwd + "/does-not-exist.c");
  EXPECT_EQ(plat_full_path("/a/./b/../c.c"), "/a/c.c");
  EXPECT_EQ(plat_full_path("/a//b\\c.h"), "/a/b/c.h");
  // There is nothing above the root, so the extra ".." is dropped.
  EXPECT_EQ(plat_full_path("/.."), "/");
  // Longer than the 255 bytes common file systems allow for one name, so this works only if the
  // path is neither looked up nor cut.
  std::string longname(400, 'x');
  EXPECT_EQ(plat_full_path("/" + longname), "/" + longname);
}

TEST(PlatformFiles, ExistenceAndExecutableDirectory) {
  std::string dir = plat_executable_directory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(plat_file_exists(dir));
  EXPECT_FALSE(plat_file_exists(dir + "no-such-file-here"));
}

TEST(PlatformFiles, DeleteTakesFilesButNeverDirectoriesOrDevices) {
  TempDir dir;
  dir.write("f", "x");
  EXPECT_TRUE(plat_delete_file(dir.file("f")));
  EXPECT_FALSE(plat_file_exists(dir.file("f")));
  // The file is already gone, so a second delete reports failure.
  EXPECT_FALSE(plat_delete_file(dir.file("f")));
  ASSERT_EQ(mkdir(dir.file("d").c_str(), 0755), 0);
  // The directory is empty, so it is not its contents that prevent the delete.
  EXPECT_FALSE(plat_delete_file(dir.file("d")));
  EXPECT_TRUE(plat_file_exists(dir.file("d")));
  // A pipe stands for any special file (such as /dev/null named as a work
  // file): it is left where it is.
  ASSERT_EQ(mkfifo(dir.file("p").c_str(), 0644), 0);
  EXPECT_FALSE(plat_delete_file(dir.file("p")));
  EXPECT_TRUE(plat_file_exists(dir.file("p")));
  // A link goes alone; what it points to stays.
  dir.write("target", "x");
  ASSERT_EQ(symlink(dir.file("target").c_str(), dir.file("link").c_str()), 0);
  EXPECT_TRUE(plat_delete_file(dir.file("link")));
  EXPECT_TRUE(plat_file_exists(dir.file("target")));
}

TEST(PlatformEnv, GetEnv) {
  setenv("KR_PLATFORM_TEST_VAR", "a;b", 1);
  std::string v;
  EXPECT_TRUE(plat_get_env("KR_PLATFORM_TEST_VAR", v));
  EXPECT_EQ(v, "a;b");
  unsetenv("KR_PLATFORM_TEST_VAR");
  // False tells an unset variable from one that is set.
  EXPECT_FALSE(plat_get_env("KR_PLATFORM_TEST_VAR", v));
}

TEST(PlatformSpawn, MissingProgramIsNotFound) {
  plat_spawn_result r = plat_spawn_wait("/no/such/program", {"/no/such/program"});
  EXPECT_EQ(r.failure, PLAT_SPAWN_NOT_FOUND);
}

TEST(PlatformSpawn, NonExecutableFile) {
  TempDir d;
  d.write("plain.txt", "just text\n");
  plat_spawn_result r = plat_spawn_wait(d.file("plain.txt"), {"plain.txt"});
  EXPECT_EQ(r.failure, PLAT_SPAWN_NOT_EXECUTABLE);
}

TEST(PlatformSpawn, StatusAndArgumentsArriveUnchanged) {
  TempDir d;
  std::string helper = plat_executable_directory() + "echo_args";
  std::string record = d.file("args.txt");
  // After the record path and the wanted exit status come blanks, both kinds of quote and an empty
  // last argument, which a command line joined and split again would break up, strip or lose.
  std::vector<std::string> argv = {helper, record, "3", "with blanks", "\"quoted\"", "it's", ""};
  plat_spawn_result r = plat_spawn_wait(helper, argv);
  ASSERT_EQ(r.failure, PLAT_SPAWN_OK);
  EXPECT_EQ(r.exit_status, 3);
  std::string expected;
  // The record holds one line for each element, argv[0] included; the empty argument shows as a
  // blank line.
  for (const auto &a : argv)
    expected += a + "\n";
  EXPECT_EQ(read_file(record), expected);
}
