// The starts of an item's occurrences: evenly spaced ones kept as their
// first, spacing and count (and maybe a tail after them), among which the
// overlap tests find a start by arithmetic, and any others as a sorted
// list.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "optimize/optkr_pa_internal.h"

void opt_pa_starts_clear(pa_starts &s) {
  s.first = 0;
  s.step = 0;
  s.count = 0;
  s.listed = false;
  s.tailed = false;
  s.tail = 0;
  s.list.clear();
}

void opt_pa_starts_assign(pa_starts &s, const std::vector<int32_t> &sorted) {
  opt_pa_starts_clear(s);
  s.count = static_cast<int32_t>(sorted.size());
  if (s.count == 0)
    return;
  s.first = sorted[0];
  s.step = s.count > 1 ? sorted[1] - sorted[0] : 0;
  bool even = s.count == 1 || s.step > 0;
  for (size_t k = 2; even && k < sorted.size(); k++)
    even = sorted[k] - sorted[k - 1] == s.step;
  if (!even) {
    s.list = sorted;
    s.listed = true;
  }
}

void opt_pa_starts_list_add(pa_starts &s, int32_t index) {
  // The spacing breaks (or a start comes again): every start is listed.
  s.list.clear();
  s.list.reserve(2 * static_cast<size_t>(s.count));
  for (int32_t k = 0; k < s.count; k++)
    s.list.push_back(opt_pa_start(s, k));
  s.listed = true;
  s.tailed = false;
  s.list.insert(std::lower_bound(s.list.begin(), s.list.end(), index), index);
  s.count++;
}
