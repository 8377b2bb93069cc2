// The stack-usage list that the frame, call and rule-action code fill.
#include "codegen/stkusage.h"

#include <cstdlib>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "options/options.h"

// Keeps stack events in a singly linked list, in recording order, through a shared head and tail
// pointer. Recording does nothing without the stack-analysis option; otherwise s_append_entry
// links each new node at the tail. Entries hold instruction ids, so copying and tail-jump marking
// find theirs by walking the list from the head.
stk_adj_entry *StkAdjListStartPtr = nullptr;
stk_adj_entry *StkAdjListPtr = nullptr;

// Appends an entry for the element with the id `ocode_id`.
static void s_append_entry(uint32_t ocode_id, int32_t delta, int32_t kind, symbol_t *callee) {
  // Zeroed memory leaves `next` and `sections` null, which the list walks and stk_free_list need
  // as end marks.
  auto *entry = static_cast<stk_adj_entry *>(std::calloc(1, sizeof(stk_adj_entry)));
  if (entry == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  entry->ocode_id = ocode_id;
  entry->value = delta;
  entry->kind = kind;
  entry->symbol = callee;
  if (StkAdjListPtr)
    StkAdjListPtr->next = entry;
  else
    StkAdjListStartPtr = entry;
  StkAdjListPtr = entry;
}

// Records an event at the last instruction of `list` (at the first word of a
// two-word instruction that ends it); nothing without "-sa" or for an empty list.
void insert_in_stk_analysis_lst(ocode *list, int32_t delta, int32_t kind, symbol_t *callee) {
  if (list == nullptr || !gen_options().stk_analysis_flag)
    return;
  ocode *last = list;
  while (last->next)
    last = last->next;
  if (last->type == OC_INST && last->data.inst.ins->opcode == static_cast<int32_t>(WORD2) && last->prev)
    last = last->prev;
  s_append_entry(last->id, delta, kind, callee);
}

void stk_record_at(const ocode *oc, int32_t delta, int32_t kind, symbol_t *callee) {
  if (oc != nullptr && gen_options().stk_analysis_flag)
    s_append_entry(oc->id, delta, kind, callee);
}

void stk_copy_entries(const ocode *from, const ocode *to) {
  if (!gen_options().stk_analysis_flag)
    return;
  // With entries for ids 5 and 7, copying 5 to 9 appends a third entry, and the walk still stops
  // after 7.
  stk_adj_entry *last = StkAdjListPtr; // the copies are not copied again
  for (stk_adj_entry *e = StkAdjListStartPtr; e; e = e->next) {
    if (e->ocode_id == from->id) {
      // s_append_entry takes no section terms, so a copy would lose them.
      KR_ASSERT(e->sections == nullptr);
      s_append_entry(to->id, e->value, e->kind, e->symbol);
    }
    if (e == last)
      break;
  }
}

void stk_insert_adjustment_with_sections(ocode *list, int32_t delta, symbol_t *const *sections, size_t n) {
  // insert_in_stk_analysis_lst returns no status; an unchanged tail shows that it added nothing.
  stk_adj_entry *before = StkAdjListPtr;
  insert_in_stk_analysis_lst(list, delta, STK_ADJUST, nullptr);
  if (StkAdjListPtr == before)
    return; // nothing recorded
  // `link` addresses the pointer to fill next, so terms keep the array's order.
  stk_section_term **link = &StkAdjListPtr->sections;
  for (size_t i = 0; i < n; i++) {
    auto *term = static_cast<stk_section_term *>(std::calloc(1, sizeof(stk_section_term)));
    if (term == nullptr)
      post_error(MSG_OUT_OF_MEMORY);
    term->section = sections[i];
    *link = term;
    link = &term->next;
  }
}

void stk_mark_tail_jump(const ocode *oc) {
  // Adjustments recorded at the same instruction keep their kind.
  for (stk_adj_entry *entry = StkAdjListStartPtr; entry; entry = entry->next)
    if (entry->ocode_id == oc->id && entry->kind == STK_CALL)
      entry->kind = STK_TAILJUMP;
}

void stk_free_list() {
  while (StkAdjListStartPtr) {
    stk_adj_entry *next = StkAdjListStartPtr->next;
    while (StkAdjListStartPtr->sections) {
      stk_section_term *term = StkAdjListStartPtr->sections;
      StkAdjListStartPtr->sections = term->next;
      std::free(term);
    }
    std::free(StkAdjListStartPtr);
    StkAdjListStartPtr = next;
  }
  // The loop leaves the head null; a stale tail would make the next append write into freed
  // memory.
  StkAdjListPtr = nullptr;
}
