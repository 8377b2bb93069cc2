// krcpp's #if evaluator, conditional groups, includes and the other
// directives.
#include <gtest/gtest.h>

#include <algorithm>

#include "cpp_fixture.h"

namespace {

// Preprocesses an #if line between a kept and a dropped group and reports
// which group was copied.
struct IfResult {
  bool taken;
  CppResult run;
};

IfResult eval_if(const std::string &expr) {
  CppResult r = preprocess("#define ONE 1\n#define F(x) (x)\n#if " + expr + "\nyes\n#else\nno\n#endif\n");
  return {strip_markers(r.text) == "yes\n", r};
}

} // namespace

TEST(KrcppIf, ExpressionTable) {
  struct Case {
    const char *expr;
    bool taken;
    const char *message; // "" when none is expected
  } cases[] = {
      // Short-circuit operands are only parsed; a division by zero keeps
      // the left operand.
      {"1/0", true, "Error [1104] division by zero in constant expression"},
      {"1%0", true, "Error [1104] division by zero in constant expression"},
      {"0 && 1/0", false, ""},
      {"1 || 1/0", true, ""},
      {"0 ? 1/0 : 0", false, ""},
      {"1 ? 2 : 3", true, ""},
      {"1 ? 0 : 1/0", false, ""},
      // Signed and unsigned comparison, constants and their types.
      {"-1 < 0u", false, ""},
      {"-1 < 0", true, ""},
      {"0x80000000 > 0", true, ""},
      {"0xFFFFFFFF == -1", true, ""},
      {"2147483648 == 2147483647", true, ""},
      {"4294967296u == 4294967295u", true, ""},
      {"0x123456789 == 0xFFFFFFFF", true, ""},
      {"08 == 0", true, ""},
      {"0b101 == 5", true, ""},
      {"010 == 8", true, ""},
      {"10UL == 10", true, ""},
      // 32-bit wrap-around without traps.
      {"2147483647 + 1 < 0", true, ""},
      {"(-2147483647 - 1) / -1 == -2147483647 - 1", true, ""},
      {"(-2147483647 - 1) % -1 == 0", true, ""},
      {"-7 / 2 == -3 && -7 % 2 == -1", true, ""},
      {"1 << 33 == 2", true, ""},
      {"-8 >> 1 == -4", true, ""},
      {"0xFFFFFFF0 >> 4 == 0x0FFFFFFF", true, ""},
      {"~0u == 4294967295u", true, ""},
      {"~0u == 4294967295", false, ""}, // the decimal constant saturates at 2147483647
      // Character constants.
      {"'A' == 65", true, ""},
      {"'\\377' == 255", true, ""},
      {"'\\xff' == 255", true, ""},
      {"'\\n' == 10 && '\\\\' == 92 && '\\'' == 39", true, ""},
      {"'\xE9' < 0", true, ""},
      {"'\\q' == 0", true, "Error [1103] unknown escape sequence '\\q'"},
      // Floating values.
      {"1.5", true, ""},
      {"0.0", false, ""},
      {"1.5 > 1", true, ""},
      {"1.5 % 2", false, "Error [1135] integer operands required for modulus operator"},
      {"1.5 << 1", true, "Error [1136] integer operands required for shift operator"},
      {"1.0 & 1", true, "Error [1137] integer types required for bitwise AND operator"},
      {"1.0 | 1", true, "Error [1138] integer types required for bitwise OR operator"},
      {"1.0 ^ 1", true, "Error [1139] integer types required for bitwise XOR operator"},
      {"~1.0", false, "Error [1140] integer type required for bitwise NOT operator"},
      // Names: macros expand, others are 0; defined in both forms.
      {"ONE", true, ""},
      {"F(ONE) == 1", true, ""},
      {"UNKNOWN", false, ""},
      {"defined ONE && defined(F)", true, ""},
      {"defined(UNKNOWN)", false, ""},
      {"defined(1)", false, "Error [1030] identifier expected in 'defined'"},
      {"1 ? 2", true, "Error [1002] syntax error, ':' expected"},
      {"1, 0", false, ""},
      {"!0 && -(-1) == +1", true, ""},
      {"(1 | 2) == 3 && (3 & 6) == 2 && (3 ^ 5) == 6", true, ""},
      {"1 >= 1 && 1 <= 1 && 2 != 1", true, ""},
  };
  for (const Case &c : cases) {
    IfResult r = eval_if(c.expr);
    EXPECT_EQ(r.taken, c.taken) << "#if " << c.expr << "\n" << r.run.out;
    if (*c.message) {
      EXPECT_NE(r.run.out.find(c.message), std::string::npos) << "#if " << c.expr << "\n" << r.run.out;
      EXPECT_EQ(r.run.status, 1) << c.expr;
    } else {
      EXPECT_EQ(r.run.out, "") << "#if " << c.expr;
      EXPECT_EQ(r.run.status, 0) << c.expr;
    }
  }
}

