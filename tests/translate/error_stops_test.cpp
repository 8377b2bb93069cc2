// Errors that once ended the compilers in an internal error: each must end
// the run with its messages only, the error count as the status (no signal),
// and no object file. Overlay objects outside every function in program
// memory, function definitions whose declarator was refused or whose type
// could not be built, and static parameters of function pointers that an
// expression computes (the traditional build's -scs and -sco).
#include <string>
#include <vector>

#include "compile_run.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

struct Case {
  const char *compiler;
  std::vector<std::string> options;
  const char *text;
  // The whole standard output, each line after the source's path; empty
  // for a clean compilation.
  std::vector<std::string> diagnostics;
  int status; // the error count
};

// The messages the cases expect.
const std::string E1304 = "Error [1304] illegal use of obsolete 'overlay' storage class for symbol '";
const std::string E1155 = "Error [1155] 'overlay' symbol '";
const std::string NOT_IN_FUNCTION = "' not in function scope";
const std::string E1507 = "Error [1507] variable 't' of 'overlay' storage class cannot have 'near' qualifier";
const std::string E1166 = "Error [1166] invalid type specification";
const std::string E1175 = "Error [1175] static parameter detected in function pointer '";

std::string s_e1304(const char *name) { return E1304 + name + "'"; }
std::string s_e1155(const char *name) { return E1155 + name + NOT_IN_FUNCTION; }
std::string s_e1175(const char *name) { return E1175 + name + "'"; }

void s_check(const Case &c) {
  SCOPED_TRACE(std::string(c.compiler) + " " + joined(c.options) + ": " + c.text);
  TempDir dir;
  RunResult r = compile_in(dir, c.text, c.options, c.compiler);
  std::string expected;
  for (const std::string &line : c.diagnostics)
    expected += dir.file("t.c") + ":" + line + "\n";
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err.find("Internal"), std::string::npos) << r.err;
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(dir.exists("t.o"), c.status == 0);
}

// An overlay object outside every function gets the message of its build
// whichever memory it is in (it once became a run-time store outside any
// function); inside a function a program-memory overlay object stays
// refused as an auto one.
TEST(ErrorStops, AnOverlayObjectOutsideFunctionsInProgramMemoryIsReported) {
  const Case cases[] = {
      {"krcc-extended", {}, "overlay char t;\n", {"1:" + s_e1304("t")}, 1},
      {"krcc-extended", {}, "rom overlay char t = 1;\n", {"1:" + s_e1304("t")}, 1},
      {"krcc-extended", {}, "far rom overlay char t = 1;\n", {"1:" + s_e1304("t")}, 1},
      {"krcc-extended", {}, "rom overlay char t;\n", {"1:" + s_e1304("t")}, 1},
      {"krcc-extended", {}, "int x;\nrom overlay char a[2] = { 1, 2 };\n", {"2:" + s_e1304("a")}, 1},
      {"krcc-extended", {}, "far rom overlay struct { int a; } s = { 1 };\n", {"1:" + s_e1304("s")}, 1},
      {"krcc-extended",
       {},
       "void f(void) { rom overlay char t = 1; }\n",
       {"1:Warning [2100] obsolete use of 'overlay' for symbol 't', processing as 'auto'",
        "1:Error [1174] local 't' in program memory can not be 'auto'"},
       1},
      {"krcc-extended",
       {},
       "void f(void) { overlay char t = 1; }\n",
       {"1:Warning [2100] obsolete use of 'overlay' for symbol 't', processing as 'auto'"},
       0},
      {"krcc-traditional", {}, "overlay char t;\n", {"1:" + s_e1155("t")}, 1},
      {"krcc-traditional", {}, "far rom overlay char t = 1;\n", {"1:" + s_e1155("t")}, 1},
      {"krcc-traditional", {}, "far rom overlay char t;\n", {"1:" + s_e1155("t")}, 1},
      {"krcc-traditional", {}, "int x;\nfar rom overlay char a[2] = { 1, 2 };\n", {"2:" + s_e1155("a")}, 1},
      {"krcc-traditional", {}, "far rom overlay struct { int a; } s = { 1 };\n", {"1:" + s_e1155("s")}, 1},
      // Program memory is near by default here, which overlay refuses first.
      {"krcc-traditional", {}, "rom overlay char t = 1;\n", {"1:" + E1507}, 1},
      {"krcc-traditional",
       {},
       "void f(void) { far rom overlay char t = 1; }\n",
       {"1:Error [1174] local 't' in program memory can not be 'auto'"},
       1},
      {"krcc-traditional", {}, "void f(void) { overlay char t = 1; }\n", {}, 0},
  };
  for (const Case &c : cases)
    s_check(c);
}

