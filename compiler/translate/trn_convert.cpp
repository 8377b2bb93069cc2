// Expressions: the conversions (integer promotion, the usual arithmetic
// conversions, values of lvalues, arrays and functions), the tests, the
// logical operators, the comparisons, the conditional operator and the
// comma, with the type classes the expression modules share.
#include "common/cerror.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

// ------------------------------------------------------------ type classes

bool tx_is_void(const type_t *type) {
  return type != nullptr && type->type == BASIC_TYPE && type->data.bt == BT_VOID;
}

// SUE_TYPE alone does not settle it: the tag's kind must be a structure or a union. A type without
// a tag, and a null type, count as neither.
bool tx_is_struct_or_union(const type_t *type) {
  return type != nullptr && type->type == SUE_TYPE && type->data.sue.tag != nullptr &&
         (type->data.sue.tag->kind == STRUCT_TAG || type->data.sue.tag->kind == UNION_TAG);
}

// A tag is incomplete while it has no type of its own. Null therefore means either that the tag is
// complete or that the type has no tag at all.
const tag_t *tx_incomplete_tag(const type_t *type) {
  if (type == nullptr || type->type != SUE_TYPE || type->data.sue.tag == nullptr)
    return nullptr;
  return type->data.sue.tag->type == nullptr ? type->data.sue.tag : nullptr;
}

// False unless both are pointers, so callers may pass operand types they have not tested. Callers
// that pass 0 for with_qualifiers leave const and volatile out of the comparison.
bool tx_pointees_compatible(const type_t *a, const type_t *b, int with_qualifiers) {
  return ll_is_pointer_type(a) && ll_is_pointer_type(b) &&
         are_types_compatible(a->next, b->next, with_qualifiers) != 0;
}

// One void pointee is enough; two void pointers give true as well.
bool tx_one_points_to_void(const type_t *a, const type_t *b) {
  return ll_is_pointer_type(a) && ll_is_pointer_type(b) && (tx_is_void(a->next) || tx_is_void(b->next));
}

// Reads both types without a null test. The callers here ask first whether both operands are
// pointers and rely on && to stop before this call.
bool tx_same_place(const type_t *a, const type_t *b) {
  return a->location == b->location && a->range == b->range;
}

// Returns a fresh copy, so the caller must free it or hand it to a node.
type_t *tx_truth_type() {
  return type_copy(trn_options().suppress_integer_promotion_flag ? char_type : int_type);
}

bool tx_is_one_bit_field(const type_t *type) {
  return ll_is_integral_type(type) && type->is_bitfield && type->bit_width == 1;
}

// ------------------------------------------------------------------- nodes

bool tx_constant_is_zero(const pcodell_t *node) {
  // Covers the zeros that isPcodellZero recognizes; pointer constants are tested by their stored
  // word below.
  if (isPcodellZero(node))
    return true;
  // A null pointer constant is a zero too, although it has no basic type.
  return is_pcodell_constant(node) && ll_is_pointer_type(node->type) &&
         node->data.expr.cnst.value.value.word == 0;
}

// The value is built as a signed char and cast to the truth type, so it comes out as char or int
// to match what tx_as_truth gives a node that is not constant.
pcodell_t *tx_truth_constant(int value, int32_t line, const char *file) {
  type_t *truth = tx_truth_type();
  pcodell_t *node = trnCast(trnConstant(CONST_SCHAR, value ? 1 : 0, line, file), truth, line, file);
  type_free(truth);
  return node;
}

// Gives a test or compare result the truth type. A constant is really converted, while any other
// node is only relabelled, with no cast node added.
pcodell_t *tx_as_truth(pcodell_t *node) {
  type_t *truth = tx_truth_type();
  if (is_pcodell_constant(node)) {
    // A folded compare is an unsigned char constant.
    node->type = ll_get_constant_type(node->data.expr.cnst.value.type);
    node = ll_cast(node, truth, node->line, node->file);
    type_free(truth);
    return node;
  }
  // The node takes over the type copy, so it is not freed here as it is on the constant path.
  node->type = truth;
  return node;
}

pcodell_t *tx_typed(pcodell_t *node, const type_t *type) {
  node->type = type_copy(type);
  return node;
}