TEST(KrcppIf, MalformedLines) {
  // A stray "=" is copied to the output and not seen: two numbers in a row.
  CppResult r = preprocess("#if 1 = 1\nyes\n#endif\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error [1029] malformed expression in '#if'"), std::string::npos) << r.out;
  // The marker after the line still starts a line of its own.
  EXPECT_EQ(r.text.find("=\n#line 2 \"t.c\"\n"), 28u) << r.text;

  // The token that stands in place of a missing ")" is consumed, also a
  // newline; the messages follow.
  struct Case {
    const char *expr, *message;
  } cases[] = {
      {"defined(ONE", "Error [1031] ')' expected in 'defined'"},
      {"(1", "Error [1002] syntax error, '')'' expected"},
      {"", "Error [1002] syntax error, 'constant' expected"},
      {"1 +", "Error [1002] syntax error, 'constant' expected"},
  };
  for (const Case &c : cases) {
    IfResult i = eval_if(c.expr);
    EXPECT_NE(i.run.out.find(c.message), std::string::npos) << "#if " << c.expr << "\n" << i.run.out;
  }
}

TEST(KrcppIf, DeepNestingEndsWithAMessage) {
  auto repeat = [](const std::string &piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
      text += piece;
    return text;
  };
  // Nesting that real code may use is evaluated.
  IfResult r = eval_if(repeat("(", 900) + "1" + repeat(")", 900) + " && " + repeat("1?", 900) + "1" +
                       repeat(":0", 900));
  EXPECT_TRUE(r.taken);
  EXPECT_EQ(r.run.status, 0) << r.run.out;

  // Deeper nesting, which would exhaust the stack, ends the run.
  for (const std::string &expr :
       {repeat("(", 100000) + "1" + repeat(")", 100000), repeat("!", 1000000) + "1", repeat("0?0:", 100000) + "1",
        repeat("1?", 100000) + "1" + repeat(":0", 100000)}) {
    IfResult deep = eval_if(expr);
    EXPECT_EQ(deep.run.status, 1) << expr.substr(0, 8);
    EXPECT_NE(deep.run.out.find(":3:Error [1000] expression nested more than 1000 levels deep"),
              std::string::npos)
        << deep.run.out;
    EXPECT_FALSE(deep.taken);
  }
}

TEST(KrcppConditional, GroupsTable) {
  struct Case {
    const char *source;
    const char *text;
  } cases[] = {
      {"#if 0\na\n#elif 1\nb\n#else\nc\n#endif\n", "b\n"},
      {"#if 1\na\n#elif 1\nb\n#else\nc\n#endif\n", "a\n"},
      {"#if 0\na\n#elif 0\nb\n#else\nc\n#endif\n", "c\n"},
      {"#if 0\n#if 1\na\n#else\nb\n#endif\n#else\nc\n#endif\n", "c\n"},
      {"#if 1\n#if 0\na\n#elif 1\nb\n#endif\n#endif\n", "b\n"},
      // #ifdef and #ifndef write no marker and leave their newline to the new state.
      {"#define X\n#ifdef X\na\n#endif\n#ifndef X\nb\n#endif\n#ifndef Y\nc\n#endif\n", "\na\n\nc\n"},
      // Text after an #ifdef name is copied by the new state.
      {"#define X 1\n#ifdef X X\n#endif\n", " 1 \n"},
      {"  #  if 1\n\ta\n\t# endif\n", "\ta\n"},
      // Conditionals in a comment are not directives; one after a comment is no directive.
      {"#if 0\n/*\n#else\n*/\nx\n#endif\ny\n", "\ny\n"},
      // A #define in a skipped group defines nothing.
      {"#if 0\n#define X 1\n#endif\nX\n", "X\n"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.source);
    EXPECT_EQ(r.status, 0) << c.source << r.out;
    EXPECT_EQ(strip_markers(r.text), c.text) << c.source;
  }
}

