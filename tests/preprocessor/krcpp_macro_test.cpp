// krcpp's macros: definitions, calls, arguments, stringizing, pasting,
// redefinitions, the numbered messages, and the end of runaway expansion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cpp_fixture.h"

namespace {

struct Expansion {
  const char *source;
  const char *text; // the output without its markers
};

// Runs each case and compares the text written, markers left out.
void check_expansions(const std::vector<Expansion> &cases) {
  for (const Expansion &c : cases) {
    CppResult r = preprocess(c.source);
    EXPECT_EQ(r.status, 0) << c.source << "\n" << r.out;
    EXPECT_EQ(strip_markers(r.text), c.text) << c.source;
  }
}

} // namespace

TEST(KrcppMacro, StoredDefinitionsExpandAsTabled) {
  check_expansions({
      {"#define N 10\nN\n", "10 \n"},
      {"#define F(a,b) a+b\nF(1,2)\n", "1+2 \n"},
      {"#define S(x) #x\nS(a b)\n", "\"a b\" \n"},
      {"#define C(a,b) a ## b\nC(x,y)\n", "xy \n"},
      {"#define G(x) x y\nG(1)\n", "1 y \n"},
      {"#define R R+1\nR\n", "R+1 \n"},
  });
}

// Names are told apart from macros by their first character and length
// before the table is asked: names of a macro's first character and length,
// names past the longest length told apart (63), and a macro undefined and
// defined again.
TEST(KrcppMacro, NamesLikeAMacrosAreNotTakenForIt) {
  const std::string l70 = "L" + std::string(69, 'o'), l64 = "L" + std::string(62, 'o') + "x",
                    l65 = "L" + std::string(63, 'o') + "y";
  struct Case {
    std::string source;
    std::string text;
  } cases[] = {
      {"#define ab 1\nab ac ba abc a\n", "1  ac ba abc a\n"},
      {"#define " + l70 + " 7\n" + l70 + " " + l64 + " " + l65 + "\n", "7  " + l64 + " " + l65 + "\n"},
      {"#define " + l64 + " 4\n" + l70 + " " + l64 + "\n", l70 + " 4 \n"},
      {"#define q 1\n#undef q\nq\n#define q 2\nq\n", "q\n2 \n"},
      {"#define _ 3\n_ __ _x\n", "3  __ _x\n"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.source);
    EXPECT_EQ(r.status, 0) << c.source << "\n" << r.out;
    EXPECT_EQ(strip_markers(r.text), c.text) << c.source;
  }
}

TEST(KrcppMacro, ArgumentRules) {
  check_expansions({
      // No replacement list: nothing; an empty list still ends with a blank.
      {"#define X\n[X]\n", "[]\n"},
      {"#define X \n[X]\n", "[ ]\n"},
      // Surplus arguments join the last one.
      {"#define F(a,b) a+b\nF(1,2,3)\n", "1+2,3 \n"},
      // Stringizing puts the text between quotes unchanged.
      {"#define S(x) #x\nS(\"a\")\n", "\"\"a\"\" \n"},
      {"#define S(x) #x\nS(\"a\\n\")\n", "\"\"a\\n\"\" \n"},
      // Character constants are not recognized: their comma splits.
      {"#define F(a,b) (b)\nF(',',x)\n", "(',x) \n"},
      // Parentheses nest; comments are blanks; white space is trimmed.
      {"#define F(a,b) a+b\nF((1,2),3)\n", "(1,2)+3 \n"},
      {"#define F(a,b) a+b\nF( 1 /* c */ , 2 )\n", "1+2 \n"},
      // Arguments are expanded when the expansion is rescanned.
      {"#define ONE 1\n#define F(a,b) a+b\nF(ONE,2)\n", "1 +2 \n"},
      {"#define f(x) x+1\nf(f(1))\n", "1+1 +1 \n"},
      // A function-like name without "(" is copied, directly before what follows.
      {"#define F(x) x\nF y\n", "Fy\n"},
      {"#define F(x) x\nF;\n", "F;\n"},
      {"#define N 10\nN(1)\n", "10 (1)\n"},
      // The search for "(" passes the newline: the name goes before the next
      // line's text, and a directive there is still obeyed.
      {"#define F(x) x\nF\ny\n", "\nFy\n"},
      {"#define F(x) x\nF\n#if 0\nbad\n#endif\nok\n", "\nF\nok\n"},
      {"#define F(x) x\nF\n  #define G 2\nG\n", "\nF\n2 \n"},
      // Calls of a macro without parameters.
      {"#define E() e\nE ( )\n", "e \n"},
      {"#define E(\nbody\nE()\n", "body \n"},
      // A "#" before a name that is no parameter is dropped with it.
      {"#define T(x) #y x\nT(1)\n", " 1 \n"},
  });
}

