// Dead-code removal's marking asked backwards: from every marked
// instruction's uses to the definitions that reach them, location by
// location, so that no set as wide as the function's definitions is built
// per block or per use. A use of a location needs the last definition of
// it before the use in its block, or else whatever reaches the block's
// entry, which the predecessors answer in turn; a read through a pointer
// or a call asks this of every location it may read. Calls and pointer
// writes, which nothing kills, are marked as roots and need no asking.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_dead.h"
#include "optimize/optkr_dfa.h"

namespace {

struct many_asks;

// What a read through a pointer makes of a location: it may see it, a
// fixed register's byte it never sees, a temporary's byte it sees when the
// function takes a temporary's address.
enum : char { SEEN_LOC, FIXED_LOC, TEMPORARY_LOC };

// What a use reads in its own block, found in the walk: for a byte or a
// flag, the last definition of its location before it (null when there is
// none, and the block's entry is asked); and the block's index.
struct use_answer {
  ocode *last;
  int32_t block;
};

// What one function's marking works with.
struct demand {
  const bitset_map *defs;
  // Locations are numbered as the walk meets their first definitions.
  int32_t nlocs = 0;
  int32_t locwords = 0;
  int32_t flag_loc[CC_FLAGS] = {}; // the flags' locations, -1 until defined
  immutable_sym fixed[num_immutable_syms] = {};
  const symbol_t *temporaries = nullptr;
  bool temporaries_addressed = false;
  std::vector<int32_t> loc_of_def; // -1 for pointer and call definitions
  std::vector<basic_block *> block_at;
  std::vector<uint32_t> defined; // per block, the locations it defines
  // Per block, its first definition (a block's definitions are numbered
  // in a row, in the order of its elements), and one past the last block.
  std::vector<int32_t> def_begin;
  std::vector<int32_t> last_row;      // per location, while a block's answers are made; -1 outside
  std::vector<char> loc_kind;         // per location: SEEN_LOC .. TEMPORARY_LOC
  std::vector<char> loc_volatile;     // per location: a byte of a volatile symbol
  std::vector<uint32_t> pointer_locs; // what a read through a pointer may see
  std::vector<uint32_t> all_locs;
  // Asking at block entries: what each block has been asked already and
  // what it still has to pass on to its predecessors, with a bit per word
  // of its pending row that is not empty, so that passing on costs what
  // is pending rather than the function's width.
  std::vector<uint32_t> asked;
  std::vector<uint32_t> pending;
  int32_t summary_words = 0;
  std::vector<uint32_t> pending_summary;
  std::vector<int32_t> passing_words; // a block's pending words while they are passed on
  std::vector<uint32_t> passing_locs;
  // The blocks whose pending rows grew, a bit per block, taken highest
  // first: questions flow from a block to its predecessors, which mostly
  // come before it, so that a block is mostly taken once per pass, after
  // every successor has passed its questions on. `queue_top` is the
  // highest word that may hold a bit, -1 when none does.
  std::vector<uint32_t> queued;
  int32_t queue_top = -1;
  std::vector<ocode *> work;        // marked instructions whose uses are still to ask
  std::vector<use_answer> use_info; // by use number: asking reads nothing else of the walk's
  std::vector<int32_t> walk_def;    // per location, during the walk: its last definition
  std::vector<int32_t> walk_block;  // and the block of that definition
  std::vector<int32_t> touched;     // the locations the walk's block defines
  // Per block, the locations it defines in their order and the last
  // definition of each, from last_begin[b] on: what a block answers for
  // its exit; and per block and word of its defined row, the locations it
  // defines in the words before, so that a location's place there is a
  // count.
  std::vector<int32_t> block_locs;
  std::vector<int32_t> block_last;
  std::vector<size_t> last_begin;
  std::vector<int32_t> defined_below;
  std::vector<uint32_t> scratch;
  // Per block, its predecessors by index, from pred_begin[b] to
  // pred_begin[b + 1], in the order of its predecessor set: asking walks
  // them many times, and the sets' entries and the block records lie all
  // over memory. The walk takes them by block number, which it reads
  // where it reads the sets.
  std::vector<int32_t> pred_begin;
  std::vector<int32_t> preds;
  std::vector<int32_t> block_number;
  std::vector<int32_t> pred_numbers;
  std::vector<int32_t> index_of_number;
  // Per block, its answers to reads through a pointer and by calls, as an
  // index into `asks` (-1 until first asked): few blocks are asked so, and
  // a record per block would be walked and cleared for every function.
  std::vector<int32_t> pointer_asks, call_asks;
  std::vector<struct many_asks> asks; // the first `asks_used` are this function's
  size_t asks_used = 0;
};

// What a block answers to reads of many locations at once (through a
// pointer, or by a call), made at its first such read: its sites of those
// locations by place, each with the place of the next site of its location
// (a site is what such a read sees when the read lies after it and not
// after that next site), in a tree of the greatest such place per range,
// so that a read finds the sites it sees without looking at the others;
// and the locations by their first site in the block, for what the read
// asks at the block's entry.
struct many_asks {
  bool made = false;
  std::vector<int32_t> place;
  std::vector<int32_t> until; // -1 once the site is marked
  std::vector<ocode *> oc;
  std::vector<int32_t> tree; // greatest `until` per range, leaves from `leaves`
  size_t leaves = 0;
  std::vector<std::pair<int32_t, int32_t>> first; // (place of the first site, location)
  size_t asked_from = 0;                          // `first` from here on has been asked at the entry
  bool undefined_asked = false;
};

uint32_t *s_row(std::vector<uint32_t> &rows, const demand &dm, int32_t block) {
  return rows.data() + static_cast<size_t>(block) * static_cast<size_t>(dm.locwords);
}

// A block's bits of the words of its pending row that are not empty.
uint32_t *s_summary(demand &dm, int32_t block) {
  return dm.pending_summary.data() + static_cast<size_t>(block) * static_cast<size_t>(dm.summary_words);
}

bool s_has(const uint32_t *row, int32_t loc) { return (row[loc / 32] >> (loc % 32) & 1u) != 0; }

void s_put(uint32_t *row, int32_t loc) { row[loc / 32] |= 1u << (loc % 32); }

// Empties a block's answers, keeping the room of their arrays.
void s_clear_many(many_asks &asks) {
  asks.made = false;
  asks.place.clear();
  asks.until.clear();
  asks.oc.clear();
  asks.tree.clear();
  asks.leaves = 0;
  asks.first.clear();
  asks.asked_from = 0;
  asks.undefined_asked = false;
}

// Marks an instruction needed; one not processed yet joins the work.
void s_need(demand &dm, ocode *oc) {
  opt_mark_essential(oc);
  if (!(oc->dce_flags & DCE_PROCESSED)) {
    oc->dce_flags |= DCE_PROCESSED;
    dm.work.push_back(oc);
  }
}

// Empties the record for a function's marking. It is used again for every
// function, so its arrays keep their room and are cleared here, not made
// afresh. A location is numbered when the walk meets its first
// definition, so the tree's nodes lose the numbers of an earlier marking.
void s_begin(demand &dm, const bitset_map *defs) {
  dm.defs = defs;
  dm.nlocs = 0;
  for (int32_t &loc : dm.flag_loc)
    loc = -1;
  symref_btree_each(defs->symref_map, [](const symref_node *node) { node->loc = -1; });
  opt_immutable_syms(dm.fixed);
  dm.temporaries = tmp_get_sym();
  dm.temporaries_addressed = false;
  dm.block_at.clear();
  dm.queue_top = -1;
  dm.work.clear();
  dm.loc_of_def.clear();
  dm.loc_kind.clear();
  dm.loc_volatile.clear();
  dm.walk_def.clear();
  dm.walk_block.clear();
  dm.touched.clear();
  dm.def_begin.clear();
  dm.block_locs.clear();
  dm.block_last.clear();
  dm.last_begin.assign(1, 0);
  dm.use_info.clear();
  dm.block_number.clear();
  dm.pred_numbers.clear();
  dm.pred_begin.assign(1, 0);
  dm.asks_used = 0;
}

// What a read through a pointer makes of a byte's location: a fixed
// register's byte it never sees, a temporary's byte it sees when the
// function takes a temporary's address; a byte's definitions are those of
// its node alone, so this is a property of the node.
char s_kind_of(const demand &dm, const symref_node *node) {
  for (const immutable_sym &row : dm.fixed)
    if (node->sym == row.sym && node->offset >= 0 && node->offset < row.bytes)
      return row.sym == dm.temporaries ? TEMPORARY_LOC : FIXED_LOC;
  return SEEN_LOC;
}

// A new location of `kind`, for a definition like `def`.
int32_t s_new_loc(demand &dm, char kind, const reference *def) {
  dm.loc_kind.push_back(kind);
  dm.loc_volatile.push_back(opt_is_volatile_ref(def) ? 1 : 0);
  dm.walk_def.push_back(-1);
  dm.walk_block.push_back(-1);
  return dm.nlocs++;
}

// The location a definition names (numbered when new), or -1 for pointer
// and call definitions.
int32_t s_def_location(demand &dm, const reference *def) {
  if (def->type == SYMBOL_REF) {
    const symref_node *node = opt_symref_node(dm.defs, def->sym, def->offset);
    KR_ASSERT(node != nullptr);
    if (node->loc < 0)
      node->loc = s_new_loc(dm, s_kind_of(dm, node), def);
    return node->loc;
  }
  if (def->type == CC_REF) {
    int32_t &loc = dm.flag_loc[def->flag];
    if (loc < 0)
      loc = s_new_loc(dm, SEEN_LOC, def);
    return loc;
  }
  return -1;
}

// The location a use names, or -1 when nothing defines it; after the walk.
int32_t s_use_location(const demand &dm, const reference *use) {
  if (use->type == SYMBOL_REF) {
    const symref_node *node = opt_symref_node(dm.defs, use->sym, use->offset);
    return node ? node->loc : -1;
  }
  if (use->type == CC_REF)
    return dm.flag_loc[use->flag];
  return -1;
}

// One element of block `block` in the walk, its uses before its
// definitions: a use reads the last definition of its location before it
// in its block, or what reaches the block's entry; `d` is the element's
// first definition, `end` one past its last (-1: found here by their
// instruction), and the one after its last is returned. The roots that
// need no data flow are marked here (every access to a volatile byte,
// every write through a pointer, calls and table writes, a block's closing
// transfer), and every marked element joins the work: its marks all come
// before or at its turn, a second word's with its first.
int32_t s_walk_element(demand &dm, const bitset_map *uses, basic_block *b, int32_t block, ocode *oc, int32_t d,
                       int32_t end) {
  const bitset_map *defs = dm.defs;
  if (dm.use_info.size() < static_cast<size_t>(uses->count))
    dm.use_info.resize(static_cast<size_t>(uses->count));
  for (const reference *use = static_cast<const reference *>(oc->uses); use; use = use->next_use) {
    use_answer &info = dm.use_info[static_cast<size_t>(use->number)];
    info = use_answer{nullptr, block};
    int32_t loc = -1;
    if (use->type == SYMBOL_REF) {
      const symref_node *node = opt_symref_node(defs, use->sym, use->offset);
      loc = node ? node->loc : -1;
      // A numbered location knows whether its symbol is volatile.
      if (loc >= 0 ? dm.loc_volatile[static_cast<size_t>(loc)] != 0 : opt_is_volatile_ref(use))
        opt_mark_essential(oc);
    } else if (use->type == CC_REF) {
      loc = dm.flag_loc[use->flag];
    }
    // A location not numbered yet has no definition before the use.
    if (loc >= 0 && dm.walk_block[static_cast<size_t>(loc)] == block)
      info.last = defs->ref[dm.walk_def[static_cast<size_t>(loc)]]->oc;
  }
  if (end < 0)
    for (end = d; end < defs->count && defs->ref[end]->oc == oc;)
      end++;
  const int32_t first = d;
  for (; d < end; d++) {
    const reference *def = defs->ref[d];
    KR_ASSERT(def->block == b && "definitions out of the blocks' order");
    int32_t loc = s_def_location(dm, def);
    dm.loc_of_def.push_back(loc);
    if (loc < 0) {
      if (def->type == PTR_REF)
        opt_mark_essential(oc);
      continue;
    }
    if (dm.loc_volatile[static_cast<size_t>(loc)])
      opt_mark_essential(oc);
    // Each defining instruction is asked once whether it takes a
    // temporary's address.
    if (def->type == SYMBOL_REF && !dm.temporaries_addressed && d == first)
      dm.temporaries_addressed = opt_takes_temporary_address(oc);
    auto l = static_cast<size_t>(loc);
    if (dm.walk_block[l] != block) {
      dm.walk_block[l] = block;
      dm.touched.push_back(loc);
    }
    dm.walk_def[l] = d;
  }
  if (opt_is_effect_root(b, oc))
    opt_mark_essential(oc);
  if (oc->dce_flags & DCE_ESSENTIAL) {
    oc->dce_flags |= DCE_PROCESSED;
    dm.work.push_back(oc);
  }
  return d;
}

// Ends a block of the walk: the last definition of each location it
// defines, by location, and its predecessors by their block numbers.
void s_end_block(demand &dm, const basic_block *b) {
  // By insertion: a block defines a few locations, mostly met in order.
  int32_t *touched = dm.touched.data();
  for (size_t i = 1; i < dm.touched.size(); i++) {
    int32_t loc = touched[i];
    size_t j = i;
    for (; j > 0 && touched[j - 1] > loc; j--)
      touched[j] = touched[j - 1];
    touched[j] = loc;
  }
  for (int32_t loc : dm.touched) {
    dm.block_locs.push_back(loc);
    dm.block_last.push_back(dm.walk_def[static_cast<size_t>(loc)]);
  }
  dm.touched.clear();
  dm.last_begin.push_back(dm.block_last.size());
  dm.block_number.push_back(b->number);
  for (const blockset *p = b->pred; p; p = p->next)
    dm.pred_numbers.push_back(p->node->number);
  dm.pred_begin.push_back(static_cast<int32_t>(dm.pred_numbers.size()));
}

// The walk over every element of the blocks; with `record`, each element
// is numbered and recorded into the maps first (the maps start empty),
// else the maps hold the elements already.
void s_walk(demand &dm, basic_block *blocks, bitset_map *defs, bitset_map *uses, bool record) {
  int32_t d = 0;
  for (basic_block *b = blocks; b; b = b->next) {
    auto block = static_cast<int32_t>(dm.block_at.size());
    dm.block_at.push_back(b);
    dm.def_begin.push_back(d);
    if (record)
      ocode_enumerate(b->bblock);
    ocode *recorded_next = b->bblock;
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      if (record) {
        if (oc == recorded_next)
          recorded_next = opt_record_element(defs, uses, b, oc);
        else
          oc->uses = nullptr; // a second word, which records nothing
      }
      // Recorded just now, the element's definitions end the map.
      d = s_walk_element(dm, uses, b, block, oc, d, record ? defs->count : -1);
    }
    s_end_block(dm, b);
  }
  KR_ASSERT(d == defs->count && "definitions out of the blocks' order");
  dm.def_begin.push_back(d);
}

