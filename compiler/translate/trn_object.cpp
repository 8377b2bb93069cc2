// Expressions on objects: names, constants, indirection, addresses, indexing,
// member access, calls and their arguments, casts and the size operators.
// A named object is an indirection through its address, so every lvalue is
// an indirection node and taking an address strips it again.
#include <cstring>

#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

// Gives the element nodes of data-memory arrays the build's data range:
// every array node whose first non-array node lies in data memory, and that
// node.
static void s_data_arrays_range(type_t *type) {
  for (type_t *t = type; t != nullptr; t = t->next) {
    if (t->type != ARRAY_TYPE)
      continue;
    type_t *element = t->next;
    while (element != nullptr && element->type == ARRAY_TYPE)
      element = element->next;
    if (element != nullptr && element->location == RAM_LOC) {
      t->range = trn_data_range(t->range);
      element->range = trn_data_range(element->range);
    }
  }
}

// ------------------------------------------------------------------ names

pcodell_t *trnIdent(const char *name, int is_symbol, int may_declare, int32_t line, const char *file) {
  symbol_t *sym = is_symbol ? sym_lookup_sym(name, 0) : sym_lookup_label(name);
  if (sym != nullptr && sym->type != VARIABLE) {
    yywarning("-internal- non-variable identifier");
    return ll_ident(sym, line, file);
  }
  if (sym != nullptr && (sym->enum_flags & ENUM_CONSTANT)) {
    pcodell_t *node = trnConstant(static_cast<uint32_t>(sym->enum_const.ctype),
                                  static_cast<uint32_t>(sym->enum_const.value), line, file);
    const type_t *type = sym->data.var.type;
    if (type != nullptr) {
      node->type->data.bt = type->data.bt;
      node->type->data2 = type->data2;
      node->type->is_bitfield = type->is_bitfield;
      node->type->bit_offset = type->bit_offset;
      node->type->bit_width = type->bit_width;
    }
    return node;
  }
  if (sym != nullptr) {
    ++sym->use_count;
    pcodell_t *address = ll_ident(sym, line, file);
    // An enumeration-typed variable already has its representation's basic
    // node (with the tag beside it).
    type_t *q = type_copy(sym->data.var.type);
    s_data_arrays_range(q);
    address->type = type_reference(type_copy(q));
    pcodell_t *object = ll_indir(address, ll_sizeof_type(q), q->location, q->range);
    if (q->is_volatile)
      object->flags |= LL_FLAG_IS_VOLATILE;
    object->type = q;
    return object;
  }
  if (may_declare) {
    // A called name that is not declared: an external function returning int.
    symbol_t *function = sym_create_symbol(name, type_copy(default_function_type), EXTERNAL_LINKAGE,
                                           EXTERN_SCLASS);
    sym_declare_symbol(function, 1, line, file);
    pcodell_t *node = ll_ident(function, line, file);
    node->type = type_copy(default_function_type);
    return node;
  }
  post_error(MSG_SYMBOL_NOT_DEFINED, name);
  pcodell_t *node = ll_ident(VoidSym, line, file);
  node->type = type_copy(VoidSym->data.var.type);
  return node;
}

pcodell_t *trnConstant(uint32_t code, uint32_t value, int32_t line, const char *file) {
  pcodell_t *node = ll_constant(code, value, line, file);
  node->type = ll_get_constant_type(code);
  return node;
}

// ---------------------------------------------- indirection and addresses

pcodell_t *trnIndir(pcodell_t *p, int32_t, const char *) {
  const type_t *type = p->type;
  if (!ll_is_pointer_type(type)) {
    post_error(MSG_INDIRECTION_NOT_POINTER);
    return p;
  }
  if (const tag_t *tag = tx_incomplete_tag(type->next)) {
    post_error(MSG_INCOMPLETE_TAG, tag->name);
    return p;
  }
  if (tx_is_void(type->next)) {
    post_error(MSG_VOID_DEREFERENCE);
    return p;
  }
  type_t *t = type_copy(type->next);
  pcodell_t *object = ll_indir(p, ll_sizeof_type(t), t->location, t->range);
  // What a pointer value points to is an object, wherever the pointer came
  // from: an array member of a call's result decayed to its first element's
  // address is read through directly, which alone would make f().a[0] a
  // member of a value, as f().b is.
  object->flags |= LL_FLAG_IS_LVALUE;
  if (t->is_volatile)
    object->flags |= LL_FLAG_IS_VOLATILE;
  object->type = t;
  return object;
}

