// End-to-end: krcc-extended (with krcpp) writes the object file of small
// sources with globals, sections and types; the file is read back with the
// COFF library and checked field by field.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "coff/coff.h"
#include "device/mgproc.h"
#include "run_program.h"

namespace {

struct coff_deleter {
  void operator()(coff_file_t *f) const { coff_free(f); }
};
using coff_ptr = std::unique_ptr<coff_file_t, coff_deleter>;

// Runs krcc-extended in a fresh directory on x.c.
struct Compile {
  TempDir dir;
  RunResult result;

  coff_ptr run(const std::string &source, std::vector<std::string> args = {},
               const char *program = "krcc-extended") {
    dir.write("x.c", source);
    args.push_back("x.c");
    RunOptions options;
    options.cwd = dir.path();
    options.unset_env.push_back("KRC_INCLUDE");
    result = run_program(bin_path(program), args, options);
    if (!dir.exists("x.o"))
      return nullptr;
    return coff_ptr(coff_read(dir.file("x.o")));
  }
};

// Index of the first symbol named `name`, or -1.
int64_t find(const coff_file_t &f, const std::string &name) {
  for (size_t i = 0; i < f.symbols.size(); i += 1 + f.symbols[i].n_numaux)
    if (coff_get_name(&f, f.symbols[i].n_name) == name)
      return static_cast<int64_t>(i);
  return -1;
}

// The names of the primary symbols in order.
std::vector<std::string> names(const coff_file_t &f) {
  std::vector<std::string> out;
  for (size_t i = 0; i < f.symbols.size(); i += 1 + f.symbols[i].n_numaux)
    out.push_back(coff_get_name(&f, f.symbols[i].n_name));
  return out;
}

// The section of a symbol.
const coff_section_t &section_of(const coff_file_t &f, int64_t symbol) {
  return f.sections.at(f.symbols.at(symbol).n_scnum - 1);
}

TEST(ObjectEndToEnd, AGlobalIntGivesAnUninitialisedSectionWithoutData) {
  Compile c;
  coff_ptr o = c.run("int x;\n");
  ASSERT_EQ(c.result.status, 0) << c.result.out;
  ASSERT_TRUE(o);
  EXPECT_EQ(names(*o), (std::vector<std::string>{".file", "x", ".eof"}));
  const syment &file = o->symbols[0];
  EXPECT_EQ(file.n_sclass, C_FILE);
  EXPECT_EQ(file.n_value, 0u);
  aux_file aux = coff_aux_get<aux_file>(o->symbols[1]);
  std::string path;
  ASSERT_TRUE(coff_string_at(o.get(), aux.x_offset, path));
  EXPECT_EQ(path, c.dir.file("x.c"));
  EXPECT_EQ(aux.x_flags, 0);
  int64_t x = find(*o, "x");
  EXPECT_EQ(o->symbols[x].n_sclass, C_EXT);
  EXPECT_EQ(o->symbols[x].n_type, T_INT);
  EXPECT_EQ(o->symbols[x].n_value, 0u);
  const coff_section_t &scn = section_of(*o, x);
  EXPECT_EQ(getScnType(&scn.header), COFF_SCN_UDATA);
  EXPECT_EQ(scn.header.s_size, 2u);
  EXPECT_EQ(scn.header.s_scnptr, 0u);
  EXPECT_TRUE(scn.data.empty());
  EXPECT_EQ(o->symbols.back().n_sclass, C_FILEEND);
  // No part chosen: the generic target.
  EXPECT_EQ(o->file_header.f_flags, FH_EXTENDED | FH_GENERIC);
  EXPECT_EQ(o->opt_header.vstamp, COFF_VSTAMP);
}

TEST(ObjectEndToEnd, VariablesArePlacedOneAfterAnother) {
  struct Case {
    const char *source;
    const char *name;
    uint32_t value;
    uint32_t size;    // of the variable's section
    uint32_t address; // of the section
  } cases[] = {
      {"char a[3];\nint b;\n", "b", 3, 5, 0},
      {"#pragma udata abs=0x100\nint v;\nchar w;\n", "w", 0x102, 3, 0x100},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.source);
    Compile c;
    coff_ptr o = c.run(k.source);
    ASSERT_TRUE(o) << c.result.out;
    int64_t v = find(*o, k.name);
    ASSERT_GE(v, 0);
    EXPECT_EQ(o->symbols[v].n_value, k.value);
    EXPECT_EQ(section_of(*o, v).header.s_size, k.size);
    EXPECT_EQ(section_of(*o, v).header.s_paddr, k.address);
    EXPECT_EQ(isScnAbs(&section_of(*o, v).header), k.address != 0);
  }
}

