// Node shapes of the expression and statement builders, operator selection,
// the debug print and the release of large trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/cerror.h"
#include "front/pcodehl_store.h"
#include "hltree_support.h"

namespace {

// Builds an argument list of n identifiers a0, a1, ... as the grammar does.
pcodehl *s_args(int n) {
  // With n of 0 the loop never runs and the result stays null, not the H_NOP that a call without
  // arguments is given further down.
  pcodehl *list = nullptr;
  // Each pass hands the chain so far back to the builder, which adds the new identifier behind the
  // earlier ones. For n of 3 the chain reads a0, a1, a2, H_NOP from the head.
  for (int i = 0; i < n; ++i)
    list = argument_expression(list, ident(("a" + std::to_string(i)).c_str()), 1, "t.c");
  return list;
}

TEST(HlNodes, ArgumentsChainInSourceOrderEndedByNop) {
  pcodehl *f = ident("f");
  pcodehl *call = call_expression(f, s_args(3), 2, "t.c");
  ASSERT_EQ(call->opcode, H_CALL);
  EXPECT_EQ(call->left, f);
  // The mark is set by call_expression, through the pointer kept in f; ident alone leaves word 1
  // at 0, as the check of h below shows.
  EXPECT_EQ(f->value.w[1], 1) << "a called identifier is marked";

  // Each H_ARG has its argument on the left and the rest of the chain on the right, so three steps
  // to the right end on the terminator. The asserts on the opcodes stop the walk before it follows
  // the kids of a wrong node.
  const pcodehl *arg = call->right;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(arg->opcode, H_ARG) << i;
    ASSERT_EQ(arg->left->opcode, H_IDENT);
    EXPECT_EQ(name_of(arg->left), "a" + std::to_string(i));
    arg = arg->right;
  }
  EXPECT_EQ(arg->opcode, H_NOP);
  EXPECT_EQ(arg->left, nullptr);
  EXPECT_EQ(arg->right, nullptr);
  // The callee and the arguments are kids of the call by now, so this one release covers them;
  // freeing f as well would free it twice.
  hl_free_ast(call);

  // No arguments: the grammar passes an H_NOP, which stays the right kid;
  // an identifier that is only read is not marked.
  pcodehl *g = ident("g");
  pcodehl *empty = call_expression(g, new_pcodehl(H_NOP, nullptr, nullptr, 3, "t.c"), 3, "t.c");
  EXPECT_EQ(empty->right->opcode, H_NOP);
  pcodehl *read = ident("h");
  EXPECT_EQ(read->value.w[1], 0);
  hl_free_ast(empty);
  hl_free_ast(read);
}

// The builder takes the new statement before the list so far, yet puts the list on the left and
// the new statement on the right. Two calls therefore give ((s1 s2) s3), and the last statement is
// found directly under the root.
TEST(HlNodes, StatementListsNestToTheLeft) {
  pcodehl *s1 = break_statement(1, "t.c");
  pcodehl *s2 = continue_statement(2, "t.c");
  pcodehl *s3 = return_statement(int_const(0), 3, "t.c");
  pcodehl *list = s1; // one statement is just that statement
  list = pcodehl_head_list(H_STMTLST, s2, list, 2, "t.c");
  list = pcodehl_head_list(H_STMTLST, s3, list, 3, "t.c");
  ASSERT_EQ(list->opcode, H_STMTLST);
  EXPECT_EQ(list->right, s3);
  ASSERT_EQ(list->left->opcode, H_STMTLST);
  EXPECT_EQ(list->left->left, s1);
  EXPECT_EQ(list->left->right, s2);
  EXPECT_EQ(s3->left->opcode, H_CNST);
  hl_free_ast(list);
}

