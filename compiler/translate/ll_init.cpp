// Initializers: the walk of a declaration's initializer items against the
// declared type. An object in static storage gets its image, one value or
// address record per byte, least significant byte of each scalar first; an
// object in the stack frame gets assignments for its scalars and I_INITX
// blocks for strings and for the members and elements left out.
#include "translate/ll_init.h"

#include "common/cerror.h"
#include "common/floatrep.h"
#include "symbols/initializer.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

namespace {

// A list of records being built, with its last record at hand.
struct record_chain {
  initializer_t *head = nullptr;
  initializer_t *tail = nullptr;
};

} // namespace

static initializer_t *s_initializer(type_t *type, trn_init_item **cursor, bool frame, pcodell_t *target);

// ---------------------------------------------------------------- records

// A record holding one data byte.
static initializer_t *s_value_record(uint8_t value) {
  initializer_t *record = sym_initializer_create(VALUE_INITIALIZER);
  record->data.value = value;
  return record;
}

// A record holding one byte of the address of a symbol plus an offset.
static initializer_t *s_address_record(symbol_t *sym, int32_t offset, uint32_t byte) {
  initializer_t *record = sym_initializer_create(ADDRESS_INITIALIZER);
  record->data.address.sym = sym;
  record->data.address.offset = offset;
  record->data.address.byte = byte;
  return record;
}

// A record holding a statement tree.
static initializer_t *s_expression_record(pcodell_t *tree) {
  initializer_t *record = sym_initializer_create(EXPRESSION_INITIALIZER);
  record->data.expr = tree;
  return record;
}

// Frees a list of records with the trees of its expression records.
static void s_free_records(initializer_t *list) {
  while (list != nullptr) {
    initializer_t *next = list->next;
    if (list->type == EXPRESSION_INITIALIZER)
      pcodellFreeTree(list->data.expr);
    sym_initializer_free(list);
    list = next;
  }
}

// Links a list after the last record of a chain.
static void s_append(record_chain &chain, initializer_t *list) {
  if (list == nullptr)
    return;
  if (chain.tail == nullptr)
    chain.head = list;
  else
    chain.tail->next = list;
  chain.tail = list;
  while (chain.tail->next != nullptr)
    chain.tail = chain.tail->next;
}

// Appends `count` zero value records.
static void s_append_zeros(record_chain &chain, uint32_t count) {
  s_append(chain, sym_initializer_bytes(nullptr, 0, count));
}

// Frees what a failed walk has built and its target; the result is null.
static initializer_t *s_fail(record_chain &chain, pcodell_t *target) {
  s_free_records(chain.head);
  pcodellFreeTree(target);
  return nullptr;
}

// ----------------------------------------------------------------- cursor

// True when the current item is of the given kind.
static bool s_at(trn_init_item *const *cursor, uint32_t kind) {
  return *cursor != nullptr && (*cursor)->kind == kind;
}

// Moves to the next item.
static void s_advance(trn_init_item **cursor) {
  if (*cursor != nullptr)
    *cursor = (*cursor)->next;
}

// Ends a braced aggregate: its closing brace is consumed; anything before
// it is reported as extraneous and skipped.
static void s_close(trn_init_item **cursor) {
  if (!s_at(cursor, INIT_ITEM_CLOSE)) {
    post_error(MSG_EXTRANEOUS_INITIALIZERS);
    while (*cursor != nullptr && (*cursor)->kind != INIT_ITEM_CLOSE)
      s_advance(cursor);
  }
  s_advance(cursor);
}

// Takes the expression out of the current value item and moves on.
static pcodell_t *s_take(trn_init_item **cursor) {
  trn_init_item *item = *cursor;
  KR_ASSERT(item != nullptr && item->kind == INIT_ITEM_VALUE);
  pcodell_t *e = item->expr;
  item->expr = nullptr;
  s_advance(cursor);
  return e;
}

// The string-literal symbol that a value item names, or null.
static symbol_t *s_string_literal(const trn_init_item *item) {
  if (item == nullptr || item->kind != INIT_ITEM_VALUE || !isPcodellIdentifier(item->expr))
    return nullptr;
  symbol_t *sym = item->expr->data.expr.var.sym;
  return sym != nullptr && sym->literal != nullptr ? sym : nullptr;
}