TEST(KrcppMacro, CallOverLinesIsFollowedByAMarker) {
  // The newlines inside the arguments do not reach the output: a marker
  // after the expansion names the line where the call ended.
  CppResult r = preprocess("#define F(a,b) a+b\nx = F(1,\n2) + 3;\nz\n");
  EXPECT_EQ(r.text, "#line 1 \"t.c\"\n#line 1 \"t.c\"\n#line 2 \"t.c\"\nx = 1+2 \n#line 3 \"t.c\"\n + 3;\nz\n");
  r = preprocess("#define V(...) [__VA_ARGS__]\nV(1,\n2\n)\nz\n");
  EXPECT_EQ(r.text, "#line 1 \"t.c\"\n#line 1 \"t.c\"\n#line 2 \"t.c\"\n[1,\n2\n] \n#line 4 \"t.c\"\n\nz\n");
  // A call on one line writes none.
  r = preprocess("#define F(a,b) a+b\nF(1,2)\nz\n");
  EXPECT_EQ(r.text, "#line 1 \"t.c\"\n#line 1 \"t.c\"\n#line 2 \"t.c\"\n1+2 \nz\n");
}

TEST(KrcppMacro, VariadicMacros) {
  check_expansions({
      {"#define P(f, ...) printf(f, __VA_ARGS__)\nP(\"x\", 1, 2)\n", "printf(\"x\",  1, 2) \n"},
      {"#define V(a, ...) a[__VA_ARGS__]\nV(1,)\n", "1[] \n"},
      // Its raw text keeps a comment, which the rescan makes a blank.
      {"#define V(...) [__VA_ARGS__]\nV((a,b),/*c*/\"s\")\n", "[(a,b), \"s\"] \n"},
      // The variadic argument ends at the first unmatched ")", also in a string.
      {"#define V(...) <__VA_ARGS__>\nV(\"a)b\")\n", "<\"a> b\")\n"},
  });
}

TEST(KrcppMacro, PastingAndProtection) {
  check_expansions({
      {"#define xy 42\n#define C(a,b) a ## b\nC(x,y)\n", "42  \n"},
      {"#define C(a,b) a##b\nC(1,2)\n", "12 \n"},
      {"#define K(a) v_ ## a\nK(1)\n", "v_1 \n"},
      // Only a macro's own name in its own list is protected.
      {"#define f(x) x f\nf(1)\n", "1 f \n"},
      {"#define X 1\n#undef X\nX\n", "X\n"},
  });
}

