// Definitions of structures, unions and enumerations: member layout without
// alignment, bit fields of at most 8 bits, unions with members in name
// order, and the representation type of an enumeration by its range.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/cerror.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trnlayer.h"

// Allocates a zeroed record; an exhausted allocation is message 101.
template <typename T> static T *s_new() {
  auto *p = static_cast<T *>(std::calloc(1, sizeof(T)));
  if (p == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory");
  }
  return p;
}

// A heap copy of a text.
static char *s_strdup(const char *text) {
  char *copy = static_cast<char *>(std::malloc(std::strlen(text) + 1));
  if (copy == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory");
  }
  std::strcpy(copy, text);
  return copy;
}

// True for a basic char or int node standing for an enumeration.
static bool s_is_enum(const type_t *type) {
  return type != nullptr && type->type == BASIC_TYPE && type->enum_tag != nullptr &&
         type->enum_tag->type != nullptr;
}

// Makes one member at the given counters; null for a zero-width bit field.
static su_member_t *sDefineSUMember(bool is_union, const char *name, typehl *list, pcodehl *width_expression,
                                    uint32_t byte, uint32_t bits, int32_t line, const char *file) {
  type_t *type = trnResolveType(list, line, file);
  KR_ASSERT(type != nullptr);
  if (trn_check_illegal_tag_reference(type))
    type = type_copy(char_type);
  // A member has a size of its own: an array without a length (a member's
  // initializer would otherwise give it one for the whole type) is refused
  // as a length of 0 is, and gets length 1.
  for (type_t *t = type; t != nullptr && t->type == ARRAY_TYPE; t = t->next)
    if (t->data.count == 0) {
      post_error(MSG_ARRAY_SIZE_NOT_POSITIVE);
      t->data.count = 1;
    }

  char fake_name[64];
  if (!is_union && name == nullptr && width_expression == nullptr) {
    post_error(MSG_ANONYMOUS_MEMBER_OUTSIDE_UNION);
    type = type_copy(char_type);
    sym_get_fake_tag_name(fake_name, sizeof fake_name);
    name = fake_name;
  }
  if (type->type == FUNCTION_TYPE) {
    post_error(MSG_FUNCTION_MEMBER, name != nullptr ? name : "");
    type = type_reference(type);
  }

  su_member_t *member = s_new<su_member_t>();
  member->name = name != nullptr ? s_strdup(name) : nullptr;
  if (width_expression == nullptr) {
    member->type = type;
    member->offset = bits != 0 ? byte + 1 : byte;
    return member;
  }

  if (!ll_is_integral_type(type)) {
    post_error(MSG_BITFIELD_NOT_INTEGRAL);
    type = type_copy(char_type);
  }
  pcodell_t *value = s_constant_expression(width_expression);
  KR_ASSERT(is_pcodell_constant(value));
  uint32_t width;
  if (!ll_is_integral_type(value->type)) {
    post_error(MSG_BITFIELD_NOT_INTEGRAL);
    width = 8;
  } else {
    const typed_const_t &c = value->data.expr.cnst.value;
    width = get_unsigned_constant_value(c.type, c.value.word);
  }
  pcodellFreeTree(value);
  if (s_is_enum(type) && width < 32) {
    uint32_t max = type->enum_tag->type->data.en.max_value;
    uint32_t masked = max & ((1u << width) - 1u);
    if (masked != max)
      post_error(MSG_ENUM_TOO_WIDE, type->enum_tag->name, static_cast<int>(width), masked);
  }
  if (width > 8) {
    post_error(MSG_BITFIELD_TOO_WIDE);
    width = 8;
  }
  if (width == 0) {
    std::free(member->name);
    std::free(member);
    return nullptr;
  }
  if (name != nullptr && width == 8) {
    member->offset = bits != 0 ? byte + 1 : byte;
  } else if (bits + width <= 8) {
    member->is_bitfield = 1;
    member->bit_offset = bits;
    member->bit_width = width;
    member->offset = byte;
  } else {
    member->is_bitfield = 1;
    member->bit_offset = 0;
    member->bit_width = width;
    member->offset = byte + 1;
  }
  type->data2 &= static_cast<uint8_t>(~TYPE_LONG);
  type->data.bt = BT_CHAR;
  if (member->is_bitfield) {
    type->is_bitfield = 1;
    type->bit_offset = member->bit_offset;
    type->bit_width = member->bit_width;
  }
  member->type = type;
  member->is_bitfield = member->is_bitfield ? 1 : 0;
  return member;
}

// The fields of a member word.
struct member_word {
  const char *name;
  typehl *type;
  pcodehl *width;
};

static member_word s_member_word(const typenodehl *w) {
  KR_ASSERT(w->kind == HT_MEMBER);
  return {static_cast<const char *>(w->ref), static_cast<typehl *>(w->sub), static_cast<pcodehl *>(w->extra)};
}

