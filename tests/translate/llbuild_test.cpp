// Operator choice and constant folding of the low-level builders, sizes and
// the smallest constant codes.
#include <cmath>
#include <functional>

#include "ll_fixture.h"
#include "symbols/initializer.h"
#include "symbols/symtbl.h"

using binary_builder = pcodell_t *(*)(pcodell_t *, pcodell_t *, int32_t, const char *);

// One row builds two constants from words `a` and `b` and folds them with `build`. `code` serves
// twice: it labels the left operand, and it is the code the result must still have. `type` is a
// function and not a ready type, so each operand gets a type node of its own and a builder that
// changes one cannot disturb the other.
struct FoldCase {
  const char *what;
  binary_builder build;
  uint32_t code;
  uint32_t a, b;
  type_t *(*type)();
  uint32_t expected_word;
};

// Folds of two constants of one type: the result keeps the left operand's
// code and the position of the call.
TEST_F(LowLevelTest, FoldingWrapsByWidthAndNeverTraps) {
  // Words are bit patterns at the operand's width, not signed numbers. In the signed 24-bit rows
  // 0xFFFFF6 is -10, so dividing by 3 gives -3, stored as 0xFFFFFD, with remainder -1, stored as
  // 0xFFFFFF: the quotient is cut toward zero and the remainder takes the dividend's sign. The
  // right shift takes 0xFFF8 as 65528 and gives 32764, so no sign bit is copied in although the
  // type is signed.
  const FoldCase cases[] = {
      {"7 / 0 stays 7", ll_div, CONST_INT, 7, 0, t_sint, 7},
      {"7 % 0 stays 7", ll_mod, CONST_INT, 7, 0, t_sint, 7},
      {"-8 >> 1 is logical", ll_shift_right, CONST_INT, 0xFFF8, 1, t_sint, 32764},
      {"1 << 33 counts modulo 32", ll_shift_left, CONST_INT, 1, 33, t_sint, 2},
      {"char sum wraps", ll_add, CONST_UCHAR, 200, 100, t_uchar, 44},
      {"int difference wraps", ll_sub, CONST_UINT, 1, 2, t_uint, 0xFFFF},
      {"24-bit product masked", ll_mul, CONST_SHORTLONG, 0x800000, 2, t_sshortlong, 0},
      {"signed char quotient", ll_div, CONST_SCHAR, 0xF9, 2, t_schar, 0xFD},  // -7/2 = -3
      {"signed char remainder", ll_mod, CONST_SCHAR, 0xF9, 2, t_schar, 0xFF}, // -7%2 = -1
      {"unsigned char quotient", ll_div, CONST_UCHAR, 0xF9, 2, t_uchar, 0x7C},
      {"24-bit signed quotient", ll_div, CONST_SHORTLONG, 0xFFFFF6, 3, t_sshortlong, 0xFFFFFD},
      {"24-bit signed remainder", ll_mod, CONST_SHORTLONG, 0xFFFFF6, 3, t_sshortlong, 0xFFFFFF},
      {"INT_MIN / -1", ll_div, CONST_LONG, 0x80000000u, 0xFFFFFFFFu, t_slong, 0x80000000u},
      {"INT_MIN % -1", ll_mod, CONST_LONG, 0x80000000u, 0xFFFFFFFFu, t_slong, 0},
      {"-32768 / -1 in int", ll_div, CONST_INT, 0x8000, 0xFFFF, t_sint, 0x8000},
      {"unsigned long quotient", ll_div, CONST_ULONG, 0xFFFFFFFFu, 16, t_ulong, 0x0FFFFFFFu},
      {"xor of 24-bit words", ll_bitwise_xor, CONST_SHORTLONG, 0xFF0000, 0x00FF00, t_sshortlong, 0xFFFF00},
      {"and", ll_bitwise_and, CONST_UINT, 0x1234, 0x0FF0, t_uint, 0x0230},
      {"or", ll_bitwise_or, CONST_UCHAR, 0x12, 0x81, t_uchar, 0x93},
      {"long shift left keeps 32 bits", ll_shift_left, CONST_ULONG, 0x80000001u, 1, t_ulong, 2},
      {"24-bit shift left masked", ll_shift_left, CONST_USHORTLONG, 0x800001, 4, t_sshortlong, 0x000010},
  };
  for (const FoldCase &c : cases) {
    // A shift count is an unsigned char whatever is being shifted; the other operators get two
    // operands of one type.
    type_t *count_type = (c.build == ll_shift_left || c.build == ll_shift_right) ? t_uchar() : c.type();
    uint32_t count_code = c.code;
    // The count's code must agree with its type. A row shifting an int would otherwise label its
    // unsigned char count CONST_INT.
    if (count_type->data.bt == BT_CHAR && c.type()->data.bt != BT_CHAR)
      count_code = CONST_UCHAR;
    pcodell_t *l = cnst(c.code, c.a, c.type());
    pcodell_t *r = cnst(count_code, c.b, count_type);
    pcodell_t *folded = c.build(l, r, 9, "f.c");
    // This has to stop the test on failure, because the word and code read below mean something
    // only in a constant node.
    ASSERT_TRUE(is_pcodell_constant(folded)) << c.what;
    EXPECT_EQ(word_of(folded), c.expected_word) << c.what;
    EXPECT_EQ(code_of(folded), c.code) << c.what;
    // Only the result is released. Both operands were handed to the builder, and releasing them
    // here as well could free a node twice.
    release(folded);
  }
  // The count covers all rows, so division and remainder by zero must fold without reporting an
  // error.
  EXPECT_EQ(get_error_count(), 0u);
}

