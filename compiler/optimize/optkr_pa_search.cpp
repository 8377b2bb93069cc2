// The search of procedural abstraction for repeated sequences: the views
// of the blocks that take part, the plain pairing of every two places of a
// key (for tests), and the search that visits only the pairs of places
// whose first three keys agree, counting the steps of the others from the
// numbers of places of each key, pair and triple so that both stop at the
// very same pair.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_pa.h"
#include "optimize/optkr_pa_internal.h"

// The bounds and counters of one pass's matching, and the plain pairing
// for tests.
long long opt_pa_max_steps = PA_MAX_STEPS;
long opt_pa_max_occurrences = PA_MAX_OCCURRENCES;
static bool s_pairwise_search = false;
long opt_pa_occurrences_made = 0;
long long opt_pa_steps_taken = 0;

void opt_pa_set_step_bound(long long steps) { opt_pa_max_steps = steps > 0 ? steps : PA_MAX_STEPS; }

void opt_pa_set_occurrence_bound(long occurrences) {
  opt_pa_max_occurrences = occurrences > 0 ? occurrences : PA_MAX_OCCURRENCES;
}

void opt_pa_use_pairwise_search(bool on) { s_pairwise_search = on; }

long long opt_pa_steps() { return opt_pa_steps_taken; }

// The rows whose calls the quiet rows let matching pass over.
long long opt_pa_quiet_row_count = 0;

long long opt_pa_quiet_rows() { return opt_pa_quiet_row_count; }

// The rows that twin rows let bounded comparisons pass over.
long long opt_pa_twin_row_count = 0;

long long opt_pa_twin_rows() { return opt_pa_twin_row_count; }

// The views of A's pass that a check found to change nothing (for tests).
static long s_views_skipped = 0;

long opt_pa_views_skipped() { return s_views_skipped; }

// True for the second word of a two-word instruction.
static bool s_is_word2(const ocode *oc) {
  return oc && oc->type == OC_INST && oc->data.inst.ins->opcode == static_cast<int32_t>(WORD2);
}

// Enters the match of the runs at position i of A and j of B that agree
// for `run` elements, unless it has no length (see opt_pa_match_length) or
// both starts are in its length's item already.
static inline void s_pa_enter_pair(const pa_block_view &A, size_t i, const pa_block_view &B, size_t j,
                                   size_t run) {
  long n = opt_pa_match_length(A, i, B, j, run);
  if (n == 0)
    return;
  size_t a_slot, b_slot;
  int32_t x = opt_pa_serial_slot_at(n, A.number + static_cast<int32_t>(i), &a_slot);
  int32_t y = opt_pa_serial_slot_at(n, B.number + static_cast<int32_t>(j), &b_slot);
  if (x == y && x >= 0)
    return; // both starts are in the item already: nothing changes
  opt_pa_add_match_at_slots(n, A, i, B, j, x, y, a_slot, b_slot);
}

// Pairs the start positions of A (a run must start at least 4 elements
// before the end of its block) with the positions of B of the same key,
// given by `rows` in A's order; second words and the very same element are
// passed over. The keys are walked in step from a pair to the end of
// either block, once for each diagonal run of equal keys: a pair inside a
// run takes the rest of the walk from its first pair. The step count grows
// as if every pair of positions had been visited (B's size for each start
// position of A, and the length of every walk), so that the bound stops
// matching at the very pair it always has.
template <bool Bounded>
static void s_pa_compare_rows(pa_matcher &m, const pa_block_view &A, const pa_block_view &B, const pa_row *row,
                              const pa_row *end) {
  size_t na = A.at.size(), nb = B.at.size();
  long long base = opt_pa_steps_taken, walked = 0;
  const pa_place *places = m.places.data();
  int32_t *run_end = m.run_end.data();
  pa_candidate *candidates = m.candidates.data();
  for (; row < end; row++) {
    size_t i = static_cast<size_t>(row->row);
    // Keys are never negative: the key before the first position matches no place.
    int32_t before = i > 0 ? A.key[i - 1] : -2;
    int32_t after = A.key[i + 1]; // a row lies at least 4 positions before the end
    size_t found = 0;
    for (int32_t p = row->first; p < row->last; p++) {
      const pa_place &at = places[p];
      size_t j = static_cast<size_t>(at.pos);
      int32_t run;
      if (at.prev == before) {
        run = run_end[j + na - 1 - i] - static_cast<int32_t>(i);
      } else if (at.next != after) {
        // A run of one: no pair further along its diagonal to take it over.
        walked++;
        continue;
      } else {
        size_t r = 2;
        while (i + r < na && j + r < nb && A.key[i + r] == B.key[j + r])
          r++;
        walked += static_cast<long long>(r);
        run = static_cast<int32_t>(r);
        run_end[j + na - 1 - i] = static_cast<int32_t>(i + r);
      }
      if (run >= 3 && j + 3 < nb)
        candidates[found++] = {p, run};
    }
    if (Bounded) {
      opt_pa_steps_taken = base + static_cast<long long>(i + 1) * static_cast<long long>(nb) + walked;
      if (!opt_pa_within_bounds())
        return;
    }
    if (A.word2[i])
      continue;
    for (size_t c = 0; c < found; c++) {
      size_t j = static_cast<size_t>(places[candidates[c].place].pos);
      s_pa_enter_pair(A, i, B, j, static_cast<size_t>(candidates[c].run));
      if (Bounded && !opt_pa_within_bounds())
        return;
    }
  }
  opt_pa_steps_taken = base + static_cast<long long>(na - 3) * static_cast<long long>(nb) + walked;
}

// Compares the rows of A with B. When no pair can take matching to its
// bounds (a walk goes at most B's length, a match makes at most two
// occurrences), the checks after each row and match are passed over.
static void s_pa_compare_blocks(pa_matcher &m, const pa_block_view &A, const pa_block_view &B, const pa_row *row,
                                const pa_row *end) {
  long long places = 0;
  for (const pa_row *r = row; r < end; r++)
    places += r->last - r->first;
  long long nb = static_cast<long long>(B.at.size());
  long long most_steps = opt_pa_steps_taken + static_cast<long long>(A.at.size() - 3) * nb + places * nb;
  if (most_steps < opt_pa_max_steps && opt_pa_occurrences_made + 2 * places < opt_pa_max_occurrences)
    s_pa_compare_rows<false>(m, A, B, row, end);
  else
    s_pa_compare_rows<true>(m, A, B, row, end);
}

// The dense number of each key in the pass being matched, by key (-1 for
// none): kept from pass to pass, the numbers given out cleared again.
static std::vector<int32_t> s_dense_of_key;

