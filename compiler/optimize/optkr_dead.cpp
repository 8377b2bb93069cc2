// Dead-code removal over one function's blocks: the instructions whose
// results something needs are marked (from the roots along the
// use-definition chains) and every other instruction goes. Also the
// per-function loop's step that builds the data-flow sets for it and frees
// them afterwards.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/allocated.h"
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_dead.h"
#include "optimize/optkr_dfa.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"
#include "translate/llbuild.h"

bool s_is_def_essential(const type_t *return_type, const reference *def) {
  switch (def->type) {
  case CC_REF:
    return false;
  case PTR_REF:
  case CALL_REF:
    return true;
  case SYMBOL_REF:
    break;
  default:
    KR_ASSERT(!"unknown reference type");
  }
  const symbol_t *sym = def->sym;
  if (sym->data.var.sclass == OVERLAY_SCLASS || sym == TBLPTRLsym || sym == TABLATsym || sym == BSRsym)
    return false;
  if (sym == WREGsym)
    return ll_sizeof_type(return_type) == 1;
  if (sym->data.var.sclass == STATIC_SCLASS)
    return std::strncmp(sym->name, "__tmp", 5) != 0;
  KR_ASSERT(sym->linkage == EXTERNAL_LINKAGE);
  return true;
}

bool opt_is_volatile_ref(const reference *ref) {
  return ref->type == SYMBOL_REF && ref->sym->data.var.type != nullptr && ref->sym->data.var.type->is_volatile;
}

void s_initialize_essential(const type_t *return_type, basic_block *blocks, bitset_map *defs, bitset_map *uses) {
  basic_block *exit = blocks;
  while (exit->next)
    exit = exit->next;
  // What reaches the end of the function and is seen after it.
  for (int32_t i = 0; i < defs->count; i++)
    if (exit->in && opt_test_bit(exit->in, i) && s_is_def_essential(return_type, defs->ref[i]))
      opt_mark_essential(defs->ref[i]->oc);
  opt_mark_effect_roots(blocks, defs, uses);
}

void opt_mark_effect_roots(basic_block *blocks, bitset_map *defs, bitset_map *uses) {
  opt_mark_effect_refs(defs, uses);
  for (basic_block *b = blocks; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next)
      if (opt_is_effect_root(b, oc))
        opt_mark_essential(oc);
}

void opt_mark_effect_refs(bitset_map *defs, bitset_map *uses) {
  for (int32_t i = 0; i < defs->count; i++) {
    reference *def = defs->ref[i];
    // A byte written through a pointer may be read back under its own
    // name, which is not chained to the pointer's definition: the write
    // stays also where it never reaches the end (a loop without exit).
    if (def->type == PTR_REF || opt_is_volatile_ref(def))
      opt_mark_essential(def->oc);
  }
  for (int32_t i = 0; i < uses->count; i++)
    if (opt_is_volatile_ref(uses->ref[i]))
      opt_mark_essential(uses->ref[i]->oc);
}

// A new worklist entry after `at` (at the front when `at` is null).
static worklist_entry *s_insert_entry(worklist_entry **head, worklist_entry *at, basic_block *b, ocode *oc) {
  auto *e = allocated(static_cast<worklist_entry *>(std::malloc(sizeof(worklist_entry))));
  e->block = b;
  e->oc = oc;
  e->prev = at;
  e->next = at ? at->next : *head;
  if (e->next)
    e->next->prev = e;
  if (at)
    at->next = e;
  else
    *head = e;
  // An instruction enters the list once: from now on it counts as
  // processed, so that no chain enters it again.
  oc->dce_flags |= DCE_PROCESSED;
  return e;
}

worklist_entry *s_initialize_worklist(basic_block *blocks) {
  worklist_entry *head = nullptr, *last = nullptr;
  for (basic_block *b = blocks; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next)
      if (oc->dce_flags & DCE_ESSENTIAL)
        last = s_insert_entry(&head, last, b, oc);
  return head;
}

// Follows the chains from every entry of the worklist, marking the
// definitions met and adding those not processed yet; frees the list.
static void s_propagate(worklist_entry *head) {
  for (worklist_entry *e = head; e;) {
    for (const reference *use = static_cast<const reference *>(e->oc->uses); use; use = use->next_use)
      for (const ref_list *c = use->chain; c; c = c->next) {
        ocode *def = c->ref->oc;
        opt_mark_essential(def);
        if (!(def->dce_flags & DCE_PROCESSED))
          s_insert_entry(&head, e, c->ref->block, def);
      }
    worklist_entry *next = e->next;
    std::free(e);
    e = next;
  }
}

// Clears an element's data-flow words, freeing its sets.
static void s_clear_dataflow(ocode *oc) {
  // Word by word: the step runs this for every element that stays, and
  // mostly finds the three empty.
  if (oc->gen || oc->kill || oc->reach) {
    free_bitset(static_cast<bitset *>(oc->gen));
    free_bitset(static_cast<bitset *>(oc->kill));
    free_bitset(static_cast<bitset *>(oc->reach));
    oc->gen = oc->kill = oc->reach = nullptr;
  }
  oc->uses = nullptr;
}

// Removes every element that is neither marked nor pinned; returns whether
// one went. With `clear`, frees the data-flow sets of the elements that
// stay in the same walk, as opt_free_dataflow would after it; the blocks'
// sets are left alone, as the step builds none (and reading them would
// take a cache line more of every block).
static int s_sweep(basic_block *blocks, bool clear = false) {
  int changed = 0;
  for (basic_block *b = blocks; b;) {
    basic_block *next_block = b->next;
    for (ocode *oc = b->bblock; oc;) {
      ocode *next = oc->next;
      if (oc->pinned || (oc->dce_flags & DCE_ESSENTIAL)) {
        if (clear)
          s_clear_dataflow(oc);
        oc = next;
        continue;
      }
      bool last = oc == b->bblock && oc == b->eblock; // the block goes with it
      free_bitset(static_cast<bitset *>(oc->reach));
      oc->reach = nullptr;
      oc->uses = nullptr;
      remove_instruction_from_block(b, oc);
      changed = 1;
      if (last)
        break;
      oc = next;
    }
    b = next_block;
  }
  return changed;
}

int opt_dead_code_removal(const type_t *return_type, basic_block *blocks, bitset_map *defs, bitset_map *uses) {
  s_initialize_essential(return_type, blocks, defs, uses);
  s_propagate(s_initialize_worklist(blocks));
  return s_sweep(blocks);
}


void opt_print_defs(const basic_block *blocks) {
  std::printf("'y' marks essential defs\n");
  for (const basic_block *b = blocks; b; b = b->next) {
    std::printf("block %d:\n", static_cast<int>(b->number));
    for (const ocode *oc = b->bblock; oc; oc = oc->next) {
      std::printf("%c ", (oc->dce_flags & DCE_ESSENTIAL) ? 'y' : ' ');
      printOcode(oc, 1);
    }
  }
}

int opt_dead_code_step(symbol_t *fsym, basic_block *blocks) {
  KR_ASSERT(fsym != nullptr && fsym->data.var.type != nullptr);
  type_t *return_type = type_function_return_type(fsym->data.var.type);
  bitset_map *defs, *uses;
  opt_record_and_mark_needed(return_type, blocks, &defs, &uses);
  int changed = s_sweep(blocks, true); // a long function's list is far larger than the cache: one walk
  type_free(return_type);
  free_bitset_map(defs);
  free_bitset_map(uses);
  return changed;
}