// True when a name is already a member of the definition being built.
static bool s_repeated(const sue_def_t *definition, const char *name) {
  return name != nullptr && type_lookup_su_member(definition, name) != nullptr;
}

// Appends a member at a definition list's end, which then follows it.
static void s_link(su_member_t ***end, su_member_t *member) {
  **end = member;
  *end = &member->next;
}

// Lays the members out one after the other without alignment; bit fields
// share a byte while they fit.
static void sDefineStruct(sue_def_t *definition, typehl *members, int32_t line, const char *file) {
  su_member_t **end = &definition->data.su.members;
  uint32_t byte = 0;
  uint32_t bits = 0;
  for (typenodehl *w = members != nullptr ? members->head : nullptr; w != nullptr; w = w->next) {
    member_word m = s_member_word(w);
    if (s_repeated(definition, m.name)) {
      post_error(MSG_MEMBER_REDEFINITION, m.name);
      continue;
    }
    su_member_t *member = sDefineSUMember(false, m.name, m.type, m.width, byte, bits, line, file);
    if (member == nullptr) {
      if (bits != 0)
        ++byte;
      bits = 0;
      continue;
    }
    s_link(&end, member);
    if (member->is_bitfield) {
      byte = member->offset;
      bits = member->bit_offset + member->bit_width;
    } else {
      byte = member->offset + ll_sizeof_type(member->type);
      bits = 0;
    }
  }
  definition->size = byte + (bits != 0 ? 1 : 0);
}

// Orders union members: anonymous ones first, then by name.
static int sMemberCompare(const su_member_t *a, const su_member_t *b) {
  if (a->name == nullptr || b->name == nullptr)
    return (a->name != nullptr) - (b->name != nullptr);
  return std::strcmp(a->name, b->name);
}

// Lays every member at offset 0; the size is the largest member's. The
// members are then sorted by name, anonymous ones first in their order.
static void sDefineUnion(sue_def_t *definition, typehl *members, int32_t line, const char *file) {
  su_member_t **end = &definition->data.su.members;
  uint32_t size = 0;
  for (typenodehl *w = members != nullptr ? members->head : nullptr; w != nullptr; w = w->next) {
    member_word m = s_member_word(w);
    if (s_repeated(definition, m.name)) {
      post_error(MSG_MEMBER_REDEFINITION, m.name);
      continue;
    }
    su_member_t *member = sDefineSUMember(true, m.name, m.type, m.width, 0, 0, line, file);
    if (member == nullptr)
      continue;
    if (definition->data.su.first_member_type == nullptr)
      definition->data.su.first_member_type = member->type;
    uint32_t member_size = ll_sizeof_type(member->type);
    if (member_size > size)
      size = member_size;
    s_link(&end, member);
  }
  definition->size = size;

  // A stable sort keeps anonymous members in their order; the names are
  // distinct. The index's last member is no longer the list's.
  std::vector<su_member_t *> sorted;
  for (su_member_t *m = definition->data.su.members; m != nullptr; m = m->next)
    sorted.push_back(m);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const su_member_t *a, const su_member_t *b) { return sMemberCompare(a, b) < 0; });
  su_member_t **link = &definition->data.su.members;
  for (su_member_t *m : sorted) {
    *link = m;
    link = &m->next;
  }
  *link = nullptr;
  type_forget_su_member_index(definition);
}

// Defines a structure (kind 0) or union (kind 1).
sue_def_t *sDefineSUEtype(uint32_t kind, typehl *members, int32_t line, const char *file) {
  KR_ASSERT(kind == STRUCT_TAG || kind == UNION_TAG);
  sue_def_t *definition = s_new<sue_def_t>();
  definition->type = kind;
  if (kind == STRUCT_TAG)
    sDefineStruct(definition, members, line, file);
  else
    sDefineUnion(definition, members, line, file);
  return definition;
}

// Frees a structure or union definition with its member records.
void sFreeSUEdefinition(sue_def_t *definition) {
  KR_ASSERT(definition->type == STRUCT_TAG || definition->type == UNION_TAG);
  type_forget_su_member_index(definition);
  su_member_t *member = definition->data.su.members;
  while (member != nullptr) {
    su_member_t *next = member->next;
    std::free(member->name);
    std::free(member);
    member = next;
  }
  std::free(definition);
}

// A typed constant read as a signed 32-bit number by its own code.
static int32_t s_signed(const typed_const_t &c) { return get_signed_constant_value(c.type, c.value.word); }

// True when the constant is negative in its own code.
static bool s_negative(const typed_const_t &c) {
  bool signed_code = c.type == CONST_SCHAR || c.type == CONST_INT || c.type == CONST_SHORTLONG ||
                     c.type == CONST_LONG;
  return signed_code && s_signed(c) < 0;
}

