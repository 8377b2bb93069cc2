/*
 * Checks a block graph by recomputing, from each block's last element, the successors it ought to
 * have and comparing them with the recorded edges. A first walk collects the listed blocks and
 * finds the exit; a second tests each block's chain and edges against them. Faults are gathered in
 * one vector, so one bad block does not hide the next. A separate maker builds linked blocks
 * without code for tests that need only edges.
 */
#include "block_check.h"

#include <cstdlib>
#include <set>

#include "codegen/ocode.h"
#include "optimize/optkr_blocks.h"

namespace {

std::string name(const basic_block *b) { return "#" + std::to_string(b->number); }

// The blocks of a set in a std::set, noting a block entered twice or one
// that is not in the list.
std::set<const basic_block *> members(const blockset *set, const std::set<const basic_block *> &list,
                                      const std::string &what, std::vector<std::string> &faults) {
  std::set<const basic_block *> out;
  for (; set; set = set->next) {
    if (!out.insert(set->node).second)
      faults.push_back(what + " holds " + name(set->node) + " twice");
    if (!list.count(set->node))
      faults.push_back(what + " holds a block outside the list");
  }
  return out;
}

// A range test: it relies on the branch types being contiguous in the enumeration, from OC_BRANCH
// to OC_BTFBC.
bool is_pseudo_branch(const ocode *oc) { return oc->type >= OC_BRANCH && oc->type <= OC_BTFBC; }

// The successors that the block's last element gives it.
std::set<const basic_block *> expected_successors(const basic_block *b, const basic_block *exit,
                                                  std::vector<std::string> &faults) {
  const ocode *last = b->eblock;
  if (b == exit)
    return {};
  if (is_pseudo_branch(last)) {
    if (last->data.branch.type != BLOCK_BRANCH) {
      faults.push_back(name(b) + " ends in a branch without a block target");
      return {};
    }
    if (last->type == OC_BRANCH)
      return {last->data.branch.block};
    // If the target is also the next block, the set collapses to one entry, matching a graph that
    // enters an edge once.
    return {last->data.branch.block, b->next};
  }
  if (is_return(last))
    return {exit};
  // Never null here, as only the exit block has no next block and it returned above.
  return {b->next};
}

} // namespace

std::vector<std::string> check_block_graph(const basic_block *blocks) {
  std::vector<std::string> faults;
  std::set<const basic_block *> list;
  const basic_block *exit = nullptr;
  for (const basic_block *b = blocks; b; b = b->next) {
    // The list must be complete before any edge is checked, since edges may lead forward.
    list.insert(b);
    if (b->next && b->next->prev != b)
      faults.push_back(name(b->next) + " does not link back to " + name(b));
    exit = b;
  }
  // A null list reports both this fault and the next, then skips the second walk.
  if (!blocks || blocks->bblock == nullptr || blocks->bblock->type != OC_BFUNCT ||
      blocks->eblock != blocks->bblock)
    faults.push_back("the first block is not the lone function begin");
  if (!exit || exit->bblock == nullptr || exit->bblock->type != OC_EFUNCT || exit->eblock != exit->bblock)
    faults.push_back("the last block is not the lone function end");
  for (const basic_block *b = blocks; b; b = b->next) {
    std::string me = name(b);
    if (!b->bblock || !b->eblock) {
      faults.push_back(me + " is empty");
      // The checks below dereference both ends of the chain.
      continue;
    }
    if (b->bblock->prev || b->eblock->next)
      faults.push_back(me + " is not cut loose from its neighbours");
    const ocode *oc = b->bblock;
    // Stops short of the last element, where a branch is allowed; labels there are tested
    // separately after the loop.
    for (; oc && oc != b->eblock; oc = oc->next) {
      if (oc->next && oc->next->prev != oc)
        faults.push_back(me + " has a broken link");
      if (oc->type == OC_LABEL)
        faults.push_back(me + " holds a label");
      if (is_pseudo_branch(oc))
        faults.push_back(me + " holds a branch before its end");
    }
    if (oc != b->eblock)
      faults.push_back(me + " does not reach its last element");
    if (b->eblock->type == OC_LABEL)
      faults.push_back(me + " holds a label");
    std::set<const basic_block *> succ = members(b->succ, list, me + " successors", faults);
    std::set<const basic_block *> pred = members(b->pred, list, me + " predecessors", faults);
    // Membership is tested first, so a block outside the list is never dereferenced here.
    for (const basic_block *s : succ)
      if (list.count(s) && !opt_is_adjacency(s->pred, b))
        faults.push_back(name(s) + " lacks predecessor " + me);
    for (const basic_block *p : pred)
      if (list.count(p) && !opt_is_adjacency(p->succ, b))
        faults.push_back(name(p) + " lacks successor " + me);
    if (succ != expected_successors(b, exit, faults))
      faults.push_back(me + " has successors its last element does not give");
  }
  return faults;
}

std::vector<basic_block *> bare_block_list(int count) {
  std::vector<basic_block *> b(count);
  for (int i = 0; i < count; i++) {
    b[i] = opt_new_block();
    b[i]->number = i;
    if (i > 0) {
      b[i - 1]->next = b[i];
      b[i]->prev = b[i - 1];
    }
  }
  return b;
}
