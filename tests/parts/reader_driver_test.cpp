// The reader in a program: it finds the database beside the executable
// (never in the current directory) and ends the process with status 1 and
// its message when there is none.
#include "run_program.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A copy of the test driver in a fresh directory, with the database
// `database` (a path, or empty for none) beside it.
std::string place_driver(const TempDir &dir, const std::string &database) {
  namespace fs = std::filesystem;
  std::string driver = dir.file("reader_driver");
  fs::copy_file(std::string(KR_TEST_BIN_DIR) + "/reader_driver", driver);
  if (!database.empty())
    fs::copy_file(database, dir.file("8bit_device.info"));
  return driver;
}

} // namespace

TEST(ReaderProgram, MissingDatabaseEndsWithStatus1) {
  TempDir dir, cwd;
  std::string driver = place_driver(dir, "");
  // A database in the current directory is not the program's.
  std::filesystem::copy_file(bin_path("8bit_device.info"), cwd.file("8bit_device.info"));
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"read", "QX5170"}, std::vector<std::string>{"list"}}) {
    RunOptions options;
    options.cwd = cwd.path();
    RunResult r = run_program(driver, args, options);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.out, "\nError: 8bit_device.info not found: No such file or directory.\n") << args[0];
  }
}

TEST(ReaderProgram, ReadsTheDatabaseBesideItself) {
  TempDir dir;
  std::string driver = place_driver(dir, bin_path("8bit_device.info"));
  RunResult r = run_program(driver, {"read", "qx5170"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "0\nQX5170 krenhx\n");
  r = run_program(driver, {"list"});
  EXPECT_EQ(r.out, "536\n");
  r = run_program(driver, {"read", "KRQX5170"});
  EXPECT_EQ(r.out, "13\nError: Information for the desired part is not found in Resource file.\n");
}

TEST(ReaderProgram, ReportsAFaultyDatabase) {
  TempDir dir;
  std::string driver = place_driver(dir, fixture_dir() + "/parts/fixtures/faults_crlf.info");
  RunResult r = run_program(driver, {"read", "VAL4"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "25\nError: Information in SETTING_VALUE_TYPE record for desired part is incorrrect.\n");
}
