// The per-function loop of the optimizer: the block-level steps in their
// order, each under its option flag, repeated while any step reports a
// change, at most OPT_MAX_ITERATIONS times.
#pragma once

#include <cstdint>

struct basic_block;
struct kr_options;
struct ocode;
struct symbol_t;

constexpr int OPT_MAX_ITERATIONS = 10;

// One step on a function's blocks between building them and joining them
// back.
struct opt_block_step {
  const char *name;
  int (*enabled)(const kr_options &options);                                    // its option flags allow it
  int (*run)(basic_block *blocks, int32_t *counter, const kr_options &options); // non-zero: it changed something
  int repeat; // called again while it reports a change
  int counts; // its report marks the iteration as changed
};

// The steps in the order they run (peephole, banking, straightening, tail
// merging, block branches, unreachable code, copy propagation, redundant
// stores); the table ends with a row whose name is null.
extern opt_block_step opt_block_steps[];

// The procedural abstraction the section driver calls.
extern int (*opt_procedural_abstraction)(symbol_t *section, ocode *first, const kr_options &options);

// Optimizes the function whose begin element is `first` (its chain cut
// loose from its neighbours) under the settings given; returns the number of
// iterations run.
int s_optimize_function(ocode *first, const kr_options &options);
