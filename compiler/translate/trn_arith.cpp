// Expressions: the arithmetic, bitwise, shift and unary operators, simple and
// compound assignments, and increments and decrements, with their type
// checks, conversions and the operations that a trivial operand removes.
#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

// An integer constant whose value read signed is 1.
static bool s_is_integer_one(const pcodell_t *node) {
  // The type is tested before the value because the constant's word is read according to its type.
  // The float 1.0 is stored as its bit pattern, so reading that word as an integer would not give
  // 1.
  if (!is_pcodell_constant(node) || !ll_is_integral_type(node->type))
    return false;
  const typed_const_t &c = node->data.expr.cnst.value;
  return get_signed_constant_value(c.type, c.value.word) == 1;
}

// A float constant equal to 1.0.
static bool s_is_float_one(const pcodell_t *node) {
  if (!is_pcodell_constant(node) || !ll_is_float_type(node->type))
    return false;
  const typed_const_t &c = node->data.expr.cnst.value;
  return get_float_constant_value(c.type, c.value.word) == 1.0f;
}

// An integer constant 1 or the float constant 1.0.
static bool s_is_one(const pcodell_t *node) { return s_is_integer_one(node) || s_is_float_one(node); }

// A named object: an indirection through an identifier. (A call also has
// an identifier as its left kid, but it must stay for its effects.)
static bool s_is_named_object(const pcodell_t *node) {
  // The multiplications drop such a node when the other operand is zero, so the test admits a
  // plain identifier and nothing computed. For `*p` the left kid of the outer indirection is
  // itself an indirection, so it does not qualify.
  return isPcodellIndirection(node) && isPcodellIdentifier(node->left);
}

// Callers ask this before removing an operation that leaves the value unchanged, because accessing
// a volatile object is an effect that must stay. A missing type counts as not volatile.
static bool s_is_volatile(const type_t *type) { return type != nullptr && type->is_volatile; }

// Size of what a pointer points to.
static uint32_t s_pointee_size(const type_t *pointer) { return ll_sizeof_type(pointer->next); }

// Message 1207 when a pointer points to a tag without definition.
static bool s_pointee_incomplete(const type_t *pointer) {
  // A null tag means the pointee is complete and its size can be used. Callers test this before
  // they scale, and on 1207 they drop the integer or other operand and go on with the pointer
  // operand.
  const tag_t *tag = tx_incomplete_tag(pointer->next);
  if (tag == nullptr)
    return false;
  post_error(MSG_INCOMPLETE_TAG, tag->name);
  return true;
}

// Converts an integer to the pointer-difference type of a pointer type.
static pcodell_t *s_to_ptrdiff(pcodell_t *i, const type_t *pointer, bool with_trn_cast) {
  // The difference type is chosen by the size of the pointer itself, not of what it points to. It
  // is a temporary owned here and freed right after the cast, so a cast that kept the pointer
  // instead of its own copy would be left with freed memory.
  type_t *diff = sGetPtrdiff_t(ll_sizeof_type(pointer));
  pcodell_t *r = with_trn_cast ? trnCast(i, diff, i->line, i->file) : ll_cast(i, diff, i->line, i->file);
  type_free(diff);
  return r;
}

// i multiplied by the size of what a pointer points to, when above 1.
static pcodell_t *s_scaled(pcodell_t *i, const type_t *pointer) {
  // With 4-byte elements, `p + i` turns i into i * 4. A size of 1 returns i untouched, so no
  // multiplication node is made. Going through trnMul also means that a constant index of 1 is
  // dropped and the size constant itself comes back.
  uint32_t n = s_pointee_size(pointer);
  if (n <= 1)
    return i;
  return trnMul(i, ll_new_unsigned_const(n, i->line, i->file), i->line, i->file);
}

// Returns a after an error, dropping b.
static pcodell_t *s_refuse(int number, pcodell_t *a, pcodell_t *b) {
  // Only b is released. The caller passes a upwards as the value of the whole expression, so
  // translation can go on after the message with a valid tree.
  post_error(number);
  tx_drop(b);
  return a;
}

// --------------------------------------------------------------- additive