// The views of the blocks that take part in matching (not immutable, more
// than 2 elements), their keys renumbered from 0, and every key's places.
static void s_pa_make_views(pa_matcher &m, basic_block *blocks) {
  // Per dense number its key, and whether its elements are second words or
  // conditional branches: elements of one key are equal instructions.
  std::vector<int32_t> key_of;
  std::vector<char> word2_of, conditional_of;
  // The views of the last pass are filled again, so that their arrays keep
  // their room instead of being made afresh for every block of every pass.
  size_t used = 0;
  for (basic_block *b = blocks; b; b = b->next) {
    if (b->isImmutable || b->count <= 2)
      continue;
    if (used == m.views.size())
      m.views.emplace_back();
    pa_block_view &view = m.views[used++];
    view.block = b;
    view.number = b->bblock->index;
    view.at.clear();
    view.key.clear();
    view.word2.clear();
    view.gram2.clear();
    view.gram3.clear();
    view.at.reserve(static_cast<size_t>(b->count));
    view.key.reserve(static_cast<size_t>(b->count));
    view.word2.reserve(static_cast<size_t>(b->count));
    ocode *oc = b->bblock;
    for (;; oc = oc->next) {
      KR_ASSERT(oc->reserved > 0); // every element has its key
      KR_ASSERT(oc->index == view.number + static_cast<int32_t>(view.at.size()));
      size_t r = static_cast<size_t>(oc->reserved);
      if (r >= s_dense_of_key.size())
        s_dense_of_key.resize(std::max(r + 1, 2 * s_dense_of_key.size()), -1);
      int32_t &dense = s_dense_of_key[r];
      if (dense < 0) {
        dense = static_cast<int32_t>(key_of.size());
        key_of.push_back(oc->reserved);
        word2_of.push_back(s_is_word2(oc) ? 1 : 0);
        conditional_of.push_back(is_conditional_branch(oc) ? 1 : 0);
      }
      view.at.push_back(oc);
      view.key.push_back(dense);
      view.word2.push_back(word2_of[dense]);
      if (oc == b->eblock)
        break;
    }
    size_t n = view.key.size();
    view.no_end.resize(n);
    for (size_t k = 0; k + 1 < n; k++)
      view.no_end[k] = view.word2[k + 1] || conditional_of[view.key[k]] ? 1 : 0;
    view.no_end[n - 1] = s_is_word2(oc->next) || conditional_of[view.key[n - 1]] ? 1 : 0;
    view.end_at.resize(n);
    for (size_t k = 0; k < n; k++)
      view.end_at[k] = view.no_end[k] ? (k > 0 ? view.end_at[k - 1] : -1) : static_cast<int32_t>(k);
  }
  m.views.resize(used);
  for (int32_t r : key_of)
    s_dense_of_key[static_cast<size_t>(r)] = -1;
  size_t keys = key_of.size(), longest = 0;
  m.first_place.assign(keys + 1, 0);
  m.sizes_before.assign(1, 0);
  for (const pa_block_view &v : m.views) {
    longest = std::max(longest, v.key.size());
    m.sizes_before.push_back(m.sizes_before.back() +
                             (v.key.size() >= 4 ? static_cast<long long>(v.key.size()) : 0));
    for (int32_t k : v.key)
      m.first_place[k + 1]++;
  }
  for (size_t k = 0; k < keys; k++)
    m.first_place[k + 1] += m.first_place[k];
  m.places.resize(m.first_place[keys]);
  m.key_cursor.assign(m.first_place.begin(), m.first_place.end() - 1);
  for (size_t v = 0; v < m.views.size(); v++) {
    const std::vector<int32_t> &key = m.views[v].key;
    for (size_t pos = 0; pos < key.size(); pos++)
      m.places[m.key_cursor[key[pos]]++] = {static_cast<int32_t>(v), static_cast<int32_t>(pos),
                                            pos > 0 ? key[pos - 1] : -1,
                                            pos + 1 < key.size() ? key[pos + 1] : -1};
  }
  m.key_cursor.assign(m.first_place.begin(), m.first_place.end() - 1);
  m.run_end.assign(2 * longest, 0);
  m.run_mark.assign(2 * longest, -1);
  m.candidates.resize(longest);
  m.row_start.resize(longest);
}

// Puts the rows of a window, found in A's order, in order of their view
// (a counting sort: `view_rows` holds each view's count one slot on).
static void s_pa_rows_by_view(const std::vector<pa_row> &found, std::vector<int32_t> &view_rows,
                              std::vector<pa_row> &rows, size_t b0) {
  for (size_t k = 1; k < view_rows.size(); k++)
    view_rows[k] += view_rows[k - 1];
  rows.resize(found.size());
  for (const pa_row &row : found)
    rows[view_rows[row.view - b0]++] = row;
}

// The rows of the views [b0, b1) for the start positions of the view `a`
// (`starts` of them), by view and then in A's order.
static void s_pa_window_rows(pa_matcher &m, size_t a, size_t starts, size_t b0, size_t b1) {
  const pa_block_view &A = m.views[a];
  m.found.clear();
  m.view_rows.assign(b1 - b0 + 1, 0);
  for (size_t i = 0; i < starts; i++) {
    int32_t c = m.row_cursor[i];
    int32_t end = m.first_place[A.key[i] + 1];
    while (c < end && static_cast<size_t>(m.places[c].view) < b1) {
      int32_t v = m.places[c].view, q = c;
      while (q < end && m.places[q].view == v)
        q++;
      m.found.push_back({v, static_cast<int32_t>(i), c, q});
      m.view_rows[v - b0 + 1]++;
      c = q;
    }
    m.row_cursor[i] = c;
  }
  s_pa_rows_by_view(m.found, m.view_rows, m.rows, b0);
}

// Pairs every two places of one key of the blocks that take part in
// matching (a block with itself included), in list order; B's rows are
// gathered for a window of views at a time.
static void s_pa_pair_every_place(pa_matcher &m) {
  size_t count = m.views.size();
  for (size_t a = 0; a < count && opt_pa_within_bounds(); a++) {
    const pa_block_view &A = m.views[a];
    if (A.at.size() < 4)
      continue; // no run can start in a block of 3
    size_t starts = A.at.size() - 3;
    m.row_cursor.resize(starts);
    for (size_t i = 0; i < starts; i++) {
      int32_t k = A.key[i];
      int32_t &c = m.key_cursor[k];
      while (c < m.first_place[k + 1] && static_cast<size_t>(m.places[c].view) < a)
        c++;
      m.row_cursor[i] = c;
    }
    size_t width = std::max<size_t>(1, PA_WINDOW_ROWS / starts);
    for (size_t b0 = a; b0 < count && opt_pa_within_bounds(); b0 += width) {
      size_t b1 = std::min(count, b0 + width);
      s_pa_window_rows(m, a, starts, b0, b1);
      // The views between those with rows count only their steps.
      size_t done = b0;
      const pa_row *row = m.rows.data(), *last = row + m.rows.size();
      while (row < last) {
        size_t b = static_cast<size_t>(row->view);
        const pa_row *end = row;
        while (end < last && end->view == row->view)
          end++;
        opt_pa_steps_taken += static_cast<long long>(starts) * (m.sizes_before[b] - m.sizes_before[done]);
        if (!opt_pa_within_bounds())
          break;
        if (m.views[b].at.size() >= 4)
          s_pa_compare_blocks(m, A, m.views[b], row, end);
        if (!opt_pa_within_bounds())
          break;
        done = b + 1;
        row = end;
      }
      if (opt_pa_within_bounds())
        opt_pa_steps_taken += static_cast<long long>(starts) * (m.sizes_before[b1] - m.sizes_before[done]);
    }
  }
}

