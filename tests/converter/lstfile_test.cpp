// End-to-end runs of krcod that write the listing: linked files made by the
// fixture builder, source files written beside them, the listing compared
// row by row and the line records read back from the COD file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include "std_regex.h"

#include "coff_builder.h"
#include "coff_samples.h"
#include "converter/coff2cod.h"
#include "converter/debug.h"
#include "converter/error.h"
#include "cout_capture.h"
#include "error_fixture.h"
#include "listing_rows.h"
#include "run_program.h"

namespace {

// KRENH words: three one-word instructions and a two-word jump.
constexpr uint16_t kNop = 0x0000;
constexpr uint16_t kReturn = 0x0012;
constexpr uint16_t kMovlw = 0x0E2A;
constexpr uint16_t kGotoLow = 0xEF10, kGotoHigh = 0xF000;

// Flags of the line records.
constexpr uint8_t kBanner = 0x02, kFirstCode = 0x80, kMoreCode = 0x00, kNoCode = 0x90;

class ListingTest : public ErrorHookTest {
protected:
  // A builder for a KRENH part.
  static void use_krenh(CoffBuilder &b) { b.optional().proc_type = coff_sample_proc_type("QX5170"); }

  // Writes the linked file and runs krcod on it in the test's directory.
  RunResult convert(CoffBuilder &b, const std::vector<std::string> &options = {"-q"}) {
    b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND); // the walks never look at the last record
    write_bytes(dir_.file("prog.cof"), b.bytes());
    std::vector<std::string> args = options;
    args.push_back("prog.cof");
    RunOptions run;
    run.cwd = dir_.path();
    return run_program(bin_path("krcod"), args, run);
  }

  // The listing with the time of its headers replaced by a mark, after
  // checking that it has the 24-character calendar form.
  std::string listing() {
    std::string text = dir_.read("prog.lst");
    static const std::regex stamp("Listing File Generated: [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d "
                                  "\\d{2}:\\d{2}:\\d{2} \\d{4}\n");
    std::string masked = std::regex_replace(text, stamp, "Listing File Generated: <time>\n");
    size_t stamps = 0;
    for (size_t at = 0; (at = text.find("Listing File Generated: ", at)) != std::string::npos; ++at)
      ++stamps;
    size_t masks = 0;
    for (size_t at = 0; (at = masked.find("Listing File Generated: <time>\n", at)) != std::string::npos; ++at)
      ++masks;
    EXPECT_EQ(masks, stamps) << text;
    return masked;
  }

  // Reads the COD file back.
  std::unique_ptr<Cod> read_cod() {
    CoutCapture capture;
    std::unique_ptr<Cod> cod = Cod::make(dir_.file("prog.cod"));
    EXPECT_NE(cod, nullptr) << capture.text();
    return cod;
  }

  TempDir dir_;
};

// A program of one source file and one header it includes after line 4:
// three one-word instructions on line 1, a two-word jump and a one-word
// instruction on line 2, a line without code, code after the include.
void s_main_program(CoffBuilder &b) {
  int code = b.code_section(".code_main", 0x100,
                            {kNop, kReturn, kMovlw, kGotoLow, kGotoHigh, kReturn, kMovlw, kNop});
  uint32_t src = b.file_symbol("main.c");
  uint32_t fn = b.function("main", static_cast<int16_t>(code), 0x100);
  uint32_t inc = b.file_symbol("inc.h", 4);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  for (uint32_t a : {0x100u, 0x102u, 0x104u})
    b.line(code, src, 1, a, fn);
  for (uint32_t a : {0x106u, 0x108u, 0x10Au})
    b.line(code, src, 2, a, fn);
  b.line(code, inc, 1, 0x10C, fn);
  b.line(code, src, 5, 0x10E, fn);
}

} // namespace