TEST_F(LowLevelTest, FoldsOfNarrowValuesKeepTheBitsAboveTheirWidth) {
  // A char constant whose value word carries bits above its byte keeps them.
  pcodell_t *sum = ll_add(cnst(CONST_UCHAR, 0x1200 | 0xF0, t_uchar()), cnst(CONST_UCHAR, 0x20, t_uchar()), 1,
                          "t.c");
  // Only the low byte takes part in the sum: 0xF0 + 0x20 is 0x110, which leaves 0x10. The 0x12
  // above it stays as it was and the carry does not reach it; a plain sum would give 0x1310.
  EXPECT_EQ(word_of(sum), 0x1210u);
  release(sum);
  pcodell_t *com = cnst(CONST_UCHAR, 0x0F, t_uchar());
  EXPECT_EQ(ll_bitwise_not(com, 1, "t.c"), com); // folded in place
  // Eight bits are inverted, so the upper part of the word stays zero and does not become
  // 0xFFFFFF.
  EXPECT_EQ(word_of(com), 0xF0u);
  release(com);
  pcodell_t *com24 = cnst(CONST_USHORTLONG, 0x0F0000, t_sshortlong());
  // The return value can be ignored because the node itself is changed, as in the char case above.
  ll_bitwise_not(com24, 1, "t.c");
  EXPECT_EQ(word_of(com24), 0xF0FFFFu);
  release(com24);
}

TEST_F(LowLevelTest, FloatFoldsAreSinglePrecision) {
  // A float constant keeps its bit pattern in the value word, hence the conversions at both ends.
  // Dividing by zero gives an infinity here, unlike the integer fold, which leaves the dividend.
  pcodell_t *q = ll_div(cnst(CONST_FLOAT, const_float_bits(7.0f), t_flt()),
                        cnst(CONST_FLOAT, const_float_bits(0.0f), t_flt()), 1, "t.c");
  // An unfolded division would be an I_DIVF node, which has no constant word to read.
  ASSERT_EQ(q->opcode, I_CNSTF);
  EXPECT_TRUE(std::isinf(const_bits_float(word_of(q))));
  release(q);
  pcodell_t *p = ll_mul(cnst(CONST_FLOAT, const_float_bits(1.5f), t_flt()),
                        cnst(CONST_FLOAT, const_float_bits(-2.0f), t_flt()), 1, "t.c");
  // Exact comparison is fine because 1.5, -2.0 and -3.0 all have exact single-precision forms.
  EXPECT_EQ(const_bits_float(word_of(p)), -3.0f);
  release(p);
}

