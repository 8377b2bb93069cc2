// Branch clean-up on a function's list: conditional branches next to a jump
// to the same place, threading of branch chains, branches to the next
// instruction, jumps to a return; and the comparison of two instructions.
#include <cstring>
#include <map>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_branch.h"
#include "optimize/optkr_flow.h"
#include "optimize/optkr_passes.h"
#include "optimize/optkr_real.h"

// True for the eleven pseudo-branch kinds.
static bool s_is_pseudo_branch(const ocode *oc) { return oc && oc->type >= OC_BRANCH && oc->type <= OC_BTFBC; }

// True for the ten conditional pseudo-branch kinds.
static bool s_is_conditional(const ocode *oc) { return oc && oc->type >= OC_BZ && oc->type <= OC_BTFBC; }

// True for the two bit-test pseudo-branch kinds.
static bool s_is_bit_test(const ocode *oc) { return oc->type == OC_BTFBS || oc->type == OC_BTFBC; }

// True when two bit tests test the same bit of the same byte.
static bool s_same_bit_source(const ocode *a, const ocode *b) {
  const auto &x = a->data.branch.data;
  const auto &y = b->data.branch.data;
  if (x.bit != y.bit || ocode_bit_test_on_symbol(a) != ocode_bit_test_on_symbol(b))
    return false;
#if KR_EXTENDED_MODE
  if (x.src_type == SRC_IDX)
    return x.idx == y.idx;
#endif
  return x.sym == y.sym && x.offset == y.offset && x.banked == y.banked;
}

// The instruction or branch that a pseudo-branch reaches.
static ocode *s_real_target(opt_real_finder &finder, const ocode *b) {
  return opt_real_instruction(finder, opt_get_branch_target(b));
}

// True when `t` is a pseudo-branch that does not lead straight back to
// itself, so that a branch to it may take over its target.
static bool s_threadable(opt_real_finder &finder, const ocode *b, ocode *t) {
  return s_is_pseudo_branch(t) && t != b && s_real_target(finder, t) != t;
}

// `b` jumps where `t` jumps; its kind and bit source stay.
static void s_take_target(ocode *b, const ocode *t) {
  b->data.branch.type = t->data.branch.type;
  b->data.branch.literal = t->data.branch.literal;
  b->data.branch.label = t->data.branch.label;
  b->data.branch.label_oc = t->data.branch.label_oc;
  b->data.branch.block = t->data.branch.block;
  b->data.branch.resolved = t->data.branch.resolved;
}

// Applies the first rule that fits the branch `b`; returns 1 when it counts
// as a change. `*next` is where the walk goes on; `*removed` tells whether
// `b` left the list.
static int s_clean_branch(opt_real_finder &finder, ocode *b, ocode **next, bool *removed) {
  *next = b->next;
  *removed = false;
  if (s_is_conditional(b) && b->next && b->next->type == OC_BRANCH &&
      opt_get_branch_target(b) == opt_get_branch_target(b->next)) {
    // The jump goes there anyway: the test is useless (not counted).
    *removed = opt_real_finder_remove(finder, b) == 0;
    return 0;
  }
  ocode *t = s_real_target(finder, b);
  if (s_is_conditional(b) && t->type == b->type && (!s_is_bit_test(b) || s_same_bit_source(b, t)) &&
      s_threadable(finder, b, t)) {
    b->data.branch = t->data.branch;
    return 1;
  }
  if (t->index > b->index && opt_distance_within(b, 1) == 1) {
    // A branch to the instruction right after it.
    *removed = opt_real_finder_remove(finder, b) == 0;
    return *removed ? 1 : 0;
  }
  if (t->type == OC_BRANCH && s_threadable(finder, b, t)) {
    s_take_target(b, t);
    return 1;
  }
  if (b->type == OC_BRANCH && t->type == OC_INST && is_return(t)) {
    inst *copy = inst_copy(t->data.inst.ins);
    std::memset(&b->data, 0, sizeof b->data);
    b->type = OC_INST;
    b->data.inst.ins = copy;
    return 1;
  }
  return 0;
}

