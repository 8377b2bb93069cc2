// The twin rows of the bounded comparisons of the search by runs of three:
// a row of A whose calls in a view B all changed nothing stands for the
// later rows of its triple in the same comparison, whose visits and calls
// are passed over while the dictionary stays as it was.
#include <algorithm>
#include <vector>

#include "optimize/optkr_pa_internal.h"

// A later row R of the triple agrees with its twin T for k keys (at most
// the longest run T met). A place of B that runs on past k with neither of
// them runs as far with both, and its call takes the same length: R's
// calls there change nothing when R's earliest items at the lengths up to
// what k allows are T's. The places where that may fail are R's
// exceptions, taken one by one:
// - those that run on past k with R or with T;
// - in A's own view, those nearer R or T than k, whose runs are cut back
//   before the other's start (R's and T's own places among them);
// - where the keys before R and T differ, the places whose key before is
//   one of them, for which R's walk counts where T's took the run from its
//   diagonal, or the other way round.
// The steps R's walks add are then T's, less T's at the exceptions and
// plus R's there; R is passed over only when its calls at the exceptions
// change nothing too.
namespace {
// A row with fewer places than this is visited: there is little to pass
// over.
constexpr int32_t PA_TWIN_LEAST_PLACES = 16;
// The most places one kind of exception may take before R is visited.
constexpr int32_t PA_TWIN_MOST_EXCEPTIONS = 16;

struct pa_twin {
  int32_t compare = -1; // the comparison it was noted in
  int32_t row = 0;
  int32_t most = 0; // the longest run of its places but its very own
  long long net = 0;
  long tick = 0; // occurrences made when it was noted
  pa_noop_note note;
};
} // namespace

// The number of triples, by triple its twin row (made at the first bounded
// comparison), the number of the current comparison, whether one of its
// rows was passed over, and the exceptions of the row being checked (places
// of the triples' index).
static size_t s_triples = 0;
static std::vector<pa_twin> s_twin_of_triple;
static int32_t s_compare = 0;
static bool s_passed_any = false;
static std::vector<int32_t> s_exceptions;

void opt_pa_twins_start(const pa_grams &g) {
  s_triples = g.by[2].first.size() - 1;
  s_twin_of_triple.clear();
  s_compare = 0;
  s_passed_any = false;
}

void opt_pa_twins_end() {
  std::vector<pa_twin>().swap(s_twin_of_triple);
  std::vector<int32_t>().swap(s_exceptions);
}

int32_t opt_pa_twins_compare() {
  if (s_twin_of_triple.empty())
    s_twin_of_triple.assign(s_triples, pa_twin{});
  s_passed_any = false;
  return ++s_compare;
}

bool opt_pa_twins_passed_any() { return s_passed_any; }

void opt_pa_twin_note(int32_t gram, size_t i, long long net, int32_t most, const pa_noop_note &note) {
  pa_twin &t = s_twin_of_triple[static_cast<size_t>(gram)];
  t.compare = s_compare;
  t.row = static_cast<int32_t>(i);
  t.most = most;
  t.net = net;
  t.tick = opt_pa_occurrences_made;
  t.note = note;
}

// The first place of [first, end) of an index, sorted by view and then
// position, at or after position `pos` of view `v`.
static int32_t s_pa_place_from(const pa_gram_index &ix, int32_t first, int32_t end, int32_t v, int32_t pos) {
  auto b = ix.places.begin();
  return static_cast<int32_t>(std::lower_bound(b + first, b + end, std::make_pair(v, pos),
                                               [](const pa_place &at, std::pair<int32_t, int32_t> key) {
                                                 return at.view != key.first ? at.view < key.first
                                                                             : at.pos < key.second;
                                               }) -
                              b);
}

// The places [*lo, *hi) of `gram` in view v; false when there are more
// than PA_TWIN_MOST_EXCEPTIONS.
static bool s_pa_few_places(const pa_gram_index &ix, int32_t gram, int32_t v, int32_t *lo, int32_t *hi) {
  int32_t first = ix.first[gram], end = ix.first[gram + 1];
  *lo = s_pa_place_from(ix, first, end, v, 0);
  *hi = s_pa_place_from(ix, *lo, end, v + 1, 0);
  return *hi - *lo <= PA_TWIN_MOST_EXCEPTIONS;
}

// Adds the row's place at position `pos` of B, if it has one.
static void s_pa_add_place_at(const pa_gram_index &ix, const pa_row &row, int32_t pos) {
  int32_t c = s_pa_place_from(ix, row.first, row.last, row.view, pos);
  if (c < row.last && ix.places[c].pos == pos)
    s_exceptions.push_back(c);
}

// Adds the row's places nearer position `at` than `k`; false when there
// are too many.
static bool s_pa_add_near(const pa_gram_index &ix, const pa_row &row, size_t at, size_t k) {
  int32_t from = static_cast<int32_t>(at >= k ? at - k + 1 : 0);
  int32_t c = s_pa_place_from(ix, row.first, row.last, row.view, from);
  for (int32_t n = 0; c < row.last && static_cast<size_t>(ix.places[c].pos) < at + k; c++, n++) {
    if (n == PA_TWIN_MOST_EXCEPTIONS)
      return false;
    s_exceptions.push_back(c);
  }
  return true;
}