// The gram of `n` keys at a position of a view (its key for 1).
static int32_t s_pa_gram(const pa_block_view &v, int n, size_t pos) {
  return n == 1 ? v.key[pos] : n == 2 ? v.gram2[pos] : v.gram3[pos];
}

namespace {

// Numbers of pairs of non-negative 32-bit values in the order first met:
// an open-addressed table at most half full (an all-ones key, never made
// of two such values, marks an empty slot).
struct pa_numbering {
  std::vector<uint64_t> keys;
  std::unique_ptr<int32_t[]> numbers; // set where a key is
  size_t used = 0;
  int shift = 64;
};

} // namespace

constexpr uint64_t PA_NO_KEY = ~uint64_t{0};

// An empty numbering with room for `most` pairs.
static void s_pa_numbering_reset(pa_numbering &t, size_t most) {
  size_t capacity = 16;
  while (capacity < 2 * most)
    capacity *= 2;
  t.keys.assign(capacity, PA_NO_KEY);
  t.numbers.reset(new int32_t[capacity]);
  t.used = 0;
  t.shift = opt_pa_table_shift(capacity);
}

// The number of the pair (x, y), given the next number when new.
static int32_t s_pa_number(pa_numbering &t, int32_t x, int32_t y) {
  uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
  size_t mask = t.keys.size() - 1;
  size_t s = opt_pa_home_slot(key, t.shift);
  while (t.keys[s] != key) {
    if (t.keys[s] == PA_NO_KEY) {
      KR_ASSERT(2 * (t.used + 1) <= t.keys.size()); // sized for every position
      t.keys[s] = key;
      t.numbers[s] = static_cast<int32_t>(t.used++);
      break;
    }
    s = (s + 1) & mask;
  }
  return t.numbers[s];
}

// Fills the index of one kind of gram, of `grams` numbers, from the
// views of 4 or more elements; `of` gives a view's grams by position (-1
// where the view ends first). Made for each kind, so that the walks over
// every position read the grams straight.
template <typename Of> static void s_pa_index_grams(const pa_matcher &m, pa_gram_index &ix, size_t grams, Of of) {
  ix.first.assign(grams + 1, 0);
  for (const pa_block_view &v : m.views)
    if (v.key.size() >= 4)
      for (int32_t gram : *of(v))
        if (gram >= 0)
          ix.first[static_cast<size_t>(gram) + 1]++;
  for (size_t k = 0; k < grams; k++)
    ix.first[k + 1] += ix.first[k];
  ix.places.resize(ix.first[grams]);
  ix.cursor.assign(ix.first.begin(), ix.first.end() - 1);
  for (size_t vi = 0; vi < m.views.size(); vi++) {
    const pa_block_view &v = m.views[vi];
    if (v.key.size() < 4)
      continue;
    const std::vector<int32_t> &at = *of(v);
    for (size_t p = 0; p < at.size() && at[p] >= 0; p++)
      ix.places[ix.cursor[at[p]]++] = {static_cast<int32_t>(vi), static_cast<int32_t>(p),
                                       p > 0 ? v.key[p - 1] : -1, -1};
  }
  ix.cursor.assign(ix.first.begin(), ix.first.end() - 1);
}

// Numbers the pairs and triples of keys of the views of 4 or more elements
// and fills the three indexes.
static void s_pa_make_grams(pa_matcher &m, pa_grams &g) {
  // No more pairs or triples than positions of the views numbered.
  size_t positions = 0;
  for (const pa_block_view &v : m.views)
    if (v.key.size() >= 4)
      positions += v.key.size();
  pa_numbering pairs, triples;
  s_pa_numbering_reset(pairs, positions);
  s_pa_numbering_reset(triples, positions);
  for (pa_block_view &v : m.views) {
    size_t n = v.key.size();
    if (n < 4)
      continue;
    v.gram2.assign(n, -1);
    v.gram3.assign(n, -1);
    for (size_t p = 0; p + 1 < n; p++)
      v.gram2[p] = s_pa_number(pairs, v.key[p], v.key[p + 1]);
    for (size_t p = 0; p + 2 < n; p++)
      v.gram3[p] = s_pa_number(triples, v.gram2[p], v.key[p + 2]);
  }
  s_pa_index_grams(m, g.by[0], m.first_place.size() - 1, [](const pa_block_view &v) { return &v.key; });
  s_pa_index_grams(m, g.by[1], pairs.used, [](const pa_block_view &v) { return &v.gram2; });
  s_pa_index_grams(m, g.by[2], triples.used, [](const pa_block_view &v) { return &v.gram3; });
}

// Sets the rows of the index of `n` keys to the first places not before A.
static void s_pa_rows_start(pa_grams &g, int n, const pa_block_view &A, size_t a, size_t starts) {
  pa_gram_index &ix = g.by[n - 1];
  pa_gram_rows &r = g.rows[n - 1];
  r.cursor.resize(starts);
  for (size_t i = 0; i < starts; i++) {
    int32_t gram = s_pa_gram(A, n, i);
    opt_pa_places_from(ix, gram, a);
    r.cursor[i] = ix.cursor[gram];
  }
}

// The rows of the index of `n` keys for the views [b0, b1), by view and
// then in A's order.
static void s_pa_rows_of_window(pa_grams &g, int n, const pa_block_view &A, size_t starts, size_t b0, size_t b1) {
  const pa_gram_index &ix = g.by[n - 1];
  pa_gram_rows &r = g.rows[n - 1];
  r.found.clear();
  r.view_rows.assign(b1 - b0 + 1, 0);
  for (size_t i = 0; i < starts; i++) {
    int32_t c = r.cursor[i];
    int32_t end = ix.first[s_pa_gram(A, n, i) + 1];
    while (c < end && static_cast<size_t>(ix.places[c].view) < b1) {
      // Most grams have a place or two in a view, a key may have thousands:
      // past a few, the end of the view's places is sought.
      int32_t v = ix.places[c].view, q = c + 1;
      while (q < end && q < c + 8 && ix.places[q].view == v)
        q++;
      if (q < end && ix.places[q].view == v)
        q = static_cast<int32_t>(
            std::upper_bound(ix.places.begin() + q, ix.places.begin() + end, v,
                             [](int32_t view, const pa_place &at) { return view < at.view; }) -
            ix.places.begin());
      r.found.push_back({v, static_cast<int32_t>(i), c, q});
      r.view_rows[v - b0 + 1]++;
      c = q;
    }
    r.cursor[i] = c;
  }
  s_pa_rows_by_view(r.found, r.view_rows, r.rows, b0);
}