// True when a value item holds an expression of a structure (kind
// STRUCT_TAG) or union (UNION_TAG) type.
static bool s_is_aggregate_value(const trn_init_item *item, uint32_t kind) {
  if (item == nullptr || item->kind != INIT_ITEM_VALUE || item->expr == nullptr)
    return false;
  const type_t *type = item->expr->type;
  return tx_is_struct_or_union(type) && type->data.sue.tag->kind == kind;
}

// ---------------------------------------------------------------- targets

// The target of a member of a frame object.
static pcodell_t *s_member_target(const pcodell_t *target, const char *name) {
  return trnMemberAccess(pcodell_copy(target), name, 1, target->line, target->file);
}

// The target of element i of a frame array.
static pcodell_t *s_element_target(const pcodell_t *target, uint32_t i) {
  return trnIndex(pcodell_copy(target), ll_new_unsigned_const(i, target->line, target->file), target->line,
                  target->file);
}

// An I_INITX statement that copies a list of value records to the object
// that `target` designates.
static initializer_t *s_initx(pcodell_t *target, initializer_t *bytes) {
  int32_t line = target->line;
  const char *file = target->file;
  pcodell_t *node = pcodell_create(I_INITX, trnReference(target, line, file), nullptr, line, file);
  node->data.initx.list = bytes;
  return s_expression_record(node);
}

// --------------------------------------------------------------- scalars

// The byte i (0 least significant) of a constant as a scalar of the type
// stores it: a float type takes the single-precision bit pattern.
static uint8_t s_constant_byte(const pcodell_t *v, const type_t *type, uint32_t i) {
  typed_const_t c = v->data.expr.cnst.value;
  uint32_t word;
  if (ll_is_float_type(type)) {
    if (c.type != CONST_FLOAT)
      do_convert_constant_type(&c, CONST_FLOAT);
    word = get_float_representation(c.value.word);
  } else {
    word = get_unsigned_constant_value(c.type, c.value.word);
  }
  return i < 4 ? static_cast<uint8_t>(word >> (8 * i)) : uint8_t{0};
}

// True for the address of an object in the stack frame or of a member of
// one: it is known only at run time.
static bool s_in_frame(const pcodell_t *n) {
  while (isPcodellMember(n) && isPcodellIndirection(n->left))
    n = n->left->left;
  return n != nullptr && n->opcode == I_IDSTK;
}

// True for the shapes whose value is a symbol's address plus a constant.
static bool s_is_address_expression(const pcodell_t *n) {
  if (n == nullptr || s_in_frame(n))
    return false;
  if (isPcodellIdentifier(n) || isPcodellMember(n))
    return true;
  if ((n->opcode == I_cop16 || n->opcode == I_cop24) && n->data.expr.cop == B_ADD)
    return (is_pcodell_constant(n->left) && s_is_address_expression(n->right)) ||
           (is_pcodell_constant(n->right) && s_is_address_expression(n->left));
  if (n->opcode == I_SUB16 || n->opcode == I_SUB24)
    return s_is_address_expression(n->left) && is_pcodell_constant(n->right);
  return false;
}

// The value of a constant node read signed.
static uint32_t s_signed_constant(const pcodell_t *n) {
  const typed_const_t &c = n->data.expr.cnst.value;
  return static_cast<uint32_t>(get_signed_constant_value(c.type, c.value.word));
}