int s_branch_optimizations(ocode *first) {
  KR_ASSERT(first != nullptr && first->type == OC_BFUNCT);
  int changed = 0;
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  ocode *oc = first->next;
  while (oc && oc->type != OC_EFUNCT) {
    ocode *next = oc->next;
    bool removed;
    if (s_is_pseudo_branch(oc) && s_clean_branch(finder, oc, &next, &removed))
      changed = 1;
    oc = next;
  }
  KR_ASSERT(oc != nullptr);
  return changed;
}

namespace {

// The branches a round of clean-up still has to look at. A branch looked at
// without effect has that same effect until something its rules read
// changes: the element after it, the real instruction it reaches and, when
// that is a branch, the one that branch reaches, or the first element of
// some size after it. A round changes branches alone (a new target, gone,
// made a return), so a change makes due the branches that read the changed
// one: those that reach it, the element before it and, when it goes, the
// first element of some size before it. Due branches are looked at in list
// order, a round going on with those after the one it looked at last.
struct clean_up_rounds {
  int32_t base = 0; // the number of the function's begin
  size_t size = 0;  // its elements, numbered in order from the begin to the end
  struct entry {
    uint32_t branch; // the slot of the watching branch
    uint32_t stamp;  // its stamp when it began to watch
    int32_t next;    // the next entry watching the same element, or -1
  };
  std::vector<int32_t> first_watcher; // per element: its latest entry, or -1
  std::vector<entry> entries;
  // Per element: the stamp of its watch, bumped whenever it is looked at or
  // made due, so that the entries of an earlier watch are passed over.
  std::vector<uint32_t> stamp;
  std::vector<ocode *> at;        // per element: the branch numbered so, null once gone
  std::map<int32_t, ocode *> due; // by number
};

} // namespace

// The slot of an element of the function, or -1 for one outside it.
static int32_t s_slot(const clean_up_rounds &r, const ocode *oc) {
  if (oc == nullptr || oc->index < r.base || static_cast<size_t>(oc->index - r.base) >= r.size)
    return -1;
  return oc->index - r.base;
}

static void s_make_due(clean_up_rounds &r, ocode *oc) {
  if (s_is_pseudo_branch(oc) && s_slot(r, oc) >= 0)
    r.due.emplace(oc->index, oc);
}

// Watches the element at a slot for the branch `b`.
static void s_watch_element(clean_up_rounds &r, int32_t slot, const ocode *b) {
  auto watcher = static_cast<uint32_t>(b->index - r.base);
  r.entries.push_back({watcher, r.stamp[watcher], r.first_watcher[static_cast<size_t>(slot)]});
  r.first_watcher[static_cast<size_t>(slot)] = static_cast<int32_t>(r.entries.size() - 1);
}

// Lets a branch looked at without effect wait until what it reaches
// changes; one that reaches out of the function is looked at every round.
static void s_watch(clean_up_rounds &r, opt_real_finder &finder, ocode *b) {
  ocode *t = s_real_target(finder, b);
  int32_t slot = s_slot(r, t);
  int32_t onward = slot;
  if (slot >= 0 && s_is_pseudo_branch(t) && t != b)
    onward = s_slot(r, s_real_target(finder, t));
  if (slot < 0 || onward < 0) {
    r.due.emplace(b->index, b);
    return;
  }
  s_watch_element(r, slot, b);
  if (onward != slot)
    s_watch_element(r, onward, b);
}

// The branch at a slot changed: the branches watching it are due. A live
// entry's branch is in the list: a branch's entries die when it is looked
// at, before it can go.
static void s_changed(clean_up_rounds &r, int32_t slot) {
  for (int32_t e = r.first_watcher[static_cast<size_t>(slot)]; e >= 0;
       e = r.entries[static_cast<size_t>(e)].next) {
    const clean_up_rounds::entry &hit = r.entries[static_cast<size_t>(e)];
    if (hit.stamp == r.stamp[hit.branch]) {
      ++r.stamp[hit.branch];
      ocode *watcher = r.at[hit.branch];
      KR_ASSERT(watcher != nullptr);
      r.due.emplace(watcher->index, watcher);
    }
  }
  r.first_watcher[static_cast<size_t>(slot)] = -1;
}

