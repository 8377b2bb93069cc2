// The dictionary of procedural abstraction as matching builds it: its
// items, longest first and in order of making within a length, their
// occurrences with the overlap flags, and the table of the earliest item of
// each length at each first element, which settles most matches without
// reading an item.
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "common/cerror.h"
#include "optimize/optkr_pa_internal.h"

// The items in list order.
pa_item *opt_pa_dictionary = nullptr;

// The records of the pass's items, and of the occurrences made and of
// those whose elements were looked up: they stay until the dictionary is
// freed, also those dropped from it. The items are made in blocks, each
// twice as large as the one before up to a bound, which never move; a block
// that repeats one period makes tens of thousands of them.
constexpr size_t PA_FIRST_ITEM_BLOCK = 64;
constexpr size_t PA_LARGEST_ITEM_BLOCK = 8192;
static std::vector<std::unique_ptr<pa_item[]>> s_item_blocks;
static size_t s_item_block_size = 0; // of the last block
static size_t s_item_block_used = 0; // its items made
// The items by serial, which matching reads for nearly every match.
static std::vector<pa_item *> s_item_of_serial;
static std::vector<pa_made> s_made;
static std::deque<pa_occurrence> s_occurrence_records;

// The views by the number of their first elements, ascending, with their
// blocks and elements, which stay as they are until the dictionary is
// freed: an occurrence lies in one view.
namespace {
struct pa_span {
  int32_t number;
  basic_block *block;
  ocode *const *at;
  size_t size; // elements in at
};
} // namespace
static std::vector<pa_span> s_spans;

// Indexes of the dictionary while it is built: the last item of each
// length in list order (null for none) with a bit per length that has
// one, and for a length and a first element (by its number) the earliest
// item that holds an occurrence starting there, an open-addressed table on
// the pair (a length of 0 marks an empty slot: lengths are at least 3).
static std::vector<pa_item *> s_last_of_length;
static std::vector<uint64_t> s_has_length;
std::vector<pa_at_entry> opt_pa_at_table;
static size_t s_at_room = 0; // entries to make before the table is half full
int opt_pa_at_shift = 64;
size_t opt_pa_at_mask = 0;

// By the number of a first element, the last length looked up there and
// its earliest item's serial (a length of 0 for none): the same start meets
// the same length again and again, from every row and block that repeats
// it. Kept equal to the table's entry by every change of it.
std::vector<pa_recent> opt_pa_recent;

std::vector<int32_t> opt_pa_lowered_at;
std::vector<int32_t> opt_pa_lowered_log;

// Empties the table of earliest items, with room for `capacity` entries
// (a power of two) at most half full.
static void s_pa_at_reset(size_t capacity) {
  opt_pa_at_table.assign(capacity, pa_at_entry{0, 0, -1});
  s_at_room = capacity / 2;
  opt_pa_at_shift = opt_pa_table_shift(capacity);
  opt_pa_at_mask = capacity - 1;
}

// Moves the entries of the table of earliest items into a new one of
// `capacity` slots (rare: kept out of the callers flattened).
[[gnu::noinline]] static void s_pa_at_grow(size_t capacity) {
  std::vector<pa_at_entry> old;
  old.swap(opt_pa_at_table);
  s_pa_at_reset(capacity);
  for (const pa_at_entry &e : old) {
    if (e.length == 0)
      continue;
    opt_pa_at_table[opt_pa_at_slot(e.length, e.index)] = e;
    s_at_room--;
  }
}

// The entry of `length` and `index` in the table of earliest items, made
// (without an item) when new, as it mostly is.
// A `hint` other than PA_NO_SLOT is a slot on the entry's probe sequence,
// up to the empty one, as the table stood when it was found: entries are
// only ever added since, so the probe may go on from there.
[[gnu::always_inline]] static inline pa_at_entry &s_pa_at_entry(int32_t length, int32_t index, size_t hint) {
  size_t s = hint;
  if (s == PA_NO_SLOT) {
    s = opt_pa_at_slot(length, index);
  } else {
    while (opt_pa_at_table[s].length != 0 &&
           (opt_pa_at_table[s].length != length || opt_pa_at_table[s].index != index))
      s = (s + 1) & opt_pa_at_mask;
  }
  if (opt_pa_at_table[s].length != 0)
    return opt_pa_at_table[s];
  if (s_at_room == 0) {
    s_pa_at_grow(2 * (opt_pa_at_mask + 1));
    s = opt_pa_at_slot(length, index);
  }
  opt_pa_at_table[s] = {length, index, -1};
  s_at_room--;
  return opt_pa_at_table[s];
}

// Out of line, so that the rare case leaves the hot path as it was.
[[gnu::noinline]] static void s_pa_note_lowered(int32_t index) {
  opt_pa_lowered_at[static_cast<size_t>(index)] = static_cast<int32_t>(opt_pa_occurrences_made + 1);
  opt_pa_lowered_log.push_back(index);
}