TEST(ObjectEndToEnd, ASectionOpenedAgainByNameGoesOnWhereItStopped) {
  // Forty named sections, each opened three times between the others: every
  // variable lands in its name's one section, after the ones before it.
  std::string source;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 40; ++i)
      source += "#pragma udata s" + std::to_string(i) + "\nchar v" + std::to_string(i) + "_" +
                std::to_string(round) + ";\n";
  Compile c;
  coff_ptr o = c.run(source);
  ASSERT_TRUE(o) << c.result.out;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    int16_t scnum = 0;
    for (int round = 0; round < 3; ++round) {
      int64_t v = find(*o, "v" + std::to_string(i) + "_" + std::to_string(round));
      ASSERT_GE(v, 0);
      if (round == 0)
        scnum = o->symbols[v].n_scnum;
      EXPECT_EQ(o->symbols[v].n_scnum, scnum);
      EXPECT_EQ(o->symbols[v].n_value, static_cast<uint32_t>(round));
    }
    const coff_section_t &scn = o->sections.at(scnum - 1);
    EXPECT_EQ(coff_get_name(o.get(), scn.header.s_name), "s" + std::to_string(i));
    EXPECT_EQ(scn.header.s_size, 3u);
  }
}

TEST(ObjectEndToEnd, SectionChecksReportTheirMessages) {
  struct Case {
    const char *source;
    int status;
    const char *message;
    bool object; // an error stops the writing
  } cases[] = {
      {"#pragma udata access acs\nint y;\n", 0,
       "x.c:2:Warning [2001] non-near symbol 'y' declared in access section 'acs'", true},
      {"#pragma udata access acs\nnear int y;\n", 0, nullptr, true},
      {"near int z;\n", 1, "x.c:1:Error [1303] 'near' symbol defined in non-access qualified section", false},
      {"#pragma udata one\nint v;\n#pragma udata two\nint v;\n", 1,
       "x.c:4:Error [1520] Conflicting declarations of symbol 'v' in sections 'two' and 'one'", false},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.source);
    Compile c;
    coff_ptr o = c.run(k.source);
    EXPECT_EQ(c.result.status, k.status) << c.result.out;
    if (k.message)
      EXPECT_NE(c.result.out.find(k.message), std::string::npos) << c.result.out;
    else
      EXPECT_EQ(c.result.out.find('['), std::string::npos) << c.result.out;
    EXPECT_EQ(c.dir.exists("x.o"), k.object);
  }
}

TEST(ObjectEndToEnd, StructureTagsAreWrittenOnceAndReferredTo) {
  Compile c;
  coff_ptr o = c.run("struct s { int a; struct s *next; } v;\n");
  ASSERT_TRUE(o) << c.result.out;
  EXPECT_EQ(names(*o), (std::vector<std::string>{".file", "s", "a", "next", ".eos", "v", ".eof"}));
  int64_t tag = find(*o, "s");
  EXPECT_EQ(o->symbols[tag].n_sclass, C_STRTAG);
  EXPECT_EQ(o->symbols[tag].n_type, T_STRUCT);
  EXPECT_EQ(coff_aux_get<aux_tag>(o->symbols[tag + 1]).x_size, 4);
  int64_t next = find(*o, "next");
  EXPECT_EQ(o->symbols[next].n_value, 2u);
  EXPECT_EQ(o->symbols[next].n_type, T_STRUCT | DT_PTR << 5);
  EXPECT_EQ(coff_aux_get<aux_var>(o->symbols[next + 1]).x_tagndx, tag);
  int64_t eos = find(*o, ".eos");
  EXPECT_EQ(coff_aux_get<aux_eos>(o->symbols[eos + 1]).x_tagndx, tag);
  int64_t v = find(*o, "v");
  EXPECT_EQ(coff_aux_get<aux_var>(o->symbols[v + 1]).x_tagndx, tag);
  EXPECT_EQ(coff_aux_get<aux_var>(o->symbols[v + 1]).x_size, 4);
}