// Builds a binary node with the builder and gives it the type of the left
// operand (copied first: the builder may fold the operands away).
static pcodell_t *s_typed_as_left(pcodell_t *(*build)(pcodell_t *, pcodell_t *, int32_t, const char *),
                                  pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  // The caller has already brought both operands to their final type, so the left type is the type
  // of the result. Reading a->type after the build could read a node that folding has released.
  type_t *result = type_copy(a->type);
  pcodell_t *r = build(a, b, line, file);
  r->type = result;
  return r;
}

// Adds two arithmetic operands or a pointer and an integer in either order. The integer is
// multiplied by the pointee size only when `scale` is 1, and with another value it is added as a
// byte offset. An operand that proves to be zero is removed and no addition is built.
pcodell_t *trnAdd(pcodell_t *a, pcodell_t *b, int scale, int32_t line, const char *file) {
  const type_t *ta = a->type;
  // Both types are borrowed from the operand nodes. The conversions further down may replace those
  // nodes, so from there on the type is read again through a and b instead of ta and tb.
  const type_t *tb = b->type;
  bool pointer_first = ll_is_pointer_type(ta) && ll_is_integral_type(tb);
  bool pointer_second = ll_is_integral_type(ta) && ll_is_pointer_type(tb);
  if (pointer_first || pointer_second) {
    // Checked before any conversion, as the size of an undefined tag is not known. The pointer
    // operand survives, whichever side it stands on.
    if (s_pointee_incomplete(pointer_first ? ta : tb)) {
      tx_drop(pointer_first ? b : a);
      return pointer_first ? a : b;
    }
  } else if (!(ll_is_arith_type(ta) && ll_is_arith_type(tb))) {
    return s_refuse(ll_is_pointer_type(ta) || ll_is_pointer_type(tb) ? MSG_POINTER_ADDITION_NOT_INTEGER
                                                                     : MSG_ADD_TYPE_MISMATCH,
                    a, b);
  }

  type_t *result;
  if (pointer_first || pointer_second) {
    // p and i are references to a and b, so casting and scaling i replaces the operand in its
    // original place. The operands keep their source order for the builder.
    pcodell_t *&p = pointer_first ? a : b;
    pcodell_t *&i = pointer_first ? b : a;
    result = type_copy(p->type);
    type_t *diff = sGetPtrdiff_t(ll_sizeof_type(p->type));
    if (ll_sizeof_type(i->type) != ll_sizeof_type(diff))
      i = ll_cast(i, diff, i->line, i->file);
    // The cast is skipped when the index already has the width of the difference type. The type is
    // freed in either case, since only its size and the cast needed it.
    type_free(diff);
    if (scale == 1)
      i = s_scaled(i, p->type);
  } else {
    trnUsualArithmeticConversions(&a, &b);
    result = type_copy(a->type);
  }
  // Tested after conversion and scaling, so the operand that is left already has the type of the
  // sum. The copy in `result` is then not needed and has to be freed on this path.
  if (isPcodellZero(b)) {
    tx_drop(b);
    type_free(result);
    return tx_clear_orig(a);
  }
  if (isPcodellZero(a)) {
    tx_drop(a);
    type_free(result);
    return tx_clear_orig(b);
  }
  pcodell_t *r = ll_add(a, b, line, file);
  r->type = result;
  return r;
}

