// Reaching definitions over a function's blocks (per block, then per
// instruction) and the use-definition chains built from them; the release
// of the sets once dead-code removal has read them.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/allocated.h"
#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_dfa.h"

// The set of an element's data-flow word.
static bitset *&s_word(void *&word) { return reinterpret_cast<bitset *&>(word); }

namespace {

// The definitions of one function by location (a symbol byte or a flag):
// an instruction's kill is applied location by location during a walk
// through a block, so no instruction holds a kill set as wide as the
// function's definitions.
struct def_locations {
  int32_t count;                   // definitions
  int32_t words;                   // of every set of the function
  std::vector<int32_t> loc_of;     // per definition: its location, -1 for pointer and call
  std::vector<int32_t> cell_begin; // per location: its first cell, and one entry past the last
  std::vector<int32_t> cell_word;  // the nonzero words of each location's set
  std::vector<uint32_t> cell_bits;
  std::unordered_map<const bitset *, int32_t> loc_of_set;
  // The walk through one block: per location, the walk that last defined
  // it and the definitions of that instruction. Once a block has defined a
  // location, those are its only definitions in the running set.
  std::vector<uint32_t> seen;
  std::vector<int32_t> last_begin;
  std::vector<int32_t> last_end;
  uint32_t walk;
};

} // namespace

// Enters the location whose definitions are `set`.
static void s_add_location(def_locations &locs, const bitset *set) {
  int32_t loc = static_cast<int32_t>(locs.cell_begin.size()) - 1;
  for (int32_t i = 0; i < set->count; i++) {
    if (set->bits[i] == 0)
      continue;
    int32_t w = set->first + i;
    locs.cell_word.push_back(w);
    locs.cell_bits.push_back(set->bits[i]);
    for (uint32_t bits = set->bits[i]; bits != 0; bits &= bits - 1) {
      int32_t d = w * 32 + __builtin_ctz(bits);
      KR_ASSERT(d < locs.count);
      locs.loc_of[d] = loc;
    }
  }
  locs.cell_begin.push_back(static_cast<int32_t>(locs.cell_word.size()));
  locs.loc_of_set[set] = loc;
}

// The locations of the definition map: every byte of the symbol map and
// the five flags.
static void s_build_locations(def_locations &locs, const bitset_map *defs) {
  locs.count = defs->count;
  locs.words = (defs->count + 31) / 32;
  locs.loc_of.assign(static_cast<size_t>(defs->count), -1);
  locs.cell_begin.assign(1, 0);
  symref_btree_each(defs->symref_map, [&](const symref_node *node) { s_add_location(locs, node->refs); });
  for (const bitset *set : defs->flag_refs)
    s_add_location(locs, set);
  size_t nlocs = locs.cell_begin.size() - 1;
  locs.seen.assign(nlocs, 0);
  locs.last_begin.assign(nlocs, 0);
  locs.last_end.assign(nlocs, 0);
  locs.walk = 0;
}

// Starts a walk through a block.
static void s_begin_walk(def_locations &locs) {
  if (++locs.walk == 0) {
    std::fill(locs.seen.begin(), locs.seen.end(), 0u);
    locs.walk = 1;
  }
}

// Removes every definition of `loc` from `set`; on the block's first
// definition of it, its set also joins `kill` when there is one.
static void s_kill_location(def_locations &locs, uint32_t *set, int32_t loc, uint32_t *kill) {
  if (locs.seen[loc] == locs.walk) {
    for (int32_t d = locs.last_begin[loc]; d < locs.last_end[loc]; d++)
      if (locs.loc_of[d] == loc)
        set[d / 32] &= ~(1u << (d % 32));
    return;
  }
  for (int32_t c = locs.cell_begin[loc]; c < locs.cell_begin[loc + 1]; c++) {
    set[locs.cell_word[c]] &= ~locs.cell_bits[c];
    if (kill)
      kill[locs.cell_word[c]] |= locs.cell_bits[c];
  }
}

