// Statements and function bodies translated by krcc-extended: the label and
// jump shapes of -x for each statement, and the diagnostics of statements
// and frames.
#include <string>
#include <vector>

#include "compile_run.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// The -x dump of a file whose only label-making construct is one function
// `void f(void)` with the given body, from I_BFUNCT on, without the
// reduction lines ("line: <rule> text") that follow the trees once the
// code generator can reduce every statement of the body.
std::string s_body(const std::string &declarations, const std::string &body) {
  RunResult r = compile_text(declarations + "\nvoid f(void)\n{\n" + body + "\n}\n", {"-x"});
  EXPECT_EQ(r.status, 0) << body << "\n" << r.out;
  std::string out = r.out;
  // The cut is made at the start of the line holding I_BFUNCT, so its line number stays in the
  // dump. If it is missing, the whole output is returned for the failure message.
  size_t at = out.find("I_BFUNCT");
  std::string dump = at == std::string::npos ? out : out.substr(out.rfind('\n', at) + 1);
  // The first ": <" marks the first reduction line, and everything from the start of that line is
  // dropped. Without reductions the dump is returned as it is.
  size_t reductions = dump.find(": <");
  return reductions == std::string::npos ? dump : dump.substr(0, dump.rfind('\n', reductions) + 1);
}

TEST(TranslateStatements, EmptyMainHasItsBracketsAndReturnLabel) {
  RunResult r = compile_text("void main(void) {}\n", {"-x"});
  EXPECT_EQ(r.status, 0) << r.out;
  // The code generator's reduction lines ("line: <rule> text") follow the
  // trees.
  std::string trees = r.out.substr(0, r.out.find("   1: <"));
  EXPECT_EQ(trees, "   1: I_NOP\n"
                   "   1: I_BFUNCT\n"
                   "   1: I_NOP\n"
                   "   1: I_NOP\n"
                   "   1: I_LABEL(___return_lbl00000)\n"
                   "   1: I_EFUNCT\n");
}

