// Branch conversion and branch resolution of a code section's output code.
#include "optimize/optkr_branch.h"

#include <cstring>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "optimize/optkr_blocks.h"
#include "symbols/symtbl.h"

// True for the elements that literal distances count: instruction words and
// pseudo-branches.
static bool s_is_counted(const ocode *oc) { return oc->type == OC_INST || ocode_is_pseudo_branch(oc); }

// Opcode of an instruction element.
static int32_t s_opcode(const ocode *oc) { return oc->data.inst.ins->opcode; }

// True for the second word of a two-word instruction.
static bool s_is_word2(const ocode *oc) {
  return oc && oc->type == OC_INST && s_opcode(oc) == static_cast<int32_t>(WORD2);
}

// Links `oc` into the list directly after `at`.
static void s_link_after(ocode *at, ocode *oc) {
  oc->prev = at;
  oc->next = at->next;
  if (at->next)
    at->next->prev = oc;
  at->next = oc;
}

int remove_instruction(ocode *oc) {
  if (oc->pinned)
    return 1;
  if (oc->prev)
    oc->prev->next = oc->next;
  if (oc->next)
    oc->next->prev = oc->prev;
  if (oc->type == OC_LABEL && oc->data.label.sym && oc->data.label.sym->data.label.def == oc)
    oc->data.label.sym->data.label.def = nullptr;
  ocodeFree(oc);
  return 0;
}

ocode *s_find_literal_branch_target(ocode *branch) {
  KR_ASSERT(ocode_is_pseudo_branch(branch) && branch->data.branch.type == LITERAL_BRANCH);
  int32_t d = branch->data.branch.literal;
  if (d == 0)
    return branch;
  if (d > 0) {
    // The target follows the d-th counted element, the branch being the first.
    ocode *oc = branch;
    for (;;) {
      if (s_is_counted(oc) && --d == 0)
        break;
      oc = oc->next;
      KR_ASSERT(oc != nullptr && oc->type != OC_EFUNCT);
    }
    KR_ASSERT(oc->next != nullptr);
    return oc->next;
  }
  // The target is the |d|-th counted element before the branch: a label or
  // marker between them has no size and must not become the target.
  ocode *oc = branch->prev;
  for (;;) {
    KR_ASSERT(oc != nullptr && oc->type != OC_BFUNCT);
    if (s_is_counted(oc) && ++d == 0)
      return oc;
    oc = oc->prev;
  }
}

ocode *opt_do_convert_literal_branch(ocode *branch) {
  ocode *target = s_find_literal_branch_target(branch);
  ocode *label = objInsertLabel(target);
  branch->data.branch.type = LABEL_BRANCH;
  branch->data.branch.label_oc = label;
  return label;
}

// Turns a real BRA, GOTO or Bcc instruction into a pseudo-branch in place.
// Returns the new label when the branch had a literal distance, else null.
static ocode *s_convert_real_branch(ocode *oc) {
  inst *ins = oc->data.inst.ins;
  int32_t kind = ocode_branch_kind_of(ins->opcode);
  KR_ASSERT(kind >= 0);                    // not RESET, the one branch without a pseudo-branch form
  if (ikr_desc(ins->opcode)->words == 2) { // GOTO
    KR_ASSERT(s_is_word2(oc->next));
    remove_instruction(oc->next);
  }
  inst_operand target = ins->operand[0];
  inst_free(ins);
  std::memset(&oc->data, 0, sizeof oc->data);
  oc->type = kind;
  oc->data.branch.resolved = NOT_RESOLVED;
  if (target.type == SYMBOL_OP) {
    KR_ASSERT(target.offset == 0);
    oc->data.branch.type = SYMBOL_BRANCH;
    oc->data.branch.label = target.data.symbol.sym;
    return nullptr;
  }
  oc->data.branch.type = LITERAL_BRANCH;
  oc->data.branch.literal = target.data.literal + 1;
  return opt_do_convert_literal_branch(oc);
}

ocode *s_convert_literal_branches(ocode *first) {
  ocode *head = first;
  for (ocode *oc = first; oc; oc = oc->next) {
    ocode *label = nullptr;
    if (ocode_is_pseudo_branch(oc)) {
      if (oc->data.branch.type == LITERAL_BRANCH)
        label = opt_do_convert_literal_branch(oc);
    } else if (oc->type == OC_INST && !oc->data.inst.ins->is_inline && is_branch(oc) &&
               !is_skip_conditional(oc)) {
      label = s_convert_real_branch(oc);
    }
    if (label && label->next == head)
      head = label;
  }
  return head;
}

