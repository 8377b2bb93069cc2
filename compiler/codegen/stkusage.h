// The stack-usage list: every change of the software stack pointer and every
// call that the code generator makes, recorded while "-sa" is given; the
// object writer turns it into stack-usage relocation records.
#pragma once

#include <cstddef>
#include <cstdint>

struct ocode;
struct symbol_t;

// Kinds of an entry.
constexpr int32_t STK_ADJUST = 0;   // the stack pointer moves by `value` bytes
constexpr int32_t STK_CALL = 1;     // a call of `symbol`
constexpr int32_t STK_TAILJUMP = 2; // a call turned into a jump to `symbol`

// A section that an interrupt routine saves whole: its symbol is "." and
// the section's name. The code generator counts it as one byte, since the
// section's size is not final while code is generated; the object writer
// counts its size instead when the object holds the section.
struct stk_section_term {
  symbol_t *section;
  stk_section_term *next;
};

// One entry. It names its instruction by the element's id, not by its
// address: the optimizer may free the element (and a new one may take its
// memory), and branch resolution rewrites an element in place, keeping its id.
struct stk_adj_entry {
  uint32_t ocode_id;          // ocode::id of the instruction
  int32_t value;              // change in bytes (positive when the stack grows); 0 for a call
  int32_t kind;               // STK_ADJUST, STK_CALL or STK_TAILJUMP
  symbol_t *symbol;           // the callee of a call or tail jump, else null
  stk_section_term *sections; // of an adjustment: the saved sections it counts as one byte each
  stk_adj_entry *next;
};

// The entries in the order they were made (head and tail).
extern stk_adj_entry *StkAdjListStartPtr;
extern stk_adj_entry *StkAdjListPtr;

// Records an adjustment at the last instruction of `list` as
// insert_in_stk_analysis_lst does, counting each of the `n` saved sections
// of `sections` by its size where the object holds it (`delta` counts each
// as one byte).
void stk_insert_adjustment_with_sections(ocode *list, int32_t delta, symbol_t *const *sections, size_t n);
// Records an event at the element `oc` itself (only with "-sa").
void stk_record_at(const ocode *oc, int32_t delta, int32_t kind, symbol_t *callee);
// Gives the element `to`, a copy of `from`, the entries of `from`.
void stk_copy_entries(const ocode *from, const ocode *to);
// Turns the call entries of the instruction `oc` into tail-jump entries.
void stk_mark_tail_jump(const ocode *oc);
// Frees every entry (at the end of the run, and between unit tests).
void stk_free_list();
