// Procedural abstraction: instruction sequences that occur more than once in
// a code section move into a new static procedure "__pa_<n>" at the end of
// the section, and each counted occurrence becomes a call of it (or a jump
// to it when the sequence ends the flow itself). The pass entry point,
// `perform_procedural_abstraction`, is declared with the other passes.
#pragma once

#include <cstdint>
#include <string>

struct ocode;

// 0 when two instructions or pseudo-branches are equal for matching: the
// same opcode and operands, or the same branch kind and target (and, for a
// bit test, the same bit of the same byte).
int s_pa_compare_instructions(const ocode *a, const ocode *b);

// The profit of abstracting `count` occurrences of a sequence of `length`
// elements: the elements saved when they become two-word calls of one
// procedure that holds the sequence and a return.
long opt_pa_profit(long length, long count);

// For tests: the bounds on the steps and on the occurrences of matching in
// one pass (0 restores the usual one), and matching by the plain pairing of
// every two places of one key instead of by runs of three keys, which must
// give the very same dictionary.
void opt_pa_set_step_bound(long long steps);
void opt_pa_set_occurrence_bound(long occurrences);
void opt_pa_use_pairwise_search(bool on);
// The steps that matching counted in the last pass.
long long opt_pa_steps();
// The rows whose calls the last pass's matching passed over.
long long opt_pa_quiet_rows();
// The rows whose visits and calls the last pass's bounded comparisons
// passed over by an earlier row of theirs.
long long opt_pa_twin_rows();
// The views whose comparisons with the views after them matching passed
// over, having found that they would change nothing (over all passes).
long opt_pa_views_skipped();
// For tests: while `out` is set, each pass appends to it its dictionary as
// matching leaves it (the items in list order, each with its length, count
// and occurrences, newest first, and their overlap flags).
void opt_pa_record_dictionaries(std::string *out);

// Starts the key and procedure counters again, as for a new compilation
// (for tests that run several compilations in one process).
void opt_pa_reset_counters();