// One round over the due branches; 1 when it counts a change.
static int s_clean_up_round(clean_up_rounds &r, opt_real_finder &finder) {
  int changed = 0;
  for (auto it = r.due.begin(); it != r.due.end();) {
    int32_t number = it->first;
    ocode *b = it->second;
    r.due.erase(it);
    ++r.stamp[static_cast<size_t>(number - r.base)];
    ocode *before = b->prev;
    ocode *next;
    bool removed;
    int counted = s_clean_branch(finder, b, &next, &removed);
    changed |= counted;
    if (removed) {
      r.at[static_cast<size_t>(number - r.base)] = nullptr;
      s_changed(r, number - r.base);
      s_make_due(r, before);
      // The first element of some size before the gone one now stands
      // closer to what follows.
      ocode *sized = before;
      while (sized && sized->type != OC_BFUNCT && sized->type != OC_INST && !s_is_pseudo_branch(sized))
        sized = sized->prev;
      if (sized != before)
        s_make_due(r, sized);
    } else if (counted) {
      s_changed(r, number - r.base);
      s_make_due(r, before);
      s_make_due(r, b);
    } else {
      s_watch(r, finder, b);
    }
    it = r.due.upper_bound(number);
  }
  return changed;
}

int opt_branch_clean_up(ocode *first, int64_t rounds_left) {
  KR_ASSERT(first != nullptr && first->type == OC_BFUNCT);
  clean_up_rounds r;
  r.base = first->index;
  // Every branch is due in the first round; a list not numbered in order
  // has every round walk it whole.
  std::vector<ocode *> branches;
  const ocode *end = first;
  bool ordered = first->index >= 0;
  for (ocode *oc = first->next; oc && ordered; oc = oc->next) {
    ordered = oc->index > end->index;
    end = oc;
    if (s_is_pseudo_branch(oc))
      branches.push_back(oc);
    if (oc->type == OC_EFUNCT)
      break;
  }
  int changed = 0;
  if (!ordered || end->type != OC_EFUNCT) {
    while (s_branch_optimizations(first)) {
      KR_ASSERT(--rounds_left > 0 && "branch clean-up keeps reporting changes");
      changed = 1;
    }
    return changed;
  }
  r.size = static_cast<size_t>(end->index - r.base) + 1;
  r.first_watcher.assign(r.size, -1);
  r.stamp.assign(r.size, 0);
  r.at.assign(r.size, nullptr);
  for (ocode *b : branches) {
    r.at[static_cast<size_t>(b->index - r.base)] = b;
    r.due.emplace_hint(r.due.end(), b->index, b);
  }
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  while (s_clean_up_round(r, finder)) {
    KR_ASSERT(--rounds_left > 0 && "branch clean-up keeps reporting changes");
    changed = 1;
  }
  return changed;
}

// 0 when operand `i` of two instructions of the same opcode is the same.
static int s_compare_operand(const inst_operand &x, const inst_operand &y) {
  if (x.type != y.type)
    return 1;
  switch (x.type) {
  case NO_OP:
    return 0;
  case SYMBOL_OP:
    return x.data.symbol.sym == y.data.symbol.sym && x.offset == y.offset && x.reloct == y.reloct ? 0 : 1;
  case LITERAL_OP:
    return x.data.literal == y.data.literal ? 0 : 1;
  default:
    KR_ASSERT(!"operand kind");
    return 1;
  }
}

int opt_compare_instructions(const ocode *a, const ocode *b) {
  KR_ASSERT(a != nullptr && b != nullptr);
  KR_ASSERT(a->type == OC_INST || s_is_pseudo_branch(a));
  KR_ASSERT(b->type == OC_INST || s_is_pseudo_branch(b));
  if (a->type != b->type)
    return 1;
  if (a->type == OC_INST) {
    const inst *x = a->data.inst.ins;
    const inst *y = b->data.inst.ins;
    if (x->opcode != y->opcode)
      return 1;
    // The two pseudo-instructions are no instruction of the set: all
    // their operands count.
    bool pseudo = x->opcode == BANKSEL || x->opcode == PAGESEL;
    for (int i = 0; i < 3; i++)
      if ((pseudo || hasOperand(static_cast<InstType>(x->opcode), _KRENH, i)) &&
          s_compare_operand(x->operand[i], y->operand[i]))
        return 1;
    return 0;
  }
  KR_ASSERT(!s_is_bit_test(a)); // bit tests are never compared
  return opt_get_branch_target(a) == opt_get_branch_target(b) ? 0 : 1;
}
