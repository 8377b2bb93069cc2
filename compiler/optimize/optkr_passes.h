// Entry points of the optimizer's passes that the per-function loop and the
// section driver call. Each returns non-zero when it changed the code,
// except where it says it reports nothing.
#pragma once

#include <cstdint>
#include <vector>

struct basic_block;
struct kr_options;
struct ocode;
struct opt_real_finder;
struct symbol_t;

// Control flow: the branch clean-up on the function's list (from its begin
// element), the peephole patterns of one block (reports no change),
// straightening (at most one per call), tail merging, conditional branches
// over a lone jump, removal of unreachable blocks.
int s_branch_optimizations(ocode *first);
// The same with a finder made for the list (opt_real_finder_init), which
// the clean-up keeps up to date: the rounds of one list may share it.
int s_branch_optimizations(ocode *first, opt_real_finder &finder);
// The pseudo-branches of the list, in order, as the last round of the
// clean-up left them (once `known`): a repeated round visits these alone
// instead of walking the whole list, which for a long function is far
// larger than the cache.
struct opt_branch_list {
  bool known = false;
  std::vector<ocode *> list;
};
// The same, gathering the branches in `branches` (null: none) on its first
// round and visiting only them on the later ones.
int s_branch_optimizations(ocode *first, opt_real_finder &finder, opt_branch_list *branches);
int s_peephole_optimizations(basic_block *block);
int s_straighten(basic_block *blocks, int32_t *counter);
int s_tail_merging(basic_block *blocks, int32_t *counter);
int s_block_branch_optimizations(basic_block *blocks);
int s_unreachable_code_removal(basic_block *blocks);

// Bank selection and W tracking over the function's blocks, as far as the
// settings allow them; reports nothing.
void s_optimize_banking(basic_block *blocks, const kr_options &options);

// Copy propagation and redundant-store elimination over every block.
int opt_copy_propagation(basic_block *blocks);
int opt_redundant_store_elimination(basic_block *blocks);

// The data-flow sets of the function `fsym` on fresh blocks, dead-code
// removal on them, and the release of the sets.
int opt_dead_code_step(symbol_t *fsym, basic_block *blocks);

// One pass of procedural abstraction over a code section (its master
// record and the first function's begin element) under the settings given.
int perform_procedural_abstraction(symbol_t *section, ocode *first, const kr_options &options);
