// The parser's own memory: a parse followed by the release of the front end
// (the tree and the records its type lists share) and of the parser leaves
// nothing allocated, however the parse ended. Every build checks that no
// tree node and no shared record is left; sanitizer builds also run the
// leak checker over everything the parse allocated.
#include "parse_fixture.h"

#include <string>

#include "front/cparse.h"
#include "front/pcodehl_store.h"

namespace {

using GrammarMemory = ParseTest;

// Releases the front end and the parser and expects nothing left of them.
void s_expect_all_released(ParseTest &test, const std::string &what) {
  test.release();
  EXPECT_EQ(hl_store_live_nodes(), 0u) << what;
  EXPECT_EQ(hl_store_live_type_records(), 0u) << what;
  EXPECT_EQ(hl_owned_count(), 0u) << what;
  EXPECT_TRUE(no_leaks_now()) << what;
}

TEST_F(GrammarMemory, AParseAndItsReleaseLeaveNothingBehind) {
  report_leaks();
  // Keywords of every kind, typedefs and their hiding, joined strings,
  // labels, blocks, in-line assembly, enumeration labels, casts and sizes.
  parse_ok("typedef unsigned char byte;\n"
           "typedef int T;\n"
           "static volatile far rom const byte b = 1;\n"
           "extern overlay char o;\n"
           "register auto short s;\n"
           "signed long l;\n"
           "double d = 1.5;\n"
           "float f;\n"
           "char *text = \"ab\" \"cd\" \"ef\";\n"
           "void (*handler)(void);\n"
           "char *ps;\n"
           "void run(void)\n"
           "{\n"
           "    T y;\n"
           "    {\n"
           "        char T;\n"
           "        T = sizeof(int *) + sizeof y + __builtin_ittype y;\n"
           "    }\n"
           "    if (y) y = 1; else y = 2;\n"
           "    while (y) { y--; continue; }\n"
           "    do y++; while (y < 3);\n"
           "    for (y = 0; y < 3; y++) break;\n"
           "    switch (y) { case 1: y = (byte)y; default: ; }\n"
           "    __builtin_enum_label(\"L\", 5);\n"
           "    y = y ? -y : !y, y <<= 2;\n"
           "    handler();\n"
           "    ps->m = (*ps).n;\n"
           "    _asm\n"
           "        movlw 1\n"
           "    top:\n"
           "        addwf y + 1, 0\n"
           "    _endasm\n"
           "out:\n"
           "    goto out;\n"
           "    return;\n"
           "}\n");
  s_expect_all_released(*this, "statements and expressions");
}

TEST_F(GrammarMemory, SharedRecordsAreReleasedOnce) {
  report_leaks();
  // Tags, member lists, bases, enumerators, array sizes and parameter
  // records, each reached from several copies of a type list: typedefs,
  // the declarators of one declaration, casts, sizes and the parameter
  // declarations of definitions.
  parse_ok("struct P { int a : 3; char *n; struct Q { int q[2][3]; } in; } p, q[4], *r;\n"
           "typedef struct P PT, *PP;\n"
           "PT pt1, pt2[sizeof(struct { int z; })];\n"
           "union U { long l; enum E { A = 1, B, C = A + 2 } e; };\n"
           "typedef enum { X, Y = 7 } XY;\n"
           "XY xy1, xy2;\n"
           "struct D : (int) { char d; };\n"
           "int proto(int a, char *, ...), none(void), old();\n"
           "typedef int (*FP)(int count, PT *each);\n"
           "FP table[3];\n"
           "int sum(int a, int b, int n[4])\n"
           "{\n"
           "    struct L { int x; } local = (struct L *)0 == 0;\n"
           "    return a + b + sizeof(struct P) + sizeof(int (*)(int k));\n"
           "}\n"
           "void twice(FP f, PT *t) { f(1, t); }\n");
  s_expect_all_released(*this, "shared records");
}

TEST_F(GrammarMemory, TheTreesTypeListsGoWithItWhileTypedefsStay) {
  // The tree's type lists and words come from blocks that go back to the
  // heap with the last of them; the typedef scopes' copies outlive the
  // tree, so they must not be among them.
  parse_ok("typedef unsigned char byte;\n"
           "typedef struct P { byte a; } PT, *PP;\n"
           "extern byte b1, b2[4];\n"
           "PT pt;\n"
           "int f(PP p, byte n) { typedef int I; I i = n; return i + p->a; }\n");
  EXPECT_GT(hl_store_live_type_records(), 0u);
  hl_release_front_end();
  EXPECT_EQ(hl_store_live_type_records(), 0u);
  EXPECT_EQ(hl_store_live_nodes(), 0u);
  for (const char *name : {"byte", "PT", "PP"}) {
    typedef_record *kept = lookup_typedef(name);
    ASSERT_NE(kept, nullptr) << name;
    EXPECT_NE(kept->type, nullptr) << name;
  }
  s_expect_all_released(*this, "typedefs kept after the tree");
}

// Texts whose parse ends early, each in another way, with values of every
// kind on the parse stack when it ends.
struct EndingCase {
  const char *what;
  std::string text;
};

// `n` copies of `line`.
std::string s_times(int n, const std::string &line) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += line;
  return text;
}

