// The master symbol list with its .file tracking, and the records the
// compiler makes for itself: generated tags, temporaries, labels, string
// literals and configuration bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/cerror.h"
#include "common/run_keep.h"
#include "driver/driver.h"
#include "platform/platform.h"
#include "symbols/rom_range.h"
#include "symbols/symtbl_internal.h"

list_t *master_symbol_list = nullptr;

// Full path of the file of the last record appended; empty until the first.
static std::string previous_name;

// Source file names kept for the whole run (see sym_keep_file).
static std::unordered_set<std::string> s_file_names;

// Counters of the generated names.
static int s_tag_count = 0;
static int s_tmp_count = 0;
static int s_tmplbl_count = 0;
static int s_string_count = 0;
static int s_config_count = 0;

// Number of records made so far, the last one's serial.
static uint32_t s_last_serial = 0;

uint32_t sym_next_serial() { return ++s_last_serial; }

// Makes a zeroed record of a kind.
symbol_t *sym_new_record(uint32_t kind) {
  auto *record = static_cast<symbol_t *>(std::calloc(1, sizeof(symbol_t)));
  KR_ASSERT(record != nullptr);
  record->type = kind;
  record->serial = sym_next_serial();
  record->file = "";
  // Tables, sections and generated code refer to records for the whole run.
  return static_cast<symbol_t *>(run_keep(record));
}

// Copies a text to the heap.
char *sym_strdup(const char *text) {
  KR_ASSERT(text != nullptr);
  char *copy = strdup(text);
  KR_ASSERT(copy != nullptr);
  return static_cast<char *>(run_keep(copy));
}

// Returns the run-long copy of a file name.
const char *sym_keep_file(const char *file) {
  if (file == nullptr || *file == '\0')
    return "";
  return s_file_names.emplace(file).first->c_str();
}

// Appends a record at the end of the master list.
void sym_append_master_record(symbol_t *record) {
  KR_ASSERT(record != nullptr && master_symbol_list != nullptr);
  auto *slot = static_cast<symbol_t **>(list_append(master_symbol_list));
  KR_ASSERT(slot != nullptr);
  *slot = record;
}

// Creates the master list (module start).
void sym_master_begin_module() {
  KR_ASSERT(master_symbol_list == nullptr);
  master_symbol_list = list_create(sizeof(symbol_t *));
  KR_ASSERT(master_symbol_list != nullptr);
}

// Compares a dependent-file record (a pointer to a path) with a path.
static int s_compare_dependent(const void *record, const void *key) {
  const char *path = *static_cast<char *const *>(record);
  return path ? std::strcmp(path, static_cast<const char *>(key)) : 1;
}

// Removes a file that now has a record in the master list from the list of
// dependent files.
static void s_remove_dependent(const std::string &full) {
  if (dependent_file_list == nullptr)
    return;
  auto *rec = static_cast<char **>(list_find(dependent_file_list, full.c_str(), s_compare_dependent));
  if (rec == nullptr)
    return;
  std::free(*rec);
  list_delete(dependent_file_list, rec);
}

// Appends a record, preceded by a .file record when its file is not the
// file of the record before it.
void sym_add_to_master_list(symbol_t *record) {
  KR_ASSERT(record != nullptr);
  const char *path = record->type == SYM_FILE ? record->name : record->file;
  if (path != nullptr && *path != '\0') {
    std::string full = plat_full_path(path);
    if (previous_name.empty()) {
      previous_name = full;
    } else if (full != previous_name) {
      previous_name = full;
      symbol_t *change = sym_new_record(SYM_FILE);
      change->name = sym_strdup(full.c_str());
      change->line = record->line;
      change->file = sym_keep_file(record->file);
      change->file_change = 1;
      sym_append_master_record(change);
    }
    s_remove_dependent(full);
  }
  sym_append_master_record(record);
}

// Appends a .file record.
void sym_enter_file(const char *full_path, int32_t line, const char *file, int flag) {
  KR_ASSERT(full_path != nullptr);
  symbol_t *record = sym_new_record(SYM_FILE);
  record->name = sym_strdup(full_path);
  record->line = line;
  record->file = sym_keep_file(file);
  record->file_change = static_cast<uint8_t>(flag != 0);
  sym_add_to_master_list(record);
}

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
symbol_t *sym_string_symbol(uint32_t length) {
  uint32_t range = get_default_rom_range();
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
symbol_t *sym_config_symbol() {
  type_t *byte = s_located_char(ROM_LOC, get_default_rom_range());
  std::string name = s_numbered("__config_", s_config_count++);
  return sym_create_symbol(name.c_str(), byte, INTERNAL_LINKAGE, STATIC_SCLASS);
}

// Master lists of earlier modules (tests only): kept, like everything the
// module made, until the process ends.
static std::vector<list_t *> *const s_retired_master_lists = new std::vector<list_t *>;

// Forgets the master list, the file tracking and the counters.
void sym_master_reset() {
  if (master_symbol_list != nullptr)
    s_retired_master_lists->push_back(master_symbol_list);
  master_symbol_list = nullptr;
  previous_name.clear();
  s_tag_count = s_tmp_count = s_tmplbl_count = s_string_count = s_config_count = 0;
}