ocode *opt_branch_target_of(const ocode *branch) {
  KR_ASSERT(ocode_is_pseudo_branch(branch));
  ocode *target = nullptr;
  switch (branch->data.branch.type) {
  case SYMBOL_BRANCH:
    KR_ASSERT(branch->data.branch.label != nullptr);
    target = branch->data.branch.label->data.label.def;
    break;
  case LABEL_BRANCH:
    target = branch->data.branch.label_oc;
    break;
  case BLOCK_BRANCH:
    if (branch->data.branch.block)
      target = branch->data.branch.block->bblock;
    break;
  default:
    // Literal targets are converted before anything asks for a target.
    KR_ASSERT(!"branch target of this kind cannot be resolved here");
  }
  if (target == nullptr) {
    printOcode(branch, 1);
    KR_ASSERT(target != nullptr);
  }
  return target;
}

ocode *s_get_real_instruction(ocode *oc) {
  KR_ASSERT(oc != nullptr);
  while (oc && !(oc->type == OC_EFUNCT || oc->type == OC_INST || ocode_is_pseudo_branch(oc)))
    oc = oc->next;
  return oc;
}

int32_t s_max_instruction_size(const ocode *oc) {
  if (oc->type == OC_INST)
    return 1;
  if (!ocode_is_pseudo_branch(oc))
    return 0;
  switch (oc->data.branch.resolved) {
  case NOT_RESOLVED:
    return oc->type == OC_BRANCH ? 2 : 3;
  case RESOLVED_BRA:
  case RESOLVED_BCOND:
    return 1;
  case RESOLVED_BRACOND:
  case RESOLVED_GOTO:
    return 2;
  case RESOLVED_GOTOCOND:
    return 3;
  default:
    KR_ASSERT(!"resolution state out of range");
    return 0;
  }
}

// The element a distance is measured to: the target label of a branch, the
// callee's begin of a CALL; null when the target is no label.
static const ocode *s_distance_target(const ocode *oc) {
  if (ocode_is_pseudo_branch(oc)) {
    if (oc->data.branch.type == SYMBOL_BRANCH) {
      const symbol_t *sym = oc->data.branch.label;
      if (sym == nullptr || sym->type != SYM_LABEL)
        return nullptr;
    } else {
      KR_ASSERT(oc->data.branch.type == LABEL_BRANCH);
    }
    return opt_get_branch_target(oc);
  }
  KR_ASSERT(oc->type == OC_INST && s_opcode(oc) == static_cast<int32_t>(CALL));
  const inst_operand &callee = oc->data.inst.ins->operand[0];
  KR_ASSERT(callee.type == SYMBOL_OP && callee.data.symbol.sym != nullptr);
  return callee.data.symbol.sym->bfunct;
}

// The distance walked element by element, stopping once it passes `limit`.
static uint32_t s_walk_distance(const ocode *oc, const ocode *target, uint32_t limit) {
  uint32_t distance = 0;
  if (target->index < oc->index) {
    for (const ocode *p = oc->prev; distance <= limit; p = p->prev) {
      KR_ASSERT(p != nullptr);
      distance += static_cast<uint32_t>(s_max_instruction_size(p));
      if (p == target)
        break;
    }
  } else if (target->index > oc->index) {
    distance = 1;
    for (const ocode *p = oc->next; distance <= limit; p = p->next) {
      KR_ASSERT(p != nullptr);
      distance += static_cast<uint32_t>(s_max_instruction_size(p));
      if (p == target)
        break;
    }
  }
  return distance;
}

uint32_t s_max_distance_to_branch_target(const ocode *oc) {
  const ocode *target = s_distance_target(oc);
  if (target == nullptr)
    return FAR_DISTANCE;
  // Every caller asks only whether the target lies within a BRA's reach or
  // less, so the walk stops once it is beyond: without the stop, measuring
  // every far branch of a long section walks the section each time.
  return s_walk_distance(oc, target, BRA_REACH);
}

uint32_t opt_distance_within(const ocode *oc, uint32_t limit) {
  const ocode *target = s_distance_target(oc);
  if (target == nullptr)
    return FAR_DISTANCE;
  return s_walk_distance(oc, target, limit);
}