TEST(HlNodes, InitializerListHasFirstElementDeepestWithNop) {
  pcodehl *e1 = int_const(1), *e2 = int_const(2), *e3 = int_const(3);
  // Only the first call pairs an element with an H_NOP: e1 goes left and the H_NOP right. Later
  // calls put the list so far on the left and the new element on the right, which gives (((e1 NOP)
  // e2) e3).
  pcodehl *list = initializer_list(e1, new_pcodehl(H_NOP, nullptr, nullptr, 1, "t.c"), 1, "t.c");
  list = initializer_list(list, e2, 1, "t.c");
  list = initializer_list(list, e3, 1, "t.c");
  list->value.w[0] |= 1; // the grammar marks the braced list
  ASSERT_EQ(list->opcode, H_ILIST);
  EXPECT_EQ(list->value.w[0] & 1, 1);
  EXPECT_EQ(list->right, e3);
  ASSERT_EQ(list->left->opcode, H_ILIST);
  // The mark belongs to the outermost node alone, so the lists nested inside must still hold 0.
  EXPECT_EQ(list->left->value.w[0], 0);
  EXPECT_EQ(list->left->right, e2);
  ASSERT_EQ(list->left->left->opcode, H_ILIST);
  EXPECT_EQ(list->left->left->left, e1);
  EXPECT_EQ(list->left->left->right->opcode, H_NOP);
  hl_free_ast(list);
}

TEST(HlNodes, OperatorSelectionByCharacterOrToken) {
  struct Case {
    int which; // 0 unary, 1 mul, 2 add, 3 shift, 4 compare, 5 bitwise, 6 logical, 7 assign
    // Operators of one character pass that character; longer ones pass token numbers, here 265 to
    // 282. A code means something only together with its builder: '*' gives H_INDIR from the unary
    // builder and H_MUL from the multiplicative one.
    int code;
    int32_t opcode;
  };
  const Case cases[] = {
      {0, '!', H_LNOT}, {0, '&', H_REF},  {0, '*', H_INDIR}, {0, '+', H_PLUS}, {0, '-', H_MINUS},
      {0, '~', H_BNOT}, {1, '*', H_MUL},  {1, '/', H_DIV},   {1, '%', H_MOD},  {2, '+', H_ADD},
      {2, '-', H_SUB},  {3, 265, H_SHL},  {3, 266, H_SHR},   {4, '<', H_LT},   {4, '>', H_GT},
      {4, 267, H_LTE},  {4, 268, H_GTE},  {4, 269, H_EQ},    {4, 270, H_NE},   {5, '&', H_BAND},
      {5, '^', H_BXOR}, {5, '|', H_BOR},  {6, 271, H_LAND},  {6, 272, H_LOR},  {7, '=', H_ASSIGN},
      {7, 273, H_MULA}, {7, 274, H_DIVA}, {7, 275, H_MODA},  {7, 276, H_ADDA}, {7, 277, H_SUBA},
      {7, 278, H_SHLA}, {7, 279, H_SHRA}, {7, 280, H_ANDA},  {7, 281, H_XORA}, {7, 282, H_ORA},
  };
  for (const Case &c : cases) {
    pcodehl *a = ident("a");
    // A unary node has no right kid, so the null here also serves as the expected value of
    // n->right below.
    pcodehl *b = c.which == 0 ? nullptr : ident("b");
    pcodehl *n = nullptr;
    switch (c.which) {
    case 0:
      n = unary_expression(a, c.code, 4, "u.c");
      break;
    case 1:
      n = multiplicative_expression(a, b, c.code, 4, "u.c");
      break;
    case 2:
      n = additive_expression(a, b, c.code, 4, "u.c");
      break;
    case 3:
      n = shift_expression(a, b, c.code, 4, "u.c");
      break;
    case 4:
      n = comparison_expression(a, b, c.code, 4, "u.c");
      break;
    case 5:
      n = binary_bitwise_expression(a, b, c.code, 4, "u.c");
      break;
    case 6:
      n = logical_expression(a, b, c.code, 4, "u.c");
      break;
    default:
      n = assignment_expression(a, b, c.code, 4, "u.c");
      break;
    }
    EXPECT_EQ(n->opcode, c.opcode) << "builder " << c.which << " code " << c.code;
    EXPECT_EQ(n->left, a);
    EXPECT_EQ(n->right, b);
    EXPECT_EQ(n->line, 4);
    EXPECT_STREQ(n->file, "u.c");
    hl_free_ast(n);
  }
}