// The whole listing of a small program against its golden text, and the
// line records the run made.
TEST_F(ListingTest, GoldenListingAndLineRecords) {
  dir_.write("main.c",
             "  nop; return; movlw 42;\n  goto far; return;\n  /* no code */\n#include \"inc.h\"\n  nop;\n");
  dir_.write("inc.h", "  movlw 42;\n  /* end */\n");
  CoffBuilder b;
  use_krenh(b);
  s_main_program(b);
  RunResult r = convert(b);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(listing(), read_file(fixture_dir() + "/converter/listing_main.golden"));

  std::unique_ptr<Cod> cod = read_cod();
  ASSERT_NE(cod, nullptr);
  ASSERT_EQ(cod->cLineInfos.size(), 1u);
  const std::vector<std::tuple<int, int, int, int>> expected = {
      {kFirstCode, 0, 1, 0x100}, {kMoreCode, 0, 1, 0x102}, {kMoreCode, 0, 1, 0x104},  {kFirstCode, 0, 2, 0x106},
      {kMoreCode, 0, 2, 0x108},  {kMoreCode, 0, 2, 0x10A}, {kNoCode, 0, 3, 0},        {kNoCode, 0, 4, 0},
      {kFirstCode, 1, 1, 0x10C}, {kNoCode, 1, 2, 0},       {kFirstCode, 0, 5, 0x10E},
  };
  EXPECT_EQ(line_records(cod->cLineInfos[0]), expected);
  // The first page header: eight banner records ahead of everything else.
  auto all = line_records(cod->cLineInfos[0], true);
  ASSERT_GE(all.size(), 8u);
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(all[i], std::make_tuple(int{kBanner}, 0, 1, 0)) << i;
  EXPECT_EQ(all.size(), 8 + expected.size());
}

namespace {

// Rows between page headers, page by page.
std::vector<size_t> s_page_rows(const std::string &listing) {
  std::vector<size_t> pages;
  size_t at = 0;
  for (;;) {
    size_t end = listing.find("\f\n", at);
    pages.push_back(
        listing_rows(listing.substr(at, end == std::string::npos ? std::string::npos : end - at)).size());
    if (end == std::string::npos)
      return pages;
    at = end + 2;
  }
}

// Lines "line 1" to "line n", each ended by `end`.
std::string s_numbered_lines(int n, const std::string &end = "\n") {
  std::string text;
  for (int i = 1; i <= n; ++i)
    text += "line " + std::to_string(i) + end;
  return text;
}

// The (source, file) columns of the rows that carry a source line.
std::vector<std::pair<std::string, std::string>> s_sources(const std::vector<ListingRow> &rows) {
  std::vector<std::pair<std::string, std::string>> sources;
  for (const ListingRow &row : rows)
    if (!row.file.empty())
      sources.emplace_back(row.source, row.file);
  return sources;
}

} // namespace

// Seven rows on pages of three: a header on each page, the later ones
// after a form feed, and one banner record for each header line.
TEST_F(ListingTest, PagesOfTheGivenLength) {
  dir_.write("a.c", s_numbered_lines(7));
  CoffBuilder b;
  use_krenh(b);
  b.code_section(".code", 0, {kNop});
  b.file_symbol("a.c");
  RunResult r = convert(b, {"-q", "-n", "3"});
  ASSERT_EQ(r.status, 0) << r.out;
  std::string text = listing();
  EXPECT_EQ(s_page_rows(text), (std::vector<size_t>{3, 3, 1}));
  // Every later header is the first one after a form-feed line.
  std::string header = text.substr(0, text.find("line 1") - 43);
  EXPECT_EQ(text.find("\f\n" + header), text.find("\f\n"));
  EXPECT_NE(text.rfind("\f\n" + header), text.find("\f\n"));

  std::unique_ptr<Cod> cod = read_cod();
  ASSERT_NE(cod, nullptr);
  size_t banners = 0, noCode = 0;
  for (const LineInfo &record : cod->cLineInfos[0])
    (record.Flags == kBanner ? banners : noCode) += 1;
  EXPECT_EQ(banners, 3u * 8u);
  EXPECT_EQ(noCode, 7u);
}

