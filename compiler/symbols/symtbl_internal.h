// What the files of the symbol-table module share among themselves.
#pragma once

#include <cstdint>

#include "common/allocated.h"
#include "symbols/symtbl.h"

// A zeroed record of the given kind.
symbol_t *sym_new_record(uint32_t kind);
// The serial number of the next record made.
uint32_t sym_next_serial();

// An owned heap copy of a text.
char *sym_strdup(const char *text);

// A copy of a symbol's name for the whole run; it is never freed.
char *sym_keep_name(const char *name);

// A copy of a source file name that lives for the whole run, one per distinct
// name, so that records do not point into trees freed before the object
// writer reads them.
const char *sym_keep_file(const char *file);

// Appends a record to the master list, first with a .file record when the
// record's file differs from the file of the record before it.
void sym_add_to_master_list(symbol_t *record);

// Appends a record to the master list without the file tracking.
void sym_append_master_record(symbol_t *record);

// Creates the master list and takes the list of dependent files (module
// start).
void sym_master_begin_module(list_t *dependent_files);

// Creates the section set and enters the default sections, named after the
// object file, in the access bank where the default data range is near
// (module start).
void sym_sections_begin_module(const std::string &object_file, uint32_t data_range);

// The range of the compiler's temporaries: far in the extended build, near
// (the access bank) in the traditional one.
uint32_t sym_temp_range();

// Enters the sections that a build has before the default ones (the
// traditional build's MATH_DATA).
void sym_enter_mode_sections();

// Test resets of the four parts of the module state.
void sym_scopes_reset();
void sym_sections_reset();
void sym_master_reset();
void sym_generated_reset();