// A new occurrence at the head of the item's list, its first element
// numbered `index` (`hint` as for s_pa_at_entry). A `fresh` item is new,
// with no item of its length at either start; its starts are set apart.
template <bool Fresh, bool Hinted>
[[gnu::always_inline]] static inline void s_pa_push_occurrence(pa_item *item, int32_t index, int32_t overlap,
                                                               size_t hint) {
  opt_pa_note_push(index, item->length);
  s_made.push_back({index, overlap, item->newest});
  item->newest = static_cast<int32_t>(s_made.size() - 1);
  if (!overlap)
    item->count++;
  if (!Fresh)
    opt_pa_starts_add(item->starts, index);
  pa_at_entry &earliest = s_pa_at_entry(static_cast<int32_t>(item->length), index, Hinted ? hint : PA_NO_SLOT);
  if (Fresh || earliest.serial < 0 || earliest.serial > item->serial) {
    if (!Fresh && earliest.serial >= 0 && !opt_pa_lowered_at.empty()) [[unlikely]]
      s_pa_note_lowered(index);
    opt_pa_class_count_move(earliest.length, index, earliest.serial, static_cast<int32_t>(item->serial));
    earliest.serial = static_cast<int32_t>(item->serial);
  }
  // With the slots of the starts' lookups, those lookups left the length
  // as the start's last.
  pa_recent &recent = opt_pa_recent[static_cast<size_t>(index)];
  if (Hinted || recent.length == item->length)
    recent.serial = earliest.serial;
  opt_pa_occurrences_made++;
}

// A new block of items, each twice as large as the one before up to a
// bound (rare: kept out of the callers flattened).
[[gnu::noinline]] static void s_pa_new_item_block() {
  s_item_block_size = s_item_blocks.empty() ? PA_FIRST_ITEM_BLOCK
                                            : std::min(2 * s_item_block_size, PA_LARGEST_ITEM_BLOCK);
  // Every field but the starts is set by s_pa_new_item: the records need no zeroing.
  s_item_blocks.emplace_back(new pa_item[s_item_block_size]);
  s_item_block_used = 0;
}

// The last item of the shortest length above n that has one (null for
// none), for the first item of length n, whose length is noted as had.
static pa_item *s_pa_first_of_length(size_t n) {
  if (n >= s_last_of_length.size()) {
    s_last_of_length.resize(std::max(n + 1, 2 * s_last_of_length.size()), nullptr);
    s_has_length.resize((s_last_of_length.size() + 63) / 64, 0);
  }
  // The shortest length above that has an item: the first bit set above n.
  pa_item *longer = nullptr;
  size_t w = n / 64;
  uint64_t bits = s_has_length[w] & (~uint64_t{0} << (n % 64));
  while (bits == 0 && ++w < s_has_length.size())
    bits = s_has_length[w];
  if (bits != 0)
    longer = s_last_of_length[w * 64 + static_cast<size_t>(__builtin_ctzll(bits))];
  s_has_length[n / 64] |= uint64_t{1} << (n % 64);
  return longer;
}

// A new item of `length`, entered before the first shorter item.
static pa_item *s_pa_new_item(long length) {
  long serial = static_cast<long>(s_item_of_serial.size());
  if (s_item_block_used == s_item_block_size)
    s_pa_new_item_block();
  pa_item *item = &s_item_blocks.back()[s_item_block_used++];
  item->length = length;
  item->count = 0;
  item->newest = -1;
  item->occurrences = nullptr;
  item->next = nullptr;
  item->serial = serial;
  item->lowest = 0;
  item->beyond = 0;
  s_item_of_serial.push_back(item);
  size_t n = static_cast<size_t>(length);
  pa_item *longer = n < s_last_of_length.size() ? s_last_of_length[n] : nullptr;
  if (longer == nullptr)
    longer = s_pa_first_of_length(n);
  if (longer == nullptr) {
    item->next = opt_pa_dictionary;
    opt_pa_dictionary = item;
  } else {
    item->next = longer->next;
    longer->next = item;
  }
  s_last_of_length[n] = item;
  return item;
}

// Enters a match of the `length` elements from position i of A and j of
// B: into the item of its sequence when one holds either start, the new
// occurrences flagged where they overlap one already there; otherwise as a
// new item before the first shorter one. `x` and `y` are the serials of
// the earliest items of the length at the two starts (-1 for none), not
// both the same item.
// Made twice: with the slots of the starts' probes, and without, where
// the hints would only cost. Each is flattened: the calls of the start
// lists and of a new item cost as much as their work, once per occurrence.
template <bool Hinted>
[[gnu::always_inline]] static inline void s_pa_add_match(long length, const pa_block_view &A, size_t i,
                                                         const pa_block_view &B, size_t j, int32_t x, int32_t y,
                                                         size_t a_slot, size_t b_slot) {
  int32_t a_at = A.number + static_cast<int32_t>(i);
  int32_t b_at = B.number + static_cast<int32_t>(j);
  int32_t earlier = x >= 0 && (y < 0 || x < y) ? x : y;
  pa_item *item = earlier >= 0 ? s_item_of_serial[static_cast<size_t>(earlier)] : nullptr;
  if (item == nullptr) {
    // Entering the first start may grow the table, which moves every entry.
    size_t mask = opt_pa_at_mask;
    item = s_pa_new_item(length);
    // Two distinct starts: the block of A comes before B's or is B's.
    pa_starts &starts = item->starts;
    starts.first = std::min(a_at, b_at);
    starts.step = a_at < b_at ? b_at - a_at : a_at - b_at;
    starts.count = 2;
    s_pa_push_occurrence<true, Hinted>(item, a_at, 0, a_slot);
    s_pa_push_occurrence<true, Hinted>(item, b_at, 0, opt_pa_at_mask == mask ? b_slot : PA_NO_SLOT);
    return;
  }
  // An item holds a start exactly when it is the earliest one there: an
  // earlier item holding it would be the earliest instead. The item is the
  // earliest at one start, and not both starts are in it: the other one
  // enters it.
  KR_ASSERT(x != y);
  bool a_present = earlier == x;
  int32_t at = a_present ? b_at : a_at;
  size_t hint = a_present ? b_slot : a_slot;
  int32_t overlap = opt_pa_start_overlaps(item->starts, item->length, at) ? 1 : 0;
  s_pa_push_occurrence<false, Hinted>(item, at, overlap, hint);
}

