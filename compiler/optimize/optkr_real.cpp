// Resolution of elements to the real instruction at or after them, shared
// by one pass's queries.
#include "optimize/optkr_real.h"

#include <algorithm>

#include "codegen/ocode.h"
#include "common/cerror.h"
#include "optimize/optkr_branch.h"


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

// Gives the index room for the list from `first` to its end at once: grown
// element by element, its arrays would hold up to three times their size
// while they double, at the moment a long function's lists peak.
static void s_reserve(opt_real_finder &finder, const ocode *first) {
  size_t count = 2; // the end element and the one past it
  const ocode *end = first;
  for (; end->next && end->type != OC_EFUNCT; end = end->next)
    count++;
  // Elements removed since the numbering leave gaps in an index.
  if (first->index >= 0 && end->index > first->index)
    count = std::max(count, static_cast<size_t>(end->index - first->index) + 2);
  finder.at.reserve(count);
  finder.onward.reserve(count);
}

// Indexes the list as it is now, in one walk after the one that sizes it
// (a long function's list is far larger than the cache, and every walk of
// it misses: the sizing walk only reads the links); elements
// removed since the numbering are gaps that the search steps over like
// labels. A list numbered out of order, or one without its end element,
// keeps no index: every query walks.
static void s_make_index(opt_real_finder &finder) {
  finder.made = true;
  ocode *first = finder.first;
  if (first->index < 0)
    return;
  finder.base = first->index;
  std::vector<ocode *> &at = finder.at;
  std::vector<int32_t> &onward = finder.onward;
  s_reserve(finder, first);
  for (ocode *oc = first;; oc = oc->next) {
    auto slot = static_cast<size_t>(oc->index - finder.base);
    if (oc->index < finder.base || slot < at.size()) {
      at.clear(); // not numbered in order
      onward.clear();
      return;
    }
    while (at.size() < slot) { // a gap
      onward.push_back(static_cast<int32_t>(at.size()) + 1);
      at.push_back(nullptr);
    }
    at.push_back(oc);
    onward.push_back(opt_is_real(oc) ? static_cast<int32_t>(slot) : static_cast<int32_t>(slot) + 1);
    if (oc->type == OC_EFUNCT)
      break;
    if (oc->next == nullptr) {
      at.clear();
      onward.clear();
      return;
    }
  }
  // The one past the end stops every search.
  onward.push_back(static_cast<int32_t>(at.size()));
  at.push_back(nullptr);
}

void opt_real_finder_start(opt_real_finder &finder, ocode *first, opt_list_bound *bound, size_t extra) {
  opt_real_finder_init(finder, first);
  finder.made = true;
  if (bound != nullptr && bound->made != 0) {
    // The one past the end as well; room that stays unused is not touched.
    size_t count = bound->elements + (ocode_made_count() - bound->made) + 1 + extra;
    finder.at.reserve(count);
    finder.onward.reserve(count);
  } else {
    s_reserve(finder, first);
  }
}

void opt_real_finder_finish(opt_real_finder &finder, int32_t count, opt_list_bound *bound) {
  if (bound != nullptr) {
    bound->elements = static_cast<size_t>(count);
    bound->made = ocode_made_count();
  }
  // The one past the end stops every search.
  finder.onward.push_back(count);
  finder.at.push_back(nullptr);
}

void opt_real_finder_number(opt_real_finder &finder, ocode *first, opt_list_bound *bound) {
  opt_real_finder_start(finder, first, bound, 0);
  int32_t count = 0;
  ocode *oc = first;
  for (; oc; oc = oc->next) {
    opt_real_finder_add(finder, oc, count);
    count++;
    if (oc->type == OC_EFUNCT)
      break;
  }
  if (oc == nullptr) { // no end element: every query walks
    finder.at.clear();
    finder.onward.clear();
    if (bound != nullptr)
      bound->made = 0;
    return;
  }
  opt_real_finder_finish(finder, count, bound);
  // What follows the end is numbered on, outside the index.
  for (oc = oc->next; oc; oc = oc->next)
    ocode_number(oc, count++);
}

// Whether `oc` is the element the finder holds at its index.
static bool s_indexed(const opt_real_finder &finder, const ocode *oc) {
  return oc->index >= finder.base && static_cast<size_t>(oc->index - finder.base) < finder.at.size() &&
         finder.at[static_cast<size_t>(oc->index - finder.base)] == oc;
}

ocode *opt_real_instruction_of(opt_real_finder &finder, ocode *oc) {
  KR_ASSERT(oc != nullptr);
  ocode *step = oc;
  for (int k = 0; k < SHORT_WALK; ++k, step = step->next) {
    if (step == nullptr || opt_is_real(step))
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