// After this, trnLvalueToRvalue and trnCommaExpression no longer take the node for a converted
// array.
pcodell_t *tx_clear_orig(pcodell_t *node) {
  node->has_orig_type = 0;
  node->orig_type = nullptr;
  return node;
}

void tx_drop(pcodell_t *node) { pcodellFreeTree(node); }

// ------------------------------------------------------------- conversions

pcodell_t *s_do_integer_promotion(pcodell_t *e) {
  // The sign is not tested: an unsigned char becomes int as well. Other types, and a node without
  // a type, come back unchanged.
  if (e->type != nullptr && e->type->type == BASIC_TYPE && e->type->data.bt == BT_CHAR)
    return ll_cast(e, int_type, e->line, e->file);
  return e;
}

// With the suppress option a char operand stays char, so arithmetic on two chars of the same type
// is not widened.
pcodell_t *trn_integer_promotion(pcodell_t *e) {
  if (trn_options().suppress_integer_promotion_flag)
    return e;
  return s_do_integer_promotion(e);
}

// Converts *from to the type of `to`, at the position of `to`.
static void s_convert_to(pcodell_t **from, const pcodell_t *to) {
  *from = ll_cast(*from, to->type, to->line, to->file);
}

// Brings both operands to one type. Either may be replaced by a cast node, so the caller must go
// on with the updated pointers. For example, char with unsigned int: the char is promoted to int,
// then the tie in size with a sign difference converts it to unsigned int.
void trnUsualArithmeticConversions(pcodell_t **a, pcodell_t **b) {
  // Float comes first and skips promotion, since both operands end up as float whatever their
  // integer type was.
  if (ll_is_float_type((*a)->type) || ll_is_float_type((*b)->type)) {
    *a = ll_cast(*a, float_type, (*a)->line, (*a)->file);
    *b = ll_cast(*b, float_type, (*b)->line, (*b)->file);
    return;
  }
  *a = trn_integer_promotion(*a);
  *b = trn_integer_promotion(*b);
  // The types are read only after promotion, which may have replaced the nodes.
  const type_t *ta = (*a)->type;
  const type_t *tb = (*b)->type;
  if (are_types_compatible(ta, tb, 0))
    return;
  uint32_t sa = ll_sizeof_type(ta);
  uint32_t sb = ll_sizeof_type(tb);
  bool signed_a = ll_is_signed_type(ta) != 0;
  bool signed_b = ll_is_signed_type(tb) != 0;
  // With equal signs the wider type wins. Sizes 4 and 2 convert b to a's type; for equal sizes of
  // different types, a takes b's type.
  if (signed_a == signed_b) {
    if (sa > sb)
      s_convert_to(b, *a);
    else
      s_convert_to(a, *b);
    return;
  }
  // Exactly one is unsigned.
  pcodell_t **u = signed_a ? b : a;
  pcodell_t **s = signed_a ? a : b;
  // The unsigned type wins a tie: unsigned of 2 bytes with signed of 2 gives unsigned. Against a
  // signed type of 4 bytes, the 2-byte unsigned operand is converted to the signed one.
  if (ll_sizeof_type((*u)->type) >= ll_sizeof_type((*s)->type))
    s_convert_to(s, *u);
  else
    s_convert_to(u, *s);
}

// Finds the signed integer type that is as wide as a pointer of the given size. The tests run in
// order, so int is taken before a short type of the same size, and any size that matches none
// gives long. The caller owns the result.
type_t *sGetPtrdiff_t(uint32_t size) {
  type_t *type;
  if (size == CharSize)
    type = type_copy(char_type);
  else if (size == IntSize)
    type = type_copy(int_type);
  else if (size == ShortIntSize)
    type = type_copy(short_int_type);
  else if (size == ShortLongIntSize)
    type = type_copy(short_long_int_type);
  else
    type = type_copy(long_int_type);
  // The changes go to the copy; the shared basic types must stay as they are.
  type->data2 |= TYPE_SIGNED;
  type->location = NO_LOC;
  type->range = NO_RANGE;
  return type;
}