// .nolist on line 5 and .list on line 9 leave lines 5 to 8 out, with
// their line records. Of two records for one line the first counts, and
// one after the file's .eof record belongs to no line of it.
TEST_F(ListingTest, NolistAndListRecords) {
  dir_.write("a.c", s_numbered_lines(10));
  CoffBuilder b;
  use_krenh(b);
  int code = b.code_section(".code", 0, {kNop, kReturn, kMovlw});
  uint32_t src = b.file_symbol("a.c");
  b.symbol(".nolist", 5, N_DEBUG, T_NULL, 0);
  b.symbol(".list", 5, N_DEBUG, T_NULL, 0);
  b.symbol(".list", 9, N_DEBUG, T_NULL, 0);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  b.symbol(".nolist", 10, N_DEBUG, T_NULL, 0);
  b.symbol(".nolist", 1, N_DEBUG, T_NULL, 0); // the walks stop before the last record
  b.line(code, src, 4, 0, 0, 0);
  b.line(code, src, 6, 2, 0, 0);
  b.line(code, src, 9, 4, 0, 0);
  RunResult r = convert(b);
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::pair<std::string, std::string>> expected;
  for (int line : {1, 2, 3, 4, 9, 10})
    expected.emplace_back("line " + std::to_string(line), "a.c");
  EXPECT_EQ(s_sources(listing_rows(listing())), expected);
  std::unique_ptr<Cod> cod = read_cod();
  ASSERT_NE(cod, nullptr);
  EXPECT_EQ(line_records(cod->cLineInfos[0]), (std::vector<std::tuple<int, int, int, int>>{
                                                  {kNoCode, 0, 1, 0},
                                                  {kNoCode, 0, 2, 0},
                                                  {kNoCode, 0, 3, 0},
                                                  {kFirstCode, 0, 4, 0},
                                                  {kFirstCode, 0, 9, 4},
                                                  {kNoCode, 0, 10, 0},
                                              }));
}

// A file whose include line is 12 comes after line 12; one with include
// line 0 standing right at the includer's position comes after the line
// the includer reads next; a file the program only depends on is not
// listed.
TEST_F(ListingTest, IncludedFilesComeAfterTheirLine) {
  dir_.write("main.c", s_numbered_lines(14));
  dir_.write("zero.h", "zero 1\nzero 2\n");
  dir_.write("twelve.h", "twelve 1\n");
  dir_.write("dep.h", "a file the program only depends on\n");
  CoffBuilder b;
  use_krenh(b);
  int code = b.code_section(".code", 0, {kNop, kReturn});
  b.file_symbol("main.c");
  b.file_symbol("zero.h", 0);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  uint32_t twelve = b.file_symbol("twelve.h", 12);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  b.file_symbol("dep.h", 0, 1); // never listed
  b.line(code, twelve, 1, 0, 0, 0);
  RunResult r = convert(b);
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::pair<std::string, std::string>> expected = {{"line 1", "main.c"},
                                                               {"zero 1", "zero.h"},
                                                               {"zero 2", "zero.h"}};
  for (int line = 2; line <= 12; ++line)
    expected.emplace_back("line " + std::to_string(line), "main.c");
  expected.emplace_back("twelve 1", "twelve.h");
  expected.emplace_back("line 13", "main.c");
  expected.emplace_back("line 14", "main.c");
  std::vector<ListingRow> rows = listing_rows(listing());
  EXPECT_EQ(s_sources(rows), expected);
  ASSERT_EQ(rows.size(), expected.size());
  EXPECT_EQ(rows[14].address, "000000");
  EXPECT_EQ(rows[14].disassembly, "NOP");

  std::unique_ptr<Cod> cod = read_cod();
  ASSERT_NE(cod, nullptr);
  auto records = line_records(cod->cLineInfos[0]);
  ASSERT_EQ(records.size(), expected.size());
  EXPECT_EQ(records[1], std::make_tuple(int{kNoCode}, 1, 1, 0));     // zero.h is file 1
  EXPECT_EQ(records[14], std::make_tuple(int{kFirstCode}, 2, 1, 0)); // twelve.h is file 2
}