// opt_pa_run_from_three comparing four keys at a time, then two, then
// one: the runs of a block that repeats one period go on for many periods.
static inline size_t s_pa_run_from_three(const pa_block_view &A, size_t i, const pa_block_view &B, size_t j) {
  const int32_t *from_a = A.key.data() + i, *from_b = B.key.data() + j;
  size_t most = std::min(A.at.size() - i, B.at.size() - j), r = 3;
  for (; r + 4 <= most; r += 4) {
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, from_a + r, sizeof a0);
    std::memcpy(&a1, from_a + r + 2, sizeof a1);
    std::memcpy(&b0, from_b + r, sizeof b0);
    std::memcpy(&b1, from_b + r + 2, sizeof b1);
    if (((a0 ^ b0) | (a1 ^ b1)) != 0)
      break;
  }
  for (; r + 2 <= most; r += 2) {
    uint64_t two_a, two_b;
    std::memcpy(&two_a, from_a + r, sizeof two_a);
    std::memcpy(&two_b, from_b + r, sizeof two_b);
    if (two_a != two_b)
      return from_a[r] == from_b[r] ? r + 1 : r;
  }
  return r < most && from_a[r] == from_b[r] ? r + 1 : r;
}

// The places of B whose first three keys are those of row `row` of A:
// walks the diagonal runs from the places before which the keys differ and
// takes the rest of a run from its walk elsewhere, so that afterwards every
// place's run ends where the diagonal's entry of run_end says (see
// s_pa_run_at). Returns what the walks add to the steps beyond 2 each (the
// plain pairing counts a walk of r as r). Once a row of the comparison
// `compare` was passed over (`checked`), a run is taken from a diagonal
// only when this comparison's walk recorded it there and it goes on past
// the row; otherwise it is walked again without adding to the steps, its
// first place having counted them.
template <bool Checked>
[[gnu::always_inline]] static inline long long
s_pa_visit_triples_as(pa_matcher &m, const pa_block_view &A, const pa_block_view &B, const pa_place *places,
                      const pa_row &row, int32_t compare) {
  constexpr bool checked = Checked;
  size_t na = A.at.size();
  size_t i = static_cast<size_t>(row.row);
  int32_t before = i > 0 ? A.key[i - 1] : -2;
  int32_t *run_end = m.run_end.data();
  int32_t *run_mark = m.run_mark.data();
  long long net = 0;
  for (int32_t p = row.first; p < row.last; p++) {
    const pa_place &at = places[p];
    size_t j = static_cast<size_t>(at.pos);
    size_t d = j + na - 1 - i;
    if (at.prev == before && (!checked || (run_mark[d] == compare && run_end[d] > static_cast<int32_t>(i))))
      continue;
    // The first three keys agree; the walk goes to the end of either view.
    size_t r = s_pa_run_from_three(A, i, B, j);
    if (at.prev != before)
      net += static_cast<long long>(r) - 2;
    run_end[d] = static_cast<int32_t>(i + r);
    run_mark[d] = compare;
  }
  return net;
}

// The checked case, out of line: the other is met by many rows of a few
// places each, which a call would cost more than it saves.
[[gnu::noinline]] static long long s_pa_visit_checked(pa_matcher &m, const pa_block_view &A,
                                                      const pa_block_view &B, const pa_place *places,
                                                      const pa_row &row, int32_t compare) {
  return s_pa_visit_triples_as<true>(m, A, B, places, row, compare);
}

// Made for either case, so that the walk over a row's places does not ask
// at every place which it is.
[[gnu::always_inline]] static inline long long s_pa_visit_triples(pa_matcher &m, const pa_block_view &A,
                                                                  const pa_block_view &B, const pa_place *places,
                                                                  const pa_row &row, int32_t compare,
                                                                  bool checked) {
  return checked ? s_pa_visit_checked(m, A, B, places, row, compare)
                 : s_pa_visit_triples_as<false>(m, A, B, places, row, compare);
}

// The run of row i of A at position j of B once s_pa_visit_triples visited
// the row: no walk since then touched its diagonal.
static inline size_t s_pa_run_at(const pa_matcher &m, size_t na, size_t i, size_t j) {
  return static_cast<size_t>(m.run_end[j + na - 1 - i] - static_cast<int32_t>(i));
}

// The longest run of the places of a visited row of A but A's very own.
static int32_t s_pa_row_most(const pa_matcher &m, const pa_block_view &A, const pa_block_view &B,
                             const pa_place *places, const pa_row &row) {
  size_t na = A.at.size(), i = static_cast<size_t>(row.row);
  bool same = A.block == B.block;
  int32_t most = 0;
  for (int32_t p = row.first; p < row.last; p++) {
    size_t j = static_cast<size_t>(places[p].pos);
    if (!same || j != i)
      most = std::max(most, static_cast<int32_t>(s_pa_run_at(m, na, i, j)));
  }
  return most;
}

// Notes the calls of a visited row of A, all of which changed nothing, as
// s_pa_enter_candidates would have.
static void s_pa_note_candidates(pa_matcher &m, const pa_block_view &A, const pa_block_view &B,
                                 const pa_place *places, const pa_row &row, pa_noop_note *note) {
  size_t na = A.at.size(), nb = B.at.size(), i = static_cast<size_t>(row.row);
  int32_t a_at = A.number + static_cast<int32_t>(i);
  *note = pa_noop_note{};
  for (int32_t p = row.first; p < row.last && note->quiet; p++) {
    size_t j = static_cast<size_t>(places[p].pos);
    size_t run = s_pa_run_at(m, na, i, j);
    if (run < 3 || j + 3 >= nb)
      continue;
    long n = opt_pa_match_length(A, i, B, j, run);
    if (n == 0)
      continue;
    int32_t x = opt_pa_serial_at(n, a_at);
    if (!opt_pa_note_length(note->lengths, note->length, note->serial, static_cast<int32_t>(n), x))
      note->quiet = false;
  }
}

// What a row of a view compared with itself needs of its earlier
// positions when the view's "cannot end here" flags follow from its keys
// alone. A pair of row i with an earlier position j then has the same
// length both ways (both walks cover equal keys, and a run that ends at the
// view's end does so on both), so until the row enters a match it changes
// something only where j's earliest item of some length gave way after row
// j began, which stays so once true, or where i's did, which holds for the
// positions up to some j, the rows beginning in order. `marked` lists the
// first kind, by triple and ascending.
struct pa_own_rows {
  bool on = false;
  int32_t number = 0; // of the view's first element
  std::vector<char> lowered;
  std::vector<std::vector<int32_t>> marked;
};
static pa_own_rows s_own;

