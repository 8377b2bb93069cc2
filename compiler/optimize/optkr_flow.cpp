// Block-level control-flow passes: straightening of a jump into the one
// block it alone reaches, tail merging of blocks with a common successor,
// a conditional branch over a lone jump, and removal of unreachable blocks.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_branch.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_flow.h"
#include "optimize/optkr_passes.h"

// True when a block set has exactly one entry (without counting a long one).
static bool s_one_entry(const blockset *set) { return set && set->next == nullptr; }

// The only successor of a block that has exactly one, else null.
static basic_block *s_single_successor(const basic_block *b) {
  return b->succ && b->succ->next == nullptr ? b->succ->node : nullptr;
}

// Takes every edge from and to `b` out of both sides.
static void s_detach_edges(basic_block *b) {
  while (b->succ)
    opt_remove_adjacency(b, b->succ->node);
  while (b->pred)
    opt_remove_adjacency(b->pred->node, b);
}

// Takes a block whose elements now live elsewhere out of the list and frees
// its record, with its edges.
static void s_drop_block_record(basic_block *b) {
  s_detach_edges(b);
  KR_ASSERT(b->prev != nullptr);
  b->prev->next = b->next;
  if (b->next)
    b->next->prev = b->prev;
  opt_free_block_record(b);
}

// A new empty block numbered from the counter, put in the list right after
// `after`.
static basic_block *s_new_block_after(basic_block *after, int32_t *counter) {
  basic_block *b = opt_new_block();
  b->number = (*counter)++;
  b->prev = after;
  b->next = after->next;
  if (after->next)
    after->next->prev = b;
  after->next = b;
  return b;
}

// Appends the chain of `t` to `b`, in place of b's last element `jump`,
// which is freed.
static void s_append_chain(basic_block *b, ocode *jump, basic_block *t) {
  KR_ASSERT(jump == b->eblock);
  if (jump == b->bblock) {
    b->bblock = t->bblock;
  } else {
    b->eblock = jump->prev;
    b->eblock->next = t->bblock;
    t->bblock->prev = b->eblock;
  }
  b->eblock = t->eblock;
  b->isImmutable |= t->isImmutable; // a pinned element moves along
  jump->prev = jump->next = nullptr;
  ocodeFree(jump);
}

// True when `t` leads back to `b`: `t` is a predecessor of `b`, or `t` is
// met walking back from `b` through blocks that have one predecessor each.
// Joining a conditional `t` then only turns the loop round (one jump
// removed, one added, the cycle's blocks again with one predecessor each),
// so straightening would never end; such a cycle has no way in and is
// never reached. `limit` (the number of blocks) bounds the walk.
static bool s_leads_back(const basic_block *b, const basic_block *t, int32_t limit) {
  if (opt_is_adjacency(b->pred, t))
    return true;
  const basic_block *cur = b;
  for (int32_t steps = 0; steps < limit && s_one_entry(cur->pred); steps++) {
    cur = cur->pred->node;
    if (cur == t)
      return true;
  }
  return false;
}

// Straightens `b` into its jump's target `t` when that is allowed; returns
// 1 when done, 0 when `t` may not be joined and the call must end, -1 when
// `b` does not qualify. `nblocks` is the number of blocks.
static int s_straighten_block(basic_block *b, int32_t *counter, int32_t nblocks) {
  ocode *jump = b->eblock;
  if (jump->type != OC_BRANCH)
    return -1;
  if (jump == b->bblock && b->prev && is_skip_conditional(b->prev->eblock))
    return -1;
  KR_ASSERT(jump->data.branch.type == BLOCK_BRANCH);
  basic_block *t = jump->data.branch.block;
  if (t == b || !s_one_entry(t->pred))
    return -1;
  KR_ASSERT(t->pred->node == b);
  ocode *last = t->eblock;
  if (last->type == OC_BRANCH) {
    basic_block *s = s_single_successor(t);
    KR_ASSERT(s != nullptr);
    s_detach_edges(t);
    s_append_chain(b, jump, t);
    s_drop_block_record(t);
    opt_add_adjacency(b, s);
    return 1;
  }
  if (!ocode_is_conditional_branch(last) || s_leads_back(b, t, nblocks))
    return 0;
  basic_block *target = last->data.branch.block;
  basic_block *f = t->next;
  KR_ASSERT(f != nullptr && target != nullptr);
  s_detach_edges(t);
  s_append_chain(b, jump, t);
  s_drop_block_record(t);
  // T fell through into F; the new block A keeps that path as a jump.
  basic_block *a = s_new_block_after(b, counter);
  ocode *bra = ocodeBranchBlock(f, last->line, last->file);
  a->bblock = a->eblock = bra;
  opt_add_adjacency(b, target);
  opt_add_adjacency(b, a);
  opt_add_adjacency(a, f);
  return 1;
}