TEST_F(GrammarMemory, EveryWayAParseEndsReleasesWhatTheParseHeld) {
  const std::string open_values = "typedef struct S { int a[3]; enum E { A = 1 } e; } ST;\n"
                                  "int f(int x, ST *y)\n"
                                  "{\n"
                                  "    struct T { char c : 2; int (*g)(int k, char *l); } t;\n"
                                  "    _asm\n"
                                  "        movlw 1\n"
                                  "    _endasm\n"
                                  "    x = \"text\" ";
  const EndingCase cases[] = {
      {"a syntax error", open_values + "[ (ST *)y -> ;\n"},
      {"a syntax error in a declaration",
       "struct S { int a[3]; union { char c; } u; int (*f)(int n, char *m) = ;\n"},
      {"an old-style definition", "static int *g(a, b, c) int a; { return a; }\n"},
      {"an old-style declarator behind qualifiers", "int * const (h(a, b))(int n) { }\n"},
      {"a full stack", "int v = " + std::string(10000, '(') + "1;\n"},
      {"the error limit in actions", open_values + ";\n" + s_times(30, "{ int x = {}; }\n")},
      {"the error limit in a definition",
       "int f(" + s_times(30, "int, ") + "int) { int z[2] = {1, 2}; return z[0]; }\n"},
      {"the error limit in typedefs", s_times(30, "typedef struct { int a[2]; } t = 1;\n")},
      {"the error limit in the scanner", open_values + "+ 'x'" + s_times(30, " + '\\q'") + ";\n}\n"},
      {"the error limit in in-line assembly operands",
       "void f(void) {\n_asm\n" + s_times(30, "movlw 1 / 0\n") + "_endasm\n}\n"},
      {"a refused base", s_times(30, "typedef int B; struct D : B { int x; };\n")},
  };
  report_leaks();
  for (const EndingCase &c : cases) {
    EXPECT_EQ(parse(c.text), 1) << c.what << "\n" << out;
    EXPECT_GT(errors(), 0u) << c.what;
    s_expect_all_released(*this, c.what);
  }
}

TEST_F(GrammarMemory, PragmaRecordsAreReleasedWithTheTree) {
  report_leaks();
  parse_ok("#pragma code mycode=0x200\n"
           "#pragma udata access myudata\n"
           "#pragma romdata\n"
           "#pragma tmpdata mytmp\n"
           "#pragma interrupt isr save=PROD,section(\"s\") nosave=TBLPTR\n"
           "#pragma interruptlow low\n"
           "void isr(void) {}\n"
           "void low(void) {}\n");
  s_expect_all_released(*this, "pragmas");
  // A pragma record still on the stack when the parse stops.
  EXPECT_EQ(parse("void f(void) {\n#pragma tmpdata mytmp\n int x = ;\n}\n"), 1);
  s_expect_all_released(*this, "a pragma before a syntax error");
}

} // namespace
