// Sections: the set of sections, the current and default section of each
// kind, and the switches between them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/cerror.h"
#include "platform/platform.h"
#include "symbols/section_name.h"
#include "symbols/symtbl_internal.h"

list_t *section_set = nullptr;

// The object file's name, after which the module's sections are named.
static std::string s_object_file;

static section_t *s_cur_code = nullptr;
static section_t *s_cur_idata = nullptr;
static section_t *s_cur_udata = nullptr;
static section_t *s_cur_romdata = nullptr;
static section_t *s_cur_tmpdata = nullptr;
static section_t *s_default_code = nullptr;
static section_t *s_default_idata = nullptr;
static section_t *s_default_udata = nullptr;
static section_t *s_default_romdata = nullptr;
static section_t *s_default_tmpdata = nullptr;

// Slot of the current section of a kind; an unknown kind is an internal error.
static section_t *&s_current_slot(uint32_t kind) {
  switch (kind) {
  case SCN_CODE:
    return s_cur_code;
  case SCN_IDATA:
    return s_cur_idata;
  case SCN_UDATA:
    return s_cur_udata;
  case SCN_ROMDATA:
    return s_cur_romdata;
  case SCN_TMPDATA:
    return s_cur_tmpdata;
  }
  KR_ASSERT(!"unknown section kind");
  return s_cur_code;
}

// Slot of the default section of a kind; an unknown kind is an internal error.
static section_t *&s_default_slot(uint32_t kind) {
  switch (kind) {
  case SCN_CODE:
    return s_default_code;
  case SCN_IDATA:
    return s_default_idata;
  case SCN_UDATA:
    return s_default_udata;
  case SCN_ROMDATA:
    return s_default_romdata;
  case SCN_TMPDATA:
    return s_default_tmpdata;
  }
  KR_ASSERT(!"unknown section kind");
  return s_default_code;
}

// The sections of `section_set` by name, so that a file of many named
// sections does not search the list at each #pragma; built again whenever
// the set is another one.
static std::unordered_map<std::string_view, section_t *> s_section_by_name;
static const list_t *s_named_set = nullptr;

static section_t *s_find_section(const char *name) {
  if (s_named_set != section_set) {
    s_section_by_name.clear();
    for (void *r = list_first(section_set); r != nullptr; r = list_next(r)) {
      auto *scn = static_cast<section_t *>(r);
      s_section_by_name.emplace(scn->name, scn);
    }
    s_named_set = section_set;
  }
  auto found = s_section_by_name.find(name);
  return found != s_section_by_name.end() ? found->second : nullptr;
}

// Reports each attribute in which a re-entered section differs from its
// definition; the definition stays as it is.
static void s_check_redefinition(const section_t *scn, uint32_t kind, int share, int overlay, int access,
                                 int address_given) {
  if (address_given)
    post_error(MSG_SECTION_ADDRESS_NOT_AT_DEFINITION);
  if (scn->kind != kind)
    post_error(MSG_SECTION_TYPE_MISMATCH);
  if (((scn->attributes & SCN_ACCESS) != 0) != (access != 0))
    post_error(MSG_SECTION_ACCESS_MISMATCH);
  if (((scn->attributes & SCN_SHARE) != 0) != (share != 0))
    post_error(MSG_SECTION_SHARE_MISMATCH);
  if (((scn->attributes & SCN_OVERLAY) != 0) != (overlay != 0))
    post_error(MSG_SECTION_OVERLAY_MISMATCH);
}

// Makes a section current, creating it when it is new, and returns the
// .section master record that stands for the switch.
symbol_t *sym_enter_section(uint32_t kind, const char *name, int share, int overlay, int access,
                            int address_given, uint32_t address) {
  KR_ASSERT(section_set != nullptr);
  section_t *scn = nullptr;
  bool existed = false;
  if (name != nullptr) {
    scn = s_find_section(name);
    if (scn != nullptr) {
      existed = true;
      s_check_redefinition(scn, kind, share, overlay, access, address_given);
    } else {
      scn = allocated(static_cast<section_t *>(list_append(section_set)));
      scn->kind = kind;
      scn->name = sym_strdup(name);
      s_section_by_name.emplace(scn->name, scn);
      scn->attributes = static_cast<uint8_t>((share ? SCN_SHARE : 0) | (overlay ? SCN_OVERLAY : 0) |
                                             (access ? SCN_ACCESS : 0) | (address_given ? SCN_ABSOLUTE : 0));
      scn->address = address;
    }
  } else {
    scn = s_default_slot(kind);
    KR_ASSERT(scn != nullptr);
  }

  s_current_slot(scn->kind) = scn;

  // Code goes into one section body however often it is entered, so only
  // its first switch is recorded; data sections record every switch.
  bool default_code = name == nullptr && scn == s_default_code;
  bool code_again = existed && scn->kind == SCN_CODE;
  if (default_code || code_again)
    return scn->first_record;

  symbol_t *record = sym_new_record(SYM_SECTION);
  record->name = sym_strdup(scn->name);
  record->line = 0;
  record->file = "";
  record->section = scn;
  sym_append_master_record(record);
  if (scn->first_record == nullptr)
    scn->first_record = record;
  return record;
}