int s_straighten(basic_block *blocks, int32_t *counter) {
  int32_t nblocks = 0;
  for (const basic_block *b = blocks; b; b = b->next)
    nblocks++;
  for (basic_block *b = blocks; b; b = b->next) {
    int done = s_straighten_block(b, counter, nblocks);
    if (done >= 0)
      return done;
  }
  return 0;
}

void opt_make_block_jump(ocode *oc, basic_block *target) {
  if (oc->type == OC_INST)
    inst_free(oc->data.inst.ins);
  std::memset(&oc->data, 0, sizeof oc->data);
  oc->type = OC_BRANCH;
  oc->data.branch.type = BLOCK_BRANCH;
  oc->data.branch.block = target;
  oc->data.branch.resolved = NOT_RESOLVED;
}

// Makes the last element of `b` a jump to the block `target`.
static void s_make_jump(basic_block *b, basic_block *target) { opt_make_block_jump(b->eblock, target); }

// True when `oc` is the second word of a two-word instruction.
static bool s_is_word2(const ocode *oc) {
  return oc && oc->type == OC_INST && oc->data.inst.ins->opcode == WORD2;
}

// True when two elements take part in a common tail: the one kept must be
// kept by dead-code removal wherever the other was.
static bool s_tail_pair(const ocode *p, const ocode *q) {
  return !p->pinned && !q->pinned && p->volatile_read == q->volatile_read && opt_compare_instructions(p, q) == 0;
}

// Outcome of matching two blocks' tails.
enum { TAIL_GIVE_UP, TAIL_NEXT_B2, TAIL_MERGED };

// Spacing of the blocks' order numbers, leaving room for blocks made
// between two of them.
constexpr int64_t ORDER_GAP = int64_t{1} << 20;

// Numbers the blocks of the list that holds `b`, from its head.
static void s_number_blocks(basic_block *b) {
  while (b->prev)
    b = b->prev;
  for (int64_t order = 0; b; b = b->next, order += ORDER_GAP)
    b->order = order;
}

// Gives a block just put into the list an order number between its
// neighbours'; renumbers the list when there is no room left.
static void s_place_block(basic_block *b) {
  int64_t low = b->prev ? b->prev->order : -ORDER_GAP;
  int64_t high = b->next ? b->next->order : low + 2 * ORDER_GAP;
  if (high - low < 2) {
    s_number_blocks(b);
    return;
  }
  b->order = low + (high - low) / 2;
}

// Merges the common tail of two blocks with the same single successor `s`;
// `b1` comes before `b2` in the list.
static int s_merge_tails(basic_block *b1, basic_block *b2, basic_block *s, int32_t *counter, basic_block **made) {
  if (b1->bblock == b1->eblock || b2->bblock == b2->eblock)
    return TAIL_GIVE_UP;
  basic_block *branch, *straight;
  ocode *p, *q;
  ocode *l1 = b1->eblock, *l2 = b2->eblock;
  if (l1->type == OC_BRANCH && l2->type == OC_BRANCH) {
    KR_ASSERT(opt_get_branch_target(l1) == opt_get_branch_target(l2));
    branch = b1, straight = b2;
    p = l1->prev, q = l2->prev;
  } else if (is_return(l1)) {
    KR_ASSERT(is_return(l2));
    branch = b1, straight = b2;
    p = l1, q = l2;
  } else {
    KR_ASSERT(l1->type == OC_BRANCH || l2->type == OC_BRANCH);
    branch = l1->type == OC_BRANCH ? b1 : b2;
    straight = branch == b1 ? b2 : b1;
    p = branch->eblock->prev, q = straight->eblock;
  }
  while (p->prev && q->prev && s_tail_pair(p, q))
    p = p->prev, q = q->prev;
  ocode *tp, *tq; // where the common tail begins in each block
  if (p->prev && q->prev) {
    tp = p->next, tq = q->next;
  } else {
    KR_ASSERT(p == branch->bblock || q == straight->bblock);
    bool equal = s_tail_pair(p, q);
    tp = equal ? p : p->next, tq = equal ? q : q->next;
  }
  if (s_is_word2(tp) || s_is_word2(tq)) {
    tp = tp ? tp->next : nullptr;
    tq = tq ? tq->next : nullptr;
  }
  if (tp == nullptr || tq == nullptr)
    return TAIL_GIVE_UP;
  if (tp == branch->eblock)
    return TAIL_NEXT_B2;
  while (tp != branch->eblock) {
    ocode *next = tp->next;
    remove_instruction_from_block(branch, tp);
    tp = next;
  }
  if (tq == straight->bblock) {
    s_make_jump(branch, straight);
    opt_remove_adjacency(branch, s);
    opt_add_adjacency(branch, straight);
    return TAIL_MERGED;
  }
  basic_block *n = s_new_block_after(straight, counter);
  s_place_block(n);
  *made = n;
  n->bblock = tq;
  n->eblock = straight->eblock;
  straight->eblock = tq->prev;
  straight->eblock->next = nullptr;
  tq->prev = nullptr;
  s_make_jump(branch, n);
  opt_remove_adjacency(branch, s);
  opt_remove_adjacency(straight, s);
  opt_add_adjacency(branch, n);
  opt_add_adjacency(straight, n);
  opt_add_adjacency(n, s);
  return TAIL_MERGED;
}

