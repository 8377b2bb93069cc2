// The quiet rows of the search by runs of three: a row of a view whose
// calls in the views after it all change nothing, but in a few views,
// stands for the later rows of its triple, whose calls are passed over but
// in those views while no occurrence of a length it met starts at a place
// of the triple.
#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "optimize/optkr_pa_internal.h"

// A call changes nothing when the earliest items of its length at its two
// starts are one item, and then it leaves everything as it was. A row of A
// whose places in the views after A all make such calls (as they are made,
// or checked again once A is done) becomes the quiet row of its triple.
// While no occurrence of a length it met starts at a place of the triple,
// a later view's row of that triple makes no-op calls too at every place
// that runs as far with both rows: it agrees with the quiet row for k keys
// and has the same earliest items at the lengths up to what k allows, and
// the places that run on past k with either row are exceptions, whose views
// are compared as usual. The later row's other calls in the views after
// its own are passed over; their steps are counted without them. A triple
// keeps several quiet rows, since its rows often run on in a few ways (to
// different ends of their views, say), and a later row may take any of
// them.
//
// A row whose calls changed the dictionary in a few views only (a block
// that ends its run short of the others', met once by every block before
// it) is a quiet row too, its no-op calls standing as above and those
// views joining the exceptions of a later row, which makes its own changes
// there. A change of a length that a no-op call took before it may have
// given the row's start an earlier item of that length, and then the note
// tells less than the calls after it did: such a row is not noted.
namespace {
constexpr int32_t PA_MOST_EXCEPTIONS = 16;
// A row with more views of exceptions than this is compared as usual. A
// view of exceptions is compared as usual too, which costs little beside
// the views passed over: blocks that share a run up to a literal byte of
// their own meet one such view for every 256 of them, by the row and by
// its quiet row, a few dozen in a long function. Looking at more places
// for them (the bound above) costs more than it saves.
constexpr size_t PA_MOST_EXCEPTION_VIEWS = 32;
// A row whose calls changed the dictionary more often than this is not
// checked again for becoming a quiet row. Nor is a row of a triple with
// this many quiet rows made by such checks since one last stood for a later
// row: a check walks every place of the triple after its view once more,
// which in a long function of much the same statements costs more than the
// rows it lets pass over save. Blocks alike up to a literal byte of their
// own change it once for each later block that shares the byte, one in 256:
// up to 16 in the 4,096 blocks that the views of exceptions allow for.
constexpr int32_t PA_MOST_CHANGES = 16;
constexpr int32_t PA_MOST_UNUSED_CHECKS = 1;
// The most quiet rows a triple keeps; a new one then takes the place of
// the one that stood for a later row least recently.
constexpr size_t PA_QUIET_ROWS = 16;
// The most views a row's calls that changed the dictionary may lie in for
// it to become a quiet row with those views kept as exceptions.
constexpr int PA_CHANGE_VIEWS = 4;

struct pa_quiet_row {
  int32_t view = -1; // -1: none
  int32_t from = 0;  // the views its note covers: [from, to)
  int32_t to = 0;
  int32_t row = 0;
  int32_t most = 0;     // the longest run met
  long tick = 0;        // occurrences made when what it met was so
  long used = 0;        // when it was noted or last stood for a later row
  bool checked = false; // made by a check once its view was done
  int lengths = 0;
  int32_t length[PA_NOTE_LENGTHS] = {};
  int32_t serial[PA_NOTE_LENGTHS] = {};
  // The views where its calls changed the dictionary, ascending: a later
  // row makes its calls there as usual.
  int change_views = 0;
  int32_t change_view[PA_CHANGE_VIEWS] = {};
};

// The calls of one row of A in the views after A, as they are made.
struct pa_row_note {
  bool quiet = true; // every call a no-op, with at most PA_NOTE_LENGTHS lengths
  bool fits = true;  // at most PA_NOTE_LENGTHS lengths
  bool any = false;  // a place in a view after A
  int32_t most = 0;
  int32_t changes = 0; // calls that were not no-ops
  int lengths = 0;
  int32_t length[PA_NOTE_LENGTHS] = {};
  int32_t serial[PA_NOTE_LENGTHS] = {};
  // Of the calls that were not no-ops: true while they lay in at most
  // PA_CHANGE_VIEWS views and none took a length that a no-op call took
  // before; then their views.
  bool changes_fit = true;
  int change_views = 0;
  int32_t change_view[PA_CHANGE_VIEWS] = {};
};

// The rows of the view A being compared: per row 0 (compared as usual),
// 1 (passed over by its quiet row) or 2 (passed over until an occurrence of
// a length it met started at a place of its triple), the views of its
// exceptions, the last view it was compared with, and its note.
struct pa_quiet_state {
  std::vector<char> quiet;
  std::vector<std::vector<int32_t>> exceptions;
  std::vector<int32_t> limit; // of a passed-over row: the longest length its calls may take
  // Of a passed-over row, the quiet row it went by (rows are noted only
  // once the view's calls are done).
  std::vector<const pa_quiet_row *> by;
  std::vector<int32_t> visited;
  std::vector<pa_row_note> notes;
  std::vector<std::pair<int32_t, int32_t>> watched; // (triple, row) of the passed-over rows, sorted
  std::vector<int32_t> pending;                     // rows to compare again from here on
  std::vector<int32_t> cursors;                     // the rows' cursors as the comparisons began
};
} // namespace

// By triple its quiet rows (kept for the pass) and a clock that orders
// their uses, by element number its triple (-1 for none), and by triple,
// and by triple and length, the count of occurrences made before the last
// one that started at one of its places in a view after the one being
// compared (-1 for none).
static std::vector<std::vector<pa_quiet_row>> s_quiet_of_triple;
static long s_quiet_clock = 0;
static std::vector<int32_t> s_triple_of_element;
static std::vector<long> s_last_push_of_triple;
// By triple the quiet rows made by checks since one of them last stood for
// a later row.
static std::vector<int32_t> s_unused_checks_of_triple;

