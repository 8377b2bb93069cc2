// End-to-end runs of krcod that write the listing: linked files made by the
// fixture builder, source files written beside them, the listing compared
// row by row and the line records read back from the COD file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <regex>

#include "coff_builder.h"
#include "coff_samples.h"
#include "converter/cod.h"
#include "converter/error.h"
#include "cout_capture.h"
#include "run_program.h"

namespace {

// KRENH words: three one-word instructions and a two-word jump.
constexpr uint16_t kNop = 0x0000;
constexpr uint16_t kReturn = 0x0012;
constexpr uint16_t kMovlw = 0x0E2A;
constexpr uint16_t kGotoLow = 0xEF10, kGotoHigh = 0xF000;

// Flags of the line records.
constexpr uint8_t kBanner = 0x02, kFirstCode = 0x80, kMoreCode = 0x00, kNoCode = 0x90;

// One listing row split into its columns, blanks at the ends removed.
struct Row {
  std::string address, value, disassembly, source, file;
};

// A column of a row, without the blanks that pad it.
std::string s_cut(const std::string &line, size_t from, size_t width) {
  if (from >= line.size())
    return "";
  std::string text = line.substr(from, width);
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

// The lines of a text, without their "\n".
std::vector<std::string> s_lines(const std::string &text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

const std::string kRules =
    "-------  -------  -----------------------  -------------------------------------------------------------------------------  -----";

// The rows of a listing: every line that is not part of a page header.
std::vector<Row> s_rows(const std::string &listing) {
  std::vector<Row> rows;
  bool inHeader = true;
  for (const std::string &line : s_lines(listing)) {
    if (line == "\f")
      inHeader = true;
    else if (inHeader)
      inHeader = line != kRules;
    else
      rows.push_back(Row{s_cut(line, 0, 6), s_cut(line, 9, 6), s_cut(line, 18, 24), s_cut(line, 43, 80),
                         line.size() > 124 ? line.substr(124) : ""});
  }
  return rows;
}

// The records of a line-record list as (flags, file, line, address).
std::vector<std::tuple<int, int, int, int>> s_records(const std::list<LineInfo> &list, bool withBanner = false) {
  std::vector<std::tuple<int, int, int, int>> records;
  for (const LineInfo &r : list)
    if (withBanner || r.Flags != kBanner)
      records.emplace_back(r.Flags, r.FileNum, r.Line, static_cast<uint16_t>(r.CodeAddress));
  return records;
}

class ListingTest : public ::testing::Test {
protected:
  void SetUp() override {
    Error::reset();
    Error::setExitHook(Error::throwOnTerminate);
  }
  void TearDown() override {
    Error::reset();
    Error::setExitHook(nullptr);
  }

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
  dir_.write("main.c", "  nop; return; movlw 42;\n  goto far; return;\n  /* no code */\n#include \"inc.h\"\n  nop;\n");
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
      {kFirstCode, 0, 1, 0x100}, {kMoreCode, 0, 1, 0x102}, {kMoreCode, 0, 1, 0x104},
      {kFirstCode, 0, 2, 0x106}, {kMoreCode, 0, 2, 0x108}, {kMoreCode, 0, 2, 0x10A},
      {kNoCode, 0, 3, 0},        {kNoCode, 0, 4, 0},       {kFirstCode, 1, 1, 0x10C},
      {kNoCode, 1, 2, 0},        {kFirstCode, 0, 5, 0x10E},
  };
  EXPECT_EQ(s_records(cod->cLineInfos[0]), expected);
  // The first page header: eight banner records ahead of everything else.
  auto all = s_records(cod->cLineInfos[0], true);
  ASSERT_GE(all.size(), 8u);
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(all[i], std::make_tuple(int{kBanner}, 0, 1, 0)) << i;
  EXPECT_EQ(all.size(), 8 + expected.size());
}
