// End-to-end runs of krcod on linked COFF files made by the fixture
// builder; the COD files written are read back through the COD reader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "coff_builder.h"
#include "coff_samples.h"
#include "converter/cod.h"
#include "converter/error.h"
#include "cout_capture.h"
#include "error_fixture.h"
#include "krcod_run.h"
#include "run_program.h"

namespace {

// Builds small COFF images with CoffBuilder, writes them into a fresh directory, runs the built
// krcod there as a separate program, and compares its exit status, its whole output text and the
// files it leaves. linked_program() supplies the image for runs that are meant to convert, and its
// numbers are what WrittenCodFileReadsBack looks for, so the two have to change together. The
// tables of refusals start from a near-complete image and spoil one thing per case. Cases of one
// table share the test's directory, so an output left by one case is visible to the next unless it
// is removed.
class KrcodTest : public ErrorHookTest {
protected:
  // Runs krcod in the test's directory.
  RunResult krcod(const std::vector<std::string> &args) { return run_krcod(dir_, args); }

  // Reads a written COD file back.
  std::unique_ptr<Cod> read_cod(const std::string &path) {
    // Holds what the reader prints while parsing, so that a failed read shows its messages in the
    // test's failure text.
    CoutCapture capture;
    std::unique_ptr<Cod> cod = Cod::make(path);
    // A function that returns a value cannot use ASSERT_NE, so a failed read still returns null
    // and callers have to check the pointer before using it.
    EXPECT_NE(cod, nullptr) << capture.text();
    return cod;
  }

  // GoogleTest makes a new fixture for each test, so no test sees another's files.
  TempDir dir_;
};

// A small linked KRENH program: code crossing the first window, romdata,
// data, a source file and a file it depends on, symbols.
std::vector<uint8_t> linked_program() {
  CoffBuilder b;
  b.optional().proc_type = coff_sample_proc_type("QX5170");
  // 0x200 bytes from 0xFF00 end at 0x100FF: the first 0x100 lie below 0x10000 and the other 0x100
  // above it. Each byte is the low byte of its index, so both halves run from 0x00 to 0xFF and the
  // last byte of either is 0xFF.
  std::vector<uint8_t> code(0x200);
  for (size_t i = 0; i < code.size(); ++i)
    code[i] = static_cast<uint8_t>(i);
  int text = b.section(".code_main", SCN_CODE, 0xFF00, code);
  int rom = b.section(".romdata", SCN_ROMDATA, 0x400, {'o', 'k', 0});
  int data = b.section(".idata", SCN_IDATA, 0x80, {7});
  uint32_t src = b.file_symbol("src/main.c");
  // This second file must not turn up among the COD file's source names; the read-back test
  // expects src/main.c alone.
  b.file_symbol("include/dep.h", 0, 1);
  // The name has 18 characters, more than the 12 kept in the COD file's short symbol, so the full
  // name can only be read back from the long symbols.
  uint32_t fn = b.function("main_function_name", static_cast<int16_t>(text), 0xFF00);
  b.symbol("message", 0x400, static_cast<int16_t>(rom), T_CHAR, C_EXT);
  b.symbol("counter", 0x80, static_cast<int16_t>(data), T_INT, C_STAT);
  // Gives the program a line entry although the -d run must write no line records, which shows
  // that leaving out the listing is what leaves them out.
  b.line(text, src, 3, 0xFF00, fn);
  return b.bytes();
}

} // namespace