// __LINE__ names the line it stands on, or that of the call in the file that
// produced it, also as the last token of a line, where the newline behind it
// has been read already.
TEST(KrcppMacro, LineNamesTheLineOfTheTokenOrTheCall) {
  check_expansions({
      {"int a = __LINE__\nint b;\n", "int a = 1\nint b;\n"},
      {"\n\n\n\n\n#define L __LINE__\nx L\ny\n", "\n\n\n\n\nx 7 \ny\n"},
      {"#define L __LINE__\n#define L2 L\nL2\nL2 x\n", "3  \n4   x\n"},
      // A call over lines: its replacement names the line of the macro name;
      // text after the call names its own line.
      {"#define M(a,b) a b __LINE__\nM(1,\n2) __LINE__\n", "1 2 2 \n 3\n"},
      {"#define F(a) a\n#define L __LINE__\nF(L\n)\n", "3  \n\n"},
      {"#if __LINE__ == 1\none\n#endif\n#if 4 == __LINE__\nfour\n#endif\n", "one\nfour\n"},
      {"#define L __LINE__\n#if L == 2 && 3 == L\nno\n#elif 4 == L\nfour\n#endif\n", "four\n"},
  });
  // In an included file, at the end of a line, and after the include.
  CppDir dir;
  dir.write("t.c", "#include \"h.h\"\n__LINE__\n");
  dir.write("h.h", "\nint h = __LINE__\n;\n");
  CppResult r = dir.run({"t.c", "-o", "t.i"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(strip_markers(dir.read("t.i")), "\nint h = 2\n;\n\n2\n");
}

TEST(KrcppMacro, ExpansionsDoNotJoinTheirNeighbours) {
  // Where an expansion or an inserted argument meets other text, a blank is
  // written when the two would otherwise join into another token.
  check_expansions({
      {"#define NEG -1\n-NEG\n", "- -1 \n"},
      {"#define P *p\na/P\n", "a/ *p \n"},
      {"#define SUB(a,b) a-b\nSUB(1,-1)\n", "1- -1 \n"},
      {"#define ADD(a,b) a+b\nADD(1,2)\n", "1+2 \n"},
      {"#define C(a,b) a ## b\nC(-,-)\n", "-- \n"},
  });
}

TEST(KrcppMacro, Redefinitions) {
  struct Case {
    const char *source;
    bool conflict;
    const char *text;
  } cases[] = {
      {"#define X 1\n#define X 2\nX\n", true, "1 \n"},
      {"#define X 1\n#define X   1  \nX\n", false, "1 \n"},
      {"#define F(a,b) a+b\n#define F(x,y) y+x\nF(1,2)\n", false, "1+2 \n"},
      {"#define F() 1\n#define F 1\nF()\n", false, "1 \n"},
      {"#define X\n#define X 1\nX\n", true, "\n"},
      {"#define X\n#define X \nX\n", true, "\n"},
      {"#define F(a) a\n#define F(a,b) a\nF(1)\n", true, "1 \n"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.source);
    bool conflict = r.out.find("Error [1034] previous definition of macro '") != std::string::npos;
    EXPECT_EQ(conflict, c.conflict) << c.source;
    EXPECT_EQ(r.status, c.conflict ? 1 : 0) << c.source;
    EXPECT_EQ(strip_markers(r.text), c.text) << c.source;
  }
}

TEST(KrcppMacro, NumberedMessages) {
  struct Case {
    const char *source;
    const char *diagnostic; // the line of standard output after the path
    int status;
  } cases[] = {
      {"#define F(a,b) a+b\nF(1)\n", ":2:Error [1024] macro 'F' expects 2 arguments, but only 1 found", 1},
      {"#define F(a,b) a+b\nF(1,\n", ":2:Error [1022] end of file in argument 'b' for macro 'F'", 1},
      {"#define V(...) x\nV(1", ":2:Error [1023] end of file in valist argument for macro 'V'", 1},
      {"#define E() e\nE(1)\n", ":2:Error [1032] ')' expected in expansion of macro 'E'", 1},
      {"#define ,\n", "Error [1035] expecting macro name, received ',' instead", 1},
      {"#define F(...,) 1\n", "Error [1036] syntax error in macro argument list, expecting ')'", 1},
      {"#define F(a,a) a\n", "Error [1037] duplicate parameter name 'a' in macro 'F'", 1},
      {"#define F(a b) a\n", "Error [1038] syntax error in macro argument list", 1},
      {"#define X+1\n", "Error [1039] illegal character in macro name '+'", 1},
      {"#define X #\n", "Error [1040] # or ## operator found in simple macro X", 1},
      {"#define S(x) #1\n", "Error [1041] # operator requires a parameter name as operand", 1},
      {"#undef\n", "Error [1030] identifier expected in #undef", 1},
      {"#undef X Y\n", "Error [1020] unexpected input following '#undef'", 1},
      {"#undef X", "Error [1020] unexpected input following '#undef'", 1},
      {"#define X ", "Error [1020] unexpected input following '#define'", 1},
      {"#define _CONFIG_DECL(x) x\n_CONFIG_DECL(1)\n",
       ":2:Warning [2003] _CONFIG_DECL macro has been deprecated; please utilize #pragma config", 0},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.source);
    EXPECT_EQ(r.status, c.status) << c.source;
    EXPECT_NE(r.out.find(c.diagnostic), std::string::npos) << c.source << "\n" << r.out;
  }
}

// Each use of one of hundreds of parameters takes its own argument, also
// stringized and pasted; a name given twice keeps its first place.
TEST(KrcppMacro, ManyParametersTakeTheirOwnArgumentsAndARepeatedNameItsFirst) {
  std::string params, args;
  for (int i = 0; i < 600; ++i) {
    params += (i ? ",p" : "p") + std::to_string(i);
    args += (i ? ",a" : "a") + std::to_string(i);
  }
  check_expansions({{("#define M(" + params + ") p599 p0 p300 #p17 x##p42 q\nM(" + args + ")\n").c_str(),
                     "a599 a0 a300 \"a17\" xa42 q \n"}});
  CppResult r = preprocess("#define D(a,b,c,b) b c\nD(1,2,3,4)\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error [1037] duplicate parameter name 'b' in macro 'D'"), std::string::npos) << r.out;
  EXPECT_EQ(strip_markers(r.text), "2 3 \n");
}