// Handles three forms: arithmetic minus arithmetic, pointer minus integer with the integer scaled,
// and pointer minus pointer, where the byte distance is divided by the element size.
pcodell_t *trnSub(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  const type_t *ta = a->type;
  const type_t *tb = b->type;
  bool arithmetic = ll_is_arith_type(ta) && ll_is_arith_type(tb);
  // Two pointers can be subtracted only when their pointees are compatible and tx_same_place
  // accepts the pair. Otherwise the distance has no common unit and the operands are refused
  // below.
  bool difference = tx_pointees_compatible(ta, tb, 0) && tx_same_place(ta, tb);
  bool pointer_minus_integer = ll_is_pointer_type(ta) && ll_is_integral_type(tb);
  // Neither an integer nor another pointer can be scaled by the size of
  // an incomplete type.
  if ((pointer_minus_integer || difference) && s_pointee_incomplete(ta)) {
    tx_drop(b);
    return a;
  }
  if (!arithmetic && !difference && !pointer_minus_integer) {
    if (ll_is_pointer_type(ta) && ll_is_pointer_type(tb))
      post_error(MSG_POINTER_DIFFERENCE_TYPES);
    // Two pointers that do not match get two messages: the one on their types just above, then the
    // one saying that the right operand is not an integer.
    return s_refuse(ll_is_pointer_type(ta) ? MSG_POINTER_SUBTRACTION_NOT_INTEGER : MSG_SUBTRACT_OPERANDS, a, b);
  }

  type_t *result;
  uint32_t divisor = 1;
  if (pointer_minus_integer) {
    // ta still belongs to the untouched left operand here, because only b is rewritten in this
    // branch. That is why it can serve both for the conversion and for the scaling.
    result = type_copy(ta);
    b = s_scaled(s_to_ptrdiff(b, ta, true), ta);
  } else if (difference) {
    result = sGetPtrdiff_t(ll_sizeof_type(ta));
    // Two pointers to 4-byte elements that lie 12 bytes apart give 12 / 4 = 3. For 1-byte elements
    // the divisor stays 1 and no division is built.
    divisor = s_pointee_size(ta);
  } else {
    trnUsualArithmeticConversions(&a, &b);
    result = type_copy(a->type);
  }
  if (isPcodellZero(b)) {
    tx_drop(b);
    type_free(result);
    return a;
  }
  if (isPcodellZero(a)) {
    tx_drop(a);
    type_free(result);
    return trnMul(b, ll_new_signed_const(-1, line, file), line, file);
  }
  pcodell_t *r = ll_sub(a, b, line, file);
  // The type has to be in place before the division, because trnDiv checks and converts its
  // operands by their types.
  r->type = result;
  if (divisor > 1)
    r = trnDiv(r, ll_new_unsigned_const(divisor, line, file), line, file);
  return r;
}

// --------------------------------------------------------- multiplicative

pcodell_t *trnMul(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!ll_is_arith_type(a->type) || !ll_is_arith_type(b->type))
    return s_refuse(MSG_MULTIPLY_OPERANDS, a, b);
  // Both operands may be replaced by converted ones. The shortcuts come after this step, so that
  // the operand they return already has the common type of the product.
  trnUsualArithmeticConversions(&a, &b);
  if (s_is_one(b)) {
    tx_drop(b);
    return a;
  }
  if (s_is_one(a)) {
    tx_drop(a);
    return b;
  }
  // A named object times zero is zero; anything else may have effects.
  if (s_is_named_object(a) && isPcodellZero(b)) {
    tx_drop(a);
    return b;
  }
  if (s_is_named_object(b) && isPcodellZero(a)) {
    tx_drop(b);
    return a;
  }
  return s_typed_as_left(ll_mul, a, b, line, file);
}

pcodell_t *trnDiv(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!ll_is_arith_type(a->type) || !ll_is_arith_type(b->type))
    return s_refuse(MSG_DIVIDE_OPERANDS, a, b);
  // Only a divisor of one can be removed, since 1 / x is not x. As in trnMul the test follows the
  // conversion, so the dividend returned has the type of the quotient.
  trnUsualArithmeticConversions(&a, &b);
  if (s_is_one(b)) {
    tx_drop(b);
    return a;
  }
  return s_typed_as_left(ll_div, a, b, line, file);
}

// Both operands must be integers, where trnDiv also takes floats. No operand is removed here, not
// even for a remainder by one; simplification is left to the builder.
pcodell_t *trnMod(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!ll_is_integral_type(a->type) || !ll_is_integral_type(b->type))
    return s_refuse(MSG_MODULUS_OPERANDS, a, b);
  trnUsualArithmeticConversions(&a, &b);
  return s_typed_as_left(ll_mod, a, b, line, file);
}

// ---------------------------------------------------------------- bitwise

// The value with every bit of a size set.
static uint32_t s_all_ones(uint32_t size) {
  // Size 3 is a valid integer width here, beside 1, 2 and 4. Another size means that a caller
  // passed a type which is no plain integer, and it ends in the assertion.
  switch (size) {
  case 1:
    return 0xFFu;
  case 2:
    return 0xFFFFu;
  case 3:
    return 0xFFFFFFu;
  case 4:
    return 0xFFFFFFFFu;
  default:
    KR_ASSERT(!"no all-ones mask of this size");
  }
  return 0;
}

