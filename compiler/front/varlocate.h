// Requests of `#pragma varlocate`: the pragma records them as it reads them;
// the optimizer places the named symbols when it runs.
#pragma once

#include <cstdint>

#include "common/list.h"

// Kinds of a varlocate request.
constexpr uint32_t VARLOCATE_BANK = 0;    // the symbol goes into a data bank
constexpr uint32_t VARLOCATE_SECTION = 1; // the symbol goes into a named section

// One request; the list holds them newest first.
struct varlocate_t {
  uint32_t kind; // VARLOCATE_BANK or VARLOCATE_SECTION
  uint32_t bank; // VARLOCATE_BANK: the bank number
  char *section; // VARLOCATE_SECTION: owned copy of the section name
  char *name;    // owned copy of the symbol name
};

// The requests, newest first; null until the first one.
extern list_t *opt_varlocate_list;

// Records that the symbol `name` goes into data bank `bank`; returns the
// record's copy of the name. Nothing is checked here.
const char *opt_varlocate_bank(const char *name, int bank);

// Records that the symbol `name` goes into the section `section`; returns the
// record's copy of the symbol name.
const char *opt_varlocate_section(const char *name, const char *section);

// Frees every request (for unit tests, and for the optimizer once it has
// applied them).
void opt_varlocate_clear();