TEST(ObjectEndToEnd, BitFieldsUnionsAndUnnamedTags) {
  Compile c;
  coff_ptr o = c.run("struct t { unsigned f : 4; unsigned g : 3; union { char c; int i; } u; };\n"
                     "struct t w;\n");
  ASSERT_TRUE(o) << c.result.out;
  // The union's tag comes first: a member's tags are written before its structure.
  EXPECT_EQ(names(*o), (std::vector<std::string>{".file", "__tag_0", "c", "i", ".eos", "t", "f", "g", "u", ".eos",
                                                 "w", ".eof"}));
  int64_t un = find(*o, "__tag_0");
  int64_t st = find(*o, "t");
  EXPECT_EQ(o->symbols[un].n_sclass, C_UNTAG);
  EXPECT_EQ(o->symbols[find(*o, "c")].n_sclass, C_MOU);
  EXPECT_EQ(coff_aux_get<aux_tag>(o->symbols[un + 1]).x_endndx, st);
  int64_t g = find(*o, "g");
  EXPECT_EQ(o->symbols[g].n_sclass, C_FIELD);
  EXPECT_EQ(o->symbols[g].n_value, 4u);
  EXPECT_EQ(coff_aux_get<aux_field>(o->symbols[g + 1]).x_size, 3);
  int64_t u = find(*o, "u");
  EXPECT_EQ(o->symbols[u].n_value, 1u);
  EXPECT_EQ(coff_aux_get<aux_var>(o->symbols[u + 1]).x_tagndx, un);
}

TEST(ObjectEndToEnd, ArraysOfArraysRecordTheirDimensions) {
  Compile c;
  coff_ptr o = c.run("signed char m[4][8];\n");
  ASSERT_TRUE(o) << c.result.out;
  int64_t m = find(*o, "m");
  EXPECT_EQ(o->symbols[m].n_type, T_CHAR | DT_ARY << 5 | DT_ARY << 8);
  aux_arr arr = coff_aux_get<aux_arr>(o->symbols[m + 1]);
  EXPECT_EQ(arr.x_size, 32);
  EXPECT_EQ(arr.x_dimen[0], 4);
  EXPECT_EQ(arr.x_dimen[1], 8);
  EXPECT_EQ(arr.x_dimen[2], 0);
}

// The bytes of a section as "%02X" words.
std::string hex(const std::vector<uint8_t> &bytes) {
  std::string text;
  char word[4];
  for (uint8_t b : bytes) {
    std::snprintf(word, sizeof word, "%02X", b);
    text += (text.empty() ? "" : " ") + std::string(word);
  }
  return text;
}

TEST(ObjectEndToEnd, InitializedDataCarriesItsImages) {
  Compile c;
  coff_ptr o = c.run("char s[] = \"ab\";\n"
                     "int a[4] = { 1, 2 };\n"
                     "struct { unsigned f : 3; unsigned g : 5; } b = { 5, 3 };\n"
                     "char x;\n"
                     "char *p = &x + 2;\n"
                     "rom const char t[] = { 7, 8 };\n"
                     "const rom char *q = \"cd\";\n");
  ASSERT_TRUE(o) << c.result.out;
  EXPECT_EQ(c.result.out.find('['), std::string::npos) << c.result.out;
  // s, a, b, p and q lie one after another in the initialized data section;
  // an address is two zero bytes with a relocation each.
  int64_t s = find(*o, "s");
  int64_t p = find(*o, "p");
  ASSERT_GE(s, 0);
  ASSERT_GE(p, 0);
  const coff_section_t &idata = section_of(*o, s);
  EXPECT_EQ(getScnType(&idata.header), COFF_SCN_IDATA);
  EXPECT_EQ(o->symbols[s].n_value, 0u);
  EXPECT_EQ(o->symbols[p].n_value, 12u);
  EXPECT_EQ(hex(idata.data), "61 62 00 01 00 02 00 00 00 00 00 1D 00 00 00 00");
  ASSERT_EQ(idata.relocs.size(), 4u);
  int64_t x = find(*o, "x");
  int64_t literal = find(*o, "__string_1");
  ASSERT_GE(literal, 0);
  struct Expect {
    int64_t symbol;
    int16_t offset;
  } expect[] = {{x, 2}, {x, 2}, {literal, 0}, {literal, 0}};
  for (int i = 0; i < 4; ++i) {
    const reloc &r = idata.relocs[i];
    EXPECT_EQ(r.r_vaddr, 12u + i);
    EXPECT_EQ(r.r_symndx, static_cast<uint32_t>(expect[i].symbol));
    EXPECT_EQ(r.r_offset, expect[i].offset);
    EXPECT_EQ(r.r_type, i % 2 == 0 ? RELOCT_LOW : RELOCT_HIGH);
  }
  EXPECT_EQ(getScnType(&section_of(*o, x).header), COFF_SCN_UDATA);
  // Program-memory data: t, and the string table with the one literal still
  // used ("ab" became the image of s).
  int64_t t = find(*o, "t");
  ASSERT_GE(t, 0);
  EXPECT_EQ(getScnType(&section_of(*o, t).header), COFF_SCN_ROMDATA);
  EXPECT_EQ(hex(section_of(*o, t).data), "07 08");
  EXPECT_EQ(find(*o, "__string_0"), -1);
  EXPECT_EQ(hex(section_of(*o, literal).data), "63 64 00");
}