static bool s_pa_ends_by_keys(const pa_block_view &A) {
  std::vector<signed char> of_key;
  for (size_t k = 0; k < A.key.size(); k++) {
    auto key = static_cast<size_t>(A.key[k]);
    if (key >= of_key.size())
      of_key.resize(std::max(key + 1, 2 * of_key.size()), -1);
    if (of_key[key] < 0)
      of_key[key] = static_cast<signed char>(A.no_end[k]);
    else if (of_key[key] != A.no_end[k])
      return false;
  }
  return true;
}

// Starts the bounded comparison of A with itself.
static void s_pa_own_rows_begin(const pa_block_view &A) {
  opt_pa_lowered_log.clear();
  s_own.on = s_pa_ends_by_keys(A);
  if (!s_own.on)
    return;
  s_own.number = A.number;
  s_own.lowered.assign(A.key.size(), 0);
  int32_t triples = 0;
  for (int32_t t : A.gram3)
    triples = std::max(triples, t + 1);
  if (s_own.marked.size() < static_cast<size_t>(triples))
    s_own.marked.resize(static_cast<size_t>(triples));
  for (std::vector<int32_t> &list : s_own.marked)
    list.clear();
}

// Marks the positions up to row i whose earliest item gave way in the row.
// One lowered before its row began is marked only when lowered again later.
static void s_pa_own_rows_note(const pa_block_view &A, size_t i) {
  if (!s_own.on)
    return;
  for (int32_t index : opt_pa_lowered_log) {
    int64_t pos = static_cast<int64_t>(index) - s_own.number;
    if (pos < 0 || pos > static_cast<int64_t>(i) || s_own.lowered[static_cast<size_t>(pos)])
      continue;
    s_own.lowered[static_cast<size_t>(pos)] = 1;
    int32_t t = A.gram3[static_cast<size_t>(pos)];
    if (t < 0)
      continue; // no place of any triple
    std::vector<int32_t> &list = s_own.marked[static_cast<size_t>(t)];
    list.insert(std::upper_bound(list.begin(), list.end(), static_cast<int32_t>(pos)), static_cast<int32_t>(pos));
  }
  opt_pa_lowered_log.clear();
}

// The first place of the row at or after position `pos`.
static int32_t s_pa_place_at(const pa_place *places, int32_t first, int32_t last, size_t pos) {
  return static_cast<int32_t>(std::lower_bound(places + first, places + last, static_cast<int32_t>(pos),
                                               [](const pa_place &at, int32_t p) { return at.pos < p; }) -
                              places);
}

// s_pa_enter_candidates for a view compared with itself, row i being no
// second word. A pair of row i with an earlier position j changes nothing,
// without asking the dictionary, when row j met the same pair the other way
// round with the same length (the run is the same walk), after which both
// starts were in one item, and neither start's earliest item of any length
// gave way to an earlier one since row j began: a block that repeats one
// period meets nearly every pair so twice. The lengths both ways are read
// straight from the view. Where pa_own_rows allows, only the earlier
// positions that may change something are visited until the row enters a
// match. Flattened: its few calls cost as much as the checks of a pair.
[[gnu::flatten]] static bool s_pa_enter_own_candidates(pa_matcher &m, const pa_block_view &A,
                                                       const pa_place *places, const pa_row &row,
                                                       pa_noop_note *note) {
  size_t na = A.at.size(), i = static_cast<size_t>(row.row);
  int32_t a_at = A.number + static_cast<int32_t>(i);
  const int32_t *end_at = A.end_at.data(), *row_start = m.row_start.data();
  const int32_t *lowered = opt_pa_lowered_at.data() + A.number;
  // The diagonal of position j is run_end[j + na - 1 - i] (see s_pa_run_at).
  const int32_t *run_end = m.run_end.data() + (na - 1 - i);
  const char *word2 = A.word2.data();
  bool passed = false;
  // Enters the match of length n with position j: 0 once matching reaches
  // its bounds, 1 when nothing changes, 2 when the dictionary took it.
  // Inlined: a row of a block that repeats one period makes a match with
  // nearly every later place of its triple.
  auto enter = [&](size_t j, long n) __attribute__((always_inline)) {
    size_t a_slot, b_slot;
    int32_t x = opt_pa_serial_slot_at(n, a_at, &a_slot);
    int32_t y = opt_pa_serial_slot_at(n, A.number + static_cast<int32_t>(j), &b_slot);
    if (x == y && x >= 0) {
      if (!opt_pa_note_length(note->lengths, note->length, note->serial, static_cast<int32_t>(n), x))
        note->quiet = false;
      return 1; // both starts are in the item already: nothing changes
    }
    note->quiet = false;
    opt_pa_add_match_at_slots(n, A, i, A, j, x, y, a_slot, b_slot);
    return opt_pa_within_bounds() ? 2 : 0;
  };
  // The pair with an earlier position j, each met from its own row before.
  auto earlier = [&](size_t j) {
    size_t run = static_cast<size_t>(run_end[j] - static_cast<int32_t>(i));
    if (run < 3 || word2[j])
      return 1;
    size_t cut = std::min(run, i - j);
    long n = static_cast<long>(end_at[i + cut - 1]) - static_cast<long>(i) + 1;
    if (n < 3)
      return 1;
    if (static_cast<long>(end_at[j + cut - 1]) - static_cast<long>(j) + 1 == n && lowered[i] <= row_start[j] &&
        lowered[j] <= row_start[j]) {
      passed = true;
      return 1;
    }
    return enter(j, n);
  };
  int32_t p = row.first;
  bool skipped = false;
  if (s_own.on) {
    int32_t later = s_pa_place_at(places, row.first, row.last, i);
    int32_t since = lowered[i];
    int result = 1;
    for (; p < later && row_start[places[p].pos] < since && result == 1; p++)
      result = earlier(static_cast<size_t>(places[p].pos));
    if (result == 0)
      return false;
    if (result == 1 && p < later) {
      const std::vector<int32_t> &marked = s_own.marked[static_cast<size_t>(A.gram3[i])];
      auto at = std::lower_bound(marked.begin(), marked.end(), places[p].pos);
      for (; at != marked.end() && static_cast<size_t>(*at) < i && result == 1; ++at)
        result = earlier(static_cast<size_t>(*at));
      if (result == 0)
        return false;
      if (result == 2) // the match may have lowered a later position
        p = s_pa_place_at(places, p, later, static_cast<size_t>(*(at - 1))) + 1;
      else
        p = later;
      skipped = true;
    }
  }
  // The earlier positions not yet visited, then the later ones.
  for (; p < row.last; p++) {
    size_t j = static_cast<size_t>(places[p].pos);
    if (j >= i)
      break;
    if (!earlier(j))
      return false;
  }
  if (p < row.last && static_cast<size_t>(places[p].pos) == i)
    p++; // the row's own place makes no match
  for (; p < row.last; p++) {
    size_t j = static_cast<size_t>(places[p].pos);
    size_t run = static_cast<size_t>(run_end[j] - static_cast<int32_t>(i));
    if (run < 3 || j + 3 >= na || word2[j])
      continue;
    size_t cut = std::min(run, j - i);
    long n = static_cast<long>(end_at[i + cut - 1]) - static_cast<long>(i) + 1;
    if (n >= 3 && !enter(j, n))
      return false;
  }
  // A quiet row's note made again from all its calls is the same note when
  // none was passed over, so a skip need not tell whether it passed one.
  if ((passed || skipped) && note->quiet)
    s_pa_note_candidates(m, A, A, places, row, note);
  return true;
}

