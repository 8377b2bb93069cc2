// Procedural abstraction: instruction sequences that occur more than once in
// a code section move into a new static procedure "__pa_<n>" at the end of
// the section, and each counted occurrence becomes a call of it (or a jump
// to it when the sequence ends the flow itself). The pass entry point,
// `perform_procedural_abstraction`, is declared with the other passes.
#pragma once

#include <cstdint>

struct ocode;

// 0 when two instructions or pseudo-branches are equal for matching: the
// same opcode and operands, or the same branch kind and target (and, for a
// bit test, the same bit of the same byte).
int s_pa_compare_instructions(const ocode *a, const ocode *b);

// The profit of abstracting `count` occurrences of a sequence of `length`
// elements: the elements saved when they become two-word calls of one
// procedure that holds the sequence and a return.
long opt_pa_profit(long length, long count);

// Starts the key and procedure counters again, as for a new compilation
// (for tests that run several compilations in one process).
void opt_pa_reset_counters();