TEST_F(LowLevelTest, ComparesFoldToAnUnsignedCharTruth) {
  // The operands are compared in their own type, so equal words can give different truths: 0xFFFF
  // < 1 is 65535 < 1 as CONST_UINT but -1 < 1 as CONST_INT. Likewise 0x80 > 0x7F is false as
  // signed char, being -128 > 127. The float row has two different words and passes only if values
  // are compared, not bits.
  struct Case {
    binary_builder build;
    uint32_t code;
    uint32_t a, b;
    type_t *(*type)();
    uint32_t truth;
  } cases[] = {
      {ll_less_than, CONST_INT, 3, 5, t_sint, 1},
      {ll_less_than, CONST_UINT, 0xFFFF, 1, t_uint, 0}, // -1 < 1 read unsigned
      {ll_less_than, CONST_INT, 0xFFFF, 1, t_sint, 1},
      {ll_greater_than, CONST_SCHAR, 0x80, 0x7F, t_schar, 0},
      {ll_equal, CONST_ULONG, 5, 5, t_ulong, 1},
      {ll_equal, CONST_FLOAT, 0x80000000u, 0, t_flt, 1}, // -0.0 == 0.0
  };
  for (const auto &c : cases) {
    pcodell_t *r = c.build(cnst(c.code, c.a, c.type()), cnst(c.code, c.b, c.type()), 2, "t.c");
    // The truth is a one-byte constant even when the operands were longs or floats.
    ASSERT_EQ(r->opcode, I_CNST8);
    EXPECT_EQ(code_of(r), CONST_UCHAR);
    EXPECT_EQ(word_of(r), c.truth) << c.a << " " << c.b;
    release(r);
  }
  // Pointers compare without folding only when both are not arithmetic.
  type_t *ptr = pointer(t_uchar(), ROM_LOC, FAR_RANGE);
  // Both operands are constants, yet an operator node must come back. Its width is that of a far
  // program-memory pointer, 24 bits, and the compare is unsigned. The two operands share one type
  // node, which is allowed because `release` passes types to `keep` and does not free them.
  pcodell_t *p = ll_less_than(cnst(CONST_USHORTLONG, 1, ptr), cnst(CONST_USHORTLONG, 2, ptr), 2, "t.c");
  EXPECT_EQ(p->opcode, I_LT24U);
  release(p);
}