// Enters the matches of a row of A that s_pa_visit_triples visited, those
// of its places whose runs are long enough, noting those that change
// nothing; false when matching reaches its bounds. In a comparison of a
// view with itself, a pair met from its earlier start before is passed over
// when that settles it; should every call of the row change nothing, its
// note is made again from all of them (see s_pa_enter_own_candidates).
// Flattened, as the entering of a view's own candidates is.
[[gnu::flatten]] static bool s_pa_enter_candidates(pa_matcher &m, const pa_block_view &A, const pa_block_view &B,
                                                   const pa_place *places, const pa_row &row,
                                                   pa_noop_note *note) {
  size_t na = A.at.size(), nb = B.at.size(), i = static_cast<size_t>(row.row);
  if (A.word2[i])
    return true;
  if (A.block == B.block)
    return s_pa_enter_own_candidates(m, A, places, row, note);
  int32_t a_at = A.number + static_cast<int32_t>(i);
  for (int32_t p = row.first; p < row.last; p++) {
    size_t j = static_cast<size_t>(places[p].pos);
    size_t run = s_pa_run_at(m, na, i, j);
    if (run < 3 || j + 3 >= nb)
      continue;
    long n = opt_pa_match_length(A, i, B, j, run);
    if (n == 0)
      continue;
    size_t a_slot, b_slot;
    int32_t x = opt_pa_serial_slot_at(n, a_at, &a_slot);
    int32_t y = opt_pa_serial_slot_at(n, B.number + static_cast<int32_t>(j), &b_slot);
    if (x == y && x >= 0) {
      if (!opt_pa_note_length(note->lengths, note->length, note->serial, static_cast<int32_t>(n), x))
        note->quiet = false;
      continue; // both starts are in the item already: nothing changes
    }
    note->quiet = false;
    opt_pa_add_match_at_slots(n, A, i, B, j, x, y, a_slot, b_slot);
    if (!opt_pa_within_bounds())
      return false;
  }
  return true;
}

// Compares A with B where matching may reach its bounds: the steps are
// brought up to date after every row that has a place of its key in B (the
// single keys' rows), as the plain pairing does, from the counts of the
// places that share one, two or three keys with the row or the row before
// it, so that matching stops at the very same row. A row whose calls would
// all change nothing, by a twin row visited before it, is passed over with
// the steps its walks would add.
static void s_pa_compare_bounded(pa_matcher &m, pa_grams &g, const pa_block_view &A, const pa_block_view &B,
                                 const pa_row *r1, const pa_row *e1, const pa_row *r2, const pa_row *e2,
                                 const pa_row *r3, const pa_row *e3) {
  long long nb = static_cast<long long>(B.at.size());
  long long base = opt_pa_steps_taken, walked = 0;
  for (const pa_row *r = r2; r < e2; r++)
    g.pairs_at[r->row] = r->last - r->first;
  for (const pa_row *r = r3; r < e3; r++)
    g.triples_at[r->row] = r->last - r->first;
  const pa_place *places = g.by[2].places.data();
  const pa_row *triple = r3;
  int32_t compare = opt_pa_twins_compare();
  bool within = true, same = A.block == B.block;
  if (same && opt_pa_lowered_at.empty())
    opt_pa_lowered_at.assign(opt_pa_recent.size(), 0);
  if (same)
    s_pa_own_rows_begin(A);
  for (; r1 < e1; r1++) {
    size_t i = static_cast<size_t>(r1->row);
    // Of the places of the row's key: those whose key before is the row's
    // count nothing, the others 1 unless the key after is the row's too
    // (2 then, or their walk when the third key agrees as well).
    int32_t pairs_before = i > 0 ? g.pairs_at[i - 1] : 0;
    int32_t triples_before = i > 0 ? g.triples_at[i - 1] : 0;
    walked += (r1->last - r1->first) - pairs_before + g.pairs_at[i] - triples_before;
    const pa_row *visited = nullptr;
    long long net = 0;
    if (triple < e3 && static_cast<size_t>(triple->row) == i) {
      if (!opt_pa_twin_passes_over(g, A, B, *triple, &net)) {
        net = s_pa_visit_triples(m, A, B, places, *triple, compare, opt_pa_twins_passed_any());
        visited = triple;
      }
      walked += net;
      triple++;
    }
    opt_pa_steps_taken = base + static_cast<long long>(i + 1) * nb + walked;
    pa_noop_note note;
    if (same)
      m.row_start[i] = static_cast<int32_t>(opt_pa_occurrences_made);
    if (!opt_pa_within_bounds() || (visited && !s_pa_enter_candidates(m, A, B, places, *visited, &note))) {
      within = false;
      break;
    }
    if (same)
      s_pa_own_rows_note(A, i);
    if (visited && note.quiet)
      opt_pa_twin_note(A.gram3[i], i, net, s_pa_row_most(m, A, B, places, *visited), note);
  }
  for (const pa_row *r = r2; r < e2; r++)
    g.pairs_at[r->row] = 0;
  for (const pa_row *r = r3; r < e3; r++)
    g.triples_at[r->row] = 0;
  s_own.on = false;
  if (within)
    opt_pa_steps_taken = base + static_cast<long long>(A.at.size() - 3) * nb + walked;
}

// The rows of `rows` from `*at` on that belong to view `b` (the rows before
// it passed over): [*at, end).
static const pa_row *s_pa_rows_of_view(const std::vector<pa_row> &rows, const pa_row **at, size_t b) {
  const pa_row *end = rows.data() + rows.size();
  while (*at < end && static_cast<size_t>((*at)->view) < b)
    (*at)++;
  const pa_row *last = *at;
  while (last < end && static_cast<size_t>(last->view) == b)
    last++;
  return last;
}