TEST(KrcppConditional, DirectivesWriteMarkersInEveryState) {
  CppResult r = preprocess("#if 0\n#if 1\n#endif\n#else\nx\n#endif\ny\n");
  EXPECT_EQ(r.text, "#line 1 \"t.c\"\n#line 1 \"t.c\"\n#line 2 \"t.c\"\n#line 3 \"t.c\"\n#line 4 \"t.c\"\n"
                    "#line 5 \"t.c\"\nx\n#line 7 \"t.c\"\ny\n");
  // A comment over lines in a skipped group keeps its newline and marker.
  r = preprocess("#if 0\n/* a\nb */\n#endif\nz\n");
  EXPECT_EQ(r.text, "#line 1 \"t.c\"\n#line 1 \"t.c\"\n#line 2 \"t.c\"\n\n#line 3 \"t.c\"\n#line 5 \"t.c\"\nz\n");
}

// Inside a skipped group, and for an #elif after a taken group, only the
// nesting is kept: whatever follows the directive's name is neither
// expanded nor evaluated nor reported, and the output (markers included) is
// that of the same lines with a plain operand.
TEST(KrcppConditional, SkippedDirectiveLinesAreIgnored) {
  struct Place {
    const char *source; // "@" stands for the operand
    const char *plain;  // an operand that the directive always accepted
    const char *text;
  } places[] = {
      {"#ifdef NOT_DEFINED\n#if @\nx\n#endif\n#endif\ny\n", "0", "y\n"},
      {"#if 0\n#if @\n#elif @\n#else\nx\n#endif\n#endif\ny\n", "0", "y\n"},
      {"#if 1\na\n#elif @\nb\n#endif\n", "0", "a\n"},
      {"#if 0\na\n#elif 1\nb\n#elif @\nc\n#else\nd\n#endif\n", "0", "b\n"},
      {"#if 1\n#elif 1\n#if @\nx\n#endif\n#endif\ny\n", "0", "y\n"},
      {"#if 1\n#else\n#if 1\n#elif @\n#endif\n#endif\ny\n", "0", "y\n"},
      {"#if 0\n#ifdef @\n#endif\n#ifndef @\n#endif\n#endif\ny\n", "X", "y\n"},
      {"#if 0\n#if 1\n#else @\n#endif @\n#endif\ny\n", "", "y\n"},
  };
  const char *operands[] = {
      "NOT_DEFINED(\"x.h\")", // an unknown function-like name
      "__has_include(<x.h>)",
      "1/0",
      "1%0",
      "1.5 % 2",
      "(1",
      "1)",
      "1 2",
      "a = b;",
      "\"x.h",
      "it's",
      "defined(",
      "F(",   // a macro call that never ends
      "ONE(", // no object-like macro is expanded either
      "(",
      "/* a comment\nover lines */ 1/0",
  };
  const std::string defines = "#define F(x) x\n#define ONE 1\n";
  auto with = [](std::string source, const std::string &operand) {
    for (size_t at; (at = source.find('@')) != std::string::npos;)
      source.replace(at, 1, operand);
    return source;
  };
  for (const Place &place : places) {
    CppResult plain = preprocess(defines + with(place.source, place.plain));
    EXPECT_EQ(plain.status, 0) << plain.out;
    EXPECT_EQ(strip_markers(plain.text), place.text) << place.source;
    for (const std::string operand : operands) {
      // A comment over lines writes its newline and marker as anywhere else.
      std::string lead = operand.rfind("/*", 0) == 0 ? operand.substr(0, operand.find("*/") + 2) + " " : "";
      std::string source = defines + with(place.source, operand);
      SCOPED_TRACE(source);
      CppResult r = preprocess(source);
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.text,
                lead.empty() ? plain.text : preprocess(defines + with(place.source, lead + place.plain)).text);
    }
  }
}

