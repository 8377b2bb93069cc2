// Dropping the items an abstracted item overlaps. Each later item is tested
// against it as long as that is cheap; once the tests have walked as many
// starts as the items still waiting hold, those starts are indexed and the
// items an occurrence overlaps are found by a search. The dictionary of a
// long function holds thousands of items and hundreds of them are
// abstracted, while that of a block repeating one period holds items of
// tens of thousands of starts, few of them abstracted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/cerror.h"
#include "optimize/optkr_pa_internal.h"

void opt_pa_note_span(pa_item *p) {
  if (p->starts.count > 0) {
    p->lowest = opt_pa_start(p->starts, 0);
    p->beyond = opt_pa_start(p->starts, p->starts.count - 1) + static_cast<int32_t>(p->length);
  }
}

// True when a counted occurrence of `q` shares an element with one of the
// counted occurrences of `p` (the elements of a block are numbered one
// after another, and both items' counted occurrences are still intact).
// `*walked` grows by the count of q's listed starts it looked at when both
// are listed (the walks of evenly spaced starts are short).
static bool s_pa_items_overlap(const pa_item *p, const pa_item *q, long long *walked) {
  const pa_starts &ps = p->starts, &qs = q->starts;
  if (ps.count == 0 || qs.count == 0)
    return false;
  if (q->beyond <= p->lowest || p->beyond <= q->lowest)
    return false;
  // Both listed, as the items of most code are: the lists walked as they
  // are, without asking at each start how it is kept.
  if (ps.listed && qs.listed) {
    auto near = ps.list.begin();
    for (auto at = qs.list.begin(); at != qs.list.end(); ++at) {
      near = std::lower_bound(near, ps.list.end(), static_cast<int32_t>(*at - p->length + 1));
      if (near == ps.list.end() || *near < *at + q->length) {
        *walked += at - qs.list.begin() + 1;
        return near != ps.list.end();
      }
    }
    *walked += qs.count;
    return false;
  }
  // Listed starts of p are searched from where the last search ended.
  auto listed = ps.list.begin();
  for (int32_t k = 0; k < qs.count; k++) {
    int64_t at = opt_pa_start(qs, k);
    int64_t from = at - p->length + 1;
    int64_t near;
    if (ps.listed) {
      listed = std::lower_bound(listed, ps.list.end(), from, [](int32_t start, int64_t v) { return start < v; });
      near = listed == ps.list.end() ? PA_NO_START : *listed;
    } else {
      near = opt_pa_starts_from(ps, from);
    }
    if (near == PA_NO_START)
      return false;
    if (near < at + q->length)
      return true;
  }
  return false;
}

// The class of a length: its count of binary digits. An occurrence of a
// class starting far enough before another cannot reach it, which bounds
// each class's search by its longest length.
static int32_t s_pa_length_class(int32_t length) {
  int32_t digits = 0;
  for (uint32_t v = static_cast<uint32_t>(length); v; v >>= 1)
    digits++;
  return digits;
}

// Sorts the entries by length class and then start: by start first and
// then, keeping that order, by class, each as a count of keys (starts are
// element numbers), cheaper than a comparison sort.
static void s_pa_sort_entries(std::vector<pa_overlap_entry> &entries) {
  int32_t most_start = 0, most_class = 0;
  for (const pa_overlap_entry &e : entries) {
    most_start = std::max(most_start, e.start);
    most_class = std::max(most_class, e.length_class);
  }
  std::vector<pa_overlap_entry> by_start(entries.size());
  std::vector<size_t> place;
  auto by_key = [&place](const std::vector<pa_overlap_entry> &from, std::vector<pa_overlap_entry> &to,
                         int32_t most, int32_t pa_overlap_entry::*key) {
    place.assign(static_cast<size_t>(most) + 2, 0);
    for (const pa_overlap_entry &e : from)
      place[static_cast<size_t>(e.*key) + 1]++;
    for (size_t k = 1; k < place.size(); k++)
      place[k] += place[k - 1];
    for (const pa_overlap_entry &e : from)
      to[place[static_cast<size_t>(e.*key)]++] = e;
  };
  by_key(entries, by_start, most_start, &pa_overlap_entry::start);
  by_key(by_start, entries, most_class, &pa_overlap_entry::length_class);
}