TEST(HlNodesDeathTest, UnknownOperatorIsAnInternalError) {
  // In this style the test binary is started again for each death check, instead of running on in
  // a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each code lies outside its own builder's set: '/' exists only as a binary operator, 283 is one
  // past the last assignment token, and '<' is a comparison, not a shift. The operands are built
  // inside the checked statement, so they exist only in the dying process and need no release
  // here.
  EXPECT_DEATH(unary_expression(int_const(1), '/', 1, "t.c"), "Internal compiler error");
  EXPECT_DEATH(assignment_expression(int_const(1), int_const(2), 283, 1, "t.c"), "Internal compiler error");
  EXPECT_DEATH(shift_expression(int_const(1), int_const(2), '<', 1, "t.c"), "Internal compiler error");
}

TEST(HlNodes, StatementShapesAndPositions) {
  // for (;;) body: three nodes at the keyword's position, H_NOP for missing parts.
  pcodehl *body = break_statement(9, "t.c");
  pcodehl *loop = for_statement(nullptr, int_const(1), nullptr, body, 7, "t.c");
  ASSERT_EQ(loop->opcode, H_FORPRE);
  EXPECT_EQ(loop->left->opcode, H_NOP);
  ASSERT_EQ(loop->right->opcode, H_FORCOND);
  EXPECT_EQ(loop->right->left->opcode, H_CNST);
  ASSERT_EQ(loop->right->right->opcode, H_FORPOST);
  EXPECT_EQ(loop->right->right->left->opcode, H_NOP);
  EXPECT_EQ(loop->right->right->right, body);
  EXPECT_EQ(loop->right->line, 7);
  EXPECT_EQ(loop->right->right->line, 7);
  hl_free_ast(loop);

  // if/else: the H_ELSE carries the position of the keyword.
  pcodehl *ife = if_else_statement(ident("c"), break_statement(2, "a.c"), continue_statement(4, "a.c"), 2, "a.c",
                                   3, "b.h");
  ASSERT_EQ(ife->opcode, H_IFE);
  ASSERT_EQ(ife->right->opcode, H_ELSE);
  EXPECT_EQ(ife->right->line, 3);
  EXPECT_STREQ(ife->right->file, "b.h");
  EXPECT_EQ(ife->right->left->opcode, H_BREAK);
  EXPECT_EQ(ife->right->right->opcode, H_CONTINUE);
  hl_free_ast(ife);

  // An empty block: H_NOP kids at the opening position, closing position in words 0 and 1.
  pcodehl *block = compound_statement(nullptr, nullptr, 10, "x.c", 12, "y.c");
  ASSERT_EQ(block->opcode, H_CSTMT);
  EXPECT_EQ(block->left->opcode, H_NOP);
  EXPECT_EQ(block->right->opcode, H_NOP);
  EXPECT_EQ(block->left->line, 10);
  EXPECT_EQ(block->value.w[0], 12);
  EXPECT_STREQ(semval_ptr<char>(block->value, 1), "y.c");
  hl_free_ast(block);

  // Labels, case, default, goto, conditional, member access.
  pcodehl *lab = label_statement(break_statement(1, "t.c"), heap_text("out"), 1, "t.c");
  EXPECT_EQ(lab->opcode, H_LABEL);
  EXPECT_EQ(name_of(lab), "out");
  // The case node puts its constant on the left and takes the labelled statement as its right kid,
  // so lab is released through cs from here on.
  pcodehl *cs = case_label_statement(lab, int_const(3), 1, "t.c");
  EXPECT_EQ(cs->left->opcode, H_CNST);
  EXPECT_EQ(cs->right, lab);
  // A goto keeps its target in an identifier node on the left, while a label holds the name in its
  // own word 0.
  pcodehl *jump = goto_statement(heap_text("out"), 1, "t.c");
  ASSERT_EQ(jump->left->opcode, H_IDENT);
  EXPECT_EQ(name_of(jump->left), "out");
  pcodehl *cond = conditional_expression(ident("c"), int_const(1), int_const(2), 1, "t.c");
  EXPECT_EQ(cond->right->opcode, H_CONDSEP);
  pcodehl *mem = member_access_expression(ident("s"), heap_text("m"), 0, 1, "t.c");
  EXPECT_EQ(mem->value.w[1], 0);
  EXPECT_EQ(name_of(mem), "m");
  // Joining the loose pieces into one list lets a single release free them all.
  pcodehl *all = pcodehl_head_list(H_STMTLST, jump, cs, 1, "t.c");
  all = pcodehl_head_list(H_STMTLST, cond, all, 1, "t.c");
  all = pcodehl_head_list(H_STMTLST, mem, all, 1, "t.c");
  hl_free_ast(all);
}

