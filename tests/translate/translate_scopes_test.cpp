// Scopes of declarations in both compilers: an extern declaration beneath a
// block's local of the name, a declaration of only a tag in a block, a
// parameter named in a later parameter's declarator, a member that is an
// array without a length, and a block's extern declaration with an
// initializer. The exit status, the diagnostics and whether
// an object is written; corpus programs run the accepted forms on the bench.
#include <string>
#include <vector>

#include "compile_run.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

struct Case {
  const char *text;
  std::vector<int> messages; // each error expected exactly once, the status their number
};

// Compiles each case by both compilers: the status is the number of errors
// (none for an accepted case, which writes its object), no internal error,
// and each listed message once.
void s_check(const std::vector<Case> &cases) {
  for (const char *compiler : {"krcc-extended", "krcc-traditional"})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(compiler) + ": " + c.text);
      TempDir dir;
      RunResult r = compile_in(dir, c.text, {}, compiler);
      EXPECT_EQ(r.status, static_cast<int>(c.messages.size())) << r.out << r.err;
      int errors = 0;
      for (size_t at = r.out.find("Error ["); at != std::string::npos; at = r.out.find("Error [", at + 1))
        ++errors;
      EXPECT_EQ(errors, static_cast<int>(c.messages.size())) << r.out;
      for (int number : c.messages)
        EXPECT_EQ(count_message(r.out, number), 1) << number << "\n" << r.out;
      EXPECT_EQ((r.out + r.err).find("Internal"), std::string::npos) << r.out << r.err;
      EXPECT_EQ(dir.exists("t.o"), c.messages.empty());
    }
}

TEST(TranslateScopes, AnExternDeclarationBeneathALocalNamesTheObjectWithLinkage) {
  s_check({
      {"int v = 3; int main(void) { int v = 4; { extern int v; return v - 3; } }\n", {}},
      {"int v; void f(int v) { { extern int v; v = 1; } }\n", {}},
      {"void f(void) { int w = 1; { extern int w; w = 2; } }\n", {}},
      {"int v; void f(void) { int v; { extern int v; extern int v; } }\n", {}},
      // In the block of the local itself it is still a redeclaration, in
      // either order.
      {"int v = 3; int main(void) { int v = 4; extern int v; return v - 3; }\n", {1505}},
      {"int v; void f(void) { int v; { extern int v; int v; } }\n", {1505}},
      // The object beneath is the file's: its type must agree.
      {"int v; void f(void) { long v; { extern char v; } }\n", {1109}},
  });
}

// A block's extern declaration may not initialize the object, whether or
// not the file declares it too (the file's object once took the value).
TEST(TranslateScopes, AnExternDeclarationInABlockHasNoInitializer) {
  s_check({
      {"void f(void) { extern int v = 5; }\n", {1510}},
      {"int v; void f(void) { extern int v = 5; }\n", {1510}},
      {"static int s; void f(void) { { extern int s = 2; } }\n", {1510}},
      {"int v = 3; void f(void) { int v = 4; { extern int v = 5; } }\n", {1510}},
      // The file's own initializer, and a block's static one, stay.
      {"int v; void f(void) { extern int v; static int t = 3; v = t; } int v = 6;\n", {}},
  });
}

TEST(TranslateScopes, ADeclarationOfOnlyATagDeclaresItInItsBlock) {
  s_check({
      {"struct tag2 { long big; }; int main(void) { struct tag2; struct tag1 { struct tag2 *p; } s4; "
       "struct tag2 { unsigned char c; } s5; s4.p = &s5; s4.p->c = 9; return s5.c - 9; }\n",
       {}},
      {"union u { int i; }; void f(void) { struct u; struct u { char c; } x; x.c = 1; }\n", {}},
      {"struct t; struct t { char c; }; void f(void) { struct t x; x.c = 1; }\n", {}},
      // The new tag hides the outer, defined one: it is incomplete here.
      {"struct t { long big; }; void f(void) { struct t; struct t v; }\n", {1165}},
      // Without such a declaration a use names the outer tag.
      {"struct t { long big; }; void f(void) { struct s { struct t *p; } x; x.p->big = 1; }\n", {}},
      {"struct t { long big; }; void f(void) { struct t; struct s { struct t *p; } x; x.p->big; }\n", {1207}},
      {"void f(void) { union u; struct u; }\n", {1176}},
  });
}

TEST(TranslateScopes, ALaterParameterMayNameAnEarlierOne) {
  s_check({
      {"int f(unsigned int j, char d[sizeof(j)]) { return sizeof(j) + j; }\n", {}},
      {"int f(unsigned int j, char d[sizeof(j)]);\n", {}},
      {"long j; int g(int j, char (*d)[sizeof(j)]); int g(int j, char (*d)[2]) { return 0; }\n", {}},
      {"int f(int a, int a);\n", {1505}},
  });
}

TEST(TranslateScopes, AMemberArrayWithoutALengthIsRefused) {
  s_check({
      {"struct s { char c; char a[]; };\n", {1516}},
      {"union u { char c; char a[]; };\n", {1516}},
      {"struct s { char c; char m[][2]; };\n", {1516}},
      {"typedef char T[]; struct s { char c; T a; };\n", {1516}},
      {"struct s { char c; char a[]; }; struct s x = { 'o', { 1 } };\n"
       "int main(void) { return sizeof(struct s) + sizeof x; }\n",
       {1516}},
      // The length it gets is 1: a second value is extraneous.
      {"struct s { char c; char a[]; }; struct s x = { 'o', { 1, 2 } };\n"
       "int main(void) { return sizeof(struct s) + sizeof x; }\n",
       {1516, 1218}},
      // An array object without a length still takes its initializer's.
      {"char a[] = { 1, 2 }; char n[sizeof a == 2 ? 1 : -1];\n", {}},
  });
}

} // namespace