pcodell_t *trnReference(pcodell_t *e, int32_t, const char *) {
  if (ll_is_integral_type(e->type) && e->type->is_bitfield) {
    post_error(MSG_BITFIELD_ADDRESS);
    return e;
  }
  type_t *t = type_copy(e->type);
  pcodell_t *r = ll_reference(e, t->location, t->range);
  type_t *pointer = type_reference(t);
  pointer->location = t->location;
  if (t->location == RAM_LOC) {
    pointer->range = trn_data_range(t->range);
    t->range = pointer->range;
  } else {
    pointer->range = t->range;
  }
  pointer->is_const = t->is_const;
  pointer->is_volatile = t->is_volatile;
  r->type = pointer;
  return r;
}

pcodell_t *trnIndex(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  if (a->type != nullptr && a->type->type == ARRAY_TYPE)
    a = sConvertArrayToRvalue(a, line, file);
  if (b->type != nullptr && b->type->type == ARRAY_TYPE)
    b = sConvertArrayToRvalue(b, line, file);
  bool pointer_first = ll_is_pointer_type(a->type) && ll_is_integral_type(b->type);
  bool pointer_second = ll_is_integral_type(a->type) && ll_is_pointer_type(b->type);
  if (!pointer_first && !pointer_second) {
    post_error(MSG_INDEX_OPERANDS);
    tx_drop(b);
    return a;
  }
  return trnIndir(trnAdd(a, b, 1, line, file), line, file);
}

// Gives a member's type the memory of its structure, and so every array
// node below it with its first element node.
static void s_place_member_type(type_t *type, uint32_t location, uint32_t range) {
  type->location = location;
  type->range = range;
  if (type->type != ARRAY_TYPE)
    return;
  for (type_t *t = type->next; t != nullptr; t = t->next) {
    t->location = location;
    t->range = range;
    if (t->type != ARRAY_TYPE)
      break;
  }
}

// Whether a member is an array: the array itself, or a member of a nested
// conditional, already its first element's address.
static bool s_is_array_value(const pcodell_t *e) {
  return e->type->type == ARRAY_TYPE ||
         (e->has_orig_type && e->orig_type != nullptr && e->orig_type->type == ARRAY_TYPE);
}

static pcodell_t *s_array_address(pcodell_t *e, int32_t line, const char *file) {
  return e->type->type == ARRAY_TYPE ? sConvertArrayToRvalue(e, line, file) : e;
}

// A member of a conditional of structures wider than four bytes: only one
// arm is evaluated, so (c ? a : b).m is c ? a.m : b.m, which the code
// generator reduces; such a conditional itself has no place to be held but
// an assignment's target. An array member is taken by the address of its
// first element, keeping the array's type for sizeof.
static pcodell_t *s_member_of_conditional(pcodell_t *e, const char *name, int32_t line, const char *file) {
  pcodell_t *sep = e->right->left;
  pcodell_t *test = e->left;
  pcodell_t *first = sep->left;
  pcodell_t *second = sep->right->right;
  symbol_t *false_label = e->data.expr.cond.false_label;
  symbol_t *end_label = e->data.expr.cond.end_label;
  int32_t cond_line = e->line;
  const char *cond_file = e->file;
  e->left = nullptr;
  sep->left = nullptr;
  sep->right->right = nullptr;
  tx_drop(e);
  first = trnMemberAccess(first, name, 1, line, file);
  second = trnMemberAccess(second, name, 1, line, file);
  type_t *array = nullptr;
  if (s_is_array_value(first)) {
    array = type_copy(first->type->type == ARRAY_TYPE ? first->type : first->orig_type);
    first = s_array_address(first, line, file);
    second = s_array_address(second, line, file);
    // As for a conditional of pointers, the two arrays must lie in the same
    // memory: one address cannot reach both.
    if (!tx_same_place(first->type->next, second->type->next)) {
      post_error(MSG_CONDITIONAL_TYPE_MISMATCH);
      tx_drop(test);
      tx_drop(second);
      return first;
    }
  } else if (ll_is_arith_type(first->type)) {
    trnUsualArithmeticConversions(&first, &second);
  }
  type_t *result = type_copy(first->type);
  if (tx_is_struct_or_union(result)) {
    result->is_const = 0;
    result->is_volatile = 0;
  }
  pcodell_t *node = ll_conditional(test, first, second, false_label, end_label, cond_line, cond_file);
  node->type = result;
  if (array != nullptr) {
    node->has_orig_type = 1;
    node->orig_type = array;
  }
  return node;
}

