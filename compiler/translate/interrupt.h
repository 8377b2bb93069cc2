// Interrupt records: what a `#pragma interrupt` or `#pragma interruptlow`
// settles for a function, attached to the function's symbol at the end of
// the file and read by the code generator to save and restore the context.
#pragma once

#include <cstdint>

#include "front/pragma_record.h"

struct symbol_t;

// Kinds of a save entry.
constexpr uint32_t SAVE_ENTRY_SYMBOL = 0;
constexpr uint32_t SAVE_ENTRY_SECTION = 1;

// One item of an interrupt's save list: a symbol, or a section through the
// symbol ".<section>".
struct interrupt_save_entry {
  uint32_t kind;
  symbol_t *sym;
  uint32_t size; // bytes of a symbol entry
  interrupt_save_entry *next;
  interrupt_save_entry *prev;
};

struct interrupt_record_t {
  symbol_t *function;
  char *tmp_section;               // the temporaries section: the pragma's, else "<function>_tmp"
  uint32_t high_priority;          // 1 interrupt, 0 interruptlow
  uint32_t section_save;           // 1 when the save list named a section
  interrupt_save_entry *save_list; // in the order of the pragma
  uint32_t nosave[NOSAVE_FLAG_COUNT];
  uint32_t save[SAVE_FLAG_COUNT];
};