// The predecessors by index, from their block numbers, which are unique
// among the blocks of one building; blocks made otherwise fall back on the
// blocks' order fields.
void s_index_preds(demand &dm) {
  size_t nblocks = dm.block_at.size();
  dm.preds.resize(dm.pred_numbers.size());
  int32_t low = INT32_MAX, high = INT32_MIN;
  for (int32_t number : dm.block_number) {
    low = std::min(low, number);
    high = std::max(high, number);
  }
  bool unique = nblocks > 0 && static_cast<int64_t>(high) - low < 4 * static_cast<int64_t>(nblocks) + 1024;
  if (unique) {
    dm.index_of_number.assign(static_cast<size_t>(high - low) + 1, -1);
    for (size_t b = 0; b < nblocks && unique; b++) {
      int32_t &slot = dm.index_of_number[static_cast<size_t>(dm.block_number[b] - low)];
      unique = slot < 0;
      slot = static_cast<int32_t>(b);
    }
  }
  // A predecessor outside the blocks' numbers also falls back.
  for (size_t i = 0; unique && i < dm.pred_numbers.size(); i++) {
    int32_t number = dm.pred_numbers[i];
    int32_t index = number >= low && number <= high ? dm.index_of_number[static_cast<size_t>(number - low)] : -1;
    unique = index >= 0;
    dm.preds[i] = index;
  }
  if (unique)
    return;
  for (size_t b = 0; b < nblocks; b++)
    dm.block_at[b]->order = static_cast<int64_t>(b);
  size_t i = 0;
  for (basic_block *b : dm.block_at)
    for (const blockset *p = b->pred; p; p = p->next)
      dm.preds[i++] = static_cast<int32_t>(p->node->order);
}