// The symbol's value as a typed constant.
static typed_const_t s_symbol_value(const symbol_t *sym) {
  typed_const_t c{};
  c.type = static_cast<uint32_t>(sym->enum_const.ctype);
  c.value.word = static_cast<uint32_t>(sym->enum_const.value);
  return c;
}

static void s_set_symbol_value(symbol_t *sym, const typed_const_t &c) {
  sym->enum_const.ctype = static_cast<int32_t>(c.type);
  sym->enum_const.value = static_cast<int32_t>(c.value.word);
}

// The constant code of the smallest representation of the enumerators.
static uint32_t s_representation_code(const std::vector<symbol_t *> &constants) {
  uint32_t largest = 0;
  int32_t smallest = 0;
  bool negative = false;
  for (const symbol_t *sym : constants) {
    typed_const_t c = s_symbol_value(sym);
    if (s_negative(c)) {
      negative = true;
      if (s_signed(c) < smallest)
        smallest = s_signed(c);
    } else {
      uint32_t v = get_unsigned_constant_value(c.type, c.value.word);
      if (v > largest)
        largest = v;
    }
  }
  uint32_t high;
  if (largest >= 0x80000000u)
    high = 7;
  else if (largest > 0xFFFFFFu)
    high = 6;
  else if (largest > 0x7FFFFFu)
    high = 5;
  else if (largest > 0xFFFFu)
    high = 4;
  else if (largest > 0x7FFFu)
    high = 3;
  else if (largest > 0xFFu)
    high = 2;
  else if (largest >= 0x80u)
    high = 1;
  else
    high = 0;
  if (!negative)
    return high;
  uint32_t low = smallest < -0x800000 ? 6 : smallest < -0x8000 ? 4 : smallest < -0x80 ? 2 : 0;
  if (high == 7) {
    post_error(MSG_ENUM_VALUE_OUT_OF_RANGE);
    return 7;
  }
  uint32_t code = high > low ? high : low;
  return (code & 1) ? code + 1 : code;
}

// Defines an enumeration: the constants with their values in the current
// scope, then the representation that holds them all.
sue_def_t *sDefineEnum(enumeratorhl *enumerators, int32_t line, const char *file) {
  sue_def_t *definition = s_new<sue_def_t>();
  definition->type = ENUM_TAG;
  typed_const_t running = const_make(CONST_SCHAR, 0);
  std::vector<symbol_t *> constants;
  enum_cell_t **link = &definition->data.en.enumerators;

  for (enumeratorhl *e = enumerators; e != nullptr; e = e->next) {
    typed_const_t value = running;
    bool integral_given = false;
    if (e->value != nullptr) {
      pcodell_t *v = s_constant_expression(e->value);
      if (ll_is_integral_type(v->type)) {
        value = v->data.expr.cnst.value;
        integral_given = true;
      } else {
        post_error(MSG_INTEGER_CONSTANT_EXPECTED);
      }
      pcodellFreeTree(v);
    }
    symbol_t *sym = sym_lookup_sym(e->name, 1);
    if (sym != nullptr && (sym->enum_flags & ENUM_CONSTANT)) {
      if (s_signed(s_symbol_value(sym)) != s_signed(value))
        post_error(MSG_ENUM_VALUE_MISMATCH, e->name);
      running = s_symbol_value(sym);
    } else if (sym != nullptr) {
      post_error(MSG_REDECLARATION_TYPE_MISMATCH, e->name);
      const_inc(&running);
      continue;
    } else {
      sym = sym_create_symbol(e->name, nullptr, INTERNAL_LINKAGE, STATIC_SCLASS);
      sym->enum_flags |= ENUM_CONSTANT;
      sym_declare_symbol(sym, 0, NO_LINENO);
      s_set_symbol_value(sym, integral_given ? value : running);
      running = s_symbol_value(sym);
    }
    constants.push_back(sym);
    enum_cell_t *cell = s_new<enum_cell_t>();
    cell->sym = sym;
    *link = cell;
    link = &cell->next;
    const_inc(&running);
  }

  uint32_t code = s_representation_code(constants);
  uint32_t largest = 0;
  for (symbol_t *sym : constants) {
    typed_const_t c = s_symbol_value(sym);
    if (!s_negative(c)) {
      uint32_t v = get_unsigned_constant_value(c.type, c.value.word);
      if (v > largest)
        largest = v;
    }
    do_convert_constant_type(&c, code);
    s_set_symbol_value(sym, c);
    sym->data.var.type = ll_get_constant_type(code);
  }
  definition->data.en.max_value = largest;
  definition->data.en.rep_type = constants.empty() ? int_type : constants.front()->data.var.type;
  definition->size = ll_sizeof_type(definition->data.en.rep_type);
  return definition;
}