// The symbol and offset of an address expression; false after message
// 1219, when a member's structure has no constant address.
static bool s_resolve_constant_address(symbol_t **sym, int32_t *offset, const pcodell_t *n) {
  if (isPcodellIdentifier(n)) {
    *sym = n->data.expr.var.sym;
    *offset = 0;
    return true;
  }
  uint32_t delta;
  const pcodell_t *base;
  if (isPcodellMember(n)) {
    const pcodell_t *object = n->left;
    base = object != nullptr ? object->left : nullptr;
    bool constant = object != nullptr &&
                    (isPcodellIndirection(object) ? s_is_address_expression(base) : isPcodellIdentifier(base));
    if (!constant) {
      post_error(MSG_INTEGER_CONSTANT_EXPECTED);
      return false;
    }
    delta = static_cast<uint32_t>(n->data.expr.member.offset);
  } else if (n->opcode == I_SUB16 || n->opcode == I_SUB24) {
    base = n->left;
    delta = 0u - s_signed_constant(n->right);
  } else {
    KR_ASSERT((n->opcode == I_cop16 || n->opcode == I_cop24) && n->data.expr.cop == B_ADD);
    bool constant_left = is_pcodell_constant(n->left) != 0;
    base = constant_left ? n->right : n->left;
    delta = s_signed_constant(constant_left ? n->left : n->right);
  }
  if (!s_resolve_constant_address(sym, offset, base))
    return false;
  *offset = static_cast<int32_t>(static_cast<uint32_t>(*offset) + delta);
  return true;
}

// The static image of a converted scalar value: its constant bytes, or the
// bytes of an address and zeros above them; null after a message.
static initializer_t *s_static_scalar(const pcodell_t *v, const type_t *type) {
  uint32_t size = ll_sizeof_type(type);
  record_chain chain;
  if (is_pcodell_constant(v)) {
    for (uint32_t i = 0; i < size; ++i)
      s_append(chain, s_value_record(s_constant_byte(v, type, i)));
    return chain.head;
  }
  const pcodell_t *rest = v;
  while (rest != nullptr && is_opcode_cast(rest->opcode))
    rest = rest->left;
  if (!s_is_address_expression(rest)) {
    post_error(MSG_INITIALIZER_NOT_CONSTANT);
    return nullptr;
  }
  symbol_t *sym = nullptr;
  int32_t offset = 0;
  if (!s_resolve_constant_address(&sym, &offset, rest))
    return nullptr;
  uint32_t address_size = rest->type != nullptr ? ll_sizeof_type(rest->type) : 2;
  for (uint32_t i = 0; i < size; ++i)
    s_append(chain, i < address_size && i < 3 ? s_address_record(sym, offset, i) : s_value_record(0));
  return chain.head;
}

// The records of a scalar from the current value item, which is consumed
// also when it cannot initialize the scalar.
static initializer_t *s_scalar_value(type_t *type, trn_init_item **cursor, bool frame, pcodell_t *target) {
  trn_init_item *item = *cursor;
  int32_t line = item->line;
  const char *file = item->file;
  pcodell_t *e = s_take(cursor);
  KR_ASSERT(e != nullptr);
  if (e->type == nullptr || !trn_can_assign(type, e, 0)) {
    if (e->type != nullptr && ll_can_cast(e->type, type, 0)) {
      ll_can_cast(e->type, type, 1);
    } else {
      post_error(MSG_ASSIGNMENT_TYPE_MISMATCH);
      pcodellFreeTree(e);
      pcodellFreeTree(target);
      return nullptr;
    }
  }
  pcodell_t *v = ll_cast(e, type, line, file);
  if (frame)
    return s_expression_record(trnAssign(target, v, 0, line, file));
  initializer_t *records = s_static_scalar(v, type);
  pcodellFreeTree(v);
  return records;
}

// A scalar from the current item, braced or not. The item and its braces
// are consumed also when it cannot initialize the scalar.
static initializer_t *s_initialize_scalar(type_t *type, trn_init_item **cursor, bool frame, pcodell_t *target) {
  uint32_t braces = 0;
  for (; s_at(cursor, INIT_ITEM_OPEN); ++braces)
    s_advance(cursor);
  initializer_t *records = s_scalar_value(type, cursor, frame, target);
  for (; braces > 0; --braces)
    s_close(cursor);
  return records;
}

// ------------------------------------------------------------ structures

// Masks of bit-field widths 1 to 8.
static const uint8_t s_width_masks[] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};

// Zero bytes that stand for a member in a static image: its size, or one
// byte for the bit field that starts a byte and none for the others.
static uint32_t s_member_zero_bytes(const su_member_t *m) {
  if (m->is_bitfield)
    return m->bit_offset == 0 ? 1 : 0;
  return ll_sizeof_type(m->type);
}

