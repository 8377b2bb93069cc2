// Whole functions translated in-process, checked with the statement-list
// check: kid shapes, function brackets and one label per jump target.
#include <string>

#include "stmt_check.h"
#include "translate/llbuild.h"
#include "translate_fixture.h"

namespace {

// Parses and translates a text and keeps its statement list.
using StmtCheckTest = TranslateTest;

TEST_F(StmtCheckTest, TranslatedFunctionsPassTheCheck) {
  const char *const programs[] = {
      "void main(void) { }\n",
      "int g(int a, char b);\n"
      "int f(int n) {\n"
      "  int i, s = 0;\n"
      "  char c;\n"
      "  for (i = 0; i < n; i++) { if (i == 3) continue; s += i; }\n"
      "  while (n > 0 && s != 7) n--;\n"
      "  do { c = c ? c - 1 : 9; } while (c || n);\n"
      "  switch (n) { case -5: s = 1; break; case 2: case 3: s = g(s, c); default: ; }\n"
      "  if (s < 0) goto done; else s = -s;\n"
      "  { long l = s; l <<= 2; s = (int)l; }\n"
      "done:\n"
      "  return s * 2;\n"
      "}\n"
      "void h(void) { while (1) { if (f(1)) break; } for (;;) ; }\n",
      "struct p { char x; int y; } pt, *pp;\n"
      "char buf[8];\n"
      "void k(void) { pp = &pt; pp->y = buf[2] + pt.x; buf[pt.x] = sizeof pt; }\n",
  };
  for (const char *text : programs) {
    translate(text);
    EXPECT_EQ(out.find("["), std::string::npos) << text << out;
    ASSERT_NE(statements_, nullptr) << text;
    EXPECT_EQ(check_statement_list(statements_), "") << text;
    stmtFreeList(statements_);
    statements_ = nullptr;
    release();
    sym_reset_for_tests();
  }
}

TEST_F(StmtCheckTest, TheCheckFindsAMissingLabelAndAMissingEnd) {
  translate("void f(void) { goto L; L: ; }\n");
  ASSERT_EQ(check_statement_list(statements_), "");
  // Take the label statement out: the goto's target has no label left.
  stmt *s = statements_;
  while (s->next != nullptr && s->next->tree->opcode != I_LABEL)
    s = s->next;
  ASSERT_NE(s->next, nullptr);
  stmt *label = s->next;
  s->next = label->next;
  label->next = nullptr;
  EXPECT_NE(check_statement_list(statements_).find("label L"), std::string::npos);
  stmtFreeList(label);
  // Cut the list before its I_EFUNCT.
  stmt *last = statements_;
  while (last->next != nullptr && last->next->tree->opcode != I_EFUNCT)
    last = last->next;
  stmt *end = last->next;
  last->next = nullptr;
  EXPECT_NE(check_statement_list(statements_).find("without I_EFUNCT"), std::string::npos);
  stmtFreeList(end);
}

} // namespace
