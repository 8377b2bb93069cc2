// Statements as the grammar builds them: shapes, the positions that mark
// rules and braces give, in-line assembly and enumeration labels.
#include <string>

#include "parse_fixture.h"

namespace {

using GrammarStmt = ParseTest;

// The statements of `body` inside "void f(void) { ... }", the brace on line 1.
const pcodehl *s_body(ParseTest &t, const std::string &body) {
  pcodehl *root = t.parse_ok("void f(void) {\n" + body + "\n}\n");
  // With a single definition the root is the function, so it goes to function_body directly. A
  // failed parse gives null.
  return root != nullptr ? function_body(root) : nullptr;
}

TEST_F(GrammarStmt, StatementShapes) {
  struct Case {
    const char *body;
    const char *shape;
  };
  // A missing part is a NOP, so the children keep their places: "for (;;) ;" still has its three
  // nested nodes, and CSTMT has declarations on the left and statements on the right even when a
  // side is empty. A for loop nests as start, condition, step and body. An expression statement
  // adds no node, and a single statement or declaration gets no list node.
  const Case cases[] = {
      {";", "NOP"},
      {"x;", "IDENT"},
      {"if (a) b;", "IF(IDENT,IDENT)"},
      {"if (a) b; else c;", "IFE(IDENT,ELSE(IDENT,IDENT))"},
      {"switch (a) { case 1: b; default: c; }",
       "SWITCH(IDENT,CSTMT(NOP,STMTLST(CASE(CNST,IDENT),DEFAULT(IDENT))))"},
      {"while (a) b;", "WHILE(IDENT,IDENT)"},
      {"do b; while (a);", "DO(IDENT,IDENT)"},
      {"for (i = 0; i < 3; i++) b;",
       "FORPRE(ASSIGN(IDENT,CNST),FORCOND(LT(IDENT,CNST),FORPOST(PSTINC(IDENT),IDENT)))"},
      {"for (;;) ;", "FORPRE(NOP,FORCOND(NOP,FORPOST(NOP,NOP)))"},
      {"goto out;", "JMP(IDENT)"},
      {"out: ;", "LABEL(NOP)"},
      {"while (1) { continue; break; }", "WHILE(CNST,CSTMT(NOP,STMTLST(CONTINUE,BREAK)))"},
      {"return;", "RETURN(NOP)"},
      {"return a + 1;", "RETURN(ADD(IDENT,CNST))"},
      {"{ }", "CSTMT(NOP,NOP)"},
      {"{ int a; }", "CSTMT(DECL(IDENT,NOP),NOP)"},
      {"{ a; }", "CSTMT(NOP,IDENT)"},
      {"{ int a; char b; a; }", "CSTMT(DECLLST(DECL(IDENT,NOP),DECL(IDENT,NOP)),IDENT)"},
      {"a; b; c;", "STMTLST(STMTLST(IDENT,IDENT),IDENT)"},
      {"case 2: default: ;", "CASE(CNST,DEFAULT(NOP))"},
  };
  for (const Case &c : cases) {
    const pcodehl *body = s_body(*this, c.body);
    // A null body skips this case and lets the rest of the table run.
    if (body != nullptr) {
      EXPECT_EQ(shape(body), c.shape) << c.body;
    }
  }
}

TEST_F(GrammarStmt, ElseBelongsToTheNearestIf) {
  const pcodehl *body = s_body(*this, "if (a) if (b) x = 1; else x = 2;");
  // The inner if takes the else and becomes IFE, while the outer one stays a plain IF. Had the
  // else gone to the outer if, the root would be an IFE. The two names below confirm which
  // condition is which.
  EXPECT_EQ(shape(body), "IF(IDENT,IFE(IDENT,ELSE(ASSIGN(IDENT,CNST),ASSIGN(IDENT,CNST))))");
  EXPECT_EQ(node_text(body->left), "a");
  EXPECT_EQ(node_text(body->right->left), "b");
}

TEST_F(GrammarStmt, LabelsMayBeTypedefNames) {
  pcodehl *root = parse_ok("typedef int T;\nvoid f(void) { T: goto T; }");
  // The typedef comes first, so the root is a list and the function is its right child.
  const pcodehl *body = function_body(root->right);
  EXPECT_EQ(shape(body), "LABEL(JMP(IDENT))");
  // The label's name is kept on the LABEL node, whose child is the labelled statement. The name of
  // the goto target is on the IDENT below JMP.
  EXPECT_EQ(node_text(body), "T");
  EXPECT_EQ(node_text(body->left->left), "T");
}

TEST_F(GrammarStmt, KeywordStatementsTakeTheLineOfTheirKeyword) {
  // Keywords stand apart from what follows them, so a node placed at its parenthesis, operand or
  // end would show a different line. The numbers in the comments are those of the parsed text.
  const pcodehl *body = s_body(*this,
                               /* 2 */ "while\n"
                                       /* 3 */ "(a)\n"
                                       /* 4 */ "{ b; }\n"
                                       /* 5 */ "for\n"
                                       /* 6 */ "(;;)\n"
                                       /* 7 */ "  b;\n"
                                       /* 8 */ "do\n"
                                       /* 9 */ "  b;\n"
                                       /* 10 */ "while (a);\n"
                                       /* 11 */ "switch\n"
                                       /* 12 */ "(a) {\n"
                                       /* 13 */ "case\n"
                                       /* 14 */ "1: b;\n"
                                       /* 15 */ "default\n"
                                       /* 16 */ ": b; }\n"
                                       /* 17 */ "if (a\n"
                                       /* 18 */ ") b;\n"
                                       /* 19 */ "else\n"
                                       /* 20 */ "c;\n"
                                       /* 21 */ "lbl\n"
                                       /* 22 */ ": b;");
  ASSERT_NE(body, nullptr);
  // The body has six statements, the count passed to list_item along with the index. The list
  // nests to the left, so the first statement is the deepest.
  const pcodehl *loop = list_item(body, 0, 6);
  ASSERT_EQ(loop->opcode, H_WHILE);
  EXPECT_EQ(loop->line, 2);
  const pcodehl *forpre = list_item(body, 1, 6);
  ASSERT_EQ(forpre->opcode, H_FORPRE);
  EXPECT_EQ(forpre->line, 5);
  EXPECT_EQ(forpre->right->line, 5);
  EXPECT_EQ(forpre->right->right->line, 5);
  const pcodehl *doloop = list_item(body, 2, 6);
  ASSERT_EQ(doloop->opcode, H_DO);
  EXPECT_EQ(doloop->line, 8);
  const pcodehl *sw = list_item(body, 3, 6);
  ASSERT_EQ(sw->opcode, H_SWITCH);
  EXPECT_EQ(sw->line, 11);
  // The switch has its block on the right, and the block has its statements on the right after the
  // declarations, hence the two steps.
  const pcodehl *labels = sw->right->right;
  ASSERT_EQ(labels->opcode, H_STMTLST);
  EXPECT_EQ(labels->left->opcode, H_CASE);
  EXPECT_EQ(labels->left->line, 13);
  EXPECT_EQ(labels->right->opcode, H_DEFAULT);
  EXPECT_EQ(labels->right->line, 15);
  // An if stands at its condition; its else at the keyword.
  const pcodehl *ife = list_item(body, 4, 6);
  ASSERT_EQ(ife->opcode, H_IFE);
  EXPECT_EQ(ife->line, ife->left->line);
  EXPECT_EQ(ife->right->opcode, H_ELSE);
  EXPECT_EQ(ife->right->line, 19);
  // A named label stands at its colon, read as the deciding lookahead.
  const pcodehl *label = list_item(body, 5, 6);
  ASSERT_EQ(label->opcode, H_LABEL);
  EXPECT_EQ(label->line, 22);
}

TEST_F(GrammarStmt, BlocksStandAtTheirOpeningBraceAndRememberTheClosingOne) {
  pcodehl *root = parse_ok("void f(void)\n"
                           "{\n"
                           "    a;\n"
                           "    {\n"
                           "        b;\n"
                           "\n"
                           "    }\n"
                           "}\n");
  const pcodehl *outer = root->right->right;
  ASSERT_EQ(outer->opcode, H_CSTMT);
  EXPECT_EQ(outer->line, 2);
  // Word 0 of a block's value is the line of its closing brace and word 1 the file of that brace.
  // The opening position is in the node's own line and file.
  EXPECT_EQ(outer->value.w[0], 8);
  EXPECT_STREQ(semval_ptr<char>(outer->value, 1), "t.c");
  // The outer block's right child is the list of "a;" and the inner block, so the inner block is
  // the right child of that list.
  const pcodehl *inner = outer->right->right;
  ASSERT_EQ(inner->opcode, H_CSTMT);
  EXPECT_EQ(inner->line, 4);
  EXPECT_EQ(inner->value.w[0], 7);
}

TEST_F(GrammarStmt, ALineMarkerInsideAConstructMovesTheLaterNodes) {
  pcodehl *root = parse_ok("void f(void)\n"
                           "{\n"
                           "    a;\n"
                           "#line 40 \"other.c\"\n"
                           "    b;\n"
                           "}\n");
  const pcodehl *block = root->right->right;
  EXPECT_STREQ(block->file, "t.c");
  EXPECT_EQ(block->line, 2);
  EXPECT_EQ(block->value.w[0], 41);
  EXPECT_STREQ(semval_ptr<char>(block->value, 1), "other.c");
  const pcodehl *list = block->right;
  ASSERT_EQ(list->opcode, H_STMTLST);
  // A node built before the marker keeps the old file and line; the marker does not change it
  // later.
  EXPECT_EQ(list->left->line, 3);
  EXPECT_STREQ(list->left->file, "t.c");
  EXPECT_EQ(list->right->line, 40);
  EXPECT_STREQ(list->right->file, "other.c");
}

TEST_F(GrammarStmt, InlineAssemblyLinesAndOperands) {
  const pcodehl *body = s_body(*this, "_asm\n"
                                      "  movlw 5\n"
                                      "start:\n"
                                      "  addwf x + 2, 0\n"
                                      "  nop\n"
                                      "  movlw -(3 * 4)\n"
                                      "_endasm");
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->opcode, H_ASM);
  // Word 0 of the H_ASM value points to the first ilist entry. Entries follow the source order
  // through next, and each has its own chain of operands.
  auto *line = semval_ptr<ilist>(body->value, 0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->type, INST_HINST);
  EXPECT_STREQ(line->text, "movlw");
  EXPECT_EQ(line->line, 3);
  EXPECT_STREQ(line->file, "t.c");
  ASSERT_NE(line->operands, nullptr);
  EXPECT_EQ(line->operands->value, 5);
  EXPECT_EQ(line->operands->next, nullptr);