namespace {

// The sizes of a numbered list's elements by index, as a Fenwick tree, so
// that resolution measures a distance without walking to the target and
// sees a decided branch's new size at once.
struct size_index {
  std::vector<uint32_t> tree;    // 1-based partial sums
  std::vector<const ocode *> at; // the element of each index
  // The words each element may still lose in the phase under way, as the
  // same kind of tree: a site whose distance less the slack of its span is
  // beyond its reach can never be decided in the phase, and is dropped.
  std::vector<uint32_t> slack;
};

} // namespace

static void s_tree_add(std::vector<uint32_t> &tree, int32_t i, int64_t delta) {
  for (size_t k = static_cast<size_t>(i) + 1; k < tree.size(); k += k & (~k + 1))
    tree[k] = static_cast<uint32_t>(tree[k] + delta);
}

// Sum of the values of the indexes 0 to i - 1.
static uint32_t s_tree_prefix(const std::vector<uint32_t> &tree, int32_t i) {
  uint32_t sum = 0;
  for (size_t k = static_cast<size_t>(i); k > 0; k -= k & (~k + 1))
    sum += tree[k];
  return sum;
}

// Turns values stored at 1 .. n into the partial sums of the tree.
static void s_tree_finish(std::vector<uint32_t> &tree) {
  for (size_t k = 1; k < tree.size(); k++) {
    size_t up = k + (k & (~k + 1));
    if (up < tree.size())
      tree[up] += tree[k];
  }
}

static void s_index_add(size_index &index, int32_t i, int64_t delta) { s_tree_add(index.tree, i, delta); }

// Sum of the sizes of the indexes 0 to i - 1.
static uint32_t s_index_prefix(const size_index &index, int32_t i) { return s_tree_prefix(index.tree, i); }

// An index is made by s_start_index, s_index_element on every element of
// the list in turn and s_finish_index: it numbers the list (checking its
// links) and indexes its sizes.
static void s_start_index(size_index &index) {
  index.at.clear();
  index.tree.assign(1, 0);
}

static void s_index_element(size_index &index, ocode *oc) {
  ocode_number(oc, static_cast<int32_t>(index.at.size()));
  index.at.push_back(oc);
  index.tree.push_back(static_cast<uint32_t>(s_max_instruction_size(oc)));
}

static void s_finish_index(size_index &index) { s_tree_finish(index.tree); }

// True when `oc` is the element of its index.
static bool s_indexed(const size_index &index, const ocode *oc) {
  return oc->index >= 0 && static_cast<size_t>(oc->index) < index.at.size() &&
         index.at[static_cast<size_t>(oc->index)] == oc;
}

// Records the new size of an element (after a decision), `old` its size
// before.
static void s_resize(size_index &index, const ocode *oc, int32_t old) {
  KR_ASSERT(s_indexed(index, oc));
  s_index_add(index, oc->index, static_cast<int64_t>(s_max_instruction_size(oc)) - old);
}

// Forgets an element that is about to be freed.
static void s_unindex(size_index &index, const ocode *oc) {
  KR_ASSERT(s_indexed(index, oc));
  s_index_add(index, oc->index, -static_cast<int64_t>(s_max_instruction_size(oc)));
  index.at[static_cast<size_t>(oc->index)] = nullptr;
}

// s_max_distance_to_branch_target, the whole distance, from the index.
static uint32_t s_indexed_distance(const size_index &index, const ocode *oc) {
  const ocode *target = s_distance_target(oc);
  if (target == nullptr)
    return FAR_DISTANCE;
  if (!s_indexed(index, oc) || !s_indexed(index, target))
    return s_walk_distance(oc, target, BRA_REACH); // not of this list: the walk reports it
  if (target->index < oc->index)
    return s_index_prefix(index, oc->index) - s_index_prefix(index, target->index);
  if (target->index > oc->index)
    return 1 + s_index_prefix(index, target->index + 1) - s_index_prefix(index, oc->index + 1);
  return 0;
}