pcodell_t *sConvertArrayToRvalue(pcodell_t *e, int32_t, const char *) {
  const type_t *array = e->type;
  KR_ASSERT(array != nullptr && array->type == ARRAY_TYPE && array->next != nullptr);
  // The element type is copied because it may be made volatile below and then becomes the pointee
  // of the new pointer type.
  type_t *element = type_copy(array->next);
  // An array member of a volatile structure or union has volatile elements.
  if (isPcodellIndirection(e) && (e->flags & LL_FLAG_IS_VOLATILE))
    element->is_volatile = 1;
  // The address is taken with the array's own location and range, then retyped from pointer to
  // array to pointer to element: an array of 3 int yields a pointer to int.
  pcodell_t *address = ll_reference(e, array->location, array->range);
  type_t *pointer = type_reference(element);
  pointer->location = element->location;
  pointer->range = element->range;
  address->type = pointer;
  return address;
}

// A function used as a value becomes its address, typed as a pointer to a copy of the function
// type.
pcodell_t *sConvertFunctionToRvalue(pcodell_t *e, int32_t, const char *) {
  const type_t *function = e->type;
  KR_ASSERT(function != nullptr && function->type == FUNCTION_TYPE);
  type_t *copy = type_copy(function);
  pcodell_t *address = ll_reference(e, function->location, function->range);
  address->type = type_reference(copy);
  return address;
}

pcodell_t *trnLvalueToRvalue(pcodell_t *e, int32_t line, const char *file) {
  // Constants are already values, and a node without a type has nothing to convert.
  if (e == nullptr || is_pcodell_constant(e) || e->type == nullptr)
    return e;
  // An array member of a conditional is already its first element's
  // address and keeps the array's type.
  if (e->has_orig_type && e->orig_type != nullptr && e->orig_type->type == ARRAY_TYPE &&
      ll_is_pointer_type(e->type))
    return e;
  // Saved before the conversion, which may replace both the node and its type. A char variable,
  // when promoted, ends as an int node whose orig_type is still char.
  type_t *orig = type_copy(e->type);
  if (e->type->type == FUNCTION_TYPE)
    e = sConvertFunctionToRvalue(e, line, file);
  else if (e->type->type == ARRAY_TYPE)
    e = sConvertArrayToRvalue(e, line, file);
  else if (ll_is_integral_type(e->type))
    e = trn_integer_promotion(e);
  // Recorded on the node that came out of the conversion, and also for types that needed none,
  // such as structures and floats.
  e->has_orig_type = 1;
  e->orig_type = orig;
  return e;
}

// Being an indirection is not enough: the lvalue flag must be set too. On failure the node is not
// freed; that stays with the caller, as in the address-of case of constant expressions.
int trnConfirmLval(pcodell_t *e) {
  if (isPcodellIndirection(e) && (e->flags & LL_FLAG_IS_LVALUE))
    return 1;
  post_error(MSG_LVALUE_REQUIRED);
  return 0;
}

// ------------------------------------------------------ tests and logicals

pcodell_t *trnTest(pcodell_t *e, int32_t line, const char *file) {
  // The operand is returned after the message, so the caller still has a tree to build on. The
  // other operators here recover in the same way, freeing the operands they do not return.
  if (!is_type_scalar(e->type)) {
    post_error(MSG_COMPARISON_OPERANDS);
    return e;
  }
  // Any nonzero constant folds to 1, so testing 5 gives 1.
  if (is_pcodell_constant(e)) {
    int value = tx_constant_is_zero(e) ? 0 : 1;
    tx_drop(e);
    return tx_truth_constant(value, line, file);
  }
  return tx_as_truth(ll_test(e, line, file));
}

pcodell_t *trnLogicalNot(pcodell_t *e, int32_t line, const char *file) {
  if (!is_type_scalar(e->type)) {
    post_error(MSG_NOT_OPERAND_NOT_SCALAR);
    return e;
  }
  if (is_pcodell_constant(e)) {
    int value = tx_constant_is_zero(e) ? 1 : 0;
    tx_drop(e);
    return tx_truth_constant(value, line, file);
  }
  // The operand is tested first, so ll_logical_not receives a truth value instead of a raw one.
  return tx_as_truth(ll_logical_not(trnTest(e, line, file), line, file));
}