[[gnu::flatten]] void opt_pa_add_match_to_dictionary(long length, const pa_block_view &A, size_t i,
                                                     const pa_block_view &B, size_t j, int32_t x, int32_t y) {
  s_pa_add_match<false>(length, A, i, B, j, x, y, PA_NO_SLOT, PA_NO_SLOT);
}

[[gnu::flatten]] void opt_pa_add_match_at_slots(long length, const pa_block_view &A, size_t i,
                                                const pa_block_view &B, size_t j, int32_t x, int32_t y,
                                                size_t a_slot, size_t b_slot) {
  s_pa_add_match<true>(length, A, i, B, j, x, y, a_slot, b_slot);
}

// Sets up the tables for the elements numbered below `numbers`.
void opt_pa_dictionary_start(size_t numbers) {
  opt_pa_recent.assign(numbers, pa_recent{0, -1}); // no item has length 0
  s_pa_at_reset(1024);
  s_spans.clear();
}

void opt_pa_dictionary_note_view(const pa_block_view &view) {
  KR_ASSERT(s_spans.empty() || s_spans.back().number < view.number);
  s_spans.push_back({view.number, view.block, view.at.data(), view.at.size()});
}

pa_occurrence *opt_pa_occurrences_of(pa_item *item) {
  if (item->occurrences != nullptr || item->newest < 0)
    return item->occurrences;
  pa_occurrence **link = &item->occurrences;
  for (int32_t k = item->newest; k >= 0; k = s_made[static_cast<size_t>(k)].older) {
    const pa_made &made = s_made[static_cast<size_t>(k)];
    auto after = std::upper_bound(s_spans.begin(), s_spans.end(), made.index,
                                  [](int32_t index, const pa_span &v) { return index < v.number; });
    KR_ASSERT(after != s_spans.begin() && "an occurrence before every noted view");
    auto span = after - 1;
    size_t first = static_cast<size_t>(made.index - span->number);
    size_t last = first + static_cast<size_t>(item->length) - 1;
    KR_ASSERT(last < span->size && "an occurrence past the end of its view");
    *link = &s_occurrence_records.emplace_back(
        pa_occurrence{span->block, span->at[first], span->at[last], made.overlap, nullptr});
    link = &(*link)->next;
  }
  return item->occurrences;
}

void opt_pa_counted_starts(const pa_item *item, std::vector<int32_t> *out) {
  for (int32_t k = item->newest; k >= 0; k = s_made[static_cast<size_t>(k)].older)
    if (!s_made[static_cast<size_t>(k)].overlap)
      out->push_back(s_made[static_cast<size_t>(k)].index);
}

void opt_pa_dictionary_expect_bound() {
  // An entry per occurrence at most, and a match past the bound makes two.
  size_t capacity = opt_pa_at_table.size();
  while (capacity < 2 * static_cast<size_t>(opt_pa_max_occurrences + 2))
    capacity *= 2;
  if (capacity > opt_pa_at_table.size())
    s_pa_at_grow(capacity);
  s_made.reserve(static_cast<size_t>(opt_pa_max_occurrences + 2));
}

// Frees the tables once matching is done (the items stay).
void opt_pa_dictionary_end() {
  std::vector<pa_item *>().swap(s_last_of_length);
  std::vector<uint64_t>().swap(s_has_length);
  std::vector<pa_at_entry>().swap(opt_pa_at_table);
  std::vector<pa_recent>().swap(opt_pa_recent);
  std::vector<int32_t>().swap(opt_pa_lowered_at);
  std::vector<int32_t>().swap(opt_pa_lowered_log);
  s_at_room = 0;
  opt_pa_at_mask = 0;
}

// Frees the whole dictionary with the items dropped from it.
void opt_pa_free_dictionary() {
  opt_pa_dictionary = nullptr;
  s_item_blocks.clear();
  s_item_block_size = 0;
  s_item_block_used = 0;
  s_item_of_serial.clear();
  s_made.clear();
  s_occurrence_records.clear();
  std::vector<pa_span>().swap(s_spans);
}
