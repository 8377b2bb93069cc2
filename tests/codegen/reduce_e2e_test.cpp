// The code generator inside the compiler: the -x reduction trace of a
// small function, every statement under either compiler, and in-line
// assembly.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// Compiles `text` as t.c in a fresh directory with the extra arguments.
RunResult s_compile(const std::string &text, std::vector<std::string> args = {},
                    const char *program = "krcc-extended") {
  TempDir dir;
  dir.write("t.c", text);
  args.push_back("t.c");
  RunOptions options;
  options.cwd = dir.path();
  return run_program(bin_path(program), args, options);
}

// The reduction lines of a -x output ("line: <rule> text"), without those
// of empty statements, whose number depends on how translation lays out a
// body.
std::vector<std::string> s_reductions(const std::string &out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.find(": <") != std::string::npos && line.find("stmt: I_NOP") == std::string::npos)
      lines.push_back(line);
  return lines;
}

TEST(ReduceEndToEnd, AnEmptyFunctionReducesItsBeginReturnLabelAndEnd) {
  RunResult r = s_compile("void f(void){}\n", {"-x"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(s_reductions(r.out), (std::vector<std::string>{
                                     "   1: <    1>    stmt: I_BFUNCT",
                                     "   1: <   12>    stmt: label",
                                     "   1: <   13>        label: I_LABEL",
                                     "   1: <    2>    stmt: I_EFUNCT",
                                 }));
}

TEST(ReduceEndToEnd, EveryStatementReducesUnderEitherCompilerAndOnlyMinusXTraces) {
  // A floating-point multiply-assign: the traditional grammar's own rule
  // reduces it through the math library, the extended grammar's its own.
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    SCOPED_TRACE(compiler);
    RunResult r = s_compile("void f(void){}\nfloat y; void g(void){ y *= y; }\n", {"-x"}, compiler);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> reductions = s_reductions(r.out);
    EXPECT_TRUE(std::any_of(reductions.begin(), reductions.end(), [](const std::string &line) {
      return line.find("I_MULFA(") != std::string::npos;
    })) << r.out;
  }
  // Without -x no trace is printed.
  RunResult r = s_compile("void f(void){}\nfloat y; void g(void){ y *= y; }\n", {}, "krcc-traditional");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(ReduceEndToEnd, TraditionalByteConstantsReduceThroughTheirOwnRule) {
  // A byte stored into a global: the traditional grammar's own constant
  // rule gives the stored value.
  RunResult r = s_compile("unsigned char y;\nvoid g(void){ y = 5; }\n", {"-x"}, "krcc-traditional");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("<  112>                    icnst: I_CNST8"), std::string::npos) << r.out;
}

TEST(ReduceEndToEnd, InLineAssemblyIsGeneratedWhileItsRecordsAreStillThere) {
  // The records of an in-line assembly block belong to the source tree; code
  // generation reads them, so the tree must outlive it.
  RunResult r = s_compile("void f(void)\n{\n    _asm\n    _endasm\n    _asm\n        nop\n    _endasm\n}\n",
                          {"-x"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("<    3>    stmt: I_ASM"), std::string::npos) << r.out;
}

} // namespace
