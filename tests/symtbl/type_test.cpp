// Semantic types: compatibility, copying, pointer formation, scalars,
// return types and member lookup.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cerror.h"
#include "keep.h"
#include "symbols/type.h"

namespace {

// A basic node.
type_t *s_basic(uint32_t bt, uint8_t flags = TYPE_SIGNED) {
  // type_create hands back an all-zero node, so location, range, qualifiers and next stay zero
  // unless a case sets them. The flags replace the default rather than add to it: passing 0 makes
  // the type unsigned, and passing TYPE_SHORT alone makes an unsigned short.
  type_t *t = keep(type_create());
  t->type = BASIC_TYPE;
  t->data.bt = bt;
  t->data2 = flags;
  return t;
}

// The pointed-to node is linked, not copied, so a node passed to two pointers is shared by them.
// RAM and far are the same placement that type_reference gives its pointers.
type_t *s_pointer(type_t *to) {
  type_t *t = keep(type_create());
  t->type = POINTER_TYPE;
  t->location = RAM_LOC;
  t->range = FAR_RANGE;
  t->next = to;
  return t;
}

type_t *s_array(uint32_t count, type_t *of) {
  type_t *t = keep(type_create());
  t->type = ARRAY_TYPE;
  t->data.count = count;
  t->next = of;
  return t;
}

// A list is built from its last parameter backwards, since next must already exist: f(int, int) is
// s_param(int, s_param(int)). The storage class takes part in the comparison, so two lists that
// differ only in sclass are incompatible.
param_t *s_param(type_t *type, param_t *next = nullptr, uint32_t sclass = 103) {
  auto *p = keep(new param_t{});
  p->type = type;
  p->sclass = sclass;
  p->next = next;
  return p;
}

// The flags decide whether the parameter list counts. With 0 and a null list the function matches
// a prototyped f(int); with TYPE_PROTOTYPED on both sides the lists are compared, and
// TYPE_ELLIPSIS must then agree too.
type_t *s_function(type_t *ret, param_t *params, uint8_t flags) {
  type_t *t = keep(type_create());
  t->type = FUNCTION_TYPE;
  t->location = ROM_LOC;
  t->range = NEAR_RANGE;
  t->data.params = params;
  t->data2 = flags;
  t->next = ret;
  return t;
}

// A null name makes an anonymous member. Other names are duplicated, so the caller's string may go
// away afterwards. Offsets and bit-field data start at zero, which makes a plain member unless the
// caller changes them.
su_member_t *s_member(const char *name, type_t *type, su_member_t *next = nullptr) {
  auto *m = keep(new su_member_t{});
  m->name = name ? strdup(name) : nullptr;
  m->type = type;
  m->next = next;
  return m;
}

// A tag with a structure or union definition of the given members.
tag_t *s_su_tag(const char *name, uint32_t kind, su_member_t *members) {
  // The kind is stored both in the definition and in the tag, and the two must agree. A null
  // member list is allowed and can be filled in later through tag->type.
  auto *def = keep(new sue_def_t{});
  def->type = kind;
  def->data.su.members = members;
  auto *tag = keep(new tag_t{});
  tag->name = strdup(name);
  tag->kind = kind;
  tag->type = def;
  return tag;
}

// The node refers to the tag and not to its definition, so members added to the tag after this
// call are still seen through it. Self-referential structures depend on that.
type_t *s_sue(tag_t *tag) {
  type_t *t = keep(type_create());
  t->type = SUE_TYPE;
  t->data.sue.tag = tag;
  return t;
}

// The basic node of an enumeration whose representation type is `rep`.
type_t *s_enum_var(type_t *rep) {
  auto *def = keep(new sue_def_t{});
  def->type = ENUM_TAG;
  def->data.en.rep_type = rep;
  auto *tag = keep(new tag_t{});
  tag->name = strdup("e");
  tag->kind = ENUM_TAG;
  tag->type = def;
  // The result stays a BASIC_TYPE node, a copy of rep with only enum_tag added; rep itself belongs
  // to the definition. Compatibility therefore follows the representation: an enumeration over int
  // matches int, one over unsigned char does not.
  type_t *t = keep(type_copy(rep));
  t->enum_tag = tag;
  return t;
}

} // namespace

