// End-to-end runs of krcod on what it writes: failed writes of the COD
// file, the listing and the standard output, outputs that would replace the
// COFF file, and outputs that appear whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "coff_builder.h"
#include "coff_samples.h"
#include "krcod_child.h"
#include "krcod_run.h"
#include "run_program.h"

namespace {

class KrcodOutputTest : public KrcodRunTest {
protected:
  void SetUp() override {
    write_bytes(dir_.file("prog.cof"), coff_sample_small_linked_program());
    dir_.write("main.c", "movlw 5\nreturn\n");
  }
};

// The COD file and the listing that cannot be created or written: status
// 1, the file named, no other output left.
TEST_F(KrcodOutputTest, OutputsThatCannotBeWritten) {
  bool full = access("/dev/full", W_OK) == 0;
  struct Case {
    const char *what;
    const char *name; // made before the run
    bool device;      // a link to /dev/full, else a directory
    std::vector<std::string> args;
    std::string error;
    std::vector<std::string> left;
  } cases[] = {
      {"COD file on a full device",
       "prog.cod",
       true,
       {"-d", "prog.cof"},
       "Could not write directory in Cod file 'prog.cod': No space left on device.",
       {"main.c", "prog.cod", "prog.cof"}},
      {"listing on a full device",
       "prog.lst",
       true,
       {"prog.cof"},
       "Could not write list file 'prog.lst': No space left on device.",
       {"main.c", "prog.cof", "prog.lst"}},
      {"COD file named by a directory",
       "prog.cod",
       false,
       {"-d", "prog.cof"},
       "Could not open Cod file 'prog.cod' for writing: Is a directory.",
       {"main.c", "prog.cod", "prog.cof"}},
      {"listing named by a directory",
       "prog.lst",
       false,
       {"prog.cof"},
       "Could not open list file 'prog.lst' for writing: Is a directory.",
       {"main.c", "prog.cof", "prog.lst"}},
      // The listing is written before the COD file fails: the failing run
      // leaves none of it.
      {"COD file named by a directory after the listing",
       "prog.cod",
       false,
       {"prog.cof"},
       "Could not open Cod file 'prog.cod' for writing: Is a directory.",
       {"main.c", "prog.cod", "prog.cof"}},
  };
  for (const Case &c : cases) {
    if (c.device && !full)
      continue;
    std::filesystem::remove_all(dir_.file("prog.cod"));
    std::filesystem::remove_all(dir_.file("prog.lst"));
    if (c.device)
      std::filesystem::create_symlink("/dev/full", dir_.file(c.name));
    else
      std::filesystem::create_directory(dir_.file(c.name));
    RunResult r = krcod(c.args);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, sign_on() + "Error - " + c.error + "\nErrors    : 1\n\n") << c.what;
    EXPECT_EQ(names(), c.left) << c.what;
  }
}

// A standard output that takes nothing fails the run, said on the
// standard error; quiet, a run writes nothing there and succeeds.
TEST_F(KrcodOutputTest, StandardOutputThatCannotBeWritten) {
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0)
    GTEST_SKIP() << "no /dev/full";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
    std::vector<std::string> left; // a failing run leaves no output it wrote
  } cases[] = {
      {{"prog.cof"}, 1, "Error - Could not write standard output.\n", {"main.c", "prog.cof"}},
      {{"-q", "prog.cof"}, 0, "", {"main.c", "prog.cod", "prog.cof", "prog.lst"}},
  };
  for (const Case &c : cases) {
    std::string err = aside_.file("stderr");
    int status = wait_child(start_krcod(c.args, dir_.path(), full, err));
    EXPECT_EQ(status, c.status) << joined(c.args);
    EXPECT_EQ(read_file(err), c.err) << joined(c.args);
    EXPECT_EQ(names(), c.left) << joined(c.args);
  }
  close(full);
}

