// Procedural abstraction over a whole code section: blocks without edges,
// keys that turn equal elements into equal integers, matching of the blocks'
// positions whose first three keys agree (found through indexes of keys,
// pairs and triples of keys) into a dictionary of repeated sequences, the
// profitable ones moved into procedures at the end of the section and their
// occurrences replaced by calls or jumps, and the "-topa" dump.
#include "optimize/optkr_pa.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "options/options.h"
#include "optimize/optkr_branch.h"
#if KR_EXTENDED_MODE
#include "codegen/stkusage.h"
#endif
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_flow.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

namespace {

// One occurrence of a sequence in a block.
struct pa_occurrence {
  basic_block *block;
  ocode *first;
  ocode *last;
  int overlap; // overlaps another occurrence of its item: neither counted nor replaced
  pa_occurrence *next;
};

// A sequence found at least twice.
struct pa_item {
  long length;                // elements of the sequence
  long count;                 // occurrences without the overlap flag
  pa_occurrence *occurrences; // newest first
  pa_item *next;
  long serial; // order of making: items of one length stay in it
  // The numbers of its occurrences' first elements, ascending; once the
  // dictionary is made, those of its counted occurrences only.
  std::vector<int32_t> starts;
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
  std::vector<pa_candidate> candidates; // per row: the pairs with runs long enough for a match
};

// A procedure made from an item: its symbol and the block of its body.
struct pa_procedure {
  symbol_t *sym;
  basic_block *body;
};

} // namespace

// The key counter (0 means "no key yet") and the procedure counter, both
// for the whole compilation.
static int32_t s_key = 1;
static unsigned long s_procedure_number = 0;

// The state of one pass: block numbers, the blocks and the dictionary.
static int32_t s_block_id = 0;
static basic_block *s_block_list = nullptr;
static pa_item *s_dictionary = nullptr;

namespace {

// An entry of the table of earliest items: a length and a first element's
// number, and the serial of the item (-1 for none), which orders items
// without reading them.
struct pa_at_entry {
  int32_t length; // 0 for an empty slot
  int32_t index;
  int32_t serial;
};

} // namespace

// The records of the pass's items and occurrences, by serial for the
// items: they stay until the dictionary is freed, also those dropped from it.
static std::deque<pa_item> s_items;
static std::deque<pa_occurrence> s_occurrence_records;

// Indexes of the dictionary while it is built: the last item of each
// length in list order (null for none) with a bit per length that has
// one, and for a length and a first element (by its number) the earliest
// item that holds an occurrence starting there, an open-addressed table on
// the pair (a length of 0 marks an empty slot: lengths are at least 3).
static std::vector<pa_item *> s_last_of_length;
static std::vector<uint64_t> s_has_length;
static std::vector<pa_at_entry> s_at_table;
static size_t s_at_used = 0;
static int s_at_shift = 64;

// By the number of a first element, the last length looked up there and
// its earliest item's serial (a length of 0 for none): the same start meets
// the same length again and again, from every row and block that repeats
// it. Kept equal to the table's entry by every change of it.
namespace {
struct pa_recent {
  int32_t length;
  int32_t serial;
};
} // namespace
static std::vector<pa_recent> s_recent;

// Bounds of the matching of one pass: it stops once this many occurrences
// have entered the dictionary, or once it has compared this many pairs of
// keys. Code that repeats one short pattern thousands of times in a block
// would otherwise fill the dictionary with every length and offset of the
// pattern, and walk runs as long as the block from every pair of starts.
constexpr long PA_MAX_OCCURRENCES = 250000;
constexpr long long PA_MAX_STEPS = 400000000;
static long long s_max_steps = PA_MAX_STEPS;
static bool s_pairwise_search = false;
static long s_occurrences_made = 0;
static long long s_steps = 0;

// True while matching stays within its bounds.
static bool s_pa_within_bounds() { return s_occurrences_made < PA_MAX_OCCURRENCES && s_steps < s_max_steps; }

void opt_pa_set_step_bound(long long steps) { s_max_steps = steps > 0 ? steps : PA_MAX_STEPS; }

void opt_pa_use_pairwise_search(bool on) { s_pairwise_search = on; }

long long opt_pa_steps() { return s_steps; }

static long long s_quiet_rows = 0;

long long opt_pa_quiet_rows() { return s_quiet_rows; }

void opt_pa_reset_counters() {
  s_key = 1;
  s_procedure_number = 0;
}

long opt_pa_profit(long length, long count) { return length * (count - 1) - 2 * count - 1; }

// True for the eleven pseudo-branch kinds.
static bool s_is_pseudo_branch(const ocode *oc) { return oc && oc->type >= OC_BRANCH && oc->type <= OC_BTFBC; }

// True for the second word of a two-word instruction.
static bool s_is_word2(const ocode *oc) {
  return oc && oc->type == OC_INST && oc->data.inst.ins->opcode == static_cast<int32_t>(WORD2);
}

// True for an instruction or a pseudo-branch: the elements that keys compare.
static bool s_is_comparable(const ocode *oc) { return oc->type == OC_INST || s_is_pseudo_branch(oc); }

// True when the function-begin element `begin` opens a function with
// in-line assembly.
static bool s_has_asm(const ocode *begin) {
  return begin->data.funct.sym && (begin->data.funct.sym->decl_flags & DECL_HAS_ASM);
}

int s_pa_compare_instructions(const ocode *a, const ocode *b) {
  KR_ASSERT(a != nullptr && b != nullptr && s_is_comparable(a) && s_is_comparable(b));
  if (a->type != b->type)
    return 1;
  if (a->type != OC_BTFBS && a->type != OC_BTFBC)
    return opt_compare_instructions(a, b);
  const auto &x = a->data.branch.data;
  const auto &y = b->data.branch.data;
  if (opt_get_branch_target(a) != opt_get_branch_target(b) ||
      ocode_bit_test_on_symbol(a) != ocode_bit_test_on_symbol(b) || x.bit != y.bit)
    return 1;
  if (ocode_bit_test_on_symbol(a))
    return x.sym == y.sym && x.offset == y.offset && x.banked == y.banked ? 0 : 1;
#if KR_EXTENDED_MODE
  return x.idx == y.idx ? 0 : 1;
#else
  return 1;
#endif
}

// A hash of the fields that s_pa_compare_instructions looks at first, so
// that equal elements hash alike.
static size_t s_pa_hash(const ocode *oc) {
  size_t h = static_cast<size_t>(oc->type);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  if (oc->type != OC_INST) {
    mix(std::hash<const void *>{}(opt_get_branch_target(oc)));
    return h;
  }
  const inst *ins = oc->data.inst.ins;
  mix(static_cast<size_t>(ins->opcode));
  bool pseudo = ins->opcode == BANKSEL || ins->opcode == PAGESEL;
  const inst_operand &op = ins->operand[0];
  if (pseudo || hasOperand(static_cast<InstType>(ins->opcode), _KRENH, 0)) {
    mix(static_cast<size_t>(op.type));
    if (op.type == SYMBOL_OP)
      mix(std::hash<const void *>{}(op.data.symbol.sym) ^ static_cast<size_t>(op.offset));
    else if (op.type == LITERAL_OP)
      mix(static_cast<size_t>(op.data.literal));
  }
  return h;
}

// Gives every element of the section its key, unless the section has them
// from an earlier pass: equal instructions and pseudo-branches share one,
// every other element has one of its own. With "-sa" an instruction that
// has a stack-usage entry keeps a key of its own too, so that no sequence
// holds it: its record would be lost with the elements replaced.
static void s_pa_assign_keys(ocode *first) {
  if (first->reserved != 0)
    return;
  std::unordered_set<uint32_t> recorded;
#if KR_EXTENDED_MODE // only the extended build keeps stack-usage records
  for (const stk_adj_entry *e = StkAdjListStartPtr; e; e = e->next)
    recorded.insert(e->ocode_id);
#endif
  std::unordered_multimap<size_t, const ocode *> keyed; // the first element of each key
  for (ocode *oc = first; oc; oc = oc->next) {
    if (s_is_comparable(oc) && recorded.count(oc->id) == 0) {
      size_t h = s_pa_hash(oc);
      auto range = keyed.equal_range(h);
      auto found = std::find_if(range.first, range.second, [oc](const auto &entry) {
        return s_pa_compare_instructions(entry.second, oc) == 0;
      });
      if (found != range.second) {
        oc->reserved = found->second->reserved;
        continue;
      }
      keyed.emplace(h, oc);
    }
    oc->reserved = s_key++;
  }
}

// Takes a block out of the block list and frees its record (its elements
// stay where they are).
static void s_pa_drop_block(basic_block **blocks, basic_block *b) {
  if (b->prev)
    b->prev->next = b->next;
  else
    *blocks = b->next;
  if (b->next)
    b->next->prev = b->prev;
  b->next = nullptr;
  opt_free_basic_blocks(b);
}

// Adds the leaders of the section: its first element, each function's begin
// and first real element (a function with in-line assembly passed over up
// to its end), the target of every branch and what follows it, what follows
// a return, and every function end; every branch becomes a block branch.
static basic_block *s_pa_add_leaders(ocode *first, ocode **last) {
  basic_block *blocks = nullptr;
  // The block of the walk's position: the search for each new leader starts
  // there, so that a section's leaders are found in about linear time.
  basic_block *here = nullptr;
  auto add = [&](ocode *leader) { return here = opt_add_leader_near(&blocks, here, leader, &s_block_id); };
  add(first);
  for (ocode *oc = first; oc; *last = oc, oc = oc->next) {
    if (oc->type == OC_BFUNCT) {
      add(oc);
      if (s_has_asm(oc)) {
        while (oc->type != OC_EFUNCT) {
          oc = oc->next;
          KR_ASSERT(oc != nullptr);
        }
        add(oc);
      } else {
        KR_ASSERT(oc->next != nullptr);
        add(s_get_real_instruction(oc->next));
      }
    } else if (oc->type == OC_EFUNCT) {
      add(oc);
    } else if (s_is_pseudo_branch(oc)) {
      // The target may lie anywhere: it is found from here, which stays.
      basic_block *target = opt_add_leader_near(&blocks, here, s_get_real_instruction(opt_get_branch_target(oc)),
                                                &s_block_id);
      KR_ASSERT(oc->next != nullptr);
      add(s_get_real_instruction(oc->next));
      oc->data.branch.type = BLOCK_BRANCH;
      oc->data.branch.block = target;
    } else if (oc->type == OC_INST) {
      // Code that is optimised transfers control only by pseudo-branches.
      KR_ASSERT(oc->data.inst.ins->is_inline || !is_branch(oc));
      if (is_return(oc)) {
        KR_ASSERT(oc->next != nullptr);
        add(s_get_real_instruction(oc->next));
      }
    }
  }
  return blocks;
}