// Adds the row's places whose key before is the one of position `at` of A,
// found as the places of A's triple there (one before theirs); false when
// there are too many.
static bool s_pa_add_after(const pa_gram_index &ix, const pa_block_view &A, size_t at, const pa_row &row) {
  int32_t lo, hi;
  if (!s_pa_few_places(ix, A.gram3[at], row.view, &lo, &hi))
    return false;
  for (int32_t c = lo; c < hi; c++)
    s_pa_add_place_at(ix, row, ix.places[c].pos + 1);
  return true;
}

// Adds the row's places that agree with the `length` keys of A from
// position s, found as the places of A's triple at their end; false when
// there are too many.
static bool s_pa_add_running_on(const pa_gram_index &ix, const pa_block_view &A, size_t s, size_t length,
                                const pa_block_view &B, const pa_row &row) {
  size_t shift = length - 3;
  int32_t lo, hi;
  if (!s_pa_few_places(ix, A.gram3[s + shift], row.view, &lo, &hi))
    return false;
  for (int32_t c = lo; c < hi; c++) {
    size_t end = static_cast<size_t>(ix.places[c].pos);
    if (end < shift)
      continue;
    size_t j = end - shift;
    if (std::equal(A.key.begin() + static_cast<long>(s), A.key.begin() + static_cast<long>(s + length),
                   B.key.begin() + static_cast<long>(j)))
      s_pa_add_place_at(ix, row, static_cast<int32_t>(j));
  }
  return true;
}

// The run of equal keys from position s of A and j of B, whose first three
// keys agree: a row's own place runs to the end of the view.
static size_t s_pa_run(const pa_block_view &A, size_t s, const pa_block_view &B, size_t j) {
  return A.block == B.block && j == s ? A.key.size() - s : opt_pa_run_from_three(A, s, B, j);
}

bool opt_pa_twin_passes_over(const pa_grams &g, const pa_block_view &A, const pa_block_view &B, const pa_row &row,
                             long long *net) {
  size_t i = static_cast<size_t>(row.row);
  const pa_twin &t = s_twin_of_triple[static_cast<size_t>(A.gram3[i])];
  if (t.compare != s_compare || t.tick != opt_pa_occurrences_made || row.last - row.first < PA_TWIN_LEAST_PLACES)
    return false;
  size_t na = A.key.size(), e = static_cast<size_t>(t.row);
  size_t most = std::min(static_cast<size_t>(t.most), na - i), k = 0;
  while (k < most && A.key[i + k] == A.key[e + k] && A.no_end[i + k] == A.no_end[e + k])
    k++;
  if (k < 3)
    return false;
  // Only places running on past k take longer matches.
  int32_t limit = A.end_at[i + k - 1] - static_cast<int32_t>(i) + 1;
  int32_t a_at = A.number + static_cast<int32_t>(i);
  for (int n = 0; n < t.note.lengths; n++)
    if (t.note.length[n] <= limit && opt_pa_serial_at(t.note.length[n], a_at) != t.note.serial[n])
      return false;
  const pa_gram_index &ix = g.by[2];
  s_exceptions.clear();
  if (A.block == B.block && (!s_pa_add_near(ix, row, i, k) || !s_pa_add_near(ix, row, e, k)))
    return false;
  int32_t before_r = A.key[i - 1]; // e is before i
  int32_t before_t = e > 0 ? A.key[e - 1] : -2;
  if (before_r != before_t &&
      (!s_pa_add_after(ix, A, i - 1, row) || (e > 0 && !s_pa_add_after(ix, A, e - 1, row))))
    return false;
  // Where R agrees with T one key past the longest run T met, no place but
  // T's own runs on past k with R: it would run that far with T too.
  bool r_runs_on = i + k < na && !(k == static_cast<size_t>(t.most) && A.key[i + k] == A.key[e + k]);
  if (r_runs_on && !s_pa_add_running_on(ix, A, i, k + 1, B, row))
    return false;
  if (k < static_cast<size_t>(t.most) && !s_pa_add_running_on(ix, A, e, k + 1, B, row))
    return false;
  std::sort(s_exceptions.begin(), s_exceptions.end());
  s_exceptions.erase(std::unique(s_exceptions.begin(), s_exceptions.end()), s_exceptions.end());
  long long steps = t.net;
  size_t nb = B.key.size();
  for (int32_t c : s_exceptions) {
    const pa_place &at = ix.places[static_cast<size_t>(c)];
    size_t j = static_cast<size_t>(at.pos);
    if (at.prev != before_t)
      steps -= static_cast<long long>(s_pa_run(A, e, B, j)) - 2;
    bool own = A.block == B.block && j == i;
    if (own)
      continue; // its key before is R's, and it makes no call
    size_t run = opt_pa_run_from_three(A, i, B, j);
    if (at.prev != before_r)
      steps += static_cast<long long>(run) - 2;
    if (run < 3 || j + 3 >= nb || A.word2[i])
      continue;
    long n = opt_pa_match_length(A, i, B, j, run);
    if (n == 0)
      continue;
    int32_t x = opt_pa_serial_at(n, a_at);
    if (x < 0 || x != opt_pa_serial_at(n, B.number + static_cast<int32_t>(j)))
      return false; // a call there would change the dictionary
  }
  *net = steps;
  s_passed_any = true;
  opt_pa_twin_row_count++;
  return true;
}