TEST_F(KrcodTest, WrittenCodFileReadsBack) {
  write_bytes(dir_.file("prog.cof"), linked_program());
  RunResult r = krcod({"-d", "prog.cof"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, sign_on() + "Errors    : 0\n\n");
  std::unique_ptr<Cod> cod = read_cod(dir_.file("prog.cod"));
  ASSERT_NE(cod, nullptr);
  // One directory for each 64 KB window the code touches: 0xFF00 to 0xFFFF falls in the first and
  // 0x10000 to 0x100FF in the second, whose HighAddr is 1.
  ASSERT_EQ(cod->cDirectories.size(), 2u);
  EXPECT_EQ(cod->cDirectories[0].processor(), "QX5170");
  EXPECT_EQ(cod->cDirectories[0].source(), "prog.cod");
  EXPECT_EQ(cod->cDirectories[1].HighAddr, 1);
  // Only the code and the romdata have ranges here; .idata at 0x80 has none. The ends are
  // inclusive, so the three romdata bytes at 0x400 give 0x400 to 0x402, and that range comes first
  // although its section was added after the code.
  ASSERT_EQ(cod->cMemoryMaps[0].size(), 2u);
  EXPECT_EQ(cod->cMemoryMaps[0].front(), MemoryMap(0x400, 0x402));
  EXPECT_EQ(cod->cMemoryMaps[0].back(), MemoryMap(static_cast<int16_t>(0xFF00), static_cast<int16_t>(0xFFFF)));
  ASSERT_EQ(cod->cMemoryMaps[1].size(), 1u);
  EXPECT_EQ(cod->cMemoryMaps[1].front(), MemoryMap(0, 0xFF));
  // Blocks hold 512 bytes: 0xFF00 / 0x200 is 127 with 0x100 left over, so the code begins halfway
  // through block 127 and fills it to the end.
  EXPECT_EQ(cod->cRawData[0].count(127), 1u);
  EXPECT_EQ(cod->cRawData[0].at(127).Bytes[0x100], 0); // 0xFF00 is byte 0x100 of block 127
  EXPECT_EQ(cod->cRawData[0].at(127).Bytes[0x1FF], 0xFF);
  EXPECT_EQ(cod->cRawData[1].at(0).Bytes[0xFF], 0xFF); // the section's last byte
  // The code ends at byte 0xFF of this block, and the rest of the block reads as 0.
  EXPECT_EQ(cod->cRawData[1].at(0).Bytes[0x100], 0);
  ASSERT_EQ(cod->cSourceNames.size(), 1u);
  EXPECT_EQ(cod->cSourceNames.front().name(), "src/main.c");
  ASSERT_EQ(cod->cSymbols.size(), 3u);
  // Cut to the first 12 characters of main_function_name.
  EXPECT_EQ(cod->cSymbols.front().name(), "main_functio");
  EXPECT_EQ(cod->cSymbols.front().SymbolType, 46);
  EXPECT_EQ(cod->cSymbols.back().SymbolType, 47);
  ASSERT_EQ(cod->cLongSymbols.size(), 3u);
  EXPECT_EQ(cod->cLongSymbols.front().Name, "main_function_name");
  EXPECT_EQ(cod->cLongSymbols.front().Value, 0xFF00);
  for (const auto &lines : cod->cLineInfos)
    EXPECT_TRUE(lines.empty()); // line records come with the listing
}

// Each case is one command line run against the same valid prog.cof, so the differences in status,
// output and COD file come from the arguments alone. Bad arguments print the usage and end with
// status 1, and under quiet not even the usage is printed.
TEST_F(KrcodTest, CommandLines) {
  // The page length is probed at both sides of the int limit: 2147483647 is taken and 2147483648
  // is refused. Cases that need only the option parsing add -d, which keeps the listing and its
  // missing-source warning out of the expected text.
  struct Case {
    const char *what;
    std::vector<std::string> args;
    int status;
    std::string out; // the whole standard output, "<sign-on>" standing for the banner
    // Compared both ways, so false also demands that no prog.cod appears.
    bool codWritten;
  } cases[] = {
      {"-Q as last argument silences the sign-on", {"-d", "prog.cof", "-Q"}, 0, "", true},
      {"-q after -n is no page length, and quiet holds", {"-d", "-n", "-q", "prog.cof"}, 1, "", false},
      {"-n with a negative value", {"-n", "-1", "prog.cof"}, 1, "<sign-on><usage>", false},
      {"-n with a value of no digits", {"-n", "abc", "prog.cof"}, 1, "<sign-on><usage>", false},
      {"-n with an empty value", {"-n", "", "prog.cof"}, 1, "<sign-on><usage>", false},
      {"-n with digits and more", {"-n", "5x", "prog.cof"}, 1, "<sign-on><usage>", false},
      {"-n beyond the int range", {"-n", "2147483648", "prog.cof"}, 1, "<sign-on><usage>", false},
      {"-n far beyond the int range",
       {"-n", "99999999999999999999999", "prog.cof"},
       1,
       "<sign-on><usage>",
       false},
      {"-n at the top of the int range",
       {"-d", "-n", "2147483647", "prog.cof"},
       0,
       "<sign-on>Errors    : 0\n\n",
       true},
      {"-n 0 for no page breaks", {"-n", "0", "-d", "prog.cof"}, 0, "<sign-on>Errors    : 0\n\n", true},
      {"/N with its value", {"/D", "/N", "5", "prog.cof"}, 0, "<sign-on>Errors    : 0\n\n", true},
      {"-nx is a file name",
       {"-d", "-nx"},
       1,
       "<sign-on>Error - Could not open Coff file '-nx' for reading: No such file or directory.\nErrors    : 1\n\n",
       false},
      {"no file name", {"-d"}, 1, "<sign-on><usage>", false},
      {"--help asks for the usage", {"--help"}, 1, "<sign-on><usage>", false},
      {"-h asks for the usage, before a file name", {"-h", "prog.cof"}, 1, "<sign-on><usage>", false},
      {"/H asks for the usage, after a file name", {"-d", "prog.cof", "/H"}, 1, "<sign-on><usage>", false},
      {"-q -h prints nothing", {"-q", "-h"}, 1, "", false},
      {"an empty file name", {"-d", ""}, 1, "<sign-on><usage>", false},
      {"two file names", {"-d", "prog.cof", "other.cof"}, 1, "<sign-on><usage>", false},
      {"-n without its value", {"-d", "prog.cof", "-n"}, 1, "<sign-on><usage>", false},
      {"-d with -n warns under -v",
       {"-d", "-n", "5", "-v", "prog.cof"},
       0,
       "<sign-on>Warning - no listing file generated: /n switch ignored\nErrors    : 0\nWarnings  : 1\n\n",
       true},
      {"-i writes no COD file", {"-d", "-i", "prog.cof"}, 0, "<sign-on>Errors    : 0\n\n", false},
      {"a quiet failing run prints only its errors",
       {"/q", "-d", "missing.cof"},
       1,
       "Error - Could not open Coff file 'missing.cof' for reading: No such file or directory.\n",
       false},
      {"a listing whose source is missing names it",
       {"prog.cof"},
       0,
       "<sign-on>Warning - Could not open source file 'src/main.c'.\nThis file will not be present in the list "
       "file.\nErrors    : 0\n\n",
       true},
      {"the missing source is counted under -v",
       {"-v", "prog.cof"},
       0,
       "<sign-on>Warning - Could not open source file 'src/main.c'.\nThis file will not be present in the list "
       "file.\nErrors    : 0\nWarnings  : 1\n\n",
       true},
  };
  const std::string usage = "Usage: krcod [-n, /n <listingPageLength>] [-d, /d] [-q, /q] [-i, /i] <coffFile>\n";
  write_bytes(dir_.file("prog.cof"), linked_program());
  for (const Case &c : cases) {
    // An earlier case may have written prog.cod, which would make a case that writes none fail.
    std::remove(dir_.file("prog.cod").c_str());
    RunResult r = krcod(c.args);
    std::string expected = c.out;
    // The first pair spells out its type because the element type of the braced list is deduced
    // from it. Each mark is replaced once at most, so a case may use a mark only once.
    for (auto [mark, text] : {std::pair<std::string, std::string>{"<sign-on>", sign_on()}, {"<usage>", usage}}) {
      size_t at = expected.find(mark);
      if (at != std::string::npos)
        expected.replace(at, mark.size(), text);
    }
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, expected) << c.what;
    EXPECT_EQ(dir_.exists("prog.cod"), c.codWritten) << c.what;
  }
}

