// Initializers translated by krcc-extended: the statement trees of -x for
// objects in the stack frame, and the diagnostics of initializers.
#include <string>
#include <vector>

#include "compile_run.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// The -x dump of `void f(void)` with the body given on line 3, from the
// statement after I_BFUNCT to the return label.
std::string s_frame_trees(const std::string &body) {
  TempDir dir;
  RunResult r = compile_in(dir, "void f(void)\n{\n" + body + "\n}\n", {"-x"});
  EXPECT_EQ(r.status, 0) << body << "\n" << r.out;
  std::string out = r.out;
  size_t begin = out.find("I_BFUNCT\n");
  size_t end = out.find("I_LABEL(___return");
  // Without both markers there is nothing to cut, so the whole output is returned and the failed
  // comparison shows what the compiler printed.
  if (begin == std::string::npos || end == std::string::npos)
    return out;
  // The marker "I_BFUNCT\n" is nine characters long, its newline included, so the text starts at
  // the next statement.
  begin += 9;
  // The end is moved back to the start of the label's line; otherwise the label's own line number
  // and indentation would be left as a tail.
  return out.substr(begin, out.rfind('\n', end) + 1 - begin);
}

// Whole dumps are compared, so order, nesting and line numbers all count. In the structure case
// the given value 1 is stored by an I_MOV16, and one I_INITX on the next member follows for what
// the list leaves out. In the array case the second element is addressed as the array plus 2, one
// int of two bytes.
TEST(TranslateInitializers, FrameObjectsInTheStatementTrees) {
  struct Case {
    const char *body;
    const char *trees;
  } cases[] = {
      {"char buf[4] = \"hi\";", "   1: I_NOP\n"
                                "   3: I_NOP\n"
                                "   3: I_INITX\n"
                                "   3:     I_IDSTK(buf)\n"
                                "   2: I_NOP\n"},
      {"struct { int a; int b; } s = { 1 };", "   1: I_NOP\n"
                                              "   3: I_NOP\n"
                                              "   3: I_MOV16\n"
                                              "   3:     I_IND16RAM16\n"
                                              "   3:         I_MEMBERRAM16\n"
                                              "   3:             I_IND32RAM16\n"
                                              "   3:                 I_IDSTK(s)\n"
                                              "   3:     I_CNST16(1)\n"
                                              "   3: I_INITX\n"
                                              "   3:     I_MEMBERRAM16\n"
                                              "   3:         I_IND32RAM16\n"
                                              "   3:             I_IDSTK(s)\n"
                                              "   2: I_NOP\n"},
      // Each scalar's assignment is at the line of its value; the element it
      // writes at the line of the declared name.
      {"int a[2] = { 1,\n-1 };", "   1: I_NOP\n"
                                 "   3: I_NOP\n"
                                 "   3: I_MOV16\n"
                                 "   3:     I_IND16RAM16\n"
                                 "   3:         I_IDSTK(a)\n"
                                 "   3:     I_CNST16(1)\n"
                                 "   4: I_MOV16\n"
                                 "   3:     I_IND16RAM16\n"
                                 "   3:         I_cop16(B_ADD)\n"
                                 "   3:             I_IDSTK(a)\n"
                                 "   3:             I_CNST16(2)\n"
                                 "   4:     I_CNST16(-1)\n"
                                 "   2: I_NOP\n"},
  };
  // The expectation does not stop the loop, so one run reports each differing body, named by its
  // text.
  for (const Case &c : cases)
    EXPECT_EQ(s_frame_trees(c.body), c.trees) << c.body;
}

// The whole output is compared, so a second diagnostic or another line number fails a case as
// well. Errors go with status 1 and no object file; the warnings, such as 2073 for a string
// without room for its final zero, leave status 0 and an object file.
TEST(TranslateInitializers, DiagnosticsOfInitializers) {
  struct Case {
    const char *text;
    const char *lines; // what the compiler prints, after "<dir>/t.c:"
    int status;
  } cases[] = {
      {"struct s { int a; } v = 5;\n", "1:Error [1213] initializer list expected\n", 1},
      {"void f(void)\n{\n  int a[2] = 5;\n}\n", "3:Error [1213] initializer list expected\n", 1},
      {"int y;\nint x = y;\n", "2:Error [1214] constant expression expected in initializer\n", 1},
      {"int x = { 1,\n 2 };\n", "2:Error [1218] extraneous initializer values\n", 1},
      {"void f(void)\n{\n  char c[2] = { 1, 2, 3 };\n}\n", "3:Error [1218] extraneous initializer values\n", 1},
      {"struct s { int a; } *q;\nint *p = &q->a;\n", "2:Error [1219] integer constant expected\n", 1},
      // The address of an object in the stack frame is known only at run
      // time.
      {"void f(int a)\n{\n  static int *p = &a;\n}\n",
       "3:Error [1214] constant expression expected in initializer\n", 1},
      {"void f(void)\n{\n  struct { int x; } s;\n  static int *p = &s.x + 1;\n}\n",
       "4:Error [1214] constant expression expected in initializer\n", 1},
      {"struct s { int a; } v;\nvoid f(void)\n{\n  int x = v;\n}\n",
       "4:Error [1131] type mismatch in assignment\n", 1},
      {"char s[2] = \"abc\";\n", "1:Warning [2073] null-terminated initializer string too long\n", 0},
      {"void f(void)\n{\n  char s[3] = \"abc\";\n}\n",
       "3:Warning [2073] null-terminated initializer string too long\n", 0},
      {"char c;\nint x = &c;\n", "2:Warning [2054] suspicious pointer conversion\n", 0},
  };
  for (const Case &c : cases) {
    // A new directory for each case keeps the object file of one case from being found by the
    // next.
    TempDir dir;
    RunResult r = compile_in(dir, c.text);
    // Every line of the expected text carries the file's path.
    std::string expected;
    std::string lines = c.lines;
    // Takes one line at a time and puts the path before it: "2:Error ..." becomes
    // "<dir>/t.c:2:Error ...". The expected texts must end in a newline, since a failed find plus
    // one wraps to 0 and the loop would start over without end.
    for (size_t at = 0; at < lines.size();) {
      size_t end = lines.find('\n', at) + 1;
      expected += dir.path() + "/t.c:" + lines.substr(at, end - at);
      at = end;
    }
    EXPECT_EQ(r.out, expected) << c.text;
    EXPECT_EQ(r.status, c.status) << c.text << r.out;
    // The object file must exist exactly when the case expects success, which ties the exit status
    // to what was written.
    EXPECT_EQ(dir.exists("t.o"), c.status == 0) << c.text;
  }
}

} // namespace