// Builds pairs of type chains by hand and checks are_types_compatible on them, with its last
// argument 0 to ignore the outermost qualifiers and 1 to count them. Structures are compared by
// their members and not by their tag names.
TEST(TypeCompatibility, Cases) {
  type_t *cchar = s_basic(BT_CHAR);
  // The pointer rows take copies of this node, so each pointer has a target of its own and a match
  // cannot come from both sides sharing one node.
  cchar->is_const = 1;
  type_t *two_struct_a = s_sue(s_su_tag("a", STRUCT_TAG, s_member("x", s_basic(BT_INT))));
  type_t *two_struct_b = s_sue(s_su_tag("b", STRUCT_TAG, s_member("x", s_basic(BT_INT))));
  type_t *other_names = s_sue(s_su_tag("c", STRUCT_TAG, s_member("y", s_basic(BT_INT))));
  type_t *as_union = s_sue(s_su_tag("u", UNION_TAG, s_member("x", s_basic(BT_INT))));
  // A null third field leaves the tag without a definition, which makes the structure incomplete.
  // With no members to compare, the tag itself decides: inc matches inc, but neither inc2 nor the
  // complete struct a.
  tag_t *incomplete = keep(new tag_t{strdup("inc"), STRUCT_TAG, nullptr});
  tag_t *incomplete2 = keep(new tag_t{strdup("inc2"), STRUCT_TAG, nullptr});
  // Starts with the same x as struct a and adds z behind it. The table expects the two to be
  // compatible in both orders, so members beyond the end of the shorter list do not count.
  type_t *longer = s_sue(
      s_su_tag("l", STRUCT_TAG, s_member("x", s_basic(BT_INT), s_member("z", s_basic(BT_CHAR)))));
  // The memory location is treated like a qualifier: int against ram int gives 1 when the
  // outermost qualifiers are ignored and 0 when they are counted, just as volatile does.
  type_t *ram_int = s_basic(BT_INT);
  ram_int->location = RAM_LOC;
  type_t *vol_int = s_basic(BT_INT);
  vol_int->is_volatile = 1;

  // without_q and with_q are the results expected for a last argument of 0 and 1. They differ only
  // where the outermost nodes differ in const, volatile or location. Array counts are not
  // compared, so int[3] against int[5] gives 1 in both columns.
  struct Case {
    const char *what;
    type_t *a, *b;
    int without_q, with_q;
  } cases[] = {
      {"int, signed int", s_basic(BT_INT), s_basic(BT_INT, TYPE_SIGNED), 1, 1},
      {"int, unsigned int", s_basic(BT_INT), s_basic(BT_INT, 0), 0, 0},
      {"short, int", s_basic(BT_INT, TYPE_SIGNED | TYPE_SHORT), s_basic(BT_INT), 0, 0},
      {"short long, long", s_basic(BT_INT, TYPE_SIGNED | TYPE_SHORT | TYPE_LONG),
       s_basic(BT_INT, TYPE_SIGNED | TYPE_LONG), 0, 0},
      {"double, float", s_basic(BT_FLOAT), s_basic(BT_FLOAT), 1, 1},
      {"char, int", s_basic(BT_CHAR), s_basic(BT_INT), 0, 0},
      {"enum of int, int", s_enum_var(s_basic(BT_INT)), s_basic(BT_INT), 1, 1},
      {"enum of unsigned char, int", s_enum_var(s_basic(BT_CHAR, 0)), s_basic(BT_INT), 0, 0},
      {"int, ram int", s_basic(BT_INT), ram_int, 1, 0},
      {"int, volatile int", s_basic(BT_INT), vol_int, 1, 0},
      // Pointed-to types are compared with their qualifiers below the
      // outermost node: callers compare pointed-to types themselves when
      // those qualifiers are to be ignored.
      {"char, const char", s_basic(BT_CHAR), cchar, 1, 0},
      {"char *, const char *", s_pointer(s_basic(BT_CHAR)), s_pointer(type_copy(cchar)), 0, 0},
      {"const char *, const char *", s_pointer(type_copy(cchar)), s_pointer(type_copy(cchar)), 1, 1},
      {"int[3], int[5]", s_array(3, s_basic(BT_INT)), s_array(5, s_basic(BT_INT)), 1, 1},
      {"int *, int[3]", s_pointer(s_basic(BT_INT)), s_array(3, s_basic(BT_INT)), 0, 0},
      {"f(int), f(int, ...)", s_function(s_basic(BT_INT), s_param(s_basic(BT_INT)), TYPE_PROTOTYPED),
       s_function(s_basic(BT_INT), s_param(s_basic(BT_INT)), TYPE_PROTOTYPED | TYPE_ELLIPSIS), 0, 0},
      {"f(), f(int)", s_function(s_basic(BT_INT), nullptr, 0),
       s_function(s_basic(BT_INT), s_param(s_basic(BT_INT)), TYPE_PROTOTYPED), 1, 1},
      {"f(int), f(int)", s_function(s_basic(BT_INT), s_param(s_basic(BT_INT)), TYPE_PROTOTYPED),
       s_function(s_basic(BT_INT), s_param(s_basic(BT_INT)), TYPE_PROTOTYPED), 1, 1},
      {"f(int), f(int, int)", s_function(s_basic(BT_INT), s_param(s_basic(BT_INT)), TYPE_PROTOTYPED),
       s_function(s_basic(BT_INT), s_param(s_basic(BT_INT), s_param(s_basic(BT_INT))), TYPE_PROTOTYPED), 0, 0},
      {"f(auto int), f(static int)",
       s_function(s_basic(BT_INT), s_param(s_basic(BT_INT), nullptr, 103), TYPE_PROTOTYPED),
       s_function(s_basic(BT_INT), s_param(s_basic(BT_INT), nullptr, 101), TYPE_PROTOTYPED), 0, 0},
      {"f(int), f(unsigned)", s_function(s_basic(BT_INT), s_param(s_basic(BT_INT)), TYPE_PROTOTYPED),
       s_function(s_basic(BT_INT), s_param(s_basic(BT_INT, 0)), TYPE_PROTOTYPED), 0, 0},
      {"int f(), char f()", s_function(s_basic(BT_INT), nullptr, 0), s_function(s_basic(BT_CHAR), nullptr, 0), 0,
       0},
      {"struct a, struct b (same members)", two_struct_a, two_struct_b, 1, 1},
      {"struct a, struct c (other names)", two_struct_a, other_names, 0, 0},
      {"struct a, union u", two_struct_a, as_union, 0, 0},
      {"struct a, struct l (longer)", two_struct_a, longer, 1, 1},
      {"incomplete, same tag", s_sue(incomplete), s_sue(incomplete), 1, 1},
      {"incomplete, other tag", s_sue(incomplete), s_sue(incomplete2), 0, 0},
      {"incomplete, complete", s_sue(incomplete), two_struct_a, 0, 0},
      {"struct, int", two_struct_a, s_basic(BT_INT), 0, 0},
  };
  // The swapped call guards against a comparison that looks at one side only, such as following
  // the shorter member list of a alone. The last check compares a with itself under the stricter
  // setting, where incomplete and recursive types must match as well.
  for (const Case &c : cases) {
    EXPECT_EQ(are_types_compatible(c.a, c.b, 0), c.without_q) << c.what;
    EXPECT_EQ(are_types_compatible(c.b, c.a, 0), c.without_q) << c.what << " (swapped)";
    EXPECT_EQ(are_types_compatible(c.a, c.b, 1), c.with_q) << c.what << " (qualified)";
    EXPECT_EQ(are_types_compatible(c.a, c.a, 1), 1) << c.what << " (itself)";
  }
}