// A COFF name that is no regular file is one that cannot be opened: a FIFO
// without a writer never holds the run, and no output is written.
TEST_F(KrcodTest, InputsThatAreNoRegularFiles) {
  // Opening a FIFO for reading normally blocks until a writer opens it, and nothing here ever
  // does.
  ASSERT_EQ(::mkfifo(dir_.file("fifo.cof").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir_.file("dir.cof").c_str(), 0700), 0);
  for (std::string name : {"fifo.cof", "dir.cof", "/dev/null"}) {
    RunOptions options;
    options.cwd = dir_.path();
    // Turns a run that hangs on the FIFO into a failure after 30 seconds; the krcod() helper
    // offers no way to set this limit, so the run is spelled out here.
    options.timeout_seconds = 30;
    RunResult r = run_program(bin_path("krcod"), {"-q", name}, options);
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.out, "Error - Could not open Coff file '" + name + "' for reading: Not a regular file.\n")
        << name;
    EXPECT_FALSE(dir_.exists("fifo.cod") || dir_.exists("fifo.lst") || dir_.exists("dir.cod")) << name;
  }
}

TEST_F(KrcodTest, AbsolutePathWritesBesideTheCoffFile) {
  // Separate from the working directory, so outputs placed by the COFF file's path can be told
  // from outputs placed in the current directory.
  TempDir elsewhere;
  write_bytes(elsewhere.file("prog.cof"), linked_program());
  RunResult r = krcod({"-q", "-d", elsewhere.file("prog.cof")});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(elsewhere.exists("prog.cod"));
  EXPECT_FALSE(dir_.exists("prog.cod"));
  std::unique_ptr<Cod> cod = read_cod(elsewhere.file("prog.cod"));
  ASSERT_NE(cod, nullptr);
  // The directory's source field holds at most 63 characters; a longer temporary path is cut
  // there, and substr leaves a shorter one whole.
  EXPECT_EQ(cod->cDirectories[0].source(), elsewhere.file("prog.cod").substr(0, 63));
}