// Indexes the views of 3 elements by their keys. They take no part in the
// pairs, but the plain pairing checks its bounds at each of them that holds
// a key of A's rows, so the steps stop there too.
static void s_pa_index_small_views(const pa_matcher &m, pa_grams &g) {
  size_t keys = m.first_place.size() - 1;
  g.small_first.assign(keys + 1, 0);
  auto each = [&](auto &&visit) {
    for (size_t v = 0; v < m.views.size(); v++) {
      const std::vector<int32_t> &key = m.views[v].key;
      if (key.size() != 3)
        continue;
      for (size_t p = 0; p < 3; p++)
        if (std::find(key.begin(), key.begin() + static_cast<long>(p), key[p]) ==
            key.begin() + static_cast<long>(p))
          visit(key[p], static_cast<int32_t>(v));
    }
  };
  each([&](int32_t k, int32_t) { g.small_first[static_cast<size_t>(k) + 1]++; });
  for (size_t k = 0; k < keys; k++)
    g.small_first[k + 1] += g.small_first[k];
  g.small_views.resize(static_cast<size_t>(g.small_first[keys]));
  std::vector<int32_t> cursor(g.small_first.begin(), g.small_first.end() - 1);
  each([&](int32_t k, int32_t v) { g.small_views[static_cast<size_t>(cursor[static_cast<size_t>(k)]++)] = v; });
}

// The views of 3 elements in [b0, b1) that hold a key of A's `starts`
// rows, ascending, into g.small_rows.
static void s_pa_small_views_of_window(pa_grams &g, const pa_block_view &A, size_t starts, size_t b0, size_t b1) {
  g.small_rows.clear();
  for (size_t i = 0; i < starts; i++) {
    size_t k = static_cast<size_t>(A.key[i]);
    auto first = g.small_views.begin() + g.small_first[k], end = g.small_views.begin() + g.small_first[k + 1];
    for (auto at = std::lower_bound(first, end, static_cast<int32_t>(b0));
         at != end && *at < static_cast<int32_t>(b1); ++at)
      g.small_rows.push_back(*at);
  }
  std::sort(g.small_rows.begin(), g.small_rows.end());
  g.small_rows.erase(std::unique(g.small_rows.begin(), g.small_rows.end()), g.small_rows.end());
}

// Brings the steps up to each view of 3 elements with a key of A's rows
// before `upto`, from `*next` on, checking the bounds at each as the plain
// pairing does; false when they are reached.
static bool s_pa_pass_small_views(const pa_matcher &m, const pa_grams &g, const int32_t **next, size_t upto,
                                  size_t starts, size_t *done) {
  const int32_t *end = g.small_rows.data() + g.small_rows.size();
  for (; *next < end && static_cast<size_t>(**next) < upto; ++*next) {
    size_t v = static_cast<size_t>(**next);
    opt_pa_steps_taken += static_cast<long long>(starts) * (m.sizes_before[v] - m.sizes_before[*done]);
    if (!opt_pa_within_bounds())
      return false;
    *done = v + 1;
  }
  return true;
}

// The first place of `gram` in view b or after it (b not before A, whose
// first place not before it is the gram's cursor).
static int32_t s_pa_place_from_view(const pa_gram_index &ix, int32_t gram, size_t b) {
  auto from = ix.places.begin() + ix.cursor[gram], end = ix.places.begin() + ix.first[gram + 1];
  return static_cast<int32_t>(std::lower_bound(from, end, static_cast<int32_t>(b),
                                               [](const pa_place &at, int32_t view) { return at.view < view; }) -
                              ix.places.begin());
}

// The places of the gram of `n` keys at position i of A in the views
// [b0, b1).
static long long s_pa_places_between(const pa_grams &g, int n, const pa_block_view &A, size_t i, size_t b0,
                                     size_t b1) {
  const pa_gram_index &ix = g.by[n - 1];
  int32_t gram = s_pa_gram(A, n, i);
  return s_pa_place_from_view(ix, gram, b1) - s_pa_place_from_view(ix, gram, b0);
}

// The steps of A's comparisons with the views [b0, b1) but for the walks
// of three or more, as s_pa_pair_runs_of_three counts them for all views.
static long long s_pa_counted_between(const pa_matcher &m, const pa_grams &g, const pa_block_view &A,
                                      size_t starts, size_t b0, size_t b1) {
  long long counted = static_cast<long long>(starts) * (m.sizes_before[b1] - m.sizes_before[b0]);
  for (size_t i = 0; i < starts; i++) {
    counted += s_pa_places_between(g, 1, A, i, b0, b1) + s_pa_places_between(g, 2, A, i, b0, b1) -
               2 * s_pa_places_between(g, 3, A, i, b0, b1);
    if (i > 0)
      counted -= s_pa_places_between(g, 2, A, i - 1, b0, b1) + s_pa_places_between(g, 3, A, i - 1, b0, b1);
  }
  return counted;
}

