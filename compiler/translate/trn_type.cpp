// Semantic types from declarator type lists: the type builder walks the
// words from the declared name outward, and the storage class is read from
// the storage-class words.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "common/cerror.h"
#include "options/options.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_decl.h"
#include "translate/trnlayer.h"

int sInPrototypeFlag = 0;

namespace {

// The type builder's state for one list.
struct builder {
  type_t *head = nullptr;
  type_t *last = nullptr;
  int state = 0;              // 0 start or after a pointer or array, 1 base words, 2 tag, 3 function
  uint32_t location = NO_LOC; // pending location
  uint32_t range = NO_RANGE;  // pending range
  bool is_const = false;      // pending qualifiers
  bool is_volatile = false;
  bool signedness = false; // signed or unsigned was written
  bool base = false;       // a base word or a tag was met
};

} // namespace

// Whether a word may follow in the builder's state.
int sTransitionOk(int state, int32_t kind) {
  KR_ASSERT(kind >= HT_CHAR && kind < HT_MEMBER);
  if (kind <= HT_LONG)
    return state == 0 || state == 1 || state == 3;
  if (kind <= HT_OVERLAY)
    return 1;
  if (kind == HT_POINTER || kind >= HT_STRUCT)
    return state == 0 || state == 3;
  return state == 0; // array, function
}

// Applies one base word to a basic node.
void sAddTypename(type_t *node, int32_t kind) {
  auto set_base = [node](uint32_t bt) {
    if (node->data.bt != 0)
      post_error(MSG_CONFLICTING_BASE_TYPES);
    node->data.bt = bt;
  };
  switch (kind) {
  case HT_CHAR:
    set_base(BT_CHAR);
    break;
  case HT_INT:
    set_base(BT_INT);
    break;
  case HT_FLOAT:
  case HT_DOUBLE:
    set_base(BT_FLOAT);
    break;
  case HT_VOID:
    set_base(BT_VOID);
    break;
  case HT_UNSIGNED:
    if (node->data2 & TYPE_SIGNED)
      post_error(MSG_SIGNED_AND_UNSIGNED);
    break;
  case HT_SIGNED:
    node->data2 |= TYPE_SIGNED;
    break;
  case HT_SHORT:
    node->data2 |= TYPE_SHORT;
    break;
  case HT_LONG:
    node->data2 |= TYPE_LONG;
    break;
  default:
    KR_ASSERT(!"not a base word");
  }
}

// Appends a node to the chain.
static void s_append(builder &b, type_t *node) {
  if (b.last == nullptr)
    b.head = node;
  else
    b.last->next = node;
  b.last = node;
  while (b.last->next != nullptr)
    b.last = b.last->next;
}

// A new zeroed node of a kind.
static type_t *s_node(uint32_t kind) {
  type_t *node = type_create();
  node->type = kind;
  return node;
}

// Gives the pending function node its range (the pending one, else the
// default program-memory range).
static void s_close_function(builder &b) {
  b.last->range = b.range != NO_RANGE ? b.range : trnGetDefaultRange(trn_options(), ROM_LOC);
}

// Clears every pending mark.
static void s_clear_pending(builder &b) {
  b.location = NO_LOC;
  b.range = NO_RANGE;
  b.is_const = b.is_volatile = false;
}

// Gives a node the pending location (data memory by default), range (the
// default range of its location) and qualifiers.
static void s_place(const builder &b, type_t *node) {
  node->location = b.location != NO_LOC ? b.location : RAM_LOC;
  if (b.range != NO_RANGE)
    node->range = b.range;
  else
    node->range = trnGetDefaultRange(trn_options(), node->location);
  node->is_const = b.is_const;
  node->is_volatile = b.is_volatile;
}

// The length of an array from its size expression: 1 after a message when
// the size is not an integer or not positive.
static uint32_t s_array_length(pcodehl *size) {
  pcodell_t *value = s_constant_expression(size);
  KR_ASSERT(is_pcodell_constant(value));
  uint32_t length = 1;
  if (!ll_is_integral_type(value->type)) {
    post_error(MSG_INTEGER_CONSTANT_EXPECTED);
  } else {
    const typed_const_t &c = value->data.expr.cnst.value;
    bool positive = ll_is_signed_type(value->type) ? get_signed_constant_value(c.type, c.value.word) > 0
                                                   : get_unsigned_constant_value(c.type, c.value.word) > 0;
    if (!positive)
      post_error(MSG_ARRAY_SIZE_NOT_POSITIVE);
    else
      length = get_unsigned_constant_value(c.type, c.value.word);
  }
  pcodellFreeTree(value);
  return length;
}