// A listing that cannot be created fails the run before the COD file is
// written; one whose writing fails (a full device) fails it too.
TEST_F(ListingTest, ListingThatCannotBeWritten) {
  dir_.write("a.c", "x\n");
  struct Case {
    const char *what;
    bool (*prepare)(const std::string &lst);
    std::string error;
  } cases[] = {
      {"a directory in its place", [](const std::string &lst) { return ::mkdir(lst.c_str(), 0700) == 0; },
       "Error - Could not open list file 'prog.lst' for writing: Is a directory.\n"},
      {"a full device", [](const std::string &lst) { return ::symlink("/dev/full", lst.c_str()) == 0; },
       "Error - Could not write list file 'prog.lst': No space left on device.\n"},
  };
  for (const Case &c : cases) {
    TempDir dir;
    if (!c.prepare(dir.file("prog.lst")) ||
        (std::string(c.what) == "a full device" && ::access("/dev/full", W_OK) != 0))
      continue;
    CoffBuilder b;
    use_krenh(b);
    b.code_section(".code", 0, {kNop});
    b.file_symbol("a.c");
    b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
    write_bytes(dir.file("prog.cof"), b.bytes());
    RunOptions run;
    run.cwd = dir.path();
    RunResult r = run_program(bin_path("krcod"), {"-q", "prog.cof"}, run);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, c.error) << c.what;
    EXPECT_FALSE(dir.exists("prog.cod")) << c.what;
  }
}

// Line entries whose word does not lie wholly inside the section's data
// give a row with the address only, and a line record all the same; the
// word after the last whole one is read as 0.
TEST_F(ListingTest, WordsOutsideTheirSection) {
  struct Case {
    const char *what;
    const char *part;
    std::vector<uint8_t> data; // the section, at address 0x200
    uint32_t paddr;
    const char *value; // the row's value column
    bool disassembled;
  } cases[] = {
      {"below the section", "QX5170", {0x12, 0x00, 0x00, 0x00}, 0x1FF, "", false},
      {"just past the end", "QX5170", {0x12, 0x00, 0x00, 0x00}, 0x204, "", false},
      {"far past the end", "QX5170", {0x12, 0x00, 0x00, 0x00}, 0xFFFFF0, "", false},
      {"the odd last byte", "QX5170", {0x12, 0x00, 0x2A}, 0x202, "", false},
      {"the last whole word", "QX5170", {0x12, 0x00, 0x2A, 0x0E}, 0x202, "0e2a", true},
      {"a jump whose second word is missing", "QX5170", {0x10, 0xEF, 0x01}, 0x200, "ef10", true},
      {"the second of two words", "VQ1006", {0x12, 0x00, 0x64, 0x00}, 0x201, "0064", true},
      {"one word past two words", "VQ1006", {0x12, 0x00, 0x64, 0x00}, 0x202, "", false},
  };
  dir_.write("a.c", "x\n");
  for (const Case &c : cases) {
    CoffBuilder b;
    b.optional().proc_type = coff_sample_proc_type(c.part);
    int code = b.section(".code", SCN_CODE, 0x200, c.data);
    uint32_t src = b.file_symbol("a.c");
    b.line(code, src, 1, c.paddr, 0, 0);
    RunResult r = convert(b);
    ASSERT_EQ(r.status, 0) << c.what << r.out;
    std::vector<ListingRow> rows = listing_rows(listing());
    ASSERT_EQ(rows.size(), 1u) << c.what;
    char address[16];
    std::snprintf(address, sizeof address, "%06x", c.paddr);
    EXPECT_EQ(rows[0].address, address) << c.what;
    EXPECT_EQ(rows[0].value, c.value) << c.what;
    EXPECT_EQ(!rows[0].disassembly.empty(), c.disassembled) << c.what << ": " << rows[0].disassembly;
    EXPECT_EQ(rows[0].source, "x") << c.what;
    std::unique_ptr<Cod> cod = read_cod();
    ASSERT_NE(cod, nullptr);
    size_t code_records = 0;
    for (const auto &list : cod->cLineInfos)
      for (const auto &record : line_records(list))
        code_records += std::get<0>(record) == kFirstCode &&
                        std::get<3>(record) == static_cast<int>(c.paddr & 0xFFFF);
    EXPECT_EQ(code_records, 1u) << c.what;
  }
}

