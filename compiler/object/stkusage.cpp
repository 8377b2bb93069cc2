// The stack-usage list that the frame, call and rule-action code fill.
#include "object/stkusage.h"

#include <cstdlib>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "driver/cmdline.h"

stk_adj_entry *StkAdjListStartPtr = nullptr;
stk_adj_entry *StkAdjListPtr = nullptr;

// Records an event at the last instruction of `list` (at the first word of a
// two-word instruction that ends it); nothing without "-sa" or for an empty list.
void insert_in_stk_analysis_lst(ocode *list, int32_t delta, int32_t kind, symbol_t *callee) {
  if (list == nullptr || !stk_analysis_flag)
    return;
  ocode *last = list;
  while (last->next)
    last = last->next;
  if (last->type == OC_INST && last->data.inst.ins->opcode == static_cast<int32_t>(WORD2) &&
      last->prev)
    last = last->prev;
  auto *entry = static_cast<stk_adj_entry *>(std::calloc(1, sizeof(stk_adj_entry)));
  if (entry == nullptr)
    post_error(101);
  entry->ocode_id = last->id;
  entry->value = delta;
  entry->kind = kind;
  entry->symbol = callee;
  if (StkAdjListPtr)
    StkAdjListPtr->next = entry;
  else
    StkAdjListStartPtr = entry;
  StkAdjListPtr = entry;
}

void stk_mark_tail_jump(const ocode *oc) {
  for (stk_adj_entry *entry = StkAdjListStartPtr; entry; entry = entry->next)
    if (entry->ocode_id == oc->id && entry->kind == STK_CALL)
      entry->kind = STK_TAILJUMP;
}

void stk_free_list() {
  while (StkAdjListStartPtr) {
    stk_adj_entry *next = StkAdjListStartPtr->next;
    std::free(StkAdjListStartPtr);
    StkAdjListStartPtr = next;
  }
  StkAdjListPtr = nullptr;
}