// Conversions that fail end with status 1 and leave no COD file.
TEST_F(KrcodTest, FailingConversionsWriteNoCodFile) {
  // Each builder makes one mistake and keeps the rest valid, because the expected output allows
  // exactly one error. The source name of 300 characters is one over the limit of 299.
  struct Case {
    const char *what;
    void (*build)(CoffBuilder &);
    std::string error;
  } cases[] = {
      {"no code or romdata section",
       [](CoffBuilder &b) {
         b.optional().proc_type = coff_sample_proc_type("QX5170");
         b.section(".idata", SCN_IDATA, 0, {1});
       },
       "Error - Coff file 'prog.cof' must contain at least one 'code' or 'romdata' section.\n"},
      {"a 300-character source name",
       [](CoffBuilder &b) {
         b.optional().proc_type = coff_sample_proc_type("QX5170");
         b.section(".code", SCN_CODE, 0, {1});
         b.file_symbol(std::string(300, 's'));
       },
       "Error - Source file '" + std::string(300, 's') +
           "' name exceeds file format maximum of 299 characters.\n"},
      {"an unknown processor type",
       [](CoffBuilder &b) {
         b.optional().proc_type = 0xABCD;
         b.section(".code", SCN_CODE, 0, {1});
       },
       "Error - Coff file 'prog.cof' has an unknown processor type 0xabcd.\n"},
  };
  for (const Case &c : cases) {
    CoffBuilder b;
    c.build(b);
    // Adds a record after whatever the case built, so the long source name is not the last entry
    // of the symbol table.
    b.symbol("x", 0, N_DEBUG, T_NULL, C_FILEEND);
    write_bytes(dir_.file("prog.cof"), b.bytes());
    RunResult r = krcod({"-d", "prog.cof"});
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, sign_on() + c.error + "Errors    : 1\n\n") << c.what;
    EXPECT_FALSE(dir_.exists("prog.cod")) << c.what;
  }
}