// Through the shell the compiler's error is the shell's, as for an overlay
// object in data memory: no signal reported.
TEST(ErrorStops, TheShellReportsAnOverlayObjectInProgramMemoryLikeOneInDataMemory) {
  for (const char *text : {"overlay char t;\n", "rom overlay char t = 1;\n", "far rom overlay char t = 1;\n"}) {
    SCOPED_TRACE(text);
    TempDir dir;
    dir.write("t.c", text);
    RunOptions options;
    options.cwd = dir.path();
    RunResult plain = run_program(bin_path("krcc"), {"--extended", "t.c"}, options);
    EXPECT_EQ(plain.out, dir.file("t.c") + ":1:" + s_e1304("t") + "\n");
    EXPECT_EQ(plain.err.find("signal"), std::string::npos) << plain.err;
    EXPECT_EQ(plain.status, 3) << plain.err;
  }
}

// A function definition opens whatever became of its declarator: a function
// returning an array or a function goes on returning int after 1166 (also
// where it is called, measured or defined again), and a declarator refused
// as a redeclaration (an object of that name, another linkage) leaves the
// body to be checked against the refused type, with no message of its own
// beyond what the body does wrong.
TEST(ErrorStops, ADefinitionWhoseDeclaratorWasRefusedEndsWithItsMessage) {
  const std::string e1508 = "Error [1508] inconsistent linkage for g";
  const std::vector<Case> shared = {
      {"", {}, "typedef int a2[2];\na2 f(void) { }\n", {"2:" + E1166}, 1},
      {"", {}, "typedef void fn(void);\nfn f(void) { }\n", {"2:" + E1166}, 1},
      {"", {}, "typedef int fn(void);\nfn (f)(void) { return 0; }\n", {"2:" + E1166}, 1},
      {"",
       {},
       "typedef int a2[2];\na2 f(void) { return 0; }\nint g(void) { return f() + 1; }\n",
       {"2:" + E1166},
       1},
      {"", {}, "typedef int a2[2];\na2 f(void);\nvoid g(void) { f(); }\n", {"2:" + E1166}, 1},
      {"", {}, "typedef void fn(void);\nfn f(void);\nint x = sizeof(f);\n", {"2:" + E1166}, 1},
      {"", {}, "typedef int a2[2];\na2 (*fp)(void);\nvoid g(void) { fp(); }\n", {"2:" + E1166}, 1},
      {"", {}, "typedef int a2[2];\na2 f(void);\na2 f(void) { }\n", {"2:" + E1166, "3:" + E1166}, 2},
      {"", {}, "int f(void)(void) { }\n", {"1:Error [1100] syntax error"}, 1},
      {"", {}, "int g;\nstatic int g(void) { return 0; }\n", {"2:" + e1508}, 1},
      {"", {}, "extern int g[];\nstatic int g(void) { return 0; }\n", {"2:" + e1508}, 1},
      {"", {}, "int g = 1;\nstatic void g(void) { return; }\n", {"2:" + e1508}, 1},
      {"", {}, "int g;\nstatic char *g(char *s) { static int k; k++; return s; }\n", {"2:" + e1508}, 1},
      {"",
       {},
       "int g;\nstatic void g(int a) { a = 1; }\nvoid h(void) { g(1); }\n",
       {"2:" + e1508, "3:Error [1202] call of non-function"},
       2},
      {"", {}, "int g(void);\nstatic int g(void) { return 0; }\n", {"2:" + e1508}, 1},
      {"",
       {},
       "int f;\nint f(void) { return 0; }\n",
       {"2:Error [1109] type mismatch in redeclaration of 'f'"},
       1},
      {"",
       {},
       "auto int f(void) { return 0; }\n",
       {"1:Warning [2072] invalid storage class specifier for f; ignoring"},
       0},
  };
  for (const char *compiler : {"krcc-extended", "krcc-traditional"})
    for (Case c : shared) {
      c.compiler = compiler;
      s_check(c);
    }
  const Case cases[] = {
      {"krcc-extended", {}, "overlay int f(void) { return 0; }\n", {"1:" + s_e1304("f")}, 1},
      {"krcc-traditional",
       {},
       "overlay int f(void) { return 0; }\n",
       {"1:Error [1506] function 'f' cannot have 'overlay' storage class specifier"},
       1},
      // The stand-in's static parameters get their aliases as any function's.
      {"krcc-traditional", {"-scs"}, "int g;\nstatic int g(int a, int b) { return a + b; }\n", {"2:" + e1508}, 1},
      {"krcc-traditional", {"-sco"}, "int g;\nstatic int g(int a, int b) { return a + b; }\n", {"2:" + e1508}, 1},
  };
  for (const Case &c : cases)
    s_check(c);
}