namespace {
// By triple and length the count of occurrences made before the last push
// at one of the triple's places in a view after the one being compared: an
// open-addressed table at most half full (an all-ones key, never made of a
// triple and a length, marks an empty slot). Pushes come by the tens of
// thousands, and a table of nodes would allocate one for each new pair.
struct pa_push_table {
  std::vector<uint64_t> keys;
  std::vector<int32_t> ticks;
  size_t used = 0;
  int shift = 64;
};
} // namespace

constexpr uint64_t PA_NO_PUSH = ~uint64_t{0};
constexpr size_t PA_FIRST_PUSH_SLOTS = 256;

static pa_push_table s_last_push_at;

// The slot of `key`: its own or the empty one where it would go.
static size_t s_pa_push_slot(const pa_push_table &t, uint64_t key) {
  size_t mask = t.keys.size() - 1;
  size_t s = opt_pa_home_slot(key, t.shift);
  while (t.keys[s] != key && t.keys[s] != PA_NO_PUSH)
    s = (s + 1) & mask;
  return s;
}

// Empties the table, with room for `capacity` slots (a power of two).
static void s_pa_push_reset(pa_push_table &t, size_t capacity) {
  t.keys.assign(capacity, PA_NO_PUSH);
  t.ticks.assign(capacity, 0);
  t.used = 0;
  t.shift = opt_pa_table_shift(capacity);
}

static void s_pa_push_set(pa_push_table &t, uint64_t key, long tick) {
  size_t s = s_pa_push_slot(t, key);
  if (t.keys[s] == PA_NO_PUSH) {
    if (2 * (t.used + 1) > t.keys.size()) {
      pa_push_table old;
      std::swap(old, t);
      s_pa_push_reset(t, 2 * old.keys.size());
      for (size_t k = 0; k < old.keys.size(); k++)
        if (old.keys[k] != PA_NO_PUSH) {
          size_t to = s_pa_push_slot(t, old.keys[k]);
          t.keys[to] = old.keys[k];
          t.ticks[to] = old.ticks[k];
          t.used++;
        }
      s = s_pa_push_slot(t, key);
    }
    t.keys[s] = key;
    t.used++;
  }
  t.ticks[s] = static_cast<int32_t>(tick);
}

// The tick set for `key`, or -1 for none.
static long s_pa_push_get(const pa_push_table &t, uint64_t key) {
  size_t s = s_pa_push_slot(t, key);
  return t.keys[s] == PA_NO_PUSH ? -1 : t.ticks[s];
}

// A filter of the triples of the rows of s_quiet.watched: the bit of each
// (its number modulo the filter's bits) is set, so that a push at a triple
// no row watches mostly skips the search of the list. Its size is fixed,
// whatever the count of triples.
constexpr uint32_t PA_WATCH_FILTER_BITS = 4096;
static uint64_t s_watch_filter[PA_WATCH_FILTER_BITS / 64];

static uint64_t &s_pa_watch_word(int32_t triple) {
  return s_watch_filter[(static_cast<uint32_t>(triple) % PA_WATCH_FILTER_BITS) / 64];
}

static uint64_t s_pa_watch_bit(int32_t triple) { return uint64_t{1} << (static_cast<uint32_t>(triple) % 64); }

// The number of the first element after the view being compared.
static int32_t s_later_views_from = 0;
static pa_quiet_state s_quiet;

static uint64_t s_pa_triple_length(int32_t triple, int32_t length) {
  return static_cast<uint64_t>(static_cast<uint32_t>(triple)) << 32 | static_cast<uint32_t>(length);
}

// Forgets the watched rows (their list is emptied after this).
static void s_pa_unwatch_rows() {
  for (const auto &w : s_quiet.watched)
    s_pa_watch_word(w.first) = 0;
}

// The steps of the last row of a view A count the places of its triple
// that the triple of A's last three keys follows, one by one where the
// places in the views compared are few. A long function of a few kinds of
// block has a view's last triple in every later block of its kind, and
// each of those views asks again: for a triple of many places, the views
// of its places from the first view that asks on, by the triple after each
// place (ascending), and by triple whether those were made.
constexpr int32_t PA_FEW_LAST_PLACES = 64;
static std::unordered_map<uint64_t, std::vector<int32_t>> s_followed_by;
static std::vector<char> s_followed_made;

static uint64_t s_pa_triple_pair(int32_t triple, int32_t next) {
  return static_cast<uint64_t>(static_cast<uint32_t>(triple)) << 32 | static_cast<uint32_t>(next);
}

static bool s_pa_quiet_has_length(const pa_quiet_row &q, int32_t length) {
  return std::find(q.length, q.length + q.lengths, length) != q.length + q.lengths;
}

// The pushes of elements numbered below it need no note: none when there
// are no triples, those before the views after the one being compared
// while no row is watched, none below the least number else.
int32_t opt_pa_note_push_from = INT32_MAX;

static void s_pa_set_note_push_from() {
  opt_pa_note_push_from = s_triple_of_element.empty() ? INT32_MAX
                          : s_quiet.watched.empty()   ? s_later_views_from
                                                      : INT32_MIN;
}