// In one walk of a block: makes it immutable when it holds a pinned element
// or an in-line assembly instruction, removes its labels (pinned ones stay),
// numbers what is left from `*number` on and counts it; false when nothing
// is left.
static bool s_pa_trim_block(basic_block *b, int32_t *number) {
  ocode *first = nullptr;
  ocode *last = nullptr;
  ocode *end = b->eblock;
  int32_t count = 0;
  for (ocode *oc = b->bblock; oc;) {
    ocode *next = oc == end ? nullptr : oc->next;
    if (oc->pinned || (oc->type == OC_INST && oc->data.inst.ins->is_inline))
      b->isImmutable = 1;
    if (oc->type != OC_LABEL || remove_instruction(oc) != 0) {
      if (first == nullptr)
        first = oc;
      last = oc;
      oc->index = (*number)++;
      count++;
    }
    oc = next;
  }
  b->bblock = first;
  b->eblock = last;
  b->count = count;
  return first != nullptr;
}

// The blocks of the section, without edges: each runs from its leader to
// the element before the next one (the chains stay joined). The blocks of
// functions with in-line assembly are dropped; a block holding a pinned
// element or an in-line assembly instruction is immutable; labels go.
static basic_block *s_pa_calculate_basic_blocks(ocode *first, ocode **tail) {
  ocode_enumerate(first);
  ocode *last = first;
  basic_block *blocks = s_pa_add_leaders(first, &last);
  // A label at the very end goes with the labels; then the end is looked for.
  bool last_stays = last->type != OC_LABEL;
  for (basic_block *b = blocks; b; b = b->next)
    b->eblock = b->next ? b->next->bblock->prev : last;
  // The blocks cover the section in order: numbered as they are walked, its
  // elements without the labels follow one another, within each block too,
  // which the overlap tests rely on.
  int32_t number = 0;
  basic_block *next = nullptr;
  for (basic_block *b = blocks; b; b = next) {
    next = b->next;
    if (b->bblock->type == OC_BFUNCT && s_has_asm(b->bblock)) {
      for (ocode *oc = b->bblock;; oc = oc->next) {
        oc->index = number++;
        if (oc == b->eblock)
          break;
      }
      s_pa_drop_block(&blocks, b);
      continue;
    }
    if (!s_pa_trim_block(b, &number))
      s_pa_drop_block(&blocks, b);
  }
  if (!last_stays)
    for (last = first; last->next;)
      last = last->next;
  *tail = last;
  return blocks;
}

// The open-addressed tables below take a 64-bit key's home slot from the
// top bits of its Fibonacci product: `shift` is 64 less the table's bits.
static int s_pa_table_shift(size_t capacity) {
  int shift = 64;
  for (size_t c = capacity; c > 1; c >>= 1)
    shift--;
  return shift;
}

static size_t s_pa_home_slot(uint64_t key, int shift) {
  return static_cast<size_t>((key * 0x9e3779b97f4a7c15ULL) >> shift);
}

// The slot of the entry of `length` and `index` in the table of earliest
// items: its own or the empty one where it would go.
static size_t s_pa_at_slot(int32_t length, int32_t index) {
  uint64_t key = static_cast<uint64_t>(length) << 32 | static_cast<uint32_t>(index);
  size_t mask = s_at_table.size() - 1;
  size_t s = s_pa_home_slot(key, s_at_shift);
  while (s_at_table[s].length != 0 && (s_at_table[s].length != length || s_at_table[s].index != index))
    s = (s + 1) & mask;
  return s;
}

// Empties the table of earliest items, with room for `capacity` entries
// (a power of two) at most half full.
static void s_pa_at_reset(size_t capacity) {
  s_at_table.assign(capacity, pa_at_entry{0, 0, -1});
  s_at_used = 0;
  s_at_shift = s_pa_table_shift(capacity);
}

// The entry of `length` and `index` in the table of earliest items, made
// (without an item) when new.
static pa_at_entry &s_pa_at_entry(int32_t length, int32_t index) {
  size_t s = s_pa_at_slot(length, index);
  if (s_at_table[s].length != 0)
    return s_at_table[s];
  if (2 * (s_at_used + 1) > s_at_table.size()) {
    std::vector<pa_at_entry> old;
    old.swap(s_at_table);
    s_pa_at_reset(2 * old.size());
    for (const pa_at_entry &e : old) {
      if (e.length == 0)
        continue;
      s_at_table[s_pa_at_slot(e.length, e.index)] = e;
      s_at_used++;
    }
    s = s_pa_at_slot(length, index);
  }
  s_at_table[s] = {length, index, -1};
  s_at_used++;
  return s_at_table[s];
}

// The serial of the earliest item of `length` that holds an occurrence
// starting at the element numbered `index`, or -1.
static inline int32_t s_pa_serial_at(long length, int32_t index) {
  pa_recent &recent = s_recent[static_cast<size_t>(index)];
  if (recent.length != length) [[unlikely]]
    recent = {static_cast<int32_t>(length), s_at_table[s_pa_at_slot(static_cast<int32_t>(length), index)].serial};
  return recent.serial;
}

static void s_pa_note_push(int32_t index, long length);

namespace {

// An entry of the table of class counts: how many views of one class have,
// at the position `pos` of the class (its first position's number among
// all classes' plus the offset) and a length, their earliest item with the
// serial `serial`.
struct pa_count_entry {
  int32_t pos; // -1 for an empty slot
  int32_t length;
  int32_t serial;
  int32_t count;
};

} // namespace

// By the number of an element of a view whose class has two or more views,
// its class position (-1 for the others); empty unless the search by runs
// of three groups the views into classes. With it, the table of class
// counts, kept equal to the table of earliest items by every change of it.
static std::vector<int32_t> s_class_pos;
static std::vector<pa_count_entry> s_count_table;
static size_t s_count_used = 0;
static int s_count_shift = 64;

// The slot of the class count of `pos`, `length` and `serial`: its own or
// the empty one where it would go.
static size_t s_pa_count_slot(int32_t pos, int32_t length, int32_t serial) {
  uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(pos)) << 32 | static_cast<uint32_t>(length)) ^
                 static_cast<uint64_t>(static_cast<uint32_t>(serial)) * 0xff51afd7ed558ccdULL;
  size_t mask = s_count_table.size() - 1;
  size_t s = s_pa_home_slot(key, s_count_shift);
  for (;;) {
    const pa_count_entry &e = s_count_table[s];
    if (e.pos < 0 || (e.pos == pos && e.length == length && e.serial == serial))
      return s;
    s = (s + 1) & mask;
  }
}

// Empties the table of class counts, with room for `capacity` entries (a
// power of two) at most half full.
static void s_pa_count_reset(size_t capacity) {
  s_count_table.assign(capacity, pa_count_entry{-1, 0, 0, 0});
  s_count_used = 0;
  s_count_shift = s_pa_table_shift(capacity);
}

// The number of views of the class of `pos` whose earliest item of
// `length` at that position is `serial`.
static int32_t s_pa_class_count(int32_t pos, int32_t length, int32_t serial) {
  const pa_count_entry &e = s_count_table[s_pa_count_slot(pos, length, serial)];
  return e.pos < 0 ? 0 : e.count;
}

// Adds `delta` to the class count of `pos`, `length` and `serial`.
static void s_pa_class_count_add(int32_t pos, int32_t length, int32_t serial, int32_t delta) {
  size_t s = s_pa_count_slot(pos, length, serial);
  if (s_count_table[s].pos < 0) {
    if (2 * (s_count_used + 1) > s_count_table.size()) {
      std::vector<pa_count_entry> old;
      old.swap(s_count_table);
      s_pa_count_reset(2 * old.size());
      for (const pa_count_entry &e : old) {
        if (e.pos < 0)
          continue;
        s_count_table[s_pa_count_slot(e.pos, e.length, e.serial)] = e;
        s_count_used++;
      }
      s = s_pa_count_slot(pos, length, serial);
    }
    s_count_table[s] = {pos, length, serial, 0};
    s_count_used++;
  }
  s_count_table[s].count += delta;
}

// Follows a change of the earliest item of `length` at the element
// numbered `index` from the serial `from` (-1 for none) to `to`.
static void s_pa_class_count_move(int32_t length, int32_t index, int32_t from, int32_t to) {
  if (static_cast<size_t>(index) >= s_class_pos.size() || s_class_pos[static_cast<size_t>(index)] < 0)
    return;
  int32_t pos = s_class_pos[static_cast<size_t>(index)];
  if (from >= 0)
    s_pa_class_count_add(pos, length, from, -1);
  s_pa_class_count_add(pos, length, to, 1);
}

// A new occurrence record, copied from `o`, at the head of the item's list.
// `index` is the number of its first element.
static void s_pa_push_occurrence(pa_item *item, const pa_occurrence &o, int32_t index) {
  s_pa_note_push(index, item->length);
  pa_occurrence *copy = &s_occurrence_records.emplace_back(o);
  copy->next = item->occurrences;
  item->occurrences = copy;
  if (!copy->overlap)
    item->count++;
  item->starts.insert(std::lower_bound(item->starts.begin(), item->starts.end(), index), index);
  pa_at_entry &earliest = s_pa_at_entry(static_cast<int32_t>(item->length), index);
  if (earliest.serial < 0 || earliest.serial > item->serial) {
    s_pa_class_count_move(earliest.length, index, earliest.serial, static_cast<int32_t>(item->serial));
    earliest.serial = static_cast<int32_t>(item->serial);
  }
  pa_recent &recent = s_recent[static_cast<size_t>(index)];
  if (recent.length == item->length)
    recent.serial = earliest.serial;
  s_occurrences_made++;
}