// The slack of the span that s_indexed_distance measures; 0 where it walks.
static uint32_t s_span_slack(const size_index &index, const ocode *oc) {
  const ocode *target = s_distance_target(oc);
  if (target == nullptr || !s_indexed(index, oc) || !s_indexed(index, target))
    return 0;
  if (target->index < oc->index)
    return s_tree_prefix(index.slack, oc->index) - s_tree_prefix(index.slack, target->index);
  if (target->index > oc->index)
    return s_tree_prefix(index.slack, target->index + 1) - s_tree_prefix(index.slack, oc->index + 1);
  return 0;
}

// True when the site cannot come within `reach`: its distance less all the
// words its span may still lose is beyond it. A distance that is walked, or
// that has no target, is never taken for hopeless.
static bool s_beyond_reach(const size_index &index, const ocode *oc, uint32_t distance, uint32_t reach) {
  if (distance == FAR_DISTANCE || !s_indexed(index, oc) || !s_indexed(index, s_distance_target(oc)))
    return false;
  return distance - s_span_slack(index, oc) > reach;
}

// The slack of an element at the start of a phase, from its own state alone.
static void s_set_slack(size_index &index, const ocode *oc, uint32_t slack) {
  s_tree_add(index.slack, oc->index,
             static_cast<int64_t>(slack) - static_cast<int64_t>(s_tree_prefix(index.slack, oc->index + 1) -
                                                                s_tree_prefix(index.slack, oc->index)));
}

// True when the target of a pseudo-branch lies after it (latest numbering).
static bool s_is_forward(const ocode *branch) {
  const ocode *target = s_distance_target(branch);
  return target != nullptr && target->index > branch->index;
}

// True when a function symbol carries the name of the section it lives in.
static bool s_has_section_name(const symbol_t *sym) {
  return sym && (sym->locate_flags & LOCATE_SECTION) && sym->section_name;
}

// What a look at a site found.
enum class site_look { decided, open, hopeless };

// Turns a CALL within reach of a callee of the same named section into
// RCALL; hopeless when it never can be.
static site_look s_try_rcall(size_index &index, ocode *oc, const symbol_t *function) {
  KR_ASSERT(function != nullptr);
  inst *ins = oc->data.inst.ins;
  if (ins->operand[0].type != SYMBOL_OP)
    return site_look::hopeless;
  const symbol_t *callee = ins->operand[0].data.symbol.sym;
  if (!s_has_section_name(function) || !s_has_section_name(callee) ||
      std::strcmp(function->section_name, callee->section_name) != 0 || callee->bfunct == nullptr)
    return site_look::hopeless;
  uint32_t d = s_indexed_distance(index, oc);
  if (d > BRA_REACH) {
    if (!s_beyond_reach(index, oc, d, BRA_REACH))
      return site_look::open;
    if (s_is_word2(oc->next) && s_indexed(index, oc->next))
      s_set_slack(index, oc->next, 0); // the second word stays
    return site_look::hopeless;
  }
  ins->opcode = static_cast<int32_t>(RCALL);
  ins->operand[0].reloct = RELOCT_RCALL;
  KR_ASSERT(s_is_word2(oc->next));
  s_set_slack(index, oc->next, 0);
  s_unindex(index, oc->next);
  remove_instruction(oc->next);
  return site_look::decided;
}

namespace {

// What a pass of resolution may decide: a CALL, with the function it lies
// in, or a pseudo-branch not resolved yet. The passes look at these alone,
// in list order, instead of walking the whole section each time, and drop
// those decided and those that can no longer come within reach.
struct resolution_site {
  ocode *oc;
  const symbol_t *function;
};

} // namespace

// Sets the slack of every element for a phase: in phase 1 an open branch
// may shrink to one word and the second word of a CALL may go; in phase 2
// an open conditional branch may shrink to two words.
static void s_start_slack(size_index &index, const std::vector<resolution_site> &sites, int phase) {
  index.slack.assign(index.at.size() + 1, 0);
  for (const resolution_site &site : sites) {
    const ocode *oc = site.oc;
    if (oc->type == OC_INST) {
      if (phase == 1 && s_opcode(oc) == static_cast<int32_t>(CALL) && s_is_word2(oc->next) &&
          s_indexed(index, oc->next))
        index.slack[static_cast<size_t>(oc->next->index) + 1] = 1;
    } else if (oc->data.branch.resolved == NOT_RESOLVED && s_indexed(index, oc)) {
      if (phase == 1)
        index.slack[static_cast<size_t>(oc->index) + 1] = static_cast<uint32_t>(s_max_instruction_size(oc) - 1);
      else if (ocode_is_conditional_branch(oc))
        index.slack[static_cast<size_t>(oc->index) + 1] = 1;
    }
  }
  s_tree_finish(index.slack);
}