pcodell_t *trn_logical_or(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!is_type_scalar(a->type) || !is_type_scalar(b->type)) {
    post_error(MSG_OR_OPERANDS_NOT_SCALAR);
    tx_drop(b);
    return a;
  }
  // A constant on the left decides at once. `0 || x` is the test of x; `2 || x` is 1, and x is
  // dropped with its calls, because C would never evaluate it.
  if (is_pcodell_constant(a)) {
    bool zero = tx_constant_is_zero(a);
    tx_drop(a);
    if (zero)
      return trnTest(b, line, file);
    tx_drop(b);
    return tx_truth_constant(1, line, file);
  }
  // A constant on the right cannot remove the left operand: `x || 0` is the test of x, and `x ||
  // 3` must still run x.
  if (is_pcodell_constant(b)) {
    bool zero = tx_constant_is_zero(b);
    tx_drop(b);
    if (zero)
      return trnTest(a, line, file);
    // a is still evaluated for its effects; the value is 1.
    return tx_as_truth(ll_right(a, tx_truth_constant(1, line, file), line, file));
  }
  symbol_t *label = trn_internal_label("||");
  pcodell_t *left = trnTest(a, line, file);
  pcodell_t *right = trnTest(b, line, file);
  return tx_as_truth(ll_logical_or(left, right, label, line, file));
}

pcodell_t *trnLogicalAnd(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!is_type_scalar(a->type) || !is_type_scalar(b->type)) {
    post_error(MSG_AND_OPERANDS_NOT_SCALAR);
    tx_drop(b);
    return a;
  }
  // The mirror of the logical or: `0 && x` is 0 with x dropped, and `4 && x` is the test of x.
  if (is_pcodell_constant(a)) {
    bool zero = tx_constant_is_zero(a);
    tx_drop(a);
    if (!zero)
      return trnTest(b, line, file);
    tx_drop(b);
    return tx_truth_constant(0, line, file);
  }
  if (is_pcodell_constant(b)) {
    bool zero = tx_constant_is_zero(b);
    tx_drop(b);
    if (!zero)
      return trnTest(a, line, file);
    // In `x && 0` the value is known to be 0, but x is kept for its effects.
    return tx_as_truth(ll_right(a, tx_truth_constant(0, line, file), line, file));
  }
  symbol_t *label = trn_internal_label("&&");
  pcodell_t *left = trnTest(a, line, file);
  pcodell_t *right = trnTest(b, line, file);
  return tx_as_truth(ll_logical_and(left, right, label, line, file));
}

// ------------------------------------------------------------- comparisons

// Warning 3004 for two integer operands of which exactly one is signed.
static void s_check_mixed_signs(const pcodell_t *a, const pcodell_t *b) {
  // Must run before the usual arithmetic conversions, which remove the difference in sign. It sees
  // operands already promoted, so an unsigned char that became int counts as signed.
  if (ll_is_integral_type(a->type) && ll_is_integral_type(b->type) &&
      (ll_is_signed_type(a->type) != 0) != (ll_is_signed_type(b->type) != 0))
    post_error(MSG_SIGNED_UNSIGNED_COMPARISON);
}

// An ordering comparison: `less` chooses < over >.
static pcodell_t *s_order(bool less, pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  // Pointers need compatible pointees here; unlike in trnEqual, neither a zero constant nor a void
  // pointer is let through. They are compared without conversion.
  bool arithmetic = ll_is_arith_type(a->type) && ll_is_arith_type(b->type);
  if (!arithmetic && !tx_pointees_compatible(a->type, b->type, 0)) {
    post_error(MSG_COMPARISON_OPERANDS);
    tx_drop(b);
    return a;
  }
  if (arithmetic) {
    s_check_mixed_signs(a, b);
    trnUsualArithmeticConversions(&a, &b);
  }
  pcodell_t *r = less ? ll_less_than(a, b, line, file) : ll_greater_than(a, b, line, file);
  return tx_as_truth(r);
}

pcodell_t *trnLessThan(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  return s_order(true, a, b, line, file);
}

pcodell_t *trnGreaterThan(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  return s_order(false, a, b, line, file);
}

// Built as !(a > b), which keeps the operands in their written order: for 2 <= 2, 2 > 2 is 0 and
// its inverse is 1.
pcodell_t *trnLessThanEqual(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  return trnLogicalNot(trnGreaterThan(a, b, line, file), line, file);
}

pcodell_t *trnGreaterThanEqual(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  return trnLogicalNot(trnLessThan(a, b, line, file), line, file);
}