TEST(TypeCompatibility, MembersCompareNamesTypesAndBitFields) {
  // The base type is unsigned char throughout, so a mismatch between two of these members comes
  // from the name or the bit layout and not from the type.
  auto bitfield = [](const char *name, uint32_t offset, uint32_t width) {
    su_member_t *m = s_member(name, s_basic(BT_CHAR, 0));
    m->is_bitfield = 1;
    m->bit_offset = offset;
    m->bit_width = width;
    return m;
  };
  // The reference is f at bit 0 with width 3. Each row after the first departs from it in one
  // respect, and the null name must compare as different from "f" without being read as a string.
  type_t *base = s_sue(s_su_tag("s1", STRUCT_TAG, bitfield("f", 0, 3)));
  struct Case {
    const char *what;
    su_member_t *member;
    int expected;
  } cases[] = {
      {"same", bitfield("f", 0, 3), 1},          {"other width", bitfield("f", 0, 4), 0},
      {"other offset", bitfield("f", 1, 3), 0},  {"not a bit field", s_member("f", s_basic(BT_CHAR, 0)), 0},
      {"anonymous", bitfield(nullptr, 0, 3), 0},
  };
  for (const Case &c : cases) {
    type_t *other = s_sue(s_su_tag("s2", STRUCT_TAG, c.member));
    EXPECT_EQ(are_types_compatible(base, other, 0), c.expected) << c.what;
  }
  // Two anonymous members count as the same empty name; byte offsets are ignored.
  su_member_t *a = bitfield(nullptr, 0, 3);
  su_member_t *b = bitfield(nullptr, 0, 3);
  b->offset = 4;
  EXPECT_EQ(are_types_compatible(s_sue(s_su_tag("x", STRUCT_TAG, a)), s_sue(s_su_tag("y", STRUCT_TAG, b)), 0), 1);
}