// An integer constant holding a value, read unsigned.
static bool s_is_unsigned_value(const pcodell_t *node, uint32_t value) {
  if (!is_pcodell_constant(node) || !ll_is_integral_type(node->type))
    return false;
  const typed_const_t &c = node->data.expr.cnst.value;
  return get_unsigned_constant_value(c.type, c.value.word) == value;
}

pcodell_t *trnBitwiseAnd(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!ll_is_integral_type(a->type) || !ll_is_integral_type(b->type))
    return s_refuse(MSG_BITWISE_AND_OPERANDS, a, b);
  trnUsualArithmeticConversions(&a, &b);
  // The mask follows the common type after conversion, not the constant as written. For 2-byte
  // operands `x & 0xFFFF` reduces to x, while `x & 0xFF` is compared with 0xFFFF, does not match
  // and remains an AND.
  uint32_t mask = s_all_ones(ll_sizeof_type(a->type));
  if (s_is_unsigned_value(a, mask)) {
    tx_drop(a);
    return b;
  }
  if (s_is_unsigned_value(b, mask)) {
    tx_drop(b);
    return a;
  }
  return s_typed_as_left(ll_bitwise_and, a, b, line, file);
}

// Unlike trnBitwiseAnd, no neutral operand is looked for: `x | 0` also goes to the builder.
// trnBitwiseXor does the same.
pcodell_t *trnBitwiseOr(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!ll_is_integral_type(a->type) || !ll_is_integral_type(b->type))
    return s_refuse(MSG_BITWISE_OR_OPERANDS, a, b);
  trnUsualArithmeticConversions(&a, &b);
  return s_typed_as_left(ll_bitwise_or, a, b, line, file);
}

pcodell_t *trnBitwiseXor(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!ll_is_integral_type(a->type) || !ll_is_integral_type(b->type))
    return s_refuse(MSG_BITWISE_XOR_OPERANDS, a, b);
  trnUsualArithmeticConversions(&a, &b);
  return s_typed_as_left(ll_bitwise_xor, a, b, line, file);
}

pcodell_t *trnBitwiseNot(pcodell_t *e, int32_t line, const char *file) {
  if (!ll_is_integral_type(e->type)) {
    post_error(MSG_BITWISE_NOT_OPERAND);
    return e;
  }
  // Promotion may return another node with a wider type, so the result type is copied from e only
  // afterwards. A complement taken at the narrow width would lack the upper bits.
  e = trn_integer_promotion(e);
  type_t *result = type_copy(e->type);
  pcodell_t *r = ll_bitwise_not(e, line, file);
  r->type = result;
  return r;
}

// A shift; the count is always one unsigned byte.
static pcodell_t *s_shift(bool left, pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!ll_is_integral_type(a->type) || !ll_is_integral_type(b->type))
    return s_refuse(MSG_SHIFT_OPERANDS, a, b);
  // The operands are promoted separately and not brought to a common type, because the type of a
  // shift depends on its left operand alone.
  a = trn_integer_promotion(a);
  b = trn_integer_promotion(b);
  // A constant count of zero leaves the left operand as the whole result, with a message. When
  // that operand is volatile the shift is built as usual and no message appears.
  if (isPcodellZero(b) && !s_is_volatile(a->type)) {
    tx_clear_orig(a);
    post_error(MSG_SHIFT_WITHOUT_EFFECT);
    tx_drop(b);
    return a;
  }
  type_t *result = type_copy(a->type);
  pcodell_t *count = trnCast(b, unsigned_char_type, line, file);
  pcodell_t *r = left ? ll_shift_left(a, count, line, file) : ll_shift_right(a, count, line, file);
  r->type = result;
  return r;
}

pcodell_t *trnShiftLeft(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  return s_shift(true, a, b, line, file);
}

pcodell_t *trnShiftRight(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  return s_shift(false, a, b, line, file);
}

// ------------------------------------------------------------------ unary

pcodell_t *trnUnaryPlus(pcodell_t *e, int32_t, const char *) {
  if (!ll_is_arith_type(e->type)) {
    post_error(MSG_UNARY_PLUS_OPERAND);
    return e;
  }
  // No node stands for the plus itself: the promoted operand is the result. Clearing the mark
  // keeps later code from treating it as an operand that still has an original type.
  e = trn_integer_promotion(e);
  e->has_orig_type = 0;
  return e;
}