// A code row's record goes to the directory of its address's 64 KB window
// (addresses count words with 2-byte units), or to directory 0 when that
// window has none.
TEST_F(ListingTest, RecordsGoToTheDirectoryOfTheirWindow) {
  struct Case {
    const char *part;
    uint32_t sectionAt, entryAt;
    size_t directory;
  } cases[] = {
      {"QX5170", 0x10000, 0x10002, 1}, {"QX5170", 0x0, 0xFFFE, 0},      {"VQ1006", 0x8000, 0x8001, 1},
      {"VQ1006", 0x7FF0, 0x7FFF, 0},   {"QX5170", 0x10000, 0x30000, 0}, // no directory 3
  };
  dir_.write("a.c", "x\n");
  for (const Case &c : cases) {
    CoffBuilder b;
    b.optional().proc_type = coff_sample_proc_type(c.part);
    b.code_section(".code_zero", 0, {kNop});
    int code = b.code_section(".code", c.sectionAt, std::vector<uint16_t>(0x10, kNop));
    uint32_t src = b.file_symbol("a.c");
    b.line(code, src, 1, c.entryAt, 0, 0);
    RunResult r = convert(b);
    ASSERT_EQ(r.status, 0) << c.entryAt << r.out;
    std::unique_ptr<Cod> cod = read_cod();
    ASSERT_NE(cod, nullptr);
    for (size_t d = 0; d < cod->cLineInfos.size(); ++d) {
      auto records = line_records(cod->cLineInfos[d]);
      std::vector<std::tuple<int, int, int, int>> expected;
      if (d == c.directory)
        expected.emplace_back(kFirstCode, 0, 1, c.entryAt & 0xFFFF);
      EXPECT_EQ(records, expected) << std::hex << c.entryAt << " directory " << d;
    }
  }
}

// Lines longer than any buffer and lines ended by "\r\n" are each one line,
// shown whole and without the "\r", so later lines keep their numbers.
TEST_F(ListingTest, LongAndCrlfLines) {
  const std::string long_line(3000, 'w');
  struct Case {
    const char *what;
    std::string text;
    std::string first;
  } cases[] = {
      {"a 3000-character line", long_line + "\nline 2\n", long_line},
      {"CRLF line ends", "line 1\r\nline 2\r\n", "line 1"},
      {"no line end at the end", "line 1\nline 2", "line 1"},
  };
  for (const Case &c : cases) {
    dir_.write("a.c", c.text);
    CoffBuilder b;
    use_krenh(b);
    int code = b.code_section(".code", 0, {kReturn});
    uint32_t src = b.file_symbol("a.c");
    b.line(code, src, 2, 0, 0, 0);
    RunResult r = convert(b);
    ASSERT_EQ(r.status, 0) << c.what << r.out;
    std::string text = listing();
    EXPECT_EQ(text.find('\r'), std::string::npos) << c.what;
    std::vector<ListingRow> rows = listing_rows(text);
    ASSERT_EQ(rows.size(), 2u) << c.what;
    std::string padding(c.first.size() < 80 ? 80 - c.first.size() : 0, ' ');
    EXPECT_NE(text.find("\n" + std::string(43, ' ') + c.first + padding + " a.c\n"), std::string::npos) << c.what;
    EXPECT_EQ(rows[1].source, "line 2") << c.what;
    EXPECT_EQ(rows[1].value, "0012") << c.what;
  }
}

