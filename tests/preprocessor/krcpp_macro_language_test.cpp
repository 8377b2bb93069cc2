// What a user of krcpp's macros meets where they differ from standard C,
// each with the portable way the dialect page gives: arguments expanded
// only on rescanning, stringizing without escapes, character constants not
// recognised in arguments, "#" refused in a macro without parameters, and
// macros replaced in the text of #error and #warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpp_fixture.h"

namespace {

const char *const kCatAndStr = "#define CAT(a,b) a##b\n#define XCAT(a,b) CAT(a,b)\n"
                               "#define STR(x) #x\n#define XSTR(x) STR(x)\n#define N 3\n";

TEST(KrcppMacroLanguage, ExpandsAndWritesWhatThePageSays) {
  struct Case {
    std::string source;
    const char *text; // the output without its markers
  } cases[] = {
      // The two-level idiom: the argument reaches CAT and STR as written.
      {std::string(kCatAndStr) + "XCAT(v, N)\nXSTR(N)\n", "vN  \n\"N\"  \n"},
      {std::string(kCatAndStr) + "CAT(v, N)\nSTR(N)\n", "vN \n\"N\" \n"},
      // An argument neither pasted nor stringized is expanded on rescanning.
      {std::string(kCatAndStr) + "#define F(a) [a]\nF(N)\n", "[3 ] \n"},
      // The portable way: the result as a macro of its own.
      {std::string(kCatAndStr) + "#define N_STR \"3\"\n#define V_N v3\nN_STR V_N\n", "\"3\"  v3 \n"},
      // Stringizing escapes neither quotes nor backslashes.
      {"#define STR(x) #x\nSTR(\"a\\n\")\nSTR(a\\b)\n", "\"\"a\\n\"\" \n\"a\\b\" \n"},
      // A double quote in a character constant starts a string literal that
      // runs to the next double quote, on a later line too.
      {"#define F(x) [x]\nF('\\\"') + 1\nstill \")\n", "['\\\"') + 1\nstill \"] \n\n"},
      // A comma in one splits the argument; a parenthesis in one counts.
      {"#define SECOND(a,b) [b]\nSECOND(',', 2)\n", "[', 2] \n"},
      {"#define F(x) [x]\nF('(') x)\n", "['(') x] \n"},
      // Written by their codes, the characters are plain arguments.
      {"#define F(x) [x]\n#define G(a,b) (a|b)\nF('\\x22') \"q\"\nG('\\x2C', 2)\nF('\\x28')\nF('\\x29')\n",
       "['\\x22']  \"q\"\n('\\x2C'|2) \n['\\x28'] \n['\\x29'] \n"},
      // Surplus arguments join the last one.
      {"#define F(a,b) a+b\nF(1,2,3)\n", "1+2,3 \n"},
      // "#" written where the macro is used.
      {"#define IMM 0xbe\nmovlw #IMM\n", "movlw #0xbe \n"},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.source);
    EXPECT_EQ(r.status, 0) << c.source << "\n" << r.out;
    EXPECT_EQ(strip_markers(r.text), c.text) << c.source;
  }
}

TEST(KrcppMacroLanguage, RefusesOrReportsWhatThePageSays) {
  struct Case {
    const char *source;
    const char *diagnostic; // the line of standard output after the path
    int status;
    const char *text; // the output without its markers
    std::vector<std::string> args = {};
  } cases[] = {
      // "#" in a macro without parameters, object-like or with an empty list.
      {"#define IMM #0xbe\nIMM\n", ":1:Error [1040] # or ## operator found in simple macro IMM\n", 1, "#0xbe \n"},
      {"#define IMM() #0xbe\nIMM()\n", ":1:Error [1040] # or ## operator found in simple macro IMM\n", 1,
       "#0xbe \n"},
      // The text of #warning and #error has its macros replaced, between
      // quotes too.
      {"#define V 3\n#warning \"version V\" V\n", ":2:Warning [2105] \"version 3 \" 3 \n", 0, ""},
      {"#define V 3\n#message V \"V\"\n", ":2:Message [3003] 3  \"3 \"\n", 0, "", {"-w3"}},
      {"#define V 3\n#error version V\n", ":2:Error [1099] version 3 \n", 1, ""},
      {"#define V 3\n#error version V here\n", ":2:Error [1099] version 3  here\n", 1, ""},
      {"#define V 3\n#error \"V\"\n", ":2:Error [1099] \"3 \"\n", 1, ""},
  };
  for (const Case &c : cases) {
    CppResult r = preprocess(c.source, c.args);
    EXPECT_EQ(r.status, c.status) << c.source;
    EXPECT_NE(r.out.find(c.diagnostic), std::string::npos) << c.source << "\n" << r.out;
    if (c.status == 0 || *c.text != '\0') {
      EXPECT_EQ(strip_markers(r.text), c.text) << c.source;
    }
  }
}

} // namespace