// A file that is not linked (relocations left, or no executable flag) is
// refused before anything is written.
TEST_F(KrcodTest, UnlinkedFilesAreRefused) {
  struct Case {
    const char *what;
    // Undoes one property of an otherwise linked image; `code` is the number of its code section,
    // for the case that attaches a relocation to it.
    void (*unlink)(CoffBuilder &, int code);
    std::string error;
  } cases[] = {
      {"a relocation left", [](CoffBuilder &b, int code) { b.relocation(code, 0, 0, 0, RELOCT_GOTO); },
       "section '.code' has relocation entries"},
      {"a relocation in a section of size 0",
       [](CoffBuilder &b, int) {
         // The section has no bytes to patch, so the refusal has to come from the relocation entry
         // itself, whatever the section's size.
         int empty = b.section(".empty", SCN_CODE, 0, {});
         b.relocation(empty, 0, 0, 0, RELOCT_CALL);
       },
       "section '.empty' has relocation entries"},
      {"no executable flag", [](CoffBuilder &b, int) { b.header().f_flags = FH_EXTENDED; },
       "it is not marked executable"},
  };
  for (const Case &c : cases) {
    CoffBuilder b;
    b.optional().proc_type = coff_sample_proc_type("QX5170");
    int code = b.code_section(".code", 0, {0xef00, 0xf000});
    b.file_symbol("main.c");
    c.unlink(b, code);
    write_bytes(dir_.file("prog.cof"), b.bytes());
    // Run without -d or -i, so that both a COD file and a listing would be due and the absence of
    // each means something.
    RunResult r = krcod({"prog.cof"});
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, sign_on() + "Error - Coff file 'prog.cof' is not a linked file: " + c.error +
                         ".\nErrors    : 1\n\n")
        << c.what;
    EXPECT_FALSE(dir_.exists("prog.cod")) << c.what;
    EXPECT_FALSE(dir_.exists("prog.lst")) << c.what;
  }
}

// The sample images named as linked (the fuzzing seeds of krcod) are
// linked files that convert, with their listing; the others do not.
TEST_F(KrcodTest, SampleImagesNamedLinkedConvert) {
  // Nothing is deleted between images, so their names must differ before the extension; otherwise
  // one image's outputs would be taken for another's.
  for (const auto &[name, bytes] : coff_sample_images()) {
    write_bytes(dir_.file(name), bytes);
    RunResult r = krcod({"-q", name});
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    bool linked = name.rfind("linked-", 0) == 0;
    EXPECT_EQ(r.status, linked ? 0 : 1) << name << r.out;
    std::string base = name.substr(0, name.rfind('.'));
    EXPECT_EQ(dir_.exists(base + ".cod"), linked) << name;
    EXPECT_EQ(dir_.exists(base + ".lst"), linked) << name;
  }
}

// The missing header does not end the run at once: the processor type is then reported as 0x0000,
// a second error, and the summary counts both.
TEST_F(KrcodTest, OldLayoutHasNoProcessorType) {
  write_bytes(dir_.file("old.cof"), coff_sample_old_program());
  RunResult r = krcod({"-d", "old.cof"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, sign_on() + "Error - Coff file 'old.cof' missing optional file header.\n"
                               "Error - Coff file 'old.cof' has an unknown processor type 0x0000.\n"
                               "Errors    : 2\n\n");
  EXPECT_FALSE(dir_.exists("old.cod"));
}
