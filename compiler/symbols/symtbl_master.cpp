// The master symbol list with its .file tracking, and the making of the
// records that every table holds.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/cerror.h"
#include "common/record_pool.h"
#include "common/run_keep.h"
#include "platform/platform.h"
#include "symbols/symtbl_internal.h"

list_t *master_symbol_list = nullptr;

// Full path of the file of the last record appended; empty until the first.
static std::string previous_name;

// The last file name whose full path was made, and that path.
static std::string s_last_path;
static std::string s_last_full;

// The files the source depends on that have no record in the master list
// yet (the module's list; null when none was given).
static list_t *s_dependent_files = nullptr;

// Source file names kept for the whole run (see sym_keep_file).
static std::unordered_set<std::string> s_file_names;

// Number of records made so far, the last one's serial.
static uint32_t s_last_serial = 0;

uint32_t sym_next_serial() { return ++s_last_serial; }

// Symbol records: tables, sections and generated code refer to them for
// the whole run and none is ever freed, so they come side by side from
// blocks that are never given back.
static record_pool s_record_pool{record_pool_size(sizeof(symbol_t))};

// Makes a zeroed record of a kind.
symbol_t *sym_new_record(uint32_t kind) {
  auto *record = allocated(static_cast<symbol_t *>(pool_alloc(s_record_pool)));
  record->type = kind;
  record->serial = sym_next_serial();
  record->file = "";
#ifdef KR_RECORD_POOL_DIRECT
  // Each record is its own block here: listed, it stays reachable.
  run_keep(record);
#endif
  return record;
}

// Copies a text to the heap.
char *sym_strdup(const char *text) {
  KR_ASSERT(text != nullptr);
  char *copy = allocated(strdup(text));
  return static_cast<char *>(run_keep(copy));
}

#ifndef KR_RECORD_POOL_DIRECT
// Room for symbol names: blocks of this size, a longer name a block of its own.
static constexpr size_t NAME_BLOCK = 16384;

// The unused part of the newest block of names.
static char *s_name_next = nullptr;
static size_t s_name_room = 0;
#endif

// A run-long copy of a symbol's name. The names of symbols are never freed,
// so they are packed into blocks that live to the end of the run (each name
// its own block under the address checker, which then sees its bounds).
char *sym_keep_name(const char *name) {
  size_t size = std::strlen(name) + 1;
#ifdef KR_RECORD_POOL_DIRECT
  auto *copy = static_cast<char *>(run_keep(allocated(static_cast<char *>(std::malloc(size)))));
#else
  if (size > s_name_room) {
    if (size > NAME_BLOCK / 4)
      return sym_strdup(name);
    s_name_next = static_cast<char *>(run_keep(allocated(static_cast<char *>(std::malloc(NAME_BLOCK)))));
    s_name_room = NAME_BLOCK;
  }
  char *copy = s_name_next;
  s_name_next += size;
  s_name_room -= size;
#endif
  std::memcpy(copy, name, size);
  return copy;
}

// Returns the run-long copy of a file name. Records come file by file, so
// the copy returned last is tried first, without a key made for the set.
const char *sym_keep_file(const char *file) {
  static const char *last = nullptr;
  if (file == nullptr || *file == '\0')
    return "";
  if (last == nullptr || (file != last && std::strcmp(file, last) != 0))
    last = s_file_names.emplace(file).first->c_str();
  return last;
}

// Appends a record at the end of the master list.
void sym_append_master_record(symbol_t *record) {
  KR_ASSERT(record != nullptr && master_symbol_list != nullptr);
  auto *slot = allocated(static_cast<symbol_t **>(list_append(master_symbol_list)));
  *slot = record;
}

// Creates the master list (module start).
void sym_master_begin_module(list_t *dependent_files) {
  KR_ASSERT(master_symbol_list == nullptr);
  s_dependent_files = dependent_files;
  master_symbol_list = allocated(list_create(sizeof(symbol_t *)));
}

// Compares a dependent-file record (a pointer to a path) with a path.
static int s_compare_dependent(const void *record, const void *key) {
  const char *path = *static_cast<char *const *>(record);
  return path ? std::strcmp(path, static_cast<const char *>(key)) : 1;
}

// Removes a file that now has a record in the master list from the list of
// dependent files.
static void s_remove_dependent(const std::string &full) {
  if (s_dependent_files == nullptr)
    return;
  auto *rec = static_cast<char **>(list_find(s_dependent_files, full.c_str(), s_compare_dependent));
  if (rec == nullptr)
    return;
  std::free(*rec);
  list_delete(s_dependent_files, rec);
}

// Appends a record, preceded by a .file record when its file is not the
// file of the record before it.
void sym_add_to_master_list(symbol_t *record) {
  KR_ASSERT(record != nullptr);
  const char *path = record->type == SYM_FILE ? record->name : record->file;
  if (path != nullptr && *path != '\0') {
    // Records come file by file, so the full path of the last file asked
    // serves most of them without another look at the working directory.
    if (s_last_path != path) {
      s_last_full = plat_full_path(path);
      s_last_path = path;
    }
    const std::string &full = s_last_full;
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

// Master lists of earlier modules (tests only): kept, like everything the
// module made, until the process ends.
static std::vector<list_t *> *const s_retired_master_lists = new std::vector<list_t *>;

// Forgets the master list and the file tracking.
void sym_master_reset() {
  if (master_symbol_list != nullptr)
    s_retired_master_lists->push_back(master_symbol_list);
  master_symbol_list = nullptr;
  s_dependent_files = nullptr;
  previous_name.clear();
  // the next module may run in another working directory
  s_last_path.clear();
  s_last_full.clear();
}