// The low bytes of a value for a size of 1 to 4 bytes.
static uint32_t s_masked(uint32_t value, uint32_t size) {
  switch (size) {
  case 1:
    return value & 0xFFu;
  case 2:
    return value & 0xFFFFu;
  case 3:
    return value & 0xFFFFFFu;
  case 4:
    return value;
  default:
    KR_ASSERT(!"no negation mask of this size");
  }
  return 0;
}

// A constant is negated at once, a float by its value and an integer in 32-bit arithmetic. Any
// other operand becomes a multiplication by -1, which then passes through the conversions of
// trnMul.
pcodell_t *trnUnaryMinus(pcodell_t *e, int32_t line, const char *file) {
  if (!ll_is_arith_type(e->type)) {
    post_error(MSG_UNARY_MINUS_OPERAND);
    return e;
  }
  if (is_pcodell_constant(e) && ll_is_float_type(e->type)) {
    const typed_const_t &c = e->data.expr.cnst.value;
    float value = get_float_constant_value(c.type, c.value.word);
    // `c` refers into the node, so the value has to be taken out before the node is dropped.
    tx_drop(e);
    return ll_new_float_const(const_float_bits(-value), line, file);
  }
  if (is_pcodell_constant(e)) {
    e = trn_integer_promotion(e);
    type_t *result = type_copy(e->type);
    const typed_const_t &c = e->data.expr.cnst.value;
    bool is_unsigned = !ll_is_signed_type(result);
    // Negated in unsigned arithmetic, so the most negative value wraps.
    uint32_t value = is_unsigned ? get_unsigned_constant_value(c.type, c.value.word)
                                 : static_cast<uint32_t>(get_signed_constant_value(c.type, c.value.word));
    // For an unsigned 2-byte 1 this gives 0xFFFFFFFF, which the mask cuts to 0xFFFF, that is
    // 65535. A signed 0x80000000 comes out as 0x80000000 again, without the overflow that negating
    // it as a signed number would cause.
    value = 0u - value;
    if (is_unsigned)
      value = s_masked(value, ll_sizeof_type(result));
    tx_drop(e);
    // The constant is first made as a signed one and then cast, so that it ends with the promoted
    // type of the operand. `result` is only the pattern for that cast and is freed here.
    pcodell_t *r = ll_cast(ll_new_signed_const(static_cast<int32_t>(value), line, file), result, line, file);
    type_free(result);
    return r;
  }
  // The type is examined before promotion, so an unsigned operand is reported even if promotion
  // would make it signed. Unsigned constants have returned above and get no message.
  if (ll_is_integral_type(e->type) && !ll_is_signed_type(e->type))
    post_error(MSG_UNSIGNED_UNARY_MINUS);
  e = trn_integer_promotion(e);
  return trnMul(e, ll_new_signed_const(-1, line, file), line, file);
}

// ------------------------------------------------------------ assignments

int trn_can_assign(const type_t *target, const pcodell_t *value, int strict) {
  // Returns 1 when the assignment may be built and 0 when the caller must refuse it. The tests run
  // from the plainest fit to the loosest, and some post a message yet still accept, so a 1 does
  // not mean that nothing was reported.
  const type_t *source = value->type;
  // Writing to a const target is reported but does not decide the result; the type tests still
  // follow.
  if (target->is_const && strict)
    post_error(MSG_ASSIGN_TO_CONST);
  if (ll_is_arith_type(target) && ll_is_arith_type(source))
    return 1;
  if (tx_is_struct_or_union(target) && tx_is_struct_or_union(source) && are_types_compatible(target, source, 0))
    return 1;
  if (strict && tx_pointees_compatible(target, source, 1))
    return 1;
  // Past this point only pointer rules remain, so a target that is neither arithmetic nor a
  // matching structure or union, nor a pointer, is refused.
  if (!ll_is_pointer_type(target))
    return 0;
  if (tx_pointees_compatible(target, source, 0)) {
    const type_t *to = target->next;
    const type_t *from = source->next;
    // Only losing a qualifier counts: assigning a `const char *` to a `char *` sets this, while
    // the reverse direction adds const and does not. Either way the pointees are compatible, so
    // the assignment is accepted.
    bool qualifiers_lost = strict &&
                           ((from->is_const && !to->is_const) || (from->is_volatile && !to->is_volatile));
    if (qualifiers_lost || !tx_same_place(to, from))
      post_error(MSG_QUALIFIER_MISMATCH);
    return 1;
  }
  if (tx_one_points_to_void(target, source)) {
    const type_t *to = target->next;
    const type_t *from = source->next;
    if (to->is_volatile == from->is_volatile && tx_same_place(to, from) &&
        (!strict || to->is_const == from->is_const))
      return 1;
  }
  // The last resort is a constant zero, which may be assigned to a pointer of whatever type,
  // including the void pointers that failed the qualifier test above.
  if (tx_constant_is_zero(value))
    return 1;
  return 0;
}

