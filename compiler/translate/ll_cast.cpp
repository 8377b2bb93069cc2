// Conversions between integer, pointer and float types, with constants
// converted in place.
#include "common/cerror.h"
#include "symbols/type.h"
#include "translate/llbuild.h"

// The integer constant code of a width in bytes (1..4), signed or unsigned.
static uint32_t s_code_of_width(uint32_t width, bool is_signed) {
  KR_ASSERT(width >= 1 && width <= 4);
  return 2 * (width - 1) + (is_signed ? 0 : 1);
}

// The conversion operator between two integer widths (different, 1..4):
// a widening with sign or zero extension, or a truncation.
static int32_t s_int_conversion(uint32_t from, uint32_t to, bool is_signed) {
  if (from < to) {
    // Widenings in the order 8-16, 8-24, 8-32, 16-24, 16-32, 24-32, S then U.
    static const int pair_index[4][5] = {{}, {0, 0, 0, 0, 2}, {0, 0, 0, 3, 4}, {0, 0, 0, 0, 5}};
    int index = from == 1 ? static_cast<int>(to) - 2 : pair_index[from][to];
    return I_C8TO16S + 2 * index + (is_signed ? 0 : 1);
  }
  KR_ASSERT(from > to);
  switch (from * 10 + to) {
  case 21:
    return I_C16TO8;
  case 31:
    return I_C24TO8;
  case 41:
    return I_C32TO8;
  case 32:
    return I_C24TO16;
  case 42:
    return I_C32TO16;
  case 43:
    return I_C32TO24;
  default:
    KR_ASSERT(!"no such conversion");
  }
  return 0;
}

// Converts a constant node in place to a code, with the constant operator
// of that code, and gives it the target type.
static pcodell_t *s_convert_constant(pcodell_t *node, uint32_t code, const type_t *target) {
  do_convert_constant_type(&node->data.expr.cnst.value, code);
  static const int32_t ops[] = {I_CNST8,  I_CNST8,  I_CNST16, I_CNST16, I_CNST24,
                                I_CNST24, I_CNST32, I_CNST32, I_CNSTF};
  node->opcode = ops[code];
  node->type = type_copy(target);
  return node;
}

// The node itself, given the target type.
static pcodell_t *s_retyped(pcodell_t *node, const type_t *target) {
  node->type = type_copy(target);
  return node;
}

// A conversion node over the operand, typed as the target.
static pcodell_t *s_conversion(int32_t opcode, pcodell_t *node, const type_t *target, int32_t line,
                               const char *file) {
  pcodell_t *result = pcodell_create(opcode, node, nullptr, line, file);
  result->type = type_copy(target);
  return result;
}

// Converts a value to the target type.
pcodell_t *ll_cast(pcodell_t *node, const type_t *target, int32_t line, const char *file) {
  const type_t *source = node->type;
  bool constant = is_pcodell_constant(node) != 0;
  uint32_t o = ll_sizeof_type(source);
  uint32_t t = ll_sizeof_type(target);
  bool source_int = ll_is_integral_type(source) != 0;
  bool source_ptr = ll_is_pointer_type(source) != 0;
  bool source_float = ll_is_float_type(source) != 0;
  bool target_int = ll_is_integral_type(target) != 0;
  bool target_ptr = ll_is_pointer_type(target) != 0;
  bool target_float = ll_is_float_type(target) != 0;

  if (source_int && target_int) {
    if (constant)
      return s_convert_constant(node, s_code_of_width(t, ll_is_signed_type(target)), target);
    if (o == t)
      return s_retyped(node, target);
    return s_conversion(s_int_conversion(o, t, ll_is_signed_type(source)), node, target, line, file);
  }
  if (source_ptr && target_ptr) {
    if (o == t)
      return s_retyped(node, target);
    if (t != 2 && t != 3) {
      post_error(MSG_INTERNAL, "invalid pointer size detected");
      return node;
    }
    if (constant)
      return s_convert_constant(node, t == 2 ? CONST_UINT : CONST_USHORTLONG, target);
    return s_conversion(t == 2 ? I_C24TO16 : I_C16TO24U, node, target, line, file);
  }
  if (source_ptr && target_int) {
    if (o == t)
      return s_retyped(node, target);
    KR_ASSERT(o == 2 || o == 3);
    if (constant)
      return s_convert_constant(node, s_code_of_width(t, false), target);
    return s_conversion(s_int_conversion(o, t, false), node, target, line, file);
  }
  if (source_ptr && target_float) {
    post_error(MSG_POINTER_TO_FLOAT_CAST);
    return node;
  }
  if (source_int && target_ptr) {
    KR_ASSERT(t == 2 || t == 3);
    if (o == t)
      return s_retyped(node, target);
    if (constant)
      return s_convert_constant(node, t == 2 ? CONST_UINT : CONST_USHORTLONG, target);
    return s_conversion(s_int_conversion(o, t, false), node, target, line, file);
  }
  if (source_float && target_ptr) {
    // A floating value has no address meaning; reported like the reverse.
    post_error(MSG_POINTER_TO_FLOAT_CAST);
    return node;
  }
  if (source_float && target_float)
    return node;
  if (source_float && target_int) {
    // The constant takes the target's signedness, as an integer constant
    // does: folds that read its code (a remainder, a compare) see a
    // negative value as negative.
    if (constant)
      return s_convert_constant(node, s_code_of_width(t, ll_is_signed_type(target)), target);
    return s_conversion(I_CFTO8 + static_cast<int32_t>(t) - 1, node, target, line, file);
  }
  if (source_int && target_float) {
    if (constant)
      return s_convert_constant(node, CONST_FLOAT, target);
    int32_t opcode = I_C8UTOF + 2 * (static_cast<int32_t>(o) - 1) + (ll_is_signed_type(source) ? 1 : 0);
    return s_conversion(opcode, node, target, line, file);
  }
  KR_ASSERT(!"no conversion between these types");
  return node;
}

// True for a pointer to a basic char node.
static bool s_points_to_char(const type_t *type) {
  return type->next != nullptr && type->next->type == BASIC_TYPE && type->next->data.bt == BT_CHAR;
}

// Whether a value of one type can be converted to another; with `warn`,
// warns of conversions between pointers to different types and between
// pointers and integers.
int ll_can_cast(const type_t *from, const type_t *to, int warn) {
  bool from_int = ll_is_integral_type(from) != 0;
  bool from_ptr = ll_is_pointer_type(from) != 0;
  bool from_float = ll_is_float_type(from) != 0;
  bool to_int = ll_is_integral_type(to) != 0;
  bool to_ptr = ll_is_pointer_type(to) != 0;
  bool to_float = ll_is_float_type(to) != 0;

  if (from_ptr && to_ptr) {
    if (warn && !(s_points_to_char(from) && s_points_to_char(to)))
      post_error(MSG_SUSPICIOUS_POINTER_CONVERSION);
    return 1;
  }
  if ((from_ptr && to_int) || (from_int && to_ptr)) {
    if (warn)
      post_error(MSG_SUSPICIOUS_POINTER_CONVERSION);
    return 1;
  }
  if ((from_int || from_float) && (to_int || to_float))
    return 1;
  return 0;
}