TEST_F(LowLevelTest, OperatorsFollowWidthSignednessAndMemory) {
  // None of the operands is constant, so each builder has to choose an operator. Multiply, divide,
  // remainder and the ordered compares name the signedness in the opcode; subtract, equality and
  // shifts name only the width. `ll_assign` goes by its size argument: the same int operands give
  // I_MOV16 for 2 and I_MOVX for 7. A data pointer stepped by 4 still uses the 16-bit form, since
  // the pointer's own width counts and not the step.
  struct Case {
    // A function rather than a finished tree, so that each tree is made in the loop and released
    // right after its check.
    std::function<pcodell_t *()> build;
    int32_t opcode;
  } cases[] = {
      {[] { return ll_mul(value(t_sint()), value(t_sint()), 1, "t.c"); }, I_MUL16S},
      {[] { return ll_mul(value(t_ulong()), value(t_ulong()), 1, "t.c"); }, I_MUL32U},
      {[] { return ll_div(value(t_uchar()), value(t_uchar()), 1, "t.c"); }, I_DIV8U},
      {[] { return ll_mod(value(t_sshortlong()), value(t_sshortlong()), 1, "t.c"); }, I_MOD24S},
      {[] { return ll_div(value(t_flt()), value(t_flt()), 1, "t.c"); }, I_DIVF},
      {[] { return ll_sub(value(t_slong()), value(t_slong()), 1, "t.c"); }, I_SUB32},
      {[] { return ll_sub(value(t_flt()), value(t_flt()), 1, "t.c"); }, I_SUBF},
      {[] { return ll_sub(value(pointer(t_uchar(), ROM_LOC, FAR_RANGE)), value(t_sshortlong()), 1, "t.c"); },
       I_SUB24},
      {[] { return ll_add(value(pointer(t_uchar(), RAM_LOC, FAR_RANGE)), value(t_sint()), 1, "t.c"); }, I_cop16},
      {[] { return ll_less_than(value(t_uchar()), value(t_uchar()), 1, "t.c"); }, I_LT8U},
      {[] { return ll_greater_than(value(t_sshortlong()), value(t_sshortlong()), 1, "t.c"); }, I_GT24S},
      {[] { return ll_greater_than(value(t_flt()), value(t_flt()), 1, "t.c"); }, I_GTF},
      {[] { return ll_equal(value(t_slong()), value(t_slong()), 1, "t.c"); }, I_EQ32},
      {[] { return ll_equal(value(t_flt()), value(t_flt()), 1, "t.c"); }, I_EQF},
      {[] { return ll_shift_right(value(t_slong()), value(t_uchar()), 1, "t.c"); }, I_SHR32},
      {[] { return ll_bitwise_not(value(t_sshortlong()), 1, "t.c"); }, I_COM24},
      {[] { return ll_test(value(pointer(t_uchar(), ROM_LOC, FAR_RANGE)), 1, "t.c"); }, I_TST24},
      {[] { return ll_test(value(t_flt()), 1, "t.c"); }, I_TSTF},
      {[] { return ll_mul_assign(value(t_uint()), value(t_uint()), 1, "t.c"); }, I_MUL16AU},
      {[] { return ll_div_assign(value(t_schar()), value(t_schar()), 1, "t.c"); }, I_DIV8AS},
      {[] { return ll_mod_assign(value(t_ulong()), value(t_ulong()), 1, "t.c"); }, I_MOD32AU},
      {[] { return ll_sub_assign(value(t_flt()), value(t_flt()), 1, "t.c"); }, I_SUBFA},
      {[] { return ll_shift_left_assign(value(t_sint()), value(t_uchar()), 1, "t.c"); }, I_SHL16A},
      {[] { return ll_assign(value(t_sint()), value(t_sint()), 2, 1, "t.c"); }, I_MOV16},
      {[] { return ll_assign(value(t_sint()), value(t_sint()), 7, 1, "t.c"); }, I_MOVX},
      {[] {
         // Increment and decrement opcodes also name the operand's memory. `basic` places its
         // types in data memory, so the location has to be changed before the builder looks at it.
         pcodell_t *l = value(t_sint());
         l->type->location = ROM_LOC;
         return ll_pre_increment(l, 1, 1, "t.c");
       },
       I_PREINC16ROM},
      {[] { return ll_post_decrement(value(t_flt()), 1, 1, "t.c"); }, I_PSTDECFRAM},
      {[] { return ll_post_increment(value(pointer(t_slong(), RAM_LOC, FAR_RANGE)), 4, 1, "t.c"); },
       I_PSTINC16RAM},
  };
  for (const Case &c : cases) {
    pcodell_t *n = c.build();
    // Comparing names instead of numbers makes a mismatch readable in the test output.
    EXPECT_STREQ(pcodell_get_opcode_name(n->opcode), pcodell_get_opcode_name(c.opcode));
    release(n);
  }
}

TEST_F(LowLevelTest, CompoundAssignmentsCarryTheirSubOperator) {
  // Float addition has an opcode of its own, so the sub-operator stays 0. The integer operators
  // below share one opcode per width, and only `cop` tells AND from XOR; a pass that looks at the
  // opcode alone cannot tell them apart.
  pcodell_t *fa = ll_add_assign(value(t_flt()), value(t_flt()), 1, "t.c");
  EXPECT_EQ(fa->opcode, I_ADDFA);
  EXPECT_EQ(fa->data.expr.cop, 0u);
  release(fa);
  pcodell_t *aa = ll_and_assign(value(t_slong()), value(t_slong()), 1, "t.c");
  EXPECT_EQ(aa->opcode, I_cop32A);
  EXPECT_EQ(aa->data.expr.cop, B_AND);
  release(aa);
  pcodell_t *xa = ll_xor_assign(value(t_uchar()), value(t_uchar()), 1, "t.c");
  EXPECT_EQ(xa->opcode, I_cop8A);
  EXPECT_EQ(xa->data.expr.cop, B_XOR);
  release(xa);
}

