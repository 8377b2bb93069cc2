// Builders of the arithmetic, bitwise, shift, compare and assignment
// operators, with the folding of constant operands.
#include "common/cerror.h"
#include "symbols/type.h"
#include "translate/llbuild.h"

// Index 0..3 of the 8, 16, 24 and 32-bit form of a size; sizes outside 1..4
// are an internal error.
static int s_width_index(uint32_t size) {
  KR_ASSERT(size >= 1 && size <= 4);
  return static_cast<int>(size) - 1;
}

// The operator of a family of four (8..32 bits) by the size of a type.
static int32_t s_by_size(int32_t first, const type_t *type) {
  return first + s_width_index(ll_sizeof_type(type));
}

// The operator of a family laid out as 8S, 8U, ... by size and sign; `stride`
// is the distance between the widths.
static int32_t s_by_size_sign(int32_t first8s, int stride, const type_t *type) {
  return first8s + stride * s_width_index(ll_sizeof_type(type)) + (ll_is_signed_type(type) ? 0 : 1);
}

// A two-kid node.
static pcodell_t *s_binary(int32_t opcode, pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return pcodell_create(opcode, l, r, line, file);
}

// A commutative node with its sub-operator.
static pcodell_t *s_commutative(int32_t opcode, uint32_t cop, pcodell_t *l, pcodell_t *r, int32_t line,
                                const char *file) {
  pcodell_t *node = pcodell_create(opcode, l, r, line, file);
  node->data.expr.cop = cop;
  return node;
}

// ------------------------------------------------------------ folding

namespace {

enum class fold_op { add, sub, mul, div, mod, band, bor, bxor, shl, shr };

} // namespace

// Mask of the low `width` bytes.
static uint32_t s_mask(uint32_t width) { return width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1u; }

// Sign-extends the low `width` bytes of a word.
static int64_t s_sext(uint32_t word, uint32_t width) {
  if (width >= 4)
    return static_cast<int32_t>(word);
  uint32_t bits = 8 * width;
  uint32_t low = word & s_mask(width);
  uint32_t sign = 1u << (bits - 1);
  return static_cast<int64_t>(low) - ((low & sign) ? (int64_t{1} << bits) : 0);
}

// Stores a result into a value word of the given width: widths 1 and 2
// replace only the low bits of the old word, width 3 keeps 24 bits and
// width 4 all 32.
static uint32_t s_store(uint32_t old, uint32_t result, uint32_t width) {
  switch (width) {
  case 1:
  case 2:
    return (old & ~s_mask(width)) | (result & s_mask(width));
  case 3:
    return result & 0xFFFFFFu;
  default:
    return result;
  }
}

// The folded constant node: the left operand's code, the computed value, the
// position of the call; both operands are freed.
static pcodell_t *s_folded(pcodell_t *l, pcodell_t *r, uint32_t value, int32_t line, const char *file) {
  pcodell_t *node = ll_constant(l->data.expr.cnst.value.type, value, line, file);
  pcodellFreeTree(l);
  pcodellFreeTree(r);
  return node;
}

// Folds a float operation of two float constants.
static uint32_t s_fold_float(fold_op op, uint32_t a, uint32_t b) {
  float x = const_bits_float(a);
  float y = const_bits_float(b);
  switch (op) {
  case fold_op::add:
    return const_float_bits(x + y);
  case fold_op::sub:
    return const_float_bits(x - y);
  case fold_op::mul:
    return const_float_bits(x * y);
  case fold_op::div:
    return const_float_bits(x / y);
  default:
    KR_ASSERT(!"no such float operation");
  }
  return 0;
}

// Signed quotient or remainder of two values of a width, truncating toward
// zero; computed in 64 bits so that the most negative value divided by -1
// cannot trap (its quotient wraps back to itself, its remainder is 0).
static uint32_t s_signed_divide(int64_t a, int64_t b, bool remainder) {
  return static_cast<uint32_t>(remainder ? a % b : a / b);
}

// Folds a division of integer constants (the divisor is not zero).
static uint32_t s_fold_div(const pcodell_t *l, const pcodell_t *r, uint32_t width) {
  uint32_t a = l->data.expr.cnst.value.value.word;
  uint32_t b = r->data.expr.cnst.value.value.word;
  bool is_signed = ll_is_signed_type(l->type) || ll_is_signed_type(r->type);
  if (width == 3 && !is_signed)
    return a / b; // unsigned on the 32-bit words, masked to 24 bits when stored
  if (is_signed)
    return s_signed_divide(s_sext(a, width), s_sext(b, width), false);
  return (a & s_mask(width)) / (b & s_mask(width));
}