// A source name that is there but no regular file is never read (a FIFO
// without a writer does not hold the run): the run fails with it named and
// leaves no output, since the listing would lack its lines.
TEST_F(ListingTest, SourceThatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo(dir_.file("fifo.c").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir_.file("dir.c").c_str(), 0700), 0);
  dir_.write("a.c", "line 1\n");
  for (const char *name : {"fifo.c", "dir.c"}) {
    CoffBuilder b;
    use_krenh(b);
    b.code_section(".code", 0, {kNop});
    for (const char *file : {"a.c", name}) {
      b.file_symbol(file);
      b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
    }
    RunResult r = convert(b, {});
    EXPECT_EQ(r.status, 1) << name << r.out;
    EXPECT_NE(r.out.find(std::string("Error - Could not open source file '") + name +
                         "': Not a regular file.\nErrors    : 1\n"),
              std::string::npos)
        << name << r.out;
    EXPECT_FALSE(dir_.exists("prog.cod")) << name;
    EXPECT_FALSE(dir_.exists("prog.lst")) << name;
  }
}

// Files nested in one another deeper than the listing follows are left out
// with an error; the run lists what it could and then fails.
TEST_F(ListingTest, IncludeNestingIsBounded) {
  dir_.write("n.h", "nested\n");
  const int files = 250;
  CoffBuilder b;
  use_krenh(b);
  b.code_section(".code", 0, {kNop});
  for (int i = 0; i < files; ++i)
    b.file_symbol("n.h");
  for (int i = 0; i < files; ++i)
    b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  RunResult r = convert(b, {});
  // The counted error fails the listing step like any other: status 1, no
  // COD file, and the listing written with the 200 files it could list is
  // not left behind by the failing run.
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Error - Source files nested more than 200 deep; a file included by 'n.h' is not listed.\n"
                       "Errors    : 1\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(dir_.exists("prog.cod"));
  EXPECT_FALSE(dir_.exists("prog.lst"));
}

// The include search's debug switch names the index and line of each
// search and the record it finds.
TEST_F(ListingTest, IncludeSearchDebugSwitch) {
  dir_.write("main.c", "line 1\nline 2\n");
  dir_.write("inc.h", "inc 1\n");
  CoffBuilder b;
  use_krenh(b);
  b.code_section(".code", 0, {kNop});
  b.file_symbol(dir_.file("main.c"));   // index 0, named in full: sources open from the current directory
  b.file_symbol(dir_.file("inc.h"), 2); // index 2
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  b.symbol(".eof", 0, N_DEBUG, T_NULL, C_FILEEND);
  write_bytes(dir_.file("prog.cof"), b.bytes());
  CoutCapture capture;
  std::unique_ptr<Coff> coff(Coff::make(dir_.file("prog.cof")));
  ASSERT_NE(coff, nullptr) << capture.text();
  Debug("Coff2Cod::hasInclude", 1);
  Coff2Cod converter;
  ASSERT_NE(converter.transform(*coff, 0, false), nullptr) << capture.text();
  Debug::cleanup();
  EXPECT_EQ(capture.text(), "Coff2Cod::hasInclude() - index=2 line=1\n"
                            "Coff2Cod::hasInclude() - index=2 line=2\n"
                            "Coff2Cod::hasInclude() - found index=2 line=2\n"
                            "Coff2Cod::hasInclude() - index=4 line=1\n"); // inside inc.h
  EXPECT_EQ(s_sources(listing_rows(listing())),
            (std::vector<std::pair<std::string, std::string>>{{"line 1", dir_.file("main.c")},
                                                              {"line 2", dir_.file("main.c")},
                                                              {"inc 1", dir_.file("inc.h")}}));
}
