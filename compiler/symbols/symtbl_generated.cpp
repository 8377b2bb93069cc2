// The records the compiler makes for itself: generated tag names,
// temporaries, labels, string literals and configuration bytes, each named
// after a counter of its own.
#include <cstdio>
#include <string>

#include "common/cerror.h"
#include "symbols/symtbl_internal.h"

// Counters of the generated names.
static int s_tag_count = 0;
static int s_tmp_count = 0;
static int s_tmplbl_count = 0;
static int s_string_count = 0;
static int s_config_count = 0;

// Writes the next "__tag_%d" name into the caller's buffer and returns its
// length plus one.
int sym_get_fake_tag_name(char *buffer, size_t size) {
  int length = std::snprintf(buffer, size, "__tag_%d", s_tag_count++);
  if (length < 0 || static_cast<size_t>(length) >= size)
    post_error(MSG_INTERNAL, "compiler tag name buffer too small");
  return length + 1;
}

// "prefix" followed by a counter value.
static std::string s_numbered(const char *prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

// A copy of the plain char type placed in the given memory.
static type_t *s_located_char(uint32_t location, uint32_t range) {
  KR_ASSERT(char_type != nullptr);
  type_t *t = type_copy(char_type);
  t->location = location;
  t->range = range;
  return t;
}

// Makes the temporaries block of a code-generation context: a static char
// array of `size` bytes in data memory, of the build's temporaries range.
symbol_t *sym_temp_symbol(uint32_t size) {
  type_t *array = type_create();
  array->type = ARRAY_TYPE;
  array->data.count = size;
  array->location = RAM_LOC;
  array->range = sym_temp_range();
  array->next = s_located_char(RAM_LOC, array->range);
  std::string name = s_numbered("__tmp_", s_tmp_count++);
  symbol_t *sym = sym_create_symbol(name.c_str(), array, INTERNAL_LINKAGE, STATIC_SCLASS);
  sym->is_temp = 1;
  return sym;
}

// Makes a label record for the code generator and the optimizer.
symbol_t *sym_temp_label(int32_t line, const char *file) {
  symbol_t *label = sym_new_record(SYM_LABEL);
  label->name = sym_strdup(s_numbered("__tmplbl_", s_tmplbl_count++).c_str());
  label->line = line;
  label->file = sym_keep_file(file);
  return label;
}

// Makes the symbol of a string literal: a const char array of the text and
// its terminator in program memory.
symbol_t *sym_string_symbol(uint32_t length, uint32_t range) {
  type_t *array = type_create();
  array->type = ARRAY_TYPE;
  array->data.count = length + 1;
  array->location = ROM_LOC;
  array->range = range;
  array->is_const = 1;
  array->next = s_located_char(ROM_LOC, range);
  array->next->is_const = 1;
  std::string name = s_numbered("__string_", s_string_count++);
  return sym_create_symbol(name.c_str(), array, INTERNAL_LINKAGE, STATIC_SCLASS);
}

// Makes the symbol of one configuration byte in program memory.
symbol_t *sym_config_symbol(uint32_t range) {
  type_t *byte = s_located_char(ROM_LOC, range);
  std::string name = s_numbered("__config_", s_config_count++);
  return sym_create_symbol(name.c_str(), byte, INTERNAL_LINKAGE, STATIC_SCLASS);
}

// Starts the counters again.
void sym_generated_reset() { s_tag_count = s_tmp_count = s_tmplbl_count = s_string_count = s_config_count = 0; }