// Puts the value of a static bit field into the image: at bit offset 0 it
// starts a byte, elsewhere its bits join the last byte. False after a
// message when the value is an address.
static bool s_pack_bit_field(record_chain &chain, initializer_t *records, const su_member_t *m) {
  if (records->type != VALUE_INITIALIZER) {
    // An address has no bits to place in a field.
    post_error(MSG_INITIALIZER_NOT_CONSTANT);
    s_free_records(records);
    return false;
  }
  KR_ASSERT(m->bit_width >= 1 && m->bit_width <= 8);
  uint8_t bits = static_cast<uint8_t>((records->data.value & s_width_masks[m->bit_width - 1]) << m->bit_offset);
  if (m->bit_offset == 0) {
    s_free_records(records->next);
    records->next = nullptr;
    records->data.value = bits;
    s_append(chain, records);
    return true;
  }
  KR_ASSERT(chain.tail != nullptr && chain.tail->type == VALUE_INITIALIZER);
  chain.tail->data.value = static_cast<uint8_t>(chain.tail->data.value | bits);
  s_free_records(records);
  return true;
}

// Clears the members of a frame structure from `m` on: named bit fields
// one by one with 0, then one I_INITX block from the first other member to
// the end.
static void s_clear_frame_members(record_chain &chain, const su_member_t *m, const pcodell_t *target) {
  for (; m != nullptr && m->is_bitfield; m = m->next) {
    if (m->name == nullptr)
      continue;
    trn_init_item zero{};
    zero.kind = INIT_ITEM_VALUE;
    zero.expr = trnConstant(CONST_UCHAR, 0, target->line, target->file);
    zero.line = target->line;
    zero.file = target->file;
    trn_init_item *at = &zero;
    s_append(chain, s_initializer(m->type, &at, true, s_member_target(target, m->name)));
    pcodellFreeTree(zero.expr);
  }
  if (m == nullptr)
    return;
  record_chain bytes;
  for (const su_member_t *rest = m; rest != nullptr; rest = rest->next)
    s_append_zeros(bytes, s_member_zero_bytes(rest));
  s_append(chain, s_initx(s_member_target(target, m->name), bytes.head));
}

// A structure, member by member in declaration order.
static initializer_t *s_initialize_struct(type_t *type, trn_init_item **cursor, bool frame, pcodell_t *target) {
  const sue_def_t *definition = type->data.sue.tag->type;
  KR_ASSERT(definition != nullptr && definition->type == STRUCT_TAG);
  bool braced = s_at(cursor, INIT_ITEM_OPEN);
  if (braced) {
    s_advance(cursor);
  } else if (frame && s_is_aggregate_value(*cursor, STRUCT_TAG)) {
    int32_t line = (*cursor)->line;
    const char *file = (*cursor)->file;
    return s_expression_record(trnAssign(target, s_take(cursor), 0, line, file));
  }
  record_chain chain;
  const su_member_t *m = definition->data.su.members;
  for (; m != nullptr && *cursor != nullptr && !s_at(cursor, INIT_ITEM_CLOSE); m = m->next) {
    if (m->is_bitfield && m->name == nullptr) {
      if (!frame && m->bit_offset == 0)
        s_append_zeros(chain, 1);
      continue;
    }
    pcodell_t *member_target = frame ? s_member_target(target, m->name) : nullptr;
    initializer_t *records = s_initializer(m->type, cursor, frame, member_target);
    if (records == nullptr)
      return s_fail(chain, target);
    if (!frame && m->is_bitfield) {
      if (!s_pack_bit_field(chain, records, m))
        return s_fail(chain, target);
    } else {
      s_append(chain, records);
    }
  }
  if (braced)
    s_close(cursor);
  if (frame) {
    s_clear_frame_members(chain, m, target);
  } else {
    for (; m != nullptr; m = m->next)
      s_append_zeros(chain, s_member_zero_bytes(m));
  }
  pcodellFreeTree(target);
  return chain.head;
}