// Declares the parameters of a function declarator in a prototype scope and
// gives the function node its parameter records.
static void s_declare_parameters(type_t *function, paramhl *first, int32_t line, const char *file) {
  int saved_flag = sInPrototypeFlag;
  sInPrototypeFlag = 1;
  sym_begin_prototype();
  param_t **link = &function->data.params;
  int position = 0;
  for (paramhl *p = first; p != nullptr; p = p->next) {
    if (p->is_ellipsis) {
      function->data2 |= TYPE_ELLIPSIS;
      break;
    }
    ++position;
    auto *record = static_cast<param_t *>(std::calloc(1, sizeof(param_t)));
    if (record == nullptr) {
      post_error(MSG_OUT_OF_MEMORY);
      KR_ASSERT(!"out of memory");
    }
    std::string name;
    if (p->name != nullptr)
      name = semval_ptr<const char>(p->name->value, 0);
    else
      name = "__parameter_" + std::to_string(position);
    type_t *type = trnResolveType(p->type, line, file);
    uint32_t sclass = trnResolveSclass(p->type);
    symbol_t *sym = trn_declare_sym(name.c_str(), type, sclass, 1, 1, line, file);
    if (sym != nullptr) {
      record->type = sym->data.var.type;
      record->sclass = sym->data.var.sclass;
    } else {
      record->type = type;
      record->sclass = trn_refused_parameter_class();
    }
    *link = record;
    link = &record->next;
  }
  sym_end_prototype();
  sInPrototypeFlag = saved_flag;
}

// The member or enumerator list that made each tag's definition. A list
// lives as long as the tree and a kept definition for the rest of the run,
// so an entry cannot name another list. The declarators of one declaration
// share the word and its list, and so do the uses of a typedef name: each
// translates the list again, which is no second definition.
static std::unordered_map<const sue_def_t *, const void *> s_definition_lists;

// Records that `list` made `definition`; returns the definition.
static sue_def_t *s_defined_by(sue_def_t *definition, const void *list) {
  s_definition_lists[definition] = list;
  return definition;
}

// True when `list` made `definition`.
static bool s_made_by(const sue_def_t *definition, const void *list) {
  auto made = s_definition_lists.find(definition);
  return made != s_definition_lists.end() && made->second == list;
}

// The type of an enum word: the enumeration's representation type with its
// tag, or a copy of int after a message.
static type_t *s_enum_type(typenodehl *w, int32_t line, const char *file) {
  const char *name = static_cast<const char *>(w->ref);
  KR_ASSERT(name != nullptr);
  auto *enumerators = static_cast<enumeratorhl *>(w->sub);
  tag_t *tag;
  if (enumerators != nullptr) {
    tag = sym_lookup_tag(name, 1);
    if (tag == nullptr) {
      tag = sym_declare_tag(name, ENUM_TAG);
      tag->type = s_defined_by(sDefineEnum(enumerators, line, file), enumerators);
    } else if (tag->kind == ENUM_TAG && tag->type == nullptr) {
      tag->type = s_defined_by(sDefineEnum(enumerators, line, file), enumerators);
    } else if (tag->kind == ENUM_TAG && !s_made_by(tag->type, enumerators)) {
      // A second body in one scope: the first definition stays, and the
      // second's enumerators are not declared.
      post_error(MSG_REDEFINITION, name);
    }
  } else {
    tag = sym_lookup_tag(name, 0);
    if (tag == nullptr) {
      post_error(MSG_UNDEFINED_ENUM_TAG, name);
      return type_copy(int_type);
    }
  }
  if (tag->kind != ENUM_TAG) {
    post_error(MSG_TAG_REDECLARATION_MISMATCH, name);
    return type_copy(int_type);
  }
  if (tag->type == nullptr) {
    post_error(MSG_UNDEFINED_ENUM_TAG, name);
    return type_copy(int_type);
  }
  type_t *type = type_copy(tag->type->data.en.rep_type);
  type->enum_tag = tag;
  return type;
}


