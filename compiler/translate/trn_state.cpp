// Module state of the translator: the unit's settings, the predefined
// types, internal label names, the break and continue targets and the lists of declared
// functions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/cerror.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

symbol_t *VoidSym = nullptr;

// The settings of the translation unit.
static const kr_options *s_options = nullptr;

const kr_options &trn_options() {
  KR_ASSERT(s_options != nullptr);
  return *s_options;
}

// Counter of the internal labels of the compilation; never reset.
static int s_label_counter = 0;

// Break and continue targets, innermost last.
static std::vector<symbol_t *> s_break_stack;
static std::vector<symbol_t *> s_continue_stack;

// A new basic type node.
static type_t *s_basic(uint32_t bt, uint8_t flags) {
  type_t *type = type_create();
  type->type = BASIC_TYPE;
  type->data.bt = bt;
  type->data2 = flags;
  return type;
}

// A function type in program memory of the default range returning `ret`
// in data memory of the default range.
static type_t *s_function_type(type_t *ret, uint8_t flags) {
  type_t *type = type_create();
  type->type = FUNCTION_TYPE;
  type->location = ROM_LOC;
  type->range = trnGetDefaultRange(trn_options(), ROM_LOC);
  type->data2 = flags;
  ret->location = RAM_LOC;
  ret->range = trnGetDefaultRange(trn_options(), RAM_LOC);
  type->next = ret;
  return type;
}

// Takes the unit's settings and creates the predefined types with their
// sizes, VoidSym and the two predefined function types.
void trnInitialize(const kr_options &options) {
  s_options = &options;
  long_double_type = s_basic(BT_FLOAT, 0);
  LongDoubleSize = ll_sizeof_type(long_double_type);
  double_type = s_basic(BT_FLOAT, 0);
  DoubleSize = ll_sizeof_type(double_type);
  float_type = s_basic(BT_FLOAT, 0);
  FloatSize = ll_sizeof_type(float_type);
  long_int_type = s_basic(BT_INT, TYPE_LONG | TYPE_SIGNED);
  LongIntSize = ll_sizeof_type(long_int_type);
  short_long_int_type = s_basic(BT_INT, TYPE_SHORT | TYPE_LONG | TYPE_SIGNED);
  ShortLongIntSize = ll_sizeof_type(short_long_int_type);
  short_int_type = s_basic(BT_INT, TYPE_SHORT | TYPE_SIGNED);
  ShortIntSize = ll_sizeof_type(short_int_type);
  int_type = s_basic(BT_INT, TYPE_SIGNED);
  IntSize = ll_sizeof_type(int_type);
  char_type = s_basic(BT_CHAR, trn_options().plain_char_signed_flag ? TYPE_SIGNED : 0);
  CharSize = ll_sizeof_type(char_type);
  unsigned_char_type = s_basic(BT_CHAR, 0);
  UCharSize = ll_sizeof_type(unsigned_char_type);
  void_type = s_basic(BT_VOID, 0);

  // VoidSym shares char_type itself, which so lies in data memory.
  VoidSym = sym_create_symbol("__VoidSym", char_type, EXTERNAL_LINKAGE, EXTERN_SCLASS);
  char_type->location = RAM_LOC;
  char_type->range = FAR_RANGE;

  default_function_type = s_function_type(type_copy(int_type), 0);
  void_function_type = s_function_type(type_copy(void_type), TYPE_PROTOTYPED);
}

// "___<prefix>_lbl<counter>" with the next counter value.
char *sGetInternalLabelName(const char *prefix) {
  KR_ASSERT(prefix != nullptr && std::strlen(prefix) + 13 < 256);
  int length = std::snprintf(nullptr, 0, "___%s_lbl%05d", prefix, s_label_counter);
  auto *name = static_cast<char *>(std::malloc(static_cast<size_t>(length) + 1));
  if (name == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory");
  }
  std::snprintf(name, static_cast<size_t>(length) + 1, "___%s_lbl%05d", prefix, s_label_counter);
  ++s_label_counter;
  return name;
}

// A new label of the current label scope with an internal name.
symbol_t *trn_internal_label(const char *prefix) {
  char *name = sGetInternalLabelName(prefix);
  symbol_t *label = sym_create_label(name);
  std::free(name);
  return label;
}

void sPushBreakTarget(symbol_t *label) { s_break_stack.push_back(label); }
void sPushContinueTarget(symbol_t *label) { s_continue_stack.push_back(label); }

void sPopBreakTarget() {
  if (!s_break_stack.empty())
    s_break_stack.pop_back();
}

void sPopContinueTarget() {
  if (!s_continue_stack.empty())
    s_continue_stack.pop_back();
}

symbol_t *sTopBreakTarget() { return s_break_stack.empty() ? nullptr : s_break_stack.back(); }

symbol_t *sTopContinueTarget() { return s_continue_stack.empty() ? nullptr : s_continue_stack.back(); }
