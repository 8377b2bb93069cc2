// Creation, copying and release of type chains, the compatibility test and
// member lookup.
#include "symbols/type.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/record_pool.h"
#include "common/cerror.h"
#include "common/run_keep.h"

type_t *char_type = nullptr;
type_t *unsigned_char_type = nullptr;
type_t *int_type = nullptr;
type_t *short_int_type = nullptr;
type_t *short_long_int_type = nullptr;
type_t *long_int_type = nullptr;
type_t *float_type = nullptr;
type_t *double_type = nullptr;
type_t *long_double_type = nullptr;
type_t *void_type = nullptr;
type_t *default_function_type = nullptr;
type_t *void_function_type = nullptr;

uint32_t CharSize = 0, UCharSize = 0, IntSize = 0, ShortIntSize = 0, ShortLongIntSize = 0, LongIntSize = 0,
         FloatSize = 0, DoubleSize = 0, LongDoubleSize = 0;

// The basic flags that make a base type distinct.
static constexpr uint8_t BASIC_FLAG_MASK = TYPE_SIGNED | TYPE_SHORT | TYPE_LONG;

// Type nodes come from blocks, without an allocation's overhead each: the
// translation makes one or more for nearly every tree node.
static record_pool s_type_pool{record_pool_size(sizeof(type_t))};

// Returns a zeroed type node.
type_t *type_create() {
  auto *t = static_cast<type_t *>(pool_alloc(s_type_pool));
  if (t == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory"); // reached only when message 101 is suppressed
  }
#ifdef KR_RECORD_POOL_DIRECT
  // Nodes, symbols and members share types without counting: they live for
  // the run. Each node is an allocation of its own here, kept reachable.
  run_keep(t);
#endif
  return t;
}

// Returns a copy of every node of the chain; tags and parameter records
// stay shared.
type_t *type_copy(const type_t *type) {
  type_t *head = nullptr;
  type_t **link = &head;
  for (const type_t *t = type; t != nullptr; t = t->next) {
    type_t *n = type_create();
    *n = *t;
    n->next = nullptr;
    *link = n;
    link = &n->next;
  }
  return head;
}

// Frees the node and every node reached through `next`.
void type_free(type_t *type) {
  while (type != nullptr) {
    type_t *next = type->next;
    pool_free(s_type_pool, type);
    type = next;
  }
}

// Returns a new const pointer node in data memory to the given chain.
type_t *type_reference(type_t *type) {
  type_t *p = type_create();
  p->type = POINTER_TYPE;
  p->location = RAM_LOC;
  p->range = FAR_RANGE;
  p->is_const = 1;
  p->is_volatile = 0;
  p->next = type;
  return p;
}

// Pairs of structure or union definitions whose comparison is under way. A
// pair met again while it is being compared is taken as compatible, so that
// self-referential structures end instead of recursing without bound.
static std::vector<std::pair<const sue_def_t *, const sue_def_t *>> s_defs_in_progress;

static int s_compatible(const type_t *a, const type_t *b, int with_qualifiers);

// Compares the member lists of two structures or unions in step, as far as
// the shorter list reaches.
static int s_members_compatible(const su_member_t *ma, const su_member_t *mb) {
  for (; ma != nullptr && mb != nullptr; ma = ma->next, mb = mb->next) {
    const char *na = ma->name ? ma->name : "";
    const char *nb = mb->name ? mb->name : "";
    if (std::strcmp(na, nb) != 0)
      return 0;
    if (!s_compatible(ma->type, mb->type, 1))
      return 0;
    if (ma->is_bitfield != mb->is_bitfield)
      return 0;
    if (ma->is_bitfield && (ma->bit_offset != mb->bit_offset || ma->bit_width != mb->bit_width))
      return 0;
  }
  return 1;
}

// Compares two structure, union or enumeration nodes.
static int s_sue_compatible(const type_t *a, const type_t *b) {
  const tag_t *ta = a->data.sue.tag;
  const tag_t *tb = b->data.sue.tag;
  if (ta == nullptr || tb == nullptr || ta->type == nullptr || tb->type == nullptr)
    return ta == tb;
  const sue_def_t *da = ta->type;
  const sue_def_t *db = tb->type;
  if (da->type != db->type)
    return 0;
  if (da->type == ENUM_TAG)
    return s_compatible(da->data.en.rep_type, db->data.en.rep_type, 0);
  if (da == db)
    return 1;

  for (const auto &pair : s_defs_in_progress)
    if (pair.first == da && pair.second == db)
      return 1;
  s_defs_in_progress.emplace_back(da, db);

  int ok = 1;
  const type_t *pa = da->data.su.parent;
  const type_t *pb = db->data.su.parent;
  if (pa != nullptr || pb != nullptr)
    ok = pa != nullptr && pb != nullptr && s_compatible(pa, pb, 0);
  if (ok)
    ok = s_members_compatible(da->data.su.members, db->data.su.members);

  s_defs_in_progress.pop_back();
  return ok;
}

// Compares two function nodes: return types, and the parameter lists when
// both are prototyped.
static int s_function_compatible(const type_t *a, const type_t *b) {
  if (!s_compatible(a->next, b->next, 1))
    return 0;
  if (!(a->data2 & TYPE_PROTOTYPED) || !(b->data2 & TYPE_PROTOTYPED))
    return 1;
  const param_t *pa = a->data.params;
  const param_t *pb = b->data.params;
  for (; pa != nullptr && pb != nullptr; pa = pa->next, pb = pb->next)
    if (!s_compatible(pa->type, pb->type, 1) || pa->sclass != pb->sclass)
      return 0;
  if (pa != nullptr || pb != nullptr)
    return 0;
  return (a->data2 & TYPE_ELLIPSIS) == (b->data2 & TYPE_ELLIPSIS);
}

