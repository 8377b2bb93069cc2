// Helpers that make the code generator's symbols, shared by the symbol
// tables of the two builds.
#pragma once

#include <cstddef>
#include <cstdint>

struct kr_options;
struct symbol_t;
struct tgt_part;
struct type_t;

// One routine of a support library: its name and the global that holds it.
struct genkr_routine {
  const char *name;
  symbol_t **global;
};

// Creates an extern symbol of `type` (external linkage), stores it into
// *global and returns it; not yet declared.
symbol_t *genkr_make_extern(const char *name, type_t *type, symbol_t **global);
// Makes and declares the core's register symbols in their fixed order, then
// `_stack`.
void genkr_make_registers();
// Keeps the unit's settings for gen_options.
void genkr_keep_options(const kr_options &options);
// Keeps the unit's target part for gen_target.
void genkr_keep_target(const tgt_part &target);
// Makes and declares one library data byte: a char in RAM of `range`.
symbol_t *genkr_make_library_data(const char *name, uint32_t range, bool is_unsigned, symbol_t **global);
// Makes and declares the routine symbols of the table, each with a fresh
// copy of one prototyped void function type in program memory of `range`
// whose void result lies in RAM of `return_range`.
void genkr_make_routines(const genkr_routine *rows, size_t count, uint32_t range, uint32_t return_range);
// 1 when `sym` is the record of one of the table's routines.
int32_t genkr_is_routine(const genkr_routine *rows, size_t count, const symbol_t *sym);