  line = line->next;
  ASSERT_NE(line, nullptr);
  // A label is an entry of its own in the same chain, told apart by its type, and its text lacks
  // the colon.
  EXPECT_EQ(line->type, LABEL_HINST);
  EXPECT_STREQ(line->text, "start");

  line = line->next;
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->text, "addwf");
  ASSERT_NE(line->operands, nullptr);
  // An operand splits into a symbol name and a constant offset: "x + 2" gives the name x and the
  // value 2. A plain number such as the 0 after the comma has a null name.
  EXPECT_STREQ(line->operands->name, "x");
  EXPECT_EQ(line->operands->value, 2);
  ASSERT_NE(line->operands->next, nullptr);
  EXPECT_EQ(line->operands->next->name, nullptr);
  EXPECT_EQ(line->operands->next->value, 0);

  line = line->next;
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->text, "nop");
  // An instruction without operands has a null chain, not an empty operand.
  EXPECT_EQ(line->operands, nullptr);

  line = line->next;
  ASSERT_NE(line, nullptr);
  // Constant operands are evaluated during the parse: 3 * 4 is 12, and the minus makes it -12.
  EXPECT_EQ(line->operands->value, -12);
  EXPECT_EQ(line->next, nullptr);
}

TEST_F(GrammarStmt, EmptyInlineAssemblyIsANop) {
  const pcodehl *body = s_body(*this, "_asm _endasm");
  ASSERT_NE(body, nullptr);
  // Without a line between the keywords no H_ASM node is built, and the statement looks like a
  // lone semicolon.
  EXPECT_EQ(shape(body), "NOP");
}

TEST_F(GrammarStmt, EnumerationLabelsJoinTextAndValue) {
  struct Case {
    const char *constant;
    const char *text;
  };
  // The text gets the value in decimal, however it was written. A 32-bit word read signed wraps:
  // 4000000000 - 4294967296 is -294967296.
  const Case cases[] = {
      {"7", "L_7"},
      {"0xFF", "L_255"},              // code 1, read as an unsigned byte
      {"40000", "L_40000"},           // code 4
      {"0xFFFF", "L_65535"},          // code 3, read unsigned
      {"4000000000", "L_-294967296"}, // code 6: the word read signed
      {"0xFFFFFFFF", "L_-1"},         // code 7: the word read signed
  };
  for (const Case &c : cases) {
    const std::string body = std::string("__builtin_enum_label(\"L_\", ") + c.constant + ");\n  x = 1;";
    const pcodehl *stmt = s_body(*this, body);
    if (stmt == nullptr)
      continue;
    EXPECT_EQ(shape(stmt), "ENUM_LABEL(ASSIGN(IDENT,CNST))") << c.constant;
    EXPECT_EQ(node_text(stmt), c.text);
    // Placed at the line of the semicolon.
    EXPECT_EQ(stmt->line, 2);
  }
}

} // namespace