TEST(KrcppMacro, FailedDefinitionsDefineNothing) {
  for (const Expansion &c :
       std::vector<Expansion>{{"#define F(a b) a\nF(1)\n", "F(1)\n"}, {"#define X+1\nX\n", "X\n"}}) {
    CppResult r = preprocess(c.source);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(strip_markers(r.text), c.text) << c.source;
  }
  // A "#" at the end of a list is refused but keeps the next line its own.
  CppResult r = preprocess("#define S(x) x #\nnext\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(strip_markers(r.text), "next\n");
}

TEST(KrcppMacro, AbandonedCallDropsItsArguments) {
  CppResult r = preprocess("#define F(a,b) a+b\nx F(1) y\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(strip_markers(r.text), "x  y\n");
}

TEST(KrcppMacro, RecursionThroughOtherMacrosEnds) {
  struct Case {
    std::string source;
    std::vector<std::string> args;
    std::string macro;
  } cases[] = {
      {"#define A B\n#define B A\nx A y;\n", {}, "A"},
      {"X;\n", {"--define", "X=X"}, "X"},
      {"#define f(x) g(x)\n#define g(x) f(x)\nf(1);\n", {}, "f"},
      // Each level calls two more: expansion must stop, not multiply.
      {"#define A B B\n#define B A A\nA;\n", {}, "A"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.source, c.args);
    EXPECT_EQ(r.status, 1) << c.source;
    EXPECT_NE(r.out.find("Error [1000] expansion of macro '" + c.macro +
                         "' stopped: macro expansions nested more than 1000 levels deep"),
              std::string::npos)
        << c.source;
    // The run stops there: one message, and no text multiplied.
    EXPECT_EQ(r.out.find("Error", r.out.find("Error") + 1), std::string::npos) << c.source;
    EXPECT_LT(r.text.size(), 100000u) << c.source;
  }

  // A long chain of distinct macros is ordinary nesting and expands in full.
  std::string chain;
  for (int i = 0; i < 300; ++i)
    chain += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + "\n";
  chain += "#define M300 end\nM0;\n";
  CppResult r = preprocess(chain);
  EXPECT_EQ(r.status, 0);
  std::string text = strip_markers(r.text);
  EXPECT_EQ(text.substr(0, 3), "end");
  EXPECT_EQ(text.back(), '\n');
}

// A macro that repeats its argument, nested, doubles the text at each level:
// one call stops once its expansions pass 64 MB, with nothing put in place.
// (Strings of 8000 characters reach the bound in few expansions; 14 levels
// would make 128 MB, 12 levels stay below it.)
TEST(KrcppMacro, ExpansionGrowingWithoutBoundStops) {
  auto nested = [](int depth) {
    std::string text = "#define S \"" + std::string(8000, 's') + "\"\n#define D(x) x x\nint a;\n";
    for (int i = 0; i < depth; ++i)
      text += "D(";
    return text + "S" + std::string(static_cast<size_t>(depth), ')') + "\nint b;\n";
  };
  CppResult r = preprocess(nested(14));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.out, "t.c:4:Error [1000] expansion of macro 'D' stopped: its expansions grew beyond 64 MB "
                         "of text\n"))
      << r.out.substr(0, 300);
  EXPECT_EQ(r.out.find("Error", r.out.find("Error") + 1), std::string::npos);
  EXPECT_EQ(r.text, "");

  r = preprocess(nested(12));
  EXPECT_EQ(r.status, 0);
  std::string text = strip_markers(r.text);
  EXPECT_EQ(std::count(text.begin(), text.end(), '"'), 2 * 4096);
  EXPECT_TRUE(has(text, "int b;\n"));
}