TEST_F(LowLevelTest, SmallestConstantCodes) {
  // The largest value of a width already moves to the next wider code: 254 is an unsigned char but
  // 255 an unsigned int, and 65535 needs 24 bits. Signed values lose both ends, so a signed char
  // covers -127 to 126. Negative char and int words are cut to their width, giving 0x81 for -127
  // and 0xFF80 for -128, while the 24-bit word keeps its upper sign bits.
  struct Case {
    bool is_signed;
    // 64 bits wide so that one column can hold the signed and the unsigned values; the calls
    // narrow it to 32 bits.
    int64_t v;
    uint32_t code;
    uint32_t word;
  } cases[] = {
      {false, 0, CONST_UCHAR, 0},
      {false, 254, CONST_UCHAR, 254},
      {false, 255, CONST_UINT, 255},
      {false, 65534, CONST_UINT, 65534},
      {false, 65535, CONST_USHORTLONG, 65535},
      {false, 16777215, CONST_ULONG, 16777215},
      {true, -127, CONST_SCHAR, 0x81},
      {true, 126, CONST_SCHAR, 126},
      {true, -128, CONST_INT, 0xFF80},
      {true, 127, CONST_INT, 127},
      {true, -8388607, CONST_SHORTLONG, 0xFF800001u}, // stored unmasked
      {true, 8388607, CONST_LONG, 8388607},
  };
  for (const Case &c : cases) {
    pcodell_t *n = c.is_signed ? ll_new_signed_const(static_cast<int32_t>(c.v), 1, "t.c")
                               : ll_new_unsigned_const(static_cast<uint32_t>(c.v), 1, "t.c");
    EXPECT_EQ(code_of(n), c.code) << c.v;
    EXPECT_EQ(word_of(n), c.word) << c.v;
    ASSERT_NE(n->type, nullptr);
    // The type attached to the constant must be as wide as its code says, for instance 3 bytes for
    // CONST_USHORTLONG.
    EXPECT_EQ(ll_sizeof_type(n->type), static_cast<uint32_t>(nbits_in_type(c.code) / 8)) << c.v;
    EXPECT_EQ(ll_is_signed_type(n->type), c.is_signed ? 1 : 0) << c.v;
    release(n);
  }
  // The argument is a bit pattern and not a number: 0x3F800000 is 1.0f.
  pcodell_t *f = ll_new_float_const(0x3F800000u, 1, "t.c");
  EXPECT_EQ(f->opcode, I_CNSTF);
  EXPECT_TRUE(ll_is_float_type(f->type));
  release(f);
}

// A structure tag of a given size.
static type_t *structure(uint32_t size) {
  // Built from the inside out, since the type points at the tag and the tag at the definition.
  // Each of the three is a separate heap object and so goes through `keep` on its own. No members
  // are entered, so `size` is the only thing a size query can go by.
  auto *def = keep(new sue_def_t{});
  def->type = STRUCT_TAG;
  def->size = size;
  auto *tag = keep(new tag_t{});
  tag->kind = STRUCT_TAG;
  tag->type = def;
  type_t *t = keep(type_create());
  t->type = SUE_TYPE;
  t->data.sue.tag = tag;
  t->location = RAM_LOC;
  t->range = FAR_RANGE;
  return t;
}

// An array of `count` elements.
static type_t *array(type_t *element, uint32_t count) {
  // Memory and range stay as `type_create` left them; the size checks depend on the count and the
  // element.
  type_t *t = keep(type_create());
  t->type = ARRAY_TYPE;
  t->data.count = count;
  t->next = element;
  return t;
}