// The type of a struct or union word: a tag node, defining the tag when the
// word has members.
static type_t *s_su_type(typenodehl *w, int32_t line, const char *file) {
  const char *name = static_cast<const char *>(w->ref);
  KR_ASSERT(name != nullptr);
  uint32_t kind = w->kind == HT_STRUCT ? STRUCT_TAG : UNION_TAG;
  if (w->sub != nullptr)
    post_error(MSG_INTERNAL, "inheritence not implemented yet");
  auto *members = static_cast<typehl *>(w->extra);
  tag_t *tag;
  if (members != nullptr) {
    tag = sym_lookup_tag(name, 1);
    bool kind_differs = tag != nullptr && tag->kind != kind;
    if (kind_differs)
      post_error(MSG_TAG_REDECLARATION_MISMATCH, name);
    if (tag == nullptr)
      tag = sym_declare_tag(name, kind);
    // The tag exists before its members are read, so they may point to it.
    sue_def_t *definition = sDefineSUEtype(kind, members, line, file);
    if (tag->type == nullptr) {
      tag->type = s_defined_by(definition, members);
    } else {
      // The same list again (with the same messages) leaves the tag as it
      // is; another body in the same scope is an error, and the first
      // definition stays.
      if (!kind_differs && !s_made_by(tag->type, members))
        post_error(MSG_REDEFINITION, name);
      sFreeSUEdefinition(definition);
    }
  } else {
    tag = sym_lookup_tag(name, 0);
    if (tag != nullptr && tag->kind != kind)
      post_error(MSG_TAG_REDECLARATION_MISMATCH, name);
    if (tag == nullptr)
      tag = sym_declare_tag(name, kind);
  }
  type_t *type = s_node(SUE_TYPE);
  type->data.sue.tag = tag;
  return type;
}

// A declaration of only a structure or union tag, without members, declares
// the tag anew in the current scope when the scope has none of its name:
// it hides a tag of an enclosing scope, for the uses and the definition
// that follow.
void trn_declare_tag_only(typehl *list) {
  typenodehl *w = list != nullptr ? list->head : nullptr;
  if (w == nullptr || (w->kind != HT_STRUCT && w->kind != HT_UNION) || w->extra != nullptr)
    return;
  const char *name = static_cast<const char *>(w->ref);
  if (name != nullptr && sym_lookup_tag(name, 1) == nullptr)
    sym_declare_tag(name, w->kind == HT_STRUCT ? STRUCT_TAG : UNION_TAG);
}