namespace {

// What a block's tail is first compared by: two blocks that end in a jump,
// of two elements or more each, share no tail (the pair is passed over
// without a change) unless the instructions before their jumps compare
// equal, which only instructions of one hash do. A block of any other kind
// is `always` compared, as it may also end the search for its partner.
struct tail_key {
  bool always = true;
  uint64_t hash = 0;
};

// A partner compared only within its hash.
struct hashed_partner {
  uint64_t hash;
  basic_block *block;
};

// The blocks whose single successor is a given block, for the successors
// asked about in one tail-merging pass, so that the partners of a block
// are found without walking the list after it: all of them in list order,
// those compared with every block in list order, and the others by hash,
// then list order. A merge changes the single successors of the two
// blocks it merged and of the block it makes. The block orders may be
// renumbered during the pass, keeping their sequence, so the vectors stay
// sorted.
struct partner_lists {
  bool made = false; // else to be made at the next question
  std::vector<basic_block *> all;
  std::vector<basic_block *> always;
  std::vector<hashed_partner> hashed;
};

// The partner lists of the successors asked about in one pass, found by
// an open hash table of the successors; a successor keeps its slot for the
// whole pass (its lists are emptied when a merge changes them).
struct tail_partners {
  std::vector<const basic_block *> keys; // a power of two of cells, null when free
  std::vector<int32_t> slot;             // per cell, its lists in `lists`
  std::vector<partner_lists> lists;
  size_t used = 0;
  // Scratch of s_partners_of: a successor's partners and their keys.
  std::vector<basic_block *> found;
  std::vector<tail_key> keys_found;
};

// The candidates for `b1`'s partner in list order: the merge of two
// ranges of blocks after it (the second one by hash).
struct partner_cursor {
  basic_block *const *a, *const *a_end;
  const hashed_partner *b, *b_end;
};

bool s_before(const basic_block *x, const basic_block *y) { return x->order < y->order; }

bool s_hashed_before(const hashed_partner &x, const hashed_partner &y) {
  return x.hash != y.hash ? x.hash < y.hash : x.block->order < y.block->order;
}

} // namespace

// Mixes `value` into the hash `h`.
static uint64_t s_mix(uint64_t h, uint64_t value) { return (h ^ value) * 0x100000001b3ULL + (h >> 29); }

// The hash of what opt_compare_instructions compares of an instruction
// (equal instructions hash alike) and of what else s_tail_pair asks; false
// for an element that never pairs or that is not hashed.
static bool s_instruction_hash(const ocode *oc, uint64_t *hash) {
  if (oc->type != OC_INST || oc->pinned)
    return false;
  const inst *x = oc->data.inst.ins;
  uint64_t h = s_mix(s_mix(0xcbf29ce484222325ULL, oc->volatile_read), static_cast<uint64_t>(x->opcode));
  bool pseudo = x->opcode == BANKSEL || x->opcode == PAGESEL;
  for (int i = 0; i < 3; i++) {
    if (!pseudo && !hasOperand(static_cast<InstType>(x->opcode), _KRENH, i))
      continue;
    const inst_operand &op = x->operand[i];
    h = s_mix(h, static_cast<uint64_t>(op.type));
    if (op.type == SYMBOL_OP) {
      h = s_mix(h, reinterpret_cast<uintptr_t>(op.data.symbol.sym));
      h = s_mix(h,
                static_cast<uint64_t>(static_cast<uint32_t>(op.offset)) << 16 ^ static_cast<uint16_t>(op.reloct));
    } else if (op.type == LITERAL_OP) {
      h = s_mix(h, static_cast<uint32_t>(op.data.literal));
    } else if (op.type != NO_OP) {
      return false;
    }
  }
  *hash = h;
  return true;
}