TEST_F(LowLevelTest, SizesOfTypes) {
  // A count of 0 is sized as a single element, so an int array without a bound takes 2 bytes and
  // not 0.
  EXPECT_EQ(ll_sizeof_type(array(t_sint(), 0)), 2u);
  EXPECT_EQ(ll_sizeof_type(array(t_slong(), 3)), 12u);
  EXPECT_EQ(ll_sizeof_type(array(structure(5), 2)), 10u);
  // A pointer's size depends on the memory and range of what it points at: 2 bytes for near
  // program memory, 3 for far, and 2 for data memory even when near.
  EXPECT_EQ(ll_sizeof_type(pointer(t_uchar(), ROM_LOC, NEAR_RANGE)), 2u);
  EXPECT_EQ(ll_sizeof_type(pointer(t_uchar(), ROM_LOC, FAR_RANGE)), 3u);
  EXPECT_EQ(ll_sizeof_type(pointer(t_uchar(), RAM_LOC, NEAR_RANGE)), 2u);
  EXPECT_EQ(ll_sizeof_type(t_sshortlong()), 3u);
  // Both length flags together mean the 24-bit integer. TYPE_LONG alone gives 4 bytes, as the
  // 12-byte array of three above shows, and TYPE_SHORT alone gives 2.
  EXPECT_EQ(ll_sizeof_type(basic(BT_INT, TYPE_LONG | TYPE_SHORT)), 3u);
  EXPECT_EQ(ll_sizeof_type(t_flt()), 4u);
  EXPECT_EQ(ll_sizeof_type(t_voidt()), 0u);
  type_t *function = keep(type_create());
  // A function is sized like an address in program memory, 2 bytes near and 3 far. The same node
  // is measured twice, so the size has to follow the range it has at the time of the call.
  function->type = FUNCTION_TYPE;
  function->range = NEAR_RANGE;
  EXPECT_EQ(ll_sizeof_type(function), 2u);
  function->range = FAR_RANGE;
  EXPECT_EQ(ll_sizeof_type(function), 3u);
}

TEST_F(LowLevelTest, MemberOfAConstantAddressFoldsIntoTheAddress) {
  su_member_t member{};
  member.offset = 4;
  member.type = t_sint();
  type_t *ptr = pointer(structure(6), RAM_LOC, FAR_RANGE);
  pcodell_t *object = ll_indir(cnst(CONST_UINT, 0xFFFE, ptr), 6, RAM_LOC, FAR_RANGE);
  // The member is taken from an object, so the indirection must be typed as the structure and not
  // as the pointer to it.
  object->type = ptr->next;
  pcodell_t *address = ll_member_access(object, &member, 3, "t.c");
  ASSERT_TRUE(is_pcodell_constant(address));
  // The address wraps at 16 bits: 0xFFFE + 4 is 0x10002, of which 0x0002 is kept.
  EXPECT_EQ(word_of(address), 0x0002u);
  // The folded address is retyped as a pointer to the member, an int here, and no longer points to
  // the structure.
  ASSERT_TRUE(ll_is_pointer_type(address->type));
  EXPECT_TRUE(ll_is_integral_type(address->type->next));
  release(address);

  // Through a variable address the member node stays, with its offsets.
  su_member_t bits{};
  // The field takes bits 3 and 4 of the byte at offset 1. Its signed char type is what the node's
  // `is_signed` is expected to reflect.
  bits.offset = 1;
  bits.is_bitfield = 1;
  bits.bit_offset = 3;
  bits.bit_width = 2;
  bits.type = t_schar();
  pcodell_t *rom_object = ll_indir(value(pointer(structure(2), ROM_LOC, NEAR_RANGE)), 2, ROM_LOC, NEAR_RANGE);
  // `structure` places its types in data memory, so location and range are set to match the
  // pointer above. Near program memory is what makes the opcode a ROM16 one.
  rom_object->type = structure(2);
  rom_object->type->location = ROM_LOC;
  rom_object->type->range = NEAR_RANGE;
  pcodell_t *field = ll_member_access(rom_object, &bits, 3, "t.c");
  EXPECT_EQ(field->opcode, I_BITFROM16);
  EXPECT_EQ(field->data.expr.member.offset, 1);
  EXPECT_EQ(field->data.expr.member.bit_offset, 3u);
  EXPECT_EQ(field->data.expr.member.bit_size, 2u);
  EXPECT_EQ(field->data.expr.member.is_signed, 1u);
  release(field);
}