// One pass of phase 1: the short forms and RCALL; true when something was decided.
static bool s_phase1_pass(size_index &index, std::vector<resolution_site> &sites) {
  bool decided = false;
  size_t kept = 0;
  for (size_t k = 0; k < sites.size(); k++) {
    const resolution_site site = sites[k];
    ocode *oc = site.oc;
    site_look look = site_look::open;
    if (oc->type == OC_INST) {
      KR_ASSERT(s_opcode(oc) == static_cast<int32_t>(CALL) && site.function != nullptr);
      look = s_try_rcall(index, oc, site.function);
    } else {
      KR_ASSERT(oc->data.branch.resolved == NOT_RESOLVED);
      uint32_t d = s_indexed_distance(index, oc);
      int32_t old = s_max_instruction_size(oc);
      if (oc->type == OC_BRANCH) {
        if (d <= BRA_REACH) {
          oc->data.branch.resolved = RESOLVED_BRA;
          look = site_look::decided;
        } else if (s_beyond_reach(index, oc, d, BRA_REACH)) {
          look = site_look::hopeless;
        }
      } else if (ocode_is_bit_test_kind(oc->type)) {
        if (d == 2 && s_is_forward(oc)) {
          oc->data.branch.resolved = RESOLVED_BCOND;
          look = site_look::decided;
        } else if (s_beyond_reach(index, oc, d, 2)) {
          look = site_look::hopeless;
        }
      } else if (d <= BCOND_REACH) {
        oc->data.branch.resolved = RESOLVED_BCOND;
        look = site_look::decided;
      } else if (s_beyond_reach(index, oc, d, BCOND_REACH)) {
        look = site_look::hopeless;
      }
      // A site decided or dropped keeps its size to the end of the phase.
      if (look != site_look::open)
        s_set_slack(index, oc, 0);
      if (look == site_look::decided)
        s_resize(index, oc, old);
    }
    decided |= look == site_look::decided;
    if (look == site_look::open)
      sites[kept++] = site;
  }
  sites.resize(kept);
  return decided;
}

// One pass of phase 2: conditional branches within BRA's reach; true when
// something was decided.
static bool s_phase2_pass(size_index &index, std::vector<resolution_site> &sites) {
  bool decided = false;
  size_t kept = 0;
  for (size_t k = 0; k < sites.size(); k++) {
    const resolution_site site = sites[k];
    ocode *oc = site.oc;
    uint32_t d = s_indexed_distance(index, oc);
    if (d <= BRA_REACH) {
      int32_t old = s_max_instruction_size(oc);
      oc->data.branch.resolved = RESOLVED_BRACOND;
      s_set_slack(index, oc, 0);
      s_resize(index, oc, old);
      decided = true;
    } else if (!s_beyond_reach(index, oc, d, BRA_REACH)) {
      sites[kept++] = site;
    } else {
      s_set_slack(index, oc, 0);
    }
  }
  sites.resize(kept);
  return decided;
}

// Literal branch instruction of a flag condition kind (OC_BZ .. OC_BNN): a
// record with the one literal operand, as a literal operation has.
static inst *s_bcc(int32_t kind, int32_t n) { return ikr_opLW(ocode_branch_row(kind)->instruction, n); }

// The condition kind that is true exactly when `kind` is false.
static int32_t s_opposite(int32_t kind) { return ocode_branch_row(kind)->opposite; }

// Skip instruction that skips the next word exactly when the bit test of
// kind `kind` (OC_BTFBS: the bit is set) holds, on the byte of `branch`.
static inst *s_skip(int32_t kind, const ocode *branch) {
  const auto &bit = branch->data.branch.data;
  bool set = ocode_branch_row(kind)->instruction == BTFSS;
#if KR_EXTENDED_MODE
  if (bit.src_type == SRC_IDX)
    return set ? ikr_BTFSS_idx(bit.idx, bit.bit) : ikr_BTFSC_idx(bit.idx, bit.bit);
  KR_ASSERT(bit.src_type == SRC_SYM);
#endif
  inst *ins = set ? ikr_BTFSS(bit.sym, bit.offset, bit.bit) : ikr_BTFSC(bit.sym, bit.offset, bit.bit);
  ins->operand[2].data.literal = bit.banked;
  return ins;
}