// Folds a remainder of integer constants by the left operand's code (the
// divisor is not zero).
static uint32_t s_fold_mod(const pcodell_t *l, const pcodell_t *r) {
  uint32_t a = l->data.expr.cnst.value.value.word;
  uint32_t b = r->data.expr.cnst.value.value.word;
  switch (l->data.expr.cnst.value.type) {
  case CONST_SCHAR:
    return s_signed_divide(s_sext(a, 1), s_sext(b, 1), true);
  case CONST_UCHAR:
    return (a & 0xFFu) % (b & 0xFFu);
  case CONST_INT:
    return s_signed_divide(s_sext(a, 2), s_sext(b, 2), true);
  case CONST_UINT:
    return (a & 0xFFFFu) % (b & 0xFFFFu);
  case CONST_SHORTLONG:
    return s_signed_divide(s_sext(a, 3), s_sext(b, 3), true);
  case CONST_LONG:
    return s_signed_divide(s_sext(a, 4), s_sext(b, 4), true);
  case CONST_USHORTLONG:
  case CONST_ULONG:
    return a % b;
  default:
    KR_ASSERT(!"remainder of a float constant");
  }
  return 0;
}

// Folds a shift of an integer constant; the count is taken modulo 32, and a
// right shift is logical on the low `width` bytes.
static uint32_t s_fold_shift(fold_op op, const pcodell_t *l, const pcodell_t *r, uint32_t width) {
  const typed_const_t &count = r->data.expr.cnst.value;
  uint32_t n = get_unsigned_constant_value(count.type, count.value.word) % 32u;
  uint32_t a = l->data.expr.cnst.value.value.word;
  if (op == fold_op::shl)
    return (a << n) & s_mask(width);
  return (a & s_mask(width)) >> n;
}

// The value of a two-operand fold before it is stored.
static uint32_t s_fold_integer(fold_op op, const pcodell_t *l, const pcodell_t *r, uint32_t width) {
  uint32_t a = l->data.expr.cnst.value.value.word;
  uint32_t b = r->data.expr.cnst.value.value.word;
  switch (op) {
  case fold_op::add:
    return a + b;
  case fold_op::sub:
    return a - b;
  case fold_op::mul:
    return a * b;
  case fold_op::div:
    return s_fold_div(l, r, width);
  case fold_op::mod:
    return s_fold_mod(l, r);
  case fold_op::band:
    return a & b;
  case fold_op::bor:
    return a | b;
  case fold_op::bxor:
    return a ^ b;
  case fold_op::shl:
  case fold_op::shr:
    return s_fold_shift(op, l, r, width);
  }
  return 0;
}

// True when the constant's unsigned value is zero.
static bool s_constant_is_zero(const pcodell_t *node) {
  const typed_const_t &c = node->data.expr.cnst.value;
  return get_unsigned_constant_value(c.type, c.value.word) == 0;
}

// Folds two constant operands into one constant; for a division or
// remainder by zero returns the left operand and frees the right one.
static pcodell_t *s_fold(fold_op op, pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  uint32_t width = ll_sizeof_type(l->type);
  uint32_t old = l->data.expr.cnst.value.value.word;
  if (ll_is_float_type(l->type) && op != fold_op::mod)
    return s_folded(l, r, s_fold_float(op, old, r->data.expr.cnst.value.value.word), line, file);
  if ((op == fold_op::div || op == fold_op::mod) && s_constant_is_zero(r)) {
    pcodellFreeTree(r);
    return l;
  }
  uint32_t result = s_fold_integer(op, l, r, width);
  // and, or and xor of 24-bit values combine the whole words.
  bool whole_word = width == 3 && (op == fold_op::band || op == fold_op::bor || op == fold_op::bxor);
  return s_folded(l, r, whole_word ? result : s_store(old, result, width), line, file);
}

// True when both operands are constants.
static bool s_both_constant(const pcodell_t *l, const pcodell_t *r) {
  return is_pcodell_constant(l) && is_pcodell_constant(r);
}

