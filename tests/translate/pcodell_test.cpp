// The operator table, statement list, node predicates, lvalue marks and the
// tree dump.
#include <fstream>
#include "std_regex.h"
#include <sstream>

#include "ll_fixture.h"
#include "run_program.h"
#include "symbols/symtbl.h"

TEST(LowLevelOperators, TableHoldsEveryNumberWithItsNameAndShape) {
  // Plain numbers are used here on purpose of the check: an operator that moved to another number
  // would go unnoticed if its enumerator were used.
  EXPECT_STREQ(pcodell_get_opcode_name(100), "I_NOP");
  EXPECT_STREQ(pcodell_get_opcode_name(378), "I_SECTION");
  EXPECT_STREQ(pcodell_get_opcode_name(145), "I_ADDF");
  EXPECT_STREQ(pcodell_get_opcode_name(150), "I_ADDFA");
  EXPECT_STREQ(pcodell_get_opcode_name(217), "I_MOVX");
  EXPECT_STREQ(pcodell_get_opcode_name(I_C24TO32U), "I_C24TO32U");
  // Valid numbers run from 100 to 378, and a number on either side has no name.
  EXPECT_EQ(pcodell_get_opcode_name(99), nullptr);
  EXPECT_EQ(pcodell_get_opcode_name(379), nullptr);

  // Indexed by the number of children, 0 to 2. A negative count marks an operator without a fixed
  // shape and is counted apart.
  int shapes[3] = {0, 0, 0};
  int without = 0;
  for (int32_t op = 100; op <= 378; ++op) {
    ASSERT_NE(pcodell_get_opcode_name(op), nullptr) << op;
    int kids = pcodell_get_opcode_kids(op);
    if (kids < 0)
      ++without;
    else
      ++shapes[kids];
  }
  // The four counts add up to 279, the number of operators from 100 to 378, so changing one
  // operator's shape shifts two of them.
  EXPECT_EQ(shapes[0], 18);
  EXPECT_EQ(shapes[1], 120);
  EXPECT_EQ(shapes[2], 139);
  EXPECT_EQ(without, 2);
  EXPECT_EQ(pcodell_get_opcode_kids(I_GOTO), -1);
  EXPECT_EQ(pcodell_get_opcode_kids(I_SECTION), -1);
  EXPECT_EQ(pcodell_get_opcode_kids(I_RET), 0);
  EXPECT_EQ(pcodell_get_opcode_kids(I_ENUM_LABEL), 1);
}

// The definition file is also read line by line by the selection generator:
// every operator line must follow the documented form, in number order.
TEST(LowLevelOperators, DefinitionFileKeepsItsLineForm) {
  std::ifstream in(fixture_dir() + "/../compiler/translate/llops.def");
  ASSERT_TRUE(in.good());
  // Two line forms are accepted; the second has one more name between the operator and the child
  // count. Both are anchored, so trailing blanks or comments on an operator line fail.
  std::regex plain(R"(^LLOP\((\d+), (\w+), (-?\d)\)$)");
  std::regex moded(R"(^LLOP_MODE\((\d+), (\w+), (\w+), (-?\d)\)$)");
  std::string line;
  int expected = 100;
  while (std::getline(in, line)) {
    if (line.empty() || line.rfind("//", 0) == 0 || line.rfind("#undef", 0) == 0)
      continue;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, plain) || std::regex_match(line, m, moded)) << line;
    // Counting along with the file makes a gap, a duplicate or a swapped pair fail at the line
    // where it occurs.
    EXPECT_EQ(std::stoi(m[1]), expected) << line;
    ++expected;
  }
  // One past the last number, which also catches operators missing from the end.
  EXPECT_EQ(expected, 379);
}

TEST(LowLevelStatements, AppendLeavesTheFirstPrevUnsetAndInsertLinksBothWays) {
  stmt *a = stmtCreate(nullptr);
  stmt *b = stmtCreate(nullptr);
  stmt *c = stmtCreate(nullptr);
  EXPECT_EQ(stmtAppend(a, b), a);
  EXPECT_EQ(a->prev, nullptr);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->prev, a);
  // The list becomes a, c, b. Four links change, including the `prev` of the old successor, which
  // is easily forgotten.
  stmtInsertAfter(a, c);
  EXPECT_EQ(a->next, c);
  EXPECT_EQ(c->prev, a);
  EXPECT_EQ(c->next, b);
  EXPECT_EQ(b->prev, c);
  // Frees all three statements, since b and c now hang on a.
  stmtFreeList(a);
}

