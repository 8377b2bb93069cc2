// The starts of an item's occurrences: evenly spaced ones kept as their
// first, spacing and count, which the overlap tests read by arithmetic, and
// any others as a sorted list.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "optimize/optkr_pa_internal.h"

void opt_pa_starts_clear(pa_starts &s) {
  s.first = 0;
  s.step = 0;
  s.count = 0;
  s.listed = false;
  s.list.clear();
}

void opt_pa_starts_list_add(pa_starts &s, int32_t index) {
  if (!s.listed) {
    // The spacing breaks (or a start comes again): every start is listed.
    s.list.clear();
    for (int32_t k = 0; k < s.count; k++)
      s.list.push_back(s.first + k * s.step);
    s.listed = true;
  }
  s.list.insert(std::lower_bound(s.list.begin(), s.list.end(), index), index);
  s.count++;
}

int64_t opt_pa_starts_from(const pa_starts &s, int64_t at) {
  if (s.listed) {
    auto near = std::lower_bound(s.list.begin(), s.list.end(), at,
                                 [](int32_t start, int64_t v) { return start < v; });
    return near == s.list.end() ? PA_NO_START : *near;
  }
  if (s.count == 0)
    return PA_NO_START;
  if (at <= s.first)
    return s.first;
  if (s.count == 1)
    return PA_NO_START;
  int64_t k = (at - s.first + s.step - 1) / s.step;
  return k < s.count ? s.first + k * s.step : PA_NO_START;
}
