// Basic blocks of one function: building them from the function's list,
// joining them back, block sets and the editing helpers of the passes.
#include "optimize/optkr_blocks.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "codegen/ocode.h"
#include "common/record_pool.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "optimize/optkr_branch.h"
#include "optimize/optkr_dfa.h"
#include "optimize/optkr_real.h"
#include "symbols/symtbl.h"

// The entries of the block sets: made and dropped for every edge of every
// function's graph, many times over.
static record_pool s_blockset_pool{record_pool_size(sizeof(blockset))};

// The block records: every pass over a function makes and drops its blocks.
static record_pool s_block_pool{record_pool_size(sizeof(basic_block))};

basic_block *opt_new_block() {
  auto *b = static_cast<basic_block *>(pool_alloc(s_block_pool));
  if (b == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  return b;
}

void opt_free_block_record(basic_block *b) { pool_free(s_block_pool, b); }

static blockset *s_push_blockset(blockset *set, basic_block *b);

blockset *add_to_blockset(blockset *set, basic_block *b) {
  if (opt_is_adjacency(set, b))
    return set;
  return s_push_blockset(set, b);
}

bool opt_is_adjacency(const blockset *set, const basic_block *b) {
  for (; set; set = set->next)
    if (set->node == b)
      return true;
  return false;
}

int32_t opt_blockset_size(const blockset *set) {
  int32_t n = 0;
  for (; set; set = set->next)
    n++;
  return n;
}

// Unlinks the entry `e` of the set and frees it.
static void s_unlink_from_blockset(blockset **set, blockset *e) {
  if (e->prev)
    e->prev->next = e->next;
  else
    *set = e->next;
  if (e->next)
    e->next->prev = e->prev;
  pool_free(s_blockset_pool, e);
}

// The entry for b in the set, or null.
static blockset *s_find_in_blockset(blockset *set, const basic_block *b) {
  for (; set; set = set->next)
    if (set->node == b)
      return set;
  return nullptr;
}

// Takes b out of the set; returns false when it was not there.
static bool s_remove_from_blockset(blockset **set, const basic_block *b) {
  blockset *e = s_find_in_blockset(*set, b);
  if (e == nullptr)
    return false;
  s_unlink_from_blockset(set, e);
  return true;
}

// Takes the edge of `e`, an entry of `*set`, out of that set and out of
// `*other` (the set at the edge's other end, where `owner` is to be found);
// false when `*other` does not hold it.
static bool s_remove_edge(blockset **set, blockset *e, blockset **other, const basic_block *owner) {
  blockset *twin = e->twin;
  s_unlink_from_blockset(set, e);
  if (twin == nullptr)
    return s_remove_from_blockset(other, owner);
  KR_ASSERT(twin->node == owner); // an edge whose two entries disagree
  s_unlink_from_blockset(other, twin);
  return true;
}

// Frees every entry of a set.
static void s_free_blockset(blockset *set) {
  while (set) {
    blockset *next = set->next;
    pool_free(s_blockset_pool, set);
    set = next;
  }
}

// A new entry for `b` at the front of `set`, without looking for it first.
static blockset *s_push_blockset(blockset *set, basic_block *b) {
  auto *entry = static_cast<blockset *>(pool_alloc(s_blockset_pool));
  if (entry == nullptr)
    post_error(MSG_OUT_OF_MEMORY);
  entry->node = b;
  entry->next = set;
  if (set)
    set->prev = entry;
  return entry;
}

void opt_add_adjacency(basic_block *a, basic_block *b) {
  // Both sides hold an edge or neither does, so the shorter list tells:
  // a join's predecessors can be many, a block's successors hardly ever.
  const blockset *s = a->succ, *p = b->pred;
  for (; s && p; s = s->next, p = p->next)
    if (s->node == b || p->node == a)
      return;
  a->succ = s_push_blockset(a->succ, b);
  b->pred = s_push_blockset(b->pred, a);
  a->succ->twin = b->pred;
  b->pred->twin = a->succ;
}

void opt_remove_adjacency(basic_block *a, basic_block *b) {
  // Both lists are searched in step: the edge's entry in the shorter one
  // leads to the other through its twin.
  blockset *s = a->succ, *p = b->pred;
  for (; s || p; s = s ? s->next : nullptr, p = p ? p->next : nullptr) {
    if (s && s->node == b) {
      KR_ASSERT(s_remove_edge(&a->succ, s, &b->pred, a));
      return;
    }
    if (p && p->node == a) {
      KR_ASSERT(s_remove_edge(&b->pred, p, &a->succ, b));
      return;
    }
  }
  KR_ASSERT(false && "an edge that is not there");
}

basic_block *s_add_leader(basic_block **blocks, ocode *leader, int32_t *counter) {
  return opt_add_leader_near(blocks, nullptr, leader, counter);
}

basic_block *opt_add_leader_near(basic_block **blocks, basic_block *near, ocode *leader, int32_t *counter) {
  int32_t number = (*counter)++;
  // The search starts at `near` and walks back while the blocks lie after
  // the leader, then forward to the leader's place; the indexes are the
  // list's numbering, one per element.
  basic_block *b = near ? near : *blocks;
  while (b && b->prev && b->bblock->index > leader->index)
    b = b->prev;
  basic_block *after = b ? b->prev : nullptr;
  for (; b; b = b->next) {
    if (b->bblock == leader)
      return b;
    if (b->bblock->index > leader->index)
      break;
    after = b;
  }
  basic_block *block = opt_new_block();
  block->number = number;
  block->bblock = leader;
  block->prev = after;
  block->next = after ? after->next : *blocks;
  if (block->next)
    block->next->prev = block;
  if (after)
    after->next = block;
  else
    *blocks = block;
  return block;
}

// The blocks of a list, for the checks that a branch's target is one of
// them: each block listed is stamped with the listing's number, so that a
// check is one comparison, for every function on every pass. A record
// freed before the listing keeps an older number (a new record starts at
// zero), so a branch to a block gone from the list still fails the check.
using block_set = uint64_t;

// A new listing's number, for a walk that stamps the blocks itself.
static block_set s_new_listing() {
  static uint64_t s_listings = 0;
  return ++s_listings;
}

static bool s_listed(block_set listing, const basic_block *b) { return b->listing == listing; }

// The leaders of a function's list by their element's index (the list is
// numbered from its begin): a leader found again is one lookup, and the
// blocks are linked in list order once all are found, with no search for
// their place. The elements by index are those of the finder that answers
// the leaders' real instructions, made in the walk that numbers the list.
struct leader_table {
  opt_real_finder finder;
  size_t count = 0;                 // the function's elements, its end the last
  std::vector<basic_block *> block; // the block of each leader found
};

// Sizes the table for the elements that the finder indexes.
static void s_size_leader_table(leader_table &table) {
  // The index ends with the slot past the end element.
  KR_ASSERT(!table.finder.at.empty() && "a function list without its end");
  table.count = table.finder.at.size() - 1;
  table.block.assign(table.count, nullptr);
}

// Numbers the function's list from `first` and indexes its elements up to
// its end element.
static void s_make_leader_table(leader_table &table, ocode *first, opt_list_bound *bound) {
  opt_real_finder_number(table.finder, first, bound);
  s_size_leader_table(table);
}

// The block of `leader`, made at its first finding: every finding uses up a
// number, and a block takes the one of its first.
static basic_block *s_add_table_leader(leader_table &table, ocode *leader, int32_t *counter) {
  int32_t number = (*counter)++;
  auto slot = static_cast<size_t>(leader->index);
  // A leader outside the function's list: a branch out of it.
  KR_ASSERT(leader->index >= 0 && slot < table.count && table.finder.at[slot] == leader);
  basic_block *&block = table.block[slot];
  if (block == nullptr) {
    block = opt_new_block();
    block->number = number;
    block->bblock = leader;
  }
  return block;
}

// Links the blocks found in their leaders' order and stamps them with
// `listing`; returns the first.
static basic_block *s_link_table_blocks(const leader_table &table, block_set listing) {
  basic_block *head = nullptr, *last = nullptr;
  for (basic_block *block : table.block) {
    if (block == nullptr)
      continue;
    block->listing = listing;
    block->prev = last;
    if (last)
      last->next = block;
    else
      head = block;
    last = block;
  }
  return head;
}

// Adds the leaders of a function's list: its begin, the first real
// instruction, branch targets and what follows a branch or a return, its
// end; makes every branch a block branch. Returns the exit block.
// The table is made for the list from `first`.
static basic_block *s_add_leaders(basic_block **blocks, leader_table &table, ocode *first, int32_t *counter,
                                  block_set listing) {
  opt_real_finder &finder = table.finder;
  s_add_table_leader(table, first, counter);
  KR_ASSERT(first->next != nullptr);
  s_add_table_leader(table, opt_real_instruction(finder, first->next), counter);
  ocode *oc = first->next;
  for (; oc && oc->type != OC_EFUNCT; oc = oc->next) {
    if (is_branch(oc)) {
      ocode *target = opt_real_instruction(finder, opt_get_branch_target(oc));
      basic_block *target_block = s_add_table_leader(table, target, counter);
      KR_ASSERT(oc->next != nullptr);
      s_add_table_leader(table, opt_real_instruction(finder, oc->next), counter);
      oc->data.branch.type = BLOCK_BRANCH;
      oc->data.branch.block = target_block;
    } else if (is_return(oc)) {
      KR_ASSERT(oc->next != nullptr);
      s_add_table_leader(table, opt_real_instruction(finder, oc->next), counter);
    }
  }
  KR_ASSERT(oc != nullptr);
  basic_block *exit = s_add_table_leader(table, oc, counter);
  *blocks = s_link_table_blocks(table, listing);
  return exit;
}

static void s_add_edges_of(basic_block *b, basic_block *exit, block_set listed);

// Gives each block its last element, removes its labels (pinned ones stay
// and are collected in `left`), cuts the chains between blocks and enters
// each block's edges (the blocks are stamped with `listed`); a block
// holding a pinned element becomes immutable. One walk over the elements
// and the blocks: a long function's list is far larger than the cache.
static void s_cut_blocks(basic_block *blocks, basic_block *exit, block_set listed,
                         std::vector<const ocode *> &left) {
  for (basic_block *b = blocks; b; b = b->next) {
    ocode *stop = b->next ? b->next->bblock : nullptr;
    ocode *last = nullptr; // the last element kept
    for (ocode *oc = b->bblock;;) {
      ocode *next = oc->next;
      bool at_end = next == stop;
      // Running into the function's end before the next leader.
      KR_ASSERT(at_end || (oc->type != OC_EFUNCT && next != nullptr));
      if (oc->pinned)
        b->isImmutable = 1;
      if (oc->type == OC_LABEL && !oc->pinned) {
        // A block is never a lone label: its leader is a real element.
        KR_ASSERT(last != nullptr || !at_end);
        if (last == nullptr)
          b->bblock = next;
        remove_instruction(oc);
      } else {
        if (oc->type == OC_LABEL)
          left.push_back(oc);
        last = oc;
      }
      if (at_end)
        break;
      oc = next;
    }
    KR_ASSERT(b->next != nullptr || last->type == OC_EFUNCT);
    b->eblock = last;
    last->next = nullptr;
    if (stop)
      stop->prev = nullptr;
    if (b != exit)
      s_add_edges_of(b, exit, listed);
  }
}

// Unlinks and frees an element of a block that stays non-empty.
static void s_drop_from_block(basic_block *b, ocode *oc) {
  KR_ASSERT(oc != b->bblock || oc != b->eblock);
  if (oc == b->bblock)
    b->bblock = oc->next;
  else if (oc == b->eblock)
    b->eblock = oc->prev;
  remove_instruction(oc);
}

// Enters the edges of a block from its last element.
static void s_add_edges_of(basic_block *b, basic_block *exit, block_set listed) {
  ocode *last = b->eblock;
  if (ocode_is_pseudo_branch(last)) {
    basic_block *target = last->data.branch.block;
    KR_ASSERT(last->data.branch.type == BLOCK_BRANCH && s_listed(listed, target));
    opt_add_adjacency(b, target);
    if (last->type != OC_BRANCH)
      opt_add_adjacency(b, b->next);
  } else if (is_return(last)) {
    opt_add_adjacency(b, exit);
  } else {
    opt_add_adjacency(b, b->next);
  }
}

// Stops the run with fatal 100 when a label is left in a block. The whole
// unit is generated by now, so the message names the label's own position
// rather than the unit's end.
static void s_check_no_labels(const std::vector<const ocode *> &left) {
  for (const ocode *oc : left) {
    char text[512];
    const char *file = oc->file ? oc->file : "";
    if (oc->file != nullptr && oc->line > 0)
      pos_set(oc->file, static_cast<int>(oc->line));
    if (oc->data.label.sym)
      std::snprintf(text, sizeof text, "%s:%ld:OC_LABEL '%s' found in basic block.\n", file,
                    static_cast<long>(oc->line), oc->data.label.sym->name);
    else
      std::snprintf(text, sizeof text, "%s:%ld:OC_LABEL found in basic block.\n", file,
                    static_cast<long>(oc->line));
    post_error(MSG_INTERNAL, text);
  }
}

basic_block *s_calculate_basic_blocks(ocode *first, int32_t *counter) {
  return s_calculate_basic_blocks(first, counter, nullptr);
}

// The blocks of the list from `first`, for which `table` is made.
static basic_block *s_blocks_from_table(leader_table &table, ocode *first, int32_t *counter) {
  basic_block *blocks = nullptr;
  const block_set listed = s_new_listing();
  basic_block *exit = s_add_leaders(&blocks, table, first, counter, listed);
  KR_ASSERT(exit->next == nullptr);
  std::vector<const ocode *> left; // labels left in blocks
  s_cut_blocks(blocks, exit, listed, left);
  blocks->isImmutable = 1;
  exit->isImmutable = 1;
  s_check_no_labels(left);
  return blocks;
}

basic_block *s_calculate_basic_blocks(ocode *first, int32_t *counter, opt_list_bound *bound) {
  KR_ASSERT(first != nullptr && first->type == OC_BFUNCT);
  leader_table table; // the leaders' walk numbers the list
  s_make_leader_table(table, first, bound);
  return s_blocks_from_table(table, first, counter);
}

// Joins the blocks' chains as s_convert_block_branches does and numbers the
// list into the table's finder as s_make_leader_table numbers the list that
// it leaves, without its labels: each label that it would put before a
// block's first element, one per branch to the block, takes its number as
// a gap. A branch then names its target's first element, where that label
// would stand, as a label branch. Returns the list's begin element.
static ocode *s_join_into_table(leader_table &table, basic_block *blocks, opt_list_bound *bound) {
  const block_set listed = s_new_listing();
  size_t labels = 0;
  for (basic_block *b = blocks; b; b = b->next) {
    b->listing = listed;
    b->count = 0;
  }
  for (basic_block *b = blocks; b; b = b->next) {
    ocode *last = b->eblock;
    if (!ocode_is_pseudo_branch(last))
      continue;
    basic_block *target = last->data.branch.block;
    KR_ASSERT(last->data.branch.type == BLOCK_BRANCH && s_listed(listed, target));
    target->count++;
    labels++;
  }
  ocode *first = blocks->bblock;
  KR_ASSERT(first != nullptr && first->type == OC_BFUNCT && first->prev == nullptr);
  opt_real_finder &finder = table.finder;
  opt_real_finder_start(finder, first, bound, labels);
  int32_t count = 0;
  for (basic_block *b = blocks; b; b = b->next) {
    if (b->next) {
      KR_ASSERT(b->eblock->next == nullptr && b->next->bblock->prev == nullptr);
      b->eblock->next = b->next->bblock;
      b->next->bblock->prev = b->eblock;
    } else {
      KR_ASSERT(b->eblock->type == OC_EFUNCT && b->eblock->next == nullptr);
    }
    for (int32_t k = 0; k < b->count; k++)
      opt_real_finder_gap(finder, count++);
    for (ocode *oc = b->bblock;; oc = oc->next) {
      opt_real_finder_add(finder, oc, count++);
      if (oc == b->eblock)
        break;
      KR_ASSERT(!is_branch(oc)); // a branch inside a block
    }
    ocode *last = b->eblock;
    if (!ocode_is_pseudo_branch(last))
      continue;
    last->data.branch.type = LABEL_BRANCH;
    last->data.branch.label_oc = last->data.branch.block->bblock;
    last->data.branch.block = nullptr;
  }
  opt_real_finder_finish(finder, count, bound);
  if (labels != 0)
    ocode_note_edit(); // the labels' making and freeing that are left out
  return first;
}

basic_block *opt_rebuild_basic_blocks(basic_block *blocks, int32_t *counter, opt_list_bound *bound) {
  leader_table table;
  ocode *first = s_join_into_table(table, blocks, bound);
  opt_free_basic_blocks(blocks);
  s_size_leader_table(table);
  return s_blocks_from_table(table, first, counter);
}

void s_convert_block_branches(basic_block *blocks) {
  const block_set listed = s_new_listing(); // stamped in the walk that joins the chains
  for (basic_block *b = blocks; b; b = b->next) {
    b->listing = listed;
    if (b->next == nullptr)
      break;
    KR_ASSERT(b->eblock->next == nullptr && b->next->bblock->prev == nullptr);
    b->eblock->next = b->next->bblock;
    b->next->bblock->prev = b->eblock;
  }
  for (basic_block *b = blocks; b; b = b->next) {
    for (ocode *oc = b->bblock; oc != b->eblock; oc = oc->next)
      KR_ASSERT(!is_branch(oc)); // a branch inside a block
    ocode *last = b->eblock;
    if (!ocode_is_pseudo_branch(last))
      continue;
    basic_block *target = last->data.branch.block;
    KR_ASSERT(last->data.branch.type == BLOCK_BRANCH && s_listed(listed, target));
    ocode *label = objInsertLabel(target->bblock);
    last->data.branch.type = LABEL_BRANCH;
    last->data.branch.block = nullptr;
    last->data.branch.label_oc = label;
  }
  // No block branch is left: a pseudo-branch can only end a block (the
  // walk above checks each block's other elements), and every one that
  // ends a block has just become a label branch.
}

// Frees one block record with its sets.
static void s_free_block(basic_block *b) {
  s_free_blockset(b->succ);
  s_free_blockset(b->pred);
  for (bitset *set : {b->gen, b->kill, b->in, b->out})
    free_bitset(set);
  opt_free_block_record(b);
}

void opt_free_basic_blocks(basic_block *blocks) {
  while (blocks) {
    basic_block *next = blocks->next;
    s_free_block(blocks);
    blocks = next;
  }
}

bool s_can_remove_block(const basic_block *block) { return !block->isImmutable; }

// Takes the other end of the edge of `e` (an entry of a set of `owner`'s)
// out of `*other`, leaving `e` in place; false when it is not there.
static bool s_remove_twin(blockset *e, blockset **other, const basic_block *owner) {
  if (e->twin == nullptr)
    return s_remove_from_blockset(other, owner);
  KR_ASSERT(e->twin->node == owner); // an edge whose two entries disagree
  s_unlink_from_blockset(other, e->twin);
  e->twin = nullptr;
  return true;
}

// Hands the predecessors of an emptied block to the block after it.
static void s_bypass_empty_block(basic_block *block) {
  basic_block *next = block->next;
  KR_ASSERT(next != nullptr);
  for (blockset *e = block->succ; e; e = e->next)
    KR_ASSERT(s_remove_twin(e, &e->node->pred, block));
  for (blockset *e = block->pred; e; e = e->next) {
    basic_block *p = e->node;
    KR_ASSERT(s_remove_twin(e, &p->succ, block));
    opt_add_adjacency(p, next);
    ocode *last = p->eblock;
    if (ocode_is_pseudo_branch(last) && last->data.branch.type == BLOCK_BRANCH &&
        last->data.branch.block == block)
      last->data.branch.block = next;
  }
}

void remove_instruction_from_block(basic_block *block, ocode *oc) {
  if (oc->pinned)
    return;
  if (oc != block->bblock || oc != block->eblock) {
    s_drop_from_block(block, oc);
    return;
  }
  KR_ASSERT(!block->isImmutable);
  remove_instruction(oc);
  block->bblock = block->eblock = nullptr;
  s_bypass_empty_block(block);
  s_remove_block(block);
}

void s_remove_block(basic_block *block) {
  KR_ASSERT(block->bblock == nullptr || block->bblock->type != OC_BFUNCT);
  KR_ASSERT(block->prev != nullptr && block->next != nullptr);
  ocode *oc = block->bblock;
  while (oc) {
    ocode *next = oc == block->eblock ? nullptr : oc->next;
    // A pinned element has nowhere to stay once its block is gone.
    KR_ASSERT(remove_instruction(oc) == 0);
    oc = next;
  }
  block->prev->next = block->next;
  block->next->prev = block->prev;
  s_free_block(block);
}

// Prints a block set as "#n " per block, or "none".
static void s_print_blockset(const blockset *set) {
  if (set == nullptr)
    std::printf("none");
  for (; set; set = set->next)
    std::printf("#%d ", static_cast<int>(set->node->number));
}

void dumpBasicBlocks(const basic_block *blocks) {
  for (const basic_block *b = blocks; b; b = b->next) {
    std::printf("\nBLOCK #%d:\n", static_cast<int>(b->number));
    std::printf("    predecessors: ");
    s_print_blockset(b->pred);
    std::printf("\n");
    std::printf("\n    successors: ");
    s_print_blockset(b->succ);
    std::printf("\n");
    for (const ocode *oc = b->bblock; oc; oc = oc->next)
      printOcode(oc, 1);
  }
}