// Label numbers follow the order in which labels are made: the return label has 0, and a
// statement's own labels start at 1. In a loop, label 1 is where continue goes and label 2 is the
// exit; for and do need label 3 for the top of the body. A constant condition leaves no test:
// while (1) has an I_NOP in its place, while (0) and if (0) jump over a body that is still
// translated, and if (1) makes no label at all.
TEST(TranslateStatements, ControlFlowShapes) {
  struct Case {
    const char *body; // on line 4 of the file
    const char *dump; // the dump from I_BFUNCT on
  } cases[] = {
      {"if (c) g(); else g();", "   2: I_BFUNCT\n   2: I_NOP\n"
                                "   4: I_IF(___else_lbl00002)\n   4:     I_TST8\n   4:         I_LNOT\n"
                                "   4:             I_TST8\n   4:                 I_IND8RAM16\n"
                                "   4:                     I_IDRAM16(c)\n"
                                "   4: I_CALL\n   4:     I_IDROM16(g)\n   4:     I_NOP\n"
                                "   4: I_JMP(___if_lbl00001)\n   4: I_LABEL(___else_lbl00002)\n"
                                "   4: I_CALL\n   4:     I_IDROM16(g)\n   4:     I_NOP\n"
                                "   4: I_LABEL(___if_lbl00001)\n"
                                "   5: I_LABEL(___return_lbl00000)\n   5: I_EFUNCT\n"},
      {"while (1) g();", "   2: I_BFUNCT\n   2: I_NOP\n"
                         "   4: I_LABEL(___while_lbl00001)\n   4: I_NOP\n"
                         "   4: I_CALL\n   4:     I_IDROM16(g)\n   4:     I_NOP\n"
                         "   4: I_JMP(___while_lbl00001)\n   4: I_LABEL(___while_lbl00002)\n"
                         "   5: I_LABEL(___return_lbl00000)\n   5: I_EFUNCT\n"},
      {"while (0) g();", "   2: I_BFUNCT\n   2: I_NOP\n"
                         "   4: I_LABEL(___while_lbl00001)\n   4: I_JMP(___while_lbl00002)\n"
                         "   4: I_CALL\n   4:     I_IDROM16(g)\n   4:     I_NOP\n"
                         "   4: I_JMP(___while_lbl00001)\n   4: I_LABEL(___while_lbl00002)\n"
                         "   5: I_LABEL(___return_lbl00000)\n   5: I_EFUNCT\n"},
      {"for (;;) g();", "   2: I_BFUNCT\n   2: I_NOP\n"
                        "   4: I_NOP\n   4: I_LABEL(___for_lbl00003)\n"
                        "   4: I_CALL\n   4:     I_IDROM16(g)\n   4:     I_NOP\n"
                        "   4: I_LABEL(___for_lbl00001)\n   4: I_JMP(___for_lbl00003)\n"
                        "   4: I_LABEL(___for_lbl00002)\n"
                        "   5: I_LABEL(___return_lbl00000)\n   5: I_EFUNCT\n"},
      {"do g(); while (0);", "   2: I_BFUNCT\n   2: I_NOP\n"
                             "   4: I_LABEL(___do_lbl00003)\n"
                             "   4: I_CALL\n   4:     I_IDROM16(g)\n   4:     I_NOP\n"
                             "   4: I_LABEL(___do_lbl00001)\n   4: I_NOP\n   4: I_LABEL(___do_lbl00002)\n"
                             "   5: I_LABEL(___return_lbl00000)\n   5: I_EFUNCT\n"},
      {"if (0) g();", "   2: I_BFUNCT\n   2: I_NOP\n"
                      "   4: I_JMP(___if_lbl00001)\n"
                      "   4: I_CALL\n   4:     I_IDROM16(g)\n   4:     I_NOP\n"
                      "   4: I_LABEL(___if_lbl00001)\n   4: I_NOP\n"
                      "   5: I_LABEL(___return_lbl00000)\n   5: I_EFUNCT\n"},
      {"if (1) g();", "   2: I_BFUNCT\n   2: I_NOP\n"
                      "   4: I_CALL\n   4:     I_IDROM16(g)\n   4:     I_NOP\n"
                      "   5: I_LABEL(___return_lbl00000)\n   5: I_EFUNCT\n"},
      {"switch (c) { case -5: break; default: ; }",
       "   2: I_BFUNCT\n   2: I_NOP\n"
       "   4: I_SWITCH8\n   4:     I_IND8RAM16\n   4:         I_IDRAM16(c)\n"
       "   4: I_LABEL(___case_-5_lbl00002)\n   4: I_JMP(___switchexit_lbl00001)\n"
       "   4: I_LABEL(___default_lbl00003)\n   4: I_NOP\n"
       "   4: I_LABEL(___switchexit_lbl00001)\n"
       "   5: I_LABEL(___return_lbl00000)\n   5: I_EFUNCT\n"},
      {"return;", "   2: I_BFUNCT\n   2: I_NOP\n   4: I_JMP(___return_lbl00000)\n"
                  "   5: I_LABEL(___return_lbl00000)\n   5: I_EFUNCT\n"},
  };
  // Each body sees the same two declarations, a function to call and a char to test, so the dumps
  // differ only through the statement itself.
  for (const Case &c : cases)
    EXPECT_EQ(s_body("void g(void); char c;", c.body), c.dump) << c.body;
}

TEST(TranslateStatements, JumpOverTheElseTakesTheLineBeforeTheElse) {
  // The if on line 4, the else on line 6: the jump ending the then branch
  // carries line 5.
  std::string dump = s_body("void g(void); char c;", "if (c)\n  g();\nelse\n  g();");
  // Both trees are searched for as one text, so the jump must stand directly before the else
  // label. A jump with the line of the condition or of the else would not match.
  EXPECT_NE(dump.find("   5: I_JMP(___if_lbl00001)\n   6: I_LABEL(___else_lbl00002)\n"), std::string::npos)
      << dump;
}

