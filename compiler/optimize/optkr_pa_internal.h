// What the parts of procedural abstraction share: the dictionary being
// built and its index of earliest items, the bounds and step count of
// matching, the block views and the indexes of keys, pairs and triples that
// the search walks, and the classes of views that the pass-over of later
// functions reads. For the files of the pass only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

struct basic_block;
struct ocode;

// One occurrence of a sequence in a block.
struct pa_occurrence {
  basic_block *block;
  ocode *first;
  ocode *last;
  int overlap; // overlaps another occurrence of its item: neither counted nor replaced
  pa_occurrence *next;
};

// The numbers of the first elements of an item's occurrences, ascending.
// While they are evenly spaced, as the starts of a sequence in a block that
// repeats one period mostly are, only the first, the spacing and the count
// are kept; a start that breaks the spacing turns them into a list. An item
// cut short by the block's end is made of two starts a few periods apart,
// and the others come in one period apart between them: evenly spaced
// starts may have one more, the tail, after the next of their spacing.
struct pa_starts {
  int32_t first = 0;
  int32_t step = 0;  // the spacing, once there are two
  int32_t count = 0; // the tail included
  bool listed = false;
  bool tailed = false;
  int32_t tail = 0;          // the last start, once tailed
  std::vector<int32_t> list; // every start, once listed
};

// No start: what opt_pa_starts_from gives when none is left.
constexpr int64_t PA_NO_START = INT64_MAX;

// Adds a start that does not extend evenly spaced starts at either end:
// lists them all, then adds it to the list.
void opt_pa_starts_list_add(pa_starts &s, int32_t index);
// Empties the starts (keeping the list's room).
void opt_pa_starts_clear(pa_starts &s);
// Makes the starts those of `sorted`, ascending.
void opt_pa_starts_assign(pa_starts &s, const std::vector<int32_t> &sorted);

// The first of the sorted `list` not below `at`. Matching meets the starts
// of an item nearly in ascending order, so what it asks for lies at the
// end or a step or two before it mostly: looked for from there first.
inline std::vector<int32_t>::const_iterator opt_pa_listed_from(const std::vector<int32_t> &list, int64_t at) {
  auto near = list.end();
  for (int k = 0; k < 4; k++) {
    if (near == list.begin() || *(near - 1) < at)
      return near;
    --near;
  }
  return std::lower_bound(list.begin(), near, at, [](int32_t start, int64_t v) { return start < v; });
}

// Adds a start; the starts of most items stay evenly spaced, so those are
// extended here and the rest are listed out of line.
inline void opt_pa_starts_add(pa_starts &s, int32_t index) {
  if (s.listed) {
    s.list.insert(opt_pa_listed_from(s.list, index), index);
    s.count++;
    return;
  }
  if (s.count == 0) {
    s.first = index;
    s.count = 1;
    return;
  }
  if (s.count == 1 && index != s.first) {
    s.step = index > s.first ? index - s.first : s.first - index;
    s.first = std::min(s.first, index);
    s.count = 2;
    return;
  }
  if (s.count >= 2) {
    int64_t next = static_cast<int64_t>(s.first) + static_cast<int64_t>(s.count - s.tailed) * s.step;
    if (index == next && (!s.tailed || index < s.tail)) {
      s.count++;
      if (s.tailed && next + s.step == s.tail)
        s.tailed = false; // the tail is the next of the spacing now
      return;
    }
    if (index == static_cast<int64_t>(s.first) - s.step) {
      s.first = index;
      s.count++;
      return;
    }
    if (s.count == 2 && !s.tailed && index > s.first && index < s.first + s.step) {
      // Between the two: the second becomes the tail, or the next of the
      // new spacing.
      int32_t second = s.first + s.step;
      s.step = index - s.first;
      s.count = 3;
      s.tailed = second != index + s.step;
      s.tail = second;
      return;
    }
  }
  opt_pa_starts_list_add(s, index);
}

// The k-th start in ascending order (k below the count).
inline int32_t opt_pa_start(const pa_starts &s, int32_t k) {
  if (s.listed)
    return s.list[static_cast<size_t>(k)];
  return s.tailed && k == s.count - 1 ? s.tail : s.first + k * s.step;
}