void opt_pa_note_push_at(int32_t index, long length) {
  if (s_triple_of_element.empty())
    return;
  int32_t t = s_triple_of_element[static_cast<size_t>(index)];
  if (t < 0)
    return;
  // A row goes by a quiet row only for its calls in the views after its
  // own, so pushes within the view being compared (or before it) never
  // touch what a later view's row would go by.
  if (index >= s_later_views_from) {
    s_last_push_of_triple[static_cast<size_t>(t)] = opt_pa_occurrences_made;
    s_pa_push_set(s_last_push_at, s_pa_triple_length(t, static_cast<int32_t>(length)), opt_pa_occurrences_made);
  }
  if (!(s_pa_watch_word(t) & s_pa_watch_bit(t)))
    return;
  auto at = std::lower_bound(s_quiet.watched.begin(), s_quiet.watched.end(), std::make_pair(t, int32_t{-1}));
  for (; at != s_quiet.watched.end() && at->first == t; ++at) {
    size_t row = static_cast<size_t>(at->second);
    if (s_quiet.quiet[row] == 1 && length <= s_quiet.limit[row] &&
        s_pa_quiet_has_length(*s_quiet.by[row], static_cast<int32_t>(length))) {
      s_quiet.quiet[row] = 2;
      s_quiet.pending.push_back(at->second);
    }
  }
}

// Sets up the tables of quiet rows for the views' triples.
void opt_pa_quiet_start(const pa_matcher &m, const pa_grams &g, size_t numbers) {
  size_t triples = g.by[2].first.size() - 1;
  s_quiet_of_triple.assign(triples, {});
  s_quiet_clock = 0;
  s_last_push_of_triple.assign(triples, -1);
  s_unused_checks_of_triple.assign(triples, 0);
  s_pa_push_reset(s_last_push_at, PA_FIRST_PUSH_SLOTS);
  s_followed_by.clear();
  s_followed_made.assign(triples, 0);
  s_triple_of_element.assign(numbers, -1);
  for (const pa_block_view &v : m.views)
    if (v.key.size() >= 4)
      for (size_t p = 0; p + 2 < v.key.size(); p++)
        s_triple_of_element[static_cast<size_t>(v.number) + p] = v.gram3[p];
  s_pa_set_note_push_from();
}

void opt_pa_quiet_view(const pa_block_view &A) {
  s_later_views_from = A.number + static_cast<int32_t>(A.at.size());
  s_pa_set_note_push_from();
}

void opt_pa_quiet_end() {
  std::vector<std::vector<pa_quiet_row>>().swap(s_quiet_of_triple);
  std::vector<int32_t>().swap(s_triple_of_element);
  std::vector<long>().swap(s_last_push_of_triple);
  std::vector<int32_t>().swap(s_unused_checks_of_triple);
  s_last_push_at = pa_push_table{};
  s_pa_unwatch_rows();
  std::unordered_map<uint64_t, std::vector<int32_t>>().swap(s_followed_by);
  std::vector<char>().swap(s_followed_made);
  s_quiet = pa_quiet_state{};
  s_pa_set_note_push_from();
}

// Records a no-op call of length n whose starts' earliest item is `serial`.
static void s_pa_note_noop(pa_row_note &note, int32_t n, int32_t serial) {
  if (!opt_pa_note_length(note.lengths, note.length, note.serial, n, serial))
    note.fits = false;
}

// Records a call of length n in view b that changed the dictionary. Once a
// no-op call took the length, such a call may give the row's start an
// earlier item of it, and the no-op calls after it go by that item rather
// than the one noted. (Before, the no-op calls all go by the item the
// changes left.)
static void s_pa_note_change(pa_row_note &note, int32_t b, int32_t n) {
  note.quiet = false;
  note.changes++;
  if (!note.changes_fit)
    return;
  if (std::find(note.length, note.length + note.lengths, n) != note.length + note.lengths) {
    note.changes_fit = false;
    return;
  }
  if (note.change_views > 0 && note.change_view[note.change_views - 1] == b)
    return; // the views come in order
  if (note.change_views == PA_CHANGE_VIEWS) {
    note.changes_fit = false;
    return;
  }
  note.change_view[note.change_views++] = b;
}

// Adds to `views` those of the places, in views after a, that agree with
// the `length` keys of view v from position i; false when there are more
// than PA_MOST_EXCEPTIONS places to look at.
static bool s_pa_places_running_on(pa_matcher &m, pa_grams &g, size_t a, size_t lo, size_t hi, size_t v, size_t i,
                                   size_t length, std::vector<int32_t> *views) {
  const pa_block_view &V = m.views[v];
  size_t shift = length - 3;
  pa_gram_index &ix = g.by[2];
  int32_t gram = V.gram3[i + shift];
  int32_t left = opt_pa_places_from(ix, gram, a);
  if (left > PA_MOST_EXCEPTIONS)
    return false;
  for (int32_t c = ix.cursor[gram], end = c + left; c < end; c++) {
    const pa_place &at = ix.places[c];
    if (static_cast<size_t>(at.view) < lo || static_cast<size_t>(at.view) >= hi ||
        static_cast<size_t>(at.pos) < shift)
      continue;
    const pa_block_view &B = m.views[static_cast<size_t>(at.view)];
    size_t j = static_cast<size_t>(at.pos) - shift;
    if (std::equal(V.key.begin() + static_cast<long>(i), V.key.begin() + static_cast<long>(i + length),
                   B.key.begin() + static_cast<long>(j)))
      views->push_back(at.view);
  }
  return true;
}