TEST(TranslateStatements, LoopTargetsOfBreakAndContinue) {
  // continue in a switch inside a loop reaches the loop; break leaves the switch.
  std::string dump = s_body("char c;", "while (c) { switch (c) { case 1: continue; case 2: break; } }");
  // The while takes labels 1 and 2, the switch exit 3 and the cases 4 and 5. The continue in the
  // first case must therefore jump to 1, past the switch around it.
  EXPECT_NE(dump.find("I_LABEL(___case_1_lbl00004)\n   4: I_JMP(___while_lbl00001)\n"), std::string::npos)
      << dump;
  // The break belongs to the innermost statement, so it goes to the switch exit 3 and not to the
  // loop exit 2.
  EXPECT_NE(dump.find("I_LABEL(___case_2_lbl00005)\n   4: I_JMP(___switchexit_lbl00003)\n"), std::string::npos)
      << dump;
}

TEST(TranslateStatements, AnAssemblyBlockTakesTheLineOfItsFirstInstruction) {
  // The block opens on line 4 with a label, whose record has no line; its
  // first instruction is on line 5.
  std::string dump = s_body("", "_asm\ntop: movlw 1\n GOTO top\n_endasm");
  EXPECT_NE(dump.find("   2: I_NOP\n   5: I_ASM\n   8: I_LABEL"), std::string::npos) << dump;
}

TEST(TranslateStatements, ReturnValuesAreConvertedOrRefused) {
  // A char value returned from an int function is widened.
  std::string widened = compile_text("char c; int f(void) { return c; }\n", {"-x"}).out;
  // The conversion is a child of the return statement, and the signed form is used for a plain
  // char.
  EXPECT_NE(widened.find("I_RET16\n   1:     I_C8TO16S\n"), std::string::npos) << widened;
  // A value returned from a void function is not evaluated.
  RunResult dropped = compile_text("int g(void); void f(void) { return g(); }\n", {"-x", "-w3"});
  // The warning alone would not show that the value is dropped; the absence of a call in the trees
  // does, even though calling g could have effects.
  EXPECT_EQ(count_message(dropped.out, 2052), 1) << dropped.out;
  EXPECT_EQ(dropped.out.find("I_CALL"), std::string::npos) << dropped.out;
}

TEST(TranslateStatements, EnumLabelKeepsEveryStatementOfItsBlock) {
  std::string dump = s_body("void g(void); void h(void);", "__builtin_enum_label(\"E\", 1); { g(); h(); }");
  size_t label = dump.find("I_ENUM_LABEL");
  // The position is the start of both searches below, so the test stops here if the label
  // statement is missing.
  ASSERT_NE(label, std::string::npos) << dump;
  // Searching from the label on proves that the calls follow it. Both are looked for, as a
  // translation that kept only one statement of the block would lose one of them.
  EXPECT_NE(dump.find("I_IDROM16(g)", label), std::string::npos) << dump;
  EXPECT_NE(dump.find("I_IDROM16(h)", label), std::string::npos) << dump;
  // The same name and number twice in one function counts as a label defined twice and gives the
  // same error 1512 as an ordinary label.
  RunResult twice = compile_text("void f(void) { __builtin_enum_label(\"E\", 1); ;\n"
                                 "__builtin_enum_label(\"E\", 1); ; }\n");
  EXPECT_EQ(count_message(twice.out, 1512), 1) << twice.out;
}

// In f the names A, Y and E are left without a definition, and they are reported as Y, E, A. In g
// only A and C are left: the definition of C in f does not help there, and A is reported again
// because each function has its own labels.
TEST(TranslateStatements, UndefinedLabelsAreReportedNewestFirstPerFunction) {
  // B and D are defined after their gotos, C twice (the second is the
  // redefinition), X in in-line assembly; what stays only referenced is
  // reported newest first at the end of its own function.
  const char *text = "void f(void) { goto A; goto B; goto C; goto D; B: ; D: ; goto E; C: ; C: ;\n"
                     "_asm\n goto X\n goto Y\nX:\n nop\n_endasm\n}\n"
                     "void g(void) { goto A; goto C; goto B; B: ; }\n";
  // Both compilers must print the same text, so the order of the reports is fixed for each of
  // them.
  for (const char *compiler : {"krcc-extended", "krcc-traditional"}) {
    TempDir dir;
    RunResult r = compile_in(dir, text, {}, compiler);
    EXPECT_NE(r.status, 0) << compiler;
    std::string at = dir.path() + "/t.c:";
    EXPECT_EQ(r.out, at + "1:Error [1512] redefinition of label 'C'\n" +      //
                         at + "7:Error [1111] undefined label 'Y' in 'f'\n" + //
                         at + "7:Error [1111] undefined label 'E' in 'f'\n" + //
                         at + "7:Error [1111] undefined label 'A' in 'f'\n" + //
                         at + "9:Error [1111] undefined label 'C' in 'g'\n" + //
                         at + "9:Error [1111] undefined label 'A' in 'g'\n")
        << compiler;
  }
}

