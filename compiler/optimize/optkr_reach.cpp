// Reaching definitions over a function's blocks (per block, then per
// instruction) and the use-definition chains built from them; the release
// of the sets once dead-code removal has read them.
#include <cstdlib>
#include <initializer_list>

#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_dfa.h"

// The set of an element's data-flow word.
static bitset *&s_word(void *&word) { return reinterpret_cast<bitset *&>(word); }

// The definitions of the same location as `def`: the byte's set, the
// flag's set, or none for pointer and call definitions.
static const bitset *s_same_location(const bitset_map *defs, const reference *def) {
  switch (def->type) {
  case SYMBOL_REF:
    return opt_symbol_refs(defs, def->sym, def->offset);
  case CC_REF:
    return defs->flag_refs[def->flag];
  default:
    return nullptr;
  }
}

// Gives every element of the blocks empty gen and kill sets, then enters
// each definition in its instruction's gen and the definitions of the same
// location in its kill.
static void s_instruction_gen_kill(basic_block *blocks, const bitset_map *defs) {
  for (basic_block *b = blocks; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      free_bitset(s_word(oc->gen));
      free_bitset(s_word(oc->kill));
      oc->gen = alloc_bitset();
      oc->kill = alloc_bitset();
    }
  for (int32_t i = 0; i < defs->count; i++) {
    const reference *def = defs->ref[i];
    s_set_bit(s_word(def->oc->gen), i);
    if (const bitset *same = s_same_location(defs, def))
      s_union_bitsets(s_word(def->oc->kill), same);
  }
}

// (set − kill) ∪ gen of one instruction.
static void s_step(bitset *set, ocode *oc) {
  s_intersect_not_bitsets(set, s_word(oc->kill));
  s_union_bitsets(set, s_word(oc->gen));
}

// Replaces a block set.
static void s_replace(bitset *&slot, bitset *set) {
  free_bitset(slot);
  slot = set;
}

void opt_reaching_defs(basic_block *blocks, bitset_map *defs) {
  s_instruction_gen_kill(blocks, defs);
  for (basic_block *b = blocks; b; b = b->next) {
    s_replace(b->gen, alloc_bitset());
    s_replace(b->kill, alloc_bitset());
    s_replace(b->in, alloc_bitset());
    s_replace(b->out, alloc_bitset());
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      s_step(b->gen, oc);
      s_union_bitsets(b->kill, s_word(oc->kill));
    }
  }
  // The sets only grow, and a round that changes one adds a definition to
  // some block's set, so there are at most that many rounds.
  int32_t nblocks = 0;
  for (const basic_block *b = blocks; b; b = b->next)
    nblocks++;
  int64_t rounds_left = static_cast<int64_t>(nblocks) * (defs->count + 1) + 2;
  for (bool changed = true; changed;) {
    KR_ASSERT(rounds_left-- > 0 && "reaching definitions keep changing");
    changed = false;
    for (basic_block *b = blocks; b; b = b->next) {
      bitset *out = s_copy_bitset(b->in);
      s_intersect_not_bitsets(out, b->kill);
      s_union_bitsets(out, b->gen);
      s_replace(b->out, out);
    }
    for (basic_block *b = blocks; b; b = b->next) {
      bitset *in = alloc_bitset();
      for (const blockset *p = b->pred; p; p = p->next)
        s_union_bitsets(in, p->node->out);
      if (!s_same_bitset(in, b->in))
        changed = true;
      s_replace(b->in, in);
    }
  }
  for (basic_block *b = blocks; b; b = b->next) {
    bitset *running = s_copy_bitset(b->in);
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      free_bitset(s_word(oc->reach));
      oc->reach = s_copy_bitset(running);
      s_step(running, oc);
    }
    free_bitset(running);
  }
  for (basic_block *b = blocks; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      free_bitset(s_word(oc->gen));
      free_bitset(s_word(oc->kill));
      oc->gen = oc->kill = nullptr;
    }
}