// The first start at or after `at`, or PA_NO_START.
inline int64_t opt_pa_starts_from(const pa_starts &s, int64_t at) {
  if (s.listed) {
    auto near = opt_pa_listed_from(s.list, at);
    return near == s.list.end() ? PA_NO_START : *near;
  }
  if (s.count == 0)
    return PA_NO_START;
  if (at <= s.first)
    return s.first;
  int32_t spaced = s.count - s.tailed;
  if (spaced >= 2) {
    int64_t k = (at - s.first + s.step - 1) / s.step;
    if (k < spaced)
      return s.first + k * s.step;
  }
  return s.tailed && at <= s.tail ? s.tail : PA_NO_START;
}

// True when a start other than `index` lies nearer to it than `length`:
// the occurrence of that length starting at `index` then shares an element
// with another of the starts' item (the elements of a block are numbered
// one after another). Listed starts are sought from `index`, where the
// next one mostly goes, rather than a length before it.
inline bool opt_pa_start_overlaps(const pa_starts &starts, long length, int32_t index) {
  if (starts.listed) {
    auto at = opt_pa_listed_from(starts.list, index);
    if (at != starts.list.begin() && *(at - 1) > index - length)
      return true;
    if (at != starts.list.end() && *at == index)
      ++at;
    return at != starts.list.end() && *at < index + length;
  }
  int64_t near = opt_pa_starts_from(starts, static_cast<int64_t>(index) - length + 1);
  if (near == index)
    near = opt_pa_starts_from(starts, static_cast<int64_t>(index) + 1);
  return near < index + length;
}

// An occurrence as matching makes it: the number of its first element, its
// overlap flag and the occurrence of its item made before it (-1 for none).
// Matching makes hundreds of thousands of them in a block that repeats one
// period, and the records with the elements are needed only of the few
// items that are abstracted or dumped.
struct pa_made {
  int32_t index;
  int32_t overlap;
  int32_t older;
};

// A sequence found at least twice.
struct pa_item {
  long length;    // elements of the sequence
  int32_t count;  // occurrences without the overlap flag
  int32_t newest; // its last occurrence made (-1 for none)
  // The records of its occurrences, newest first, once
  // opt_pa_occurrences_of has made them (null till then).
  pa_occurrence *occurrences;
  pa_item *next;
  long serial; // order of making: items of one length stay in it
  // Once the dictionary keeps the counted starts only: the first of them,
  // and the number past the last element of the last counted occurrence.
  int32_t lowest;
  int32_t beyond;
  // The numbers of its occurrences' first elements; once the dictionary is
  // made, those of its counted occurrences only.
  pa_starts starts;
};

// A block that takes part in matching, with the number of its first
// element (the others follow on), and by position its elements, their keys
// (renumbered densely from 0 for the pass), which of them are second words
// and which of them no sequence may end with (a conditional branch, the
// first word of a two-word instruction).
struct pa_block_view {
  basic_block *block;
  int32_t number;
  std::vector<ocode *> at;
  std::vector<int32_t> key;
  std::vector<char> word2;
  std::vector<char> no_end;
  // By position the last one at or before it that a sequence may end with
  // (-1 for none).
  std::vector<int32_t> end_at;
  // In a view of 4 or more elements, by position the number of the pair and
  // of the triple of keys that start there (-1 where the view ends first).
  std::vector<int32_t> gram2;
  std::vector<int32_t> gram3;
};

// Where a key occurs: a block view and a position in it, with the keys
// before and after it there (-1 past either end of the view), so that most
// pairs of places are settled without reaching into the other view.
struct pa_place {
  int32_t view;
  int32_t pos;
  int32_t prev;
  int32_t next;
};

// A pair of a row that may hold a match: its place and its common run.
struct pa_candidate {
  int32_t place;
  int32_t run;
};

// The positions of the view B whose key is that of position `row` of the
// current view A: the places [first, last) of that key.
struct pa_row {
  int32_t view;
  int32_t row;
  int32_t first;
  int32_t last;
};

// The state of matching one pass: the views, every key's places (by key,
// then view, then position) and the buffers of the walks.
struct pa_matcher {
  std::vector<pa_block_view> views;
  std::vector<long long> sizes_before; // per view, and the end: the elements of the views before it of 4 or more
  std::vector<pa_place> places;
  std::vector<int32_t> first_place;     // per key its first place, and the end
  std::vector<int32_t> key_cursor;      // per key its first place not before A
  std::vector<int32_t> row_cursor;      // per row of A its first place not yet taken
  std::vector<int32_t> view_rows;       // per view of a window: its rows, then where they go
  std::vector<pa_row> found;            // the rows of a window in A's order
  std::vector<pa_row> rows;             // the same by view, then in A's order
  std::vector<int32_t> run_end;         // per diagonal of a pair: the end of its last walk
  std::vector<int32_t> run_mark;        // per diagonal: the bounded comparison whose walk set run_end
  std::vector<pa_candidate> candidates; // per row: the pairs with runs long enough for a match
  // In the bounded comparison of a view with itself, per row the
  // occurrences made before its calls.
  std::vector<int32_t> row_start;
};