// Some cases come in pairs around a limit. A structure parameter of 96 bytes is accepted and one
// of 97 gives 1300; beside a char parameter, a local array of 94 bytes is accepted and one of 95
// is not. Two jumps to the same undefined label give one report, and a continue in a switch
// without a loop around it is still an error.
TEST(TranslateStatements, Diagnostics) {
  struct Case {
    const char *text;
    std::vector<int> numbers; // each expected exactly once; empty: no diagnostic
  } cases[] = {
      {"void f(void) { goto M; goto M; }", {1111}},
      {"void f(void) { goto L; L: ; }", {}},
      {"void f(void) { L: ; L: ; }", {1512}},
      {"void f(void) { L: ; goto L; }", {}},
      {"void f(void) {\n_asm\n goto L\n_endasm\n}", {1111}},
      {"void f(void) { goto L;\n_asm\nL:\n nop\n_endasm\n}", {}},
      {"void f(void) { break; }", {1125}},
      {"void f(void) { continue; }", {1126}},
      {"void f(void) { switch (1) { continue; } }", {1126}},
      {"float x; void f(void) { switch (x) { } }", {1112}},
      {"int x; void f(void) { switch (x) { case x: ; } }", {1113}},
      {"void f(void) { case 1: ; }", {1114}},
      {"void f(void) { default: ; }", {1159}},
      {"void f(void) { switch (1) { default: ; default: ; } }", {1115}},
      {"void f(void) { switch (1) { case 1: case 1: ; } }", {1515}},
      {"struct s { int a; } v; int f(void) { return v; }", {1116}},
      {"int *f(void) { float x; return x; }", {2054, 1514}},
      {"int f(void) { return; }", {2053}},
      {"int f(void) { int *p; return p; }", {2054}},
      {"int *f(void) { return 0; }", {}},
      {"struct s { int a; } v; void f(void) { if (v) ; }", {1117}},
      {"struct s { int a; } v; void f(void) { while (v) ; }", {1118}},
      {"struct s { int a; } v; void f(void) { do ; while (v); }", {1119}},
      {"struct s { int a; } v; void f(void) { for (; v;) ; }", {1120}},
      {"void g(void); void f(void) { if (0) g(); else g(); }", {2055}},
      {"void g(void); void f(void) { if (1) g(); else g(); }", {2056}},
      {"struct big { char b[97]; }; void f(struct big x) { }", {1300}},
      {"struct big { char b[96]; }; void f(struct big x) { }", {}},
      {"void f(char a) { char b[95]; }", {1300}},
      {"void f(char a) { char b[94]; }", {}},
  };
  for (const Case &c : cases) {
    // The texts have no final newline of their own, so one is added. The whole table is compiled
    // with -w3, as it also holds warnings, the numbers from 2000 on.
    RunResult r = compile_text(std::string(c.text) + "\n", {"-w3"});
    std::string out = r.out;
    // Only the listed numbers are counted, in any order. The function that returns a float as a
    // pointer needs both of its numbers, a warning and an error.
    for (int number : c.numbers)
      EXPECT_EQ(count_message(out, number), 1) << c.text << "\n" << r.out;
    if (c.numbers.empty()) {
      // An accepted case may print no bracket at all, so a diagnostic of any number fails it.
      EXPECT_EQ(out.find("["), std::string::npos) << c.text << "\n" << r.out;
    }
  }
}

} // namespace