// Builds a default section name from the object file's name.
static std::string s_default_name(const char *prefix) {
  const char *file_part = pathfile(s_object_file.c_str());
  KR_ASSERT(std::strlen(file_part) < SECTION_FILE_PART_LIMIT);
  return std::string(prefix) + file_part;
}

// Enters one default section and records it as current and default.
static void s_enter_default(uint32_t kind, const std::string &name, int overlay, int access) {
  sym_enter_section(kind, name.c_str(), 0, overlay, access, 0, 0);
  s_default_slot(kind) = s_current_slot(kind);
}

// Creates the section set, the sections of the build and the five default
// sections.
void sym_sections_begin_module(const std::string &object_file, uint32_t data_range) {
  KR_ASSERT(section_set == nullptr);
  s_object_file = object_file;
  section_set = allocated(list_create(sizeof(section_t)));
  sym_enter_mode_sections();
  // With near data by default (-Oa+) the default data sections lie in the
  // access bank.
  int near_data = data_range == NEAR_RANGE ? 1 : 0;
  s_enter_default(SCN_TMPDATA, ".tmpdata", 1, sym_tmpdata_access());
  s_enter_default(SCN_UDATA, s_default_name(".udata_"), 0, near_data);
  s_enter_default(SCN_IDATA, s_default_name(".idata_"), 0, near_data);
  s_enter_default(SCN_ROMDATA, s_default_name(".romdata_"), 0, 0);
  s_enter_default(SCN_CODE, s_default_name(".code_"), 0, 0);
}

// Returns the default code section.
section_t *sym_get_default_code_section() {
  KR_ASSERT(s_default_code != nullptr);
  return s_default_code;
}

// Returns the current romdata section.
section_t *sym_get_current_romdata_scn() {
  KR_ASSERT(s_cur_romdata != nullptr);
  return s_cur_romdata;
}

// Returns a copy of the current udata section's name.
char *sym_get_current_udata_scn_name() {
  KR_ASSERT(s_cur_udata != nullptr);
  return sym_strdup(s_cur_udata->name);
}

// Returns a copy of the current idata section's name.
char *sym_get_current_idata_scn_name() {
  KR_ASSERT(s_cur_idata != nullptr);
  return sym_strdup(s_cur_idata->name);
}

// Returns the default udata section's name (not a copy).
const char *sym_get_default_udata_scn_name() {
  KR_ASSERT(s_default_udata != nullptr);
  return s_default_udata->name;
}

// Returns the default idata section's name (not a copy).
const char *sym_get_default_idata_scn_name() {
  KR_ASSERT(s_default_idata != nullptr);
  return s_default_idata->name;
}

// Returns a new "object:name" string naming a function's activation record.
char *sym_make_act_rec_scn_name(const char *name) {
  KR_ASSERT(name != nullptr);
  KR_ASSERT(!s_object_file.empty());
  std::string text = s_object_file + ":" + name;
  return sym_strdup(text.c_str());
}

// Section sets of earlier modules (tests only), kept until the process ends.
static std::vector<list_t *> *const s_retired_section_sets = new std::vector<list_t *>;

// Forgets the sections.
void sym_sections_reset() {
  if (section_set != nullptr)
    s_retired_section_sets->push_back(section_set);
  section_set = nullptr;
  s_section_by_name.clear();
  s_named_set = nullptr;
  s_object_file.clear();
  s_cur_code = s_cur_idata = s_cur_udata = s_cur_romdata = s_cur_tmpdata = nullptr;
  s_default_code = s_default_idata = s_default_udata = s_default_romdata = s_default_tmpdata = nullptr;
}