TEST(ObjectEndToEnd, ADefinitionWithAnInitializerTakesTheIdataSectionOfItsPlace) {
  Compile c;
  coff_ptr o = c.run("int a;\nchar b = 1;\n#pragma idata mine\nint a = 5;\n");
  ASSERT_TRUE(o) << c.result.out;
  EXPECT_EQ(c.result.out.find('['), std::string::npos) << c.result.out;
  int64_t a = find(*o, "a");
  ASSERT_GE(a, 0);
  const coff_section_t &mine = section_of(*o, a);
  EXPECT_EQ(std::string(mine.header.s_name, strnlen(mine.header.s_name, 8)), "mine");
  EXPECT_EQ(hex(mine.data), "05 00");
  EXPECT_EQ(hex(section_of(*o, find(*o, "b")).data), "01");
}

TEST(ObjectEndToEnd, ASelectedPartFillsTheOptionalHeader) {
  Compile c;
  coff_ptr o = c.run("int x;\n", {"-p", "QX5170"});
  ASSERT_TRUE(o) << c.result.out;
  EXPECT_EQ(o->file_header.f_flags, FH_EXTENDED);
  int part = 0;
  ASSERT_TRUE(convertDvsProcName("QX5170", &part));
  EXPECT_EQ(o->opt_header.proc_type, getDvsProcType(part));
  EXPECT_EQ(o->opt_header.rom_width_bits, getRomWidth(part));
  EXPECT_EQ(o->opt_header.ram_width_bits, getRamWidth(part));
}

// A unit that fails leaves no object file, not even an old one; every unit
// that compiles gives its object, under either compiler: units of globals
// only, an empty function, and a float multiply-assign, the last kind of
// statement whose code the traditional compiler came to generate.
TEST(ObjectEndToEnd, OnlyAUnitThatCompilesGivesAnObject) {
  Compile fails;
  fails.dir.write("x.o", "an old object file");
  coff_ptr none = fails.run("float x;\nvoid f(void)\n{\n  x *= x;\n  y = 1;\n}\n", {}, "krcc-traditional");
  EXPECT_EQ(fails.result.status, 2) << fails.result.out;
  EXPECT_NE(fails.result.out.find("/x.c:5:Error [1105] symbol 'y' has not been defined\n"), std::string::npos)
      << fails.result.out;
  EXPECT_FALSE(none);
  EXPECT_FALSE(fails.dir.exists("x.o"));

  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    SCOPED_TRACE(compiler);
    Compile multiplies;
    multiplies.dir.write("x.o", "an old object file");
    coff_ptr o = multiplies.run("float x;\nunsigned char n;\nvoid f(void)\n{\n  x *= x;\n}\n", {}, compiler);
    EXPECT_EQ(multiplies.result.status, 0) << multiplies.result.out;
    EXPECT_EQ(multiplies.result.out, "");
    ASSERT_TRUE(o);
    int64_t f = find(*o, "f");
    ASSERT_GE(f, 0);
    // More than the return: the operand moves and the library call.
    EXPECT_GT(section_of(*o, f).header.s_size, 8u);
  }

  Compile globals;
  coff_ptr data = globals.run("int x;\nchar buf[4] = \"abc\";\n");
  EXPECT_EQ(globals.result.status, 0) << globals.result.out;
  EXPECT_EQ(globals.result.out, "");
  ASSERT_TRUE(data);
  EXPECT_GE(find(*data, "x"), 0);
  EXPECT_GE(find(*data, "buf"), 0);

  Compile empty;
  coff_ptr code = empty.run("int x;\nvoid f(void)\n{\n}\n");
  EXPECT_EQ(empty.result.status, 0) << empty.result.out;
  EXPECT_EQ(empty.result.out, "");
  ASSERT_TRUE(code);
  int64_t f = find(*code, "f");
  ASSERT_GE(f, 0);
  const coff_section_t &text = section_of(*code, f);
  EXPECT_NE(text.header.s_flags & SCN_CODE, 0u);
  // At least the function's return instruction.
  EXPECT_GE(text.header.s_size, 2u);
}