// Also serves trnMulAssign, which passes 0 for `strict` because it has already reported a const
// target itself.
pcodell_t *trnAssign(pcodell_t *target, pcodell_t *v, int strict, int32_t line, const char *file) {
  const type_t *type = target->type;
  if (type->type == ARRAY_TYPE)
    post_error(MSG_ASSIGN_ARRAY);
  // On a mismatch the value stands for the whole expression and the target is dropped, the reverse
  // of s_refuse, which keeps its left operand.
  if (!trn_can_assign(type, v, strict)) {
    post_error(MSG_ASSIGNMENT_TYPE_MISMATCH);
    tx_drop(target);
    return v;
  }
  // A structure or union is assigned whole, by the size handed to ll_assign, and has no
  // conversion. Everything else is brought to the type of the target first.
  if (!tx_is_struct_or_union(type))
    v = ll_cast(v, type, line, file);
  type_t *result = type_copy(type);
  pcodell_t *r = ll_assign(target, v, ll_sizeof_type(type), line, file);
  r->type = result;
  return r;
}

// ---------------------------------------------------- compound assignments

// The operation node of a compound assignment, typed as the target.
static pcodell_t *s_compound(pcodell_t *(*build)(pcodell_t *, pcodell_t *, int32_t, const char *),
                             pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  // Copied before the build for the same reason as in s_typed_as_left: the target belongs to the
  // builder once it is passed on.
  type_t *result = type_copy(target->type);
  pcodell_t *r = build(target, v, line, file);
  r->type = result;
  return r;
}

// Message 1102 for a const target; the operation goes on.
static void s_check_const_target(const pcodell_t *target) {
  if (target->type->is_const)
    post_error(MSG_ASSIGN_TO_CONST);
}

// The value of `+=` or `-=` converted for the target: scaled for a pointer.
static pcodell_t *s_additive_value(pcodell_t *v, const type_t *target, bool with_trn_cast, int32_t line,
                                   const char *file) {
  // For `p += 3` with 4-byte elements the value becomes 12, in the difference type of p. The
  // caller must have ruled out an incomplete pointee before, because its size is taken here.
  if (ll_is_pointer_type(target))
    return s_scaled(s_to_ptrdiff(v, target, with_trn_cast), target);
  return with_trn_cast ? trnCast(v, const_cast<type_t *>(target), line, file) : ll_cast(v, target, line, file);
}

pcodell_t *trnAddAssign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  s_check_const_target(target);
  const type_t *t = target->type;
  bool pointer = ll_is_pointer_type(t) && ll_is_integral_type(v->type);
  if (pointer && s_pointee_incomplete(t)) {
    tx_drop(v);
    return target;
  }
  if (!pointer && !(ll_is_arith_type(t) && ll_is_arith_type(v->type)))
    return s_refuse(MSG_ASSIGNMENT_TYPE_MISMATCH, target, v);
  v = s_additive_value(v, t, false, line, file);
  // Adding zero changes nothing, so the target alone is the result. A volatile target keeps the
  // operation, since its read and write are effects of their own.
  if (isPcodellZero(v) && !s_is_volatile(t)) {
    tx_drop(v);
    return target;
  }
  return s_compound(ll_add_assign, target, v, line, file);
}