// A comma whose last operand (through commas) is a conditional of
// structures wider than four bytes.
static bool s_is_comma_of_conditional(const pcodell_t *e) {
  return e->opcode == I_RIGHT && pcodell_comma_value(e)->opcode == I_CONDX;
}

// A member of such a comma: (x, v).m is (x, v.m), the member of the
// conditional taken as above.
static pcodell_t *s_member_of_comma(pcodell_t *e, const char *name, int32_t line, const char *file) {
  pcodell_t *value = trnMemberAccess(e->right, name, 1, line, file);
  e->right = value;
  e->type = type_copy(value->type);
  e->has_orig_type = value->has_orig_type;
  e->orig_type = value->orig_type;
  return e;
}

pcodell_t *trnMemberAccess(pcodell_t *e, const char *name, int is_dot, int32_t line, const char *file) {
  const type_t *type = e->type;
  bool pointer = ll_is_pointer_type(type);
  const type_t *aggregate = pointer ? type->next : type;
  if (aggregate == nullptr || aggregate->type != SUE_TYPE || !tx_is_struct_or_union(aggregate)) {
    post_error(MSG_NOT_STRUCT_OR_UNION);
    return e;
  }
  const tag_t *tag = aggregate->data.sue.tag;
  if (tag->type == nullptr || tag->type->data.su.members == nullptr) {
    post_error(MSG_INCOMPLETE_TAG, tag->name);
    return e;
  }
  const su_member_t *member = type_lookup_su_member(tag->type, name);
  if (member == nullptr) {
    post_error(MSG_UNKNOWN_MEMBER, name, tag->name);
    return e;
  }
  if (pointer) {
    if (is_dot)
      post_error(MSG_ARROW_EXPECTED);
    e = trnIndir(e, line, file);
  } else if (!is_dot) {
    post_error(MSG_DOT_EXPECTED);
  }
  if (e->opcode == I_CONDX)
    return s_member_of_conditional(e, name, line, file);
  if (s_is_comma_of_conditional(e))
    return s_member_of_comma(e, name, line, file);
  uint32_t location = e->type->location;
  uint32_t range = e->type->range;
  if (ll_member_of_data_value(e, member)) {
    location = RAM_LOC;
    range = FAR_RANGE;
  }
  type_t *member_type = type_copy(member->type);
  s_place_member_type(member_type, location, range);
  // A member of a volatile object is volatile too; the member's type stays
  // as declared, and the mark is taken before a constant address is folded.
  bool in_volatile = isPcodellIndirection(e) && ((e->flags & LL_FLAG_IS_VOLATILE) || e->type->is_volatile);
  pcodell_t *m = ll_member_access(e, member, line, file);
  m->type = type_reference(type_copy(member_type));
  pcodell_t *object = ll_indir(m, ll_sizeof_type(member_type), location, range);
  if (in_volatile || member_type->is_volatile)
    object->flags |= LL_FLAG_IS_VOLATILE;
  object->type = member_type;
  return object;
}

// ------------------------------------------------------ calls, arguments

pcodell_t *trn_call(pcodell_t *f, pcodell_t *args, int32_t line, const char *file) {
  const type_t *type = f->type;
  if (!ll_is_pointer_type(type) || type->next == nullptr || type->next->type != FUNCTION_TYPE) {
    post_error(MSG_CALL_OF_NON_FUNCTION);
    tx_drop(args);
    return f;
  }
  const type_t *function = type->next;
  if (!(function->data2 & TYPE_PROTOTYPED))
    post_error(MSG_CALL_WITHOUT_PROTOTYPE);
  if (trn_check_illegal_tag_reference(function->next)) {
    tx_drop(args);
    return f;
  }
  type_t *result = type_copy(function->next);
  trn_record_call(f);
  args = trn_order_arguments(args, line, file);
  pcodell_t *call = ll_call(f, args, line, file);
  call->type = result;
  return call;
}

// The functions whose extra char arguments are always passed as int.
static bool s_is_printf_family(const pcodell_t *callee) {
  static const char *const names[] = {"printf", "fprintf", "sprintf", "vprintf", "vfprintf", "vsprintf"};
  const symbol_t *sym = ll_get_function_sym(callee);
  if (sym == nullptr || sym->name == nullptr)
    return false;
  for (const char *name : names)
    if (std::strcmp(sym->name, name) == 0)
      return true;
  return false;
}

