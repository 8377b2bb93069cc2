// End-to-end runs of krcod on the source files its listing reads: outputs
// that would replace one of them, sources that are missing, and sources
// that are there but cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "coff_builder.h"
#include "coff_samples.h"
#include "krcod_child.h"
#include "krcod_run.h"
#include "listing_rows.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// A linked program whose listing reads `sources` in turn, each holding
// one instruction on its line 1; with `nested`, each source is included
// by the one before it after that line.
std::vector<uint8_t> s_program(const std::vector<std::string> &sources, bool nested = false) {
  CoffBuilder b;
  b.optional().proc_type = coff_sample_proc_type("QX5170");
  int code = b.code_section(".code", 0, std::vector<uint16_t>(sources.size(), 0x0012));
  uint32_t fn = 0;
  std::vector<uint32_t> files;
  for (size_t i = 0; i < sources.size(); ++i) {
    files.push_back(b.file_symbol(sources[i], nested && i > 0 ? 1 : 0));
    if (i == 0)
      fn = b.function("main", static_cast<int16_t>(code), 0);
    if (!nested)
      b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  }
  if (nested)
    for (size_t i = 0; i < sources.size(); ++i)
      b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  for (size_t i = 0; i < sources.size(); ++i)
    b.line(code, files[i], 1, static_cast<uint32_t>(2 * i), fn);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND); // the walks never look at the last record
  return b.bytes();
}

class KrcodSourcesTest : public KrcodRunTest {
protected:
  // The source lines of the listing's rows, each with its file.
  std::vector<std::string> listed() const {
    std::vector<std::string> rows;
    for (const ListingRow &row : listing_rows(dir_.read("prog.lst")))
      if (!row.file.empty())
        rows.push_back(row.source + " @ " + row.file);
    return rows;
  }
};

// An output named by a link to a source the listing reads (the main file or
// an included one, by a symbolic or a hard link) is refused before
// anything is written: status 1, the source as it was, no output. A run
// that writes no listing reads no source.
TEST_F(KrcodSourcesTest, OutputsNeverReplaceASource) {
  write_bytes(dir_.file("prog.cof"), s_program({"main.c", "inc.h"}, true));
  struct Case {
    const char *what;
    const char *output;
    const char *source;
    bool hard;
    std::vector<std::string> args;
    std::string error; // empty: the run succeeds
  } cases[] = {
      {"a listing linked to the main source",
       "prog.lst",
       "main.c",
       false,
       {"prog.cof"},
       "List file 'prog.lst' would overwrite the source file 'main.c'."},
      {"a COD file linked to an included source",
       "prog.cod",
       "inc.h",
       false,
       {"prog.cof"},
       "Cod file 'prog.cod' would overwrite the source file 'inc.h'."},
      {"a listing that is a hard link to a source",
       "prog.lst",
       "inc.h",
       true,
       {"-i", "prog.cof"},
       "List file 'prog.lst' would overwrite the source file 'inc.h'."},
      {"a COD file linked to a source under -i", "prog.cod", "main.c", false, {"-i", "prog.cof"}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write("main.c", "  return;\n");
    dir_.write("inc.h", "  return;\n");
    if (c.hard)
      fs::create_hard_link(dir_.file(c.source), dir_.file(c.output));
    else
      fs::create_symlink(c.source, dir_.file(c.output));
    RunResult r = krcod(c.args);
    std::vector<std::string> left = {"inc.h", "main.c", "prog.cof", c.output};
    if (c.error.empty()) {
      EXPECT_EQ(r.status, 0) << r.out;
      left.push_back("prog.lst");
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, sign_on() + "Error - " + c.error + "\nErrors    : 1\n\n");
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(dir_.read("main.c"), "  return;\n");
    EXPECT_EQ(dir_.read("inc.h"), "  return;\n");
    EXPECT_EQ(names(), left);
    for (const char *name : {"prog.lst", "prog.cod"})
      fs::remove(dir_.file(name));
  }
}

// A missing source is normal for a listing: a warning names it once
// however many file records name it, and the rest is listed.
TEST_F(KrcodSourcesTest, MissingSourcesAreNamedOnce) {
  write_bytes(dir_.file("prog.cof"), s_program({"gone.c", "a.c", "gone.c", "lib/gone.h", "b.c"}));
  dir_.write("a.c", "line a\n");
  dir_.write("b.c", "line b\n");
  const std::string warning = "Warning - Could not open source file '";
  const std::string left_out = "'.\nThis file will not be present in the list file.\n";
  struct Case {
    std::vector<std::string> args;
    std::string summary;
  } cases[] = {{{"prog.cof"}, "Errors    : 0\n\n"}, {{"-v", "prog.cof"}, "Errors    : 0\nWarnings  : 2\n\n"}};
  for (const Case &c : cases) {
    RunResult r = krcod(c.args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, sign_on() + warning + "gone.c" + left_out + warning + "lib/gone.h" + left_out + c.summary);
    EXPECT_EQ(listed(), (std::vector<std::string>{"line a @ a.c", "line b @ b.c"}));
    EXPECT_TRUE(dir_.exists("prog.cod"));
  }
  RunResult quiet = krcod({"-q", "prog.cof"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
}

// A source that is there but cannot be opened or read fails the run with
// the file and the reason named, and leaves no output, whichever file of
// the listing it is; the outputs of an earlier run stay.
TEST_F(KrcodSourcesTest, SourcesThatCannotBeReadFailTheRun) {
  dir_.write("a.c", "line a\n");
  dir_.write("plain", "not a folder\n");
  fs::create_symlink("loop.c", dir_.file("loop.c"));
  struct Case {
    const char *what;
    std::string source;
    std::string error;
  } cases[] = {
      {"a path through a plain file", "plain/x.c", "Could not open source file 'plain/x.c': Not a directory."},
      {"a link to itself", "loop.c", "Could not open source file 'loop.c': Too many levels of symbolic links."},
      {"a file whose reads fail", "/proc/self/mem",
       "Could not read source file '/proc/self/mem': Input/output error."},
  };
  for (const Case &c : cases) {
    for (bool first : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (first ? " listed first" : " listed last"));
      std::vector<std::string> sources = {"a.c", c.source};
      if (first)
        std::swap(sources[0], sources[1]);
      write_bytes(dir_.file("prog.cof"), s_program(sources));
      dir_.write("prog.lst", "old listing\n");
      RunResult r = krcod({"prog.cof"});
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, sign_on() + "Error - " + c.error + "\nErrors    : 1\n\n");
      EXPECT_EQ(dir_.read("prog.lst"), "old listing\n");
      EXPECT_FALSE(dir_.exists("prog.cod"));
    }
  }
}

// A source the user may not read: the same failure, with its reason.
TEST_F(KrcodSourcesTest, UnreadableSourceFailsTheRun) {
  // Rights are no bar to root.
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root: an unreadable source cannot be made";
  dir_.write("a.c", "line a\n");
  dir_.write("secret.c", "line\n");
  ASSERT_EQ(chmod(dir_.file("secret.c").c_str(), 0), 0);
  write_bytes(dir_.file("prog.cof"), s_program({"a.c", "secret.c"}));
  RunResult r = krcod({"prog.cof"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            sign_on() + "Error - Could not open source file 'secret.c': Permission denied.\nErrors    : 1\n\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.c", "prog.cof", "secret.c"}));
}

