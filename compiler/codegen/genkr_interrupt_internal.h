// What the two builds' context saving of interrupt service routines share:
// the builder of a prologue or epilogue, section items of the save list,
// and the pushes and pops of the save list.
#pragma once

#include <cstdint>
#include <vector>

#include "codegen/ocode.h"
#include "codegen/operand.h"

struct inst;
struct interrupt_record_t;
struct symbol_t;

// The instructions of one prologue or epilogue, and the bytes it pushes (a
// section counting one), which the extended build records for the stack
// usage list.
struct isr_code_builder {
  ocode *list = nullptr;
  ocode *last = nullptr; // the list's end, so that a long save list is built without a walk per item
  int32_t count = 0;
  int32_t line;
  const char *file;

  isr_code_builder(int32_t l, const char *f) : line(l), file(f) {}
  void add(ocode *code);
  void inst(::inst *ins);
  // MOVFF x+i, PREINC1 for each of the n bytes of the file register x from
  // byte 0 up. MOVFF reaches every bank, so x's bank is never selected.
  void push(const okr_operand &x, int32_t n = 1);
  // MOVFF POSTDEC1, x+i for each of the n bytes of x from byte n-1 down.
  void pop(const okr_operand &x, int32_t n = 1);
};

// A register that the context saving may push: `bytes` bytes from the
// symbol plus `offset` up. The table holds the address of the symbol's
// global, which is set only when the symbols are made.
struct isr_resource_bytes {
  symbol_t *const *sym;
  int32_t offset;
  int32_t bytes;

  okr_operand first() const { return okr_sfr(*sym, offset); }
};

// Puts a save item of the section `name` (through a new extern symbol
// "." + name) at the head of the routine's save list.
void isr_add_section_item(interrupt_record_t *rec, const char *name);

// Pushes the save list from its head to its tail: a variable byte by byte
// from byte 0, a section whole from its start up.
void isr_push_save_list(isr_code_builder &b, const interrupt_record_t *rec);

// The symbols of the sections on the save list, from its head to its tail.
std::vector<symbol_t *> isr_saved_sections(const interrupt_record_t *rec);

// Pops the save list from its tail to its head, each item in the reverse
// order of its pushes. `step_down` is the instruction that steps FSR0 one
// byte down before each byte of a section (each build has its own).
void isr_pop_save_list(isr_code_builder &b, const interrupt_record_t *rec, ::inst *(*step_down)());