TEST_F(LowLevelTest, CopyIsDeepAndGivesEachNodeItsOwnMatcherState) {
  pcodell_t *l = cnst(CONST_UCHAR, 3, t_uchar());
  pcodell_t *r = value(t_uchar());
  pcodell_t *add = ll_add(l, r, 4, "t.c");
  // A stand-alone block plays the matcher state. It comes from malloc because releasing the node
  // frees it.
  add->state = std::malloc(8);
  pcodell_t *copy = pcodell_copy(add);
  EXPECT_NE(copy, add);
  EXPECT_NE(copy->left, add->left);
  EXPECT_EQ(copy->left->data.expr.cnst.value.value.word, 3u);
  // The type is shared between both trees and not copied, so changing it through one would show in
  // the other.
  EXPECT_EQ(copy->type, add->type);
  EXPECT_EQ(copy->state, nullptr);
  EXPECT_EQ(copy->data.expr.cop, B_ADD);
  release(copy);
  release(add); // frees the state too; the sanitizer build would see a double free
}

TEST_F(LowLevelTest, ZeroTestLooksAtTheTypeAndTheValue) {
  // A zero pointer constant does not count as zero, and neither does a non-constant node. Floats
  // are judged by value, so -0.0 counts although its word is not 0.
  struct Case {
    pcodell_t *node;
    int zero;
  } cases[] = {
      {cnst(CONST_UINT, 0, pointer(t_uchar(), RAM_LOC, FAR_RANGE)), 0},
      {cnst(CONST_FLOAT, 0x80000000u, t_flt()), 1}, // -0.0
      {cnst(CONST_FLOAT, 0x3F800000u, t_flt()), 0},
      {cnst(CONST_INT, 0x10000u, t_sint()), 1}, // only the 16 bits count
      {cnst(CONST_UCHAR, 1, t_uchar()), 0},
      {value(t_sint()), 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(isPcodellZero(c.node), c.zero) << c.node->opcode;
    release(c.node);
  }
}

TEST_F(LowLevelTest, MemberOfACallIsNoLvalueAndMemberThroughAnIndirectionInherits) {
  // A structure returned by a call.
  pcodell_t *call = pcodell_create(I_CALLX, nullptr, nullptr, 1, "t.c");
  // The mark depends on the object beneath the member. A call result is no storage that can be
  // assigned to, so the indirection over it stays unmarked.
  pcodell_t *m1 = pcodell_create(I_MEMBERRAM16, call, nullptr, 1, "t.c");
  pcodell_t *i1 = ll_indir(m1, 2, RAM_LOC, FAR_RANGE);
  EXPECT_EQ(i1->opcode, I_IND16RAM16);
  EXPECT_EQ(i1->flags & LL_FLAG_IS_LVALUE, 0);

  // A structure read through a pointer: an lvalue.
  pcodell_t *inner = ll_indir(value(pointer(t_sint(), RAM_LOC, FAR_RANGE)), 6, RAM_LOC, FAR_RANGE);
  // Comparing the masked flags with 1 also fixes the mark as the lowest bit.
  EXPECT_EQ(inner->flags & LL_FLAG_IS_LVALUE, 1);
  pcodell_t *m2 = pcodell_create(I_MEMBERRAM16, inner, nullptr, 1, "t.c");
  pcodell_t *i2 = ll_indir(m2, 1, RAM_LOC, NEAR_RANGE);
  EXPECT_EQ(i2->opcode, I_IND8RAM8);
  EXPECT_EQ(i2->flags & LL_FLAG_IS_LVALUE, 1);

  // The same with the inner bit cleared.
  inner->flags = 0;
  set_pcodell_lvalue(i2);
  EXPECT_EQ(i2->flags & LL_FLAG_IS_LVALUE, 0);
  release(i1);
  release(i2);
}

// Runs the dump of a tree and returns what it printed.
static std::string dump(const pcodell_t *tree) {
  StdoutCapture capture;
  pcodell_dbg_dump_tree(tree);
  return capture.take();
}

TEST_F(LowLevelTest, DumpShowsSubOperatorsConstantsByCodeAndNesting) {
  pcodell_t *or16 = ll_bitwise_or(value(t_sint()), value(t_sint()), 12, "t.c");
  or16->left->data.expr.var.sym = nullptr;
  EXPECT_EQ(dump(or16), "  12: I_cop16(B_OR)\n"
                        "   1:     I_IDRAM16()\n"
                        "   1:     I_IDRAM16()\n");
  release(or16);

  pcodell_t *addf = ll_add(value(t_flt()), value(t_flt()), 3, "t.c");
  // Thirteen characters are the complete first line, so a sub-operator printed after I_ADDF would
  // fail here.
  EXPECT_EQ(dump(addf).substr(0, 13), "   3: I_ADDF\n");
  release(addf);

  pcodell_t *minus_one = cnst(CONST_SCHAR, 0xFF, t_schar());
  EXPECT_EQ(dump(minus_one), "   1: I_CNST8(-1)\n");
  // The word stays 0xFF; changing just the code turns the printed -1 into 255.
  minus_one->data.expr.cnst.value.type = CONST_UCHAR;
  EXPECT_EQ(dump(minus_one), "   1: I_CNST8(255)\n");
  release(minus_one);

  pcodell_t *pointer_zero = cnst(CONST_UINT, 0, pointer(t_uchar(), RAM_LOC, FAR_RANGE));
  // A constant of pointer type is printed without its value.
  EXPECT_EQ(dump(pointer_zero), "   1: I_CNST16\n");
  release(pointer_zero);

  pcodell_t *half = cnst(CONST_FLOAT, 0x3F000000u, t_flt());
  EXPECT_EQ(dump(half), "   1: I_CNSTF(0.500000)\n");
  release(half);

  // Opcode 7 is outside the table and gives the error mark. The line number is wider than its four
  // columns and must not be cut.
  pcodell_t *bad = pcodell_create(7, nullptr, nullptr, 100000, "t.c");
  EXPECT_EQ(dump(bad), "100000: --ERROR--\n");
  release(bad);
}

// The dump of a tree the code generator cannot reduce stops at its byte
// limit with "...": a sum of 3000 terms would print about 18 MB whole. A
// small tree prints exactly as the full dump does.
TEST_F(LowLevelTest, BoundedDumpStopsAtItsLimitAndOtherwiseMatchesTheFullDump) {
  // The sum leans to the left, one level per term, and each level is indented further, so the full
  // dump grows with the square of the depth.
  pcodell_t *sum = value(t_sint());
  for (int i = 1; i < 3000; ++i)
    sum = pcodell_create(I_cop16, sum, value(t_sint()), 3, "t.c");
  auto bounded = [](const pcodell_t *tree, size_t limit) {
    StdoutCapture capture;
    pcodell_dbg_dump_tree_bounded(tree, limit);
    return capture.take();
  };
  std::string cut = bounded(sum, 4096);
  // The limit applies to the tree's own lines; the closing mark and its newline add 4 bytes.
  EXPECT_LE(cut.size(), 4096u + 4u);
  ASSERT_GE(cut.size(), 4u);
  EXPECT_EQ(cut.substr(cut.size() - 4), "...\n");
  std::string head = cut.substr(0, cut.size() - 4);
  EXPECT_EQ(dump(sum).compare(0, head.size(), head), 0);
  // Only whole lines are printed, so the slack of 200 has to cover a line that no longer fitted.
  EXPECT_GT(head.size(), 4096u - 200u) << "the limit is used up to the last whole line";

  pcodell_t *small = ll_bitwise_or(value(t_sint()), value(t_sint()), 2, "t.c");
  EXPECT_EQ(bounded(small, 4096), dump(small));
  release(small);
  release(sum);
}

TEST_F(LowLevelTest, DumpNamesLabelsAndIdentifiers) {
  symbol_t label{};
  label.name = const_cast<char *>("___if_lbl00003");
  symbol_t var{};
  var.name = const_cast<char *>("x");
  var.data.var.type = t_sint();
  pcodell_t *ident = ll_ident(&var, 5, "t.c");
  ident->type = t_sint();
  pcodell_t *test = ll_test(ident, 5, "t.c");
  pcodell_t *jump = ll_if_statement(test, &label, 5, "t.c");
  // A jump prints its target label and an identifier its variable, each taken from the symbol's
  // name.
  EXPECT_EQ(dump(jump), "   5: I_IF(___if_lbl00003)\n"
                        "   5:     I_TST16\n"
                        "   5:         I_IDRAM16(x)\n");
  // This also frees the test and the identifier below the jump; the symbols are locals and stay
  // usable for the label that follows.
  release(jump);
  pcodell_t *lab = ll_label(&label, 6, "t.c");
  EXPECT_EQ(dump(lab), "   6: I_LABEL(___if_lbl00003)\n");
  release(lab);
}