// ------------------------------------------------------ value operators

// Addition: float, integer by size, or pointer arithmetic up to 24 bits.
pcodell_t *ll_add(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  if (s_both_constant(l, r))
    return s_fold(fold_op::add, l, r, line, file);
  if (ll_is_arith_type(l->type) && ll_is_arith_type(r->type)) {
    if (ll_is_float_type(l->type))
      return s_commutative(LL_FLOAT_ADD, B_ADD, l, r, line, file);
    return s_commutative(s_by_size(I_cop8, l->type), B_ADD, l, r, line, file);
  }
  KR_ASSERT(ll_sizeof_type(l->type) != 4);
  return s_commutative(s_by_size(I_cop8, l->type), B_ADD, l, r, line, file);
}

// Subtraction: float, integer by size, or pointer arithmetic up to 24 bits.
pcodell_t *ll_sub(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  static const int32_t ops[] = {I_SUB8, I_SUB16, I_SUB24, I_SUB32};
  if (s_both_constant(l, r))
    return s_fold(fold_op::sub, l, r, line, file);
  if (ll_is_arith_type(l->type) && ll_is_arith_type(r->type)) {
    if (ll_is_float_type(l->type))
      return s_binary(I_SUBF, l, r, line, file);
    return s_binary(ops[s_width_index(ll_sizeof_type(l->type))], l, r, line, file);
  }
  KR_ASSERT(ll_sizeof_type(l->type) != 4);
  return s_binary(ops[s_width_index(ll_sizeof_type(l->type))], l, r, line, file);
}

// Multiplication: float, or signed or unsigned by size.
pcodell_t *ll_mul(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  if (s_both_constant(l, r))
    return s_fold(fold_op::mul, l, r, line, file);
  if (!ll_is_integral_type(l->type))
    return s_binary(I_MULF, l, r, line, file);
  return s_binary(s_by_size_sign(I_MUL8S, 7, l->type), l, r, line, file);
}

// Division: float, or signed or unsigned by size.
pcodell_t *ll_div(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  if (s_both_constant(l, r))
    return s_fold(fold_op::div, l, r, line, file);
  if (!ll_is_integral_type(l->type))
    return s_binary(I_DIVF, l, r, line, file);
  return s_binary(s_by_size_sign(I_DIV8S, 7, l->type), l, r, line, file);
}

// Remainder: signed or unsigned by size.
pcodell_t *ll_mod(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  if (s_both_constant(l, r))
    return s_fold(fold_op::mod, l, r, line, file);
  return s_binary(s_by_size_sign(I_MOD8S, 7, l->type), l, r, line, file);
}

// Bitwise and, or, xor: one commutative operator by size with its sub-operator.
static pcodell_t *s_bitwise(fold_op op, uint32_t cop, pcodell_t *l, pcodell_t *r, int32_t line,
                            const char *file) {
  if (s_both_constant(l, r))
    return s_fold(op, l, r, line, file);
  return s_commutative(s_by_size(I_cop8, l->type), cop, l, r, line, file);
}

pcodell_t *ll_bitwise_and(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_bitwise(fold_op::band, B_AND, l, r, line, file);
}

pcodell_t *ll_bitwise_or(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_bitwise(fold_op::bor, B_OR, l, r, line, file);
}

pcodell_t *ll_bitwise_xor(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_bitwise(fold_op::bxor, B_XOR, l, r, line, file);
}

// Complement: a constant is complemented in place over its width.
pcodell_t *ll_bitwise_not(pcodell_t *l, int32_t line, const char *file) {
  if (is_pcodell_constant(l)) {
    uint32_t width = ll_sizeof_type(l->type);
    uint32_t old = l->data.expr.cnst.value.value.word;
    l->data.expr.cnst.value.value.word = s_store(old, ~old, width);
    return l;
  }
  return pcodell_create(s_by_size(I_COM8, l->type), l, nullptr, line, file);
}

// A shift: the value must be an integer and the count one byte.
static pcodell_t *s_shift(fold_op op, int32_t first, pcodell_t *l, pcodell_t *count, int32_t line,
                          const char *file) {
  if (s_both_constant(l, count)) {
    KR_ASSERT(!ll_is_float_type(pcodellType(l)));
    KR_ASSERT(ll_sizeof_type(pcodellType(count)) == 1);
    return s_fold(op, l, count, line, file);
  }
  return s_binary(s_by_size(first, l->type), l, count, line, file);
}