// True when row i of view a may pass over its calls in the views after
// its own by the quiet row q of its triple, but for the views in
// `exceptions`: the row agrees with the quiet row for k keys (at most the
// longest run that row met), so that every place in those views runs as
// far with both unless it runs on past k with either of them; those places
// are the exceptions. The calls of the others take lengths up to `*limit`,
// whose earliest items must be those the quiet row met.
static bool s_pa_row_stays_quiet_by(pa_matcher &m, pa_grams &g, size_t a, size_t i, size_t lo, size_t hi,
                                    const pa_quiet_row &q, std::vector<int32_t> *exceptions, int32_t *limit) {
  const pa_block_view &A = m.views[a];
  int32_t t = A.gram3[i];
  if (q.view < 0 || static_cast<size_t>(q.view) >= a || static_cast<size_t>(q.from) > lo ||
      static_cast<size_t>(q.to) < hi)
    return false;
  const pa_block_view &E = m.views[static_cast<size_t>(q.view)];
  size_t na = A.key.size(), ne = E.key.size(), e = static_cast<size_t>(q.row);
  size_t most = std::min(static_cast<size_t>(q.most), na - i);
  // The keys first, then the ends over the keys that agree: those mostly
  // agree too, which one comparison of the bytes settles. The first three
  // keys are the triple's in both.
  size_t k = std::min<size_t>(3, most);
  const int32_t *a_key = A.key.data() + i, *e_key = E.key.data() + e;
  while (k < most && a_key[k] == e_key[k])
    k++;
  const char *a_end = A.no_end.data() + i, *e_end = E.no_end.data() + e;
  if (std::memcmp(a_end, e_end, k) != 0) {
    size_t agree = 0;
    while (a_end[agree] == e_end[agree])
      agree++;
    k = agree;
  }
  if (k < 3)
    return false;
  *limit = A.end_at[i + k - 1] - static_cast<int32_t>(i) + 1;
  bool pushed = s_last_push_of_triple[static_cast<size_t>(t)] >= q.tick;
  for (int n = 0; n < q.lengths; n++) {
    if (q.length[n] > *limit)
      continue; // only places running on past k take it
    if (pushed) {
      if (s_pa_push_get(s_last_push_at, s_pa_triple_length(t, q.length[n])) >= q.tick)
        return false;
    }
    if (opt_pa_serial_at(q.length[n], A.number + static_cast<int32_t>(i)) != q.serial[n])
      return false;
  }
  exceptions->clear();
  // Where A agrees with the quiet row one key past the longest run that
  // row met, no place runs on past k with A: it would run that far with
  // the quiet row too.
  bool a_runs_on = i + k < na &&
                   !(k == static_cast<size_t>(q.most) && e + k < ne && A.key[i + k] == E.key[e + k]);
  if (a_runs_on && !s_pa_places_running_on(m, g, a, lo, hi, a, i, k + 1, exceptions))
    return false;
  if (k < static_cast<size_t>(q.most) && e + k < ne &&
      !s_pa_places_running_on(m, g, a, lo, hi, static_cast<size_t>(q.view), e, k + 1, exceptions))
    return false;
  for (int c = 0; c < q.change_views; c++)
    if (static_cast<size_t>(q.change_view[c]) >= lo && static_cast<size_t>(q.change_view[c]) < hi)
      exceptions->push_back(q.change_view[c]);
  std::sort(exceptions->begin(), exceptions->end());
  exceptions->erase(std::unique(exceptions->begin(), exceptions->end()), exceptions->end());
  return exceptions->size() <= PA_MOST_EXCEPTION_VIEWS;
}

// True when row i of view a may pass over its calls in the views after
// its own by one of the quiet rows of its triple (see
// s_pa_row_stays_quiet_by); `*by` is that one.
static bool s_pa_row_stays_quiet(pa_matcher &m, pa_grams &g, size_t a, size_t i, size_t lo, size_t hi,
                                 std::vector<int32_t> *exceptions, int32_t *limit, const pa_quiet_row **by) {
  for (pa_quiet_row &q : s_quiet_of_triple[static_cast<size_t>(m.views[a].gram3[i])])
    if (s_pa_row_stays_quiet_by(m, g, a, i, lo, hi, q, exceptions, limit)) {
      q.used = ++s_quiet_clock;
      if (q.checked)
        s_unused_checks_of_triple[static_cast<size_t>(m.views[a].gram3[i])] = 0;
      *by = &q;
      return true;
    }
  return false;
}

// Records the row `i` of view `a` whose calls in the views [from, to)
// changed nothing, under its three keys `gram`, with what `note` saw of
// them and the count of occurrences made when it was noted; `checked` when
// a check after its view's calls found it so.
static void s_pa_record_quiet(int32_t gram, size_t a, size_t from, size_t to, size_t i, const pa_row_note &note,
                              long tick, bool checked) {
  std::vector<pa_quiet_row> &rows = s_quiet_of_triple[static_cast<size_t>(gram)];
  pa_quiet_row &q = rows.size() < PA_QUIET_ROWS
                        ? rows.emplace_back()
                        : *std::min_element(rows.begin(), rows.end(),
                                            [](const pa_quiet_row &x, const pa_quiet_row &y) {
                                              return x.used < y.used;
                                            });
  q.used = ++s_quiet_clock;
  q.checked = checked;
  q.view = static_cast<int32_t>(a);
  q.from = static_cast<int32_t>(from);
  q.to = static_cast<int32_t>(to);
  q.row = static_cast<int32_t>(i);
  q.most = note.most;
  q.tick = tick;
  q.lengths = note.lengths;
  std::copy(note.length, note.length + note.lengths, q.length);
  std::copy(note.serial, note.serial + note.lengths, q.serial);
  q.change_views = note.quiet ? 0 : note.change_views;
  std::copy(note.change_view, note.change_view + q.change_views, q.change_view);
}

