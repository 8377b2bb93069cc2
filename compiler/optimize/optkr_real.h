// The real instruction after a label, found for a whole pass over a
// numbered function list: a branch into a long run of labels would else
// walk the run again for every branch that targets one of its labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codegen/ocode.h"

// True for the elements a search for the real instruction stops at.
inline bool opt_is_real(const ocode *oc) {
  return oc->type == OC_EFUNCT || oc->type == OC_INST || ocode_is_pseudo_branch(oc);
}

// For each index of the function's list from its begin to its end, the
// element numbered so and the index from which the search goes on, both
// counted from the begin's number (a section's list numbers on across its
// functions); made at the first query that a short walk does not answer,
// so that the many small functions without long runs of labels never pay
// for it.
// Removing a real element is the only edit it follows.
struct opt_real_finder {
  ocode *first = nullptr;
  bool made = false;
  int32_t base = 0; // the number of `first`, held at slot 0
  std::vector<ocode *> at;
  std::vector<int32_t> onward;
};

// Prepares the finder for the function list from its begin element to its
// end, which must be numbered in order (else every query walks the list).
void opt_real_finder_init(opt_real_finder &finder, ocode *first);
// How long a function's list is known to be at most, from its last
// numbering: the elements it had then and those made since (none joins
// the list otherwise while its function is optimised). Unknown while
// `made` is zero.
struct opt_list_bound {
  size_t elements = 0;
  uint32_t made = 0;
};
// Numbers the list from `first` on as ocode_enumerate does and makes the
// finder's index in the same walk: for a pass that numbers the list anyway.
// With `bound`, the index takes its room from it instead of a walk that
// counts the list, and the bound is then updated for the next numbering.
void opt_real_finder_number(opt_real_finder &finder, ocode *first, opt_list_bound *bound = nullptr);
// The pieces of opt_real_finder_number, for a walk that numbers the list in
// its own order: start (with room for `extra` more elements than the bound
// tells), then each element or gap in turn under the count it takes, then
// finish with the count of all.
void opt_real_finder_start(opt_real_finder &finder, ocode *first, opt_list_bound *bound, size_t extra);
inline void opt_real_finder_add(opt_real_finder &finder, ocode *oc, int32_t count) {
  ocode_number(oc, count);
  finder.at.push_back(oc);
  finder.onward.push_back(opt_is_real(oc) ? count : count + 1);
}
// A slot that no element holds, passed over by every search.
inline void opt_real_finder_gap(opt_real_finder &finder, int32_t count) {
  finder.at.push_back(nullptr);
  finder.onward.push_back(count + 1);
}
void opt_real_finder_finish(opt_real_finder &finder, int32_t count, opt_list_bound *bound);
// s_get_real_instruction(oc), in near-constant time for an indexed element.
ocode *opt_real_instruction_of(opt_real_finder &finder, ocode *oc);
// The same, in line for an element that is real or is followed by one (a
// branch's target label, mostly): asked of every branch on every round.
inline ocode *opt_real_instruction(opt_real_finder &finder, ocode *oc) {
  if (oc != nullptr) {
    if (opt_is_real(oc))
      return oc;
    if (oc->next == nullptr || opt_is_real(oc->next))
      return oc->next;
  }
  return opt_real_instruction_of(finder, oc);
}
// Removes an element that queries may reach (as remove_instruction does)
// and forgets it; returns the pinned flag (0 when it was removed).
int opt_real_finder_remove(opt_real_finder &finder, ocode *oc);