pcodell_t *ll_shift_left(pcodell_t *l, pcodell_t *count, int32_t line, const char *file) {
  return s_shift(fold_op::shl, I_SHL8, l, count, line, file);
}

pcodell_t *ll_shift_right(pcodell_t *l, pcodell_t *count, int32_t line, const char *file) {
  return s_shift(fold_op::shr, I_SHR8, l, count, line, file);
}

// ------------------------------------------------------------- compares

// Compares two constants: as floats for a float left operand, else signed
// when the left operand's type is signed and unsigned otherwise. The result
// is negative, zero or positive.
static int s_compare_constants(const pcodell_t *l, const pcodell_t *r) {
  const typed_const_t &a = l->data.expr.cnst.value;
  const typed_const_t &b = r->data.expr.cnst.value;
  if (ll_is_float_type(l->type)) {
    float x = const_bits_float(a.value.word);
    float y = const_bits_float(b.value.word);
    return x < y ? -1 : (x > y ? 1 : (x == y ? 0 : 2)); // 2: unordered
  }
  if (ll_is_signed_type(l->type)) {
    int32_t x = get_signed_constant_value(a.type, a.value.word);
    int32_t y = get_signed_constant_value(b.type, b.value.word);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  uint32_t x = get_unsigned_constant_value(a.type, a.value.word);
  uint32_t y = get_unsigned_constant_value(b.type, b.value.word);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// The unsigned-char constant 0 or 1 of a folded compare; both operands are freed.
static pcodell_t *s_truth(bool value, pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  pcodellFreeTree(l);
  pcodellFreeTree(r);
  return ll_constant(CONST_UCHAR, value ? 1 : 0, line, file);
}

// An ordering compare: float, or signed or unsigned by size (pointers unsigned).
static pcodell_t *s_order(bool less, pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  bool arithmetic = ll_is_arith_type(l->type) && ll_is_arith_type(r->type);
  if (arithmetic && s_both_constant(l, r)) {
    int c = s_compare_constants(l, r);
    return s_truth(less ? c == -1 : c == 1, l, r, line, file);
  }
  if (arithmetic && ll_is_float_type(l->type))
    return s_binary(less ? I_LTF : I_GTF, l, r, line, file);
  // The four signed widths come first, then the four unsigned ones.
  int32_t opcode = (less ? I_LT8S : I_GT8S) + s_width_index(ll_sizeof_type(l->type)) +
                   (ll_is_signed_type(l->type) ? 0 : 4);
  return s_binary(opcode, l, r, line, file);
}

pcodell_t *ll_less_than(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_order(true, l, r, line, file);
}

pcodell_t *ll_greater_than(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_order(false, l, r, line, file);
}

// Equality: float or by size; any two constants fold.
pcodell_t *ll_equal(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  if (s_both_constant(l, r))
    return s_truth(s_compare_constants(l, r) == 0, l, r, line, file);
  if (ll_is_float_type(l->type))
    return s_binary(I_EQF, l, r, line, file);
  return s_binary(s_by_size(I_EQ8, l->type), l, r, line, file);
}

// Test against zero: integers and pointers by size, else float.
pcodell_t *ll_test(pcodell_t *l, int32_t line, const char *file) {
  if (ll_is_integral_type(l->type) || ll_is_pointer_type(l->type))
    return pcodell_create(s_by_size(I_TST8, l->type), l, nullptr, line, file);
  return pcodell_create(I_TSTF, l, nullptr, line, file);
}

pcodell_t *ll_logical_not(pcodell_t *l, int32_t line, const char *file) {
  return pcodell_create(I_LNOT, l, nullptr, line, file);
}

// A logical operator with its internal label.
static pcodell_t *s_logical(int32_t opcode, pcodell_t *l, pcodell_t *r, symbol_t *label, int32_t line,
                            const char *file) {
  pcodell_t *node = pcodell_create(opcode, l, r, line, file);
  node->data.expr.logic_label = label;
  return node;
}

pcodell_t *ll_logical_or(pcodell_t *l, pcodell_t *r, symbol_t *label, int32_t line, const char *file) {
  return s_logical(I_LOR, l, r, label, line, file);
}

pcodell_t *ll_logical_and(pcodell_t *l, pcodell_t *r, symbol_t *label, int32_t line, const char *file) {
  return s_logical(I_LAND, l, r, label, line, file);
}

// ----------------------------------------------------------- assignments

// Simple assignment by size, a block move for other sizes.
pcodell_t *ll_assign(pcodell_t *dst, pcodell_t *value, uint32_t size, int32_t line, const char *file) {
  int32_t opcode = (size >= 1 && size <= 4) ? I_MOV8 + static_cast<int32_t>(size) - 1 : I_MOVX;
  pcodell_t *node = pcodell_create(opcode, dst, value, line, file);
  node->data.expr.size = static_cast<int32_t>(size);
  node->size = static_cast<int32_t>(size);
  return node;
}

// True for a scalar type other than float: the integer forms apply.
static bool s_integer_target(const type_t *type) { return is_type_scalar(type) && !ll_is_float_type(type); }

pcodell_t *ll_add_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  if (s_integer_target(l->type))
    return s_commutative(s_by_size(I_cop8A, l->type), B_ADD, l, r, line, file);
  return s_commutative(LL_FLOAT_ADD_ASSIGN, B_ADD, l, r, line, file);
}

pcodell_t *ll_sub_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  static const int32_t ops[] = {I_SUB8A, I_SUB16A, I_SUB24A, I_SUB32A};
  if (s_integer_target(l->type))
    return s_binary(ops[s_width_index(ll_sizeof_type(l->type))], l, r, line, file);
  return s_binary(I_SUBFA, l, r, line, file);
}