// After A's calls: when every place of row i in the views after A would
// now make a no-op call, the row becomes the quiet row of its triple, with
// the lengths and earliest items met and the longest run.
static void s_pa_check_quiet(pa_matcher &m, pa_grams &g, size_t a, size_t i, size_t lo, size_t hi) {
  const pa_block_view &A = m.views[a];
  pa_gram_index &ix = g.by[2];
  int32_t gram = A.gram3[i];
  int32_t left = opt_pa_places_from(ix, gram, a);
  bool enter = !A.word2[i];
  int32_t a_at = A.number + static_cast<int32_t>(i);
  pa_row_note note;
  for (int32_t c = ix.cursor[gram], end = c + left; c < end; c++) {
    const pa_place &at = ix.places[c];
    if (static_cast<size_t>(at.view) < lo || static_cast<size_t>(at.view) >= hi)
      continue;
    const pa_block_view &B = m.views[static_cast<size_t>(at.view)];
    size_t j = static_cast<size_t>(at.pos), nb = B.key.size();
    size_t r = opt_pa_run_from_three(A, i, B, j);
    note.any = true;
    note.most = std::max(note.most, static_cast<int32_t>(r));
    if (j + 3 >= nb || !enter || B.word2[j])
      continue;
    long n = static_cast<long>(A.end_at[i + r - 1]) - static_cast<long>(i) + 1;
    if (n < 3)
      continue;
    int32_t x = opt_pa_serial_at(n, a_at);
    if (x < 0 || x != opt_pa_serial_at(n, B.number + static_cast<int32_t>(j)))
      return;
    s_pa_note_noop(note, static_cast<int32_t>(n), x);
    if (!note.fits)
      return;
  }
  if (!note.any)
    return;
  s_unused_checks_of_triple[static_cast<size_t>(gram)]++;
  s_pa_record_quiet(gram, a, lo, hi, i, note, opt_pa_occurrences_made, true);
}

namespace {
// What the visits of A's rows read of A and of the view B being visited,
// taken out of the views once: a long function's blocks are short, and
// the rows of A met in one view mostly hold a single place, so reading
// them again for every row costs more than the places themselves.
struct pa_visit_of_a {
  const pa_block_view *view;
  size_t na;
  const int32_t *key;
  const char *word2;
  const int32_t *end_at;
  int32_t number;
  int32_t *run_end;
  const pa_place *places;
};
struct pa_visit_of_b {
  const pa_block_view *view = nullptr;
  int32_t b = -1;
  size_t nb = 0;
  const int32_t *key = nullptr;
  const char *word2 = nullptr;
  int32_t number = 0;
  bool same = false;
};
} // namespace

// Visits the places of one row of A in view b as s_pa_visit_triples does,
// entering the matches at once as s_pa_enter_pair would, and notes for the quiet rows what the
// calls in views after A do. `cached` tells whether the row before was
// visited in b, so that a place continuing its diagonal may take the run
// from there. `plain` for a row that enters its matches (no second word)
// in a view other than A, as nearly all are: its checks of the rare cases
// then fall away. True when it entered a match.
template <bool plain>
[[gnu::always_inline]] static inline bool s_pa_visit_places(const pa_visit_of_a &va, const pa_visit_of_b &vb,
                                                            const pa_row &row, bool cached, pa_row_note &note) {
  size_t na = va.na, nb = vb.nb;
  size_t i = static_cast<size_t>(row.row);
  // The key before a place continuing the diagonal of the row before: none
  // (no place's key before is below -1) unless that row was visited in b.
  int32_t continued = !cached ? -3 : i > 0 ? va.key[i - 1] : -2;
  // The diagonal of position j of B: its entry of run_end.
  int32_t *diagonal = va.run_end + (na - 1 - i);
  bool entered = false;
  bool enter = plain || !va.word2[i], same = !plain && vb.same;
  int32_t a_at = va.number + static_cast<int32_t>(i);
  const int32_t *from_a = va.key + i;
  const int32_t *end_at = va.end_at + i;
  size_t a_left = na - i;
  int32_t most = 0;
  for (int32_t p = row.first; p < row.last; p++) {
    const pa_place &at = va.places[p];
    size_t j = static_cast<size_t>(at.pos);
    int32_t run;
    if (at.prev == continued) {
      run = diagonal[j] - static_cast<int32_t>(i);
    } else {
      // The first three keys agree; the walk goes to the end of either view.
      const int32_t *from_b = vb.key + j;
      size_t walk = std::min(a_left, nb - j), r = 3;
      while (r < walk && from_a[r] == from_b[r])
        r++;
      run = static_cast<int32_t>(r);
      diagonal[j] = static_cast<int32_t>(i + r);
    }
    most = std::max(most, run);
    if (run < 3 || j + 3 >= nb || !enter || vb.word2[j] || (same && j == i))
      continue;
    size_t cut = static_cast<size_t>(run);
    if (same)
      cut = std::min(cut, i < j ? j - i : i - j);
    if (cut == 0)
      continue;
    long n = static_cast<long>(end_at[cut - 1]) - static_cast<long>(i) + 1;
    if (n < 3)
      continue;
    int32_t x = opt_pa_serial_at(n, a_at);
    int32_t y = opt_pa_serial_at(n, vb.number + static_cast<int32_t>(j));
    if (x == y && x >= 0) {
      if (!same)
        s_pa_note_noop(note, static_cast<int32_t>(n), x);
      continue;
    }
    if (!same)
      s_pa_note_change(note, vb.b, static_cast<int32_t>(n));
    opt_pa_add_match_to_dictionary(n, *va.view, i, *vb.view, j, x, y);
    entered = true;
  }
  if (!same && row.first < row.last) {
    note.any = true;
    note.most = std::max(note.most, most);
  }
  return entered;
}

[[gnu::always_inline]] static inline bool s_pa_visit_noting(const pa_visit_of_a &va, const pa_visit_of_b &vb,
                                                            const pa_row &row, bool cached, pa_row_note &note) {
  if (!vb.same && !va.word2[row.row]) [[likely]]
    return s_pa_visit_places<true>(va, vb, row, cached, note);
  return s_pa_visit_places<false>(va, vb, row, cached, note);
}

static void s_pa_view_places(const pa_gram_index &ix, int32_t first, int32_t end, int32_t v, int32_t *lo,
                             int32_t *hi);

