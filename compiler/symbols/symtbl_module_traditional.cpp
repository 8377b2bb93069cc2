// What the traditional build's symbol tables do their own way: the section
// of the math library's registers before the default ones, tmpdata sections
// in the access bank, near temporaries, and the call lists of functions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <utility>

#include "common/cerror.h"
#include "symbols/symtbl_internal.h"

// Enters MATH_DATA, the udata section of the math library's registers, in
// the access bank.
void sym_enter_mode_sections() { sym_enter_section(SCN_UDATA, "MATH_DATA", 0, 0, 1, 0, 0); }

// Tmpdata sections lie in the access bank.
int sym_tmpdata_access() { return 1; }

// Temporaries lie in the access bank.
uint32_t sym_temp_range() { return NEAR_RANGE; }

// True for a variable record of function type.
static bool s_is_function(const symbol_t *sym) {
  return sym->type == VARIABLE && sym->data.var.type != nullptr && sym->data.var.type->type == FUNCTION_TYPE;
}

// The entry of each (caller, callee) pair, so that a call site finds it
// without walking the caller's list; a null callee keys the indirect entry.
// Neither records nor entries are ever freed, so a pair names one entry for
// the whole run.
using call_key_t = std::pair<const symbol_t *, const symbol_t *>;
struct call_key_hash_t {
  std::size_t operator()(const call_key_t &key) const {
    std::size_t h = std::hash<const void *>()(key.first);
    return h ^ (std::hash<const void *>()(key.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }
};
static std::unordered_map<call_key_t, call_list_t *, call_key_hash_t> s_call_entries;

// Counts one call site in the caller's list: the entry of that callee (or
// the one indirect entry) grows, else a new entry becomes the head.
void sym_add_call(symbol_t *caller, symbol_t *callee) {
  if (caller == nullptr)
    return;
  KR_ASSERT(s_is_function(caller));
  KR_ASSERT(callee == nullptr || s_is_function(callee));
  uint32_t type = callee != nullptr ? CALL_DIRECT : CALL_INDIRECT;
  call_list_t *&slot = s_call_entries[call_key_t(caller, callee)];
  if (slot != nullptr) {
    KR_ASSERT(slot->type == type && slot->callee == callee);
    ++slot->count;
    return;
  }
  auto *entry = allocated(static_cast<call_list_t *>(std::calloc(1, sizeof(call_list_t))));
  entry->type = type;
  entry->callee = callee;
  entry->count = 1;
  entry->next = caller->calls;
  if (caller->calls != nullptr)
    caller->calls->prev = entry;
  caller->calls = entry;
  slot = entry;
}

// Entries are never removed; nothing may ask for it.
void sym_remove_call() { KR_ASSERT(!"call-list entries cannot be removed"); }
