// Unit tests of the driver's path helpers, the blank stripping of -p and
// the error file at an internal error.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/cerror.h"
#include "driver/cmdline.h"
#include "driver/driver.h"
#include "platform/platform.h"
#include "run_program.h"

TEST(DriverPaths, PathdirWritesTheDirectoryWithABackslash) {
  struct Case {
    const char *path, *directory;
  } cases[] = {
      {"C:/tools/krcc", "C:/tools\\"},
      {"bin/krcc", "bin\\"},
      {"C:\\tools\\krcc", "C:\\tools\\"},
      {"a\\b/c\\d", "a\\b\\"}, // '/' wins over a later backslash
      {"krcc", ".\\"},
      {"/krcc", "\\"},
  };
  for (const Case &c : cases) {
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    int length = pathdir(buffer, c.path, sizeof buffer);
    EXPECT_STREQ(buffer, c.directory) << c.path;
    EXPECT_EQ(length, static_cast<int>(std::strlen(c.directory))) << c.path;
  }
}

TEST(DriverPaths, PathdirMeasuresWithoutWritingPastTheRoom) {
  // The room needed is the directory, the backslash and the terminator.
  EXPECT_EQ(pathdir(nullptr, "bin/krcc", 0), 5);
  EXPECT_EQ(pathdir(nullptr, "krcc", 0), 3);
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(pathdir(buffer, "bin/krcc", 4), 5);
  EXPECT_EQ(pathdir(buffer, "krcc", 2), 3);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(pathdir(buffer, "bin/krcc", 5), 4);
  EXPECT_STREQ(buffer, "bin\\");
}

TEST(DriverPaths, PathfileTakesThePartAfterTheLastSeparator) {
  EXPECT_STREQ(pathfile("dir/sub/x.o"), "x.o");
  EXPECT_STREQ(pathfile("dir\\x.o"), "x.o");
  EXPECT_STREQ(pathfile("a\\b/c\\d.o"), "c\\d.o"); // a '/' is looked for first
  EXPECT_STREQ(pathfile("x.o"), "x.o");
}

TEST(DriverPaths, StrstripRemovesBlanksAtBothEnds) {
  struct Case {
    const char *in, *out;
  } cases[] = {{"  QX5170 \t\n", "QX5170"}, {"QX5170", "QX5170"}, {" \t\v\f\r ", ""}, {"", ""}, {" a b ", "a b"}};
  for (const Case &c : cases) {
    std::string text = c.in;
    EXPECT_STREQ(strstrip(text.data()), c.out) << '"' << c.in << '"';
  }
}

// An internal error ends the compiler at once, without the end of the run:
// the error file, written privately beside its name until then, is put in
// place with what was written, and no private file is left.
TEST(DriverErrorFile, AnInternalErrorPutsTheErrorFileInPlace) {
  TempDir dir;
  EXPECT_EXIT(
      {
        efile = dir.file("x.err");
        cpp_efile.clear();
        if (!workfiles_start_error_file())
          std::_Exit(2);
        print_error(ferrptr, "Error[1016] written before the stop\n");
        KR_ASSERT(efile.empty());
      },
      ::testing::KilledBySignal(SIGABRT), "Internal compiler error");
  EXPECT_EQ(dir.read("x.err"), "Error[1016] written before the stop\n");
  std::vector<std::string> names;
  ASSERT_TRUE(plat_list_directory(dir.path(), names));
  EXPECT_EQ(names, std::vector<std::string>{"x.err"});
}

// The same stop takes the private work files in the temporary directory
// with it (the preprocessed file and the preprocessor's error file), before
// the error file has started and after.
TEST(DriverErrorFile, AnInternalErrorLeavesNoPrivateWorkFile) {
  for (bool error_file_started : {false, true}) {
    TempDir dir;
    std::string tmp = dir.file("tmp");
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    EXPECT_EXIT(
        {
          setenv("TMPDIR", tmp.c_str(), 1);
          preprocess_only = 0;
          basefilename = "x";
          efile = dir.file("x.err");
          if (!workfiles_create())
            std::_Exit(2);
          if (error_file_started && !workfiles_start_error_file())
            std::_Exit(3);
          KR_ASSERT(efile.empty());
        },
        ::testing::KilledBySignal(SIGABRT), "Internal compiler error");
    std::vector<std::string> names;
    ASSERT_TRUE(plat_list_directory(tmp, names));
    EXPECT_EQ(names, std::vector<std::string>()) << error_file_started;
    EXPECT_EQ(dir.exists("x.err"), error_file_started);
  }
}