// Declarations outside functions leave no statement of their own: around
// a function that uses one of them, the object holds the defined object,
// the function with its code and the extern it uses, in both builds; under
// -x each declaration still shows its empty statement at its line.
TEST(ObjectEndToEnd, DeclarationsAroundAFunctionLeaveOnlyWhatIsUsed) {
  const std::string source = "extern int a;\n"
                             "extern int b;\n"
                             "int c;\n"
                             "int f(void)\n"
                             "{\n"
                             "    return b + c;\n"
                             "}\n"
                             "extern int d;\n";
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    SCOPED_TRACE(compiler);
    Compile c;
    coff_ptr o = c.run(source, {}, compiler);
    ASSERT_EQ(c.result.status, 0) << c.result.out;
    EXPECT_EQ(c.result.out, "");
    ASSERT_TRUE(o);
    EXPECT_GE(find(*o, "b"), 0);
    EXPECT_GE(find(*o, "c"), 0);
    EXPECT_EQ(find(*o, "a"), -1);
    EXPECT_EQ(find(*o, "d"), -1);
    int64_t f = find(*o, "f");
    ASSERT_GE(f, 0);
    EXPECT_GT(section_of(*o, f).header.s_size, 2u);

    Compile traced;
    coff_ptr same = traced.run(source, {"-x"}, compiler);
    ASSERT_EQ(traced.result.status, 0) << traced.result.out;
    ASSERT_TRUE(same);
    for (const char *line : {"   1: I_NOP\n   2: I_NOP\n   3: I_NOP\n", "   8: I_NOP\n"})
      EXPECT_NE(traced.result.out.find(line), std::string::npos) << line << traced.result.out;
    // Tracing changes no byte of the code.
    int64_t traced_f = find(*same, "f");
    ASSERT_GE(traced_f, 0);
    EXPECT_EQ(section_of(*same, traced_f).data, section_of(*o, f).data);
  }
}

} // namespace