// A new item of `length`, entered before the first shorter item.
static pa_item *s_pa_new_item(long length) {
  long serial = static_cast<long>(s_items.size());
  pa_item *item = &s_items.emplace_back(pa_item{length, 0, nullptr, nullptr, serial, {}});
  size_t n = static_cast<size_t>(length);
  if (n >= s_last_of_length.size()) {
    s_last_of_length.resize(std::max(n + 1, 2 * s_last_of_length.size()), nullptr);
    s_has_length.resize((s_last_of_length.size() + 63) / 64, 0);
  }
  pa_item *longer = s_last_of_length[n];
  if (longer == nullptr) {
    // The shortest length above that has an item: the first bit set above n.
    size_t w = n / 64;
    uint64_t bits = s_has_length[w] & (~uint64_t{0} << (n % 64));
    while (bits == 0 && ++w < s_has_length.size())
      bits = s_has_length[w];
    if (bits != 0)
      longer = s_last_of_length[w * 64 + static_cast<size_t>(__builtin_ctzll(bits))];
    s_has_length[n / 64] |= uint64_t{1} << (n % 64);
  }
  if (longer == nullptr) {
    item->next = s_dictionary;
    s_dictionary = item;
  } else {
    item->next = longer->next;
    longer->next = item;
  }
  s_last_of_length[n] = item;
  return item;
}

// True when an occurrence of the item other than the one starting at
// `index` shares an element with the occurrence of the item's length that
// starts there (the elements of a block are numbered one after another).
static bool s_pa_overlaps_one(const pa_item *item, int32_t index) {
  auto near = std::lower_bound(item->starts.begin(), item->starts.end(),
                               static_cast<int32_t>(index - item->length + 1));
  for (; near != item->starts.end() && *near < index + item->length; ++near)
    if (*near != index)
      return true;
  return false;
}

// Enters a match of the `length` elements from position i of A and j of
// B: into the item of its sequence when one holds either start, the new
// occurrences flagged where they overlap one already there; otherwise as a
// new item before the first shorter one. `x` and `y` are the serials of
// the earliest items of the length at the two starts (-1 for none), not
// both the same item.
static void s_pa_add_match_to_dictionary(long length, const pa_block_view &A, size_t i, const pa_block_view &B,
                                         size_t j, int32_t x, int32_t y) {
  int32_t a_at = A.number + static_cast<int32_t>(i);
  int32_t b_at = B.number + static_cast<int32_t>(j);
  size_t n = static_cast<size_t>(length);
  pa_occurrence a{A.block, A.at[i], A.at[i + n - 1], 0, nullptr};
  pa_occurrence b{B.block, B.at[j], B.at[j + n - 1], 0, nullptr};
  int32_t earlier = x >= 0 && (y < 0 || x < y) ? x : y;
  pa_item *item = earlier >= 0 ? &s_items[static_cast<size_t>(earlier)] : nullptr;
  if (item == nullptr) {
    item = s_pa_new_item(length);
    s_pa_push_occurrence(item, a, a_at);
    s_pa_push_occurrence(item, b, b_at);
    return;
  }
  // An item holds a start exactly when it is the earliest one there: an
  // earlier item holding it would be the earliest instead.
  bool a_present = earlier == x;
  bool b_present = earlier == y;
  if (!a_present)
    a.overlap = s_pa_overlaps_one(item, a_at);
  if (!b_present)
    b.overlap = s_pa_overlaps_one(item, b_at);
  if (!a_present)
    s_pa_push_occurrence(item, a, a_at);
  if (!b_present)
    s_pa_push_occurrence(item, b, b_at);
}

// Enters the match of the runs at position i of A and j of B whose keys
// agree for `run` elements (neither run reaching the other's start): cut
// back so that it never ends in a conditional branch or on the first word
// of a two-word instruction, it counts from 3 elements.
static inline void s_pa_find_match(const pa_block_view &A, size_t i, const pa_block_view &B, size_t j,
                                   size_t run) {
  if (run == 0)
    return;
  long n = static_cast<long>(A.end_at[i + run - 1]) - static_cast<long>(i) + 1;
  if (n < 3)
    return;
  int32_t x = s_pa_serial_at(n, A.number + static_cast<int32_t>(i));
  int32_t y = s_pa_serial_at(n, B.number + static_cast<int32_t>(j));
  if (x == y && x >= 0)
    return; // both starts are in the item already: nothing changes
  s_pa_add_match_to_dictionary(n, A, i, B, j, x, y);
}

// Enters the match of the runs at position i of A and j of B that agree
// for `run` elements, unless j is a second word or the very element i; in
// one block neither walk may reach the other's start.
static inline void s_pa_enter_pair(const pa_block_view &A, size_t i, const pa_block_view &B, size_t j,
                                   size_t run) {
  bool same = A.block == B.block;
  if (B.word2[j] || (same && j == i))
    return;
  if (same)
    run = std::min(run, i < j ? j - i : i - j);
  s_pa_find_match(A, i, B, j, run);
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
  long long base = s_steps, walked = 0;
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
      s_steps = base + static_cast<long long>(i + 1) * static_cast<long long>(nb) + walked;
      if (!s_pa_within_bounds())
        return;
    }
    if (A.word2[i])
      continue;
    for (size_t c = 0; c < found; c++) {
      size_t j = static_cast<size_t>(places[candidates[c].place].pos);
      s_pa_enter_pair(A, i, B, j, static_cast<size_t>(candidates[c].run));
      if (Bounded && !s_pa_within_bounds())
        return;
    }
  }
  s_steps = base + static_cast<long long>(na - 3) * static_cast<long long>(nb) + walked;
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
  long long most_steps = s_steps + static_cast<long long>(A.at.size() - 3) * nb + places * nb;
  if (most_steps < s_max_steps && s_occurrences_made + 2 * places < PA_MAX_OCCURRENCES)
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
  for (basic_block *b = blocks; b; b = b->next) {
    if (b->isImmutable || b->count <= 2)
      continue;
    pa_block_view view{b, b->bblock->index, {}, {}, {}, {}, {}, {}, {}};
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
    m.views.push_back(std::move(view));
  }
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
  m.candidates.resize(longest);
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
  for (size_t k = 1; k < m.view_rows.size(); k++)
    m.view_rows[k] += m.view_rows[k - 1];
  m.rows.resize(m.found.size());
  for (const pa_row &r : m.found)
    m.rows[m.view_rows[r.view - b0]++] = r;
}

// The most rows a window of views holds at once (at least one view's).
constexpr size_t PA_WINDOW_ROWS = 1 << 16;

// Pairs every two places of one key of the blocks that take part in
// matching (a block with itself included), in list order; B's rows are
// gathered for a window of views at a time.
static void s_pa_pair_every_place(pa_matcher &m) {
  size_t count = m.views.size();
  for (size_t a = 0; a < count && s_pa_within_bounds(); a++) {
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
    for (size_t b0 = a; b0 < count && s_pa_within_bounds(); b0 += width) {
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
        s_steps += static_cast<long long>(starts) * (m.sizes_before[b] - m.sizes_before[done]);
        if (!s_pa_within_bounds())
          break;
        if (m.views[b].at.size() >= 4)
          s_pa_compare_blocks(m, A, m.views[b], row, end);
        if (!s_pa_within_bounds())
          break;
        done = b + 1;
        row = end;
      }
      if (s_pa_within_bounds())
        s_steps += static_cast<long long>(starts) * (m.sizes_before[b1] - m.sizes_before[done]);
    }
  }
}

namespace {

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

} // namespace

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
  std::vector<int32_t> numbers;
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
  t.numbers.assign(capacity, -1);
  t.used = 0;
  t.shift = s_pa_table_shift(capacity);
}