// The rows over the locations, once the walk has numbered them: what each
// block defines, with per word the count of its locations below it (a
// location's place among its block's last definitions), the questions'
// rows, and what reads through a pointer and calls see.
void s_make_rows(demand &dm) {
  dm.locwords = (dm.nlocs + 31) / 32;
  auto nblocks = static_cast<int32_t>(dm.block_at.size());
  size_t rows = static_cast<size_t>(nblocks) * static_cast<size_t>(dm.locwords);
  dm.defined.assign(rows, 0);
  // With one word, every location's place is the count in its word alone.
  bool counts = dm.locwords > 1;
  dm.defined_below.assign(counts ? rows : 0, 0);
  for (int32_t b = 0; b < nblocks; b++) {
    uint32_t *defined = s_row(dm.defined, dm, b);
    size_t begin = dm.last_begin[static_cast<size_t>(b)], end = dm.last_begin[static_cast<size_t>(b) + 1];
    for (size_t i = begin; i < end; i++)
      s_put(defined, dm.block_locs[i]);
    if (!counts)
      continue;
    int32_t *below = dm.defined_below.data() + (defined - dm.defined.data());
    int32_t w = 0;
    for (size_t i = begin; i < end; i++)
      for (; w <= dm.block_locs[i] / 32; w++)
        below[w] = static_cast<int32_t>(i - begin);
    for (; w < dm.locwords; w++)
      below[w] = static_cast<int32_t>(end - begin);
  }
  dm.asked.assign(rows, 0);
  dm.pending.assign(rows, 0);
  dm.summary_words = (dm.locwords + 31) / 32;
  dm.pending_summary.assign(static_cast<size_t>(nblocks) * static_cast<size_t>(dm.summary_words), 0);
  dm.queued.assign(static_cast<size_t>(nblocks + 31) / 32, 0);
  dm.pointer_locs.assign(static_cast<size_t>(dm.locwords), 0);
  dm.all_locs.assign(static_cast<size_t>(dm.locwords), 0);
  for (int32_t loc = 0; loc < dm.nlocs; loc++) {
    s_put(dm.all_locs.data(), loc);
    char kind = dm.loc_kind[static_cast<size_t>(loc)];
    if (kind == SEEN_LOC || (kind == TEMPORARY_LOC && dm.temporaries_addressed))
      s_put(dm.pointer_locs.data(), loc);
  }
  dm.last_row.assign(static_cast<size_t>(dm.nlocs), -1);
  dm.scratch.assign(static_cast<size_t>(dm.locwords), 0);
  dm.passing_words.assign(static_cast<size_t>(dm.locwords), 0);
  dm.passing_locs.assign(static_cast<size_t>(dm.locwords), 0);
  dm.pointer_asks.assign(static_cast<size_t>(nblocks), -1);
  dm.call_asks.assign(static_cast<size_t>(nblocks), -1);
}

