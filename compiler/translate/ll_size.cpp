// Sizes of types, constant nodes with their smallest type codes, and the
// type tests the builders share.
#include "common/cerror.h"
#include "options/options.h"
#include "symbols/type.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

// True for a basic char or int node.
int ll_is_integral_type(const type_t *type) {
  return type != nullptr && type->type == BASIC_TYPE && (type->data.bt == BT_CHAR || type->data.bt == BT_INT);
}

// True for a basic floating node.
int ll_is_float_type(const type_t *type) {
  return type != nullptr && type->type == BASIC_TYPE && type->data.bt == BT_FLOAT;
}

// True for a basic char, int or floating node.
int ll_is_arith_type(const type_t *type) { return ll_is_integral_type(type) || ll_is_float_type(type); }

// True for a basic node with the signed bit; every other type is unsigned.
int ll_is_signed_type(const type_t *type) {
  return type != nullptr && type->type == BASIC_TYPE && (type->data2 & TYPE_SIGNED) != 0;
}

// True for a pointer node.
int ll_is_pointer_type(const type_t *type) { return type != nullptr && type->type == POINTER_TYPE; }

// Size in bytes of an object of the type.
uint32_t ll_sizeof_type(const type_t *type) {
  KR_ASSERT(type != nullptr);
  switch (type->type) {
  case BASIC_TYPE:
    switch (type->data.bt) {
    case BT_CHAR:
      return 1;
    case BT_INT:
      if ((type->data2 & TYPE_SHORT) && (type->data2 & TYPE_LONG))
        return 3;
      return (type->data2 & TYPE_LONG) ? 4 : 2;
    case BT_FLOAT:
      return 4;
    case BT_VOID:
      return 0;
    default:
      KR_ASSERT(!"unknown basic type");
    }
    break;
  case POINTER_TYPE:
    KR_ASSERT(type->next != nullptr);
    KR_ASSERT(type->next->location != NO_LOC);
    KR_ASSERT(type->next->range != NO_RANGE);
    if (type->next->location == RAM_LOC)
      return 2;
    return type->next->range == NEAR_RANGE ? 2 : 3;
  case SUE_TYPE:
    KR_ASSERT(type->data.sue.tag != nullptr && type->data.sue.tag->type != nullptr);
    return type->data.sue.tag->type->size;
  case ARRAY_TYPE: {
    uint32_t element = ll_sizeof_type(type->next);
    return type->data.count == 0 ? element : element * type->data.count;
  }
  case FUNCTION_TYPE:
    return type->range == NEAR_RANGE ? 2 : 3;
  default:
    KR_ASSERT(!"unknown type kind");
  }
  return 0;
}

// Size of the frame pointer: 2 bytes when the stack may span banks.
uint32_t ll_get_frame_pointer_size() { return trn_options().stack_multi_bank_flag ? 2 : 1; }

// A constant node of the operator that fits the constant type code.
pcodell_t *ll_constant(uint32_t code, uint32_t value, int32_t line, const char *file) {
  int32_t opcode;
  switch (code) {
  case CONST_SCHAR:
  case CONST_UCHAR:
    opcode = I_CNST8;
    break;
  case CONST_INT:
  case CONST_UINT:
    opcode = I_CNST16;
    break;
  case CONST_SHORTLONG:
  case CONST_USHORTLONG:
    opcode = I_CNST24;
    break;
  case CONST_LONG:
  case CONST_ULONG:
    opcode = I_CNST32;
    break;
  case CONST_FLOAT:
    opcode = I_CNSTF;
    break;
  default:
    _assert("bad constant type code", __FILE__, __LINE__);
  }
  pcodell_t *node = pcodell_create(opcode, nullptr, nullptr, line, file);
  node->data.expr.cnst.value.type = code;
  node->data.expr.cnst.value.value.word = value;
  return node;
}

// A constant node typed by its code.
static pcodell_t *s_typed_constant(uint32_t code, uint32_t value, int32_t line, const char *file) {
  pcodell_t *node = ll_constant(code, value, line, file);
  node->type = ll_get_constant_type(code);
  return node;
}

// An unsigned constant of the smallest code that holds the value.
pcodell_t *ll_new_unsigned_const(uint32_t value, int32_t line, const char *file) {
  if (value <= 254u)
    return s_typed_constant(CONST_UCHAR, value & 0xFFu, line, file);
  if (value <= 65534u)
    return s_typed_constant(CONST_UINT, value & 0xFFFFu, line, file);
  if (value <= 16777214u)
    return s_typed_constant(CONST_USHORTLONG, value, line, file);
  return s_typed_constant(CONST_ULONG, value, line, file);
}

// A signed constant of the smallest code that holds the value.
pcodell_t *ll_new_signed_const(int32_t value, int32_t line, const char *file) {
  auto word = static_cast<uint32_t>(value);
  if (value >= -127 && value <= 126)
    return s_typed_constant(CONST_SCHAR, word & 0xFFu, line, file);
  if (value >= -32767 && value <= 32766)
    return s_typed_constant(CONST_INT, word & 0xFFFFu, line, file);
  if (value >= -8388607 && value <= 8388606)
    return s_typed_constant(CONST_SHORTLONG, word, line, file);
  return s_typed_constant(CONST_LONG, word, line, file);
}

// A float constant from its bit pattern.
pcodell_t *ll_new_float_const(uint32_t bits, int32_t line, const char *file) {
  return s_typed_constant(CONST_FLOAT, bits, line, file);
}

// A new basic type of a constant type code.
type_t *ll_get_constant_type(uint32_t code) {
  static const struct {
    uint32_t bt;
    uint8_t flags;
  } rows[] = {
      {BT_CHAR, TYPE_SIGNED},
      {BT_CHAR, 0},
      {BT_INT, TYPE_SHORT | TYPE_SIGNED},
      {BT_INT, TYPE_SHORT},
      {BT_INT, TYPE_SHORT | TYPE_LONG | TYPE_SIGNED},
      {BT_INT, TYPE_SHORT | TYPE_LONG},
      {BT_INT, TYPE_LONG | TYPE_SIGNED},
      {BT_INT, TYPE_LONG},
      {BT_FLOAT, 0},
  };
  KR_ASSERT(code <= CONST_FLOAT);
  type_t *type = type_create();
  type->type = BASIC_TYPE;
  type->data.bt = rows[code].bt;
  type->data2 = rows[code].flags;
  return type;
}

// The constant record of a constant node.
typed_const_t ll_get_constant_value(const pcodell_t *node) {
  KR_ASSERT(node != nullptr);
  return node->data.expr.cnst.value;
}