// The first declared member of a frame union as a target: the member
// access by its name, or, for a member without a name, the union retyped.
// (The member list is kept in name order; the first declared member is the
// one whose type the definition records.)
static pcodell_t *s_first_member_target(const sue_def_t *definition, const pcodell_t *target) {
  const type_t *first = definition->data.su.first_member_type;
  for (const su_member_t *m = definition->data.su.members; m != nullptr; m = m->next)
    if (m->type == first && m->name != nullptr)
      return s_member_target(target, m->name);
  pcodell_t *copy = pcodell_copy(target);
  copy->type = type_copy(first);
  return copy;
}

// A union, through its first declared member.
static initializer_t *s_initialize_union(type_t *type, trn_init_item **cursor, bool frame, pcodell_t *target) {
  const sue_def_t *definition = type->data.sue.tag->type;
  KR_ASSERT(definition != nullptr && definition->type == UNION_TAG);
  type_t *first = definition->data.su.first_member_type;
  KR_ASSERT(first != nullptr);
  pcodell_t *first_target = nullptr;
  if (frame) {
    if (s_is_aggregate_value(*cursor, UNION_TAG)) {
      int32_t line = (*cursor)->line;
      const char *file = (*cursor)->file;
      return s_expression_record(trnAssign(target, s_take(cursor), 0, line, file));
    }
    first_target = s_first_member_target(definition, target);
    pcodellFreeTree(target);
  }
  bool braced = s_at(cursor, INIT_ITEM_OPEN);
  if (braced)
    s_advance(cursor);
  initializer_t *records = s_initializer(first, cursor, frame, first_target);
  if (records == nullptr)
    return nullptr;
  if (braced)
    s_close(cursor);
  record_chain chain;
  s_append(chain, records);
  uint32_t size = ll_sizeof_type(type);
  uint32_t first_size = ll_sizeof_type(first);
  if (!frame && first_size < size)
    s_append_zeros(chain, size - first_size);
  return chain.head;
}

// An enumeration, as its representation type.
static initializer_t *s_initialize_enum(type_t *type, trn_init_item **cursor, bool frame, pcodell_t *target) {
  KR_ASSERT(type->enum_tag->type != nullptr);
  return s_initialize_scalar(type, cursor, frame, target);
}

// ---------------------------------------------------------------- arrays

// A character array from a string literal: its bytes, the terminating
// zero repeated to the end, cut to the array's size.
static initializer_t *s_initialize_string(type_t *type, symbol_t *literal, trn_init_item **cursor, bool frame,
                                          pcodell_t *target) {
  pcodellFreeTree(s_take(cursor));
  if (literal->use_count > 0)
    --literal->use_count;
  uint32_t length = literal->literal_length;
  if (type->data.count == 0)
    type->data.count = length + 1;
  uint32_t count = type->data.count;
  if (length + 1 > count)
    post_error(MSG_INITIALIZER_STRING_TOO_LONG);
  uint32_t taken = length < count ? length : count;
  // The code that fills a frame object takes its bytes one record each.
  if (frame)
    return s_initx(target, sym_initializer_bytes(literal->literal, taken, count));
  return count > 0 ? sym_initializer_run(literal->literal, taken, count) : nullptr;
}

// An array, element by element; an unsized array takes its count from the
// elements given, a sized one is completed with zeros.
static initializer_t *s_initialize_array(type_t *type, trn_init_item **cursor, bool frame, pcodell_t *target) {
  type_t *element = type->next;
  KR_ASSERT(element != nullptr);
  uint32_t element_size = ll_sizeof_type(element);
  if (element_size == 1) {
    trn_init_item *item = *cursor;
    if (s_at(cursor, INIT_ITEM_OPEN) && s_string_literal(item->next) != nullptr && item->next->next != nullptr &&
        item->next->next->kind == INIT_ITEM_CLOSE) {
      s_advance(cursor);
      initializer_t *records = s_initialize_string(type, s_string_literal(*cursor), cursor, frame, target);
      s_advance(cursor);
      return records;
    }
    if (symbol_t *literal = s_string_literal(item))
      return s_initialize_string(type, literal, cursor, frame, target);
  }
  bool braced = s_at(cursor, INIT_ITEM_OPEN);
  if (braced)
    s_advance(cursor);
  uint32_t count = type->data.count;
  record_chain chain;
  uint32_t i = 0;
  for (; *cursor != nullptr && !s_at(cursor, INIT_ITEM_CLOSE) && (count == 0 || i < count); ++i) {
    pcodell_t *element_target = frame ? s_element_target(target, i) : nullptr;
    initializer_t *records = s_initializer(element, cursor, frame, element_target);
    if (records == nullptr)
      return s_fail(chain, target);
    s_append(chain, records);
  }
  if (braced)
    s_close(cursor);
  if (count == 0)
    type->data.count = i;
  if (i < count) {
    record_chain zeros;
    s_append_zeros(zeros, (count - i) * element_size);
    if (frame)
      s_append(chain, s_initx(s_element_target(target, i), zeros.head));
    else
      s_append(chain, zeros.head);
  }
  pcodellFreeTree(target);
  return chain.head;
}

