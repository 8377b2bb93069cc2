// The parser's own memory: a parse followed by the release of the tree and
// of the parser leaves nothing allocated (checked in sanitizer builds).
#include "parse_fixture.h"

namespace {

using GrammarMemory = ParseTest;

TEST_F(GrammarMemory, AParseAndItsReleaseLeaveNothingBehind) {
  if (!leak_checker_present())
    GTEST_SKIP() << "needs the sanitizer build";
  report_leaks();
  // Keywords of every kind, typedefs and their hiding, joined strings,
  // labels, blocks, in-line assembly, enumeration labels, casts and sizes:
  // nothing here makes a record that the tree shares (a
  // tag, a parameter, a member list or an array size).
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
  release();
  EXPECT_TRUE(no_leaks_now());
}

TEST_F(GrammarMemory, PragmaRecordsAreReleasedWithTheTree) {
  if (!leak_checker_present())
    GTEST_SKIP() << "needs the sanitizer build";
  report_leaks();
  parse_ok("#pragma code mycode=0x200\n"
           "#pragma udata access myudata\n"
           "#pragma romdata\n"
           "#pragma tmpdata mytmp\n"
           "#pragma interrupt isr save=PROD,section(\"s\") nosave=TBLPTR\n"
           "#pragma interruptlow low\n"
           "void isr(void) {}\n"
           "void low(void) {}\n");
  release();
  EXPECT_TRUE(no_leaks_now());
}

} // namespace