// Whether an argument of a type may be passed for a parameter; 2066 and
// 2054 are posted for the arguments accepted with a warning.
static bool s_argument_accepted(const type_t *p, const pcodell_t *v) {
  const type_t *t = v->type;
  if (ll_is_arith_type(p) && ll_is_arith_type(t))
    return true;
  if (tx_is_struct_or_union(p) && tx_is_struct_or_union(t) && p->data.sue.tag->kind == t->data.sue.tag->kind &&
      are_types_compatible(p, t, 0))
    return true;
  if (tx_pointees_compatible(p, t, 1))
    return true;
  if (tx_pointees_compatible(p, t, 0)) {
    if (!(p->next->is_const && !t->next->is_const && tx_same_place(p->next, t->next)))
      post_error(MSG_QUALIFIER_MISMATCH);
    return true;
  }
  if (tx_one_points_to_void(p, t) && p->next->is_const == t->next->is_const &&
      p->next->is_volatile == t->next->is_volatile && tx_same_place(p->next, t->next))
    return true;
  if (ll_is_pointer_type(p) && tx_constant_is_zero(v))
    return true;
  if (is_type_scalar(p) && is_type_scalar(t) && !ll_is_float_type(p) && !ll_is_float_type(t)) {
    post_error(MSG_SUSPICIOUS_POINTER_CONVERSION);
    return true;
  }
  return false;
}

pcodell_t *trnArg(pcodell_t *v, param_t *cursor, pcodell_t *callee, int position, int more_allowed, int32_t line,
                  const char *file) {
  if (callee == nullptr) {
    tx_drop(v);
    return ll_nop_statement(line, file);
  }
  // Nothing can be passed for a value of no size (a call of a void function).
  if (v->type == nullptr || tx_is_void(v->type)) {
    post_error(MSG_ARGUMENT_TYPE_MISMATCH, position);
    tx_drop(v);
    return trnNop(line, file);
  }
  if (cursor != nullptr && cursor->type != nullptr) {
    type_t *p = cursor->type;
    if (!s_argument_accepted(p, v)) {
      post_error(MSG_ARGUMENT_TYPE_MISMATCH, position);
      tx_drop(v);
      return trnNop(line, file);
    }
    if (is_type_scalar(p))
      v = trnCast(v, p, line, file);
    return trn_pass_argument(v, cursor, callee, line, file);
  }
  if (!more_allowed) {
    post_error(MSG_TOO_MANY_ARGUMENTS);
    tx_drop(v);
    return trnNop(line, file);
  }
  v = s_is_printf_family(callee) ? s_do_integer_promotion(v) : trn_integer_promotion(v);
  return ll_arg(v, 0, line, file);
}

// ----------------------------------------------------------------- casts

pcodell_t *trnCast(pcodell_t *e, type_t *type, int32_t line, const char *file) {
  if (!tx_is_void(type)) {
    if (!is_type_scalar(e->type) || !is_type_scalar(type)) {
      post_error(MSG_CAST_TYPE);
      return e;
    }
    e = ll_cast(e, type, line, file);
  } else {
    e = trn_discard_volatile(e);
  }
  e->type = type_copy(type);
  return e;
}

// ----------------------------------------------------------------- sizes

// The type a size operator measures: the one before the value conversion.
static const type_t *s_measured_type(const pcodell_t *e) {
  return e->has_orig_type && e->orig_type != nullptr ? e->orig_type : e->type;
}

pcodell_t *trnSizeofExpression(pcodell_t *e, int32_t line, const char *file) {
  uint32_t size = ll_sizeof_type(s_measured_type(e));
  tx_drop(e);
  return trnConstant(CONST_UINT, size & 0xFFFFu, line, file);
}

pcodell_t *trn_sizeof_type(typehl *list, int32_t line, const char *file) {
  type_t *type = trnResolveType(list, line, file);
  uint32_t size = trn_check_illegal_tag_reference(type) ? 1 : ll_sizeof_type(type);
  return trnConstant(CONST_UINT, size & 0xFFFFu, line, file);
}

pcodell_t *trnITTYPEExpression(pcodell_t *e, int32_t line, const char *file) {
  uint32_t size = ll_sizeof_type(s_measured_type(e));
  if (size > 7)
    post_error(MSG_ITTYPE_OF_AGGREGATE);
  uint32_t code = size;
  if (ll_is_float_type(e->type))
    code |= 8;
  else if (ll_is_pointer_type(e->type))
    code |= 32;
  else if (e->type != nullptr && e->type->type == BASIC_TYPE && !ll_is_signed_type(e->type))
    code |= 16;
  tx_drop(e);
  return trnConstant(CONST_UCHAR, (code - 1) & 0xFFu, line, file);
}
