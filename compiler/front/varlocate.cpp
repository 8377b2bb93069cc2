// The list of `#pragma varlocate` requests that the optimizer applies.
#include "front/varlocate.h"

#include <cstdlib>
#include <cstring>

#include "common/allocated.h"
#include "common/cerror.h"

list_t *opt_varlocate_list = nullptr;

// Heap copy of a text.
static char *s_copy(const char *text) { return allocated(strdup(text)); }

// Puts a new, zeroed request in front of the list.
static varlocate_t *s_new_request() {
  if (opt_varlocate_list == nullptr)
    opt_varlocate_list = allocated(list_create(sizeof(varlocate_t)));
  auto *request = allocated(static_cast<varlocate_t *>(list_insert(opt_varlocate_list)));
  std::memset(request, 0, sizeof *request);
  return request;
}

// Records a bank request and returns the copy of the name.
const char *opt_varlocate_bank(const char *name, int bank) {
  varlocate_t *request = s_new_request();
  request->kind = VARLOCATE_BANK;
  request->bank = static_cast<uint32_t>(bank);
  request->name = s_copy(name);
  return request->name;
}

// Records a section request and returns the copy of the symbol name.
const char *opt_varlocate_section(const char *name, const char *section) {
  varlocate_t *request = s_new_request();
  request->kind = VARLOCATE_SECTION;
  request->section = s_copy(section);
  request->name = s_copy(name);
  return request->name;
}

// Frees the names of one request.
static void s_free_request(void *record) {
  auto *request = static_cast<varlocate_t *>(record);
  std::free(request->section);
  std::free(request->name);
}

// Frees every request and the list.
void opt_varlocate_clear() {
  if (opt_varlocate_list != nullptr)
    list_free(opt_varlocate_list, s_free_request);
  opt_varlocate_list = nullptr;
}