// The end of the views from `from` on that A can be compared with at once
// while only the bound of occurrences may be reached: the most views whose
// places of A's triples, each making at most two occurrences, cannot take
// matching to it (`from` for none).
static size_t s_pa_unbounded_end(const pa_grams &g, const pa_block_view &A, size_t starts, size_t from,
                                 size_t count) {
  auto fits = [&](size_t b) {
    long long triples = 0;
    for (size_t i = 0; i < starts; i++)
      triples += s_pa_places_between(g, 3, A, i, from, b);
    return opt_pa_occurrences_made + 2 * triples < opt_pa_max_occurrences;
  };
  if (fits(count))
    return count;
  size_t lo = from, hi = count; // lo fits, hi does not
  while (hi - lo > 1) {
    size_t mid = lo + (hi - lo) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

// Sets the rows of the index of `n` keys to the first places in view b or
// after it, leaving the index's cursors at A.
static void s_pa_rows_from_view(pa_grams &g, int n, const pa_block_view &A, size_t starts, size_t b) {
  pa_gram_rows &r = g.rows[n - 1];
  for (size_t i = 0; i < starts; i++)
    r.cursor[i] = s_pa_place_from_view(g.by[n - 1], s_pa_gram(A, n, i), b);
}

// Builds the dictionary as s_pa_pair_every_place does, visiting only the
// pairs of places whose first three keys agree: the others can make no
// match, and their steps are counted from the numbers of places of each
// single key, pair and triple. A view A whose comparisons cannot take
// matching to its bounds is compared with all views at once, its steps
// added at the end; any other view row by row, as the plain pairing does.
static void s_pa_pair_runs_of_three(pa_matcher &m, pa_grams &g, pa_classes &cl) {
  size_t count = m.views.size();
  size_t longest = m.candidates.size();
  g.pairs_at.assign(longest, 0);
  g.triples_at.assign(longest, 0);
  for (size_t a = 0; a < count && opt_pa_within_bounds(); a++) {
    const pa_block_view &A = m.views[a];
    if (A.at.size() < 4)
      continue;
    opt_pa_quiet_view(A);
    size_t na = A.at.size(), starts = na - 3;
    // The steps of A's comparisons but for the walks of three or more, the
    // most those can add, and the most matches they can make.
    long long counted = static_cast<long long>(starts) * (m.sizes_before[count] - m.sizes_before[a]);
    long long most_walked = 0, triples = 0;
    for (size_t i = 0; i < starts; i++) {
      long long t = opt_pa_places_from(g.by[2], A.gram3[i], a);
      counted += opt_pa_places_from(g.by[0], A.key[i], a) + opt_pa_places_from(g.by[1], A.gram2[i], a) - 2 * t;
      if (i > 0)
        counted -= opt_pa_places_from(g.by[1], A.gram2[i - 1], a) +
                   opt_pa_places_from(g.by[2], A.gram3[i - 1], a);
      triples += t;
      most_walked += t * static_cast<long long>(na - i);
    }
    bool steps_bounded = opt_pa_steps_taken + counted + most_walked >= opt_pa_max_steps;
    bool bounded = steps_bounded || opt_pa_occurrences_made + 2 * triples >= opt_pa_max_occurrences;
    if (opt_pa_occurrences_made + 2 * triples >= opt_pa_max_occurrences)
      opt_pa_dictionary_expect_bound();
    long long base = opt_pa_steps_taken, walks = 0;
    for (int n = bounded ? 1 : 3; n <= 3; n++)
      s_pa_rows_start(g, n, A, a, starts);
    size_t width = std::max<size_t>(1, PA_WINDOW_ROWS / starts);
    size_t from = a;
    if (!bounded) {
      // A with the views of its own function first: after that, the views
      // of later functions alike to those already met often change nothing.
      size_t last = static_cast<size_t>(cl.last_of_function[a]);
      walks += opt_pa_compare_unbounded(m, g, a, starts, a, last + 1);
      from = last + 1;
      long long rest = 0;
      if (from < count && opt_pa_rest_changes_nothing(m, cl, A, last, &rest)) {
        opt_pa_steps_taken = base + counted + walks + rest;
        s_views_skipped++;
        continue;
      }
      if (from < count)
        walks += opt_pa_compare_unbounded(m, g, a, starts, from, count);
      opt_pa_steps_taken = base + counted + walks;
      continue;
    }
    if (!steps_bounded) {
      // Only the bound of occurrences may be reached, which the views of a
      // long function of much the same statements, mostly making no
      // occurrence, seldom come near: the views before the first where it
      // could be are compared at once, and so again from there.
      // The rows are passed over and noted as for all of them at once, so
      // that later views may go by them as far as they reach.
      size_t to = s_pa_unbounded_end(g, A, starts, from, count);
      if (to > from) {
        opt_pa_unbounded_start(m, g, a, starts, a, count);
        while (to > from) {
          long long before = opt_pa_steps_taken;
          long long chunk = s_pa_counted_between(m, g, A, starts, from, to);
          opt_pa_steps_taken = before + chunk + opt_pa_unbounded_compare(m, g, a, starts, from, to);
          from = to;
          to = from < count ? s_pa_unbounded_end(g, A, starts, from, count) : from;
        }
        opt_pa_unbounded_finish(m, g, a, starts, a, from);
      }
      if (from == count)
        continue;
      for (int n = 1; n <= 3; n++)
        s_pa_rows_from_view(g, n, A, starts, from);
    }
    for (size_t b0 = from; b0 < count && opt_pa_within_bounds(); b0 += width) {
      size_t b1 = std::min(count, b0 + width);
      for (int n = 1; n <= 3; n++)
        s_pa_rows_of_window(g, n, A, starts, b0, b1);
      const std::vector<pa_row> &ones = g.rows[0].rows, &pairs = g.rows[1].rows, &threes = g.rows[2].rows;
      if (g.small_first.empty())
        s_pa_index_small_views(m, g);
      s_pa_small_views_of_window(g, A, starts, b0, b1);
      const int32_t *small = g.small_rows.data();
      size_t done = b0;
      const pa_row *r1 = ones.data(), *e1 = r1 + ones.size();
      const pa_row *r2 = pairs.data(), *r3 = threes.data();
      while (r1 < e1) {
        size_t b = static_cast<size_t>(r1->view);
        const pa_row *end1 = r1;
        while (end1 < e1 && end1->view == r1->view)
          end1++;
        if (!s_pa_pass_small_views(m, g, &small, b, starts, &done))
          break;
        opt_pa_steps_taken += static_cast<long long>(starts) * (m.sizes_before[b] - m.sizes_before[done]);
        if (!opt_pa_within_bounds())
          break;
        const pa_row *end2 = s_pa_rows_of_view(pairs, &r2, b);
        const pa_row *end3 = s_pa_rows_of_view(threes, &r3, b);
        s_pa_compare_bounded(m, g, A, m.views[b], r1, end1, r2, end2, r3, end3);
        if (!opt_pa_within_bounds())
          break;
        done = b + 1;
        r1 = end1;
      }
      if (opt_pa_within_bounds() && s_pa_pass_small_views(m, g, &small, b1, starts, &done))
        opt_pa_steps_taken += static_cast<long long>(starts) * (m.sizes_before[b1] - m.sizes_before[done]);
    }
  }
}

// Builds the dictionary from every pair of blocks that take part in
// matching (a block with itself included), in list order.
void opt_pa_create_dictionary(basic_block *blocks) {
  static std::vector<pa_block_view> s_views; // the views' arrays, kept from pass to pass
  pa_matcher m;
  m.views.swap(s_views);
  s_pa_make_views(m, blocks);
  opt_pa_occurrences_made = 0;
  opt_pa_steps_taken = 0;
  opt_pa_quiet_row_count = 0;
  opt_pa_twin_row_count = 0;
  size_t numbers = 0;
  for (const pa_block_view &v : m.views)
    numbers = std::max(numbers, static_cast<size_t>(v.number) + v.at.size());
  opt_pa_dictionary_start(numbers);
  for (const pa_block_view &v : m.views)
    opt_pa_dictionary_note_view(v);
  if (s_pairwise_search) {
    s_pa_pair_every_place(m);
  } else {
    pa_grams g;
    s_pa_make_grams(m, g);
    opt_pa_quiet_start(m, g, numbers);
    opt_pa_twins_start(g);
    pa_classes cl;
    opt_pa_make_classes(m, cl);
    s_pa_pair_runs_of_three(m, g, cl);
    opt_pa_twins_end();
    opt_pa_quiet_end();
  }
  opt_pa_classes_end();
  opt_pa_dictionary_end();
  m.views.swap(s_views);
}
