// In-line assembly records and the evaluation of their operand expressions.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/cerror.h"
#include "hltree_support.h"

namespace {

// Runs each test from a zero error count. The tests build expression trees with the grammar's own
// builder functions, pass them through s_resolve, and compare the symbol name, value, error count
// and printed diagnostics that come back.
class HlAsm : public testing::Test {
protected:
  void SetUp() override { cerror_reset_for_tests(); }
};

// A copy of what the resolver left in the operand record, so it stays usable after that record is
// freed.
struct Resolved {
  std::string name; // empty when the operand names no symbol
  int32_t value;
  uint32_t errors;
  std::string out;
};

// Resolves one operand expression into a fresh record.
Resolved s_resolve(pcodehl *expression) {
  // Resetting here makes `errors` count this expression alone, even when a test resolves several.
  // The tree is built before the call, so errors raised while building it are not counted.
  cerror_reset_for_tests();
  operandhl *op = new_operandhl();
  testing::internal::CaptureStdout();
  resolve_asm_constant_expression(op, expression);
  // The name is copied into a std::string here, before the record's own text is freed below.
  // Reading the captured output also ends the capture, which must happen before the next call
  // starts another.
  Resolved r{op->name != nullptr ? op->name : "", op->value, get_error_count(),
             testing::internal::GetCapturedStdout()};
  EXPECT_EQ(op->symbol, nullptr);
  EXPECT_EQ(op->next, nullptr);
  std::free(op->name);
  std::free(op);
  return r;
}

pcodehl *add(pcodehl *a, pcodehl *b) { return additive_expression(a, b, '+', 1, "t.c"); }
pcodehl *sub(pcodehl *a, pcodehl *b) { return additive_expression(a, b, '-', 1, "t.c"); }
// `c` is the operator's character: '*', '/' or '%'.
pcodehl *mul(pcodehl *a, pcodehl *b, int c) { return multiplicative_expression(a, b, c, 1, "t.c"); }
pcodehl *neg(pcodehl *a) { return unary_expression(a, '-', 1, "t.c"); }
pcodehl *cast(pcodehl *a) {
  typehl *t = new_typehl();
  typehl_append(t, new_typenodehl(HT_CHAR));
  return explicit_cast_expression(a, t, 1, "t.c");
}

// A symbol names the operand when it stands alone or directly on the left of + or -; the rest must
// be constant and becomes the offset.
TEST_F(HlAsm, SymbolPlusOrMinusAConstant) {
  Resolved r = s_resolve(add(ident("sym"), int_const(3)));
  EXPECT_EQ(r.name, "sym");
  EXPECT_EQ(r.value, 3);
  EXPECT_EQ(r.errors, 0u);

  // The right side may itself be an expression: 2 * 4 is 8, and the subtraction stores it as -8.
  r = s_resolve(sub(ident("sym"), mul(int_const(2), int_const(4), '*')));
  EXPECT_EQ(r.name, "sym");
  EXPECT_EQ(r.value, -8);

  r = s_resolve(cast(ident("port")));
  EXPECT_EQ(r.name, "port");
  EXPECT_EQ(r.value, 0);

  r = s_resolve(cast(add(ident("port"), int_const(1))));
  EXPECT_EQ(r.name, "port") << "a cast at the top is skipped";
  EXPECT_EQ(r.value, 1);
}

// In other places an identifier is evaluated as a constant: it is reported, counts as 0, and
// evaluation goes on, so 3 + sym still gives 3.
TEST_F(HlAsm, SymbolElsewhereIs1253) {
  Resolved r = s_resolve(add(int_const(3), ident("sym")));
  EXPECT_EQ(r.name, "");
  EXPECT_EQ(r.value, 3) << "the identifier counts 0";
  EXPECT_EQ(r.errors, 1u);
  EXPECT_NE(r.out.find("[1253] constant operand expected"), std::string::npos) << r.out;

  r = s_resolve(sizeof_expression_expression(ident("x"), 1, "t.c"));
  EXPECT_EQ(r.errors, 1u);
  EXPECT_EQ(r.value, 0);

  // The left operand of the outer + is the sum a + 1 and not an identifier, so `a` is evaluated as
  // a constant and reported once.
  r = s_resolve(add(add(ident("a"), int_const(1)), int_const(2)));
  EXPECT_EQ(r.name, "") << "only a symbol directly on the left names the operand";
  EXPECT_EQ(r.errors, 1u);
}

TEST_F(HlAsm, ConstantArithmeticIn32BitsWithWrapAround) {
  struct Case {
    const char *what;
    pcodehl *expr;
    int32_t value;
  };
  // Some values worth tracing: a shift count uses its low five bits, so 33 shifts by 1 and gives
  // 2. Division truncates toward zero, so -7 / 2 is -3 with remainder -1. A signed char 0xFF is
  // 255 - 256 = -1. In the bitwise case 6 & 3 is 2, 8 ^ 1 is 9, and 2 | 9 is 11. INT_MIN divided
  // by -1 has no 32-bit result and is undefined in plain C++, so the evaluator has to handle it
  // apart; the expected quotient is INT_MIN and the remainder 0.
  const Case cases[] = {
      {"nested casts", cast(cast(int_const(5))), 5},
      {"1 << 33", shift_expression(int_const(1), int_const(33), 265, 1, "t.c"), 2},
      {"-7 / 2", mul(neg(int_const(7)), int_const(2), '/'), -3},
      {"-7 % 2", mul(neg(int_const(7)), int_const(2), '%'), -1},
      {"-8 >> 1", shift_expression(neg(int_const(8)), int_const(1), 266, 1, "t.c"), -4},
      {"unsigned char 255", typed_const(1, 255), 255},
      {"signed char 0xFF", typed_const(0, 0xFF), -1},
      {"short long sign", typed_const(4, 0xFF800000u), -8388608},
      {"INT_MAX + 1 wraps", add(typed_const(6, 0x7FFFFFFF), int_const(1)), INT32_MIN},
      {"INT_MIN * -1 wraps", mul(typed_const(6, 0x80000000u), neg(int_const(1)), '*'), INT32_MIN},
      {"INT_MIN / -1", mul(typed_const(6, 0x80000000u), neg(int_const(1)), '/'), INT32_MIN},
      {"INT_MIN % -1", mul(typed_const(6, 0x80000000u), neg(int_const(1)), '%'), 0},
      {"-INT_MIN", neg(typed_const(6, 0x80000000u)), INT32_MIN},
      {"~0", unary_expression(int_const(0), '~', 1, "t.c"), -1},
      {"!5", unary_expression(int_const(5), '!', 1, "t.c"), 0},
      {"+4", unary_expression(int_const(4), '+', 1, "t.c"), 4},
      {"6 & 3 | 8 ^ 1",
       binary_bitwise_expression(binary_bitwise_expression(int_const(6), int_const(3), '&', 1, "t.c"),
                                 binary_bitwise_expression(int_const(8), int_const(1), '^', 1, "t.c"), '|', 1,
                                 "t.c"),
       11},
      {"-1 < 1 signed", comparison_expression(neg(int_const(1)), int_const(1), '<', 1, "t.c"), 1},
      {"2 >= 3", comparison_expression(int_const(2), int_const(3), 268, 1, "t.c"), 0},
      {"3 == 3", comparison_expression(int_const(3), int_const(3), 269, 1, "t.c"), 1},
      {"2 && 3", logical_expression(int_const(2), int_const(3), 271, 1, "t.c"), 1},
      {"0 || 0", logical_expression(int_const(0), int_const(0), 272, 1, "t.c"), 0},
  };
  // No case contains a symbol, so the name must stay empty, and wrap-around must not count as an
  // error.
  for (const Case &c : cases) {
    Resolved r = s_resolve(c.expr);
    EXPECT_EQ(r.value, c.value) << c.what;
    EXPECT_EQ(r.name, "") << c.what;
    EXPECT_EQ(r.errors, 0u) << c.what << r.out;
  }
}

TEST_F(HlAsm, LogicalOperatorsSkipTheUndecidingOperand) {
  // The identifier on the right is never evaluated, so no 1253.
  Resolved r = s_resolve(logical_expression(int_const(0), ident("x"), 271, 1, "t.c"));
  EXPECT_EQ(r.value, 0);
  EXPECT_EQ(r.errors, 0u);
  // A nonzero left side decides ||, so the identifier is skipped here too.
  r = s_resolve(logical_expression(int_const(1), ident("x"), 272, 1, "t.c"));
  EXPECT_EQ(r.value, 1);
  EXPECT_EQ(r.errors, 0u);
  // Counter-check: 1 does not decide &&, so the identifier is evaluated and reported.
  r = s_resolve(logical_expression(int_const(1), ident("x"), 271, 1, "t.c"));
  EXPECT_EQ(r.errors, 1u);
}

// The error does not abort the evaluation: the resolver returns normally with 0, for the remainder
// as well as the quotient.
TEST_F(HlAsm, DivisionByZeroIsReportedAndGivesZero) {
  for (int op : {'/', '%'}) {
    Resolved r = s_resolve(mul(int_const(7), int_const(0), op));
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.errors, 1u);
    EXPECT_NE(r.out.find("[1104] division by zero in constant expression"), std::string::npos) << r.out;
  }
}

