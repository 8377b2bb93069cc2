// Translation inside the compiler: krcc-extended on small files, with the
// declaration lines of -l, the statement trees of -x and the diagnostics of
// declarations.
#include <string>
#include <vector>

#include "compile_run.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

TEST(TranslateDeclarations, DashLPrintsTheDeclaringLine) {
  RunResult r = compile_text("int x;\nstatic unsigned char *p;\n", {"-l"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("   1 declaring[x] NE<AF.. BSC>\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("   2 declaring[p] SI<AF.. PTR><AF.. BSC>\n"), std::string::npos) << r.out;
}

// A structure reached again inside its own members is printed by its tag
// name: the print of a self-referential or mutually referential structure
// ends, in both compilers.
TEST(TranslateDeclarations, DashLPrintsAStructureReachedAgainByItsTag) {
  const char *text = "struct node { int v; struct node *next; } n;\n"
                     "struct a { struct b *pb; };\n"
                     "struct b { struct a *pa; char c; } y;\n"
                     "struct a x;\n"
                     "struct outer { struct node in; struct outer *up; } o;\n";
  const char *lines[] = {
      "   1 declaring[n] NE<AF.. SUE[v]<AF.. BSC>[next]<AF.. PTR><AF.. SUE struct node>>\n",
      "   3 declaring[y] NE<AF.. SUE[pa]<AF.. PTR><AF.. SUE[pb]<AF.. PTR><AF.. SUE struct b>>"
      "[c]<AF.. BSC>>\n",
      "   4 declaring[x] NE<AF.. SUE[pb]<AF.. PTR><AF.. SUE[pa]<AF.. PTR><AF.. SUE struct a>"
      "[c]<AF.. BSC>>>\n",
      "   5 declaring[o] NE<AF.. SUE[in]<AF.. SUE[v]<AF.. BSC>[next]<AF.. PTR><AF.. SUE struct node>>"
      "[up]<AF.. PTR><AF.. SUE struct outer>>\n",
  };
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    SCOPED_TRACE(compiler);
    TempDir dir;
    RunResult r = compile_in(dir, text, {"-l"}, compiler);
    EXPECT_EQ(r.status, 0) << r.out.substr(0, 2000);
    for (const char *line : lines)
      EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out.substr(0, 2000);
  }
}

TEST(TranslateDeclarations, DiagnosticsOfDeclarations) {
  struct Case {
    const char *text;
    int number; // the diagnostic expected exactly once; 0: none at all
  } cases[] = {
      {"unsigned signed int x;\n", 1162},
      {"signed unsigned x;\n", 1162},
      {"unsigned unsigned x;\n", 0},
      {"int x; static int x;\n", 1508},
      {"extern int a[]; int a[10];\n", 0},
      {"int a[5]; int a[10];\n", 1109},
      {"char a[0];\n", 1516},
      {"char a[-1];\n", 1516},
      {"void f(void) { rom int x; }\n", 1174},
      {"void f(void) { static rom int x; }\n", 0},
      {"void f(static int a);\n", 2101},
      {"void g(void) { int x; int x; }\n", 1505},
      {"extern x;\n", 2068},
      {"struct s { int a; int a; } v;\n", 1513},
      {"struct s { char c; int f:9; } v;\n", 1171},
      {"enum e { A = 1 }; enum f { A = 2 };\n", 1172},
      {"enum e { A = 1 }; enum f { A = 1 };\n", 0},
      {"void g(void) { static int f(void); }\n", 2072},
      {"int main(void) { return 0; }\n", 2103},
      {"void main(void) { }\n", 0},
      {"int f(void) { } int f(void) { }\n", 1504},
  };
  for (const Case &c : cases) {
    RunResult r = compile_text(c.text);
    if (c.number == 0) {
      EXPECT_EQ(r.out.find('['), std::string::npos) << c.text << r.out;
      EXPECT_EQ(r.status, 0) << c.text << r.out;
    } else {
      EXPECT_EQ(count_message(r.out, c.number), 1) << c.text << r.out;
    }
  }
}

// A function defined to return a structure whose tag has no definition
// reports 1165 once at its definition under either compiler, and the rest
// of the unit is translated with the function returning int: no internal
// error, no object file.
TEST(TranslateDeclarations, ADefinitionReturningAnIncompleteStructureReports1165) {
  const char *sources[] = {
      "struct t f(void) { }\n",
      "struct t;\nstruct t f(void)\n{\n    return 0;\n}\nint g(void) { return f() + 1; }\n",
      "struct t { int a; };\nstruct u make(int a)\n{\n    struct t v;\n    v.a = a;\n    return v;\n}\n",
  };
  for (const char *compiler : {"krcc-extended", "krcc-traditional"})
    for (const char *text : sources) {
      SCOPED_TRACE(std::string(compiler) + ": " + text);
      TempDir dir;
      RunResult r = compile_in(dir, text, {}, compiler);
      EXPECT_EQ(count_message(r.out, 1165), 1) << r.out;
      EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out << r.err;
      EXPECT_EQ(r.err.find("Internal"), std::string::npos) << r.err;
      EXPECT_GE(r.status, 1);
      EXPECT_LT(r.status, 26);
      EXPECT_FALSE(dir.exists("t.o"));
    }
}

// A structure, union or enumeration tag given a second body in one scope
// reports 1504 at the second body, also when the bodies agree, and the first
// definition stays: its size and members are the ones used after it (a wrong
// size would make the check array's size negative, 1516). A list translated
// again (the declarators of one declaration, the uses of a typedef name, in
// any scope) is no second body.
TEST(TranslateDeclarations, ATagDefinedTwiceInOneScopeReports1504AndKeepsTheFirst) {
  struct Case {
    const char *text;
    const char *diagnostics; // the whole standard output after each line's path
  } cases[] = {
      {"struct s { int a; };\nstruct s { char b; long c; };\n"
       "char check[sizeof(struct s) == 2 ? 1 : -1];\nstruct s v;\nint *p = &v.a;\n",
       ":2:Error [1504] redefinition of 's'\n"},
      {"struct s { int a; };\nstruct s { int a; };\nchar check[sizeof(struct s) == 2 ? 1 : -1];\n",
       ":2:Error [1504] redefinition of 's'\n"},
      {"union u { char a; };\n\nunion u { long b; } w;\nchar check[sizeof w == 1 ? 1 : -1];\n"
       "char *p = &w.a;\n",
       ":3:Error [1504] redefinition of 'u'\n"},
      {"enum e { A = 3 };\nenum e { B };\nchar check[A == 3 ? 1 : -1];\n",
       ":2:Error [1504] redefinition of 'e'\n"},
      {"void f(void)\n{\n  struct s { int a; } x;\n  struct s { int a; } y;\n}\n",
       ":4:Error [1504] redefinition of 's'\n"},
      {"struct s { int a; } x, y;\nenum e { A } m, n;\nstruct t;\nstruct t { char c; };\n"
       "typedef struct u { int a; } U;\ntypedef enum g { G } E;\nU u1, u2;\nE e1, e2;\n"
       "void f(void) { U x; E g; struct s { long b; } z; }\nU u3;\nE e3;\n"
       "char check[sizeof(struct s) + sizeof u3 == 4 ? 1 : -1];\n",
       ""},
  };
  for (const char *compiler : {"krcc-extended", "krcc-traditional"})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(compiler) + ": " + c.text);
      TempDir dir;
      RunResult r = compile_in(dir, c.text, {}, compiler);
      std::string expected = *c.diagnostics != 0 ? dir.file("t.c") + c.diagnostics : "";
      EXPECT_EQ(r.out, expected);
      EXPECT_EQ(r.status, expected.empty() ? 0 : 1) << r.err;
      EXPECT_EQ(dir.exists("t.o"), expected.empty());
    }
}

