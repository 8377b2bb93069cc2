// Failures of the parse: syntax errors stop it, old-style definitions are
// refused with 1302, and a nesting deeper than the stack ends in the
// overflow diagnostic rather than a crash.
#include <string>

#include "common/cerror.h"
#include "parse_fixture.h"

namespace {

using GrammarError = ParseTest;

TEST_F(GrammarError, SyntaxErrorsStopTheParseWithOneDiagnostic) {
  const char *const texts[] = {
      "",                                      // a file needs one external declaration
      "int x = 1\nint y;",                     // missing semicolon
      "int x;\n$\n",                           // a character no rule takes
      "int x;\nint a::b;\n",                   // the scope token
      "void f(void) { int a; a = 1; int b; }", // a declaration after a statement
      "int f(void) { return 1 }",
      "int x = 1; }",
      "struct S { int a; } ;\nstruct S : ( ) { } s;",
  };
  for (const char *text : texts) {
    EXPECT_EQ(parse(text), 1) << text;
    EXPECT_EQ(errors(), 1u) << text << "\n" << out;
    EXPECT_NE(out.find("1100"), std::string::npos) << text << "\n" << out;
    EXPECT_NE(out.find("syntax error"), std::string::npos) << text << "\n" << out;
  }
}

TEST_F(GrammarError, TheTreeBuiltBeforeASyntaxErrorStays) {
  EXPECT_EQ(parse("int a;\nint b;\nint c d;\nint e;\n"), 1);
  ASSERT_NE(ast(), nullptr);
  EXPECT_EQ(shape(ast()), "DEFLST(DECL(IDENT,NOP),DECL(IDENT,NOP))");
}

TEST_F(GrammarError, OldStyleDefinitionsAre1302AndNothingAfterIsParsed) {
  const char *const texts[] = {
      "int f(a, b) int a; int b; { return a; }\nint x={};\n",
      "f(a) { }\nint x={};\n",
      "static f(a) { }\nint x={};\n",
      "unsigned *g(a, b) char a; { }\nint x={};\n",
      "const (*h(a)) { }\nint x={};\n",
      "static (h(a))(int) int a; { }\nint x={};\n",
      "far * const k(a, b, c) { }\nint x={};\n",
      "extern (*m(a)) int a; { }\nint x={};\n",
  };
  for (const char *text : texts) {
    EXPECT_EQ(parse(text), 1) << text;
    EXPECT_EQ(errors(), 1u) << text << "\n" << out;
    EXPECT_NE(out.find("1302"), std::string::npos) << text << "\n" << out;
    EXPECT_NE(out.find("old style function declarations not supported"), std::string::npos) << out;
    EXPECT_EQ(out.find("1221"), std::string::npos) << text << "\n" << out;
  }
}

// `depth` opening parentheses around a constant, then as many closing ones.
std::string s_nested(int depth) {
  return "int x = " + std::string(static_cast<size_t>(depth), '(') + "1" +
         std::string(static_cast<size_t>(depth), ')') + ";\n";
}

TEST_F(GrammarError, DeepNestingGrowsTheStackUpToItsLimit) {
  // Past the first 200 entries the stacks grow.
  pcodehl *root = parse_ok(s_nested(1000));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(shape(root), "DECL(IDENT,CNST)");
  // Nested blocks and statements too.
  std::string text = "void f(void) ";
  for (int i = 0; i < 500; ++i)
    text += "{ if (a) ";
  text += "b;";
  for (int i = 0; i < 500; ++i)
    text += " }";
  parse_ok(text);
}

TEST_F(GrammarError, TenThousandParenthesesOverflowTheStack) {
  EXPECT_EQ(parse(s_nested(10000)), 1);
  EXPECT_EQ(errors(), 1u);
  EXPECT_NE(out.find("yacc stack overflow"), std::string::npos) << out.substr(0, 200);
  EXPECT_EQ(out.find("memory exhausted"), std::string::npos);
}

TEST_F(GrammarError, TheErrorLimitStopsAtTheAbortPoint) {
  // 25 errors reach the limit: the abort point ends the parse.
  std::string text;
  for (int i = 0; i < 30; ++i)
    text += "int x" + std::to_string(i) + " = {};\n";
  EXPECT_EQ(parse(text), 1);
  EXPECT_EQ(errors(), 25u);
}

} // namespace