// First instruction of a conditional form: for a flag test the branch on
// `kind` with literal n; for a bit test the skip that passes over the next
// word when the test of `kind` holds (n is then not used).
static inst *s_condition_head(int32_t kind, const ocode *branch, int32_t n) {
  if (ocode_is_bit_test_kind(kind))
    return s_skip(kind, branch);
  return s_bcc(kind, n);
}

// Makes the pseudo-branch element the instruction `ins` (in place, so the
// element keeps its id and position).
static void s_become_instruction(ocode *oc, inst *ins) {
  std::memset(&oc->data, 0, sizeof oc->data);
  oc->type = OC_INST;
  oc->data.inst.ins = ins;
}

// Appends an instruction after `at` with `at`'s source position; returns it.
static ocode *s_append_instruction(ocode *at, inst *ins) {
  ocode *oc = ocodeInst(ins, at->line, at->file);
  s_link_after(at, oc);
  return oc;
}

// Literal of a BRA from `branch` to its target: d - 1 forward, -d - 1 backward.
static int32_t s_bra_literal(const ocode *branch) {
  int32_t d = static_cast<int32_t>(s_max_distance_to_branch_target(branch));
  return s_is_forward(branch) ? d - 1 : -d - 1;
}

// The label symbol a GOTO form jumps to, marking its label as needed by a
// relocation (a new temporary label symbol for an anonymous label).
static symbol_t *s_goto_symbol(const ocode *branch) {
  if (branch->data.branch.type == SYMBOL_BRANCH) {
    symbol_t *sym = branch->data.branch.label;
    KR_ASSERT(sym != nullptr);
    if (sym->type == SYM_LABEL && sym->data.label.def)
      sym->data.label.def->data.label.used_in_relocation = 1;
    return sym;
  }
  KR_ASSERT(branch->data.branch.type == LABEL_BRANCH);
  ocode *label = branch->data.branch.label_oc;
  KR_ASSERT(label != nullptr && label->type == OC_LABEL);
  if (label->data.label.sym == nullptr) {
    symbol_t *sym = sym_temp_label(label->line, label->file);
    label->data.label.sym = sym;
    sym->data.label.def = label;
  }
  label->data.label.used_in_relocation = 1;
  return label->data.label.sym;
}

void s_resolve_to_BRA(ocode *branch) {
  KR_ASSERT(branch->type == OC_BRANCH);
  int32_t n = s_bra_literal(branch);
  s_become_instruction(branch, ikr_BRA(n));
}

void s_resolve_to_BCOND(ocode *branch) {
  KR_ASSERT(ocode_is_conditional_branch(branch));
  int32_t kind = branch->type;
  int32_t n = s_bra_literal(branch);
  if (ocode_is_bit_test_kind(kind))
    KR_ASSERT(n == 1);
  s_become_instruction(branch, s_condition_head(kind, branch, n));
}

void s_resolve_to_BRACOND(ocode *branch) {
  KR_ASSERT(ocode_is_conditional_branch(branch));
  int32_t d = static_cast<int32_t>(s_max_distance_to_branch_target(branch));
  int32_t m = s_is_forward(branch) ? d - 1 : -d - 2;
  if (branch->data.branch.type == LABEL_BRANCH) {
    ocode *label = branch->data.branch.label_oc;
    if (label->data.label.sym == nullptr) {
      symbol_t *sym = sym_temp_label(label->line, label->file);
      label->data.label.sym = sym;
      sym->data.label.def = label;
    }
  }
  s_become_instruction(branch, s_condition_head(s_opposite(branch->type), branch, 1));
  s_append_instruction(branch, ikr_BRA(m));
}

void s_resolve_to_GOTO(ocode *branch) {
  KR_ASSERT(branch->type == OC_BRANCH);
  symbol_t *sym = s_goto_symbol(branch);
  s_become_instruction(branch, ikr_GOTO(sym, 0));
  s_append_instruction(branch, ikr_GOTO2(sym, 0));
}

void s_resolve_to_GOTOCOND(ocode *branch) {
  KR_ASSERT(ocode_is_conditional_branch(branch));
  symbol_t *sym = s_goto_symbol(branch);
  s_become_instruction(branch, s_condition_head(s_opposite(branch->type), branch, 2));
  ocode *first = s_append_instruction(branch, ikr_GOTO(sym, 0));
  s_append_instruction(first, ikr_GOTO2(sym, 0));
}