// (set − kill) ∪ gen of the instruction whose definitions are the numbers
// `first` to `end` − 1.
static void s_step_defs(def_locations &locs, uint32_t *set, int32_t first, int32_t end, uint32_t *kill) {
  for (int32_t d = first; d < end; d++)
    if (locs.loc_of[d] >= 0)
      s_kill_location(locs, set, locs.loc_of[d], kill);
  for (int32_t d = first; d < end; d++) {
    set[d / 32] |= 1u << (d % 32);
    int32_t loc = locs.loc_of[d];
    if (loc >= 0) {
      locs.seen[loc] = locs.walk;
      locs.last_begin[loc] = first;
      locs.last_end[loc] = end;
    }
  }
}

// The end of the definitions of `oc`, which start at `first`: the map
// numbers them in the order of the blocks and their elements.
static int32_t s_defs_end(const bitset_map *defs, int32_t first, const ocode *oc) {
  while (first < defs->count && defs->ref[first]->oc == oc)
    first++;
  return first;
}

// Replaces a block set by an empty one of the function's width.
static void s_fresh(bitset *&slot, int32_t words) {
  free_bitset(slot);
  slot = alloc_bitset_words(words);
}

// The blocks in reverse post-order from the entry block, then those it
// does not reach in their list order.
static std::vector<basic_block *> s_block_order(basic_block *blocks,
                                                std::unordered_map<const basic_block *, int32_t> &place) {
  std::vector<basic_block *> post;
  std::unordered_map<const basic_block *, bool> visited;
  std::vector<std::pair<basic_block *, const blockset *>> stack;
  if (blocks) {
    visited[blocks] = true;
    stack.push_back({blocks, blocks->succ});
  }
  while (!stack.empty()) {
    auto &top = stack.back();
    if (const blockset *e = top.second) {
      top.second = e->next;
      if (!visited[e->node]) {
        visited[e->node] = true;
        stack.push_back({e->node, e->node->succ});
      }
      continue;
    }
    post.push_back(top.first);
    stack.pop_back();
  }
  std::vector<basic_block *> order(post.rbegin(), post.rend());
  for (basic_block *b = blocks; b; b = b->next)
    if (!visited[b])
      order.push_back(b);
  for (size_t i = 0; i < order.size(); i++)
    place[order[i]] = static_cast<int32_t>(i);
  return order;
}

// Every block's in and out: the least solution of in = ∪ out of the
// predecessors and out = gen ∪ (in − kill), from a work list taken in a
// fixed order; a block is redone only when a predecessor's out grew.
static void s_solve_blocks(basic_block *blocks, int32_t words, int32_t ndefs) {
  std::unordered_map<const basic_block *, int32_t> place;
  std::vector<basic_block *> order = s_block_order(blocks, place);
  std::vector<char> pending(order.size(), 1);
  // The sets only grow, and a sweep that redoes a block adds a definition
  // to some block's out, so there are at most that many sweeps.
  int64_t sweeps_left = static_cast<int64_t>(order.size()) * (ndefs + 1) + 2;
  for (bool again = true; again;) {
    KR_ASSERT(sweeps_left-- > 0 && "reaching definitions keep changing");
    again = false;
    for (size_t i = 0; i < order.size(); i++) {
      if (!pending[i])
        continue;
      pending[i] = 0;
      basic_block *b = order[i];
      uint32_t *in = b->in->bits, *out = b->out->bits;
      const uint32_t *gen = b->gen->bits, *kill = b->kill->bits;
      std::fill(in, in + words, 0u);
      for (const blockset *p = b->pred; p; p = p->next)
        for (int32_t w = 0; w < words; w++)
          in[w] |= p->node->out->bits[w];
      bool grew = false;
      for (int32_t w = 0; w < words; w++) {
        uint32_t next = gen[w] | (in[w] & ~kill[w]);
        grew |= next != out[w];
        out[w] = next;
      }
      if (!grew)
        continue;
      for (const blockset *s = b->succ; s; s = s->next) {
        int32_t at = place.at(s->node);
        pending[at] = 1;
        if (static_cast<size_t>(at) <= i)
          again = true;
      }
    }
  }
}