pcodell_t *trnSubAssign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  s_check_const_target(target);
  const type_t *t = target->type;
  bool pointer = ll_is_pointer_type(t) && ll_is_integral_type(v->type);
  if (pointer && s_pointee_incomplete(t)) {
    tx_drop(v);
    return target;
  }
  // The message tells the two failures apart: a pointer target whose value is no integer, and
  // operands that are not both arithmetic.
  if (!pointer && !(ll_is_arith_type(t) && ll_is_arith_type(v->type)))
    return s_refuse(ll_is_pointer_type(t) ? MSG_SUB_ASSIGN_NOT_INTEGER : MSG_SUB_ASSIGN_TYPE_MISMATCH, target, v);
  v = s_additive_value(v, t, true, line, file);
  if (isPcodellZero(v)) {
    tx_drop(v);
    return target;
  }
  return s_compound(ll_sub_assign, target, v, line, file);
}

pcodell_t *trnMulAssign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  s_check_const_target(target);
  const type_t *t = target->type;
  if (!ll_is_arith_type(t) || !ll_is_arith_type(v->type))
    return s_refuse(MSG_MULTIPLY_OPERANDS, target, v);
  v = ll_cast(v, t, line, file);
  if (s_is_one(v)) {
    tx_drop(v);
    return tx_clear_orig(target);
  }
  // `x *= 0` on a named object becomes `x = 0`. The value has already been cast to the target's
  // type, and 0 for `strict` avoids a second message about a const target.
  if (s_is_named_object(target) && isPcodellZero(v))
    return trnAssign(target, v, 0, line, file);
  return s_compound(ll_mul_assign, target, v, line, file);
}

// The division or remainder of a compound assignment: unsigned when the
// value is unsigned or floating and at least as wide as a signed target,
// while the result keeps the target's signed type.
static pcodell_t *s_divide_assign(pcodell_t *(*build)(pcodell_t *, pcodell_t *, int32_t, const char *),
                                  pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  // Not const, because the signed bit of the target's own type is switched off for a moment below.
  // The type is also read after the build, so the builder must leave it alive.
  type_t *t = target->type;
  // A signed 2-byte target divided by an unsigned 2-byte value uses the unsigned operation. With
  // an unsigned 1-byte value the size test fails and the division stays signed.
  bool unsigned_operation = t->type == BASIC_TYPE && ll_is_signed_type(t) && !ll_is_signed_type(v->type) &&
                            ll_sizeof_type(v->type) >= ll_sizeof_type(t);
  // Both the cast and the builder take their signedness from this type, so the bit must be off
  // across the two calls. Nothing may return in between, or the target would stay unsigned.
  if (unsigned_operation)
    t->data2 &= static_cast<uint8_t>(~TYPE_SIGNED);
  v = ll_cast(v, t, line, file);
  pcodell_t *r = build(target, v, line, file);
  if (unsigned_operation)
    t->data2 |= TYPE_SIGNED;
  // Copied only after the bit is back, which is what gives the result the signed type of the
  // target.
  r->type = type_copy(t);
  return r;
}

pcodell_t *trnDivAssign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  s_check_const_target(target);
  if (!ll_is_arith_type(target->type) || !ll_is_arith_type(v->type))
    return s_refuse(MSG_DIVIDE_OPERANDS, target, v);
  if (s_is_one(v)) {
    tx_drop(v);
    return target;
  }
  return s_divide_assign(ll_div_assign, target, v, line, file);
}

pcodell_t *trnModAssign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  s_check_const_target(target);
  if (!ll_is_integral_type(target->type) || !ll_is_integral_type(v->type))
    return s_refuse(MSG_MODULUS_OPERANDS, target, v);
  return s_divide_assign(ll_mod_assign, target, v, line, file);
}

// `<<=` and `>>=`.
static pcodell_t *s_shift_assign(bool left, pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  s_check_const_target(target);
  const type_t *t = target->type;
  if (!ll_is_integral_type(t) || !ll_is_integral_type(v->type))
    return s_refuse(MSG_SHIFT_OPERANDS, target, v);
  // The zero test below sees the count after it was narrowed to a byte, whereas s_shift tests the
  // promoted count before its cast.
  v = trnCast(v, unsigned_char_type, line, file);
  if (isPcodellZero(v) && !s_is_volatile(t)) {
    post_error(MSG_SHIFT_WITHOUT_EFFECT);
    tx_drop(v);
    return tx_clear_orig(target);
  }
  return s_compound(left ? ll_shift_left_assign : ll_shift_right_assign, target, v, line, file);
}