// The key of a block: hashed when it ends in a jump after another
// instruction that can be hashed.
static tail_key s_tail_key(const basic_block *b) {
  tail_key key;
  if (b->bblock != b->eblock && b->eblock->type == OC_BRANCH && s_instruction_hash(b->eblock->prev, &key.hash))
    key.always = false;
  return key;
}

// Puts `b` into a vector of blocks in list order.
static void s_insert_ordered(std::vector<basic_block *> &v, basic_block *b) {
  v.insert(std::upper_bound(v.begin(), v.end(), b, s_before), b);
}

// The place of the block `b` in a vector in list order (by `before`), or
// null when it is not there.
template <class T, class Before> static T *s_place_of(std::vector<T> &v, const T &b, Before before) {
  auto at = std::lower_bound(v.begin(), v.end(), b, before);
  return at != v.end() && !before(b, *at) ? &*at : nullptr;
}

// Lists the block `made` among the partners of its successor. A block
// made by a merge takes the tail of the partner it was cut from, which
// comes right before it in the list and has left the partners: where the
// tail holds more than its last element, the key was that partner's, and
// `made` takes the partner's places in the vectors, which keeps them in
// order. Inserting it would move the rest of each vector at every merge.
static void s_list_partner(partner_lists &lists, basic_block *made) {
  tail_key key = s_tail_key(made);
  basic_block *cut = made->prev;
  if (cut != nullptr && made->bblock != made->eblock) {
    basic_block **in_all = s_place_of(lists.all, cut, s_before);
    if (key.always) {
      basic_block **in_always = s_place_of(lists.always, cut, s_before);
      if (in_all && *in_all == cut && in_always && *in_always == cut) {
        *in_all = *in_always = made;
        return;
      }
    } else {
      hashed_partner *in_hashed = s_place_of(lists.hashed, hashed_partner{key.hash, cut}, s_hashed_before);
      if (in_all && *in_all == cut && in_hashed && in_hashed->block == cut) {
        *in_all = made;
        in_hashed->block = made;
        return;
      }
    }
  }
  s_insert_ordered(lists.all, made);
  if (key.always) {
    s_insert_ordered(lists.always, made);
    return;
  }
  hashed_partner entry{key.hash, made};
  lists.hashed.insert(std::upper_bound(lists.hashed.begin(), lists.hashed.end(), entry, s_hashed_before), entry);
}

// Empties the index for a new pass, keeping the room of its vectors.
static void s_reset_partners(tail_partners &index) {
  for (size_t i = 0; i < index.used; i++) {
    partner_lists &lists = index.lists[i];
    lists.made = false;
    lists.all.clear();
    lists.always.clear();
    lists.hashed.clear();
  }
  index.used = 0;
  // The table starts small again: the next function may be a short one.
  index.keys.assign(64, nullptr);
  index.slot.resize(index.keys.size());
}

// The cell of `s` in the table of successors: its own, or the free one
// where it would go.
static size_t s_successor_cell(const tail_partners &index, const basic_block *s) {
  size_t mask = index.keys.size() - 1;
  size_t cell = (reinterpret_cast<uintptr_t>(s) * 0x9e3779b97f4a7c15ULL >> 32) & mask;
  while (index.keys[cell] != nullptr && index.keys[cell] != s)
    cell = (cell + 1) & mask;
  return cell;
}

// Doubles the table of successors.
static void s_grow_successors(tail_partners &index) {
  std::vector<const basic_block *> keys(index.keys.size() * 2, nullptr);
  std::vector<int32_t> slot(keys.size());
  keys.swap(index.keys);
  slot.swap(index.slot);
  for (size_t i = 0; i < keys.size(); i++)
    if (keys[i] != nullptr) {
      size_t cell = s_successor_cell(index, keys[i]);
      index.keys[cell] = keys[i];
      index.slot[cell] = slot[i];
    }
}