// Fills the blocks' sets and with `reach` every instruction's reach;
// without it keeps only the blocks' in sets.
static void s_reaching(basic_block *blocks, bitset_map *defs, bool reach) {
  def_locations locs;
  s_build_locations(locs, defs);
  int32_t words = locs.words;
  int32_t d = 0;
  for (basic_block *b = blocks; b; b = b->next) {
    for (bitset **set : {&b->gen, &b->kill, &b->in, &b->out})
      s_fresh(*set, words);
    s_begin_walk(locs);
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      free_bitset(s_word(oc->gen));
      free_bitset(s_word(oc->kill));
      oc->gen = oc->kill = nullptr;
      int32_t end = s_defs_end(defs, d, oc);
      s_step_defs(locs, b->gen->bits, d, end, b->kill->bits);
      d = end;
    }
  }
  KR_ASSERT(d == defs->count);
  s_solve_blocks(blocks, words, defs->count);
  if (!reach) {
    // Only the in sets are read after this: the chains start from them.
    for (basic_block *b = blocks; b; b = b->next)
      for (bitset **set : {&b->gen, &b->kill, &b->out}) {
        free_bitset(*set);
        *set = nullptr;
      }
    return;
  }
  std::vector<uint32_t> running(static_cast<size_t>(words));
  d = 0;
  for (basic_block *b = blocks; b; b = b->next) {
    std::copy(b->in->bits, b->in->bits + words, running.begin());
    s_begin_walk(locs);
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      free_bitset(s_word(oc->reach));
      bitset *set = alloc_bitset_words(words);
      std::copy(running.begin(), running.end(), set->bits);
      oc->reach = set;
      int32_t end = s_defs_end(defs, d, oc);
      s_step_defs(locs, running.data(), d, end, nullptr);
      d = end;
    }
  }
}

void opt_reaching_defs(basic_block *blocks, bitset_map *defs) { s_reaching(blocks, defs, true); }

void opt_reaching_block_defs(basic_block *blocks, bitset_map *defs) { s_reaching(blocks, defs, false); }

bool opt_takes_temporary_address(const ocode *oc) {
  return oc->type == OC_INST && tmp_loads_address(oc->data.inst.ins);
}

// True when some instruction of the function points at a temporary: a
// structure result copied into one is read back through FSR0. Every
// address load defines a register, so the definitions list them all.
static bool s_temporaries_addressed(const bitset_map *defs) {
  for (int32_t i = 0; i < defs->count; i++)
    if (opt_takes_temporary_address(defs->ref[i]->oc))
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
        opt_union_bitsets(fixed, set);
  }
  opt_complement_bitset(fixed, defs->count);
  return fixed;
}

// Collects, in ascending number, the definitions of `candidates` (null:
// all) in the running set.
static void s_collect_words(std::vector<int32_t> &found, const uint32_t *running, int32_t words,
                            const bitset *candidates) {
  for (int32_t w = 0; w < words; w++) {
    uint32_t bits = running[w];
    int32_t at = candidates ? w - candidates->first : 0;
    if (candidates)
      bits &= at >= 0 && at < candidates->count ? candidates->bits[at] : 0u;
    for (; bits != 0; bits &= bits - 1)
      found.push_back(w * 32 + __builtin_ctz(bits));
  }
}

// Collects, in ascending number, the definitions of the location `loc` in
// the running set.
static void s_collect_location(std::vector<int32_t> &found, const def_locations &locs, const uint32_t *running,
                               int32_t loc) {
  if (locs.seen[loc] == locs.walk) { // defined before in the block: that instruction's only
    for (int32_t d = locs.last_begin[loc]; d < locs.last_end[loc]; d++)
      if (locs.loc_of[d] == loc)
        found.push_back(d);
    return;
  }
  for (int32_t c = locs.cell_begin[loc]; c < locs.cell_begin[loc + 1]; c++)
    for (uint32_t bits = running[locs.cell_word[c]] & locs.cell_bits[c]; bits != 0; bits &= bits - 1)
      found.push_back(locs.cell_word[c] * 32 + __builtin_ctz(bits));
}