pcodell_t *trnShiftLeft_assign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  return s_shift_assign(true, target, v, line, file);
}

pcodell_t *trnShiftRight_assign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  return s_shift_assign(false, target, v, line, file);
}

// `&=`, `|=` and `^=`; only `^=` drops a zero value.
static pcodell_t *s_bitwise_assign(int number,
                                   pcodell_t *(*build)(pcodell_t *, pcodell_t *, int32_t, const char *),
                                   bool drop_zero, pcodell_t *target, pcodell_t *v, int32_t line,
                                   const char *file) {
  s_check_const_target(target);
  const type_t *t = target->type;
  if (!ll_is_integral_type(t) || !ll_is_integral_type(v->type))
    return s_refuse(number, target, v);
  v = ll_cast(v, t, line, file);
  // The value is tested in the target's type, after the cast. `x ^= 0` leaves x as it is, while `x
  // &= 0` still has to store zero, so trnAndAssign passes false for `drop_zero`.
  if (drop_zero && isPcodellZero(v) && !s_is_volatile(t)) {
    tx_drop(v);
    return tx_clear_orig(target);
  }
  return s_compound(build, target, v, line, file);
}

pcodell_t *trnAndAssign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  return s_bitwise_assign(MSG_BITWISE_AND_OPERANDS, ll_and_assign, false, target, v, line, file);
}

pcodell_t *trnOrAssign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  return s_bitwise_assign(MSG_BITWISE_OR_OPERANDS, ll_or_assign, false, target, v, line, file);
}

pcodell_t *trnXorAssign(pcodell_t *target, pcodell_t *v, int32_t line, const char *file) {
  return s_bitwise_assign(MSG_BITWISE_XOR_OPERANDS, ll_xor_assign, true, target, v, line, file);
}

// ------------------------------------------------- increments, decrements

// An increment or decrement by the pointed-to size of a pointer, else by 1.
static pcodell_t *s_step(int number, pcodell_t *(*build)(pcodell_t *, int32_t, int32_t, const char *),
                         pcodell_t *e, int32_t line, const char *file) {
  const type_t *t = e->type;
  // Scalars include floating types, which step by 1 like integers. `number` carries the message of
  // the operator, as increments and decrements share this code.
  if (!is_type_scalar(t)) {
    post_error(number);
    return e;
  }
  if (t->is_const)
    post_error(MSG_ASSIGN_TO_CONST);
  int32_t step = 1;
  if (ll_is_pointer_type(t)) {
    const type_t *to = t->next;
    const tag_t *tag = tx_incomplete_tag(to);
    // A tag that is not reported as incomplete but has an empty member list is treated the same
    // way, because stepping over it needs a size.
    if (tag == nullptr && tx_is_struct_or_union(to) && to->data.sue.tag->type->data.su.members == nullptr)
      tag = to->data.sue.tag;
    if (tag != nullptr) {
      post_error(MSG_INCOMPLETE_TAG, tag->name);
      return e;
    }
    // A pointer to 4-byte elements steps by 4, so the builder receives a byte count and needs no
    // further scaling.
    step = static_cast<int32_t>(ll_sizeof_type(to));
  }
  type_t *result = type_copy(t);
  pcodell_t *r = build(e, step, line, file);
  r->type = result;
  return r;
}

pcodell_t *trnPreIncrement(pcodell_t *e, int32_t line, const char *file) {
  // The prefix and postfix forms share all checks and the step. The builder alone decides whether
  // the old or the new value is the result.
  return s_step(MSG_INCREMENT_NOT_SCALAR, ll_pre_increment, e, line, file);
}

pcodell_t *trnPostIncrement(pcodell_t *e, int32_t line, const char *file) {
  return s_step(MSG_INCREMENT_NOT_SCALAR, ll_post_increment, e, line, file);
}

pcodell_t *trnPreDecrement(pcodell_t *e, int32_t line, const char *file) {
  return s_step(MSG_DECREMENT_NOT_SCALAR, ll_pre_decrement, e, line, file);
}

pcodell_t *trnPostDecrement(pcodell_t *e, int32_t line, const char *file) {
  return s_step(MSG_DECREMENT_NOT_SCALAR, ll_post_decrement, e, line, file);
}