// Removes the labels no relocation needs; keeps the named labels of
// functions with in-line assembly. Returns the list's new head.
static ocode *s_remove_labels(ocode *head) {
  bool in_asm = false;
  ocode *oc = head;
  while (oc) {
    ocode *next = oc->next;
    if (oc->type == OC_BFUNCT) {
      in_asm = oc->data.funct.sym && (oc->data.funct.sym->decl_flags & DECL_HAS_ASM);
    } else if (oc->type == OC_EFUNCT) {
      in_asm = false;
    } else if (oc->type == OC_LABEL && !oc->data.label.used_in_relocation) {
      if (in_asm && oc->data.label.sym) {
        oc->data.label.used_in_relocation = 1;
      } else {
        bool was_head = oc == head;
        if (remove_instruction(oc) == 0 && was_head)
          head = next;
      }
    }
    oc = next;
  }
  return head;
}

ocode *s_resolve_branches(ocode *first) {
  if (first == nullptr)
    return nullptr;
  // Each pass that decides something fixes a branch or a call for good, so
  // there are at most as many such passes as branches and calls.
  int64_t passes_left = 1;
  std::vector<resolution_site> sites;
  const symbol_t *function = nullptr;
  // Numbered once, in the walk that finds the sites: a decision keeps the
  // index up to date (a new size, a second word taken out), so later
  // passes measure from it as they are.
  size_index index;
  s_start_index(index);
  for (ocode *oc = first; oc; oc = oc->next) {
    s_index_element(index, oc);
    if (oc->type == OC_BFUNCT) {
      function = oc->data.funct.sym;
    } else if (oc->type == OC_EFUNCT) {
      function = nullptr;
    } else if (oc->type == OC_INST) {
      if (s_opcode(oc) == static_cast<int32_t>(CALL)) {
        passes_left++;
        if (!oc->data.inst.ins->is_inline)
          sites.push_back({oc, function});
      }
    } else if (ocode_is_pseudo_branch(oc)) {
      passes_left++;
      if (oc->data.branch.resolved == NOT_RESOLVED)
        sites.push_back({oc, function});
    }
  }
  s_finish_index(index);
  int64_t phase2_left = passes_left;
  // Phase 2 looks at the conditional branches still open, those phase 1
  // dropped as beyond its reach among them.
  std::vector<resolution_site> all_sites = sites;
  s_start_slack(index, sites, 1);
  while (s_phase1_pass(index, sites))
    KR_ASSERT(--passes_left > 0 && "branch resolution keeps deciding");
  sites.clear();
  for (const resolution_site &site : all_sites)
    if (ocode_is_conditional_branch(site.oc) && site.oc->data.branch.resolved == NOT_RESOLVED)
      sites.push_back(site);
  s_start_slack(index, sites, 2);
  while (s_phase2_pass(index, sites))
    KR_ASSERT(--phase2_left > 0 && "branch resolution keeps deciding");
  // What is still open takes the long forms; the list is numbered afresh
  // in the same walk.
  int32_t count = 0;
  for (ocode *oc = first; oc; oc = oc->next) {
    ocode_number(oc, count++);
    if (ocode_is_pseudo_branch(oc) && oc->data.branch.resolved == NOT_RESOLVED)
      oc->data.branch.resolved = oc->type == OC_BRANCH ? RESOLVED_GOTO : RESOLVED_GOTOCOND;
  }
  for (ocode *oc = first; oc; oc = oc->next) {
    if (!ocode_is_pseudo_branch(oc))
      continue;
    switch (oc->data.branch.resolved) {
    case RESOLVED_BRA:
      s_resolve_to_BRA(oc);
      break;
    case RESOLVED_BCOND:
      s_resolve_to_BCOND(oc);
      break;
    case RESOLVED_BRACOND:
      s_resolve_to_BRACOND(oc);
      break;
    case RESOLVED_GOTO:
      s_resolve_to_GOTO(oc);
      break;
    case RESOLVED_GOTOCOND:
      s_resolve_to_GOTOCOND(oc);
      break;
    default:
      KR_ASSERT(!"resolution state out of range");
    }
  }
  return s_remove_labels(first);
}