// The mnemonic and label texts are passed as heap copies, while the file name is a literal, so
// releasing the records must leave the file name alone.
TEST_F(HlAsm, InstructionAndLabelRecords) {
  operandhl *op = new_operandhl();
  resolve_asm_constant_expression(op, int_const(0x12));
  ilist *inst = asmInstruction(heap_text("MOVLW"), op, 14, "a.c");
  EXPECT_EQ(inst->type, INST_HINST);
  EXPECT_STREQ(inst->text, "MOVLW");
  // The record takes the operand by pointer, not as a copy, so the test does not free `op` itself.
  EXPECT_EQ(inst->operands, op);
  EXPECT_EQ(op->value, 0x12);
  EXPECT_EQ(inst->line, 14);
  EXPECT_STREQ(inst->file, "a.c");
  EXPECT_EQ(inst->label, nullptr);
  ilist *label = asmLabel(heap_text("loop"));
  EXPECT_EQ(label->type, LABEL_HINST);
  EXPECT_STREQ(label->text, "loop");
  // A label record carries no source position, unlike an instruction.
  EXPECT_EQ(label->line, 0);
  EXPECT_EQ(label->file, nullptr);
  EXPECT_EQ(label->operands, nullptr);
  // Linked into one chain so that the single ilist_free call below covers both records.
  label->next = inst;
  ilist_free(label);
}

} // namespace
