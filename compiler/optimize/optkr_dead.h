// Dead-code removal: marking the instructions whose results are needed,
// from the roots along the use-definition chains, and removing the rest.
#pragma once

#include <cstdint>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "optimize/optkr_blocks.h"

struct basic_block;
struct bitset_map;
struct ocode;
struct reference;
struct type_t;

// Bits of an element's dce_flags, kept across the iterations of a function.
constexpr uint32_t DCE_ESSENTIAL = 1;
constexpr uint32_t DCE_PROCESSED = 2;

// One entry of the worklist.
struct worklist_entry {
  basic_block *block;
  ocode *oc;
  worklist_entry *prev;
  worklist_entry *next;
};

// Whether a definition that reaches the end of a function returning
// `return_type` has to stay.
bool s_is_def_essential(const type_t *return_type, const reference *def);
// Marks the roots: what reaches the end and has to stay, every access to a
// volatile byte and every write through a pointer, calls and table
// writes, and each block's closing branch, skip or return.
void s_initialize_essential(const type_t *return_type, basic_block *blocks, bitset_map *defs, bitset_map *uses);
// The roots that need no data flow: every access to a volatile byte, every
// write through a pointer, calls and table writes, and each block's
// closing branch, skip or return.
void opt_mark_effect_roots(basic_block *blocks, bitset_map *defs, bitset_map *uses);
// The same in two parts: the roots found through the maps, and whether an
// element of block `b` is a root by itself.
void opt_mark_effect_refs(bitset_map *defs, bitset_map *uses);
// In line, as opt_mark_essential: the marking asks them of every element.
// True for the instructions that are kept for their effect alone: calls
// and table writes, the readers of TABLAT, which store it where no map
// looks (and, marked by the code generator, the reads of volatile objects
// whose value is dropped).
inline bool opt_is_effect_instruction(const ocode *oc) {
  if (oc->type != OC_INST)
    return false;
  const MgInstDesc *desc = ikr_desc(oc->data.inst.ins->opcode);
  return desc != nullptr && (desc->flow == MG_FLOW_CALL || (desc->reads & MG_FX_TABLAT));
}
// True for an element that transfers control: a pseudo-branch, a skip
// instruction or a return.
inline bool opt_is_transfer(const ocode *oc) {
  return ocode_is_pseudo_branch(oc) || is_skip_conditional(oc) || is_return(oc);
}
inline bool opt_is_effect_root(const basic_block *b, const ocode *oc) {
  return opt_is_effect_instruction(oc) || oc->volatile_read || (oc == b->eblock && opt_is_transfer(oc));
}
// True when the reference names a byte of a volatile symbol.
bool opt_is_volatile_ref(const reference *ref);
// Marks an instruction essential, with its second word.
inline void opt_mark_essential(ocode *oc) {
  oc->dce_flags |= DCE_ESSENTIAL;
  if (oc->type != OC_INST)
    return;
  const MgInstDesc *desc = ikr_desc(oc->data.inst.ins->opcode);
  if (desc != nullptr && desc->words == 2) {
    KR_ASSERT(oc->next != nullptr);
    oc->next->dce_flags |= DCE_ESSENTIAL;
  }
}
// Marks what dead-code removal keeps, as the roots and the chains would,
// without reaching sets or chains: from every marked instruction's uses,
// the definitions that reach them are asked for backwards through the
// blocks, location by location. Needs the two maps only, and of them
// neither set (the maps of opt_bitmap_def_nodes and opt_bitmap_use_list).
void opt_mark_needed(const type_t *return_type, basic_block *blocks, bitset_map *defs, bitset_map *uses);
// The same from the two maps' making: the walk that records the elements
// into new maps (as opt_bitmap_def_nodes_and_uses makes them, each block's
// elements numbered first) is the walk that marks the roots, so that a
// long function's list, far larger than the cache, is walked once for
// both.
void opt_record_and_mark_needed(const type_t *return_type, basic_block *blocks, bitset_map **defs,
                                bitset_map **uses);
// A worklist of every marked instruction, in block order.
worklist_entry *s_initialize_worklist(basic_block *blocks);
// Removes the instructions nobody needs; returns whether it removed one.
int opt_dead_code_removal(const type_t *return_type, basic_block *blocks, bitset_map *defs, bitset_map *uses);
// Prints every element of the blocks, 'y' before the essential ones.
void opt_print_defs(const basic_block *blocks);