// An entry of the table of earliest items: a length and a first element's
// number, and the serial of the item (-1 for none), which orders items
// without reading them.
struct pa_at_entry {
  int32_t length; // 0 for an empty slot
  int32_t index;
  int32_t serial;
};

struct pa_recent {
  int32_t length;
  int32_t serial;
};

// The places of one kind of gram (one key, two keys or three keys in a
// row) in the views of 4 or more elements: by gram, then view, then
// position, with the key before each place (-1 at a view's start).
struct pa_gram_index {
  std::vector<pa_place> places;
  std::vector<int32_t> first;  // per gram its first place, and the end
  std::vector<int32_t> cursor; // per gram its first place not before A
};

// The rows of one index for the current view A and a window of views.
struct pa_gram_rows {
  std::vector<int32_t> cursor; // per row of A its first place not yet taken
  std::vector<int32_t> view_rows;
  std::vector<pa_row> found;
  std::vector<pa_row> rows; // by view, then in A's order
};

// The indexes of single keys, pairs and triples, and per row of A the
// pairs and triples of B a bounded comparison counts.
struct pa_grams {
  pa_gram_index by[3];
  pa_gram_rows rows[3];
  std::vector<int32_t> pairs_at;   // per row of A: the places of its pair in B
  std::vector<int32_t> triples_at; // per row of A: the places of its triple in B
  // Per key the views of 3 elements that hold it (ascending, from
  // small_first[key] to small_first[key + 1]), made for the first bounded
  // A; and the views of a window of such a view that hold a key of its rows.
  std::vector<int32_t> small_first;
  std::vector<int32_t> small_views;
  std::vector<int32_t> small_rows;
};

// The run found at a class position from a row of A, by the row's serial.
struct pa_class_run {
  long long row;
  int32_t run;
};

// The views of 4 or more elements grouped into classes. A key that occurs
// in the views of one function only is local: no view of another function
// can match it, so against such a view it ends every run as any other
// local key would. Two views are of one class when their keys agree but
// for local keys at the same positions: against a view A of another
// function than theirs, they give the same runs, steps and lengths (the
// cut-back of a match is A's). The classes are numbered in the order of
// their last views.
struct pa_classes {
  std::vector<int32_t> last_of_function; // per view the last view of its function
  std::vector<int32_t> members;          // the views by class, each class's ascending
  std::vector<int32_t> first;            // per class its first member, and the end
  std::vector<int32_t> passed;           // per class its members at or before the current limit
  std::vector<int32_t> base;             // per class the number of its first position among all classes'
  std::vector<int32_t> keys;             // by class position the class's key, -1 for a local one
  // The places of every class's triples without a local key: by triple,
  // then class, then position, `view` holding the class and `prev` the
  // class's key before (-1 at its start).
  pa_gram_index triples;
  std::vector<pa_class_run> runs; // per class position and parity of row
  long long row = 0;              // the serial of the last row checked
};

// Bounds of the matching of one pass: it stops once this many occurrences
// have entered the dictionary, or once it has compared this many pairs of
// keys. Code that repeats one short pattern thousands of times in a block
// would otherwise fill the dictionary with every length and offset of the
// pattern, and walk runs as long as the block from every pair of starts.
constexpr long PA_MAX_OCCURRENCES = 250000;
constexpr long long PA_MAX_STEPS = 400000000;

// The most rows a window of views holds at once (at least one view's).
constexpr size_t PA_WINDOW_ROWS = 1 << 16;

// The dictionary of the pass: the items in list order (longest first).
extern pa_item *opt_pa_dictionary;

// The table of earliest items and, by the number of a first element, the
// last length looked up there with its earliest item's serial.
extern std::vector<pa_at_entry> opt_pa_at_table;
extern int opt_pa_at_shift;
extern size_t opt_pa_at_mask; // the table's size less one
extern std::vector<pa_recent> opt_pa_recent;
// By the number of a first element, the occurrences made, counting the
// one that did it, when an earliest item there last gave way to an earlier
// item of its length (0 for never). Made for the first bounded comparison
// of a view with itself, which asks only of the times since its start;
// empty till then.
extern std::vector<int32_t> opt_pa_lowered_at;
// The numbers of the first elements where opt_pa_lowered_at was set, in
// order, since a bounded comparison last emptied it.
extern std::vector<int32_t> opt_pa_lowered_log;