TEST(HlNodes, PrintAstShowsPrefixOrderWithIndentation) {
  pcodehl *sum = additive_expression(ident("a"), int_const(2), '+', 1, "t.c");
  pcodehl *ret = return_statement(sum, 12, "main.c");
  // No opcode has the number 999, so the printer has to fall back to its error text and go on.
  pcodehl *odd = new_pcodehl(999, nullptr, nullptr, 3, "t.c");
  // The node odd is passed first and so becomes the right kid; the return statement is printed
  // before it.
  pcodehl *list = pcodehl_head_list(H_STMTLST, odd, ret, 12, "main.c");

  // Capturing must start before the print and ends with the fetch, which also gives stdout back to
  // the test runner.
  testing::internal::CaptureStdout();
  hl_print_ast(list);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "    main.c:  12: H_STMTLST\n"
                 "    main.c:  12:     H_RETURN\n"
                 "       t.c:   1:         H_ADD\n"
                 "       t.c:   1:             H_IDENT\n"
                 "       t.c:   1:             H_CNST\n"
                 "       t.c:   3:     --ERRROR--\n");
  hl_free_ast(list);
}

TEST(HlNodes, OpcodeNamesCoverEveryCodeInOrder) {
  // The table is in step with the opcodes: entry i describes H_NOP + i. A new opcode needs its row
  // at the same place, or every later row fails here.
  for (int i = 0; i < OPCODENAMES_SZ; ++i)
    EXPECT_EQ(opcodenames[i].code, H_NOP + i);
  EXPECT_STREQ(hl_opcode_name(H_NOP), "H_NOP");
  EXPECT_STREQ(hl_opcode_name(H_DEF), "H_DEF");
  EXPECT_STREQ(hl_opcode_name(H_ITTYPE), "H_ITTYPE");
  EXPECT_EQ(hl_opcode_name(H_ITTYPE + 1), nullptr);
}

// A statement that owns every kind of payload the tree can hold.
pcodehl *s_rich_statement(int i) {
  pcodehl *str = string_literal_expression(heap_text("text"), 4, i, "big.c");
  typehl *cast_type = new_typehl();
  typehl_append(cast_type, new_typenodehl(HT_POINTER));
  typehl_append(cast_type, new_typenodehl(HT_CHAR));
  pcodehl *cast = explicit_cast_expression(str, cast_type, i, "big.c");
  pcodehl *call = call_expression(ident("f"), argument_expression(nullptr, cast, i, "big.c"), i, "big.c");
  // The cast node already owns cast_type, so the sizeof node gets a copy; with a shared list both
  // nodes would release the same words.
  pcodehl *size = sizeof_type_expression(typehl_copy(cast_type), i, "big.c");
  pcodehl *expr = comma_expression(call, size, i, "big.c");
  operandhl *op = new_operandhl();
  // The sum is folded into the operand as the name "sym" and the value 1, and its nodes do not
  // outlive the call: a later test finds no live nodes once the statement is released.
  resolve_asm_constant_expression(op, additive_expression(ident("sym"), int_const(1), '+', i, "big.c"));
  ilist *asm_lines = asmLabel(heap_text("here"));
  asm_lines->next = asmInstruction(heap_text("movlw"), op, i, "big.c");
  pcodehl *asm_node = new_pcodehl(H_ASM, nullptr, nullptr, i, "big.c");
  // The records are not tree nodes. They hang on word 0 of the H_ASM node, label first and
  // instruction behind it.
  semval_set_ptr(asm_node->value, 0, asm_lines);
  pcodehl *both = pcodehl_head_list(H_STMTLST, asm_node, expr, i, "big.c");
  pcodehl *labelled = label_statement(both, heap_text("l"), i, "big.c");
  return enumerated_label_statement(labelled, heap_text("E1"), i, "big.c");
}

