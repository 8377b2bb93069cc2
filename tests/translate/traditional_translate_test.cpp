// krcc-traditional's translation end to end: the storage classes, parameter
// aliases, frames and default ranges of the traditional build seen in the
// -l declaration lines, the -x statement trees and the diagnostics.
#include <string>
#include <vector>

#include "compile_run.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// Whether the run translated and generated its code: status 0 and no error
// or fatal diagnostic.
bool s_translated(const RunResult &r) {
  return r.status == 0 && r.out.find("Error [") == std::string::npos &&
         r.out.find("Fatal [") == std::string::npos;
}

} // namespace

namespace {

TEST(TraditionalTranslation, StaticParametersArePassedThroughTheirAliases) {
  const char *text = "void f(char a, int b) { }\nvoid g(void) { f(1, 2); }\n";
  RunResult r = compile_traditional(text, {"-scs", "-x", "-l"});
  ASSERT_TRUE(s_translated(r)) << r.out;
  EXPECT_EQ(occurrences(r.out, "   1 declaring[a] SN<AF.. BSC>\n"), 2) << r.out;
  EXPECT_EQ(occurrences(r.out, "   1 declaring[b] SN<AF.. BSC>\n"), 2) << r.out;
  EXPECT_NE(r.out.find("   2: I_CALL\n"
                       "   2:     I_IDROM16(f)\n"
                       "   2:     I_ARGNOP\n"
                       "   2:         I_ARGNOP\n"
                       "   2:             I_NOP\n"
                       "   2:             I_MOV16\n"
                       "   2:                 I_IND16RAM16\n"
                       "   2:                     I_IDRAM16(__f:1)\n"
                       "   2:                 I_CNST16(2)\n"
                       "   2:         I_MOV8\n"
                       "   2:             I_IND8RAM16\n"
                       "   2:                 I_IDRAM16(__f:0)\n"
                       "   2:             I_CNST8(1)\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("I_ARG8"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("I_ARG16"), std::string::npos) << r.out;

  // Without -scs the same call pushes both arguments.
  RunResult pushed = compile_traditional(text, {"-x"});
  ASSERT_TRUE(s_translated(pushed)) << pushed.out;
  EXPECT_EQ(pushed.out.find("I_ARGNOP"), std::string::npos) << pushed.out;
  EXPECT_EQ(occurrences(pushed.out, "I_ARG8\n"), 1) << pushed.out;
  EXPECT_EQ(occurrences(pushed.out, "I_ARG16\n"), 1) << pushed.out;
}

// The tree runs its innermost argument element first. An alias assigned
// before another argument's call would be set again by that call when it
// reaches the same function, so the assignments with calls run first, and
// of two such the first keeps its value in a hidden local of the caller.
TEST(TraditionalTranslation, AliasesTakeTheirArgumentsAfterTheOtherArgumentsCalls) {
  const char *text = "int f(int a, int b) { return a - b; }\n"
                     "void g(void) { f(f(2, 3), 1); }\n"
                     "void h(void) { f(f(4, 5), f(6, 7)); }\n";
  RunResult r = compile_traditional(text, {"-scs", "-x"});
  ASSERT_TRUE(s_translated(r)) << r.out;
  // g: the call for a runs before b takes 1.
  size_t inner = r.out.find("   2:                                 I_CNST16(3)\n");
  size_t plain = r.out.find("   2:                 I_IDRAM16(__f:1)\n"
                            "   2:             I_CNST16(1)\n");
  ASSERT_NE(inner, std::string::npos) << r.out;
  ASSERT_NE(plain, std::string::npos) << r.out;
  EXPECT_LT(inner, plain) << r.out;
  // h: b's value waits in the hidden local while a's call runs, then b
  // takes it again.
  size_t held = r.out.find("   3:                         I_IDSTK(__arg:0:held)\n"
                           "   3:                     I_MOV16\n"
                           "   3:                         I_IND16RAM16\n"
                           "   3:                             I_IDRAM16(__f:1)\n");
  size_t second = r.out.find("I_CNST16(4)\n");
  size_t restored = r.out.find("   3:                 I_IDRAM16(__f:1)\n"
                               "   3:             I_IND16RAM16\n"
                               "   3:                 I_IDSTK(__arg:0:held)\n");
  ASSERT_NE(held, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  ASSERT_NE(restored, std::string::npos) << r.out;
  EXPECT_LT(held, second) << r.out;
  EXPECT_LT(second, restored) << r.out;
}

TEST(TraditionalTranslation, StorageClassesOfParametersAndLocals) {
  struct Case {
    const char *text;
    std::vector<std::string> args;
    std::vector<std::string> lines; // -l lines expected in the output
  } cases[] = {
      // -sco: parameters static, locals overlay.
      {"void f(char a) { char c; }\n",
       {"-sco"},
       {"   1 declaring[a] SN<AF.. BSC>\n", "   1 declaring[c] ON<AF.. BSC>\n"}},
      // -scs: both static.
      {"void f(char a) { char c; }\n",
       {"-scs"},
       {"   1 declaring[a] SN<AF.. BSC>\n", "   1 declaring[c] SN<AF.. BSC>\n"}},
      // The default keeps both auto.
      {"void f(char a) { char c; }\n",
       {},
       {"   1 declaring[a] AN<AF.. BSC>\n", "   1 declaring[c] AN<AF.. BSC>\n"}},
      // An overlay parameter is static, with a warning.
      {"void f(overlay char a);\n", {}, {"   1 declaring[a] SN<AF.. BSC>\n"}},
      // Auto keeps a near range (no 2102 here).
      {"void f(near char *p) { near char c; }\n",
       {},
       {"   1 declaring[p] AN<AF.. PTR><AN.. BSC>\n", "   1 declaring[c] AN<AN.. BSC>\n"}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("-l");
    RunResult r = compile_traditional(c.text, args);
    EXPECT_TRUE(s_translated(r)) << c.text << r.out;
    for (const std::string &line : c.lines)
      EXPECT_NE(r.out.find(line), std::string::npos) << c.text << "\n" << line << r.out;
  }
  RunResult overlay = compile_traditional("void f(overlay char a);\n");
  EXPECT_NE(overlay.out.find(":1:Warning [2071] a cannot have 'overlay' storage class; replacing "
                             "with 'static'\n"),
            std::string::npos)
      << overlay.out;
}

// One source and the numbered diagnostics it gives, in order, beside the
// code generator's stand-in.
struct DiagnosticCase {
  const char *text;
  std::vector<int> numbers;
};

// Compiles each case and compares its diagnostics.
void s_expect_diagnostics(const std::vector<DiagnosticCase> &cases) {
  for (const DiagnosticCase &c : cases) {
    RunResult r = compile_traditional(c.text);
    std::vector<int> seen;
    for (size_t at = r.out.find(" ["); at != std::string::npos; at = r.out.find(" [", at + 1))
      if (std::stoi(r.out.substr(at + 2)) != 100)
        seen.push_back(std::stoi(r.out.substr(at + 2)));
    EXPECT_EQ(seen, c.numbers) << c.text << r.out;
  }
}

TEST(TraditionalTranslation, DiagnosticsOfStorageClassesAndQualifiers) {
  s_expect_diagnostics({
      {"void (*fp)(static int x);\n", {1175}},
      {"overlay char x;\n", {1155}},
      {"rom ram char x;\n", {1517}},
      {"ram rom char x;\n", {1517}},
      {"rom rom char x;\n", {}},
      {"near far char x;\n", {1518}},
      {"far near char x;\n", {1518}},
      {"ram void f(void);\n", {1163}},
      {"overlay void f(void);\n", {1506}},
      {"void f(extern int a);\n", {1509}},
      // An overlay parameter warns once per declaration, a definition too.
      {"int f(overlay int a) { return a; }\n", {2071}},
      {"int f(overlay int a);\nint f(overlay int a) { return a; }\n", {2071, 2071}},
      {"void f(void) { overlay near char c; }\n", {1507}},
      {"void f(static rom char a);\n", {1173}},
      {"void f(rom char a);\n", {1174}},
      {"void f(void) { rom char c; }\n", {1174}},
      {"void f(void) { static void g(void); }\n", {2072}},
      {"auto int x;\n", {2072}},
      {"void f(void);\nvoid f(void) { }\nvoid f(void) { }\n", {1504}},
  });
}

TEST(TraditionalTranslation, FramesHoldAtMost120Bytes) {
  s_expect_diagnostics({
      // 120 bytes of auto parameters or locals pass; one more byte does not.
      {"struct s { char a[120]; };\nvoid f(struct s x) { }\nvoid g(void) { char a[120]; }\n", {}},
      {"struct s { char a[119]; };\nvoid f(struct s x, int y) { }\n", {1301}},
      {"void g(void) { char a[120]; char b; }\n", {1300}},
      // A wide result is not held to the parameters' limit.
      {"struct s { char a[121]; } v;\nstruct s f(char c) { return v; }\n", {}},
  });
}

TEST(TraditionalTranslation, NearDataByDefaultWithAccessRam) {
  const char *text = "char x;\nchar *p;\nvoid f(void) { p = &x; }\n";
  RunResult near = compile_traditional(text, {"-Oa+", "-l", "-x"});
  ASSERT_TRUE(s_translated(near)) << near.out;
  EXPECT_NE(near.out.find("   1 declaring[x] NE<AN.. BSC>\n"), std::string::npos) << near.out;
  EXPECT_NE(near.out.find("   2 declaring[p] NE<AN.. PTR><AN.. BSC>\n"), std::string::npos) << near.out;
  EXPECT_NE(near.out.find("   3: I_MOV16\n"
                          "   3:     I_IND16RAM8\n"
                          "   3:         I_IDRAM8(p)\n"
                          "   3:     I_IDRAM8(x)\n"),
            std::string::npos)
      << near.out;

  RunResult far = compile_traditional(text, {"-l"});
  ASSERT_TRUE(s_translated(far)) << far.out;
  EXPECT_NE(far.out.find("   2 declaring[p] NE<AF.. PTR><AF.. BSC>\n"), std::string::npos) << far.out;

  // An array declared near keeps its range: its elements are read through
  // 8-bit addresses. Outside access RAM its default section then refuses
  // it, once the unit's code is generated.
  RunResult array = compile_traditional("near char a[4];\nvoid f(void) { a[1] = 2; }\n", {"-x"});
  EXPECT_EQ(array.status, 1) << array.out;
  EXPECT_NE(array.out.find("Error [1303] 'near' symbol defined in non-access qualified section\n"),
            std::string::npos)
      << array.out;
  EXPECT_NE(array.out.find("   2: I_MOV8\n"
                           "   2:     I_IND8RAM8\n"
                           "   2:         I_cop16(B_ADD)\n"
                           "   2:             I_IDRAM8(a)\n"),
            std::string::npos)
      << array.out;
}

TEST(TraditionalTranslation, FoldsAndOperatorsOfTheBuild) {
  RunResult r = compile_traditional("int n; long l; unsigned short long u; float x;\n"
                                    "void f(void) {\n"
                                    "  n = 7 % 0;\n"
                                    "  l = (-2147483647L - 1) % -1;\n"
                                    "  u = (unsigned short long)0xFFFFFF + (unsigned short long)2;\n"
                                    "  x = x + x;\n"
                                    "  x += 1.0;\n"
                                    "}\n",
                                    {"-x"});
  ASSERT_TRUE(s_translated(r)) << r.out;
  const char *expected[] = {
      "   3:     I_CNST16(7)\n",   "   4:     I_CNST32(0)\n", "   5:     I_CNST24(1)\n",
      "   6:     I_copF(B_ADD)\n", "   7: I_copFA(B_ADD)\n",
  };
  for (const char *line : expected)
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

TEST(TraditionalTranslation, LargeModelPointersToProgramMemoryAreThreeBytes) {
  struct Case {
    const char *model;
    const char *size;
  } cases[] = {{"-ml", "I_CNST16(3)"}, {"-ms", "I_CNST16(2)"}};
  for (const Case &c : cases) {
    RunResult r = compile_traditional("int n;\nvoid f(void) { n = sizeof(rom char *); }\n", {c.model, "-x"});
    ASSERT_TRUE(s_translated(r)) << r.out;
    EXPECT_NE(r.out.find(c.size), std::string::npos) << c.model << r.out;
  }
}

} // namespace