TEST(TypeCompatibility, SelfReferentialStructuresEnd) {
  // struct A { struct A *next; int v; } and struct B { struct B *next; int v; }
  auto make = [](const char *name, type_t *v) {
    // The tag must exist before its own member can point to it, so it starts with no members. The
    // list is set once the pointer to the tag has been made.
    tag_t *tag = s_su_tag(name, STRUCT_TAG, nullptr);
    tag->type->data.su.members = s_member("next", s_pointer(s_sue(tag)), s_member("v", v));
    return s_sue(tag);
  };
  type_t *a = make("A", s_basic(BT_INT));
  type_t *b = make("B", s_basic(BT_INT));
  // C differs from A only in the type of v, the member after the recursive one. The comparison
  // must therefore carry on past next to find the difference.
  type_t *c = make("C", s_basic(BT_CHAR));
  // Following next from A and B leads back to the same pair of structures, so a plain recursive
  // comparison would never return. Reaching the pair again has to count as a match for the result
  // to be 1.
  EXPECT_EQ(are_types_compatible(s_pointer(a), s_pointer(b), 1), 1);
  EXPECT_EQ(are_types_compatible(a, c, 0), 0);
  EXPECT_EQ(are_types_compatible(s_pointer(a), s_pointer(c), 0), 0);
}

TEST(TypeRecords, CreateCopyFreeReference) {
  type_t *t = keep(type_create());
  // Static storage is zeroed as a whole, padding included, which is what lets memcmp compare every
  // byte of the node.
  static const type_t zero{};
  EXPECT_EQ(std::memcmp(t, &zero, sizeof zero), 0);
  type_free(t);

  tag_t *tag = s_su_tag("s", STRUCT_TAG, nullptr);
  param_t *params = s_param(s_basic(BT_INT));
  // One node of each derived kind: a pointer to an array of 4 functions returning a structure.
  // That gives the copy a parameter list, a count and a tag to carry over, and the loop below four
  // nodes to visit.
  type_t *chain = s_pointer(s_array(4, s_function(s_sue(tag), params, TYPE_PROTOTYPED)));
  chain->is_volatile = 1;
  type_t *copy = type_copy(chain);
  int nodes = 0;
  // Runs on while either chain has a node left. If the copy is shorter or longer, an assertion
  // ends the test before the null side is dereferenced.
  for (type_t *a = chain, *b = copy; a != nullptr || b != nullptr; a = a->next, b = b->next) {
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->type, b->type);
    EXPECT_EQ(a->location, b->location);
    EXPECT_EQ(a->is_volatile, b->is_volatile);
    ++nodes;
  }
  EXPECT_EQ(nodes, 4);
  // Only the nodes linked by next are duplicated. Parameters and tags are referred to by both
  // chains, so a change to either shows in the original and in the copy.
  EXPECT_EQ(copy->next->next->data.params, params); // shared
  EXPECT_EQ(copy->next->next->next->data.sue.tag, tag);
  EXPECT_EQ(copy->next->data.count, 4u);
  EXPECT_EQ(are_types_compatible(chain, copy, 1), 1);
  EXPECT_EQ(type_copy(nullptr), nullptr);
  type_free(copy);
  type_free(nullptr);

  // The target is in ROM and near, the opposite of what is expected of the pointer, so RAM and far
  // below cannot have been taken over from it.
  type_t *rom = s_basic(BT_CHAR);
  rom->location = ROM_LOC;
  rom->range = NEAR_RANGE;
  type_t *p = keep(type_reference(rom));
  EXPECT_EQ(p->type, POINTER_TYPE);
  EXPECT_EQ(p->location, RAM_LOC);
  EXPECT_EQ(p->range, FAR_RANGE);
  EXPECT_EQ(p->is_const, 1);
  EXPECT_EQ(p->is_volatile, 0);
  EXPECT_EQ(p->next, rom); // not copied
}