// With static parameters only a direct call of a declared function knows the
// aliases its arguments go to: a call through a pointer that an expression
// computes is 1175 (naming the object the pointer is read from), never an
// internal error nor an assignment to another function's alias. Auto
// parameters and direct calls still compile, and the extended build pushes
// every argument.
TEST(ErrorStops, StaticParametersOfAComputedFunctionPointerAreReported) {
  const char *returned = "int (*f1(int a))(int c);\nint r;\nvoid g(void) { r = f1(0)(2); }\n";
  const Case shapes[] = {
      {"", {}, returned, {"3:" + s_e1175("f1")}, 1},
      {"",
       {},
       "int (*f1(int a))(int c);\nint r;\nvoid g(void) { r = (*f1(0))(2); }\n",
       {"3:" + s_e1175("f1")},
       1},
      {"",
       {},
       "int (*f1(int a))(int c, int d);\nint r;\nvoid g(void) { r = f1(0)(2, 3); }\n",
       {"3:" + s_e1175("f1"), "3:" + s_e1175("f1")},
       2},
      {"",
       {},
       "typedef int (*fpt)(int);\nfpt f2(void);\nint r;\nvoid g(void) { r = f2()(2); }\n",
       {"4:" + s_e1175("f2")},
       1},
      {"", {}, "int (*(*pp)(void))(int);\nint r;\nvoid g(void) { r = pp()(2); }\n", {"3:" + s_e1175("pp")}, 1},
      {"",
       {},
       "struct S { int (*m)(int); } s;\nint r;\nvoid g(void) { r = s.m(2); }\n",
       {"3:" + s_e1175("s")},
       1},
      {"",
       {},
       "struct S { int (*m)(int); } *ps;\nint r;\nvoid g(void) { r = ps->m(2); }\n",
       {"3:" + s_e1175("ps")},
       1},
      {"", {}, "void *v;\nint r;\nvoid g(void) { r = ((int (*)(int))v)(2); }\n", {"3:" + s_e1175("v")}, 1},
      {"", {}, "int r;\nvoid g(void) { r = ((int (*)(int))0x100)(2); }\n", {"2:" + s_e1175("")}, 1},
      {"",
       {},
       "int k1(int);\nint k2(int);\nint r, c;\nvoid g(void) { r = (c ? k1 : k2)(5); }\n",
       {"4:" + s_e1175("k1")},
       1},
      // A declared pointer or array of them is refused where it is declared.
      {"", {}, "int (*fp)(int c);\nint r;\nvoid g(void) { r = fp(2); }\n", {"1:" + s_e1175("fp")}, 1},
      {"", {}, "int (*a[2])(int);\nint r;\nvoid g(void) { r = a[1](2); }\n", {"1:" + s_e1175("a")}, 1},
      {"", {}, "int (*f1(int a))(auto int c);\nint r;\nvoid g(void) { r = f1(0)(2); }\n", {}, 0},
      {"",
       {},
       "typedef int ft(int);\nft k1, k2;\nint r;\nvoid g(void) { r = k2(2); r = (*k1)(3); r = (&k1)(4); }\n",
       {},
       0},
  };
  for (const char *option : {"-scs", "-sco"})
    for (Case c : shapes) {
      c.compiler = "krcc-traditional";
      c.options = {option};
      s_check(c);
    }
  s_check({"krcc-traditional", {}, returned, {}, 0});
  s_check({"krcc-extended", {}, returned, {}, 0});
}

} // namespace