// The expression of an #elif whose conditional has taken no group is still
// evaluated, and so is an #if in a copied group; the directives that end a
// skipped group at its own level still check their lines, and the nesting
// of the conditionals inside it still decides where it ends.
TEST(KrcppConditional, DirectivesOutsideSkippedGroupsAreChecked) {
  struct Case {
    const char *source;
    const char *message;
    const char *text;
  } cases[] = {
      {"#if 0\na\n#elif 1/0\nb\n#endif\n", "Error [1104] division by zero in constant expression", "b\n"},
      {"#if 1\n#if 1/0\na\n#endif\n#endif\n", "Error [1104] division by zero in constant expression", "a\n"},
      {"#if 0\n#if 1\n#elif 1\n#endif\n#elif 1 2\nb\n#endif\n", "Error [1029] malformed expression in '#elif'",
       "\nb\n"},
      {"#if 0\n#else junk\nb\n#endif\n", "Error [1020] unexpected input following '#else'", "\nb\n"},
      {"#if 0\n#endif junk\nb\n", "Error [1020] unexpected input following '#endif'", "\nb\n"},
      // The #endif and #else of the inner conditional do not end the outer
      // group; the #endif after it has no match.
      {"#if 0\n#if 1/0\n#else\na\n#endif\n#else\nb\n#endif\nc\n#endif\n",
       "Error [1028] #endif without matching #if", "b\nc\n"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.source);
    SCOPED_TRACE(c.source);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_EQ(strip_markers(r.text), c.text);
  }
  // A conditional left open inside a skipped group keeps the rest of the
  // input dropped (an open conditional at the end is not reported).
  CppResult r = preprocess("#if 0\n#if 1/0\n#endif\na\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(strip_markers(r.text), "");
}

TEST(KrcppConditional, UnmatchedDirectives) {
  // An orphan #else drops the lines up to the next #endif, which is an
  // orphan too and returns to copying.
  CppResult r = preprocess("a\n#else\nb\n#endif\nc\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(":3:Error [1028] #else without matching #if"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(":5:Error [1028] #endif without matching #if"), std::string::npos) << r.out;
  EXPECT_EQ(strip_markers(r.text), "a\nc\n");

  r = preprocess("#elif 1\nb\n#endif\nc\n");
  EXPECT_NE(r.out.find("Error [1028] #elif without matching #if"), std::string::npos);
  EXPECT_EQ(strip_markers(r.text), "c\n");

  // Extra text after #else and #endif; an #endif without its newline.
  r = preprocess("#if 1\n#else junk\n#endif\n");
  EXPECT_NE(r.out.find("Error [1020] unexpected input following '#else'"), std::string::npos);
  r = preprocess("#if 1\na\n#endif");
  EXPECT_NE(r.out.find("Error [1020] unexpected input following '#endif'"), std::string::npos);
  EXPECT_EQ(strip_markers(r.text), "a\n");
  r = preprocess("#ifdef (\n#endif\n");
  EXPECT_NE(r.out.find("Error [1030] identifier expected in #ifdef"), std::string::npos);
}

TEST(KrcppInclude, SearchOrder) {
  CppDir dir;
  dir.write("src/t.c", "#include \"a.h\"\n#include <b.h>\n#include \"sub/c.h\"\n");
  dir.write("src/a.h", "src_a\n");
  dir.write("a.h", "cwd_a\n");
  dir.write("i1/b.h", "i1_b\n");
  dir.write("i2/b.h", "i2_b\n");
  dir.write("i2/d.h", "i2_d\n");
  // A quoted include in a nested header is looked up next to the main
  // file, not next to the header.
  dir.write("src/sub/c.h", "#include \"d.h\"\n#include \"sub/e.h\"\n");
  dir.write("src/sub/d.h", "sub_d\n");
  dir.write("src/sub/e.h", "sub_e\n");
  CppResult r = dir.run({"src/t.c", "-i", "i1;;i2;"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(strip_markers(r.out), "src_a\n\ni1_b\n\ni2_d\n\nsub_e\n\n\n");
  std::vector<std::string> m = markers(r.out);
  EXPECT_NE(std::find(m.begin(), m.end(), "#line 1 \"src/a.h\""), m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "#line 1 \"i1/b.h\""), m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "#line 1 \"i2/d.h\""), m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "#line 1 \"src/sub/e.h\""), m.end());
  // After an include the marker names the line of the #include.
  EXPECT_NE(std::find(m.begin(), m.end(), "#line 2 \"src/t.c\""), m.end());
}

TEST(KrcppInclude, OperandFormsAndMessages) {
  CppDir dir;
  dir.write("h.h", "int h = __LINE__; char *f = __FILE__;\n");
  dir.write("t.c", "#define H \"h.h\"\n#include H\n#include \"none.h\"\nafter\n");
  CppResult r = dir.run({"t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("int h = 1; char *f = \"./h.h\";\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(":3:Error [1027] unable to locate 'none.h'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("after\n"), std::string::npos);

  dir.write("t.c", "#include h.h\n");
  r = dir.run({"t.c"});
  EXPECT_NE(r.out.find("Error [1026] malformed #include directive"), std::string::npos) << r.out;

  dir.write("t.c", "#include <h.h\nmore\n");
  r = dir.run({"t.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(":1:Error [1025] missing '>' in header name"), std::string::npos) << r.out;
}

namespace {

// Replaces every occurrence of `from` in `text` by `to`.
std::string replace_all(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

} // namespace

// A header included again with its guard defined is not read again when
// its text allows that: the output and the messages must be those of
// reading it. The same text under four names, each read once, is the
// reference for four includes of one name (markers renamed); an #undef of
// the guard between includes makes the header copy its group again.
TEST(KrcppInclude, GuardedHeaderIncludedAgainWritesWhatReadingItWrites) {
  const char *headers[] = {
      // The plain form.
      "#ifndef G\n#define G\nint g;\n#endif\n",
      // A comment over lines before the guard, nested groups, a comment
      // over lines, a splice and a line comment in the skipped group,
      // comments after the #endif lines, blank lines at the end.
      "/* a header\n   over lines */\n  # ifndef G /* guard */\n#define G 1\n#ifdef OTHER\nint a;\n#else\n"
      "int b; /* over\n lines */\n#endif /* OTHER */\n#define M(x) \\\n  (x + 1)\n// note\nint c = M(2);\n"
      "#endif // G\n\n  \n/* last\n*/\n",
      // Not taken: an #if in the group (evaluated with its message),
      // an #else of the guard, text after the #endif, a macro after the
      // #endif, a trigraph, carriage returns, no guard at all.
      "#ifndef G\n#define G\n#if 1/0\n#endif\nint d;\n#endif\n",
      "#ifndef G\n#define G\nint e;\n#else\nint again;\n#endif\n",
      "#ifndef G\n#define G\nint f;\n#endif\nint after;\n",
      "#define E\n#ifndef G\n#define G\n#endif E\n",
      "#ifndef G\n#define G\nchar *t = \"?\?=\";\n#endif\n",
      "#ifndef G\r\n#define G\r\nint h;\r\n#endif\r\n",
      "int plain;\n",
      // The guard's #endif without a newline.
      "#ifndef G\n#define G\n#endif",
  };
  const char *between[] = {"", "#undef G\n", "x = G;\n"};
  for (const char *header : headers)
    for (const char *text : between) {
      SCOPED_TRACE(std::string(header) + "| between: " + text);
      CppDir dir;
      for (const char *name : {"a.h", "b.h", "c.h", "d.h"})
        dir.write(name, header);
      std::string once, each;
      for (const char *name : {"a.h", "b.h", "c.h", "d.h"}) {
        once += std::string("#include \"a.h\"\n") + text;
        each += std::string("#include \"") + name + "\"\n" + text;
      }
      dir.write("t.c", once);
      dir.write("o.c", each);
      CppResult repeated = dir.run({"t.c", "-o", "t.i"});
      CppResult reference = dir.run({"o.c", "-o", "o.i"});
      std::string expected = dir.read("o.i");
      std::string expected_out = reference.out;
      for (const char *name : {"b.h", "c.h", "d.h"}) {
        expected = replace_all(expected, name, "a.h");
        expected_out = replace_all(expected_out, name, "a.h");
      }
      EXPECT_EQ(repeated.status, reference.status);
      EXPECT_EQ(dir.read("t.i"), replace_all(expected, "o.c", "t.c"));
      EXPECT_EQ(repeated.out, replace_all(expected_out, "o.c", "t.c"));
    }
}

// A header found by its name as given (not next to the source) is found
// there again on every include, and a header next to the source is named
// as the search found it.
TEST(KrcppInclude, RepeatedIncludesKeepTheSearchOrder) {
  CppDir dir;
  dir.write("src/t.c", "#include \"h.h\"\n#include \"h.h\"\n#include \"h.h\"\n#include <s.h>\n#include <s.h>\n"
                       "#include <s.h>\n");
  dir.write("h.h", "#ifndef H\n#define H\nint h;\n#endif\n");
  dir.write("inc/s.h", "#ifndef S\n#define S\nint s;\n#endif\n");
  CppResult r = dir.run({"src/t.c", "-i", "inc"});
  EXPECT_EQ(r.status, 0) << r.out;
  std::vector<std::string> m = markers(r.out);
  EXPECT_EQ(std::count(m.begin(), m.end(), "#line 1 \"h.h\""), 3) << r.out;
  EXPECT_EQ(std::count(m.begin(), m.end(), "#line 1 \"inc/s.h\""), 3) << r.out;
  EXPECT_EQ(strip_markers(r.out), "\nint h;\n\n\n\n\nint s;\n\n\n\n");
}

TEST(KrcppDirective, LineDirective) {
  CppResult r = preprocess("#line 100 \"x.c\"\n#warning here\n#line 7\nlast\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.text,
            "#line 1 \"t.c\"\n#line 1 \"t.c\"\n#line 100 \"x.c\"\n#line 101 \"x.c\"\n#line 7 \"x.c\"\nlast\n");
  EXPECT_NE(r.out.find("/x.c:100:Warning [2105] here"), std::string::npos) << r.out;

  r = preprocess("#define N 5\n#line N\n#line x\n#line 3 \"a\" b\n");
  EXPECT_NE(r.out.find("Error [1016] integer constant expected for #line directive"), std::string::npos);
  EXPECT_NE(r.out.find("Error [1020] unexpected input following '#line'"), std::string::npos);
  EXPECT_NE(r.text.find("#line 5 \"t.c\""), std::string::npos) << r.text;
}

// A marker's name is written whole, however long, around the length at
// which the marker is no longer made in one piece.
TEST(KrcppDirective, MarkersWriteNamesOfAnyLength) {
  for (size_t length : {1u, 200u, 238u, 239u, 240u, 241u, 256u, 5000u}) {
    std::string name(length, 'n');
    CppResult r = preprocess("#line 1234567 \"" + name + "\"\nx\n");
    EXPECT_EQ(r.status, 0) << length;
    EXPECT_EQ(r.text, "#line 1 \"t.c\"\n#line 1 \"t.c\"\n#line 1234567 \"" + name + "\"\nx\n") << length;
  }
}

// Lines after the largest #line number carry on as a 32-bit counter that
// wraps round, in the markers and in the diagnostics alike.
TEST(KrcppDirective, LineNumbersWrapAfterTheLargestNumber) {
  struct Case {
    const char *source;
    const char *marker;  // a marker the output must hold
    const char *warning; // the place of the warning
  } cases[] = {
      {"#line 2147483647\n#warning w\nx\n", "#line -2147483648 \"t.c\"\nx\n", ":2147483647:Warning [2105] w\n"},
      {"#line 2147483647\na\nb\n#warning w\n", "#line -2147483646 \"t.c\"\n", ":-2147483647:Warning [2105] w\n"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.source);
    EXPECT_EQ(r.status, 0) << c.source << r.out << r.err;
    EXPECT_NE(r.text.find(c.marker), std::string::npos) << c.source << r.text;
    EXPECT_NE(r.out.find(c.warning), std::string::npos) << c.source << r.out;
  }
}

TEST(KrcppDirective, ErrorWarningMessage) {
  CppResult r = preprocess("#define W world\n#error boom  W /* c */ x\nnot reached\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(":2:Error [1099] boom  world    x\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.text.find("not reached"), std::string::npos);
  EXPECT_NE(r.error_file.find("Error[1099] "), std::string::npos);

  r = preprocess("#warning w\nnext\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(":1:Warning [2105] w\n"), std::string::npos) << r.out;
  EXPECT_EQ(strip_markers(r.text), "next\n");
  EXPECT_TRUE(r.has_error_file);

  // A message is shown only at level 3.
  r = preprocess("#message m\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(r.has_error_file);
  r = preprocess("#message m\n", {"-w3"});
  EXPECT_NE(r.out.find(":1:Message [3003] m\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 0);
}

TEST(KrcppDirective, PragmaAndUnknownDirectivesAreCopied) {
  CppResult r = preprocess("#define N 3\n#pragma config N\n#ident N\n  #\nend\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(strip_markers(r.text), "#pragma config 3 \n#ident 3 \n\nend\n");
}