// Declarations that no C type fits end in a diagnostic and status 1 in
// either compiler, not in an internal error: a typedef with a function body,
// and arrays of functions brought in by a typedef name (an array of pointers
// to them is fine).
TEST(TranslateDeclarations, ATypedefBodyAndAnArrayOfFunctionsAreReported) {
  struct Case {
    const char *text;
    const char *diagnostics; // the whole standard output after each line's path
  } cases[] = {
      {"typedef int fp(void) { return 0; }\nint x = 1;\n", ":1:Error [1100] syntax error\n"},
      {"typedef void h(void);\nh t[1] = { 0 };\n", ":2:Error [1166] invalid type specification\n"},
      {"typedef void h(void);\nh t[3];\nh *p[3];\n", ":2:Error [1166] invalid type specification\n"},
      {"typedef void h(void);\nvoid f(void)\n{\n  h t[2][3];\n}\n",
       ":4:Error [1166] invalid type specification\n"},
  };
  for (const char *compiler : {"krcc-extended", "krcc-traditional"})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(compiler) + ": " + c.text);
      TempDir dir;
      RunResult r = compile_in(dir, c.text, {}, compiler);
      EXPECT_EQ(r.out, dir.file("t.c") + c.diagnostics);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.status, 1);
      EXPECT_FALSE(dir.exists("t.o"));
    }
}