// True when the instruction takes the address of a compiler temporary as
// a literal (into W or an FSR pair).
static bool s_takes_temporary_address(const ocode *oc) {
  if (oc->type != OC_INST)
    return false;
  const inst *ins = oc->data.inst.ins;
  switch (ins->opcode) {
  case MOVLW: case ADDLW: case SUBLW: case ANDLW: case IORLW: case XORLW: case LFSR:
    break;
  default:
    return false;
  }
  for (const inst_operand &op : ins->operand)
    if (op.type == SYMBOL_OP && op.data.symbol.sym == tmp_get_sym())
      return true;
  return false;
}

// True when some instruction of the function points at a temporary: a
// structure result copied into one is read back through FSR0. Every
// address load defines W or an FSR pair, so the definitions list them all.
static bool s_temporaries_addressed(const bitset_map *defs) {
  for (int32_t i = 0; i < defs->count; i++)
    if (s_takes_temporary_address(defs->ref[i]->oc))
      return true;
  return false;
}

// The definitions that a read through a pointer may see: all but those of
// the fixed registers, which no pointer reaches, and of the temporaries
// unless the function takes the address of one.
static bitset *s_pointer_reachable(const bitset_map *defs) {
  bitset *fixed = alloc_bitset();
  immutable_sym rows[num_immutable_syms];
  opt_immutable_syms(rows);
  bool temporaries_addressed = s_temporaries_addressed(defs);
  for (const immutable_sym &row : rows) {
    if (row.sym == tmp_get_sym() && temporaries_addressed)
      continue;
    for (int32_t i = 0; i < row.bytes; i++)
      if (const bitset *set = opt_symbol_refs(defs, row.sym, i))
        s_union_bitsets(fixed, set);
  }
  s_complement_bitset(fixed, defs->count);
  return fixed;
}

void opt_build_chains(bitset_map *defs, bitset_map *uses) {
  bitset *pointer = s_pointer_reachable(defs);
  bitset *all = alloc_bitset();
  s_complement_bitset(all, defs->count);
  bitset *none = alloc_bitset();
  for (int32_t u = 0; u < uses->count; u++) {
    reference *use = uses->ref[u];
    const bitset *candidates = none;
    switch (use->type) {
    case SYMBOL_REF:
      if (const bitset *set = opt_symbol_refs(defs, use->sym, use->offset))
        candidates = set;
      break;
    case CC_REF:
      candidates = defs->flag_refs[use->flag];
      break;
    case PTR_REF:
      candidates = pointer;
      break;
    case CALL_REF:
      candidates = all;
      break;
    default:
      KR_ASSERT(!"unknown reference type");
    }
    bitset *reaching = s_copy_bitset(candidates);
    s_intersect_bitsets(reaching, s_word(use->oc->reach));
    for (int32_t w = 0; w < reaching->count; w++)
      for (uint32_t bits = reaching->bits[w]; bits != 0; bits &= bits - 1) {
        int32_t d = w * 32 + __builtin_ctz(bits);
        KR_ASSERT(d < defs->count);
        auto *entry = static_cast<ref_list *>(std::malloc(sizeof(ref_list)));
        KR_ASSERT(entry != nullptr);
        entry->ref = defs->ref[d];
        entry->next = use->chain;
        use->chain = entry;
      }
    free_bitset(reaching);
  }
  free_bitset(pointer);
  free_bitset(all);
  free_bitset(none);
}

void opt_free_dataflow(basic_block *blocks) {
  for (basic_block *b = blocks; b; b = b->next) {
    for (bitset **set : {&b->gen, &b->kill, &b->in, &b->out}) {
      free_bitset(*set);
      *set = nullptr;
    }
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      for (void **word : {&oc->gen, &oc->kill, &oc->reach})
        free_bitset(static_cast<bitset *>(*word));
      oc->gen = oc->kill = oc->reach = nullptr;
      oc->uses = nullptr;
    }
  }
}