// Indexes the starts of `p` and the items after it, all still waiting.
static void s_pa_index_waiting(pa_overlaps &ov, pa_item *p) {
  ov.items.clear();
  ov.entries.clear();
  ov.entries.reserve(static_cast<size_t>(ov.waiting_starts));
  for (; p; p = p->next) {
    int32_t rank = static_cast<int32_t>(ov.items.size());
    ov.items.push_back(p);
    int32_t length = static_cast<int32_t>(p->length);
    for (int32_t k = 0; k < p->starts.count; k++)
      ov.entries.push_back({length, s_pa_length_class(length), opt_pa_start(p->starts, k), rank});
  }
  s_pa_sort_entries(ov.entries);
  ov.waiting.assign(ov.items.size(), 1);
  ov.next_rank = 0;
  ov.onward.resize(ov.entries.size());
  for (size_t e = 0; e < ov.entries.size(); e++)
    ov.onward[e] = e;
  ov.groups.clear();
  for (size_t e = 0; e < ov.entries.size(); e++) {
    if (e == 0 || ov.entries[e].length_class != ov.entries[e - 1].length_class)
      ov.groups.push_back({e, e, 0});
    ov.groups.back().end = e + 1;
    ov.groups.back().longest = std::max(ov.groups.back().longest, ov.entries[e].length);
  }
  ov.indexed = true;
}

// The first entry at or after `e` whose item still waits (the end of the
// entries for none); the entries passed over are pointed past for good.
static size_t s_pa_waiting_entry(pa_overlaps &ov, size_t e) {
  size_t found = e;
  while (found < ov.entries.size() && !ov.waiting[static_cast<size_t>(ov.entries[found].rank)])
    found = ov.onward[found] > found ? ov.onward[found] : found + 1;
  while (e < found) {
    size_t on = ov.onward[e] > e ? ov.onward[e] : e + 1;
    ov.onward[e] = found;
    e = on;
  }
  return found;
}

// The first entry of [low, last) starting at `from` or later (`last` for
// none), found by doubling steps from `low` and then halving.
static size_t s_pa_first_from(const pa_overlaps &ov, size_t low, size_t last, int64_t from) {
  size_t step = 1;
  while (low + step < last && ov.entries[low + step].start < from) {
    low += step;
    step *= 2;
  }
  auto found = std::lower_bound(ov.entries.begin() + static_cast<ptrdiff_t>(low),
                                ov.entries.begin() + static_cast<ptrdiff_t>(std::min(low + step, last)), from,
                                [](const pa_overlap_entry &x, int64_t v) { return x.start < v; });
  return static_cast<size_t>(found - ov.entries.begin());
}

// Drops the waiting items overlapping the item of `rank` by a search of
// the index, and links it to the next item still waiting.
static void s_pa_drop_indexed(pa_overlaps &ov, size_t rank) {
  pa_item *p = ov.items[rank];
  ov.waiting[rank] = 0; // so that its own starts are not found
  // An occurrence of length L starting at s overlaps one of p's at `at`
  // when at - L < s < at + p->length. p's starts ascend, so each class's
  // search goes on from where the one before ended.
  for (const pa_overlap_group &g : ov.groups) {
    size_t low = g.begin;
    for (int32_t k = 0; k < p->starts.count && s_pa_waiting_entry(ov, low) < g.end; k++) {
      int64_t at = opt_pa_start(p->starts, k);
      low = s_pa_first_from(ov, low, g.end, at - g.longest + 1);
      for (size_t e = s_pa_waiting_entry(ov, low); e < g.end && ov.entries[e].start < at + p->length;
           e = s_pa_waiting_entry(ov, e + 1))
        if (ov.entries[e].start + ov.entries[e].length > at)
          ov.waiting[static_cast<size_t>(ov.entries[e].rank)] = 0;
    }
  }
  while (ov.next_rank < ov.items.size() && !ov.waiting[ov.next_rank])
    ov.next_rank++;
  p->next = ov.next_rank < ov.items.size() ? ov.items[ov.next_rank] : nullptr;
}

void opt_pa_overlaps_take(pa_overlaps &ov, pa_item *p) {
  // Indexing costs about a step per start still waiting: worth it once the
  // tests have cost more than that.
  if (!ov.indexed && ov.work > ov.waiting_starts)
    s_pa_index_waiting(ov, p);
  if (ov.indexed) {
    KR_ASSERT(ov.items[ov.next_rank] == p);
    s_pa_drop_indexed(ov, ov.next_rank);
    return;
  }
  // Each later item tested; the walk counts the starts of those kept.
  long long tested = 0, kept_starts = 0;
  pa_item **link = &p->next;
  while (*link) {
    pa_item *q = *link;
    tested++;
    if (s_pa_items_overlap(p, q, &tested)) {
      *link = q->next; // its record goes with the dictionary
    } else {
      kept_starts += q->starts.count;
      link = &q->next;
    }
  }
  ov.work += tested;
  ov.waiting_starts = kept_starts;
}