// However translation ends, what it made is released: in a sanitizer build a
// leak would end the compiler with the leak checker's status instead of its
// error count. The cases stop with records in flight: a second image of an
// object, a second structure body, interrupt records with the error limit
// reached before or while their save lists are read, and initializer items
// and a grown stack of the tree grammar at the error limit.
TEST(TranslateDeclarations, EveryEndingOfATranslationReleasesWhatItHeld) {
  std::string undeclared, interrupts, items, terms;
  for (int i = 0; i < 30; ++i) {
    undeclared += "int y" + std::to_string(i) + " = undeclared" + std::to_string(i) + ";\n";
    interrupts += "#pragma interrupt isr" + std::to_string(i) + " save=nothing\n";
    items += std::string(i == 0 ? "" : ", ") + "u" + std::to_string(i);
    terms += " + u" + std::to_string(i);
  }
  std::string sum;
  for (int i = 0; i < 300; ++i)
    sum += i == 0 ? "a" : " + a";
  struct Case {
    const char *what;
    std::string text;
    int status;
  } cases[] = {
      {"an object defined twice", "int a = 1;\nint a = 2;\n", 1},
      {"a structure defined twice", "struct s { int a; };\nstruct s { char b; long c; };\n", 1},
      {"an interrupt, then the error limit",
       "#pragma interrupt isr save=nothing\nvoid isr(void) { }\n" + undeclared, 25},
      {"the error limit in save lists", interrupts, 25},
      {"an interrupt function never defined", "#pragma interrupt isr\n", 1},
      {"the error limit in an initializer list", "int a[30] = { " + items + " };\n", 25},
      {"the error limit in a local's initializer list", "void f(void) { int a[30] = { " + items + " }; }\n", 25},
      {"the error limit deep in an expression", "int f(int a) { return " + sum + terms + "; }\n", 25},
  };
  for (const char *compiler : {"krcc-extended", "krcc-traditional"})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(compiler) + ": " + c.what);
      TempDir dir;
      RunResult r = compile_in(dir, c.text, {}, compiler);
      EXPECT_EQ(r.status, c.status) << r.out.substr(0, 1000) << r.err.substr(0, 3000);
      EXPECT_FALSE(dir.exists("t.o"));
    }
}

TEST(TranslateTreeGrammar, DashXDumpsStatementsOnlyWithoutErrors) {
  RunResult ok = compile_text("void f(void) { }\n#pragma udata mine\nchar c;\n", {"-x"});
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_NE(ok.out.find("   1: I_BFUNCT\n"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("   1: I_LABEL(___return_lbl00000)\n"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("   1: I_EFUNCT\n"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("   2: I_SECTION\n"), std::string::npos) << ok.out;
  RunResult bad = compile_text("char a[0];\nvoid f(void) { }\n", {"-x"});
  EXPECT_EQ(bad.status, 1) << bad.out;
  EXPECT_EQ(bad.out.find("I_BFUNCT"), std::string::npos) << bad.out;
}

} // namespace