// A listing named by a symbolic link is written through it; a failing run
// takes back the file the link names and keeps the link.
TEST_F(KrcodOutputTest, AFailingRunTakesBackAListingThroughALink) {
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0)
    GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_directories(dir_.file("out"));
  dir_.write("out/prog.lst", "old");
  std::filesystem::create_symlink("out/prog.lst", dir_.file("prog.lst"));
  std::string err = aside_.file("stderr");
  int status = wait_child(start_krcod({"prog.cof"}, dir_.path(), full, err));
  close(full);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(read_file(err), "Error - Could not write standard output.\n");
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(dir_.file("prog.lst"))));
  EXPECT_FALSE(dir_.exists("out/prog.lst"));
}

// The listing and the COD file named by links to files not made yet are
// made where the links point; the links stay.
TEST_F(KrcodOutputTest, LinksToFilesNotMadeYetGetTheOutputs) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_.file("out"));
  for (const char *name : {"prog.lst", "prog.cod"})
    fs::create_symlink(std::string("out/") + name, dir_.file(name));
  RunResult r = krcod({"prog.cof"});
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char *name : {"prog.lst", "prog.cod"}) {
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_.file(name)))) << name;
    std::string made = dir_.file(std::string("out/") + name);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(made))) << name;
    EXPECT_FALSE(read_file(made).empty()) << name;
  }
}

// An output that would be the COFF file itself, under any name or link,
// is refused before anything is written; the input stays as it was.
TEST_F(KrcodOutputTest, OutputsNeverReplaceTheInput) {
  const std::string image = read_file(dir_.file("prog.cof"));
  struct Case {
    const char *what;
    const char *link; // made beside prog.cof, naming it
    bool hard;
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {"an input named like the listing", "p.lst", true, {"-d", "-i", "p.lst"}, ""},
      {"the listing", "p.lst", true, {"p.lst"}, "List file 'p.lst' would overwrite the Coff file 'p.lst'."},
      {"the listing under another spelling",
       "p.lst",
       true,
       {"./p.lst"},
       "List file './p.lst' would overwrite the Coff file './p.lst'."},
      {"the COD file", "p.cod", true, {"-d", "p.cod"}, "Cod file 'p.cod' would overwrite the Coff file 'p.cod'."},
      {"a COD file linked to the input",
       "prog.cod",
       true,
       {"prog.cof"},
       "Cod file 'prog.cod' would overwrite the Coff file 'prog.cof'."},
      {"a listing that is a symbolic link to the input",
       "prog.lst",
       false,
       {"-i", "prog.cof"},
       "List file 'prog.lst' would overwrite the Coff file 'prog.cof'."},
  };
  for (const Case &c : cases) {
    std::filesystem::remove(dir_.file(c.link));
    if (c.hard)
      std::filesystem::create_hard_link(dir_.file("prog.cof"), dir_.file(c.link));
    else
      std::filesystem::create_symlink("prog.cof", dir_.file(c.link));
    RunResult r = krcod(c.args);
    if (c.error.empty()) {
      EXPECT_EQ(r.status, 0) << c.what << r.out;
    } else {
      EXPECT_EQ(r.status, 1) << c.what;
      EXPECT_EQ(r.out, sign_on() + "Error - " + c.error + "\nErrors    : 1\n\n") << c.what;
    }
    EXPECT_EQ(read_file(dir_.file("prog.cof")), image) << c.what;
    std::vector<std::string> left = {"main.c", "prog.cof", c.link};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(names(), left) << c.what;
    std::filesystem::remove(dir_.file(c.link));
  }
}

