// Byte buffers, file-name splitting and directory tests of the converter.
#include "converter/fileinfo.h"

#include <gtest/gtest.h>

#include <sstream>

#include "converter/data.h"
#include "run_program.h"

namespace {

// Checks how FileInfo splits a name as plain text, how FileInfo and DirInfo look names up on disk,
// and how the byte buffer Data owns, grows and prints its bytes. The splitting cases need no
// files, while the lookups work in a temporary directory. Printing goes to string streams, so
// spaces and line ends are compared exactly.
TEST(FileInfoTest, SplitsPathBaseAndExtension) {
  struct Case {
    const char *name, *path, *base, *ext, *full;
  };
  // Either slash separates, and the last one counts: "a\\b\\c.tar.gz" gives path "a\\b", base
  // "c.tar" and extension ".gz". A dot before the last separator belongs to the path, as in
  // "dir.x/prog". fullName() always joins with '/', so an empty path yields a leading slash.
  const Case cases[] = {
      {"prog.o", "", "prog", ".o", "/prog.o"},
      {"dir.x/prog", "dir.x", "prog", "", "dir.x/prog"},
      {"dir.x\\prog", "dir.x", "prog", "", "dir.x/prog"},
      {"a\\b\\c.tar.gz", "a\\b", "c.tar", ".gz", "a\\b/c.tar.gz"},
      {"a/b/c.tar.gz", "a/b", "c.tar", ".gz", "a/b/c.tar.gz"},
      {"home/.profile", "home", "", ".profile", "home/.profile"},
      {"dir\\", "dir", "", "", "dir/"},
      {"/abs/x.cod", "/abs", "x", ".cod", "/abs/x.cod"},
      {"", "", "", "", "/"},
  };
  for (const Case &c : cases) {
    FileInfo f(c.name);
    EXPECT_EQ(f.path(), c.path) << c.name;
    EXPECT_EQ(f.basename(), c.base) << c.name;
    EXPECT_EQ(f.ext(), c.ext) << c.name;
    EXPECT_EQ(f.fullName(), c.full) << c.name;
    EXPECT_EQ(f.name(), std::string(c.base) + c.ext) << c.name;
    EXPECT_EQ(f.hasPath(), *c.path != '\0') << c.name;
    // hasName() follows the base alone: "home/.profile" has the name ".profile" but no base, so it
    // is false.
    EXPECT_EQ(f.hasName(), *c.base != '\0') << c.name;
  }
}

TEST(FileInfoTest, ExistenceTestsUseTheDisk) {
  TempDir dir;
  dir.write("prog.o", "x");
  FileInfo there(dir.file("prog.o"));
  EXPECT_TRUE(there.fileExists());
  EXPECT_TRUE(there.pathExists());
  FileInfo missing(dir.file("none.o"));
  EXPECT_FALSE(missing.fileExists());
  EXPECT_TRUE(missing.pathExists());
  // Only the directory part is looked up here, so a missing file is no obstacle but a missing
  // directory is.
  EXPECT_FALSE(FileInfo(dir.file("nodir/prog.o")).pathExists());
  // Without a base name nothing is looked up, even when the file exists.
  dir.write(".profile", "x");
  EXPECT_FALSE(FileInfo(dir.file(".profile")).fileExists());
  // A name without a path is tested as it stands, not as "/name".
  EXPECT_FALSE(FileInfo("prog.o").pathExists());
  EXPECT_TRUE(DirInfo(dir.path()).dirExists());
  EXPECT_FALSE(DirInfo(dir.file("prog.o")).dirExists());
}

TEST(FileInfoTest, PrintsEightLines) {
  std::ostringstream out;
  FileInfo("/no/such/dir/a.b").print(out);
  EXPECT_EQ(out.str(), "path()='/no/such/dir' \nname()='a.b' \next()='.b' \n"
                       "fullName()='/no/such/dir/a.b' \nhasName()=1\nhasPath()=1\n"
                       "pathExists()=0\nfileExists()=0\n");
  std::ostringstream dir;
  DirInfo("/no/such/dir").print(dir);
  EXPECT_EQ(dir.str(), "name()='/no/such/dir' \ndirExists()=0\n");
}

TEST(DataTest, ConstructsCopiesAndAppends) {
  Data empty;
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.bytes(), nullptr);
  EXPECT_EQ(Data(0).bytes(), nullptr);
  // A size of zero gives a null buffer even when a source pointer is passed.
  EXPECT_EQ(Data(0, "abc").bytes(), nullptr);

  Data zeros(3);
  ASSERT_EQ(zeros.size(), 3u);
  EXPECT_EQ(std::string(zeros.bytes(), 3), std::string(3, '\0'));

  Data abc(3, "abc");
  Data copy(abc);
  // Changing the copy must leave abc alone, which shows that each object has its own bytes.
  copy.bytes()[0] = 'X';
  EXPECT_EQ(std::string(abc.bytes(), 3), "abc");
  EXPECT_EQ(std::string(copy.bytes(), 3), "Xbc");

  Data assigned;
  assigned = abc;
  // Self-assignment must keep the bytes; releasing the old buffer before copying would lose them.
  assigned = assigned;
  EXPECT_EQ(std::string(assigned.bytes(), assigned.size()), "abc");

  abc.append(Data());
  EXPECT_EQ(std::string(abc.bytes(), abc.size()), "abc");
  abc.append(Data(2, "de"));
  EXPECT_EQ(std::string(abc.bytes(), abc.size()), "abcde");
  // Appending must also work from a null buffer, not just extend an existing one.
  Data grown;
  grown.append(Data(2, "xy"));
  EXPECT_EQ(std::string(grown.bytes(), grown.size()), "xy");
}

TEST(DataTest, PrintsGroupsOfFourAndLinesOf32) {
  std::string bytes;
  // Bytes 0 to 31 fill one line of eight groups, and the 33rd starts the next. 0xAB is negative
  // where char is signed, so it must print as "ab" without sign extension.
  for (int i = 0; i < 33; ++i)
    bytes += static_cast<char>(i == 32 ? 0xAB : i);
  std::ostringstream out;
  Data(33, bytes.data()).print(out);
  EXPECT_EQ(out.str(), "00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f \nab\n");
  std::ostringstream none;
  Data().print(none);
  EXPECT_EQ(none.str(), "\n");
}

} // namespace