// The compatibility test proper.
static int s_compatible(const type_t *a, const type_t *b, int with_qualifiers) {
  if (a == b)
    return 1;
  if (a == nullptr || b == nullptr)
    return 0;
  if (a->type != b->type)
    return 0;

  int ok = 0;
  switch (a->type) {
  case BASIC_TYPE:
    ok = a->data.bt == b->data.bt && (a->data2 & BASIC_FLAG_MASK) == (b->data2 & BASIC_FLAG_MASK);
    break;
  case SUE_TYPE:
    ok = s_sue_compatible(a, b);
    break;
  case POINTER_TYPE:
  case ARRAY_TYPE:
    ok = s_compatible(a->next, b->next, 1);
    break;
  case FUNCTION_TYPE:
    ok = s_function_compatible(a, b);
    break;
  default:
    KR_ASSERT(!"unknown type kind");
  }

  if (ok && with_qualifiers)
    ok = a->location == b->location && a->range == b->range && a->is_const == b->is_const &&
         a->is_volatile == b->is_volatile;
  return ok;
}

// Returns 1 when the two types are compatible, with the outermost
// qualifiers, location and range compared when asked.
int are_types_compatible(const type_t *a, const type_t *b, int with_qualifiers) {
  return s_compatible(a, b, with_qualifiers);
}

// True for a basic char, int or floating-point node and for a pointer.
int is_type_scalar(const type_t *type) {
  if (type == nullptr)
    return 0;
  if (type->type == POINTER_TYPE)
    return 1;
  if (type->type != BASIC_TYPE)
    return 0;
  return type->data.bt == BT_CHAR || type->data.bt == BT_INT || type->data.bt == BT_FLOAT;
}

// Returns a copy of a function type's return type.
type_t *type_function_return_type(const type_t *type) {
  KR_ASSERT(type != nullptr && type->type == FUNCTION_TYPE);
  KR_ASSERT(type->next != nullptr);
  return type_copy(type->next);
}

// Definition of the structure or union that a type names, or null.
static const sue_def_t *s_su_definition(const type_t *type) {
  if (type == nullptr || type->type != SUE_TYPE || type->data.sue.tag == nullptr)
    return nullptr;
  const tag_t *tag = type->data.sue.tag;
  if (tag->kind != STRUCT_TAG && tag->kind != UNION_TAG)
    return nullptr;
  return tag->type;
}

// Names to members of one definition, in the order a walk of its list finds
// them (the first of a name wins), extended over the members appended since
// the last lookup: a structure's definition looks each new member's name up
// before it appends it, and every use of a member looks it up, which a walk
// of a long list would make quadratic.
struct su_member_index {
  std::unordered_map<std::string_view, su_member_t *> by_name;
  su_member_t *last = nullptr; // the last member of the own list indexed
};

// Lists shorter than this are walked: the index costs more than it saves.
static constexpr int MEMBER_INDEX_MIN = 24;

// Adds the names an anonymous member's definition reaches, each under the
// member that a lookup through it returns.
static void s_index_members(su_member_index *index, const sue_def_t *definition, const su_member_t *from);

static void s_index_member(su_member_index *index, su_member_t *m) {
  if (m->name != nullptr)
    index->by_name.emplace(m->name, m);
  else if (const sue_def_t *inner = s_su_definition(m->type))
    s_index_members(index, inner, inner->data.su.members);
}

static void s_index_members(su_member_index *index, const sue_def_t *definition, const su_member_t *from) {
  if (definition->type == ENUM_TAG)
    return;
  for (const su_member_t *m = from; m != nullptr; m = m->next)
    s_index_member(index, const_cast<su_member_t *>(m));
  if (const sue_def_t *parent = s_su_definition(definition->data.su.parent))
    s_index_members(index, parent, parent->data.su.members);
}

// Finds a member by name, searching anonymous structure and union members
// and then the parent.
su_member_t *type_lookup_su_member(const sue_def_t *definition, const char *name) {
  if (definition == nullptr || name == nullptr || definition->type == ENUM_TAG)
    return nullptr;
  su_member_index *index = definition->data.su.index;
  su_member_t *m = definition->data.su.members;
  if (index == nullptr) {
    int walked = 0;
    for (; m != nullptr && walked < MEMBER_INDEX_MIN; m = m->next, ++walked) {
      if (m->name != nullptr) {
        if (std::strcmp(m->name, name) == 0)
          return m;
      } else if (const sue_def_t *inner = s_su_definition(m->type)) {
        if (su_member_t *hit = type_lookup_su_member(inner, name))
          return hit;
      }
    }
    if (m == nullptr) {
      if (const sue_def_t *parent = s_su_definition(definition->data.su.parent))
        return type_lookup_su_member(parent, name);
      return nullptr;
    }
    index = new su_member_index;
    const_cast<sue_def_t *>(definition)->data.su.index = index;
    m = definition->data.su.members;
  } else {
    m = index->last != nullptr ? index->last->next : definition->data.su.members;
  }
  for (; m != nullptr; m = m->next) {
    s_index_member(index, m);
    index->last = m;
  }
  auto hit = index->by_name.find(name);
  if (hit != index->by_name.end())
    return hit->second;
  if (const sue_def_t *parent = s_su_definition(definition->data.su.parent))
    return type_lookup_su_member(parent, name);
  return nullptr;
}

void type_forget_su_member_index(sue_def_t *definition) {
  if (definition == nullptr || definition->type == ENUM_TAG)
    return;
  delete definition->data.su.index;
  definition->data.su.index = nullptr;
}
