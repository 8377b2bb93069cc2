// The position that the code generator's messages name, through the whole
// compiler: the line and file of the statement, assembly line or function
// they are about, not where the translation of the unit ended, also across
// #line and included files.
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// r = a + b + a + ... of `terms` terms: at 6000 terms the statement nests
// deeper than its reduction has room for (1511).
std::string s_deep_sum(int terms) {
  std::string s = "    r = a";
  for (int i = 1; i < terms; ++i)
    s += i % 2 == 0 ? " + a" : " + b";
  return s + ";\n";
}

// A later function, so that the unit ends well after the statement.
const char *const s_later_function = "void g(void)\n{\n    r = 1;\n}\n\nvoid h(void)\n{\n}\n";

struct position_case {
  const char *name;
  std::vector<std::pair<std::string, std::string>> files; // t.c first
  std::string file;                                       // the file the message names
  int line;
  std::string message;
};

std::vector<position_case> s_cases() {
  const std::string sum = s_deep_sum(6000);
  const std::string ran_out = "Error [1511] ran out of internal memory for temps";
  return {
      {"a statement too deep to reduce, in the first of three functions",
       {{"t.c", "unsigned int a, b, r;\nvoid f(void)\n{\n" + sum + "}\n\n" + s_later_function}},
       "t.c",
       4,
       ran_out},
      {"a statement too deep to reduce, in an included file",
       {{"t.c", "unsigned int a, b, r;\n#include \"sum.h\"\n" + std::string(s_later_function)},
        {"sum.h", "void f(void)\n{\n" + sum + "}\n"}},
       "sum.h",
       3,
       ran_out},
      {"a statement too deep to reduce, after #line",
       {{"t.c", "unsigned int a, b, r;\nvoid f(void)\n{\n#line 300 \"gen.c\"\n" + sum + "#line 9 \"t.c\"\n}\n" +
                    s_later_function}},
       "gen.c",
       300,
       ran_out},
      {"an operand count mismatch in assembly after #line",
       {{"t.c", "void f(void)\n{\n#line 40 \"other.c\"\n    _asm\n    movlw 1, 2\n    _endasm\n}\n"
                "#line 50 \"back.c\"\nvoid g(void)\n{\n}\n"}},
       "other.c",
       41,
       "Error [1251] 'movlw' operand count mismatch"},
      {"an operand count mismatch after #line inside the assembly block",
       {{"t.c", "void f(void)\n{\n    _asm\n    nop\n#line 70 \"x.c\"\n    movlw 1, 2\n    _endasm\n}\n"
                "void g(void)\n{\n}\n"}},
       "x.c",
       70,
       "Error [1251] 'movlw' operand count mismatch"},
      {"a symbol where a literal is needed, in assembly of an included file",
       {{"t.c", "unsigned char x;\n#include \"bits.h\"\nvoid g(void)\n{\n}\n"},
        {"bits.h", "void f(void)\n{\n    _asm\n    bsf x, x, 0\n    _endasm\n}\n"}},
       "bits.h",
       4,
       "Error [1250] 'bsf' operand two must be a literal"},
  };
}

TEST(CodegenPositionEndToEnd, EachMessageNamesTheFileAndLineOfItsStatement) {
  for (const position_case &c : s_cases()) {
    for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + compiler);
      TempDir dir;
      for (const auto &[name, text] : c.files)
        dir.write(name, text);
      RunOptions options;
      options.cwd = dir.path();
      RunResult r = run_program(bin_path(compiler), {"t.c", "-fo=t.o"}, options);
      EXPECT_EQ(r.status, 1) << r.out << r.err;
      EXPECT_EQ(r.out, dir.file(c.file) + ":" + std::to_string(c.line) + ":" + c.message + "\n");
      EXPECT_EQ(r.err, "");
      EXPECT_FALSE(dir.exists("t.o"));
    }
  }
}

// The temporaries section of an interrupt function is entered when the
// function ends; a section of that name already of another kind is
// reported at the function's first line, not where the unit ends. Both
// compilers differ in the access attribute a temporaries section takes.
TEST(CodegenPositionEndToEnd, AnInterruptsTemporariesSectionIsReportedAtItsFunction) {
  const std::string source = "#pragma udata foo\nunsigned char x;\n#pragma udata\nunsigned int a, b, q, r;\n"
                             "#pragma interrupt isr foo\nvoid isr(void)\n{\n    q = a + b + a;\n}\n\n" +
                             std::string(s_later_function);
  const std::string kind = ":6:Error [1054] section type does not match definition\n";
  const std::string access = ":6:Error [1055] section access attribute does not match definition\n";
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    SCOPED_TRACE(compiler);
    const bool traditional = std::string(compiler) == "krcc-traditional";
    TempDir dir;
    dir.write("t.c", source);
    RunOptions options;
    options.cwd = dir.path();
    RunResult r = run_program(bin_path(compiler), {"t.c", "-fo=t.o"}, options);
    EXPECT_EQ(r.status, traditional ? 2 : 1) << r.out << r.err;
    std::string expected = dir.file("t.c") + kind;
    if (traditional)
      expected += dir.file("t.c") + access;
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(dir.exists("t.o"));
  }
}

} // namespace
