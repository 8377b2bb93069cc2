// krcod on programs compiled by krcc-extended: the object is placed as a
// linker would place it, converted, and each instruction word is found in
// the listing under the source line that produced it, with its line record.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "coff/coff.h"
#include "converter/cod.h"
#include "converter/error.h"
#include "cout_capture.h"
#include "error_fixture.h"
#include "fail_allocation.h"
#include "listing_rows.h"
#include "place_object.h"
#include "run_program.h"

namespace {

// Program data in a table, a function in a relocatable code section and
// one in an absolute section, initialised data and an access variable: the
// table and the first function are both at 0 in the object and only apart
// once placed.
const char kSource[] = "#pragma romdata tbl\n"
                       "rom const char table[] = {1, 2, 3};\n"
                       "#pragma code\n"
                       "void first(void)\n"
                       "{\n"
                       "}\n"
                       "\n"
                       "#pragma code fixed=0x200\n"
                       "void second(void) {}\n"
                       "int counter = 5;\n"
                       "#pragma udata access fast\n"
                       "near unsigned char flag;\n";

using coff_ptr = std::unique_ptr<coff_file_t, decltype(&coff_free)>;

// The placed program read back with the COFF library; null after a message.
coff_ptr s_read_placed(const std::string &path) { return coff_ptr(coff_read(path), coff_free); }

// One line entry of the placed program with the word at its address.
struct CodeLine {
  int line;
  uint32_t address;
  uint16_t word;
};

// The line entry of a source line, or null when the line has no code.
const CodeLine *s_code_of(const std::vector<CodeLine> &lines, int line) {
  for (const CodeLine &entry : lines)
    if (entry.line == line)
      return &entry;
  return nullptr;
}

// Text of a number as the listing prints it: at least `width` lower-case
// hexadecimal digits.
std::string s_hex(uint32_t value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*x", width, value);
  return text;
}

class CompiledListingTest : public ErrorHookTest {
protected:
  // Compiles x.c, places it as prog.cof and converts it; answers krcod's run.
  RunResult build(const std::string &source) {
    dir_.write("x.c", source);
    RunOptions options;
    options.cwd = dir_.path();
    options.unset_env.push_back("KRC_INCLUDE");
    RunResult compiled = run_program(bin_path("krcc-extended"), {"x.c"}, options);
    EXPECT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    std::string why = place_object(dir_.file("x.o"), dir_.file("prog.cof"));
    EXPECT_EQ(why, "");
    return run_program(bin_path("krcod"), {"prog.cof"}, options);
  }

  // The line entries of the placed program's code, with their words.
  std::vector<CodeLine> code_lines() {
    coff_ptr placed = s_read_placed(dir_.file("prog.cof"));
    EXPECT_TRUE(placed);
    std::vector<CodeLine> lines;
    if (!placed)
      return lines;
    for (const coff_section_t &section : placed->sections)
      for (const coff_lineno &entry : section.lines) {
        size_t at = entry.l_paddr - section.header.s_paddr;
        EXPECT_LT(at + 1, section.data.size());
        if (at + 1 >= section.data.size())
          continue;
        auto word = static_cast<uint16_t>(section.data[at] | section.data[at + 1] << 8);
        lines.push_back({static_cast<int>(entry.l_lnno), entry.l_paddr, word});
      }
    return lines;
  }

  // A symbol's value in the placed program; -1 when it has none.
  int64_t placed_value(const std::string &name) {
    coff_ptr placed = s_read_placed(dir_.file("prog.cof"));
    if (!placed)
      return -1;
    for (size_t i = 0; i < placed->symbols.size(); i += 1 + placed->symbols[i].n_numaux)
      if (coff_get_name(placed.get(), placed->symbols[i].n_name) == name)
        return placed->symbols[i].n_value;
    return -1;
  }

