// Functions in code sections that a file enters again (the default one
// after named ones, a named one reopened, an absolute one left): each
// function's debug symbols (.bf, .ef, .bb, .eb) and line entries name the
// section that holds its code, in the object of either compiler, and once
// placed as a linker would, its blocks and listed lines lie in its code.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "coff/coff.h"
#include "listing_rows.h"
#include "place_object.h"
#include "run_program.h"

namespace {

using coff_ptr = std::unique_ptr<coff_file_t, decltype(&coff_free)>;

// The default code section of x.c compiled to x.o.
const char kDefault[] = ".code_x.o";

struct FunctionSection {
  const char *function;
  const char *section;
};

struct SectionCase {
  const char *name;
  const char *source;
  std::vector<FunctionSection> expected;
};

// Every function has a block with a local of its own, so that it has
// .bb/.eb symbols beside its function's; the bodies differ, so that no
// procedure is abstracted out of them.
const SectionCase kCases[] = {
    {"named sections then the default",
     "#pragma code first\n"
     "int f1(int a)\n"
     "{\n"
     "  { int b = a + 1; a = b + b; }\n"
     "  return a;\n"
     "}\n"
     "#pragma code second\n"
     "int f2(int a)\n"
     "{\n"
     "  { char c = a - 3; a = c ^ 5; }\n"
     "  return a;\n"
     "}\n"
     "#pragma code\n"
     "int f3(int a)\n"
     "{\n"
     "  { int d = a << 2; a = d | 9; }\n"
     "  return a;\n"
     "}\n",
     {{"f1", "first"}, {"f2", "second"}, {"f3", kDefault}}},
    {"the default before any pragma, an absolute section, the default again",
     "int f0(int a)\n"
     "{\n"
     "  { int b = a + 1; a = b + b; }\n"
     "  return a;\n"
     "}\n"
     "#pragma code fixed=0x200\n"
     "int f1(int a)\n"
     "{\n"
     "  { char c = a - 3; a = c ^ 5; }\n"
     "  return a;\n"
     "}\n"
     "#pragma code\n"
     "int f2(int a)\n"
     "{\n"
     "  { int d = a << 2; a = d | 9; }\n"
     "  return a;\n"
     "}\n",
     {{"f0", kDefault}, {"f1", "fixed"}, {"f2", kDefault}}},
    {"a named section reopened after another",
     "int f0(int a)\n"
     "{\n"
     "  { int b = a + 1; a = b + b; }\n"
     "  return a;\n"
     "}\n"
     "#pragma code first\n"
     "int f1(int a)\n"
     "{\n"
     "  { char c = a - 3; a = c ^ 5; }\n"
     "  return a;\n"
     "}\n"
     "#pragma code second\n"
     "int f2(int a)\n"
     "{\n"
     "  { int d = a << 2; a = d | 9; }\n"
     "  return a;\n"
     "}\n"
     "#pragma code first\n"
     "int f3(int a)\n"
     "{\n"
     "  { long e = a; a = (int)(e >> 3); }\n"
     "  return a;\n"
     "}\n",
     {{"f0", kDefault}, {"f1", "first"}, {"f2", "second"}, {"f3", "first"}}},
};

const char *const kCompilers[] = {"krcc-extended", "krcc-traditional"};

// Index of the first primary symbol named `name`, or -1.
int64_t s_find(const coff_file_t &file, const std::string &name) {
  for (size_t i = 0; i < file.symbols.size(); i += 1 + file.symbols[i].n_numaux)
    if (coff_get_name(&file, file.symbols[i].n_name) == name)
      return static_cast<int64_t>(i);
  return -1;
}

// A function's debug symbols: its .bf, the .bb/.eb up to its .ef, and that
// .ef (indices into the symbol table).
struct FunctionSymbols {
  int64_t bf = -1, ef = -1;
  std::vector<size_t> blocks;
};

FunctionSymbols s_function_symbols(const coff_file_t &file, size_t function) {
  FunctionSymbols found;
  for (size_t i = function + 1 + file.symbols[function].n_numaux; i < file.symbols.size();
       i += 1 + file.symbols[i].n_numaux) {
    std::string name = coff_get_name(&file, file.symbols[i].n_name);
    if (name == ".bf" && found.bf < 0)
      found.bf = static_cast<int64_t>(i);
    else if (name == ".bb" || name == ".eb")
      found.blocks.push_back(i);
    else if (name == ".ef") {
      found.ef = static_cast<int64_t>(i);
      break;
    }
  }
  return found;
}

// Compiles x.c in `dir` with `compiler` and the options; the object read
// back, or null.
coff_ptr s_compile(TempDir &dir, const char *compiler, const std::string &source,
                   std::vector<std::string> args = {}) {
  dir.write("x.c", source);
  RunOptions options;
  options.cwd = dir.path();
  options.unset_env.push_back("KRC_INCLUDE");
  args.push_back("x.c");
  RunResult r = run_program(bin_path(compiler), args, options);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  if (r.status != 0)
    return coff_ptr(nullptr, coff_free);
  return coff_ptr(coff_read(dir.file("x.o")), coff_free);
}

// The name of the section numbered `scnum`, or "" when there is none.
std::string s_section_name(const coff_file_t &file, int16_t scnum) {
  if (scnum <= 0 || static_cast<size_t>(scnum) > file.sections.size())
    return "";
  return coff_get_name(&file, file.sections[scnum - 1].header.s_name);
}

// Checks the object: each function's symbols and line entries name the
// expected section, and its blocks lie within its code.
void s_check_object(const coff_file_t &file, const SectionCase &c) {
  for (const FunctionSection &want : c.expected) {
    SCOPED_TRACE(want.function);
    int64_t function = s_find(file, want.function);
    ASSERT_GE(function, 0);
    const syment &symbol = file.symbols[function];
    EXPECT_EQ(s_section_name(file, symbol.n_scnum), want.section);
    FunctionSymbols debug = s_function_symbols(file, static_cast<size_t>(function));
    ASSERT_GE(debug.bf, 0);
    ASSERT_GE(debug.ef, 0);
    EXPECT_EQ(s_section_name(file, file.symbols[debug.bf].n_scnum), want.section) << ".bf";
    EXPECT_EQ(s_section_name(file, file.symbols[debug.ef].n_scnum), want.section) << ".ef";
    EXPECT_EQ(file.symbols[debug.bf].n_value, symbol.n_value);
    uint32_t end = file.symbols[debug.ef].n_value;
    ASSERT_GE(debug.blocks.size(), 2u); // at least the block with the local
    for (size_t block : debug.blocks) {
      const syment &entry = file.symbols[block];
      SCOPED_TRACE(coff_get_name(&file, entry.n_name) + " at " + std::to_string(block));
      EXPECT_EQ(s_section_name(file, entry.n_scnum), want.section);
      EXPECT_GE(entry.n_value, symbol.n_value);
      EXPECT_LE(entry.n_value, end);
    }
    // Its line entries all lie in its own section, within its code.
    size_t lines = 0;
    for (size_t s = 0; s < file.sections.size(); ++s)
      for (const coff_lineno &line : file.sections[s].lines) {
        if (line.l_fcnndx != static_cast<uint32_t>(function))
          continue;
        ++lines;
        EXPECT_EQ(s_section_name(file, static_cast<int16_t>(s + 1)), want.section) << "line " << line.l_lnno;
        EXPECT_GE(line.l_paddr, symbol.n_value);
        EXPECT_LE(line.l_paddr, end);
      }
    EXPECT_GT(lines, 0u);
  }
}

TEST(BlockSection, EachFunctionsDebugSymbolsAndLinesNameItsCodeSection) {
  for (const char *compiler : kCompilers)
    for (const SectionCase &c : kCases) {
      SCOPED_TRACE(std::string(compiler) + ": " + c.name);
      TempDir dir;
      coff_ptr object = s_compile(dir, compiler, c.source);
      ASSERT_TRUE(object);
      s_check_object(*object, c);
    }
}

// The addresses the listing shows under each source line (by line number
// less one): a row that names the file starts the next source line, the
// rows after it without source continue its code.
std::vector<std::vector<uint32_t>> s_listed_addresses(const std::string &listing) {
  std::vector<std::vector<uint32_t>> listed;
  for (const ListingRow &row : listing_rows(listing)) {
    if (!row.file.empty())
      listed.emplace_back();
    if (!row.address.empty() && !listed.empty())
      listed.back().push_back(static_cast<uint32_t>(std::stoul(row.address, nullptr, 16)));
  }
  return listed;
}

// Placed as a linker would (code sections one after the other), each
// function's blocks move with its code, and krcod lists each of its lines
// at an address of its code (with no procedure abstracted, whose code
// would be listed under the lines it came from).
TEST(BlockSection, PlacedBlocksAndListedLinesLieInTheirFunctionsCode) {
  for (const char *compiler : kCompilers)
    for (const SectionCase &c : kCases) {
      SCOPED_TRACE(std::string(compiler) + ": " + c.name);
      TempDir dir;
      ASSERT_TRUE(s_compile(dir, compiler, c.source, {"-Opa-"}));
      ASSERT_EQ(place_object(dir.file("x.o"), dir.file("prog.cof")), "");
      RunOptions options;
      options.cwd = dir.path();
      RunResult r = run_program(bin_path("krcod"), {"-q", "prog.cof"}, options);
      ASSERT_EQ(r.status, 0) << r.out << r.err;
      coff_ptr placed(coff_read(dir.file("prog.cof")), coff_free);
      ASSERT_TRUE(placed);
      std::vector<std::vector<uint32_t>> listed = s_listed_addresses(dir.read("prog.lst"));
      for (const FunctionSection &want : c.expected) {
        SCOPED_TRACE(want.function);
        int64_t function = s_find(*placed, want.function);
        ASSERT_GE(function, 0);
        uint32_t start = placed->symbols[function].n_value;
        FunctionSymbols debug = s_function_symbols(*placed, static_cast<size_t>(function));
        ASSERT_GE(debug.ef, 0);
        uint32_t end = placed->symbols[debug.ef].n_value;
        for (size_t block : debug.blocks) {
          EXPECT_GE(placed->symbols[block].n_value, start) << "symbol " << block;
          EXPECT_LE(placed->symbols[block].n_value, end) << "symbol " << block;
        }
        // The source lines with code of this function, each listed at an
        // address within its code.
        std::set<uint16_t> lines;
        for (const coff_section_t &section : placed->sections)
          for (const coff_lineno &line : section.lines)
            if (line.l_fcnndx == static_cast<uint32_t>(function))
              lines.insert(line.l_lnno);
        ASSERT_FALSE(lines.empty());
        for (uint16_t line : lines) {
          ASSERT_LE(line, listed.size());
          SCOPED_TRACE("line " + std::to_string(line));
          ASSERT_FALSE(listed[line - 1].empty());
          for (uint32_t address : listed[line - 1]) {
            EXPECT_GE(address, start);
            EXPECT_LE(address, end);
          }
        }
      }
    }
}

} // namespace