// The bounds on the steps and occurrences of one pass, the occurrences made and the steps
// counted so far, and the rows whose calls matching passed over (by quiet
// rows, and by twin rows in bounded comparisons).
extern long long opt_pa_max_steps;
extern long opt_pa_max_occurrences;
extern long opt_pa_occurrences_made;
extern long long opt_pa_steps_taken;
extern long long opt_pa_quiet_row_count;
extern long long opt_pa_twin_row_count;

// True while matching stays within its bounds.
inline bool opt_pa_within_bounds() {
  return opt_pa_occurrences_made < opt_pa_max_occurrences && opt_pa_steps_taken < opt_pa_max_steps;
}

// The open-addressed tables below take a 64-bit key's home slot from the
// top bits of its Fibonacci product: `shift` is 64 less the table's bits.
inline int opt_pa_table_shift(size_t capacity) {
  int shift = 64;
  for (size_t c = capacity; c > 1; c >>= 1)
    shift--;
  return shift;
}

inline size_t opt_pa_home_slot(uint64_t key, int shift) {
  return static_cast<size_t>((key * 0x9e3779b97f4a7c15ULL) >> shift);
}

// The slot of the entry of `length` and `index` in the table of earliest
// items: its own or the empty one where it would go. The element's number
// takes the key's high half: so the entries of a block that repeats one
// period lie farther apart than with the length there, and the probes are
// shorter.
inline size_t opt_pa_at_slot(int32_t length, int32_t index) {
  uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(index)) << 32 | static_cast<uint32_t>(length);
  size_t mask = opt_pa_at_mask;
  size_t s = opt_pa_home_slot(key, opt_pa_at_shift);
  while (opt_pa_at_table[s].length != 0 &&
         (opt_pa_at_table[s].length != length || opt_pa_at_table[s].index != index))
    s = (s + 1) & mask;
  return s;
}

// The serial of the earliest item of `length` that holds an occurrence
// starting at the element numbered `index`, or -1.
inline int32_t opt_pa_serial_at(long length, int32_t index) {
  pa_recent &recent = opt_pa_recent[static_cast<size_t>(index)];
  if (recent.length != length) [[unlikely]]
    recent = {static_cast<int32_t>(length),
              opt_pa_at_table[opt_pa_at_slot(static_cast<int32_t>(length), index)].serial};
  return recent.serial;
}

// No slot known: what opt_pa_serial_slot_at gives when the start's last
// length told the serial without a probe.
constexpr size_t PA_NO_SLOT = SIZE_MAX;

// opt_pa_serial_at, also giving the slot its probe reached (PA_NO_SLOT
// when none was made): entering the match there after it then starts from
// that slot rather than the entry's home.
inline int32_t opt_pa_serial_slot_at(long length, int32_t index, size_t *slot) {
  pa_recent &recent = opt_pa_recent[static_cast<size_t>(index)];
  if (recent.length == length) {
    *slot = PA_NO_SLOT;
    return recent.serial;
  }
  size_t s = opt_pa_at_slot(static_cast<int32_t>(length), index);
  *slot = s;
  recent = {static_cast<int32_t>(length), opt_pa_at_table[s].serial};
  return recent.serial;
}

// The run of equal keys from position i of A and j of B whose first three
// keys agree: walked to the end of either view.
inline size_t opt_pa_run_from_three(const pa_block_view &A, size_t i, const pa_block_view &B, size_t j) {
  const int32_t *from_a = A.key.data() + i, *from_b = B.key.data() + j;
  size_t most = std::min(A.at.size() - i, B.at.size() - j), r = 3;
  while (r < most && from_a[r] == from_b[r])
    r++;
  return r;
}

// The length of the match of the pair of position i of A and j of B whose
// keys agree for `run` elements, or 0 for none: none when j is a second
// word or the very element i, and none of fewer than 3 elements once cut
// back so that it never ends in a conditional branch or on the first word
// of a two-word instruction. In one block neither run may reach the
// other's start.
inline long opt_pa_match_length(const pa_block_view &A, size_t i, const pa_block_view &B, size_t j, size_t run) {
  bool same = A.block == B.block;
  if (B.word2[j] || (same && j == i))
    return 0;
  if (same)
    run = std::min(run, i < j ? j - i : i - j);
  if (run == 0)
    return 0;
  long n = static_cast<long>(A.end_at[i + run - 1]) - static_cast<long>(i) + 1;
  return n < 3 ? 0 : n;
}