// ------------------------------------------------------------------ walk

// The records of an object of a type from the current item on; null after
// a reported failure. The target (null for static storage) is consumed.
static initializer_t *s_initializer(type_t *type, trn_init_item **cursor, bool frame, pcodell_t *target) {
  KR_ASSERT(type != nullptr && *cursor != nullptr);
  if (type->type == SUE_TYPE && type->data.sue.tag != nullptr) {
    if (type->data.sue.tag->kind == STRUCT_TAG)
      return s_initialize_struct(type, cursor, frame, target);
    if (type->data.sue.tag->kind == UNION_TAG)
      return s_initialize_union(type, cursor, frame, target);
  }
  if (type->type == BASIC_TYPE && type->enum_tag != nullptr)
    return s_initialize_enum(type, cursor, frame, target);
  if (type->type == ARRAY_TYPE)
    return s_initialize_array(type, cursor, frame, target);
  KR_ASSERT(is_type_scalar(type));
  return s_initialize_scalar(type, cursor, frame, target);
}

// True when a type needs an initializer list: a structure or an array.
static bool s_needs_braces(const type_t *type) {
  if (type->type == ARRAY_TYPE)
    return true;
  return type->type == SUE_TYPE && type->data.sue.tag != nullptr && type->data.sue.tag->kind == STRUCT_TAG;
}

stmt *ll_process_initializers(symbol_t *sym, trn_init_item *items, bool empty_statement) {
  KR_ASSERT(sym != nullptr);
  stmt *statements = empty_statement ? stmtCreate(ll_nop_statement(sym->line, sym->file)) : nullptr;
  if (items == nullptr)
    return statements;
  type_t *type = sym->data.var.type;
  uint32_t sclass = sym->data.var.sclass;
  bool frame = sclass == OVERLAY_SCLASS || sclass == AUTO;
  if (s_needs_braces(type) && items->kind != INIT_ITEM_OPEN) {
    bool string = type->type == ARRAY_TYPE && s_string_literal(items) != nullptr;
    bool whole_struct = frame && s_is_aggregate_value(items, STRUCT_TAG);
    if (!string && !whole_struct) {
      post_error(MSG_INITIALIZER_LIST_EXPECTED);
      return statements;
    }
  }
  pcodell_t *target = frame ? trnIdent(sym->name, 1, 0, sym->line, sym->file) : nullptr;
  trn_init_item *cursor = items;
  initializer_t *records = s_initializer(type, &cursor, frame, target);
  if (cursor != nullptr)
    post_error(MSG_EXTRANEOUS_INITIALIZERS);
  if (!frame) {
    // A second image of an object (a redefinition, already reported) is
    // dropped: the first stays.
    if (sym->data.var.init != nullptr)
      s_free_records(records);
    else
      sym->data.var.init = records;
    return statements;
  }
  for (initializer_t *record = records; record != nullptr;) {
    KR_ASSERT(record->type == EXPRESSION_INITIALIZER);
    stmt *cell = stmtCreate(record->data.expr);
    statements = statements != nullptr ? stmtAppend(statements, cell) : cell;
    initializer_t *next = record->next;
    sym_initializer_free(record);
    record = next;
  }
  return statements;
}