pcodell_t *trnEqual(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  const type_t *ta = a->type;
  const type_t *tb = b->type;
  bool arithmetic = ll_is_arith_type(ta) && ll_is_arith_type(tb);
  // Accepted pairs are two arithmetic operands, pointers with compatible pointees, a void pointer
  // with a pointer whose pointee has the same location and range, or a pointer with a constant
  // zero.
  bool accepted = arithmetic || tx_pointees_compatible(ta, tb, 0) ||
                  (tx_one_points_to_void(ta, tb) && tx_same_place(ta->next, tb->next)) ||
                  (ll_is_pointer_type(ta) && tx_constant_is_zero(b)) ||
                  (ll_is_pointer_type(tb) && tx_constant_is_zero(a));
  if (!accepted) {
    post_error(MSG_COMPARISON_OPERANDS);
    tx_drop(b);
    return a;
  }
  if (arithmetic) {
    // One float operand is enough for the message, and the comparison is still built.
    if (!ll_is_integral_type(ta) || !ll_is_integral_type(tb))
      post_error(MSG_FLOAT_EQUALITY);
    s_check_mixed_signs(a, b);
    trnUsualArithmeticConversions(&a, &b);
  } else if (ll_is_pointer_type(a->type)) {
    // The other operand is cast to an integer as wide as the pointer. This also turns a null
    // pointer constant into an integer zero, which the zero test below can recognize.
    type_t *diff = sGetPtrdiff_t(ll_sizeof_type(a->type));
    b = ll_cast(b, diff, line, file);
    type_free(diff);
  } else {
    type_t *diff = sGetPtrdiff_t(ll_sizeof_type(b->type));
    a = ll_cast(a, diff, line, file);
    type_free(diff);
  }
  // Comparing with zero becomes a negated test: `0 == p` is built as !p. If both sides are
  // constant zeros, the test folds to 0 and the negation to 1.
  if (isPcodellZero(a)) {
    tx_drop(a);
    return trnLogicalNot(trnTest(b, line, file), line, file);
  }
  if (isPcodellZero(b)) {
    tx_drop(b);
    return trnLogicalNot(trnTest(a, line, file), line, file);
  }
  // A one-bit field equals 1 exactly when it is set.
  if (is_pcodell_constant(a) && ll_is_integral_type(a->type) &&
      get_unsigned_constant_value(a->data.expr.cnst.value.type, a->data.expr.cnst.value.value.word) == 1 &&
      tx_is_one_bit_field(b->type)) {
    // The field itself is the result, with no compare built. This applies only while the operand
    // still has its bit-field type after the conversions above.
    tx_drop(a);
    return tx_as_truth(b);
  }
  if (is_pcodell_constant(b) && ll_is_integral_type(b->type) &&
      get_unsigned_constant_value(b->data.expr.cnst.value.type, b->data.expr.cnst.value.value.word) == 1 &&
      tx_is_one_bit_field(a->type)) {
    tx_drop(b);
    return tx_as_truth(a);
  }
  return tx_as_truth(ll_equal(a, b, line, file));
}

pcodell_t *trnNotEqual(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  return trnLogicalNot(trnEqual(a, b, line, file), line, file);
}

// ------------------------------------------------------------- conditional