TEST_F(LowLevelTest, IdentifiersAndIndirectionsByMemory) {
  // The storage class comes first: an AUTO variable is I_IDSTK although its type says far data
  // memory. In the other rows the type's location and range select the opcode.
  struct Case {
    uint32_t sclass, location, range;
    int32_t opcode;
  } cases[] = {
      {AUTO, RAM_LOC, FAR_RANGE, I_IDSTK},
      {STATIC_SCLASS, ROM_LOC, NEAR_RANGE, I_IDROM16},
      {EXTERN_SCLASS, ROM_LOC, FAR_RANGE, I_IDROM24},
      {NO_SCLASS, RAM_LOC, NEAR_RANGE, I_IDRAM8},
      {NO_SCLASS, RAM_LOC, FAR_RANGE, I_IDRAM16},
  };
  for (const Case &c : cases) {
    // The node keeps the symbol's address and no copy, so it must be released before `sym` goes
    // out of scope at the end of each pass.
    symbol_t sym{};
    sym.data.var.sclass = c.sclass;
    sym.data.var.type = t_sint();
    sym.data.var.type->location = c.location;
    sym.data.var.type->range = c.range;
    pcodell_t *n = ll_ident(&sym, 1, "t.c");
    EXPECT_EQ(n->opcode, c.opcode);
    EXPECT_EQ(n->data.expr.var.sym, &sym);
    release(n);
  }
  // No basic width is 5 bytes, so the block form is used. Its opcode does not tell the size, which
  // is therefore stored both on the node and in its expression data.
  pcodell_t *x = ll_indir(value(t_sint()), 5, ROM_LOC, FAR_RANGE);
  EXPECT_EQ(x->opcode, I_INDXROM24);
  EXPECT_EQ(x->size, 5);
  EXPECT_EQ(x->data.expr.size, 5);
  // Taking the address of an indirection undoes it and gives back the identifier made by `value`.
  // From here on only `address` is used and released, not `x`.
  pcodell_t *address = ll_reference(x, ROM_LOC, FAR_RANGE);
  EXPECT_EQ(address->opcode, I_IDRAM16);
  release(address);
}

TEST_F(LowLevelTest, ConditionalCallAndReturnShapes) {
  symbol_t f_label{}, e_label{};
  pcodell_t *c = ll_conditional(value(t_uchar()), value(t_slong()), value(t_slong()), &f_label, &e_label, 4,
                                "t.c");
  EXPECT_EQ(c->opcode, I_COND32);
  // The end label hangs on the right of I_LEFT and the separator on its left; the separator's
  // I_RIGHT begins with the false label. Walking left to right thus meets the separator, then the
  // false label, and the end label last. The width in I_COND32 is that of the two long branches,
  // not of the char condition.
  ASSERT_EQ(c->right->opcode, I_LEFT);
  const pcodell_t *sep = c->right->left;
  ASSERT_EQ(sep->opcode, I_CONDSEP);
  EXPECT_EQ(sep->data.expr.cond.false_label, &f_label);
  EXPECT_EQ(sep->right->opcode, I_RIGHT);
  EXPECT_EQ(sep->right->left->opcode, I_LABEL);
  EXPECT_EQ(sep->right->left->data.label.sym, &f_label);
  EXPECT_EQ(c->right->right->data.label.sym, &e_label);
  EXPECT_EQ(c->data.expr.cond.end_label, &e_label);
  release(c);

  // A call of a function returning int with arguments char, long and a
  // skipped one: argument size 5.
  type_t *function = keep(type_create());
  function->type = FUNCTION_TYPE;
  function->next = t_sint();
  type_t *fptr = keep(type_create());
  fptr->type = POINTER_TYPE;
  fptr->next = function;
  // Arguments are chained through `left` from first to last and the chain ends in a no-op, so it
  // is put together starting with the last one.
  pcodell_t *a3 = ll_arg(value(t_sint()), 1, 1, "t.c");
  a3->left = ll_nop_statement(1, "t.c");
  pcodell_t *a2 = ll_arg(value(t_slong()), 0, 1, "t.c");
  a2->left = a3;
  pcodell_t *a1 = ll_arg(value(t_uchar()), 0, 1, "t.c");
  a1->left = a2;
  EXPECT_EQ(a3->opcode, I_ARGNOP);
  EXPECT_EQ(a2->opcode, I_ARG32);
  pcodell_t *call = ll_call(value(fptr), a1, 1, "t.c");
  // The result width is found by following the pointer to the function and the function to its int
  // result.
  EXPECT_EQ(call->opcode, I_CALL16);
  EXPECT_EQ(call->size, 2);
  // The char adds 1 and the long 4. The skipped int is an I_ARGNOP and adds nothing.
  EXPECT_EQ(call->data.call.arg_size, 5);
  release(call);

  symbol_t ret{};
  pcodell_t *r = ll_return_statement(nullptr, 3, &ret, 1, "t.c");
  EXPECT_EQ(r->opcode, I_RET);
  // A return without a value still has a left child, a no-op, so code walking the tree need not
  // handle a missing one.
  ASSERT_NE(r->left, nullptr);
  EXPECT_EQ(r->left->opcode, I_NOP);
  EXPECT_EQ(r->data.jmp.param_size, 3);
  release(r);
  // A 7-byte value has no opcode of its own width, so I_RETX carries the size in its jump data.
  pcodell_t *rx = ll_return_statement(value(structure(7)), 0, &ret, 1, "t.c");
  EXPECT_EQ(rx->opcode, I_RETX);
  EXPECT_EQ(rx->data.jmp.size, 7);
  release(rx);
}