// The places of `gram` in the views from `a` on.
inline int32_t opt_pa_places_from(pa_gram_index &ix, int32_t gram, size_t a) {
  int32_t &c = ix.cursor[gram];
  while (c < ix.first[gram + 1] && static_cast<size_t>(ix.places[c].view) < a)
    c++;
  return ix.first[gram + 1] - c;
}

// The dictionary's tables: set up for the elements numbered below
// `numbers`, and freed once matching is done; its items and occurrences
// are freed with the dictionary itself.
void opt_pa_dictionary_start(size_t numbers);
void opt_pa_dictionary_end();
// Gives the table of earliest items room for as many entries as matching
// can make before it stops at its bound of occurrences, at once rather
// than by doubling, once the matches of a block may reach that bound.
void opt_pa_dictionary_expect_bound();
void opt_pa_free_dictionary();
// Tells the dictionary where the elements of a view are, by their numbers,
// for the records of occurrences made later: the views come in order of
// their numbers, and their elements stay where they are until the
// dictionary is freed.
void opt_pa_dictionary_note_view(const pa_block_view &view);
// The records of the item's occurrences, newest first: made on the first
// call, from the numbers of their elements.
pa_occurrence *opt_pa_occurrences_of(pa_item *item);
// The numbers of the first elements of the item's counted occurrences,
// newest first, into `out`.
void opt_pa_counted_starts(const pa_item *item, std::vector<int32_t> *out);

// Taking the items of the dictionary one by one and dropping the later
// ones an item taken overlaps. Each later item is tested in turn until the
// tests have walked more starts than the items still waiting hold; then
// the items from the next one taken on are listed by rank, and their
// counted starts indexed by length class and then start. `onward` points
// each entry at or before the next one whose item still waits.
struct pa_overlap_entry {
  int32_t length;
  int32_t length_class;
  int32_t start;
  int32_t rank;
};
struct pa_overlap_group {
  size_t begin, end; // its entries
  int32_t longest;
};
struct pa_overlaps {
  long long waiting_starts = 0; // the counted starts of the items still waiting, once walked
  long long work = 0;           // items tested and starts walked by the tests so far
  bool indexed = false;
  std::vector<pa_item *> items;
  std::vector<char> waiting; // by rank: neither taken nor dropped
  size_t next_rank = 0;      // the next item to take
  std::vector<pa_overlap_entry> entries;
  std::vector<pa_overlap_group> groups; // by length class
  std::vector<size_t> onward;
};
// Takes `p`, the first item still waiting (of a dictionary whose items
// keep their counted starts only, begun with a new record): every later one with a counted
// occurrence sharing an element with one of p's counted occurrences is
// dropped, and p's `next` made the next item still waiting.
void opt_pa_overlaps_take(pa_overlaps &ov, pa_item *p);
// Notes the span of p's counted starts (lowest and beyond), which the
// overlap tests read: once the item keeps its counted starts only.
void opt_pa_note_span(pa_item *p);
// Enters a match of `length` elements from position i of A and j of B;
// `x` and `y` are the serials of the earliest items of the length at the
// two starts (-1 for none), not both the same item.
void opt_pa_add_match_to_dictionary(long length, const pa_block_view &A, size_t i, const pa_block_view &B,
                                    size_t j, int32_t x, int32_t y);
// The same, x, y, `a_slot` and `b_slot` being what opt_pa_serial_slot_at
// gave for the two starts, with no change of the dictionary since.
void opt_pa_add_match_at_slots(long length, const pa_block_view &A, size_t i, const pa_block_view &B, size_t j,
                               int32_t x, int32_t y, size_t a_slot, size_t b_slot);

// Builds the dictionary from the blocks that take part in matching.
void opt_pa_create_dictionary(basic_block *blocks);

