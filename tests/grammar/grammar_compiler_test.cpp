// The parser inside the compiler: krcc-extended preprocesses with the real
// krcpp, parses, and under -l prints the high-level tree; diagnostics of the
// parse reach the standard output and the error file.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "gtest/gtest.h"

namespace {

namespace fs = std::filesystem;

// Runs krcc-extended in `dir` on `source` with the extra arguments first.
RunResult s_compile(const TempDir &dir, const std::string &source, std::vector<std::string> args = {}) {
  args.push_back(source);
  RunOptions options;
  options.cwd = dir.path();
  return run_program(bin_path("krcc-extended"), args, options);
}

// Number of lines of a text.
size_t s_lines(const std::string &text) { return std::count(text.begin(), text.end(), '\n'); }

// One printed node of -l: its depth and its operator name.
struct PrintedNode {
  size_t depth;
  std::string name;
};

// Rebuilds the shape of the tree that -l printed (names without "H_", kids
// in parentheses, as the unit tests write them) from its indentation.
std::string s_shape_at(const std::vector<PrintedNode> &nodes, size_t &at) {
  const PrintedNode &node = nodes[at++];
  std::string text = node.name.substr(2);
  std::vector<std::string> kids;
  while (at < nodes.size() && nodes[at].depth == node.depth + 1)
    kids.push_back(s_shape_at(nodes, at));
  if (kids.empty())
    return text;
  text += "(" + kids[0];
  for (size_t i = 1; i < kids.size(); ++i)
    text += "," + kids[i];
  return text + ")";
}

// The lines of -l's tree print, without the lines of the declarations that
// translation prints after it ("   1 declaring[x] ...").
std::string s_tree_lines(const std::string &out) {
  std::istringstream lines(out);
  std::string line, kept;
  while (std::getline(lines, line))
    if (line.find("declaring[") == std::string::npos)
      kept += line + "\n";
  return kept;
}

// The shape of the tree printed by -l; "?" when the text is not such a print.
std::string s_printed_shape(const std::string &printed) {
  std::vector<PrintedNode> nodes;
  std::istringstream lines(s_tree_lines(printed));
  std::string line;
  while (std::getline(lines, line)) {
    // "%10s:%4ld: " then four blanks per depth and the name.
    const size_t name = line.find("H_");
    const size_t header = name == std::string::npos ? name : line.rfind(": ", name);
    if (header == std::string::npos)
      return "?";
    nodes.push_back({(name - header - 2) / 4, line.substr(name)});
  }
  if (nodes.empty())
    return "?";
  size_t at = 0;
  return s_shape_at(nodes, at);
}

TEST(GrammarCompiler, MainPrintsItsTreeAndLeavesNoWorkFiles) {
  TempDir dir;
  dir.write("t.c", "void main(void){}\n");
  RunResult r = s_compile(dir, "t.c", {"-l"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(s_tree_lines(r.out), "       t.c:   1: H_DEFLST\n"
                                 "       t.c:   1:     H_DECL\n"
                                 "       t.c:   1:         H_IDENT\n"
                                 "       t.c:   1:         H_NOP\n"
                                 "       t.c:   1:     H_FUNCT\n"
                                 "       t.c:   1:         H_NOP\n"
                                 "       t.c:   1:         H_CSTMT\n"
                                 "       t.c:   1:             H_NOP\n"
                                 "       t.c:   1:             H_NOP\n");
  EXPECT_FALSE(dir.exists("t.i"));
  EXPECT_FALSE(dir.exists("t.err"));
}

TEST(GrammarCompiler, AnEmptyFileIsOneSyntaxError) {
  TempDir dir;
  dir.write("e.c", "");
  dir.write("e.o", "an old object file");
  RunResult r = s_compile(dir, "e.c");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(s_lines(r.out), 1u) << r.out;
  EXPECT_EQ(r.out.rfind(dir.path() + "/e.c:", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("Error [1100] syntax error"), std::string::npos) << r.out;
  EXPECT_TRUE(dir.exists("e.err"));
  EXPECT_NE(dir.read("e.err").find("1100"), std::string::npos);
  EXPECT_FALSE(dir.exists("e.o"));
  EXPECT_FALSE(dir.exists("e.i"));
}

TEST(GrammarCompiler, DiagnosticsOfTheParse) {
  struct Case {
    const char *text;
    const char *message;
  };
  const Case cases[] = {
      // Nothing after an old-style definition is parsed: no 1221 follows.
      {"int f(a, b) int a; int b; { return a; }\nint x={};\n",
       "Error [1302] old style function declarations not supported"},
      {"int x={};\n", "Error [1221] empty initializer list detected"},
      {"int f(int a, char)\n{\n}\n", "Error [1154] parameter 2 in 'f' must have a name"},
  };
  for (const Case &c : cases) {
    TempDir dir;
    dir.write("d.c", c.text);
    RunResult r = s_compile(dir, "d.c");
    EXPECT_EQ(r.status, 1) << c.text << r.out;
    EXPECT_EQ(s_lines(r.out), 1u) << c.text << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.text << r.out;
    EXPECT_TRUE(dir.exists("d.err")) << c.text;
  }
}

TEST(GrammarCompiler, PrintedTreesShowHowTheTextWasRead) {
  struct Case {
    const char *text;
    const char *shape;
  };
  const Case cases[] = {
      // The else binds to the inner if.
      {"int a, b, x;\nvoid f(void) { if (a) if (b) x = 1; else x = 2; }\n",
       "DEFLST(DECLLST(DECLLST(DECL(IDENT,NOP),DECL(IDENT,NOP)),DECL(IDENT,NOP)),"
       "DEFLST(DECL(IDENT,NOP),FUNCT(NOP,CSTMT(NOP,"
       "IF(IDENT,IFE(IDENT,ELSE(ASSIGN(IDENT,CNST),ASSIGN(IDENT,CNST))))))))"},
      // Inside the block the typedef name is a variable being assigned.
      {"typedef int T;\nvoid f(void) { { char T; T = 1; } }\n",
       "DEFLST(DECL(NOP),DEFLST(DECL(IDENT,NOP),FUNCT(NOP,CSTMT(NOP,"
       "CSTMT(DECL(IDENT,NOP),ASSIGN(IDENT,CNST))))))"},
      // Adjacent strings are one string node (in program memory, where the
      // pointer points).
      {"const rom char *s = \"ab\" \"cd\";\n", "DECL(IDENT,STRING)"},
  };
  for (const Case &c : cases) {
    TempDir dir;
    dir.write("p.c", c.text);
    RunResult r = s_compile(dir, "p.c", {"-l"});
    EXPECT_EQ(r.status, 0) << c.text << r.out;
    EXPECT_EQ(s_printed_shape(r.out), c.shape) << c.text << r.out;
  }
}

// Where a name is a typedef and where an ordinary identifier hides it, read
// back from the statement dump of both compilers: the size of an object
// declared with the typedef after the hiding ended, or the value of an
// enumeration constant that hides one (in a parameter list, only to its end,
// or to the end of the body of a definition).
TEST(GrammarCompiler, OrdinaryIdentifiersHideTypedefNamesForTheirScopeOnly) {
  struct Case {
    const char *what;
    const char *text;
    const char *dumped; // in the -x dump
  };
  // A typedef of long, whose size 4 no other constant of the unit has.
  const Case cases[] = {
      {"a prototype's parameter", "typedef char C;\nint k(int C);\nC g;\nint h(void) { return sizeof(g); }\n",
       "I_CNST16(1)"},
      {"parameters of nested prototypes",
       "typedef long C;\nint k(int (*p)(int C), int C);\nint m(C c);\nC g;\n"
       "int h(void) { return sizeof(g); }\n",
       "I_CNST16(4)"},
      {"a definition's parameter, a variable in its body",
       "typedef long C;\nint f(int C)\n{\n    return C + 1;\n}\nC g;\nint h(void) { return sizeof(g); }\n",
       "I_CNST16(4)"},
      {"an object declared in a block",
       "typedef long C;\nvoid f(void)\n{\n    {\n        int C;\n        C = 2;\n    }\n"
       "    {\n        C v = 1;\n    }\n}\nC g;\nint h(void) { return sizeof(g); }\n",
       "I_CNST16(4)"},
      {"an enumeration constant of a block",
       "typedef char U;\nint f(void)\n{\n    enum { U = 6 };\n    return U;\n}\n", "I_CNST16(6)"},
      {"a typedef after a block's enumeration constant",
       "typedef long C;\nint f(void)\n{\n    enum { C = 6 };\n    return C;\n}\nC g;\n"
       "int h(void) { return sizeof(g); }\n",
       "I_CNST16(4)"},
      {"an enumeration constant at file scope", "enum { Q = 3 };\nint h(void) { return Q; }\n", "I_CNST16(3)"},
      {"an enumeration constant of a prototype",
       "typedef long T;\nint h(void)\n{\n    int f(enum { T } x);\n    T y;\n    return sizeof(y);\n}\n",
       "I_CNST16(4)"},
      {"an enumeration constant of a nested prototype",
       "typedef long T;\nint h(void)\n{\n    int f(int (*p)(enum { T } x), T z);\n    T y;\n"
       "    return sizeof(y);\n}\n",
       "I_CNST16(4)"},
      {"an enumeration constant of a member in a prototype",
       "typedef long T;\nint h(void)\n{\n    int f(struct s { enum { T } m; } *x);\n    T y;\n"
       "    return sizeof(y);\n}\n",
       "I_CNST16(4)"},
      {"an enumeration constant of a definition's list, in its body",
       "typedef char T;\nint f(enum { Z, T = 6 } x)\n{\n    return T;\n}\n", "I_CNST16(6)"},
      {"a typedef after a definition's enumeration constant",
       "typedef long T;\nint f(enum { T } x, int (*p)(enum { U } u))\n{\n    return T;\n}\nT g;\n"
       "int h(void) { return sizeof(g); }\n",
       "I_CNST16(4)"},
  };
  for (const char *compiler : {"krcc-extended", "krcc-traditional"})
    for (const Case &c : cases) {
      TempDir dir;
      dir.write("p.c", c.text);
      RunOptions options;
      options.cwd = dir.path();
      RunResult r = run_program(bin_path(compiler), {"-x", "p.c"}, options);
      EXPECT_EQ(r.status, 0) << compiler << ": " << c.what << "\n" << c.text << r.out;
      EXPECT_EQ(r.out.find("Error"), std::string::npos) << compiler << ": " << c.what << "\n" << r.out;
      EXPECT_NE(r.out.find(c.dumped), std::string::npos) << compiler << ": " << c.what << "\n" << r.out;
    }
}

// The corpus files, sorted by name.
std::vector<fs::path> s_corpus() {
  std::vector<fs::path> files;
  for (const fs::directory_entry &e : fs::directory_iterator(fixture_dir() + "/grammar/corpus"))
    if (e.path().extension() == ".c")
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The corpus passes the parser and the tree grammar of translation inside
// the compiler (with -x, which also dumps the statement trees) without a
// syntax error and leaves no preprocessed file. That it parses without any
// diagnostic is shown by the parse driver (grammar_corpus_test); behind the
// parser, translation reports what the corpus's corner cases declare
// (implicit int, obsolete storage classes, conflicting qualifiers, and so on).
// One test per file, so that they run side by side.
class GrammarCompilerCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(GrammarCompilerCorpus, PassesTheParserInsideTheCompiler) {
  const fs::path &file = GetParam();
  TempDir dir;
  const std::string name = file.filename().string();
  dir.write(name, read_file(file.string()));
  RunResult r = s_compile(dir, name, {"-x"});
  EXPECT_LT(r.status, 25) << name << "\n" << r.out;
  EXPECT_EQ(r.out.find("[1100]"), std::string::npos) << name << "\n" << r.out;
  EXPECT_EQ(r.out.find("syntax error"), std::string::npos) << name << "\n" << r.out;
  EXPECT_EQ(r.out.find("yacc stack overflow"), std::string::npos) << name << "\n" << r.out;
  EXPECT_EQ(r.err.find("Internal compiler error"), std::string::npos) << name << "\n" << r.err;
  EXPECT_FALSE(dir.exists(file.stem().string() + ".i")) << name;
  // The corpus's initializers are all well formed: none is refused, and a
  // file without an error translates with status 0.
  for (const char *number : {"[1213]", "[1214]", "[1218]", "[1219]", "[2073]"})
    EXPECT_EQ(r.out.find(number), std::string::npos) << name << "\n" << r.out;
  if (r.out.find("Error [") == std::string::npos && r.out.find("Fatal [") == std::string::npos) {
    EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, GrammarCompilerCorpus, ::testing::ValuesIn(s_corpus()),
                         [](const ::testing::TestParamInfo<fs::path> &info) {
                           std::string stem = info.param.stem().string();
                           for (char &c : stem)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return "f" + stem;
                         });

TEST(GrammarCompiler, TheCorpusHasItsFiles) { EXPECT_GE(s_corpus().size(), 50u); }

TEST(GrammarCompiler, TheCompilerPrintsTheExpectedTrees) {
  int compared = 0;
  for (const fs::directory_entry &e : fs::directory_iterator(fixture_dir() + "/grammar/expected")) {
    TempDir dir;
    const std::string name = e.path().stem().string() + ".c";
    dir.write(name, read_file(fixture_dir() + "/grammar/corpus/" + name));
    RunResult r = s_compile(dir, name, {"-l"});
    EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
    EXPECT_EQ(s_tree_lines(r.out), read_file(e.path().string())) << name;
    ++compared;
  }
  EXPECT_GE(compared, 4);
}

TEST(GrammarCompiler, TenThousandParenthesesEndInTheOverflowDiagnostic) {
  TempDir dir;
  dir.write("deep.c", "int x = " + std::string(10000, '(') + "1" + std::string(10000, ')') + ";\n");
  RunResult r = s_compile(dir, "deep.c");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(s_lines(r.out), 1u) << r.out;
  EXPECT_NE(r.out.find("Error: yacc stack overflow"), std::string::npos) << r.out;
}

// The file-scope declarations of a unit are read one after the other: more
// of them than the translation's stacks have entries compile.
TEST(GrammarCompiler, MoreFileScopeDeclarationsThanStackEntriesCompile) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 140000; ++i)
    text += "int v" + std::to_string(i) + ";\n";
  text += "int f(void) { return v139999; }\n";
  dir.write("many.c", text);
  RunResult r = s_compile(dir, "many.c", {"-fo=many.o"});
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 400);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(dir.exists("many.o"));
}

} // namespace

namespace {

// However a compilation ends, the compiler releases what its front end
// made: in a sanitizer build a leak would end it with the leak checker's
// status instead of its error count.
TEST(GrammarCompiler, EveryEndingOfACompilationReleasesTheFrontEnd) {
  struct Case {
    const char *what;
    std::string text;
    int status;
  };
  std::string limit_in_parse, limit_in_translation, switches;
  for (int i = 0; i < 30; ++i) {
    limit_in_parse += "int x" + std::to_string(i) + " = {};\n";
    limit_in_translation += "int y" + std::to_string(i) + " = undeclared" + std::to_string(i) + ";\n";
  }
  const Case cases[] = {
      {"a translated file",
       "struct P { int a : 3; char *n; } p, *q;\ntypedef enum { A, B = 4 } E;\n"
       "int f(int a, E e, struct P *s, int n[4])\n"
       "{ switch (a) { case A: return e; case B: break; default: a = s->a; }\n"
       "  return sizeof(struct { int z; }) + n[1]; }\n",
       0},
      {"a syntax error", "struct S { int a[3]; } s = { (1 + ; \n", 1},
      {"an old-style definition", "int f(a, b) int a; { return a; }\n", 1},
      {"the error limit in the parse", limit_in_parse, 25},
      {"errors in translation", "int f(int a) { return b; }\nvoid g(void) { c(); }\n", 1},
      {"the error limit in translation", limit_in_translation, 25},
      {"a fatal message in translation",
       "int f(int a) { switch (a) { case 1: return 2; } return 0; }\n"
       "struct D : (int) { char d; } x;\nint y = 1;\n",
       1},
  };
  for (const Case &c : cases) {
    TempDir dir;
    dir.write("t.c", c.text);
    RunResult r = s_compile(dir, "t.c");
    if (c.status == 0)
      EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out << r.err;
    else
      EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out << r.err;
  }
}

} // namespace