pcodell_t *ll_mul_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  if (s_integer_target(l->type))
    return s_binary(s_by_size_sign(I_MUL8AS, 7, l->type), l, r, line, file);
  return s_binary(I_MULFA, l, r, line, file);
}

pcodell_t *ll_div_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  if (s_integer_target(l->type))
    return s_binary(s_by_size_sign(I_DIV8AS, 7, l->type), l, r, line, file);
  return s_binary(I_DIVFA, l, r, line, file);
}

pcodell_t *ll_mod_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_binary(s_by_size_sign(I_MOD8AS, 7, l->type), l, r, line, file);
}

pcodell_t *ll_shift_left_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_binary(s_by_size(I_SHL8A, l->type), l, r, line, file);
}

pcodell_t *ll_shift_right_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_binary(s_by_size(I_SHR8A, l->type), l, r, line, file);
}

pcodell_t *ll_and_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_commutative(s_by_size(I_cop8A, l->type), B_AND, l, r, line, file);
}

pcodell_t *ll_or_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_commutative(s_by_size(I_cop8A, l->type), B_OR, l, r, line, file);
}

pcodell_t *ll_xor_assign(pcodell_t *l, pcodell_t *r, int32_t line, const char *file) {
  return s_commutative(s_by_size(I_cop8A, l->type), B_XOR, l, r, line, file);
}

// An increment or decrement: `kind` 0 pre-increment, 1 post-increment, 2
// pre-decrement, 3 post-decrement; widths 8..32 for integers and pointers,
// F otherwise; RAM or ROM by the operand's memory.
static pcodell_t *s_step(int kind, pcodell_t *l, int32_t step, int32_t line, const char *file) {
  int width = (ll_is_integral_type(l->type) || ll_is_pointer_type(l->type))
                  ? s_width_index(ll_sizeof_type(l->type))
                  : 4;
  int32_t base = l->type->location == RAM_LOC ? I_PREINC8RAM : I_PREINC8ROM;
  pcodell_t *node = pcodell_create(base + 5 * kind + width, l, nullptr, line, file);
  node->data.expr.step = step;
  return node;
}

pcodell_t *ll_pre_increment(pcodell_t *l, int32_t step, int32_t line, const char *file) {
  return s_step(0, l, step, line, file);
}

pcodell_t *ll_post_increment(pcodell_t *l, int32_t step, int32_t line, const char *file) {
  return s_step(1, l, step, line, file);
}

pcodell_t *ll_pre_decrement(pcodell_t *l, int32_t step, int32_t line, const char *file) {
  return s_step(2, l, step, line, file);
}

pcodell_t *ll_post_decrement(pcodell_t *l, int32_t step, int32_t line, const char *file) {
  return s_step(3, l, step, line, file);
}