// The quiet rows of the search by runs of three: set up for the views'
// triples and freed after it; told of each occurrence made.
void opt_pa_quiet_start(const pa_matcher &m, const pa_grams &g, size_t numbers);
void opt_pa_quiet_end();
// Tells the quiet rows which view is being compared.
void opt_pa_quiet_view(const pa_block_view &A);
// Tells the quiet rows of an occurrence of `length` made at the element
// numbered `index`; those numbered below opt_pa_note_push_from need
// nothing, most of a block compared with itself.
extern int32_t opt_pa_note_push_from;
void opt_pa_note_push_at(int32_t index, long length);
inline void opt_pa_note_push(int32_t index, long length) {
  if (index >= opt_pa_note_push_from)
    opt_pa_note_push_at(index, length);
}
// Compares A with the views [from, to) at once where matching cannot reach
// its bounds; returns what the walks add to the steps.
long long opt_pa_compare_unbounded(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to);
// The same in parts, for an A whose views [from, to) are compared at once
// in pieces one after another, nothing else coming between them: started
// for all of them (which rows to pass over), then each piece (returning
// what its walks add to the steps), then finished for the views compared
// (noting the rows whose calls there changed nothing).
void opt_pa_unbounded_start(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to);
long long opt_pa_unbounded_compare(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to);
void opt_pa_unbounded_finish(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to);

// The most lengths a note of a row's calls that changed nothing keeps.
constexpr int PA_NOTE_LENGTHS = 4;

// Records among the `lengths` lengths noted a call of length n that changed
// nothing, its starts' earliest item being `item`; false when n is new and
// there is no room for it.
inline bool opt_pa_note_length(int &lengths, int32_t (&length)[PA_NOTE_LENGTHS],
                               int32_t (&serial)[PA_NOTE_LENGTHS], int32_t n, int32_t item) {
  int count = lengths;
  for (int k = 0; k < count; k++)
    if (length[k] == n)
      return true; // one earliest item per length while no occurrence starts there
  if (count == PA_NOTE_LENGTHS)
    return false;
  length[count] = n;
  serial[count] = item;
  lengths = count + 1;
  return true;
}

// The lengths and earliest items of the calls of one row, while each of
// them changed nothing and they took at most PA_NOTE_LENGTHS lengths.
struct pa_noop_note {
  bool quiet = true;
  int lengths = 0;
  int32_t length[PA_NOTE_LENGTHS] = {};
  int32_t serial[PA_NOTE_LENGTHS] = {};
};

// The twin rows of the bounded comparisons of A with a view B: a row whose
// calls in B all changed nothing stands for the later rows of its triple in
// the same comparison while the dictionary stays as it was. Set up for the
// views' triples and freed after matching.
void opt_pa_twins_start(const pa_grams &g);
void opt_pa_twins_end();
// Starts a bounded comparison; its number marks the runs its walks record.
int32_t opt_pa_twins_compare();
// True once a row of the comparison was passed over: its walks recorded no
// runs, so a run taken from a diagonal is checked to be of this comparison.
bool opt_pa_twins_passed_any();
// True when the triples' row `row` of A in B may pass over its visit and
// calls, all of which would change nothing; `*net` is then what its walks
// would add to the steps beyond 2 each.
bool opt_pa_twin_passes_over(const pa_grams &g, const pa_block_view &A, const pa_block_view &B, const pa_row &row,
                             long long *net);
// Notes the visited row i of A, of the triple `gram`, whose calls in B all
// changed nothing: `net` is what its walks added, `most` the longest run of
// its places but its very own.
void opt_pa_twin_note(int32_t gram, size_t i, long long net, int32_t most, const pa_noop_note &note);

// The classes of views and their counts of earliest items: made for the
// search by runs of three, freed after matching, and told of each change
// of an earliest item.
void opt_pa_make_classes(pa_matcher &m, pa_classes &cl);
void opt_pa_classes_end();
// By element number its class position (-1 for none), and the change of
// the earliest item of `length` at a class position from the serial `from`
// (-1 for none) to `to`.
extern std::vector<int32_t> opt_pa_class_pos;
void opt_pa_class_count_move_at(int32_t pos, int32_t length, int32_t from, int32_t to);

// Follows a change of the earliest item of `length` at the element
// numbered `index` from the serial `from` (-1 for none) to `to`; most
// elements have no class position, which is asked here.
inline void opt_pa_class_count_move(int32_t length, int32_t index, int32_t from, int32_t to) {
  if (static_cast<size_t>(index) >= opt_pa_class_pos.size() || opt_pa_class_pos[static_cast<size_t>(index)] < 0)
    return;
  opt_pa_class_count_move_at(opt_pa_class_pos[static_cast<size_t>(index)], length, from, to);
}
// True when no comparison of the unbounded A with the views after `limit`
// would change the dictionary; `*steps` is then what they would count.
bool opt_pa_rest_changes_nothing(const pa_matcher &m, pa_classes &cl, const pa_block_view &A, size_t limit,
                                 long long *steps);