// The first of the places [first, end) of a gram in view v or after it.
static int32_t s_pa_first_place_from(const pa_gram_index &ix, int32_t first, int32_t end, int32_t v) {
  auto b = ix.places.begin();
  return static_cast<int32_t>(
      std::lower_bound(b + first, b + end, v, [](const pa_place &at, int32_t view) { return at.view < view; }) -
      b);
}

// The steps that the walks of A's rows add when A is compared with the
// views from `from` on at once: each diagonal run of equal keys counts its
// length less 2 from its first place, which is one for each of its places
// but where a run goes on past A's last row; so one per place of every row
// but the last, whose places count their runs less 2. The places of row i
// in those views are [before[i], after[i]): the rows' cursors as the
// comparisons began and as they ended.
static long long s_pa_walked_steps(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to,
                                   const int32_t *before, const int32_t *after) {
  const pa_block_view &A = m.views[a];
  pa_gram_index &ix = g.by[2];
  long long walked = 0;
  for (size_t i = 0; i < starts; i++)
    walked += 3 * static_cast<long long>(after[i] - before[i]);
  // A run from the last row stops at A's end: it is 4 keys long where the
  // triple after the place's is A's last triple, else 3.
  size_t last = starts - 1;
  int32_t gram = A.gram3[last], next = A.gram3[last + 1];
  int32_t first = before[last], end = after[last];
  opt_pa_places_from(ix, gram, a);
  if (end - first < PA_FEW_LAST_PLACES) {
    for (int32_t c = first; c < end; c++) {
      const pa_place &at = ix.places[c];
      walked += m.views[static_cast<size_t>(at.view)].gram3[static_cast<size_t>(at.pos) + 1] == next;
    }
    return walked;
  }
  if (!s_followed_made[static_cast<size_t>(gram)]) {
    // Views after A ending in the same four keys ask for the views from
    // theirs on.
    s_followed_made[static_cast<size_t>(gram)] = 1;
    for (int32_t c = ix.cursor[gram]; c < ix.first[gram + 1]; c++) {
      const pa_place &at = ix.places[c];
      int32_t after = m.views[static_cast<size_t>(at.view)].gram3[static_cast<size_t>(at.pos) + 1];
      if (after >= 0)
        s_followed_by[s_pa_triple_pair(gram, after)].push_back(at.view);
    }
  }
  auto views = s_followed_by.find(s_pa_triple_pair(gram, next));
  if (views != s_followed_by.end()) {
    const std::vector<int32_t> &v = views->second;
    walked += std::lower_bound(v.begin(), v.end(), static_cast<int32_t>(to)) -
              std::lower_bound(v.begin(), v.end(), static_cast<int32_t>(from));
  }
  return walked;
}

// The places [*lo, *hi) of view v among the places [first, end) of a gram.
static void s_pa_view_places(const pa_gram_index &ix, int32_t first, int32_t end, int32_t v, int32_t *lo,
                             int32_t *hi) {
  auto b = ix.places.begin();
  *lo = s_pa_first_place_from(ix, first, end, v);
  *hi = static_cast<int32_t>(
      std::upper_bound(b + *lo, b + end, v, [](int32_t view, const pa_place &at) { return view < at.view; }) - b);
}

// Appends to `out` the rows of row i for the views [v0, v1) of its places
// from `c` to `end`; returns where those of v1 on begin.
static int32_t s_pa_rows_of_row(const pa_gram_index &ix, int32_t i, int32_t c, int32_t end, size_t v1,
                                std::vector<pa_row> &out) {
  const pa_place *places = ix.places.data();
  while (c < end) {
    int32_t v = places[c].view, q = c + 1;
    if (static_cast<size_t>(v) >= v1)
      break;
    // A view holds one place of the row mostly.
    if (q < end && places[q].view == v) {
      while (q < end && q < c + 8 && places[q].view == v)
        q++;
      if (q < end && places[q].view == v)
        q = static_cast<int32_t>(
            std::upper_bound(places + q, places + end, v,
                             [](int32_t view, const pa_place &at) { return view < at.view; }) -
            places);
    }
    out.push_back({v, i, c, q});
    c = q;
  }
  return c;
}

static bool s_pa_row_before(const pa_row &x, const pa_row &y) {
  return x.view != y.view ? x.view < y.view : x.row < y.row;
}

// The rows of the triples of A for the views [b0, b1) in order of view and
// then row: all of those of the rows compared as usual, of a passed-over
// row those of A itself and of its exceptions' views.
static void s_pa_quiet_rows_of_window(pa_grams &g, const pa_block_view &A, size_t a, size_t starts, size_t b0,
                                      size_t b1) {
  const pa_gram_index &ix = g.by[2];
  pa_gram_rows &r = g.rows[2];
  r.found.clear();
  for (size_t i = 0; i < starts; i++) {
    int32_t c = r.cursor[i];
    int32_t end = ix.first[A.gram3[i] + 1];
    if (s_quiet.quiet[i] != 1) {
      r.cursor[i] = s_pa_rows_of_row(ix, static_cast<int32_t>(i), c, end, b1, r.found);
      continue;
    }
    auto add_view = [&](int32_t v) {
      int32_t lo, hi;
      s_pa_view_places(ix, c, end, v, &lo, &hi);
      if (lo < hi)
        r.found.push_back({v, static_cast<int32_t>(i), lo, hi});
    };
    if (a >= b0 && a < b1)
      add_view(static_cast<int32_t>(a));
    for (int32_t v : s_quiet.exceptions[i])
      if (static_cast<size_t>(v) >= b0 && static_cast<size_t>(v) < b1)
        add_view(v);
    r.cursor[i] = s_pa_first_place_from(ix, c, end, static_cast<int32_t>(b1));
  }
  if (r.found.size() * 8 < b1 - b0) {
    std::sort(r.found.begin(), r.found.end(), s_pa_row_before);
    r.rows.swap(r.found);
    return;
  }
  // Many rows: a counting sort by view keeps the rows' order within each.
  r.view_rows.assign(b1 - b0 + 1, 0);
  for (const pa_row &row : r.found)
    r.view_rows[static_cast<size_t>(row.view) - b0 + 1]++;
  for (size_t k = 1; k < r.view_rows.size(); k++)
    r.view_rows[k] += r.view_rows[k - 1];
  r.rows.resize(r.found.size());
  for (const pa_row &row : r.found)
    r.rows[r.view_rows[static_cast<size_t>(row.view) - b0]++] = row;
}