// The number of the pair (x, y), given the next number when new.
static int32_t s_pa_number(pa_numbering &t, int32_t x, int32_t y) {
  uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
  size_t mask = t.keys.size() - 1;
  size_t s = s_pa_home_slot(key, t.shift);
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

// Numbers the pairs and triples of keys of the views of 4 or more elements
// and fills the three indexes.
static void s_pa_make_grams(pa_matcher &m, pa_grams &g) {
  // No more pairs or triples than positions.
  size_t positions = 0;
  for (const pa_block_view &v : m.views)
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
  size_t grams[3] = {m.first_place.size() - 1, pairs.used, triples.used};
  for (int n = 1; n <= 3; n++) {
    pa_gram_index &ix = g.by[n - 1];
    ix.first.assign(grams[n - 1] + 1, 0);
    for (const pa_block_view &v : m.views)
      if (v.key.size() >= 4)
        for (size_t p = 0; p + static_cast<size_t>(n) <= v.key.size(); p++)
          ix.first[s_pa_gram(v, n, p) + 1]++;
    for (size_t k = 0; k < grams[n - 1]; k++)
      ix.first[k + 1] += ix.first[k];
    ix.places.resize(ix.first[grams[n - 1]]);
    ix.cursor.assign(ix.first.begin(), ix.first.end() - 1);
    for (size_t vi = 0; vi < m.views.size(); vi++) {
      const pa_block_view &v = m.views[vi];
      if (v.key.size() < 4)
        continue;
      for (size_t p = 0; p + static_cast<size_t>(n) <= v.key.size(); p++)
        ix.places[ix.cursor[s_pa_gram(v, n, p)]++] = {static_cast<int32_t>(vi), static_cast<int32_t>(p),
                                                      p > 0 ? v.key[p - 1] : -1, -1};
    }
    ix.cursor.assign(ix.first.begin(), ix.first.end() - 1);
  }
}

// The places of `gram` in the views from `a` on.
static int32_t s_pa_places_from(pa_gram_index &ix, int32_t gram, size_t a) {
  int32_t &c = ix.cursor[gram];
  while (c < ix.first[gram + 1] && static_cast<size_t>(ix.places[c].view) < a)
    c++;
  return ix.first[gram + 1] - c;
}

// Sets the rows of the index of `n` keys to the first places not before A.
static void s_pa_rows_start(pa_grams &g, int n, const pa_block_view &A, size_t a, size_t starts) {
  pa_gram_index &ix = g.by[n - 1];
  pa_gram_rows &r = g.rows[n - 1];
  r.cursor.resize(starts);
  for (size_t i = 0; i < starts; i++) {
    int32_t gram = s_pa_gram(A, n, i);
    s_pa_places_from(ix, gram, a);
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
  for (size_t k = 1; k < r.view_rows.size(); k++)
    r.view_rows[k] += r.view_rows[k - 1];
  r.rows.resize(r.found.size());
  for (const pa_row &row : r.found)
    r.rows[r.view_rows[row.view - b0]++] = row;
}

// The places of B whose first three keys are those of row `row` of A:
// walks the diagonal runs from the places before which the keys differ,
// takes the rest of a run from its walk elsewhere, and keeps the pairs of
// runs long enough for a match. Returns what the walks add to the steps
// beyond 2 each (the plain pairing counts a walk of r as r).
static long long s_pa_visit_triples(pa_matcher &m, const pa_block_view &A, const pa_block_view &B,
                                    const pa_place *places, const pa_row &row, size_t *found) {
  size_t na = A.at.size(), nb = B.at.size();
  size_t i = static_cast<size_t>(row.row);
  int32_t before = i > 0 ? A.key[i - 1] : -2;
  int32_t *run_end = m.run_end.data();
  long long net = 0;
  const int32_t *from_a = A.key.data() + i;
  *found = 0;
  for (int32_t p = row.first; p < row.last; p++) {
    const pa_place &at = places[p];
    size_t j = static_cast<size_t>(at.pos);
    int32_t run;
    if (at.prev == before) {
      run = run_end[j + na - 1 - i] - static_cast<int32_t>(i);
    } else {
      // The first three keys agree; the walk goes to the end of either view.
      const int32_t *from_b = B.key.data() + j;
      size_t most = std::min(na - i, nb - j), r = 3;
      while (r < most && from_a[r] == from_b[r])
        r++;
      net += static_cast<long long>(r) - 2;
      run = static_cast<int32_t>(r);
      run_end[j + na - 1 - i] = static_cast<int32_t>(i + r);
    }
    if (run < 3 || j + 3 >= nb)
      continue;
    m.candidates[(*found)++] = {p, run};
  }
  return net;
}

// Enters the matches of row `i` of A kept by s_pa_visit_triples; false
// when matching reaches its bounds (checked when `bounded`).
static bool s_pa_enter_candidates(pa_matcher &m, const pa_block_view &A, const pa_block_view &B,
                                  const pa_place *places, size_t i, size_t found, bool bounded) {
  if (A.word2[i])
    return true;
  for (size_t c = 0; c < found; c++) {
    size_t j = static_cast<size_t>(places[m.candidates[c].place].pos);
    s_pa_enter_pair(A, i, B, j, static_cast<size_t>(m.candidates[c].run));
    if (bounded && !s_pa_within_bounds())
      return false;
  }
  return true;
}

// Compares A with B where matching may reach its bounds: the steps are
// brought up to date after every row that has a place of its key in B (the
// single keys' rows), as the plain pairing does, from the counts of the
// places that share one, two or three keys with the row or the row before
// it, so that matching stops at the very same row.
static void s_pa_compare_bounded(pa_matcher &m, pa_grams &g, const pa_block_view &A, const pa_block_view &B,
                                 const pa_row *r1, const pa_row *e1, const pa_row *r2, const pa_row *e2,
                                 const pa_row *r3, const pa_row *e3) {
  long long nb = static_cast<long long>(B.at.size());
  long long base = s_steps, walked = 0;
  for (const pa_row *r = r2; r < e2; r++)
    g.pairs_at[r->row] = r->last - r->first;
  for (const pa_row *r = r3; r < e3; r++)
    g.triples_at[r->row] = r->last - r->first;
  const pa_place *places = g.by[2].places.data();
  const pa_row *triple = r3;
  bool within = true;
  for (; r1 < e1; r1++) {
    size_t i = static_cast<size_t>(r1->row);
    // Of the places of the row's key: those whose key before is the row's
    // count nothing, the others 1 unless the key after is the row's too
    // (2 then, or their walk when the third key agrees as well).
    int32_t pairs_before = i > 0 ? g.pairs_at[i - 1] : 0;
    int32_t triples_before = i > 0 ? g.triples_at[i - 1] : 0;
    walked += (r1->last - r1->first) - pairs_before + g.pairs_at[i] - triples_before;
    size_t found = 0;
    if (triple < e3 && static_cast<size_t>(triple->row) == i) {
      walked += s_pa_visit_triples(m, A, B, places, *triple, &found);
      triple++;
    }
    s_steps = base + static_cast<long long>(i + 1) * nb + walked;
    if (!s_pa_within_bounds() || !s_pa_enter_candidates(m, A, B, places, i, found, true)) {
      within = false;
      break;
    }
  }
  for (const pa_row *r = r2; r < e2; r++)
    g.pairs_at[r->row] = 0;
  for (const pa_row *r = r3; r < e3; r++)
    g.triples_at[r->row] = 0;
  if (within)
    s_steps = base + static_cast<long long>(A.at.size() - 3) * nb + walked;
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
// its own are passed over; their steps are counted without them.
namespace {
constexpr int PA_NOTE_LENGTHS = 4;
constexpr int32_t PA_MOST_EXCEPTIONS = 16;
// A row with more views of exceptions than this is compared as usual: its
// views would cost about as much to find as to compare.
constexpr size_t PA_MOST_EXCEPTION_VIEWS = 4;
// A row whose calls changed the dictionary more often than this is not
// checked again for becoming a quiet row.
constexpr int32_t PA_MOST_CHANGES = 2;

struct pa_quiet_row {
  int32_t view = -1; // -1: none
  int32_t from = 0;  // the views its note covers: [from, to)
  int32_t to = 0;
  int32_t row = 0;
  int32_t most = 0; // the longest run met
  long tick = 0;    // occurrences made when what it met was so
  int lengths = 0;
  int32_t length[PA_NOTE_LENGTHS] = {};
  int32_t serial[PA_NOTE_LENGTHS] = {};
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
};

// The rows of the view A being compared: per row 0 (compared as usual),
// 1 (passed over by its quiet row) or 2 (passed over until an occurrence of
// a length it met started at a place of its triple), the views of its
// exceptions, the last view it was compared with, and its note.
struct pa_quiet_state {
  std::vector<char> quiet;
  std::vector<std::vector<int32_t>> exceptions;
  std::vector<int32_t> limit; // of a passed-over row: the longest length its calls may take
  std::vector<int32_t> visited;
  std::vector<pa_row_note> notes;
  std::vector<std::pair<int32_t, int32_t>> watched; // (triple, row) of the passed-over rows, sorted
  std::vector<int32_t> pending;                     // rows to compare again from here on
};
} // namespace

// By triple its quiet row (kept for the pass), by element number its
// triple (-1 for none), and by triple, and by triple and length, the count
// of occurrences made before the last one that started at one of its
// places (-1 for none).
static std::vector<pa_quiet_row> s_quiet_of_triple;
static std::vector<int32_t> s_triple_of_element;
static std::vector<long> s_last_push_of_triple;
static std::unordered_map<uint64_t, long> s_last_push_at;
static pa_quiet_state s_quiet;

static uint64_t s_pa_triple_length(int32_t triple, int32_t length) {
  return static_cast<uint64_t>(static_cast<uint32_t>(triple)) << 32 | static_cast<uint32_t>(length);
}

static bool s_pa_quiet_has_length(const pa_quiet_row &q, int32_t length) {
  return std::find(q.length, q.length + q.lengths, length) != q.length + q.lengths;
}

static void s_pa_note_push(int32_t index, long length) {
  if (s_triple_of_element.empty())
    return;
  int32_t t = s_triple_of_element[static_cast<size_t>(index)];
  if (t < 0)
    return;
  s_last_push_of_triple[static_cast<size_t>(t)] = s_occurrences_made;
  s_last_push_at[s_pa_triple_length(t, static_cast<int32_t>(length))] = s_occurrences_made;
  auto at = std::lower_bound(s_quiet.watched.begin(), s_quiet.watched.end(), std::make_pair(t, int32_t{-1}));
  for (; at != s_quiet.watched.end() && at->first == t; ++at) {
    size_t row = static_cast<size_t>(at->second);
    if (s_quiet.quiet[row] == 1 && length <= s_quiet.limit[row] &&
        s_pa_quiet_has_length(s_quiet_of_triple[static_cast<size_t>(t)], static_cast<int32_t>(length))) {
      s_quiet.quiet[row] = 2;
      s_quiet.pending.push_back(at->second);
    }
  }
}

// Sets up the tables of quiet rows for the views' triples.
static void s_pa_quiet_start(const pa_matcher &m, const pa_grams &g, size_t numbers) {
  size_t triples = g.by[2].first.size() - 1;
  s_quiet_of_triple.assign(triples, pa_quiet_row{});
  s_last_push_of_triple.assign(triples, -1);
  s_last_push_at.clear();
  s_triple_of_element.assign(numbers, -1);
  for (const pa_block_view &v : m.views)
    if (v.key.size() >= 4)
      for (size_t p = 0; p + 2 < v.key.size(); p++)
        s_triple_of_element[static_cast<size_t>(v.number) + p] = v.gram3[p];
}

static void s_pa_quiet_end() {
  std::vector<pa_quiet_row>().swap(s_quiet_of_triple);
  std::vector<int32_t>().swap(s_triple_of_element);
  std::vector<long>().swap(s_last_push_of_triple);
  std::unordered_map<uint64_t, long>().swap(s_last_push_at);
  s_quiet = pa_quiet_state{};
}

// Records a no-op call of length n whose starts' earliest item is `serial`.
static void s_pa_note_noop(pa_row_note &note, int32_t n, int32_t serial) {
  for (int k = 0; k < note.lengths; k++)
    if (note.length[k] == n)
      return; // one earliest item per length while no occurrence starts there
  if (note.lengths == PA_NOTE_LENGTHS) {
    note.fits = false;
    return;
  }
  note.length[note.lengths] = n;
  note.serial[note.lengths++] = serial;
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
  int32_t left = s_pa_places_from(ix, gram, a);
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
// its own by the quiet row of its triple, but for the views in
// `exceptions`: the row agrees with the quiet row for k keys (at most the
// longest run that row met), so that every place in those views runs as
// far with both unless it runs on past k with either of them; those places
// are the exceptions. The calls of the others take lengths up to `*limit`,
// whose earliest items must be those the quiet row met.
static bool s_pa_row_stays_quiet(pa_matcher &m, pa_grams &g, size_t a, size_t i, size_t lo, size_t hi,
                                 std::vector<int32_t> *exceptions, int32_t *limit) {
  const pa_block_view &A = m.views[a];
  int32_t t = A.gram3[i];
  const pa_quiet_row &q = s_quiet_of_triple[static_cast<size_t>(t)];
  if (q.view < 0 || static_cast<size_t>(q.view) >= a || static_cast<size_t>(q.from) > lo ||
      static_cast<size_t>(q.to) < hi)
    return false;
  const pa_block_view &E = m.views[static_cast<size_t>(q.view)];
  size_t na = A.key.size(), ne = E.key.size(), e = static_cast<size_t>(q.row);
  size_t most = std::min(static_cast<size_t>(q.most), na - i), k = 0;
  while (k < most && A.key[i + k] == E.key[e + k] && A.no_end[i + k] == E.no_end[e + k])
    k++;
  if (k < 3)
    return false;
  *limit = A.end_at[i + k - 1] - static_cast<int32_t>(i) + 1;
  bool pushed = s_last_push_of_triple[static_cast<size_t>(t)] >= q.tick;
  for (int n = 0; n < q.lengths; n++) {
    if (q.length[n] > *limit)
      continue; // only places running on past k take it
    if (pushed) {
      auto at = s_last_push_at.find(s_pa_triple_length(t, q.length[n]));
      if (at != s_last_push_at.end() && at->second >= q.tick)
        return false;
    }
    if (s_pa_serial_at(q.length[n], A.number + static_cast<int32_t>(i)) != q.serial[n])
      return false;
  }
  exceptions->clear();
  if (i + k < na && !s_pa_places_running_on(m, g, a, lo, hi, a, i, k + 1, exceptions))
    return false;
  if (k < static_cast<size_t>(q.most) && e + k < ne &&
      !s_pa_places_running_on(m, g, a, lo, hi, static_cast<size_t>(q.view), e, k + 1, exceptions))
    return false;
  std::sort(exceptions->begin(), exceptions->end());
  exceptions->erase(std::unique(exceptions->begin(), exceptions->end()), exceptions->end());
  return exceptions->size() <= PA_MOST_EXCEPTION_VIEWS;
}

// After A's calls: when every place of row i in the views after A would
// now make a no-op call, the row becomes the quiet row of its triple, with
// the lengths and earliest items met and the longest run.
static void s_pa_check_quiet(pa_matcher &m, pa_grams &g, size_t a, size_t i, size_t lo, size_t hi) {
  const pa_block_view &A = m.views[a];
  pa_gram_index &ix = g.by[2];
  int32_t gram = A.gram3[i];
  int32_t left = s_pa_places_from(ix, gram, a);
  size_t na = A.key.size();
  bool enter = !A.word2[i];
  int32_t a_at = A.number + static_cast<int32_t>(i);
  pa_row_note note;
  for (int32_t c = ix.cursor[gram], end = c + left; c < end; c++) {
    const pa_place &at = ix.places[c];
    if (static_cast<size_t>(at.view) < lo || static_cast<size_t>(at.view) >= hi)
      continue;
    const pa_block_view &B = m.views[static_cast<size_t>(at.view)];
    size_t j = static_cast<size_t>(at.pos), nb = B.key.size();
    size_t most = std::min(na - i, nb - j), r = 3;
    while (r < most && A.key[i + r] == B.key[j + r])
      r++;
    note.any = true;
    note.most = std::max(note.most, static_cast<int32_t>(r));
    if (j + 3 >= nb || !enter || B.word2[j])
      continue;
    long n = static_cast<long>(A.end_at[i + r - 1]) - static_cast<long>(i) + 1;
    if (n < 3)
      continue;
    int32_t x = s_pa_serial_at(n, a_at);
    if (x < 0 || x != s_pa_serial_at(n, B.number + static_cast<int32_t>(j)))
      return;
    s_pa_note_noop(note, static_cast<int32_t>(n), x);
    if (!note.fits)
      return;
  }
  if (!note.any)
    return;
  pa_quiet_row &q = s_quiet_of_triple[static_cast<size_t>(gram)];
  q.view = static_cast<int32_t>(a);
  q.from = static_cast<int32_t>(lo);
  q.to = static_cast<int32_t>(hi);
  q.row = static_cast<int32_t>(i);
  q.most = note.most;
  q.tick = s_occurrences_made;
  q.lengths = note.lengths;
  std::copy(note.length, note.length + note.lengths, q.length);
  std::copy(note.serial, note.serial + note.lengths, q.serial);
}

// Visits the places of one row of A in view b as s_pa_visit_triples does,
// entering the matches at once as s_pa_enter_pair would, and notes for the quiet rows what the
// calls in views after A do. `cached` tells whether the row before was
// visited in b, so that a place continuing its diagonal may take the run
// from there.
static void s_pa_visit_noting(pa_matcher &m, const pa_block_view &A, size_t a, size_t b, const pa_place *places,
                              const pa_row &row, bool cached, pa_row_note &note) {
  const pa_block_view &B = m.views[b];
  size_t na = A.at.size(), nb = B.at.size();
  size_t i = static_cast<size_t>(row.row);
  int32_t before = i > 0 ? A.key[i - 1] : -2;
  int32_t *run_end = m.run_end.data();
  bool enter = !A.word2[i], same = a == b;
  const int32_t *from_a = A.key.data() + i;
  int32_t a_at = A.number + static_cast<int32_t>(i);
  for (int32_t p = row.first; p < row.last; p++) {
    const pa_place &at = places[p];
    size_t j = static_cast<size_t>(at.pos);
    int32_t run;
    if (cached && at.prev == before) {
      run = run_end[j + na - 1 - i] - static_cast<int32_t>(i);
    } else {
      const int32_t *from_b = B.key.data() + j;
      size_t most = std::min(na - i, nb - j), r = 3;
      while (r < most && from_a[r] == from_b[r])
        r++;
      run = static_cast<int32_t>(r);
      run_end[j + na - 1 - i] = static_cast<int32_t>(i + r);
    }
    if (!same) {
      note.any = true;
      note.most = std::max(note.most, run);
    }
    if (run < 3 || j + 3 >= nb || !enter || B.word2[j] || (same && j == i))
      continue;
    size_t cut = static_cast<size_t>(run);
    if (same)
      cut = std::min(cut, i < j ? j - i : i - j);
    if (cut == 0)
      continue;
    long n = static_cast<long>(A.end_at[i + cut - 1]) - static_cast<long>(i) + 1;
    if (n < 3)
      continue;
    int32_t x = s_pa_serial_at(n, a_at);
    int32_t y = s_pa_serial_at(n, B.number + static_cast<int32_t>(j));
    if (x == y && x >= 0) {
      if (!same)
        s_pa_note_noop(note, static_cast<int32_t>(n), x);
      continue;
    }
    if (!same) {
      note.quiet = false;
      note.changes++;
    }
    s_pa_add_match_to_dictionary(n, A, i, B, j, x, y);
  }
}

static void s_pa_view_places(const pa_gram_index &ix, int32_t first, int32_t end, int32_t v, int32_t *lo,
                             int32_t *hi);

// The steps that the walks of A's rows add when A is compared with the
// views from `from` on at once: each diagonal run of equal keys counts its
// length less 2 from its first place, which is one for each of its places
// but where a run goes on past A's last row; so one per place of every row
// but the last, whose places count their runs less 2.
static long long s_pa_walked_steps(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from, size_t to) {
  const pa_block_view &A = m.views[a];
  pa_gram_index &ix = g.by[2];
  long long walked = 0;
  // The places of a gram in the views [from, to).
  auto range = [&](int32_t gram, int32_t *first, int32_t *end) {
    int32_t unused;
    s_pa_places_from(ix, gram, a);
    s_pa_view_places(ix, ix.cursor[gram], ix.first[gram + 1], static_cast<int32_t>(from), first, &unused);
    s_pa_view_places(ix, *first, ix.first[gram + 1], static_cast<int32_t>(to), end, &unused);
  };
  int32_t first, end;
  for (size_t i = 0; i + 1 < starts; i++) {
    range(A.gram3[i], &first, &end);
    walked += 3 * static_cast<long long>(end - first);
  }
  size_t last = starts - 1, na = A.key.size();
  range(A.gram3[last], &first, &end);
  for (int32_t c = first; c < end; c++) {
    const pa_place &at = ix.places[c];
    const pa_block_view &B = m.views[static_cast<size_t>(at.view)];
    size_t j = static_cast<size_t>(at.pos);
    size_t most = std::min(na - last, B.key.size() - j), r = 3;
    while (r < most && A.key[last + r] == B.key[j + r])
      r++;
    walked += static_cast<long long>(r);
  }
  return walked;
}

// The places [*lo, *hi) of view v among the places [first, end) of a gram.
static void s_pa_view_places(const pa_gram_index &ix, int32_t first, int32_t end, int32_t v, int32_t *lo,
                             int32_t *hi) {
  auto b = ix.places.begin();
  *lo = static_cast<int32_t>(
      std::lower_bound(b + first, b + end, v, [](const pa_place &at, int32_t view) { return at.view < view; }) -
      b);
  *hi = static_cast<int32_t>(
      std::upper_bound(b + *lo, b + end, v, [](int32_t view, const pa_place &at) { return view < at.view; }) - b);
}

// Appends to `out` the rows of row i for the views [v0, v1) of its places
// from `c` to `end`; returns where those of v1 on begin.
static int32_t s_pa_rows_of_row(const pa_gram_index &ix, int32_t i, int32_t c, int32_t end, size_t v1,
                                std::vector<pa_row> &out) {
  while (c < end && static_cast<size_t>(ix.places[c].view) < v1) {
    int32_t v = ix.places[c].view, q = c + 1;
    while (q < end && q < c + 8 && ix.places[q].view == v)
      q++;
    if (q < end && ix.places[q].view == v)
      q = static_cast<int32_t>(std::upper_bound(ix.places.begin() + q, ix.places.begin() + end, v,
                                                [](int32_t view, const pa_place &at) { return view < at.view; }) -
                               ix.places.begin());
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
    int32_t lo, hi;
    s_pa_view_places(ix, c, end, static_cast<int32_t>(b1), &lo, &hi);
    r.cursor[i] = lo;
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
static long long s_pa_compare_unbounded(pa_matcher &m, pa_grams &g, size_t a, size_t starts, size_t from,
                                        size_t to) {
  const pa_block_view &A = m.views[a];
  long long walked = s_pa_walked_steps(m, g, a, starts, from, to);
  long tick = s_occurrences_made;
  pa_quiet_state &st = s_quiet;
  st.quiet.assign(starts, 0);
  st.limit.assign(starts, 0);
  st.visited.assign(starts, -1);
  st.notes.assign(starts, pa_row_note{});
  if (st.exceptions.size() < starts)
    st.exceptions.resize(starts);
  st.watched.clear();
  st.pending.clear();
  for (size_t i = 0; i < starts; i++)
    if (s_pa_row_stays_quiet(m, g, a, i, std::max(from, a + 1), to, &st.exceptions[i], &st.limit[i])) {
      st.quiet[i] = 1;
      s_quiet_rows++;
      st.watched.emplace_back(A.gram3[i], static_cast<int32_t>(i));
    }
  std::sort(st.watched.begin(), st.watched.end());
  const pa_place *places = g.by[2].places.data();
  size_t width = std::max<size_t>(1, PA_WINDOW_ROWS / starts);
  std::vector<pa_row> extra, merged;
  for (size_t b0 = from; b0 < to; b0 += width) {
    size_t b1 = std::min(to, b0 + width);
    s_pa_quiet_rows_of_window(g, A, a, starts, b0, b1);
    const std::vector<pa_row> &rows = g.rows[2].rows;
    extra.clear();
    size_t k = 0, e = 0;
    while (k < rows.size() || e < extra.size()) {
      pa_row row = e < extra.size() && (k == rows.size() || s_pa_row_before(extra[e], rows[k])) ? extra[e++]
                                                                                                : rows[k++];
      size_t i = static_cast<size_t>(row.row), b = static_cast<size_t>(row.view);
      bool cached = i > 0 && st.visited[i - 1] == static_cast<int32_t>(b);
      s_pa_visit_noting(m, A, a, b, places, row, cached, st.notes[i]);
      st.visited[i] = static_cast<int32_t>(b);
      if (st.pending.empty())
        continue;
      // Rows no longer quiet: their calls from here on are made as usual.
      merged.assign(extra.begin() + static_cast<long>(e), extra.end());
      for (int32_t p : st.pending)
        s_pa_rows_again(g, A, a, p, row, b1, merged);
      st.pending.clear();
      std::sort(merged.begin(), merged.end(), s_pa_row_before);
      extra.swap(merged);
      e = 0;
    }
  }
  st.watched.clear();
  for (size_t i = 0; i < starts; i++) {
    const pa_row_note &note = st.notes[i];
    if (st.quiet[i] != 0 || !note.any || !note.fits)
      continue; // a row passed over, for all or a while, noted only the rest
    if (!note.quiet) {
      // Worth checking again when a call or two changed something.
      if (note.changes <= PA_MOST_CHANGES)
        s_pa_check_quiet(m, g, a, i, std::max(from, a + 1), to);
      continue;
    }
    pa_quiet_row &q = s_quiet_of_triple[static_cast<size_t>(A.gram3[i])];
    q.view = static_cast<int32_t>(a);
    q.from = static_cast<int32_t>(std::max(from, a + 1));
    q.to = static_cast<int32_t>(to);
    q.row = static_cast<int32_t>(i);
    q.most = note.most;
    q.tick = tick;
    q.lengths = note.lengths;
    std::copy(note.length, note.length + note.lengths, q.length);
    std::copy(note.serial, note.serial + note.lengths, q.serial);
  }
  return walked;
}

namespace {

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

} // namespace

// The number of views of another class that are compared one by one when
// their class counts do not settle a check.
constexpr int32_t PA_CLASS_VIEWS_COMPARED = 8;

// The views of A's pass that a check found to change nothing (for tests).
static long s_views_skipped = 0;

long opt_pa_views_skipped() { return s_views_skipped; }

// Numbers the views' functions (the blocks between two function begins),
// finds the local keys, groups the views of 4 or more elements into
// classes, indexes the classes' triples and gives the elements of classes
// of two or more views their class positions, for the class counts.
static void s_pa_make_classes(pa_matcher &m, pa_classes &cl) {
  size_t views = m.views.size();
  std::vector<int32_t> function(views, 0);
  int32_t f = 0;
  size_t v = 0;
  for (basic_block *b = views > 0 ? m.views[0].block : nullptr; b && v < views; b = b->next) {
    if (b->bblock->type == OC_BFUNCT)
      f++;
    if (b == m.views[v].block)
      function[v++] = f;
  }
  KR_ASSERT(v == views);
  cl.last_of_function.assign(views, 0);
  for (size_t k = views; k-- > 0;)
    cl.last_of_function[k] = k + 1 < views && function[k + 1] == function[k] ? cl.last_of_function[k + 1]
                                                                             : static_cast<int32_t>(k);
  if (views == 0 || function.front() == function.back())
    return; // one function: each view is compared with all after it
  // Per key the function it occurs in, or -2 once it occurs in a second.
  size_t key_count = m.first_place.size() - 1;
  std::vector<int32_t> key_function(key_count, -1);
  for (size_t w = 0; w < views; w++)
    if (m.views[w].key.size() >= 4)
      for (int32_t k : m.views[w].key) {
        int32_t &at = key_function[static_cast<size_t>(k)];
        at = at == -1 || at == function[w] ? function[w] : -2;
      }
  auto class_key = [&](int32_t k) { return key_function[static_cast<size_t>(k)] == -2 ? k : -1; };
  std::unordered_map<uint64_t, std::vector<int32_t>> by_hash; // the classes of a hash
  std::vector<std::vector<int32_t>> classes;
  size_t numbers = 0;
  for (size_t w = 0; w < views; w++) {
    const pa_block_view &view = m.views[w];
    numbers = std::max(numbers, static_cast<size_t>(view.number) + view.at.size());
    if (view.key.size() < 4)
      continue;
    uint64_t h = view.key.size();
    for (int32_t k : view.key)
      h = (h ^ static_cast<uint32_t>(class_key(k))) * 0x100000001b3ULL;
    std::vector<int32_t> &same = by_hash[h];
    auto found = std::find_if(same.begin(), same.end(), [&](int32_t c) {
      const pa_block_view &x = m.views[static_cast<size_t>(classes[static_cast<size_t>(c)].front())];
      if (x.key.size() != view.key.size())
        return false;
      for (size_t p = 0; p < x.key.size(); p++)
        if (class_key(x.key[p]) != class_key(view.key[p]))
          return false;
      return true;
    });
    if (found == same.end()) {
      same.push_back(static_cast<int32_t>(classes.size()));
      classes.emplace_back();
      found = same.end() - 1;
    }
    classes[static_cast<size_t>(*found)].push_back(static_cast<int32_t>(w));
  }
  std::stable_sort(classes.begin(), classes.end(),
                   [](const std::vector<int32_t> &x, const std::vector<int32_t> &y) {
                     return x.back() < y.back();
                   });
  size_t count = classes.size();
  cl.first.assign(1, 0);
  cl.base.assign(1, 0);
  cl.members.clear();
  cl.keys.clear();
  s_class_pos.assign(numbers, -1);
  for (const std::vector<int32_t> &c : classes) {
    const pa_block_view &rep = m.views[static_cast<size_t>(c.front())];
    int32_t size = static_cast<int32_t>(rep.key.size());
    if (c.size() > 1)
      for (int32_t w : c)
        for (int32_t j = 0; j < size; j++)
          s_class_pos[static_cast<size_t>(m.views[static_cast<size_t>(w)].number + j)] = cl.base.back() + j;
    for (int32_t k : rep.key)
      cl.keys.push_back(class_key(k));
    cl.members.insert(cl.members.end(), c.begin(), c.end());
    cl.first.push_back(static_cast<int32_t>(cl.members.size()));
    cl.base.push_back(cl.base.back() + size);
  }
  cl.passed.assign(count, 0);
  cl.runs.assign(2 * static_cast<size_t>(cl.base.back()), pa_class_run{-1, 0});
  cl.row = 0;
  // The triples without a local key of each class's first view, counted by
  // triple and placed in class order.
  pa_gram_index &ix = cl.triples;
  int32_t grams = 0;
  for (const pa_block_view &w : m.views)
    for (int32_t t : w.gram3)
      grams = std::max(grams, t + 1);
  auto shared = [&](size_t c, size_t p) {
    const int32_t *k = cl.keys.data() + cl.base[c] + p;
    return k[0] >= 0 && k[1] >= 0 && k[2] >= 0;
  };
  ix.first.assign(static_cast<size_t>(grams) + 1, 0);
  for (size_t c = 0; c < count; c++) {
    const pa_block_view &w = m.views[static_cast<size_t>(cl.members[static_cast<size_t>(cl.first[c])])];
    for (size_t p = 0; p + 3 <= w.key.size(); p++)
      if (shared(c, p))
        ix.first[w.gram3[p] + 1]++;
  }
  for (int32_t t = 0; t < grams; t++)
    ix.first[t + 1] += ix.first[t];
  ix.places.resize(static_cast<size_t>(ix.first[grams]));
  ix.cursor.assign(ix.first.begin(), ix.first.end() - 1);
  for (size_t c = 0; c < count; c++) {
    const pa_block_view &w = m.views[static_cast<size_t>(cl.members[static_cast<size_t>(cl.first[c])])];
    for (size_t p = 0; p + 3 <= w.key.size(); p++)
      if (shared(c, p))
        ix.places[ix.cursor[w.gram3[p]]++] = {static_cast<int32_t>(c), static_cast<int32_t>(p),
                                              p > 0 ? cl.keys[cl.base[c] + p - 1] : -1, -1};
  }
  ix.cursor.assign(ix.first.begin(), ix.first.end() - 1);
  s_pa_count_reset(1024);
}

// The number of the class `c`'s views after the view `limit` (which never
// falls from call to call).
static int32_t s_pa_views_after(pa_classes &cl, size_t c, size_t limit) {
  int32_t first = cl.first[c], end = cl.first[c + 1];
  int32_t &passed = cl.passed[c];
  while (first + passed < end && static_cast<size_t>(cl.members[static_cast<size_t>(first + passed)]) <= limit)
    passed++;
  return end - first - passed;
}

// True when no comparison of the unbounded A with the views after `limit`,
// the last view of its function, would change the dictionary as it
// stands: for every pair that would be entered, both starts already have
// the same earliest item of the match's length. Each call of such a
// stretch leaves the state as it found it, so the next one meets the same
// state: all of them can be passed over. The pairs are taken class by
// class; `*steps` is then what their walks would add to the steps (2 per
// place, or the walk of a place not taken from its diagonal, as
// s_pa_visit_triples counts).
static bool s_pa_rest_changes_nothing(const pa_matcher &m, pa_classes &cl, const pa_block_view &A, size_t limit,
                                      long long *steps) {
  pa_gram_index &ix = cl.triples;
  size_t na = A.at.size(), starts = na - 3;
  long long total = 0;
  for (size_t i = 0; i < starts; i++) {
    long long row = ++cl.row;
    int32_t gram = A.gram3[i];
    int32_t before = i > 0 ? A.key[i - 1] : -2;
    // The classes whose views all lie at or before the limit come first:
    // they go for good.
    int32_t &c = ix.cursor[gram];
    int32_t end = ix.first[gram + 1];
    while (c < end && s_pa_views_after(cl, static_cast<size_t>(ix.places[c].view), limit) == 0)
      c++;
    for (int32_t p = c; p < end; p++) {
      const pa_place &at = ix.places[p];
      size_t k = static_cast<size_t>(at.view);
      long long after = s_pa_views_after(cl, k, limit);
      if (after == 0)
        continue;
      int32_t members = cl.first[k + 1] - cl.first[k];
      const int32_t *keys = cl.keys.data() + cl.base[k];
      size_t j = static_cast<size_t>(at.pos), nb = static_cast<size_t>(cl.base[k + 1] - cl.base[k]);
      size_t pos = static_cast<size_t>(cl.base[k]) + j;
      int32_t run = -1;
      bool diagonal = at.prev == before;
      if (diagonal) {
        const pa_class_run &prev = cl.runs[2 * (pos - 1) + ((i - 1) & 1)];
        if (prev.row == row - 1)
          run = prev.run - 1;
      }
      if (run < 0) {
        size_t most = std::min(na - i, nb - j), r = 3;
        while (r < most && A.key[i + r] == keys[j + r])
          r++;
        run = static_cast<int32_t>(r);
      }
      cl.runs[2 * pos + (i & 1)] = {row, run};
      total += after * (diagonal ? 2 : run);
      const pa_block_view &B = m.views[static_cast<size_t>(cl.members[static_cast<size_t>(cl.first[k])])];
      if (j + 3 >= nb || A.word2[i] || B.word2[j])
        continue;
      long n = static_cast<long>(A.end_at[i + static_cast<size_t>(run) - 1]) - static_cast<long>(i) + 1;
      if (n < 3)
        continue;
      int32_t x = s_pa_serial_at(n, A.number + static_cast<int32_t>(i));
      if (x < 0)
        return false;
      if (members > 1 && s_pa_class_count(static_cast<int32_t>(pos), static_cast<int32_t>(n), x) == members)
        continue;
      if (after > PA_CLASS_VIEWS_COMPARED)
        return false;
      for (int32_t q = cl.first[k + 1] - static_cast<int32_t>(after); q < cl.first[k + 1]; q++) {
        const pa_block_view &V = m.views[static_cast<size_t>(cl.members[static_cast<size_t>(q)])];
        if (s_pa_serial_at(n, V.number + static_cast<int32_t>(j)) != x)
          return false;
      }
    }
  }
  *steps = total;
  return true;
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
    s_steps += static_cast<long long>(starts) * (m.sizes_before[v] - m.sizes_before[*done]);
    if (!s_pa_within_bounds())
      return false;
    *done = v + 1;
  }
  return true;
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
  for (size_t a = 0; a < count && s_pa_within_bounds(); a++) {
    const pa_block_view &A = m.views[a];
    if (A.at.size() < 4)
      continue;
    size_t na = A.at.size(), starts = na - 3;
    // The steps of A's comparisons but for the walks of three or more, the
    // most those can add, and the most matches they can make.
    long long counted = static_cast<long long>(starts) * (m.sizes_before[count] - m.sizes_before[a]);
    long long most_walked = 0, triples = 0;
    for (size_t i = 0; i < starts; i++) {
      long long t = s_pa_places_from(g.by[2], A.gram3[i], a);
      counted += s_pa_places_from(g.by[0], A.key[i], a) + s_pa_places_from(g.by[1], A.gram2[i], a) - 2 * t;
      if (i > 0)
        counted -= s_pa_places_from(g.by[1], A.gram2[i - 1], a) + s_pa_places_from(g.by[2], A.gram3[i - 1], a);
      triples += t;
      most_walked += t * static_cast<long long>(na - i);
    }
    bool bounded = s_steps + counted + most_walked >= s_max_steps ||
                   s_occurrences_made + 2 * triples >= PA_MAX_OCCURRENCES;
    long long base = s_steps, walks = 0;
    for (int n = bounded ? 1 : 3; n <= 3; n++)
      s_pa_rows_start(g, n, A, a, starts);
    size_t width = std::max<size_t>(1, PA_WINDOW_ROWS / starts);
    size_t from = a;
    if (!bounded) {
      // A with the views of its own function first: after that, the views
      // of later functions alike to those already met often change nothing.
      size_t last = static_cast<size_t>(cl.last_of_function[a]);
      walks += s_pa_compare_unbounded(m, g, a, starts, a, last + 1);
      from = last + 1;
      long long rest = 0;
      if (from < count && s_pa_rest_changes_nothing(m, cl, A, last, &rest)) {
        s_steps = base + counted + walks + rest;
        s_views_skipped++;
        continue;
      }
      if (from < count)
        walks += s_pa_compare_unbounded(m, g, a, starts, from, count);
      s_steps = base + counted + walks;
      continue;
    }
    for (size_t b0 = from; b0 < count && s_pa_within_bounds(); b0 += width) {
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
        s_steps += static_cast<long long>(starts) * (m.sizes_before[b] - m.sizes_before[done]);
        if (!s_pa_within_bounds())
          break;
        const pa_row *end2 = s_pa_rows_of_view(pairs, &r2, b);
        const pa_row *end3 = s_pa_rows_of_view(threes, &r3, b);
        s_pa_compare_bounded(m, g, A, m.views[b], r1, end1, r2, end2, r3, end3);
        if (!s_pa_within_bounds())
          break;
        done = b + 1;
        r1 = end1;
      }
      if (s_pa_within_bounds() && s_pa_pass_small_views(m, g, &small, b1, starts, &done))
        s_steps += static_cast<long long>(starts) * (m.sizes_before[b1] - m.sizes_before[done]);
    }
  }
}

// Builds the dictionary from every pair of blocks that take part in
// matching (a block with itself included), in list order.
static void s_pa_create_dictionary(basic_block *blocks) {
  pa_matcher m;
  s_pa_make_views(m, blocks);
  s_occurrences_made = 0;
  s_steps = 0;
  s_quiet_rows = 0;
  size_t numbers = 0;
  for (const pa_block_view &v : m.views)
    numbers = std::max(numbers, static_cast<size_t>(v.number) + v.at.size());
  s_recent.assign(numbers, pa_recent{0, -1}); // no item has length 0
  s_pa_at_reset(1024);
  if (s_pairwise_search) {
    s_pa_pair_every_place(m);
  } else {
    pa_grams g;
    s_pa_make_grams(m, g);
    s_pa_quiet_start(m, g, numbers);
    pa_classes cl;
    s_pa_make_classes(m, cl);
    s_pa_pair_runs_of_three(m, g, cl);
    s_pa_quiet_end();
  }
  std::vector<int32_t>().swap(s_class_pos);
  std::vector<pa_count_entry>().swap(s_count_table);
  s_count_used = 0;
  std::vector<pa_item *>().swap(s_last_of_length);
  std::vector<uint64_t>().swap(s_has_length);
  std::vector<pa_at_entry>().swap(s_at_table);
  std::vector<pa_recent>().swap(s_recent);
  s_at_used = 0;
}

static std::string *s_dictionary_record = nullptr;

void opt_pa_record_dictionaries(std::string *out) { s_dictionary_record = out; }

// Appends the dictionary to the record: per item its length and count,
// then each occurrence's block and first and last element numbers, "*"
// marking one with the overlap flag.
static void s_pa_record_dictionary() {
  std::string &out = *s_dictionary_record;
  char text[96];
  out += "dictionary\n";
  for (const pa_item *it = s_dictionary; it; it = it->next) {
    std::snprintf(text, sizeof text, "%ld x %ld:", it->length, it->count);
    out += text;
    for (const pa_occurrence *o = it->occurrences; o; o = o->next) {
      std::snprintf(text, sizeof text, " #%d@%d-%d%s", static_cast<int>(o->block->number),
                    static_cast<int>(o->first->index), static_cast<int>(o->last->index), o->overlap ? "*" : "");
      out += text;
    }
    out += "\n";
  }
}

// Frees the whole dictionary with the items dropped from it.
static void s_pa_free_dictionary() {
  s_dictionary = nullptr;
  s_items.clear();
  s_occurrence_records.clear();
}

// Orders the items by profit, highest first; on equal profit the longer
// first, on equal length the earlier first (a stable merge sort).
static void s_pa_sort_dictionary_by_instructions_saved() {
  std::vector<pa_item *> items;
  for (pa_item *it = s_dictionary; it; it = it->next)
    items.push_back(it);
  std::stable_sort(items.begin(), items.end(), [](const pa_item *x, const pa_item *y) {
    long px = opt_pa_profit(x->length, x->count);
    long py = opt_pa_profit(y->length, y->count);
    return px != py ? px > py : x->length > y->length;
  });
  pa_item **link = &s_dictionary;
  for (pa_item *it : items) {
    *link = it;
    link = &it->next;
  }
  *link = nullptr;
}

// Drops the items from the first one whose profit is 0 or less.
static void s_pa_remove_unprofitable_items_from_dictionary() {
  pa_item **link = &s_dictionary;
  while (*link && opt_pa_profit((*link)->length, (*link)->count) > 0)
    link = &(*link)->next;
  *link = nullptr; // their records go with the dictionary
}

// The rule line of the dump's blocks: 56 "=".
static const char kRule[] = "========================================================";

// Prints one block of the dump.
static void s_pa_print_block(const basic_block *b) {
  std::printf("BLOCK %d\n%s\n", static_cast<int>(b->number), kRule);
  for (const ocode *oc = b->bblock;; oc = oc->next) {
    printOcode(oc, 1);
    if (oc == b->eblock)
      break;
  }
  std::printf("%s\n\n", kRule);
}

// Prints the section's elements under a title.
static void s_pa_print_section(const char *title, const ocode *first) {
  std::printf("\n\n%s\n", title);
  for (const ocode *oc = first; oc; oc = oc->next)
    printOcode(oc, 1);
}

// Prints an item before it is abstracted: its length, the blocks of its
// counted occurrences, and each counted occurrence with its keys.
static void s_pa_print_item(const pa_item *p) {
  std::printf("%ld Matching instructions (Blocks", p->length);
  for (const pa_occurrence *o = p->occurrences; o; o = o->next)
    if (!o->overlap)
      std::printf(" #%d", static_cast<int>(o->block->number));
  std::printf(")\n");
  for (const pa_occurrence *o = p->occurrences; o; o = o->next) {
    if (o->overlap)
      continue;
    std::printf("********** MATCH %d\n", static_cast<int>(o->block->number));
    for (const ocode *oc = o->first;; oc = oc->next) {
      std::printf("%5ld: ", static_cast<long>(oc->reserved));
      printOcode(oc, 1);
      if (oc == o->last)
        break;
    }
  }
}

// True when a sequence that ends with `last` ends the flow itself: a
// return or an unconditional branch. Its procedure needs no RETURN and its
// occurrences become jumps.
static bool s_pa_is_exit(const ocode *last) {
  if (is_unconditional_branch(last))
    return true;
  if (last->type != OC_INST)
    return false;
  switch (last->data.inst.ins->opcode) {
  case RETFIE:
  case RETLW:
  case RETURN:
#if KR_EXTENDED_MODE
  case ADDULNK: // the extended set's return forms
  case SUBULNK:
#endif
    return true;
  default:
    return false;
  }
}

// A new immutable block of the procedure being made, with the next number.
static basic_block *s_pa_new_block() {
  basic_block *b = opt_new_block();
  b->number = s_block_id++;
  b->isImmutable = 1;
  return b;
}

// Appends `oc` after `*tail` and makes it the new tail.
static void s_pa_append(ocode **tail, ocode *oc) {
  (*tail)->next = oc;
  oc->prev = *tail;
  *tail = oc;
}

// A copy of an element of a sequence, with its key, line and file: an
// instruction with a record of its own, a pseudo-branch to the same block.
static ocode *s_pa_copy_element(const ocode *oc) {
  ocode *copy;
  if (oc->type == OC_INST) {
    copy = ocodeInst(inst_copy(oc->data.inst.ins), oc->line, oc->file);
  } else {
    KR_ASSERT(s_is_pseudo_branch(oc) && oc->data.branch.type == BLOCK_BRANCH);
    copy = ocodeCreate();
    copy->type = oc->type;
    copy->data.branch = oc->data.branch;
    copy->line = oc->line;
    copy->file = oc->file;
  }
  copy->reserved = oc->reserved;
#if KR_EXTENDED_MODE
  // A jump into a procedure made by an earlier pass keeps its record.
  stk_copy_entries(oc, copy);
#endif
  return copy;
}

// Makes the procedure "__pa_<n>" of the occurrence `o` at the end of the
// section (after `*tail`): its begin, copies of the sequence, a RETURN
// unless the sequence ends the flow itself, and its end; registers the
// function and puts its three blocks at the head of the block list.
static pa_procedure s_pa_create_procedure(symbol_t *section, const pa_occurrence *o, bool exit, ocode **tail) {
  basic_block *begin_block = s_pa_new_block();
  basic_block *body = s_pa_new_block();
  basic_block *end_block = s_pa_new_block();
  char name[32];
  std::snprintf(name, sizeof name, "__pa_%lu", s_procedure_number++);
  symbol_t *sym = sym_create_symbol(name, type_copy(default_function_type), INTERNAL_LINKAGE, STATIC_SCLASS);
  sym->locate_flags |= LOCATE_SECTION;
  sym->section_name = strdup(section->section->name);
  KR_ASSERT(sym->section_name != nullptr);

  ocode *begin = ocodeBFunct(sym, o->first->line, o->first->file);
  begin->reserved = s_key++;
  s_pa_append(tail, begin);
  int32_t count = 0;
  for (const ocode *oc = o->first;; oc = oc->next) {
    s_pa_append(tail, s_pa_copy_element(oc));
    count++;
    if (oc == o->last)
      break;
  }
  if (!exit) {
    ocode *ret = ocodeInst(ikr_RETURN(0), (*tail)->line, (*tail)->file);
    ret->reserved = s_key++;
    s_pa_append(tail, ret);
    count++;
  }
  ocode *body_last = *tail;
  ocode *end = ocodeEFunct(sym, (*tail)->line, (*tail)->file);
  end->reserved = s_key++;
  s_pa_append(tail, end);
  sym_begin_function(sym, begin->line, begin->file);
  sym_end_function(sym, end->line, end->file);

  begin_block->bblock = begin_block->eblock = begin;
  begin_block->count = 1;
  body->bblock = begin->next;
  body->eblock = body_last;
  body->count = count;
  end_block->bblock = end_block->eblock = end;
  end_block->count = 1;
  // At the head of the list: body, end, begin.
  basic_block *order[] = {body, end_block, begin_block};
  for (int k = 2; k >= 0; k--) {
    order[k]->next = s_block_list;
    order[k]->prev = nullptr;
    if (s_block_list)
      s_block_list->prev = order[k];
    s_block_list = order[k];
  }
  if (opt_current().dump_procedural_abstraction)
    for (const basic_block *b : {begin_block, body, end_block})
      s_pa_print_block(b);
  return {sym, body};
}

// Keeps of each item's starts those of its counted occurrences, the only
// ones the overlaps between items look at.
static void s_pa_keep_counted_starts() {
  for (pa_item *p = s_dictionary; p; p = p->next) {
    p->starts.clear();
    for (const pa_occurrence *o = p->occurrences; o; o = o->next)
      if (!o->overlap)
        p->starts.push_back(o->first->index);
    std::sort(p->starts.begin(), p->starts.end());
  }
}

// True when a counted occurrence of `q` shares an element with one of the
// counted occurrences of `p` (the elements of a block are numbered one
// after another, and both items' counted occurrences are still intact).
static bool s_pa_items_overlap(const pa_item *p, const pa_item *q) {
  const std::vector<int32_t> &ps = p->starts, &qs = q->starts;
  if (ps.empty() || qs.empty())
    return false;
  if (qs.back() + q->length <= ps.front() || ps.back() + p->length <= qs.front())
    return false;
  auto near = ps.begin();
  for (int32_t at : qs) {
    near = std::lower_bound(near, ps.end(), static_cast<int32_t>(at - p->length + 1));
    if (near == ps.end())
      return false;
    if (*near < at + q->length)
      return true;
  }
  return false;
}

// Drops every item after `p` that overlaps it.
static void s_pa_remove_overlaps(pa_item *p) {
  pa_item **link = &p->next;
  while (*link) {
    pa_item *q = *link;
    if (s_pa_items_overlap(p, q))
      *link = q->next; // its record goes with the dictionary
    else
      link = &q->next;
  }
}

// Makes an element the instruction `ins` (freeing a record it had).
static void s_pa_become_instruction(ocode *oc, inst *ins) {
  if (oc->type == OC_INST)
    inst_free(oc->data.inst.ins);
  std::memset(&oc->data, 0, sizeof oc->data);
  oc->type = OC_INST;
  oc->data.inst.ins = ins;
}

// Replaces every counted occurrence of `p`: a jump to the procedure's body
// for an exit sequence, else CALL of the procedure (two words); the rest of
// the occurrence goes. The new elements of the first occurrence get new
// keys, the others the same ones.
static void s_pa_replace_instructions(const pa_item *p, const pa_procedure &proc, bool exit) {
  int32_t keys[2] = {0, 0};
  long kept = exit ? 1 : 2;
  for (pa_occurrence *o = p->occurrences; o; o = o->next) {
    if (o->overlap)
      continue;
    ocode *first = o->first;
    ocode *stay = exit ? first : first->next;
    for (long k = kept; k < p->length; k++) {
      ocode *gone = stay->next;
      KR_ASSERT(gone != nullptr && !gone->pinned);
      remove_instruction_from_block(o->block, gone);
    }
    if (keys[0] == 0) {
      keys[0] = s_key++;
      if (!exit)
        keys[1] = s_key++;
    }
    first->reserved = keys[0];
    if (exit) {
      // The jump enters the procedure for good: a tail jump for the stack
      // usage, so that what the procedure does counts for this function.
      opt_make_block_jump(first, proc.body);
#if KR_EXTENDED_MODE
      stk_record_at(first, 0, STK_TAILJUMP, proc.sym);
#endif
    } else {
      s_pa_become_instruction(first, ikr_CALL(proc.sym, 0, 0));
      s_pa_become_instruction(first->next, ikr_CALL2(proc.sym, 0));
      first->next->reserved = keys[1];
    }
    o->last = stay;
  }
}

// Abstracts the items in dictionary order; returns 1 when it made a
// procedure.
static int s_pa_perform_abstraction(symbol_t *section, ocode **tail) {
  int made = 0;
  s_pa_keep_counted_starts();
  for (pa_item *p = s_dictionary; p; p = p->next) {
    const pa_occurrence *o = p->occurrences;
    while (o && o->overlap)
      o = o->next;
    KR_ASSERT(o != nullptr);
    bool exit = s_pa_is_exit(o->last);
    if (opt_current().dump_procedural_abstraction)
      s_pa_print_item(p);
    pa_procedure proc = s_pa_create_procedure(section, o, exit, tail);
    s_pa_remove_overlaps(p);
    s_pa_replace_instructions(p, proc, exit);
    made = 1;
  }
  return made;
}

// Gives every block branch a new label before its target's first element.
static void s_pa_convert_block_branches(basic_block *blocks) {
  for (basic_block *b = blocks; b; b = b->next) {
    ocode *last = b->eblock;
    if (!s_is_pseudo_branch(last))
      continue;
    KR_ASSERT(last->data.branch.type == BLOCK_BRANCH && last->data.branch.block != nullptr);
    ocode *label = objInsertLabel(last->data.branch.block->bblock);
    last->data.branch.type = LABEL_BRANCH;
    last->data.branch.block = nullptr;
    last->data.branch.label_oc = label;
  }
}

int perform_procedural_abstraction(symbol_t *section, ocode *first) {
  KR_ASSERT(section != nullptr && section->section != nullptr);
  KR_ASSERT(first != nullptr && first->type == OC_BFUNCT);
  if (opt_current().dump_procedural_abstraction) {
    s_pa_print_section("BEFORE PROCEDURAL ABSTRACTION", first);
    std::printf("\n");
  }
  s_block_id = 0;
  ocode *tail = nullptr;
  s_block_list = s_pa_calculate_basic_blocks(first, &tail);
  s_pa_assign_keys(first);
  if (opt_current().dump_procedural_abstraction)
    for (const basic_block *b = s_block_list; b; b = b->next)
      s_pa_print_block(b);
  s_pa_create_dictionary(s_block_list);
  if (s_dictionary_record)
    s_pa_record_dictionary();
  s_pa_sort_dictionary_by_instructions_saved();
  s_pa_remove_unprofitable_items_from_dictionary();
  int made = s_pa_perform_abstraction(section, &tail);
  s_pa_free_dictionary();
  s_pa_convert_block_branches(s_block_list);
  opt_free_basic_blocks(s_block_list);
  s_block_list = nullptr;
  if (opt_current().dump_procedural_abstraction) {
    s_pa_print_section("AFTER PROCEDURAL ABSTRACTION", first);
    std::fflush(stdout);
  }
  return made;
}