// Basic types other than void and pointers are scalar, and a pointer to void is too although void
// is not. An enumeration counts because its node is a basic one.
TEST(TypeQueries, ScalarAndReturnType) {
  struct Case {
    type_t *type;
    int scalar;
  } cases[] = {
      {s_basic(BT_CHAR), 1},
      {s_basic(BT_INT, TYPE_SHORT | TYPE_LONG), 1},
      {s_basic(BT_FLOAT), 1},
      {s_basic(BT_VOID), 0},
      {s_pointer(s_basic(BT_VOID)), 1},
      {s_array(2, s_basic(BT_INT)), 0},
      {s_sue(s_su_tag("s", STRUCT_TAG, nullptr)), 0},
      {s_function(s_basic(BT_INT), nullptr, 0), 0},
      {s_enum_var(s_basic(BT_INT)), 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(is_type_scalar(c.type), c.scalar) << c.type->type << " " << c.type->data.bt;

  type_t *ret = s_pointer(s_basic(BT_CHAR));
  type_t *f = s_function(ret, nullptr, 0);
  // The result is a new chain down to the char node, not a view into the function type, so the
  // caller can change its qualifiers without altering the function.
  type_t *r = keep(type_function_return_type(f));
  EXPECT_NE(r, ret);
  EXPECT_NE(r->next, ret->next);
  EXPECT_EQ(are_types_compatible(r, ret, 1), 1);

  // EXPECT_DEATH runs the call in a child process and passes only if that process dies with the
  // given text on stderr. A type that is no function and a function without a return type both
  // have to stop the compiler instead of yielding null.
  EXPECT_DEATH(type_function_return_type(s_basic(BT_INT)), "Internal compiler error");
  EXPECT_DEATH(type_function_return_type(s_function(nullptr, nullptr, 0)), "Internal compiler error");
}

TEST(TypeMembers, LookupThroughAnonymousMembersAndParent) {
  // struct s { int a; union { char c; struct { int deep; }; }; int b; }
  type_t *inner_struct = s_sue(s_su_tag("__tag_1", STRUCT_TAG, s_member("deep", s_basic(BT_INT))));
  // The anonymous structure stands before c, so a lookup of c has to come back out of it after
  // finding only deep. For deep itself two anonymous levels must be entered.
  type_t *anon_union = s_sue(
      s_su_tag("__tag_0", UNION_TAG, s_member(nullptr, inner_struct, s_member("c", s_basic(BT_CHAR)))));
  su_member_t *b = s_member("b", s_basic(BT_INT));
  su_member_t *a = s_member("a", s_basic(BT_INT), s_member(nullptr, anon_union, b));
  tag_t *s = s_su_tag("s", STRUCT_TAG, a);

  EXPECT_EQ(type_lookup_su_member(s->type, "a"), a);
  EXPECT_EQ(type_lookup_su_member(s->type, "b"), b);
  su_member_t *c = type_lookup_su_member(s->type, "c");
  ASSERT_NE(c, nullptr);
  // The lookup returns the member record in the list itself, not a copy; c is the second entry of
  // the union's list.
  EXPECT_EQ(c, anon_union->data.sue.tag->type->data.su.members->next);
  su_member_t *deep = type_lookup_su_member(s->type, "deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_STREQ(deep->name, "deep");
  EXPECT_EQ(type_lookup_su_member(s->type, "missing"), nullptr);
  EXPECT_EQ(type_lookup_su_member(s->type, ""), nullptr);

  // An anonymous member of a non-structure type, or of an incomplete one,
  // is passed over.
  tag_t *incomplete = keep(new tag_t{strdup("inc"), STRUCT_TAG, nullptr});
  // z comes last, behind an anonymous int and an anonymous structure whose tag has a null
  // definition. The lookup must not follow that null on its way.
  tag_t *odd = s_su_tag("odd", STRUCT_TAG,
                        s_member(nullptr, s_basic(BT_INT),
                                 s_member(nullptr, s_sue(incomplete), s_member("z", s_basic(BT_INT)))));
  EXPECT_STREQ(type_lookup_su_member(odd->type, "z")->name, "z");

  // A parent's members are searched after the own ones.
  tag_t *child = s_su_tag("child", STRUCT_TAG, s_member("own", s_basic(BT_INT)));
  // The parent link holds a type node and not a tag, hence the wrapping. The child has only own,
  // so b can be found through this link alone.
  child->type->data.su.parent = s_sue(s);
  EXPECT_EQ(type_lookup_su_member(child->type, "b"), b);
  EXPECT_STREQ(type_lookup_su_member(child->type, "own")->name, "own");
}

TEST(TypeMembers, LongListsFindWhatAWalkFinds) {
  // struct s { int m0; ... union { int m70; int only_inner; } at 40 ...; int m99; }
  // with a second m10 after the first: a lookup returns the first a walk of
  // the list meets, through anonymous members in their place.
  type_t *anon = s_sue(
      s_su_tag("__tag_2", UNION_TAG, s_member("m70", s_basic(BT_INT), s_member("only_inner", s_basic(BT_INT)))));
  su_member_t *head = nullptr;
  // Points at the link to fill next, first head and then the next field of the newest member, so
  // the empty list needs no special case. It is used again after the loop to append late.
  su_member_t **end = &head;
  std::vector<su_member_t *> own;
  for (int i = 0; i < 100; ++i) {
    std::string name = "m" + std::to_string(i);
    // Position 60 repeats the name m10, so there is no m60, and position 40 has no name, so there
    // is no m40.
    if (i == 60)
      name = "m10";
    // The name lives for one round of the loop only; s_member keeps a duplicate of it.
    su_member_t *m = s_member(i == 40 ? nullptr : name.c_str(), i == 40 ? anon : s_basic(BT_INT));
    own.push_back(m);
    *end = m;
    end = &m->next;
  }
  tag_t *s = s_su_tag("s", STRUCT_TAG, head);
  su_member_t *inner_m70 = anon->data.sue.tag->type->data.su.members;

  EXPECT_EQ(type_lookup_su_member(s->type, "m99"), own[99]);
  EXPECT_EQ(type_lookup_su_member(s->type, "m3"), own[3]);
  EXPECT_EQ(type_lookup_su_member(s->type, "m10"), own[10]);
  // Two members are called m70: one in the anonymous union at position 40 and own[70]. The union
  // comes first in the list, so its member wins.
  EXPECT_EQ(type_lookup_su_member(s->type, "m70"), inner_m70);
  EXPECT_EQ(type_lookup_su_member(s->type, "only_inner"), inner_m70->next);
  EXPECT_EQ(type_lookup_su_member(s->type, "m40"), nullptr);
  EXPECT_EQ(type_lookup_su_member(s->type, "missing"), nullptr);

  // Members appended after a lookup are found, as a definition appends each
  // after looking its name up.
  su_member_t *late = s_member("late", s_basic(BT_INT));
  *end = late;
  // Appending needs no call to type_forget_su_member_index, even though lookups have already been
  // made on the shorter list. Members found before must still be found.
  EXPECT_EQ(type_lookup_su_member(s->type, "late"), late);
  EXPECT_EQ(type_lookup_su_member(s->type, "m99"), own[99]);

  // A reordered list is indexed anew once the old index is dropped.
  su_member_t *front = s_member("m5", s_basic(BT_INT), s->type->data.su.members);
  s->type->data.su.members = front;
  // Must come after the list is changed and before the next lookup, so that a new index is built
  // from the new order.
  type_forget_su_member_index(s->type);
  EXPECT_EQ(type_lookup_su_member(s->type, "m5"), front);
  EXPECT_EQ(type_lookup_su_member(s->type, "late"), late);

  // A name the own list misses is still searched in the parent.
  tag_t *base = s_su_tag("base", STRUCT_TAG, s_member("from_parent", s_basic(BT_INT)));
  // Setting the parent needs no dropping of the index, which covers the definition's own list.
  s->type->data.su.parent = s_sue(base);
  EXPECT_STREQ(type_lookup_su_member(s->type, "from_parent")->name, "from_parent");
  // The lookups since the last drop may have built an index again, so it is dropped once more at
  // the end.
  type_forget_su_member_index(s->type);
}