TEST_F(LowLevelTest, StringLiteralImageEndsWithItsZero) {
  symbol_t sym{};
  char text[] = "ab";
  sym.literal = text;
  sym.literal_length = 2;
  initializer_t *image = ll_initialize_string_literal(&sym);
  // The symbol and the caller share one image, so it is freed once below and `sym` is not used
  // after that.
  ASSERT_EQ(sym.data.var.init, image);
  // One run of the bytes, the terminating zero included.
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->type, BYTES_INITIALIZER);
  EXPECT_EQ(image->next, nullptr);
  // `literal_length` is 2 and does not count the zero, which the image adds.
  ASSERT_EQ(image->data.bytes.count, 3u);
  // Both strings are given an explicit length; without it they would end at the zero byte and the
  // check would miss it.
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(image->data.bytes.text), 3), std::string("ab\0", 3));
  sym_initializer_free(image);
  symbol_t none{};
  EXPECT_EQ(ll_initialize_string_literal(&none), nullptr);
}

// The value of a one-byte store into program memory is held in data memory,
// so a bit field of it is selected there; a wider store's value and a plain
// member of the one-byte value keep program memory.
TEST_F(LowLevelTest, BitFieldOfAOneByteStoreIntoProgramMemoryIsSelectedInDataMemory) {
  struct Case {
    uint32_t size, range;
    int is_bitfield;
    int32_t opcode;
  };
  // The later rows each change one thing from the first. Another range makes no difference, while
  // a 2-byte store or a plain member goes back to a program-memory opcode.
  const Case cases[] = {{1, NEAR_RANGE, 1, I_BITFRAM16},
                        {1, FAR_RANGE, 1, I_BITFRAM16},
                        {2, NEAR_RANGE, 1, I_BITFROM16},
                        {1, NEAR_RANGE, 0, I_MEMBERROM16}};
  for (const Case &c : cases) {
    su_member_t member{};
    member.is_bitfield = c.is_bitfield;
    member.bit_offset = 1;
    member.bit_width = c.is_bitfield ? 3 : 0;
    member.type = t_uchar();
    pcodell_t *dst = ll_indir(value(pointer(structure(c.size), ROM_LOC, c.range)), c.size, ROM_LOC, c.range);
    pcodell_t *src = ll_indir(value(pointer(structure(c.size), RAM_LOC, FAR_RANGE)), c.size, RAM_LOC, FAR_RANGE);
    pcodell_t *store = ll_assign(dst, src, c.size, 3, "t.c");
    // The store's type names program memory in each row, so the type alone cannot lead to
    // I_BITFRAM16; the size and the kind of member have to decide.
    store->type = structure(c.size);
    store->type->location = ROM_LOC;
    store->type->range = c.range;
    // Asked before `ll_member_access` takes over the store. The expected answer is derived from
    // the opcode column.
    EXPECT_EQ(ll_member_of_data_value(store, &member), c.opcode == I_BITFRAM16) << c.size << " " << c.range;
    pcodell_t *field = ll_member_access(store, &member, 3, "t.c");
    EXPECT_EQ(field->opcode, c.opcode) << c.size << " " << c.range;
    release(field);
  }
}