// The rows of a row that was passed over until now, from the row `at` on
// within the views before b1: those of views it did not compare already.
static void s_pa_rows_again(pa_grams &g, const pa_block_view &A, size_t a, int32_t i, const pa_row &at, size_t b1,
                            std::vector<pa_row> &out) {
  const pa_gram_index &ix = g.by[2];
  int32_t gram = A.gram3[static_cast<size_t>(i)];
  int32_t lo, hi;
  s_pa_view_places(ix, ix.first[gram], ix.first[gram + 1], at.view, &lo, &hi);
  std::vector<pa_row> rows;
  s_pa_rows_of_row(ix, i, lo, ix.first[gram + 1], b1, rows);
  const std::vector<int32_t> &done = s_quiet.exceptions[static_cast<size_t>(i)];
  for (const pa_row &row : rows) {
    if (static_cast<size_t>(row.view) == a || std::find(done.begin(), done.end(), row.view) != done.end())
      continue;
    if (row.view == at.view && row.row <= at.row)
      continue; // its calls there came before the occurrence
    out.push_back(row);
  }
}

// Compares A with the views [from, to) at once (A's own function's from A
// on, or those after it), where matching cannot reach its bounds, passing
// over the rows that stay quiet in the views after A; returns what the
// walks add to the steps. The rows' cursors of the triples stand at `from`.
// The occurrences made when the comparisons of the current A at once began.
static long s_unbounded_tick = 0;

void opt_pa_unbounded_start(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to) {
  const pa_block_view &A = m.views[a];
  s_unbounded_tick = opt_pa_occurrences_made;
  pa_quiet_state &st = s_quiet;
  st.quiet.assign(starts, 0);
  st.limit.assign(starts, 0);
  st.by.assign(starts, nullptr);
  st.visited.assign(starts, -1);
  st.notes.assign(starts, pa_row_note{});
  if (st.exceptions.size() < starts)
    st.exceptions.resize(starts);
  s_pa_unwatch_rows();
  st.watched.clear();
  st.pending.clear();
  for (size_t i = 0; i < starts; i++)
    if (s_pa_row_stays_quiet(m, g, a, i, std::max(from, a + 1), to, &st.exceptions[i], &st.limit[i], &st.by[i])) {
      st.quiet[i] = 1;
      opt_pa_quiet_row_count++;
      st.watched.emplace_back(A.gram3[i], static_cast<int32_t>(i));
      s_pa_watch_word(A.gram3[i]) |= s_pa_watch_bit(A.gram3[i]);
    }
  std::sort(st.watched.begin(), st.watched.end());
  s_pa_set_note_push_from();
}

namespace {
// The visits of the rows of one A: what they read of A and of the view
// last visited, by row of A the view it was last visited in, and its note.
struct pa_visits {
  pa_visit_of_a a;
  pa_visit_of_b b;
  const pa_block_view *views;
  size_t a_view;
  int32_t *visited;
  pa_row_note *notes;
};
} // namespace

// The visit of a row that s_pa_visit_one does not take, out of line so
// that the loop of the common rows keeps its values in registers.
[[gnu::noinline]] static bool s_pa_visit_other(const pa_visit_of_a &va, const pa_visit_of_b &vb,
                                               const pa_row &row, bool cached, pa_row_note &note) {
  return s_pa_visit_noting(va, vb, row, cached, note);
}

// The visit of a row of a single place in a view other than A: nearly
// every row of a long function. It makes the calls of s_pa_visit_places
// for that one place; a second word of A (`enter` false) makes none.
[[gnu::always_inline]] static inline bool s_pa_visit_one(const pa_visit_of_a &va, const pa_visit_of_b &vb,
                                                         size_t i, const pa_place &at, bool cached, bool enter,
                                                         pa_row_note &note) {
  size_t j = static_cast<size_t>(at.pos);
  int32_t *diagonal = va.run_end + (va.na - 1 - i);
  int32_t run;
  // A place continuing the diagonal of the row before, visited in b: no
  // place's key before is below -1, and row 0 continues none.
  if (cached && at.prev == va.key[i - 1]) {
    run = diagonal[j] - static_cast<int32_t>(i);
  } else {
    const int32_t *from_a = va.key + i, *from_b = vb.key + j;
    size_t walk = std::min(va.na - i, vb.nb - j), r = 3;
    while (r < walk && from_a[r] == from_b[r])
      r++;
    run = static_cast<int32_t>(r);
    diagonal[j] = static_cast<int32_t>(i + r);
  }
  note.any = true;
  note.most = std::max(note.most, run);
  if (run < 3 || j + 3 >= vb.nb || !enter || vb.word2[j])
    return false;
  long n = static_cast<long>(va.end_at[i - 1 + static_cast<size_t>(run)]) - static_cast<long>(i) + 1;
  if (n < 3)
    return false;
  int32_t x = opt_pa_serial_at(n, va.number + static_cast<int32_t>(i));
  int32_t y = opt_pa_serial_at(n, vb.number + static_cast<int32_t>(j));
  if (x == y && x >= 0) {
    s_pa_note_noop(note, static_cast<int32_t>(n), x);
    return false;
  }
  s_pa_note_change(note, vb.b, static_cast<int32_t>(n));
  opt_pa_add_match_to_dictionary(n, *va.view, i, *vb.view, j, x, y);
  return true;
}