pcodell_t *trnConditional(pcodell_t *cond, pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (!is_type_scalar(cond->type)) {
    post_error(MSG_CONDITIONAL_NOT_SCALAR);
    tx_drop(cond);
    tx_drop(b);
    return a;
  }
  // These point into the operands' own types, so the decisions below rest on the types before any
  // conversion.
  const type_t *ta = a->type;
  const type_t *tb = b->type;
  bool arithmetic = ll_is_arith_type(ta) && ll_is_arith_type(tb);
  bool aggregates = tx_is_struct_or_union(ta) && tx_is_struct_or_union(tb) &&
                    ta->data.sue.tag->kind == tb->data.sue.tag->kind && are_types_compatible(ta, tb, 0);
  bool voids = tx_is_void(ta) && tx_is_void(tb);
  // tx_same_place follows the pointee check because it reads both pointees. A void pointer on
  // either side passes without the location and range check that trnEqual makes.
  bool pointers = (tx_pointees_compatible(ta, tb, 0) && tx_same_place(ta->next, tb->next)) ||
                  (ll_is_pointer_type(ta) && tx_constant_is_zero(b)) ||
                  (ll_is_pointer_type(tb) && tx_constant_is_zero(a)) || tx_one_points_to_void(ta, tb);
  if (!arithmetic && !aggregates && !voids && !pointers) {
    post_error(MSG_CONDITIONAL_TYPE_MISMATCH);
    tx_drop(cond);
    tx_drop(b);
    return a;
  }

  type_t *result;
  if (arithmetic) {
    trnUsualArithmeticConversions(&a, &b);
    result = type_copy(a->type);
  } else if (pointers) {
    // With two pointers, a void pointee wins: int * and void * give void *. Otherwise the first
    // type is taken. When one side is a constant zero of integer type, the pointer side gives the
    // type.
    const type_t *chosen;
    if (ll_is_pointer_type(ta) && ll_is_pointer_type(tb))
      chosen = (tx_is_void(tb->next) && !tx_is_void(ta->next)) ? tb : ta;
    else
      chosen = ll_is_pointer_type(ta) ? ta : tb;
    result = type_copy(chosen);
    // The result is const or volatile if either operand's type is. The flags are set before the
    // casts, so both alternatives get them.
    result->is_const = ta->is_const | tb->is_const;
    result->is_volatile = ta->is_volatile | tb->is_volatile;
    a = ll_cast(a, result, a->line, a->file);
    b = ll_cast(b, result, b->line, b->file);
  } else {
    // Two structures, unions or voids need no cast; the value of the conditional only loses the
    // qualifiers.
    result = type_copy(ta);
    result->is_const = 0;
    result->is_volatile = 0;
  }

  // Folded after the conversions, so the surviving operand already has the common arithmetic or
  // pointer type: with a constant 1 as condition, a char beside a long comes back as long. The
  // operand that is not chosen is dropped unevaluated.
  if (is_pcodell_constant(cond)) {
    bool zero = tx_constant_is_zero(cond);
    tx_drop(cond);
    type_free(result);
    if (zero) {
      tx_drop(a);
      return b;
    }
    tx_drop(b);
    return a;
  }
  symbol_t *end = trn_internal_label("?:");
  symbol_t *second = trn_internal_label("?:");
  pcodell_t *node = ll_conditional(trnTest(cond, line, file), a, b, second, end, line, file);
  // The node now owns the result type, which is why only the constant path frees it.
  node->type = result;
  return node;
}

// ------------------------------------------------------------------- comma

pcodell_t *trnRight(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  // The pair has the type of its right operand, copied so that the two nodes do not share it.
  return tx_typed(ll_right(a, b, line, file), b->type);
}

pcodell_t *trnCommaExpression(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  // A comma expression yields a pointer, not an array.
  if (b->has_orig_type && b->orig_type != nullptr && b->orig_type->type == ARRAY_TYPE)
    b->has_orig_type = 0;
  // A constant on the left has no effects, so `(1, x)` is just x.
  if (is_pcodell_constant(a)) {
    tx_drop(a);
    return b;
  }
  return trnRight(trn_discard_value(a), b, line, file);
}

// A conditional of structures wider than four bytes has no place to be held
// but an assignment's target; when its value is unused it becomes a
// conditional without a value, whose arms are evaluated for their effects.
pcodell_t *trn_discard_value(pcodell_t *e) {
  // The tree is changed in place, but a node may also be replaced, so callers must use the
  // returned pointer.
  if (e == nullptr)
    return e;
  // Only the right operand supplies the value of the pair, so the discard goes down that side.
  if (e->opcode == I_RIGHT) {
    e->right = trn_discard_value(e->right);
  } else if (e->opcode == I_CONDX) {
    // The alternatives hang below a separator node: the first is its left kid, the second the
    // right kid of its right kid. Each is discarded in turn, so nested conditionals lose their
    // values too.
    pcodell_t *sep = e->right->left;
    sep->left = trn_discard_value(sep->left);
    sep->right->right = trn_discard_value(sep->right->right);
    e->opcode = I_COND;
    e->type = type_copy(void_type);
  } else {
    // Every other kind of node goes to trn_discard_volatile, whose result takes its place.
    e = trn_discard_volatile(e);
  }
  return e;
}