  TempDir dir_;
};

TEST_F(CompiledListingTest, EachWordIsListedUnderItsSourceLine) {
  RunResult r = build(kSource);
  ASSERT_EQ(r.status, 0) << r.out;

  // The placing: the relocatable code first from 0 (the compiler writes
  // its section first), the table after it, the absolute section where the
  // source put it; the executable flag set.
  coff_ptr placed = s_read_placed(dir_.file("prog.cof"));
  ASSERT_TRUE(placed);
  EXPECT_NE(placed->file_header.f_flags & FH_EXECUTABLE, 0);
  EXPECT_EQ(placed_value("first"), 0);
  EXPECT_EQ(placed_value("table"), 2);
  EXPECT_EQ(placed_value("second"), 0x200);
  // Data moves too: banked data to the loader's first bank, the access
  // variable into the access bank.
  EXPECT_EQ(placed_value("counter"), 0x100);
  EXPECT_GE(placed_value("flag"), 0);
  EXPECT_LT(placed_value("flag"), 0x60);

  std::vector<CodeLine> lines = code_lines();
  ASSERT_EQ(lines.size(), 2u); // one RETURN in each function
  EXPECT_EQ(lines[0].line, 6);
  EXPECT_EQ(lines[0].address, 0u);
  EXPECT_EQ(lines[1].line, 9);
  EXPECT_EQ(lines[1].address, 0x200u);

  std::vector<std::string> source = text_lines(kSource);
  std::vector<ListingRow> rows = listing_rows(dir_.read("prog.lst"));
  // A row for every source line: the code rows where the code is, the
  // others without address.
  ASSERT_EQ(rows.size(), source.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    const ListingRow &row = rows[i];
    EXPECT_EQ(row.source, source[i]);
    EXPECT_EQ(row.file, dir_.file("x.c"));
    const CodeLine *code = s_code_of(lines, static_cast<int>(i + 1));
    if (!code) {
      EXPECT_EQ(row.address, "");
      EXPECT_EQ(row.value, "");
      continue;
    }
    EXPECT_EQ(row.address, s_hex(code->address, 6));
    EXPECT_EQ(row.value, s_hex(code->word, 4));
    EXPECT_EQ(code->word, 0x0012); // RETURN 0
    EXPECT_EQ(row.disassembly, "RETURN    0x0");
  }

  // Each line with code has one first-code record, in the directory of its
  // address; the lines without code have theirs at address 0.
  CoutCapture capture;
  std::unique_ptr<Cod> cod(Cod::make(dir_.file("prog.cod")));
  ASSERT_NE(cod, nullptr) << capture.text();
  ASSERT_EQ(cod->cLineInfos.size(), 1u);
  std::vector<std::tuple<int, int, int, int>> expected;
  for (size_t i = 0; i < source.size(); ++i) {
    int line = static_cast<int>(i + 1);
    const CodeLine *code = s_code_of(lines, line);
    expected.emplace_back(code ? 0x80 : 0x90, 0, line, code ? static_cast<int>(code->address & 0xFFFF) : 0);
  }
  EXPECT_EQ(line_records(cod->cLineInfos[0]), expected);
}

// The object straight from the compiler is no linked file: refused, and
// neither a COD file nor a listing of unrelocated operands is written.
TEST_F(CompiledListingTest, ObjectFromTheCompilerIsRefused) {
  dir_.write("x.c", "void f(void) {}\nvoid g(void) { f(); }\n"); // the call is relocated
  RunOptions options;
  options.cwd = dir_.path();
  options.unset_env.push_back("KRC_INCLUDE");
  RunResult compiled = run_program(bin_path("krcc-extended"), {"x.c"}, options);
  ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
  RunResult r = run_program(bin_path("krcod"), {"-q", "x.o"}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error - Coff file 'x.o' is not a linked file: section '.code_x.o' has relocation entries.\n");
  EXPECT_FALSE(dir_.exists("x.cod"));
  EXPECT_FALSE(dir_.exists("x.lst"));
}

// A conversion in which one allocation fails, at every step in turn: it
// either writes the very COD file and listing of an undisturbed run, or
// fails with status 1 and a message that names the COFF file or the
// output it could not write, leaving neither output and no private file.
TEST_F(CompiledListingTest, EachFailedAllocationEndsCleanly) {
  if (fail_allocation_library().empty())
    GTEST_SKIP() << "no allocation-failure library in this build";
  ASSERT_EQ(build(kSource).status, 0);
  // The listing's third line is the time it was made.
  auto timeless = [](std::string text) {
    size_t at = text.find("Listing File Generated:");
    return at == std::string::npos ? text : text.erase(at, text.find('\n', at) - at);
  };
  // The COD file's directory holds the date ("21Dec26", after its length
  // 7) and then the hour and the minute it was made.
  auto undated = [](std::string bytes) {
    auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(bytes[i])) != 0; };
    for (size_t i = 0; i + 10 <= bytes.size(); ++i)
      if (bytes[i] == 7 && digit(i + 1) && digit(i + 2) &&
          std::isalpha(static_cast<unsigned char>(bytes[i + 3])) && digit(i + 6) && digit(i + 7))
        return bytes.replace(i + 1, 9, 9, '\0');
    return bytes;
  };
  const std::string cod = undated(dir_.read("prog.cod"));
  const std::string listing = timeless(dir_.read("prog.lst"));
  RunOptions options;
  options.cwd = dir_.path();
  unsigned long total = count_allocations(bin_path("krcod"), {"-q", "prog.cof"}, "krcod", options);
  ASSERT_GT(total, 50u);
  size_t failed = 0;
  const std::vector<unsigned long> points = allocations_to_fail(total, 250, 250);
  for (unsigned long at : points) {
    SCOPED_TRACE("allocation " + std::to_string(at) + " of " + std::to_string(total));
    std::remove(dir_.file("prog.cod").c_str());
    std::remove(dir_.file("prog.lst").c_str());
    RunResult r = run_program(bin_path("krcod"), {"-q", "prog.cof"}, failing_allocation(options, "krcod", at));
    EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << r.err;
    if (r.status == 0) {
      EXPECT_EQ(undated(dir_.read("prog.cod")), cod);
      EXPECT_EQ(timeless(dir_.read("prog.lst")), listing);
    } else {
      ++failed;
      EXPECT_EQ(r.status, 1) << r.out << r.err;
      EXPECT_TRUE(has(r.out, "'prog.cof'") || has(r.out, "'prog.lst'") || has(r.out, "'prog.cod'"))
          << r.out << r.err;
      EXPECT_FALSE(dir_.exists("prog.cod"));
      EXPECT_FALSE(dir_.exists("prog.lst"));
    }
    for (const std::string &name : dir_entries(dir_.path()))
      EXPECT_EQ(name.find(".krtmp"), std::string::npos) << name;
  }
  EXPECT_GT(failed, points.size() / 2);
}

} // namespace