// The lists of `s`, null when it was not asked about in this pass.
static partner_lists *s_find_partners(tail_partners &index, const basic_block *s) {
  size_t cell = s_successor_cell(index, s);
  return index.keys[cell] == s ? &index.lists[static_cast<size_t>(index.slot[cell])] : nullptr;
}

// Empties the lists of `s`, to be made again when asked for.
static void s_forget_partners(tail_partners &index, const basic_block *s) {
  if (partner_lists *lists = s_find_partners(index, s)) {
    lists->made = false;
    lists->all.clear();
    lists->always.clear();
    lists->hashed.clear();
  }
}

// The lists of `s`, made when asked for the first time.
static partner_lists &s_lists_of(tail_partners &index, const basic_block *s) {
  if (partner_lists *lists = s_find_partners(index, s))
    return *lists;
  if (2 * (index.used + 1) > index.keys.size())
    s_grow_successors(index);
  size_t cell = s_successor_cell(index, s);
  index.keys[cell] = s;
  index.slot[cell] = static_cast<int32_t>(index.used);
  if (index.used == index.lists.size())
    index.lists.emplace_back();
  return index.lists[index.used++];
}

// True when a block set has `n` entries or more.
static bool s_count_at_least(const blockset *set, int32_t n) {
  for (; set && n > 0; set = set->next)
    n--;
  return n == 0;
}

// The blocks whose single successor is `s`.
static const partner_lists &s_partners_of(tail_partners &index, basic_block *s) {
  partner_lists *known = s_find_partners(index, s);
  if (known && known->made)
    return *known;
  // A lone partner has none to merge with, and another one joins it only
  // by a merge over another successor, which empties the lists of `s`: the
  // answer is no partners until then. A successor without lists asks again
  // and finds the same, so most successors, with one partner or none, take
  // no room in the index.
  std::vector<basic_block *> &found = index.found;
  found.clear();
  for (const blockset *p = s->pred; p; p = p->next)
    if (s_single_successor(p->node) == s)
      found.push_back(p->node);
  static const partner_lists none;
  // A successor of many predecessors keeps its (empty) lists, so that its
  // predecessors are not walked again at each question.
  constexpr int32_t KEEP_FROM = 8;
  if (found.size() < 2 && (known || !s_count_at_least(s->pred, KEEP_FROM))) {
    if (known)
      known->made = true;
    return known ? *known : none;
  }
  partner_lists &lists = known ? *known : s_lists_of(index, s);
  lists.made = true;
  if (found.size() < 2)
    return lists;
  // Each vector takes its room at once.
  std::vector<tail_key> &keys = index.keys_found;
  keys.clear();
  size_t always = 0;
  for (basic_block *b : found) {
    keys.push_back(s_tail_key(b));
    always += keys.back().always;
  }
  lists.all.reserve(found.size());
  lists.always.reserve(always);
  lists.hashed.reserve(found.size() - always);
  for (size_t i = 0; i < found.size(); i++) {
    lists.all.push_back(found[i]);
    if (keys[i].always)
      lists.always.push_back(found[i]);
    else
      lists.hashed.push_back({keys[i].hash, found[i]});
  }
  std::sort(lists.all.begin(), lists.all.end(), s_before);
  std::sort(lists.always.begin(), lists.always.end(), s_before);
  std::sort(lists.hashed.begin(), lists.hashed.end(), s_hashed_before);
  return lists;
}

// Where the search for `b1`'s partner looks: every later partner when b1
// is compared with all; else the later ones of its hash and those
// compared with all, the others being passed over by s_merge_tails
// without a change.
static partner_cursor s_candidates(const partner_lists &lists, basic_block *b1, const tail_key &key) {
  partner_cursor c{};
  const std::vector<basic_block *> &range = key.always ? lists.all : lists.always;
  c.a = range.data() + (std::upper_bound(range.begin(), range.end(), b1, s_before) - range.begin());
  c.a_end = range.data() + range.size();
  c.b = c.b_end = lists.hashed.data() + lists.hashed.size();
  if (!key.always) {
    hashed_partner entry{key.hash, b1};
    c.b = lists.hashed.data() +
          (std::upper_bound(lists.hashed.begin(), lists.hashed.end(), entry, s_hashed_before) -
           lists.hashed.begin());
    c.b_end = std::partition_point(c.b, c.b_end, [&](const hashed_partner &e) { return e.hash == key.hash; });
  }
  return c;
}

