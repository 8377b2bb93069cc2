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
// function takes a temporary's address, a flag nothing defines.
enum : char { SEEN_LOC, FIXED_LOC, TEMPORARY_LOC, UNDEFINED_FLAG_LOC };

// What one function's marking works with.
struct demand {
  const bitset_map *defs;
  int32_t nlocs = 0;
  int32_t locwords = 0;
  int32_t flag_loc[CC_FLAGS] = {}; // the flags' locations, after the bytes'
  std::vector<int32_t> loc_of_def; // -1 for pointer and call definitions
  std::vector<basic_block *> block_at;
  std::vector<uint32_t> defined; // per block, the locations it defines
  // Per block, its first definition (a block's definitions are numbered
  // in a row, in the order of its elements), and one past the last block.
  std::vector<int32_t> def_begin;
  std::vector<int32_t> last_row;      // per location, while a block's answers are made; -1 outside
  std::vector<char> loc_kind;         // per location: SEEN_LOC .. UNDEFINED_FLAG_LOC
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
  std::vector<int32_t> queue;
  std::vector<char> queued;
  std::vector<ocode *> work; // marked instructions whose uses are still to ask
  // Per use of a byte or a flag: its location (-1 when nothing defines it)
  // and the last definition of it before the use in its block (null when
  // there is none, and the block's entry is asked).
  std::vector<int32_t> use_loc;
  std::vector<ocode *> use_last;
  std::vector<int32_t> walk_def;   // per location, during the walk: its last definition
  std::vector<int32_t> walk_block; // and the block of that definition
  // Per block, the last definition of each location it defines, by
  // location, from last_begin[b] on: what a block answers for its exit;
  // and per block and word of its defined row, the locations it defines
  // in the words before, so that a location's place there is a count.
  std::vector<int32_t> block_last;
  std::vector<size_t> last_begin;
  std::vector<int32_t> defined_below;
  std::vector<uint32_t> scratch;
  // Per block, its predecessors by number, from pred_begin[b] to
  // pred_begin[b + 1], in the order of its predecessor set: asking walks
  // them many times, and the sets' entries and the block records lie all
  // over memory.
  std::vector<int32_t> pred_begin;
  std::vector<int32_t> preds;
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

// The locations of the definition map (every byte of its tree and the five
// flags), the location of each definition and the locations each block
// defines. The record is used again for every function, so its arrays
// keep their room and are cleared here, not made afresh.
void s_build(demand &dm, basic_block *blocks) {
  const bitset_map *defs = dm.defs;
  dm.nlocs = 0;
  dm.block_at.clear();
  dm.queue.clear();
  dm.work.clear();
  dm.loc_of_def.assign(static_cast<size_t>(defs->count), -1);
  // A read through a pointer sees every location but the bytes of the
  // fixed registers (the temporaries among them unless the function takes
  // the address of one); a byte's definitions are those of its node alone,
  // so this is a property of the node.
  immutable_sym fixed[num_immutable_syms];
  opt_immutable_syms(fixed);
  const symbol_t *temporaries = tmp_get_sym();
  auto kind_of = [&](const symref_node *node) {
    for (const immutable_sym &row : fixed)
      if (node->sym == row.sym && node->offset >= 0 && node->offset < row.bytes)
        return row.sym == temporaries ? TEMPORARY_LOC : FIXED_LOC;
    return SEEN_LOC;
  };
  dm.loc_kind.clear();
  symref_btree_each(defs->symref_map, [&](const symref_node *node) {
    node->loc = dm.nlocs++;
    dm.loc_kind.push_back(kind_of(node));
  });
  for (int32_t &loc : dm.flag_loc) {
    loc = dm.nlocs++;
    dm.loc_kind.push_back(UNDEFINED_FLAG_LOC);
  }
  dm.locwords = (dm.nlocs + 31) / 32;
  // Each definition's location from its node: walking every location's
  // set would take the function's width once per location. Each defining
  // instruction is asked once whether it takes a temporary's address.
  bool temporaries_addressed = false;
  const ocode *looked_at = nullptr;
  for (int32_t d = 0; d < defs->count; d++) {
    const reference *def = defs->ref[d];
    int32_t loc;
    if (def->type == SYMBOL_REF) {
      loc = opt_symref_node(defs, def->sym, def->offset)->loc;
      if (!temporaries_addressed && def->oc != looked_at) {
        looked_at = def->oc;
        temporaries_addressed = opt_takes_temporary_address(def->oc);
      }
    } else if (def->type == CC_REF) {
      loc = dm.flag_loc[def->flag];
      dm.loc_kind[static_cast<size_t>(loc)] = SEEN_LOC;
    } else {
      continue;
    }
    dm.loc_of_def[static_cast<size_t>(d)] = loc;
  }
  dm.pointer_locs.assign(static_cast<size_t>(dm.locwords), 0);
  dm.all_locs.assign(static_cast<size_t>(dm.locwords), 0);
  for (int32_t loc = 0; loc < dm.nlocs; loc++) {
    s_put(dm.all_locs.data(), loc);
    char kind = dm.loc_kind[static_cast<size_t>(loc)];
    if (kind == SEEN_LOC || (kind == TEMPORARY_LOC && temporaries_addressed))
      s_put(dm.pointer_locs.data(), loc);
  }
  int32_t nblocks = 0;
  for (basic_block *b = blocks; b; b = b->next) {
    b->order = nblocks++;
    dm.block_at.push_back(b);
  }
  dm.pred_begin.clear();
  dm.preds.clear();
  for (basic_block *b : dm.block_at) {
    dm.pred_begin.push_back(static_cast<int32_t>(dm.preds.size()));
    for (const blockset *p = b->pred; p; p = p->next)
      dm.preds.push_back(static_cast<int32_t>(p->node->order));
  }
  dm.pred_begin.push_back(static_cast<int32_t>(dm.preds.size()));
  size_t rows = static_cast<size_t>(nblocks) * static_cast<size_t>(dm.locwords);
  dm.defined.assign(rows, 0);
  dm.asked.assign(rows, 0);
  dm.pending.assign(rows, 0);
  dm.summary_words = (dm.locwords + 31) / 32;
  dm.pending_summary.assign(static_cast<size_t>(nblocks) * static_cast<size_t>(dm.summary_words), 0);
  dm.queued.assign(static_cast<size_t>(nblocks), 0);
  // The definitions come in the order of the blocks and their elements:
  // each block's begin is where the definitions of the blocks before it
  // end (a block without definitions: where the next one's begin).
  dm.def_begin.assign(static_cast<size_t>(nblocks) + 1, defs->count);
  {
    int32_t d = 0;
    for (int32_t b = 0; b < nblocks; b++) {
      dm.def_begin[static_cast<size_t>(b)] = d;
      const basic_block *block = dm.block_at[static_cast<size_t>(b)];
      for (; d < defs->count && defs->ref[d]->block == block; d++) {
        int32_t loc = dm.loc_of_def[static_cast<size_t>(d)];
        if (loc >= 0)
          s_put(s_row(dm.defined, dm, b), loc);
      }
    }
    KR_ASSERT(d == defs->count && "definitions out of the blocks' order");
  }
  dm.last_row.assign(static_cast<size_t>(dm.nlocs), -1);
  dm.scratch.assign(static_cast<size_t>(dm.locwords), 0);
  dm.passing_words.assign(static_cast<size_t>(dm.locwords), 0);
  dm.passing_locs.assign(static_cast<size_t>(dm.locwords), 0);
  dm.pointer_asks.assign(static_cast<size_t>(nblocks), -1);
  dm.call_asks.assign(static_cast<size_t>(nblocks), -1);
  dm.asks_used = 0;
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

// The location a use names, or -1 when nothing defines it.
int32_t s_use_location(const demand &dm, const reference *use) {
  if (use->type == SYMBOL_REF) {
    const symref_node *node = opt_symref_node(dm.defs, use->sym, use->offset);
    return node ? node->loc : -1;
  }
  if (use->type == CC_REF)
    return dm.flag_loc[use->flag];
  return -1;
}

// Answers every use of a byte or a flag from one walk through each block,
// its instructions' uses before their definitions: a use reads the last
// definition of its location before it in its block, or what reaches the
// block's entry.
void s_answer_uses(demand &dm, const bitset_map *uses) {
  const bitset_map *defs = dm.defs;
  dm.use_loc.assign(static_cast<size_t>(uses->count), -1);
  dm.use_last.assign(static_cast<size_t>(uses->count), nullptr);
  dm.walk_def.assign(static_cast<size_t>(dm.nlocs), -1);
  dm.walk_block.assign(static_cast<size_t>(dm.nlocs), -1);
  dm.block_last.clear();
  dm.last_begin.assign(dm.block_at.size() + 1, 0);
  dm.defined_below.resize(dm.defined.size());
  for (size_t b = 0; b < dm.block_at.size(); b++) {
    auto block = static_cast<int32_t>(b);
    int32_t d = dm.def_begin[b], end = dm.def_begin[b + 1];
    for (ocode *oc = dm.block_at[b]->bblock; oc; oc = oc->next) {
      for (const reference *use = static_cast<const reference *>(oc->uses); use; use = use->next_use) {
        if (use->type != SYMBOL_REF && use->type != CC_REF)
          continue;
        int32_t loc = s_use_location(dm, use);
        auto u = static_cast<size_t>(use->number);
        dm.use_loc[u] = loc;
        if (loc >= 0 && dm.walk_block[static_cast<size_t>(loc)] == block)
          dm.use_last[u] = defs->ref[dm.walk_def[static_cast<size_t>(loc)]]->oc;
      }
      for (; d < end && defs->ref[d]->oc == oc; d++) {
        int32_t loc = dm.loc_of_def[static_cast<size_t>(d)];
        if (loc < 0)
          continue;
        dm.walk_def[static_cast<size_t>(loc)] = d;
        dm.walk_block[static_cast<size_t>(loc)] = block;
      }
    }
    KR_ASSERT(d == end);
    const uint32_t *defined = s_row(dm.defined, dm, block);
    int32_t *below = dm.defined_below.data() + (defined - dm.defined.data());
    for (int32_t w = 0; w < dm.locwords; w++) {
      below[w] = static_cast<int32_t>(dm.block_last.size() - dm.last_begin[b]);
      for (uint32_t bits = defined[w]; bits != 0; bits &= bits - 1)
        dm.block_last.push_back(dm.walk_def[static_cast<size_t>(w * 32 + __builtin_ctz(bits))]);
    }
    dm.last_begin[b + 1] = dm.block_last.size();
  }
}

// Marks an instruction needed; one not processed yet joins the work.
void s_need(demand &dm, ocode *oc) {
  opt_mark_essential(oc);
  if (!(oc->dce_flags & DCE_PROCESSED)) {
    oc->dce_flags |= DCE_PROCESSED;
    dm.work.push_back(oc);
  }
}

// Adds the locations `fresh` of word `w` to a block's pending row.
void s_add_pending(demand &dm, int32_t block, int32_t w, uint32_t fresh) {
  s_row(dm.pending, dm, block)[w] |= fresh;
  s_put(s_summary(dm, block), w);
}

// Queues a block whose pending row grew.
void s_queue(demand &dm, int32_t block) {
  if (!dm.queued[static_cast<size_t>(block)]) {
    dm.queued[static_cast<size_t>(block)] = 1;
    dm.queue.push_back(block);
  }
}

// Asks the entry of a block (`asked` its row of questions) for the
// locations `locs` of word `w` it was not asked for yet; true when any was.
bool s_ask_word(demand &dm, int32_t block, uint32_t *asked, int32_t w, uint32_t locs) {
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
void s_ask_entry_one(demand &dm, int32_t block, int32_t loc) {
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
  while (!dm.queue.empty()) {
    int32_t block = dm.queue.back();
    dm.queue.pop_back();
    dm.queued[static_cast<size_t>(block)] = 0;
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
      // found by the count of the locations defined below it.
      const int32_t *last = dm.block_last.data() + dm.last_begin[static_cast<size_t>(pred)];
      const int32_t *below = dm.defined_below.data() + (defined - dm.defined.data());
      // What it does not define is asked at its entry in the same walk
      // (s_ask_entry on these words alone): an answer touches no question.
      uint32_t *asked = s_row(dm.asked, dm, pred);
      bool grew = false;
      for (int32_t i = 0; i < count; i++) {
        int32_t w = words[i];
        uint32_t locs = word_locs[i];
        for (uint32_t bits = locs & defined[w]; bits != 0; bits &= bits - 1) {
          uint32_t lower = defined[w] & ((1u << __builtin_ctz(bits)) - 1u);
          answer(last[below[w] + __builtin_popcount(lower)]);
        }
        grew |= s_ask_word(dm, pred, asked, w, locs & ~defined[w]);
      }
      if (grew)
        s_queue(dm, pred);
    }
  }
}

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
  asks.leaves = 1;
  while (asks.leaves < rows)
    asks.leaves *= 2;
  asks.tree.assign(2 * asks.leaves, -1);
  for (size_t i = 0; i < rows; i++)
    asks.tree[asks.leaves + i] = asks.until[i];
  for (size_t node = asks.leaves - 1; node >= 1; node--)
    asks.tree[node] = std::max(asks.tree[2 * node], asks.tree[2 * node + 1]);
}

// Marks the sites among the first `count` whose `until` is at least
// `index`, below the tree node `node` covering [lo, hi), and takes them
// out of the tree.
void s_take_seen(demand &dm, many_asks &asks, size_t node, size_t lo, size_t hi, size_t count, int32_t index) {
  if (lo >= count || asks.tree[node] < index)
    return;
  if (hi - lo == 1) {
    s_need(dm, asks.oc[lo]);
    asks.until[lo] = -1;
    asks.tree[node] = -1;
    return;
  }
  size_t mid = lo + (hi - lo) / 2;
  s_take_seen(dm, asks, 2 * node, lo, mid, count, index);
  s_take_seen(dm, asks, 2 * node + 1, mid, hi, count, index);
  asks.tree[node] = std::max(asks.tree[2 * node], asks.tree[2 * node + 1]);
}

// Asks, at the instruction `oc` of block `block`, for every location of
// `locs`: the block's last site of each before `oc` answers, the rest is
// asked at the block's entry.
void s_ask_many(demand &dm, many_asks &asks, int32_t block, const ocode *oc, const uint32_t *locs) {
  if (!asks.made)
    s_make_many(dm, asks, block, locs);
  size_t before = static_cast<size_t>(std::lower_bound(asks.place.begin(), asks.place.end(), oc->index) -
                                      asks.place.begin());
  s_take_seen(dm, asks, 1, 0, asks.leaves, before, oc->index);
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
    auto block = static_cast<int32_t>(use->block->order);
    switch (use->type) {
    case SYMBOL_REF:
    case CC_REF: {
      auto u = static_cast<size_t>(use->number);
      int32_t loc = dm.use_loc[u];
      if (loc < 0)
        break;
      if (ocode *last = dm.use_last[u])
        s_need(dm, last);
      else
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

void opt_mark_needed(const type_t *return_type, basic_block *blocks, bitset_map *defs, bitset_map *uses) {
  static demand s_demand; // one function's marking at a time
  demand &dm = s_demand;
  dm.defs = defs;
  s_build(dm, blocks);
  s_answer_uses(dm, uses);
  // The roots: what reaches the end and has to stay, then the effects.
  basic_block *exit = dm.block_at.back();
  s_ask_entry(dm, static_cast<int32_t>(exit->order), dm.all_locs.data());
  s_pass_questions(dm, [&](int32_t def) {
    if (s_is_def_essential(return_type, defs->ref[def]))
      opt_mark_essential(defs->ref[def]->oc);
  });
  // The effects are marked in the walk that gathers the work: an element's
  // marks all come before or at its turn (a second word's with its first).
  opt_mark_effect_refs(defs, uses);
  std::fill(dm.asked.begin(), dm.asked.end(), 0u);
  for (basic_block *b = blocks; b; b = b->next)
    for (ocode *oc = b->bblock; oc; oc = oc->next) {
      if (opt_is_effect_root(b, oc))
        opt_mark_essential(oc);
      if (oc->dce_flags & DCE_ESSENTIAL) {
        oc->dce_flags |= DCE_PROCESSED;
        dm.work.push_back(oc);
      }
    }
  while (!dm.work.empty()) {
    while (!dm.work.empty()) {
      ocode *oc = dm.work.back();
      dm.work.pop_back();
      s_ask_uses(dm, oc);
    }
    s_pass_questions(dm, [&](int32_t def) { s_need(dm, defs->ref[def]->oc); });
  }
}