// Gives a use the chain of the definitions found, newest first, in one
// block of entries (freed with its first entry).
static void s_set_chain(const bitset_map *defs, reference *use, const std::vector<int32_t> &found) {
  KR_ASSERT(use->chain == nullptr);
  if (found.empty())
    return;
  auto *entries = allocated(static_cast<ref_list *>(std::malloc(found.size() * sizeof(ref_list))));
  size_t n = found.size();
  for (size_t k = 0; k < n; k++) {
    int32_t d = found[n - 1 - k];
    KR_ASSERT(d < defs->count);
    entries[k].ref = defs->ref[d];
    entries[k].next = k + 1 < n ? &entries[k + 1] : nullptr;
  }
  use->chain = entries;
}

// Chains one use to the definitions of its location in the running set.
static void s_chain_use(const def_locations &locs, const bitset_map *defs, reference *use,
                        const uint32_t *running, const bitset *pointer, std::vector<int32_t> &found) {
  found.clear();
  const bitset *set = nullptr;
  switch (use->type) {
  case SYMBOL_REF:
    set = opt_symbol_refs(defs, use->sym, use->offset);
    break;
  case CC_REF:
    set = defs->flag_refs[use->flag];
    break;
  case PTR_REF:
    s_collect_words(found, running, locs.words, pointer);
    break;
  case CALL_REF:
    s_collect_words(found, running, locs.words, nullptr);
    break;
  default:
    KR_ASSERT(!"unknown reference type");
  }
  if (set != nullptr) {
    auto at = locs.loc_of_set.find(set);
    KR_ASSERT(at != locs.loc_of_set.end());
    s_collect_location(found, locs, running, at->second);
  }
  s_set_chain(defs, use, found);
}

void opt_build_chains(bitset_map *defs, bitset_map *uses) {
  KR_ASSERT(uses->detail != MAP_REFS && "a use list has no numbered table to chain");
  uses->chained = true;
  def_locations locs;
  s_build_locations(locs, defs);
  bitset *pointer = s_pointer_reachable(defs);
  std::unordered_map<const basic_block *, int32_t> first_def;
  for (int32_t d = defs->count - 1; d >= 0; d--)
    first_def[defs->ref[d]->block] = d;
  std::vector<uint32_t> running(static_cast<size_t>(locs.words));
  std::vector<int32_t> found;
  // The uses come in the order of the blocks and their elements: each
  // block with uses is walked once from its in set, its definitions
  // applied up to each use's instruction.
  const basic_block *block = nullptr;
  ocode *at = nullptr;
  int32_t d = 0;
  for (int32_t u = 0; u < uses->count; u++) {
    reference *use = uses->ref[u];
    if (use->block != block) {
      block = use->block;
      KR_ASSERT(block->in != nullptr && block->in->count == locs.words);
      std::copy(block->in->bits, block->in->bits + locs.words, running.begin());
      s_begin_walk(locs);
      at = block->bblock;
      auto first = first_def.find(block);
      d = first == first_def.end() ? defs->count : first->second;
    }
    for (; at != use->oc; at = at->next) {
      KR_ASSERT(at != nullptr);
      int32_t end = s_defs_end(defs, d, at);
      s_step_defs(locs, running.data(), d, end, nullptr);
      d = end;
    }
    s_chain_use(locs, defs, use, running.data(), pointer, found);
  }
  free_bitset(pointer);
}

void opt_free_dataflow(basic_block *blocks) {
  for (basic_block *b = blocks; b; b = b->next) {
    for (bitset **set : {&b->gen, &b->kill, &b->in, &b->out}) {
      free_bitset(*set);
      *set = nullptr;
    }
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      for (void **word : {&oc->gen, &oc->kill, &oc->reach})
        if (*word) // dead-code removal's own step makes none of them
          free_bitset(static_cast<bitset *>(*word));
      oc->gen = oc->kill = oc->reach = nullptr;
      oc->uses = nullptr;
    }
  }
}