// The next candidate in list order, or null, passing over the blocks that
// left the partners of `s`. A block gets a successor other than that of
// its merge only as a merge's jumping or shortened block, and the lists of
// that successor are then emptied, to be made again: a block that left
// the lists of s comes back only with them made anew.
static basic_block *s_next_candidate(partner_cursor &c, const basic_block *s) {
  for (;;) {
    basic_block *b = nullptr;
    if (c.a != c.a_end && (c.b == c.b_end || (*c.a)->order < c.b->block->order))
      b = *c.a++;
    else if (c.b != c.b_end)
      b = (c.b++)->block;
    if (b == nullptr || s_single_successor(b) == s)
      return b;
  }
}

// Brings the index up to date after a merge of `b1` and `b2` over their
// common successor `s` that made the block `made` (or none); b1 and b2 stay
// in the vectors of s, passed over once they have another successor.
static void s_after_merge(tail_partners &index, basic_block *b1, basic_block *b2, basic_block *s,
                          basic_block *made) {
  for (basic_block *b : {b1, b2, made})
    if (b)
      for (const blockset *e = b->succ; e; e = e->next)
        if (e->node != s)
          s_forget_partners(index, e->node);
  partner_lists *lists = s_find_partners(index, s);
  if (lists && lists->made && made && s_single_successor(made) == s)
    s_list_partner(*lists, made);
}

// One index for the passes that follow each other while they merge: its
// vectors keep their room from one pass to the next, and are freed after
// the last one, before other steps take room of their own.
static tail_partners s_tail_index;

int s_tail_merging(basic_block *blocks, int32_t *counter) {
  int changed = 0;
  s_number_blocks(blocks);
  tail_partners &index = s_tail_index;
  s_reset_partners(index);
  for (basic_block *b1 = blocks->next; b1 && b1->next; b1 = b1->next) {
    basic_block *s = s_single_successor(b1);
    if (s == nullptr)
      continue;
    // The later blocks whose single successor is s, in list order, until
    // one merges or gives up; nothing changes before that.
    const partner_lists &lists = s_partners_of(index, s);
    if (lists.all.empty() || !s_before(b1, lists.all.back()))
      continue; // no partner after b1
    partner_cursor c = s_candidates(lists, b1, s_tail_key(b1));
    while (basic_block *b2 = s_next_candidate(c, s)) {
      basic_block *made = nullptr;
      int outcome = s_merge_tails(b1, b2, s, counter, &made);
      if (outcome == TAIL_NEXT_B2)
        continue;
      if (outcome == TAIL_MERGED) {
        changed = 1;
        s_after_merge(index, b1, b2, s, made);
      }
      break;
    }
  }
  if (!changed)
    index = tail_partners(); // the step ends here
  return changed;
}

int s_block_branch_optimizations(basic_block *blocks) {
  int changed = 0;
  for (basic_block *b = blocks; b; b = b->next) {
    ocode *cond = b->eblock;
    basic_block *n = b->next;
    if (!ocode_is_conditional_branch(cond) || n == nullptr || n->next == nullptr ||
        cond->data.branch.block != n->next)
      continue;
    ocode *jump = n->bblock;
    if (jump != n->eblock || jump->type != OC_BRANCH || !s_one_entry(n->pred) || n->isImmutable)
      continue;
    KR_ASSERT(n->pred->node == b);
    basic_block *m = s_single_successor(n);
    KR_ASSERT(m != nullptr && opt_is_adjacency(b->succ, n));
    cond->type = ocode_branch_row(cond->type)->opposite;
    cond->data.branch.block = m;
    s_detach_edges(n);
    opt_add_adjacency(b, m);
    n->bblock = n->eblock = nullptr;
    remove_instruction(jump);
    s_drop_block_record(n);
    changed = 1;
  }
  return changed;
}

int s_unreachable_code_removal(basic_block *blocks) {
  int changed = 0;
  basic_block *b = blocks;
  while (b) {
    basic_block *next = b->next;
    if (b->pred == nullptr && s_can_remove_block(b)) {
      while (b->succ)
        opt_remove_adjacency(b, b->succ->node);
      s_remove_block(b);
      changed = 1;
    }
    b = next;
  }
  return changed;
}