// True when the row entered a match.
[[gnu::always_inline]] static inline bool s_pa_visit_row(const pa_visit_of_a &va, pa_visit_of_b &vb,
                                                         const pa_visits &v, const pa_row &row) {
  size_t i = static_cast<size_t>(row.row);
  if (row.view != vb.b) {
    const pa_block_view &B = v.views[static_cast<size_t>(row.view)];
    vb = {&B,
          row.view,
          B.at.size(),
          B.key.data(),
          B.word2.data(),
          B.number,
          static_cast<size_t>(row.view) == v.a_view};
  }
  bool cached = i > 0 && v.visited[i - 1] == row.view;
  v.visited[i] = row.view;
  if (row.last == row.first + 1 && !vb.same) [[likely]]
    return s_pa_visit_one(va, vb, i, va.places[row.first], cached, !va.word2[i], v.notes[i]);
  return s_pa_visit_other(va, vb, row, cached, v.notes[i]);
}

// Visits the rows [r, end) until one leaves rows to compare again; returns
// the row after that one, or `end`. Out of line, so that its loop keeps
// what it reads in registers.
[[gnu::noinline]] static const pa_row *s_pa_visit_rows(pa_visits &v, const pa_row *r, const pa_row *end) {
  const std::vector<int32_t> &pending = s_quiet.pending;
  pa_visit_of_a va = v.a;
  pa_visit_of_b vb = v.b;
  // Only an occurrence made leaves rows to compare again.
  while (r < end) {
    if (s_pa_visit_row(va, vb, v, *r++) && !pending.empty()) [[unlikely]]
      break;
  }
  v.b = vb;
  return r;
}

long long opt_pa_unbounded_compare(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to) {
  const pa_block_view &A = m.views[a];
  pa_quiet_state &st = s_quiet;
  st.cursors.assign(g.rows[2].cursor.begin(), g.rows[2].cursor.begin() + static_cast<long>(starts));
  pa_visits v{{&A, A.at.size(), A.key.data(), A.word2.data(), A.end_at.data(), A.number, m.run_end.data(),
               g.by[2].places.data()},
              {},
              m.views.data(),
              a,
              st.visited.data(),
              st.notes.data()};
  size_t width = std::max<size_t>(1, PA_WINDOW_ROWS / starts);
  std::vector<pa_row> extra, merged;
  for (size_t b0 = from; b0 < to; b0 += width) {
    size_t b1 = std::min(to, b0 + width);
    s_pa_quiet_rows_of_window(g, A, a, starts, b0, b1);
    const std::vector<pa_row> &rows = g.rows[2].rows;
    const pa_row *next = rows.data(), *rows_end = next + rows.size();
    extra.clear();
    // The rows to compare again are merged in from `extra`, which stays
    // empty mostly.
    size_t e = 0, extras = 0;
    for (;;) {
      pa_row row;
      if (e == extras) {
        if (next == rows_end)
          break;
        next = s_pa_visit_rows(v, next, rows_end);
        if (st.pending.empty())
          continue;
        row = next[-1];
      } else {
        if (next == rows_end || s_pa_row_before(extra[e], *next))
          row = extra[e++];
        else
          row = *next++;
        s_pa_visit_row(v.a, v.b, v, row);
        if (st.pending.empty())
          continue;
      }
      // Rows no longer quiet: their calls from here on are made as usual.
      merged.assign(extra.begin() + static_cast<long>(e), extra.end());
      for (int32_t p : st.pending)
        s_pa_rows_again(g, A, a, p, row, b1, merged);
      st.pending.clear();
      std::sort(merged.begin(), merged.end(), s_pa_row_before);
      extra.swap(merged);
      e = 0;
      extras = extra.size();
    }
  }
  return s_pa_walked_steps(m, g, a, starts, from, to, st.cursors.data(), g.rows[2].cursor.data());
}

void opt_pa_unbounded_finish(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to) {
  const pa_block_view &A = m.views[a];
  long tick = s_unbounded_tick;
  pa_quiet_state &st = s_quiet;
  s_pa_unwatch_rows();
  st.watched.clear();
  s_pa_set_note_push_from();
  for (size_t i = 0; i < starts; i++) {
    const pa_row_note &note = st.notes[i];
    if (st.quiet[i] != 0 || !note.any || !note.fits)
      continue; // a row passed over, for all or a while, noted only the rest
    if (!note.quiet && note.changes_fit) {
      // Its calls in the views of its changes, made as usual, stand for
      // those of a later row; elsewhere the later row's calls change
      // nothing as its own did.
      s_pa_record_quiet(A.gram3[i], a, std::max(from, a + 1), to, i, note, tick, false);
      continue;
    }
    if (!note.quiet) {
      // Worth checking again when a few calls changed something.
      if (note.changes <= PA_MOST_CHANGES &&
          s_unused_checks_of_triple[static_cast<size_t>(A.gram3[i])] < PA_MOST_UNUSED_CHECKS)
        s_pa_check_quiet(m, g, a, i, std::max(from, a + 1), to);
      continue;
    }
    s_pa_record_quiet(A.gram3[i], a, std::max(from, a + 1), to, i, note, tick, false);
  }
}

long long opt_pa_compare_unbounded(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to) {
  opt_pa_unbounded_start(m, g, a, starts, from, to);
  long long walked = opt_pa_unbounded_compare(m, g, a, starts, from, to);
  opt_pa_unbounded_finish(m, g, a, starts, from, to);
  return walked;
}
