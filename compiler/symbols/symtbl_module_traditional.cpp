// What the traditional build's symbol tables do their own way: the section
// of the math library's registers before the default ones, tmpdata sections
// in the access bank, near temporaries, and the call lists of functions.
#include <cstdlib>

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

// Counts one call site in the caller's list: the entry of that callee (or
// the one indirect entry) grows, else a new entry becomes the head.
void sym_add_call(symbol_t *caller, symbol_t *callee) {
  if (caller == nullptr)
    return;
  KR_ASSERT(s_is_function(caller));
  KR_ASSERT(callee == nullptr || s_is_function(callee));
  uint32_t type = callee != nullptr ? CALL_DIRECT : CALL_INDIRECT;
  for (call_list_t *e = caller->calls; e != nullptr; e = e->next) {
    KR_ASSERT(e->type == CALL_DIRECT || e->type == CALL_INDIRECT);
    if (e->type == type && e->callee == callee) {
      ++e->count;
      return;
    }
  }
  auto *entry = static_cast<call_list_t *>(std::calloc(1, sizeof(call_list_t)));
  KR_ASSERT(entry != nullptr);
  entry->type = type;
  entry->callee = callee;
  entry->count = 1;
  entry->next = caller->calls;
  if (caller->calls != nullptr)
    caller->calls->prev = entry;
  caller->calls = entry;
}

// Entries are never removed; nothing may ask for it.
void sym_remove_call() { KR_ASSERT(!"call-list entries cannot be removed"); }
