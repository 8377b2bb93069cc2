// The per-function loop: the branch clean-up on the list, the block steps,
// the data-flow step on fresh blocks, repeated while something changes.
#include "optimize/optkr_loop.h"

#include <cstdio>

#include "codegen/ocode.h"
#include "common/cerror.h"
#include "options/options.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_dead.h"
#include "optimize/optkr_dfa.h"
#include "optimize/optkr_passes.h"
#include "optimize/optkr_real.h"

int (*opt_procedural_abstraction)(symbol_t *, ocode *, const kr_options &) = perform_procedural_abstraction;

// The peephole patterns on every block in order.
static int s_peephole_all_blocks(basic_block *blocks, int32_t *, const kr_options &) {
  for (basic_block *b = blocks; b; b = b->next)
    s_peephole_optimizations(b);
  return 0;
}

opt_block_step opt_block_steps[] = {
    {"peephole", [](const kr_options &) { return 1; }, s_peephole_all_blocks, 0, 0},
    {"banking", [](const kr_options &o) { return o.do_banking_optimizations || o.do_wreg_tracking ? 1 : 0; },
     [](basic_block *blocks, int32_t *, const kr_options &options) {
       s_optimize_banking(blocks, options);
       return 0;
     },
     0, 0},
    {"straightening", [](const kr_options &o) { return o.do_code_straightening; },
     [](basic_block *blocks, int32_t *counter, const kr_options &) { return s_straighten(blocks, counter); }, 1,
     1},
    {"tail merging", [](const kr_options &o) { return o.do_tail_merging; },
     [](basic_block *blocks, int32_t *counter, const kr_options &) { return s_tail_merging(blocks, counter); }, 1,
     1},
    {"block branches", [](const kr_options &o) { return o.do_branch_optimizations; },
     [](basic_block *blocks, int32_t *, const kr_options &) { return s_block_branch_optimizations(blocks); }, 1,
     1},
    {"unreachable code", [](const kr_options &o) { return o.do_unreachable_code_removal; },
     [](basic_block *blocks, int32_t *, const kr_options &) { return s_unreachable_code_removal(blocks); }, 1, 1},
    {"copy propagation", [](const kr_options &o) { return o.do_copy_propagation; },
     [](basic_block *blocks, int32_t *, const kr_options &) { return opt_copy_propagation(blocks); }, 0, 1},
    {"redundant stores", [](const kr_options &o) { return o.do_redundant_store_elimination; },
     [](basic_block *blocks, int32_t *, const kr_options &) { return opt_redundant_store_elimination(blocks); },
     0, 1},
    {nullptr, nullptr, nullptr, 0, 0},
};

// How many times a pass may be called in a row while it reports a change,
// for a function of `size` elements and blocks. Every report of a change
// makes the code smaller or moves a jump or a branch target one step on
// along a chain, so a sound pass stays far below it; past it the pass makes
// no progress and the compilation ends in an internal error, not a hang.
static int64_t s_repeat_bound(int64_t size) { return size * size + 16; }

// Counts one more repeat of a pass; false once the repeats pass the bound
// for the function's size. Every bound allows the first 16 repeats, so the
// size (a walk over a long function, as costly as a pass) is counted only
// when a pass repeats more often than that, which a sound pass rarely does.
template <class F> static bool s_repeat_allowed(int64_t &repeats, int64_t &allowed, F size) {
  if (++repeats <= 16)
    return true;
  if (allowed < 0)
    allowed = s_repeat_bound(size()) - 1;
  return repeats <= allowed;
}

// Elements and blocks of a function's blocks.
static int64_t s_blocks_size(const basic_block *blocks) {
  int64_t size = 0;
  for (const basic_block *b = blocks; b; b = b->next) {
    size++;
    for (const ocode *oc = b->bblock; oc; oc = oc->next)
      size++;
  }
  return size;
}

// Elements of a function's list, from its begin to its end element.
static int64_t s_list_size(const ocode *first) {
  int64_t size = 0;
  for (const ocode *oc = first; oc; oc = oc->next) {
    size++;
    if (oc->type == OC_EFUNCT)
      break;
  }
  return size;
}

// Runs the block steps in order; returns whether a counted step changed
// something.
static int s_run_block_steps(basic_block *blocks, int32_t *counter, const kr_options &options) {
  int changed = 0;
  for (const opt_block_step *step = opt_block_steps; step->name; step++) {
    if (!step->enabled(options))
      continue;
    int64_t repeats = 0, allowed = -1;
    int report;
    for (;;) {
      report = step->run(blocks, counter, options);
      if (report && step->counts)
        changed = 1;
      if (!(report && step->repeat))
        break;
      KR_ASSERT(s_repeat_allowed(repeats, allowed, [&] { return s_blocks_size(blocks); }) &&
                "a repeated step keeps reporting changes");
    }
  }
  return changed;
}

// Prints the blocks between the dump's header and trailer.
static void s_dump_blocks(const basic_block *blocks) {
  std::printf("\n\n++++++++++ Dump of assembly level basic blocks\n");
  dumpBasicBlocks(blocks);
  std::printf("\n++++++++++ end of assembly level basic block dump\n");
}

// True when dead-code removal on the blocks could remove nothing: every
// element not pinned is marked already (marks stay from one iteration to
// the next and removal takes only unmarked elements).
static bool s_all_marked(const basic_block *blocks) {
  for (const basic_block *b = blocks; b; b = b->next)
    for (const ocode *oc = b->bblock; oc; oc = oc->next)
      if (!oc->pinned && !(oc->dce_flags & DCE_ESSENTIAL))
        return false;
  return true;
}

int s_optimize_function(ocode *first, const kr_options &options) {
  KR_ASSERT(first != nullptr && first->type == OC_BFUNCT);
  symbol_t *fsym = first->data.funct.sym;
  int32_t counter = 1;
  int iteration = 0;
  opt_list_bound bound; // from each numbering to the next
  while (iteration < OPT_MAX_ITERATIONS) {
    iteration++;
    int changed = 0;
    if (options.do_branch_optimizations) {
      // The numbering walk makes the finder's index as well, and the
      // rounds after the first visit only the branches: a long function's
      // list is far larger than the cache, and each walk of it misses.
      int64_t repeats = 0, allowed = -1;
      opt_real_finder finder;
      opt_real_finder_number(finder, first, &bound);
      opt_branch_list branches;
      while (s_branch_optimizations(first, finder, &branches)) {
        KR_ASSERT(s_repeat_allowed(repeats, allowed, [&] { return s_list_size(first); }) &&
                  "branch clean-up keeps reporting changes");
        changed = 1;
      }
    } else {
      ocode_enumerate(first);
    }
    basic_block *blocks = s_calculate_basic_blocks(first, &counter, &bound);
    if (options.dump_assembly_level_basic_blocks)
      s_dump_blocks(blocks);
    if (s_run_block_steps(blocks, &counter, options))
      changed = 1;
    blocks = opt_rebuild_basic_blocks(blocks, &counter, &bound);
    if (options.do_dead_code_removal) {
      // Once nothing else changed, a step that could remove nothing ends
      // the loop either way, and the function is not optimised again, so
      // the marks it would add to pinned elements are never read. This is
      // usually the iteration that only confirms the one before it.
      if (!changed && s_all_marked(blocks))
        opt_free_dataflow(blocks);
      else if (opt_dead_code_step(fsym, blocks))
        changed = 1;
    }
    s_convert_block_branches(blocks);
    opt_free_basic_blocks(blocks);
    if (!changed)
      break;
  }
  return iteration;
}