// Sources included in one another need a descriptor each: under a limit
// that leaves too few, the run fails with the file and the reason named
// and leaves no output, rather than a listing and a COD file without
// their lines.
TEST_F(KrcodSourcesTest, NoDescriptorLeftFailsTheRun) {
  std::vector<std::string> sources;
  for (int i = 0; i < 8; ++i) {
    sources.push_back("s" + std::to_string(i) + ".c");
    dir_.write(sources.back(), "line " + std::to_string(i) + "\n");
  }
  write_bytes(dir_.file("prog.cof"), s_program(sources, true));
  int refused = 0, listed_all = 0;
  // The sanitizers' runtime needs descriptors of its own to report.
#if defined(__SANITIZE_ADDRESS__)
  const unsigned fewest = 6;
#else
  const unsigned fewest = 4;
#endif
  for (unsigned limit = fewest; limit <= 16; ++limit) {
    SCOPED_TRACE("at most " + std::to_string(limit) + " descriptors");
    std::string out = aside_.file("stdout");
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    int status = wait_child(start_krcod({"prog.cof"}, dir_.path(), fd, aside_.file("stderr"), limit));
    close(fd);
    std::string text = read_file(out);
    if (status == 0) {
      EXPECT_EQ(text, sign_on() + "Errors    : 0\n\n");
      EXPECT_EQ(listed().size(), sources.size());
      ++listed_all;
    } else {
      EXPECT_EQ(status, 1) << text;
      EXPECT_NE(text.find(" Too many open files.\nErrors    : 1\n"), std::string::npos) << text;
      std::vector<std::string> left = sources;
      left.push_back("prog.cof");
      std::sort(left.begin(), left.end());
      EXPECT_EQ(names(), left) << text;
      refused += text.find("Error - Could not open source file 's") != std::string::npos;
    }
    fs::remove(dir_.file("prog.lst"));
    fs::remove(dir_.file("prog.cod"));
  }
  // Some limit leaves room for the outputs but not for every source.
  EXPECT_GT(refused, 0);
  EXPECT_GT(listed_all, 0);
}

} // namespace
