// The translator's state inside the compiler: interrupt pragmas, config
// pragmas, string literals with their table and the checks of static
// functions at the end of the file.
#include <sstream>
#include <string>
#include <vector>

#include "compile_run.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// The numbers of the diagnostics in an output, in order.
std::vector<int> s_numbers(const std::string &out) {
  // Each number is read just behind a space and a bracket, and the conversion stops at the closing
  // bracket: "Error [1211] ..." gives 1211. Text without a number behind " [" would make std::stoi
  // throw. Output without diagnostics gives an empty list.
  std::vector<int> v;
  for (size_t at = out.find(" ["); at != std::string::npos; at = out.find(" [", at + 1))
    v.push_back(std::stoi(out.substr(at + 2)));
  return v;
}

TEST(TranslateState, InterruptPragmasCheckTheirFunction) {
  struct Case {
    const char *text;
    std::vector<int> numbers;
  } cases[] = {
      {"#pragma interrupt isr\n", {1211}},
      {"#pragma interrupt isr\nvoid isr(void) { }\n", {}},
      {"int isr(void);\n#pragma interrupt isr\nint isr(void) { return 0; }\n", {1108}},
      {"void isr(int a);\n#pragma interrupt isr\n", {1107}},
      {"char isr;\n#pragma interrupt isr\n", {1106}},
      {"char keep;\n#pragma interrupt isr save=missing, keep\nvoid isr(void) { }\n", {1210}},
      {"void f(void) {\n#pragma interrupt f\n}\n", {1208}},
  };
  // The lists are compared as a whole, so an additional diagnostic or another order fails the
  // case.
  for (const Case &c : cases) {
    RunResult r = compile_text(c.text);
    EXPECT_EQ(s_numbers(r.out), c.numbers) << c.text << r.out;
  }
}

TEST(TranslateState, ConfigPragmasApplyEachSettingOnce) {
  RunResult inside = compile_text("void f(void) {\n#pragma config OSC=HS\n}\n", {"-p", "QX5170"});
  EXPECT_EQ(s_numbers(inside.out), std::vector<int>{1222}) << inside.out;
  RunResult twice = compile_text("#pragma config OSC=HS\n#pragma config OSC=HS\nint x;\n", {"-p", "QX5170"});
  EXPECT_EQ(s_numbers(twice.out), std::vector<int>{1223}) << twice.out;
  EXPECT_NE(twice.out.find(":2:Error [1223] configuration setting 'OSC' has already been specified"),
            std::string::npos)
      << twice.out;
  RunResult once = compile_text("#pragma config OSC=HS, WDT=OFF\nint x;\n", {"-p", "QX5170"});
  EXPECT_TRUE(s_numbers(once.out).empty()) << once.out;
}

// Symbols are numbered as they are made, so the count of each name in the trees shows which calls
// share one. With merging, both "abc" arguments use symbol 0 and "ab" gets symbol 1; with -Om- the
// three calls use symbols 0, 1 and 2.
TEST(TranslateState, EqualLiteralsShareOneSymbolUnlessMergingIsOff) {
  const char *text = "void g(char *p);\nvoid f(void) { g(\"abc\"); g(\"abc\"); g(\"ab\"); }\n";
  RunResult merged = compile_text(text, {"-x"});
  EXPECT_EQ(merged.status, 0) << merged.out;
  EXPECT_EQ(occurrences(merged.out, "(__string_0)"), 2) << merged.out;
  EXPECT_EQ(occurrences(merged.out, "(__string_1)"), 1) << merged.out;
  EXPECT_EQ(occurrences(merged.out, "(__string_2)"), 0) << merged.out;
  RunResult apart = compile_text(text, {"-x", "-Om-"});
  EXPECT_EQ(apart.status, 0) << apart.out;
  EXPECT_EQ(occurrences(apart.out, "(__string_0)"), 1) << apart.out;
  EXPECT_EQ(occurrences(apart.out, "(__string_1)"), 1) << apart.out;
  EXPECT_EQ(occurrences(apart.out, "(__string_2)"), 1) << apart.out;
  // The table's section statement is the last tree; the reductions of a
  // unit the code generator covers follow the trees.
  std::string last_tree;
  std::istringstream trees(merged.out);
  for (std::string line; std::getline(trees, line);)
    if (line.find(": <") == std::string::npos)
      last_tree = line;
  EXPECT_EQ(last_tree, "   0: I_SECTION");
}

// Among many literals, each text keeps the symbol of its first literal, and
// texts equal up to an embedded zero, or one the start of another, stay apart.
TEST(TranslateState, ManyLiteralsMergeByTheirWholeText) {
  // The first round makes symbols 0 to 49 in the order of the texts, and the three later rounds
  // must find them again, which gives four uses of each.
  std::string text = "void g(char *p);\nvoid f(void) {\n";
  constexpr int texts = 50;
  for (int round = 0; round < 4; round++)
    for (int k = 0; k < texts; k++)
      text += "  g(\"t" + std::to_string(k) + "\");\n";
  text += "  g(\"x\\0y\"); g(\"x\\0z\"); g(\"x\"); g(\"x\\0y\");\n}\n";
  RunResult merged = compile_text(text, {"-x"});
  // Stops here on a failed compilation, since the counts below would then only add failures.
  ASSERT_EQ(merged.status, 0) << merged.out;
  for (int k = 0; k < texts; k++)
    EXPECT_EQ(occurrences(merged.out, "(__string_" + std::to_string(k) + ")"), 4) << k;
  // The texts with an embedded zero follow the fifty others: x\0y takes 50 and is used twice, x\0z
  // takes 51 and x takes 52. A symbol 53 would mean that the last x\0y was not recognized.
  EXPECT_EQ(occurrences(merged.out, "(__string_50)"), 2);
  EXPECT_EQ(occurrences(merged.out, "(__string_51)"), 1);
  EXPECT_EQ(occurrences(merged.out, "(__string_52)"), 1);
  EXPECT_EQ(occurrences(merged.out, "(__string_53)"), 0);
}

TEST(TranslateState, AFileWithoutLiteralsHasNoStringTable) {
  // The section statement belongs to the string table, so its absence shows that no table was
  // written.
  RunResult r = compile_text("void f(void) { }\n", {"-x"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("I_SECTION"), std::string::npos) << r.out;
}

// What counts is whether the function is called and whether it is defined: called but undefined is
// error 1212, defined but uncalled is warning 2065, and only declared is warning 2064. An earlier
// declaration changes nothing once a definition follows.
TEST(TranslateState, StaticFunctionsAreCheckedAtTheEnd) {
  struct Case {
    const char *text;
    std::vector<int> numbers;
  } cases[] = {
      {"static void s(void);\nvoid f(void) { s(); }\n", {1212}},
      {"static void s(void) { }\n", {2065}},
      {"static void s(void);\n", {2064}},
      {"static void s(void);\nstatic void s(void) { }\nvoid f(void) { s(); }\n", {}},
      {"static void s(void);\nstatic void s(void) { }\n", {2065}},
  };
  for (const Case &c : cases) {
    RunResult r = compile_text(c.text);
    EXPECT_EQ(s_numbers(r.out), c.numbers) << c.text << r.out;
  }
}

} // namespace