// Builds the semantic type of a declarator type list.
type_t *trnResolveType(typehl *list, int32_t line, const char *file) {
  builder b;
  for (typenodehl *w = list != nullptr ? list->head : nullptr; w != nullptr; w = w->next) {
    int32_t kind = w->kind;
    if (!sTransitionOk(b.state, kind)) {
      post_error(MSG_INVALID_TYPE);
      // A function left open (one returning an array or a function) goes on
      // returning int, so that no function type lacks its result.
      if (b.state == 3) {
        s_close_function(b);
        s_append(b, type_copy(int_type));
      }
      return b.head;
    }
    if (kind <= HT_LONG) {
      if (kind == HT_SIGNED && b.signedness)
        post_error(MSG_SIGNED_AND_UNSIGNED);
      if (kind == HT_UNSIGNED || kind == HT_SIGNED)
        b.signedness = true;
      b.base = true;
      if (b.state == 3) {
        s_close_function(b);
        if (b.location == RAM_LOC)
          post_error(MSG_FUNCTION_NOT_IN_ROM);
        b.location = NO_LOC;
        b.range = NO_RANGE;
      }
      if (b.state != 1)
        s_append(b, s_node(BASIC_TYPE));
      sAddTypename(b.last, kind);
      b.state = 1;
      continue;
    }
    switch (kind) {
    case HT_CONST:
      b.is_const = true;
      break;
    case HT_VOLATILE:
      b.is_volatile = true;
      break;
    case HT_ROM:
      trn_check_location_conflict(b.location, ROM_LOC);
      b.location = ROM_LOC;
      break;
    case HT_RAM:
      trn_check_location_conflict(b.location, RAM_LOC);
      b.location = RAM_LOC;
      break;
    case HT_NEAR:
      if (b.range == FAR_RANGE)
        post_error(MSG_CONFLICTING_NEAR_FAR);
      b.range = NEAR_RANGE;
      break;
    case HT_FAR:
      if (b.range == NEAR_RANGE)
        post_error(MSG_CONFLICTING_NEAR_FAR);
      b.range = FAR_RANGE;
      break;
    case HT_EXTERN:
    case HT_STATIC:
    case HT_REGISTER:
    case HT_TYPEDEF:
    case HT_AUTO:
    case HT_OVERLAY:
      break;
    case HT_POINTER: {
      b.base = false;
      if (b.state == 3) {
        s_close_function(b);
        s_clear_pending(b);
      }
      type_t *pointer = s_node(POINTER_TYPE);
      s_place(b, pointer);
      s_append(b, pointer);
      s_clear_pending(b);
      b.state = 0;
      break;
    }
    case HT_ARRAY: {
      b.base = false;
      type_t *array = s_node(ARRAY_TYPE);
      if (w->ref != nullptr)
        array->data.count = s_array_length(static_cast<pcodehl *>(w->ref));
      s_append(b, array);
      break;
    }
    case HT_FUNCTION: {
      b.base = false;
      type_t *function = s_node(FUNCTION_TYPE);
      function->location = ROM_LOC;
      if (typenodehl_is_prototype(w))
        function->data2 |= TYPE_PROTOTYPED;
      s_append(b, function);
      if (w->ref != nullptr)
        s_declare_parameters(function, static_cast<paramhl *>(w->ref), line, file);
      b.state = 3;
      break;
    }
    case HT_STRUCT:
    case HT_UNION:
    case HT_ENUM: {
      b.base = true;
      if (b.state == 3) {
        s_close_function(b);
        s_clear_pending(b);
      }
      b.state = 2;
      type_t *node = kind == HT_ENUM ? s_enum_type(w, line, file) : s_su_type(w, line, file);
      s_place(b, node);
      s_append(b, node);
      break;
    }
    default:
      KR_ASSERT(!"unknown declarator word");
    }
  }

  if (b.state == 0 || b.state == 3) {
    if (b.state == 3)
      s_close_function(b);
    s_append(b, s_node(BASIC_TYPE));
  }
  type_t *last = b.last;
  if (last->type == BASIC_TYPE) {
    if (last->data.bt == 0) {
      if (!b.base)
        post_error(MSG_IMPLICIT_INT);
      last->data.bt = BT_INT;
    }
    // Plain int and char are signed (char only while plain char is signed);
    // an enumeration keeps the signedness of its representation.
    bool plain = !(last->data2 & TYPE_SIGNED) && !b.signedness && last->enum_tag == nullptr;
    if (plain && (last->data.bt == BT_INT || (last->data.bt == BT_CHAR && trn_options().plain_char_signed_flag)))
      last->data2 |= TYPE_SIGNED;
  }
  s_place(b, last);

  // An array cannot hold functions (a typedef name of a function type can
  // bring them in): its elements become ints, placed as the declaration says.
  for (type_t *t = b.head; t != nullptr && t->next != nullptr; t = t->next)
    if (t->type == ARRAY_TYPE && t->next->type == FUNCTION_TYPE) {
      post_error(MSG_INVALID_TYPE);
      type_t *replacement = type_copy(int_type);
      replacement->location = last->location;
      replacement->range = last->range;
      t->next = replacement;
    }
  for (type_t *t = b.head; t != nullptr && t->next != nullptr; t = t->next) {
    if (t->type == ARRAY_TYPE) {
      type_t *element = t->next;
      while (element->type == ARRAY_TYPE && element->next != nullptr)
        element = element->next;
      t->location = element->location;
      t->range = element->range;
      t->is_volatile = element->is_volatile;
      t->is_const = 1;
      if (t->next->type == BASIC_TYPE && t->next->data.bt == BT_VOID) {
        post_error(MSG_ARRAY_OF_VOID);
        type_t *replacement = type_copy(int_type);
        replacement->location = t->next->location;
        replacement->range = t->next->range;
        t->next = replacement;
      }
    } else if (t->type == POINTER_TYPE && t->next->location == RAM_LOC) {
      t->next->range = trn_data_range(t->next->range);
    }
  }
  return b.head;
}

// The storage class of a list's storage-class words; the last one wins.
uint32_t trnResolveSclass(typehl *list) {
  uint32_t sclass = NO_SCLASS;
  bool seen = false;
  for (typenodehl *w = list != nullptr ? list->head : nullptr; w != nullptr; w = w->next) {
    uint32_t word_class;
    switch (w->kind) {
    case HT_EXTERN:
      word_class = EXTERN_SCLASS;
      break;
    case HT_STATIC:
      word_class = STATIC_SCLASS;
      break;
    case HT_OVERLAY:
      word_class = OVERLAY_SCLASS;
      break;
    case HT_AUTO:
    case HT_REGISTER:
      word_class = AUTO;
      break;
    case HT_TYPEDEF:
      post_error(MSG_INTERNAL, "unhandled typedef declaration");
      continue;
    default:
      continue;
    }
    if (seen)
      post_error(MSG_CONFLICTING_STORAGE_CLASSES);
    seen = true;
    sclass = word_class;
  }
  return sclass;
}