TEST(HlNodes, FreeingALargeTreeReleasesEverything) {
  // Deep enough that a recursive release would need a very deep stack; the
  // sanitizer build checks that nothing leaks and nothing is freed twice.
  pcodehl *list = nullptr;
  for (int i = 0; i < 200000; ++i) {
    // Every fiftieth statement is a rich one, 4000 in all; the rest are plain breaks that only add
    // depth on the left side.
    pcodehl *s = i % 50 == 0 ? s_rich_statement(i) : break_statement(i, "big.c");
    list = list == nullptr ? s : pcodehl_head_list(H_STMTLST, s, list, i, "big.c");
  }
  pcodehl *body = compound_statement(nullptr, list, 1, "big.c", 2, "big.c");
  pcodehl *fn = new_pcodehl(H_FUNCT, new_pcodehl(H_NOP, nullptr, nullptr, 1, "big.c"), body, 1, "big.c");
  // The name is a heap copy because the function node releases it along with itself.
  semval_set_ptr(fn->value, 0, heap_text("main"));
  hl_free_ast(fn);
  hl_free_ast(nullptr);
  SUCCEED();
}

TEST(HlNodes, ReleasingATranslatedTreeKeepsOnlyTheAssemblyRecords) {
  // The code made of in-line assembly reads its records after the tree is
  // gone: every one must come out whole, and be all that is left.
  pcodehl *list = nullptr;
  for (int i = 0; i < 5; ++i) {
    pcodehl *s = s_rich_statement(i + 1);
    // The arguments are the other way round than in the test above, so the new statement goes left
    // and the list right, and this tree grows to the right.
    list = list == nullptr ? s : pcodehl_head_list(H_STMTLST, list, s, i, "big.c");
  }
  // Word 0 is left empty here, so this node must add nothing to kept: the count below stays at 5,
  // not 6.
  pcodehl *empty_asm = new_pcodehl(H_ASM, nullptr, nullptr, 9, "big.c");
  list = pcodehl_head_list(H_STMTLST, list, empty_asm, 9, "big.c");
  std::vector<ilist *> kept;
  hl_free_ast_keeping_assembly(list, kept);
  EXPECT_EQ(hl_store_live_nodes(), 0u);
  ASSERT_EQ(kept.size(), 5u);
  std::vector<int32_t> lines;
  for (ilist *record : kept) {
    EXPECT_EQ(record->type, LABEL_HINST);
    EXPECT_STREQ(record->text, "here");
    ASSERT_NE(record->next, nullptr);
    EXPECT_STREQ(record->next->text, "movlw");
    ASSERT_NE(record->next->operands, nullptr);
    EXPECT_STREQ(record->next->operands->name, "sym");
    EXPECT_EQ(record->next->operands->value, 1);
    lines.push_back(record->next->line);
  }
  // The test does not depend on the order in which the records are collected, only on each line
  // turning up once.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // Kept records belong to the caller, who has to free them.
  for (ilist *record : kept)
    ilist_free(record);
  // A release that keeps nothing frees the records with the tree again.
  pcodehl *again = s_rich_statement(7);
  hl_free_ast(again);
  EXPECT_EQ(hl_store_live_nodes(), 0u);
}

} // namespace