// The README's example goes through the shell and either compiler (the
// traditional one by default) without a diagnostic and gives an object file
// whose registers lie in access sections at their addresses, whose vectors
// lie in code sections at theirs, and whose configuration bytes lie at
// theirs.
TEST(ObjectEndToEnd, TheBundledExampleCompilesThroughTheShell) {
  struct Placed {
    const char *symbol;
    uint32_t address;
    uint32_t flags; // besides SCN_ABSOLUTE
  };
  const Placed placed[] = {
      {"LATB", 0xF8A, SCN_UDATA | SCN_ACCESS},   {"TRISB", 0xF93, SCN_UDATA | SCN_ACCESS},
      {"T0CON", 0xFD5, SCN_UDATA | SCN_ACCESS},  {"TMR0L", 0xFD6, SCN_UDATA | SCN_ACCESS},
      {"INTCON", 0xFF2, SCN_UDATA | SCN_ACCESS}, {"reset_vector", 0x00, SCN_CODE},
      {"high_vector", 0x08, SCN_CODE},
  };
  for (const std::vector<std::string> &mode :
       {std::vector<std::string>{}, std::vector<std::string>{"--extended"}}) {
    SCOPED_TRACE(mode.empty() ? "default mode" : "--extended");
    TempDir dir;
    RunOptions options;
    options.cwd = dir.path();
    options.unset_env.push_back("KRC_INCLUDE");
    std::vector<std::string> args = mode;
    for (const char *arg : {"-p", "QX5170"})
      args.push_back(arg);
    args.push_back(fixture_dir() + "/../examples/blink.c");
    RunResult r = run_program(bin_path("krcc"), args, options);
    std::string said = r.out + r.err;
    ASSERT_EQ(r.status, 0) << said;
    EXPECT_EQ(said.find("Error ["), std::string::npos) << said;
    EXPECT_EQ(said.find("Warning ["), std::string::npos) << said;
    ASSERT_TRUE(dir.exists("blink.o"));
    coff_ptr o(coff_read(dir.file("blink.o")));
    ASSERT_TRUE(o);
    for (const Placed &p : placed) {
      int64_t index = find(*o, p.symbol);
      ASSERT_GE(index, 0) << p.symbol;
      const coff_section_t &section = section_of(*o, index);
      EXPECT_EQ(section.header.s_flags, p.flags | SCN_ABSOLUTE) << p.symbol;
      EXPECT_EQ(section.header.s_paddr, p.address) << p.symbol;
    }
    // Every function of the example has its code.
    for (const char *function : {"main", "startup", "timer_isr", "ticks_for", "reset_vector", "high_vector"}) {
      int64_t index = find(*o, function);
      ASSERT_GE(index, 0) << function;
      const coff_section_t &code = section_of(*o, index);
      EXPECT_NE(code.header.s_flags & SCN_CODE, 0u) << function;
      EXPECT_GT(code.header.s_size, 0u) << function;
    }
    // OSC = HS, WDT = OFF and XINST by the mode: one byte each in the
    // configuration space (XINST = ON sets 0x40 in the byte at 0x300006).
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> config;
    for (const coff_section_t &section : o->sections)
      if (section.header.s_paddr >= 0x300000)
        config.emplace_back(section.header.s_paddr, section.data);
    EXPECT_EQ(config,
              (std::vector<std::pair<uint32_t, std::vector<uint8_t>>>{
                  {0x300001, {0x02}}, {0x300003, {0x1E}}, {0x300006, {uint8_t(mode.empty() ? 0x85 : 0xC5)}}}));
  }
}

// Runs a copy of scripts/run-example from a scratch top of the tree holding
// the script, `source` as examples/blink.c and the built programs, with
// the script's arguments `args`.
static RunResult s_run_example_script(const std::string &source, const std::vector<std::string> &args = {}) {
  namespace fs = std::filesystem;
  TempDir top;
  fs::create_directories(top.file("scripts"));
  fs::create_directories(top.file("examples"));
  fs::copy_file(fixture_dir() + "/../scripts/run-example", top.file("scripts/run-example"));
  fs::create_directory_symlink(fs::path(bin_path("krcc")).parent_path().parent_path(), top.file("build"));
  top.write("examples/blink.c", source);
  RunOptions options;
  options.unset_env = {"KRC_INCLUDE", "BUILD_DIR"};
  std::vector<std::string> argv{top.file("scripts/run-example")};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program("/bin/bash", argv, options);
}

// The script compiles the example through krcc-traditional unless told
// --extended, and shows the object's size either way.
TEST(ObjectEndToEnd, TheExampleScriptCompilesForEitherModeAndShowsTheSize) {
  const std::string source = read_file(fixture_dir() + "/../examples/blink.c");
  struct Case {
    std::vector<std::string> args;
    bool traditional;
  };
  for (const Case &c : {Case{{}, true}, Case{{"--extended"}, false}}) {
    RunResult r = s_run_example_script(source, c.args);
    SCOPED_TRACE(r.out + r.err);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("extended mode, v"), std::string::npos);
    EXPECT_EQ(r.out.find("non-extended mode, v") != std::string::npos, c.traditional);
    EXPECT_NE(r.out.find("krcc exit status: 0\n"), std::string::npos);
    EXPECT_NE(r.out.find("blink.o: "), std::string::npos);
  }
  RunResult bad = s_run_example_script(source, {"--bogus"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("usage: "), std::string::npos);
}

// The README's command scripts/run-example ends with the shell's status:
// 0 when the example compiles, 3 when the compiler failed.
TEST(ObjectEndToEnd, TheExampleScriptEndsWithTheShellsStatus) {
  struct Case {
    std::string source; // examples/blink.c
    int status;
  };
  const Case cases[] = {
      {read_file(fixture_dir() + "/../examples/blink.c"), 0},
      {"int x;\n", 0},
      {"int x = ;\n", 3},
      {"#error stop here\nint x;\n", 3},
  };
  for (const Case &c : cases) {
    RunResult r = s_run_example_script(c.source);
    EXPECT_EQ(r.status, c.status) << c.source << r.out << r.err;
    EXPECT_NE(r.out.find("krcc exit status: " + std::to_string(c.status) + "\n"), std::string::npos)
        << c.source << r.out;
    EXPECT_EQ(r.out.find("blink.o: ") != std::string::npos, c.status == 0) << c.source << r.out;
  }
}