// A fatal report in the middle of the listing (a name missing from the
// string table) ends the run without a partial listing, and the outputs of
// an earlier run stay as they were.
TEST_F(KrcodOutputTest, FailureMidListingLeavesNoPartialOutput) {
  CoffBuilder b;
  b.optional().proc_type = coff_sample_proc_type("QX5170");
  int code = b.code_section(".code", 0, {0x0012});
  uint32_t src = b.file_symbol("main.c");
  uint32_t fn = b.function("main", static_cast<int16_t>(code), 0);
  b.line(code, src, 1, 0, fn);
  uint32_t end = b.symbol(".eof_with_a_long_name", 0, N_DEBUG, T_NULL, C_FILEEND);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND); // the listing's walk stops before the last record
  std::vector<uint8_t> image = b.bytes();
  // The record's name now lies past the string table's end.
  coff_image_put32(image, coff_image_get32(image, 8) + 20 * end + 4, 0x7FFFFFFF);
  write_bytes(dir_.file("prog.cof"), image);
  dir_.write("prog.lst", "old listing\n");
  dir_.write("prog.cod", "old cod\n");
  RunResult r = krcod({"prog.cof"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, sign_on() + "Error - Unable to find symbol name in string table.\nErrors    : 1\n\n");
  EXPECT_TRUE(dir_.read("prog.lst") == "old listing\n");
  EXPECT_TRUE(dir_.read("prog.cod") == "old cod\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"main.c", "prog.cod", "prog.cof", "prog.lst"}));
}

// A stop signal while the listing is being written removes it and ends
// krcod by the same signal; the outputs of an earlier run stay.
TEST_F(KrcodOutputTest, StopSignalRemovesPartialOutputs) {
  // Every source file missing: each gives a warning, and a standard output
  // nobody reads fills up and holds krcod inside the listing.
  CoffBuilder b;
  b.optional().proc_type = coff_sample_proc_type("QX5170");
  b.code_section(".code", 0, {0x0012});
  for (int i = 0; i < 2000; ++i) {
    b.file_symbol("missing" + std::to_string(i) + ".c");
    b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  }
  write_bytes(dir_.file("prog.cof"), b.bytes());
  std::filesystem::remove(dir_.file("main.c"));
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE("signal " + std::to_string(sig));
    dir_.write("prog.lst", "old listing\n");
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    pid_t pid = start_krcod({"-v", "prog.cof"}, dir_.path(), out[1], aside_.file("stderr"));
    close(out[1]);
    ASSERT_GT(pid, 0);
    // Waits until the listing is being written beside its name.
    bool writing = false;
    for (int tries = 0; tries < 2000 && !writing; ++tries) {
      for (const std::string &name : names())
        writing = writing || name.rfind(".krtmp-", 0) == 0;
      if (!writing)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(writing);
    kill(pid, sig);
    EXPECT_EQ(wait_child(pid), 128 + sig);
    close(out[0]);
    EXPECT_EQ(names(), (std::vector<std::string>{"prog.cof", "prog.lst"}));
    EXPECT_TRUE(dir_.read("prog.lst") == "old listing\n");
  }
}

} // namespace

// Memory that runs out while a large program is converted: status 1, the
// COFF file named, and neither output left, whatever the step it ran out at.
TEST_F(KrcodOutputTest, OutOfMemoryNamesTheFileAndLeavesNoOutput) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  CoffBuilder b;
  b.optional().proc_type = coff_sample_proc_type("QX5170");
  int code = b.code_section(".code", 0, std::vector<uint16_t>(60000, 0x0e05));
  uint32_t src = b.file_symbol("main.c");
  uint32_t fn = b.function("main", static_cast<int16_t>(code), 0);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  for (int i = 0; i < 60000; ++i)
    b.line(code, src, 1 + i, 2 * i, fn);
  write_bytes(dir_.file("big.cof"), b.bytes());
  int out_of_memory = 0;
  for (unsigned long megabytes = 8; megabytes <= 24; megabytes += 2) {
    SCOPED_TRACE("under " + std::to_string(megabytes) + " MB");
    RunOptions options;
    options.cwd = dir_.path();
    options.address_space_limit = megabytes * 1024 * 1024;
    RunResult r = run_program(bin_path("krcod"), {"big.cof"}, options);
    EXPECT_EQ(r.err, "");
    if (r.status == 0) {
      EXPECT_EQ(names(), (std::vector<std::string>{"big.cod", "big.cof", "big.lst", "main.c", "prog.cof"}));
      std::filesystem::remove(dir_.file("big.cod"));
      std::filesystem::remove(dir_.file("big.lst"));
      continue;
    }
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out, sign_on() + "Error - Out of memory converting 'big.cof'\nErrors    : 1\n\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"big.cof", "main.c", "prog.cof"}));
    ++out_of_memory;
  }
  // Some limit is met in the middle of the conversion.
  EXPECT_GT(out_of_memory, 0);
}