// A block's answers to reads through a pointer or by calls (`slots` the
// kind's index per block), empty when first asked for.
many_asks &s_many_of(demand &dm, std::vector<int32_t> &slots, int32_t block) {
  int32_t &slot = slots[static_cast<size_t>(block)];
  if (slot < 0) {
    slot = static_cast<int32_t>(dm.asks_used++);
    if (dm.asks.size() < dm.asks_used)
      dm.asks.emplace_back();
    else
      s_clear_many(dm.asks[static_cast<size_t>(slot)]);
  }
  return dm.asks[static_cast<size_t>(slot)];
}

// The bits set in a word, inline: built for any processor, the compiler's
// own count is a library call.
int32_t s_count_bits(uint32_t v) {
  v = v - ((v >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  return static_cast<int32_t>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Adds the locations `fresh` of word `w` to a block's pending row.
void s_add_pending(demand &dm, int32_t block, int32_t w, uint32_t fresh) {
  s_row(dm.pending, dm, block)[w] |= fresh;
  s_put(s_summary(dm, block), w);
}

// Queues a block whose pending row grew.
void s_queue(demand &dm, int32_t block) {
  int32_t w = block / 32;
  dm.queued[static_cast<size_t>(w)] |= 1u << (block % 32);
  dm.queue_top = std::max(dm.queue_top, w);
}

// Takes the highest queued block out of the queue; -1 when it is empty.
[[gnu::always_inline]] inline int32_t s_unqueue(demand &dm) {
  uint32_t *queued = dm.queued.data();
  int32_t w = dm.queue_top;
  while (w >= 0 && queued[w] == 0)
    w--;
  dm.queue_top = w;
  if (w < 0)
    return -1;
  int32_t bit = 31 - __builtin_clz(queued[w]);
  queued[w] &= ~(1u << bit);
  return w * 32 + bit;
}

// Asks the entry of a block (`asked` its row of questions) for the
// locations `locs` of word `w` it was not asked for yet; true when any was.
[[gnu::always_inline]] inline bool s_ask_word(demand &dm, int32_t block, uint32_t *asked, int32_t w,
                                              uint32_t locs) {
  uint32_t fresh = locs & ~asked[w];
  if (fresh == 0)
    return false;
  asked[w] |= fresh;
  s_add_pending(dm, block, w, fresh);
  return true;
}

// Asks the entry of a block for the locations of `locs` it was not asked
// for yet.
void s_ask_entry(demand &dm, int32_t block, const uint32_t *locs) {
  uint32_t *asked = s_row(dm.asked, dm, block);
  bool grew = false;
  for (int32_t w = 0; w < dm.locwords; w++)
    grew |= s_ask_word(dm, block, asked, w, locs[w]);
  if (grew)
    s_queue(dm, block);
}

// Asks the entry of a block for one location: s_ask_entry on a row of that
// location alone, without a pass over the function's width.
[[gnu::always_inline]] inline void s_ask_entry_one(demand &dm, int32_t block, int32_t loc) {
  if (s_ask_word(dm, block, s_row(dm.asked, dm, block), loc / 32, 1u << (loc % 32)))
    s_queue(dm, block);
}

// Passes the blocks' new questions on to their predecessors: one that
// defines a location answers with its last definition of it (`answer`,
// given the definition's number), any other is asked in turn. The answers
// come by predecessor, then by location; a block's pending words are found
// by their bits, so that it passes on what is pending, not the function's
// width.
template <class F> void s_pass_questions(demand &dm, F answer) {
  for (int32_t block = s_unqueue(dm); block >= 0; block = s_unqueue(dm)) {
    uint32_t *pending = s_row(dm.pending, dm, block);
    uint32_t *summary = s_summary(dm, block);
    int32_t *words = dm.passing_words.data();
    uint32_t *word_locs = dm.passing_locs.data();
    int32_t count = 0;
    for (int32_t sw = 0; sw < dm.summary_words; sw++) {
      for (uint32_t bits = summary[sw]; bits != 0; bits &= bits - 1) {
        int32_t w = sw * 32 + __builtin_ctz(bits);
        words[count] = w;
        word_locs[count++] = pending[w];
        pending[w] = 0;
      }
      summary[sw] = 0;
    }
    for (int32_t i = dm.pred_begin[static_cast<size_t>(block)]; i < dm.pred_begin[static_cast<size_t>(block) + 1];
         i++) {
      int32_t pred = dm.preds[static_cast<size_t>(i)];
      const uint32_t *defined = s_row(dm.defined, dm, pred);
      // The block's last definitions come by location: a location's is
      // found by the count of the locations defined below it (in one word
      // of locations, by the count in that word).
      const int32_t *last = dm.block_last.data() + dm.last_begin[static_cast<size_t>(pred)];
      const int32_t *below = dm.locwords > 1 ? dm.defined_below.data() + (defined - dm.defined.data()) : nullptr;
      // What it does not define is asked at its entry in the same walk
      // (s_ask_entry on these words alone): an answer touches no question.
      uint32_t *asked = s_row(dm.asked, dm, pred);
      bool grew = false;
      for (int32_t i = 0; i < count; i++) {
        int32_t w = words[i];
        uint32_t locs = word_locs[i];
        for (uint32_t bits = locs & defined[w]; bits != 0; bits &= bits - 1) {
          uint32_t lower = defined[w] & ((1u << __builtin_ctz(bits)) - 1u);
          answer(last[(below ? below[w] : 0) + s_count_bits(lower)]);
        }
        grew |= s_ask_word(dm, pred, asked, w, locs & ~defined[w]);
      }
      if (grew)
        s_queue(dm, pred);
    }
  }
}

// Up to this many sites before a read are looked at one by one: cheaper
// than the walk down the tree, which a block of many sites needs (a block
// of no more sites has no tree).
constexpr size_t SCAN_SITES = 48;

// Makes a block's answers to reads of the locations of `locs`: its
// definitions come in the order of their places, so each site's next site
// of its location is the next one of that location met.
void s_make_many(demand &dm, many_asks &asks, int32_t block, const uint32_t *locs) {
  asks.made = true;
  int32_t begin = dm.def_begin[static_cast<size_t>(block)], end = dm.def_begin[static_cast<size_t>(block) + 1];
  asks.place.reserve(static_cast<size_t>(end - begin));
  asks.until.reserve(static_cast<size_t>(end - begin));
  asks.oc.reserve(static_cast<size_t>(end - begin));
  for (int32_t d = begin; d < end; d++) {
    int32_t loc = dm.loc_of_def[static_cast<size_t>(d)];
    if (loc < 0 || !s_has(locs, loc))
      continue;
    ocode *oc = dm.defs->ref[d]->oc;
    int32_t &last = dm.last_row[static_cast<size_t>(loc)];
    if (last >= 0 && asks.oc[static_cast<size_t>(last)] == oc)
      continue; // one instruction defining the byte twice: one site
    if (last >= 0)
      asks.until[static_cast<size_t>(last)] = oc->index;
    else
      asks.first.push_back({oc->index, loc});
    last = static_cast<int32_t>(asks.place.size());
    asks.place.push_back(oc->index);
    asks.until.push_back(INT32_MAX);
    asks.oc.push_back(oc);
  }
  for (const auto &first : asks.first)
    dm.last_row[static_cast<size_t>(first.second)] = -1;
  asks.asked_from = asks.first.size();
  size_t rows = asks.place.size();
  asks.leaves = 0;
  if (rows <= SCAN_SITES)
    return; // the sites are read one by one
  asks.leaves = 1;
  while (asks.leaves < rows)
    asks.leaves *= 2;
  asks.tree.assign(2 * asks.leaves, -1);
  for (size_t i = 0; i < rows; i++)
    asks.tree[asks.leaves + i] = asks.until[i];
  for (size_t node = asks.leaves - 1; node >= 1; node--)
    asks.tree[node] = std::max(asks.tree[2 * node], asks.tree[2 * node + 1]);
}

// Marks the site `i` and takes it out of the tree, if the block has one;
// its ancestors get their new greatest `until`.
void s_take_site(demand &dm, many_asks &asks, size_t i) {
  int32_t *tree = asks.tree.data();
  s_need(dm, asks.oc[i]);
  asks.until[i] = -1;
  if (asks.leaves == 0)
    return;
  size_t node = asks.leaves + i;
  tree[node] = -1;
  for (size_t up = node / 2; up >= 1; up /= 2) {
    int32_t most = std::max(tree[2 * up], tree[2 * up + 1]);
    if (tree[up] == most)
      break;
    tree[up] = most;
  }
}

// Marks the sites among the first `count` whose `until` is at least
// `index`, in their order, and takes them out of the tree: depth first,
// left before right, without a call per node; the walk above a taken site
// has read its ancestors already.
void s_take_seen(demand &dm, many_asks &asks, size_t count, int32_t index) {
  if (count <= SCAN_SITES) {
    for (size_t i = 0; i < count; i++)
      if (asks.until[i] >= index)
        s_take_site(dm, asks, i);
    return;
  }
  const int32_t *tree = asks.tree.data();
  // A node waits here with the right siblings of its ancestors: one per
  // level of a tree whose leaves are counted in a size_t.
  constexpr size_t DEPTH = 64;
  size_t stack[DEPTH + 1];
  size_t top = 0;
  stack[top++] = 1;
  while (top > 0) {
    size_t node = stack[--top];
    int depth = 63 - __builtin_clzll(node);
    size_t width = asks.leaves >> depth;
    size_t lo = (node - (static_cast<size_t>(1) << depth)) * width;
    if (lo >= count || tree[node] < index)
      continue;
    if (width == 1) {
      s_take_site(dm, asks, lo);
      continue;
    }
    KR_ASSERT(top + 2 <= DEPTH + 1);
    stack[top++] = 2 * node + 1;
    stack[top++] = 2 * node;
  }
}

// Asks, at the instruction `oc` of block `block`, for every location of
// `locs`: the block's last site of each before `oc` answers, the rest is
// asked at the block's entry.
void s_ask_many(demand &dm, many_asks &asks, int32_t block, const ocode *oc, const uint32_t *locs) {
  if (!asks.made)
    s_make_many(dm, asks, block, locs);
  size_t before = static_cast<size_t>(std::lower_bound(asks.place.begin(), asks.place.end(), oc->index) -
                                      asks.place.begin());
  s_take_seen(dm, asks, before, oc->index);
  // At the entry: what the block does not define, once over the
  // function's width, and, one location at a time (a function of many
  // variables asks here at each pointer write and call), what it defines only
  // from `oc` on.
  if (!asks.undefined_asked) {
    asks.undefined_asked = true;
    const uint32_t *defined = s_row(dm.defined, dm, block);
    for (int32_t w = 0; w < dm.locwords; w++)
      dm.scratch[static_cast<size_t>(w)] = locs[w] & ~defined[w];
    s_ask_entry(dm, block, dm.scratch.data());
  }
  auto from = static_cast<size_t>(
      std::lower_bound(asks.first.begin(), asks.first.end(), std::make_pair(oc->index, INT32_MIN)) -
      asks.first.begin());
  for (; from < asks.asked_from; asks.asked_from--)
    s_ask_entry_one(dm, block, asks.first[asks.asked_from - 1].second);
}

// Asks for the definitions that every use of a marked instruction reads.
void s_ask_uses(demand &dm, ocode *oc) {
  for (const reference *use = static_cast<const reference *>(oc->uses); use; use = use->next_use) {
    const use_answer &info = dm.use_info[static_cast<size_t>(use->number)];
    int32_t block = info.block;
    switch (use->type) {
    case SYMBOL_REF:
    case CC_REF: {
      if (info.last) {
        s_need(dm, info.last);
        break;
      }
      int32_t loc = s_use_location(dm, use);
      if (loc >= 0)
        s_ask_entry_one(dm, block, loc);
      break;
    }
    case PTR_REF:
      // Pointer writes and calls, which no definition kills, are roots.
      s_ask_many(dm, s_many_of(dm, dm.pointer_asks, block), block, oc, dm.pointer_locs.data());
      break;
    case CALL_REF:
      s_ask_many(dm, s_many_of(dm, dm.call_asks, block), block, oc, dm.all_locs.data());
      break;
    default:
      KR_ASSERT(!"unknown reference type");
    }
  }
}

} // namespace

// The marking; with `record`, the walk that marks the roots records the
// elements into the (empty) maps as well.
static void s_mark_needed(const type_t *return_type, basic_block *blocks, bitset_map *defs, bitset_map *uses,
                          bool record) {
  static demand s_demand; // one function's marking at a time
  demand &dm = s_demand;
  s_begin(dm, defs);
  s_walk(dm, blocks, defs, uses, record);
  s_index_preds(dm);
  s_make_rows(dm);
  // The roots the walk did not mark: what reaches the end and has to stay.
  s_ask_entry(dm, static_cast<int32_t>(dm.block_at.size()) - 1, dm.all_locs.data());
  s_pass_questions(dm, [&](int32_t def) {
    if (s_is_def_essential(return_type, defs->ref[def]))
      s_need(dm, defs->ref[def]->oc);
  });
  std::fill(dm.asked.begin(), dm.asked.end(), 0u);
  while (!dm.work.empty()) {
    while (!dm.work.empty()) {
      ocode *oc = dm.work.back();
      dm.work.pop_back();
      s_ask_uses(dm, oc);
    }
    s_pass_questions(dm, [&](int32_t def) { s_need(dm, defs->ref[def]->oc); });
  }
}

void opt_mark_needed(const type_t *return_type, basic_block *blocks, bitset_map *defs, bitset_map *uses) {
  s_mark_needed(return_type, blocks, defs, uses, false);
}

void opt_record_and_mark_needed(const type_t *return_type, basic_block *blocks, bitset_map **defs,
                                bitset_map **uses) {
  opt_new_def_node_and_use_maps(defs, uses);
  s_mark_needed(return_type, blocks, *defs, *uses, true);
}
