// Semantic types: the type chain every symbol and low-level tree node
// carries, the definitions of structures, unions and enumerations behind a
// tag, and the operations on types that the whole compiler shares.
#pragma once

#include <cstdint>

struct symbol_t;

// Kinds of a type node.
constexpr uint32_t BASIC_TYPE = 0;
constexpr uint32_t SUE_TYPE = 1; // structure, union or enumeration through a tag
constexpr uint32_t POINTER_TYPE = 2;
constexpr uint32_t ARRAY_TYPE = 3;
constexpr uint32_t FUNCTION_TYPE = 4;

// Memory of an object of a type.
constexpr uint32_t NO_LOC = 0;
constexpr uint32_t RAM_LOC = 100; // data memory
constexpr uint32_t ROM_LOC = 101; // program memory

// Address range: in program memory near is 16-bit and far 24-bit addresses;
// in data memory the range of an object's type is always far.
constexpr uint32_t NO_RANGE = 0;
constexpr uint32_t FAR_RANGE = 100;
constexpr uint32_t NEAR_RANGE = 101;

// Base of a basic node. Float and double are alike: both are BT_FLOAT.
constexpr uint32_t BT_VOID = 1;
constexpr uint32_t BT_CHAR = 2;
constexpr uint32_t BT_INT = 3;
constexpr uint32_t BT_FLOAT = 4;

// Bits of `data2`: on a basic node...
constexpr uint8_t TYPE_SIGNED = 0x01;
constexpr uint8_t TYPE_SHORT = 0x02;
constexpr uint8_t TYPE_LONG = 0x04; // short and long together: the 24-bit short long
// ...and on a function node.
constexpr uint8_t TYPE_PROTOTYPED = 0x01; // a parameter list was declared
constexpr uint8_t TYPE_ELLIPSIS = 0x02;

// Kinds of a tag.
constexpr uint32_t STRUCT_TAG = 0;
constexpr uint32_t UNION_TAG = 1;
constexpr uint32_t ENUM_TAG = 2;

struct type_t;
struct tag_t;

// One parameter of a function type, in declaration order.
struct param_t {
  type_t *type;
  uint32_t sclass; // storage class of the parameter
  symbol_t *alias; // the traditional build's parameter alias; never set here
  param_t *next;
};

// One member of a structure or union.
struct su_member_t {
  char *name; // null for an anonymous member
  type_t *type;
  uint32_t offset; // byte offset
  uint32_t is_bitfield;
  uint32_t bit_offset;
  uint32_t bit_width;
  su_member_t *next;
};

// One enumeration constant of an enumeration.
struct enum_cell_t {
  symbol_t *sym;
  enum_cell_t *next;
};

struct su_member_index;

// Definition behind a tag: a structure, a union or an enumeration, as
// `type` says.
struct sue_def_t {
  uint32_t type; // STRUCT_TAG, UNION_TAG or ENUM_TAG
  uint32_t size; // bytes
  union {
    struct {
      type_t *parent;            // always null: inheritance is refused
      type_t *first_member_type; // unions: the member an initializer fills
      su_member_t *members;
      su_member_index *index; // names to members once the list is long; see type.cpp
    } su;
    struct {
      enum_cell_t *enumerators;
      uint32_t max_value; // largest non-negative enumerator value
      type_t *rep_type;   // representation type, shared by the enumeration's types
    } en;
  } data;
};

// Element of a tag scope.
struct tag_t {
  char *name;      // owned copy
  uint32_t kind;   // STRUCT_TAG, UNION_TAG or ENUM_TAG
  sue_def_t *type; // the definition; null while the tag is only declared
};

// One node of a type chain, from the outermost constructor to the base.
struct type_t {
  uint32_t type;     // BASIC_TYPE .. FUNCTION_TYPE
  uint32_t location; // NO_LOC, RAM_LOC or ROM_LOC
  uint32_t range;    // NO_RANGE, FAR_RANGE or NEAR_RANGE
  uint8_t is_const : 1;
  uint8_t is_volatile : 1;
  uint8_t : 6;
  tag_t *enum_tag; // a basic node standing for an enumeration: its tag
  union {
    uint32_t bt;     // basic: BT_VOID .. BT_FLOAT
    uint32_t count;  // array: number of elements, 0 when not given
    param_t *params; // function: first parameter, null when none
    struct {
      tag_t *tag;
    } sue; // SUE_TYPE: the tag
  } data;
  uint8_t data2; // TYPE_SIGNED/SHORT/LONG or TYPE_PROTOTYPED/ELLIPSIS
  uint32_t is_bitfield;
  uint32_t bit_offset; // 0..7 within the byte
  uint32_t bit_width;  // 1..8
  type_t *next;        // pointed-to, element or return type; null for basic and SUE
};

// Predefined types, made once by the translator's initialisation.
extern type_t *char_type;
extern type_t *unsigned_char_type;
extern type_t *int_type;
extern type_t *short_int_type;
extern type_t *short_long_int_type;
extern type_t *long_int_type;
extern type_t *float_type;
extern type_t *double_type;
extern type_t *long_double_type;
extern type_t *void_type;
extern type_t *default_function_type;
extern type_t *void_function_type;

// Sizes of the predefined types, computed once with ll_sizeof_type.
extern uint32_t CharSize, UCharSize, IntSize, ShortIntSize, ShortLongIntSize, LongIntSize, FloatSize, DoubleSize,
    LongDoubleSize;

type_t *type_create();
type_t *type_copy(const type_t *type);
void type_free(type_t *type);
type_t *type_reference(type_t *type);
int are_types_compatible(const type_t *a, const type_t *b, int with_qualifiers);
int is_type_scalar(const type_t *type);
type_t *type_function_return_type(const type_t *type);
su_member_t *type_lookup_su_member(const sue_def_t *definition, const char *name);
// Drops a definition's member index, after its member list was reordered or
// before it is freed.
void type_forget_su_member_index(sue_def_t *definition);
