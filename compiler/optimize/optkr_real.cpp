// Resolution of elements to the real instruction at or after them, shared
// by one pass's queries.
#include "optimize/optkr_real.h"

#include "codegen/ocode.h"
#include "common/cerror.h"
#include "optimize/optkr_branch.h"

// True for the elements a search for the real instruction stops at.
static bool s_is_real(const ocode *oc) {
  return oc->type == OC_EFUNCT || oc->type == OC_INST || ocode_is_pseudo_branch(oc);
}

// Elements a query walks before it asks the index.
constexpr int SHORT_WALK = 16;

void opt_real_finder_init(opt_real_finder &finder, ocode *first) {
  KR_ASSERT(first != nullptr && first->type == OC_BFUNCT);
  finder.first = first;
  finder.made = false;
  finder.base = 0;
  finder.at.clear();
  finder.onward.clear();
}

// Indexes the list as it is now; elements removed since the numbering
// are gaps.
static void s_make_index(opt_real_finder &finder) {
  finder.made = true;
  ocode *first = finder.first;
  ocode *end = first;
  while (end->next && end->type != OC_EFUNCT) {
    if (end->next->index <= end->index)
      return; // not numbered in order: every query walks
    end = end->next;
  }
  if (first->index < 0 || end->type != OC_EFUNCT)
    return;
  // Indices of elements removed since the numbering are gaps that the
  // search steps over like labels. The one past the end stops every search.
  finder.base = first->index;
  auto size = static_cast<size_t>(end->index - first->index) + 2;
  finder.at.assign(size, nullptr);
  finder.onward.resize(size);
  for (size_t i = 0; i < size; ++i)
    finder.onward[i] = static_cast<int32_t>(i) + 1;
  finder.onward[size - 1] = static_cast<int32_t>(size - 1);
  for (ocode *oc = first;; oc = oc->next) {
    auto slot = static_cast<size_t>(oc->index - finder.base);
    finder.at[slot] = oc;
    if (s_is_real(oc))
      finder.onward[slot] = static_cast<int32_t>(slot);
    if (oc == end)
      break;
  }
}

// Whether `oc` is the element the finder holds at its index.
static bool s_indexed(const opt_real_finder &finder, const ocode *oc) {
  return oc->index >= finder.base && static_cast<size_t>(oc->index - finder.base) < finder.at.size() &&
         finder.at[static_cast<size_t>(oc->index - finder.base)] == oc;
}

ocode *opt_real_instruction(opt_real_finder &finder, ocode *oc) {
  KR_ASSERT(oc != nullptr);
  ocode *step = oc;
  for (int k = 0; k < SHORT_WALK; ++k, step = step->next) {
    if (step == nullptr || s_is_real(step))
      return step;
  }
  if (!finder.made)
    s_make_index(finder);
  if (!s_indexed(finder, oc))
    return s_get_real_instruction(oc);
  std::vector<int32_t> &onward = finder.onward;
  auto i = static_cast<size_t>(oc->index - finder.base);
  while (static_cast<size_t>(onward[i]) != i) {
    // Halves the path: later searches from here take half the steps.
    size_t next = static_cast<size_t>(onward[i]);
    onward[i] = onward[next];
    i = next;
  }
  ocode *real = finder.at[i];
  return real ? real : s_get_real_instruction(oc);
}

int opt_real_finder_remove(opt_real_finder &finder, ocode *oc) {
  bool indexed = s_indexed(finder, oc);
  auto i = static_cast<size_t>(oc->index - finder.base);
  int pinned = remove_instruction(oc);
  if (pinned == 0 && indexed) {
    finder.at[i] = nullptr;
    finder.onward[i] = static_cast<int32_t>(i) + 1;
  }
  return pinned;
}