namespace {

// The stack-usage records of a section: (address, delta, symbol) of each.
struct stack_record {
  uint32_t address;
  int16_t delta;
  uint32_t symbol;
  bool operator==(const stack_record &) const = default;
};

std::vector<stack_record> stack_records(const coff_section_t &s) {
  std::vector<stack_record> out;
  for (const auto &r : s.relocs)
    if (r.r_type == RELOCT_STACK_USAGE)
      out.push_back({r.r_vaddr, r.r_offset, r.r_symndx});
  return out;
}

TEST(ObjectEndToEnd, ACallCarriesItsStackRecordsUnderSa) {
  // Two pushed bytes (CLRF, SETF), the call of f, then the release.
  const char *source = "unsigned char f(unsigned char x, unsigned char y);\nunsigned char r;\n"
                       "void g(void)\n{\n  r = f(0, 0xFF);\n}\n";
  Compile with;
  coff_ptr o = with.run(source, {"-sa"});
  ASSERT_TRUE(o) << with.result.out;
  EXPECT_EQ(with.result.out, "");
  int64_t g = find(*o, "g"), f = find(*o, "f");
  ASSERT_GE(g, 0);
  ASSERT_GE(f, 0);
  const uint32_t fi = static_cast<uint32_t>(f);
  EXPECT_EQ(stack_records(section_of(*o, g)),
            (std::vector<stack_record>{{0, 1, 0}, {2, 1, 0}, {4, 0, fi}, {8, -2, 0}}));
  Compile without;
  o = without.run(source);
  ASSERT_TRUE(o) << without.result.out;
  EXPECT_TRUE(stack_records(section_of(*o, find(*o, "g"))).empty());
}

TEST(ObjectEndToEnd, OneShiftedByACountCallsThePowerRoutineWithItsRecordUnderSa) {
  const char *source = "unsigned int r;\nunsigned char c;\nvoid g(void)\n{\n  r = (unsigned int)1 << c;\n}\n";
  Compile with;
  coff_ptr o = with.run(source, {"-sa"});
  ASSERT_TRUE(o) << with.result.out;
  int64_t g = find(*o, "g"), pow2 = find(*o, "__pow2x16");
  ASSERT_GE(g, 0);
  ASSERT_GE(pow2, 0);
  std::vector<stack_record> records = stack_records(section_of(*o, g));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].delta, 0);
  EXPECT_EQ(records[0].symbol, static_cast<uint32_t>(pow2));
}

TEST(ObjectEndToEnd, AnInterruptRoutineSavingASectionCountsItsWholeSizeUnderSa) {
  // The prologue pushes FSR2H (single-bank stack), FSR0 (the copy loops'
  // pointer), x, the sections buf and other, and steps onto the free byte;
  // the epilogue pops the same. buf is pushed whole and counts its size;
  // other, of which this object holds nothing, counts one byte.
  struct Case {
    int first, second; // the sizes of buf's two arrays
    int pushed;
  };
  for (Case c : {Case{1, 0, 7}, Case{5, 3, 14}, Case{32, 8, 46}}) {
    SCOPED_TRACE(c.pushed);
    std::string source = "#pragma udata buf\nunsigned char b1[" + std::to_string(c.first) + "];\n";
    if (c.second)
      source += "unsigned char b2[" + std::to_string(c.second) + "];\n";
    source += "#pragma udata\nunsigned char x;\n"
              "#pragma interrupt isr save=section(\"buf\"), section(\"other\"), x\n"
              "void isr(void) { b1[0]++; }\n";
    Compile with;
    coff_ptr o = with.run(source, {"-sa"});
    ASSERT_TRUE(o) << with.result.out;
    int64_t isr = find(*o, "isr");
    ASSERT_GE(isr, 0);
    std::vector<stack_record> records = stack_records(section_of(*o, isr));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].delta, c.pushed);
    EXPECT_EQ(records[1].delta, -c.pushed);
    EXPECT_EQ(records[0].symbol, 0u);
    EXPECT_EQ(records[1].symbol, 0u);
  }
}

} // namespace
