// Branch clean-up on a function's list: conditional branches next to a jump
// to the same place, threading of branch chains, branches to the next
// instruction, jumps to a return; and the comparison of two instructions.
#include <cstring>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_branch.h"
#include "optimize/optkr_flow.h"
#include "optimize/optkr_passes.h"
#include "optimize/optkr_real.h"

// True for the two bit-test pseudo-branch kinds.
static bool s_is_bit_test(const ocode *oc) { return ocode_is_bit_test_kind(oc->type); }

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
  return ocode_is_pseudo_branch(t) && t != b && s_real_target(finder, t) != t;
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
// `b` is gone.
static int s_clean_branch(opt_real_finder &finder, ocode *b, ocode **next, bool *removed) {
  *next = b->next;
  *removed = false;
  if (ocode_is_conditional_branch(b) && b->next && b->next->type == OC_BRANCH &&
      opt_get_branch_target(b) == opt_get_branch_target(b->next)) {
    // The jump goes there anyway: the test is useless (not counted).
    *removed = opt_real_finder_remove(finder, b) == 0;
    return 0;
  }
  ocode *t = s_real_target(finder, b);
  if (ocode_is_conditional_branch(b) && t->type == b->type && (!s_is_bit_test(b) || s_same_bit_source(b, t)) &&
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
  opt_real_finder finder;
  opt_real_finder_init(finder, first);
  return s_branch_optimizations(first, finder);
}

int s_branch_optimizations(ocode *first, opt_real_finder &finder) {
  return s_branch_optimizations(first, finder, nullptr);
}

int s_branch_optimizations(ocode *first, opt_real_finder &finder, opt_branch_list *branches) {
  KR_ASSERT(first != nullptr && first->type == OC_BFUNCT && finder.first == first);
  int changed = 0;
  bool removed;
  ocode *next;
  if (branches && branches->known) {
    // A round edits only the branch it is at and makes no branch, so the
    // branches the last round left are the elements this one meets.
    size_t kept = 0;
    for (ocode *b : branches->list) {
      if (s_clean_branch(finder, b, &next, &removed))
        changed = 1;
      if (!removed && ocode_is_pseudo_branch(b))
        branches->list[kept++] = b;
    }
    branches->list.resize(kept);
    return changed;
  }
  ocode *oc = first->next;
  while (oc && oc->type != OC_EFUNCT) {
    next = oc->next;
    if (ocode_is_pseudo_branch(oc)) {
      if (s_clean_branch(finder, oc, &next, &removed))
        changed = 1;
      if (branches && !removed && ocode_is_pseudo_branch(oc))
        branches->list.push_back(oc);
    }
    oc = next;
  }
  KR_ASSERT(oc != nullptr);
  if (branches)
    branches->known = true;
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

// The operands of KRENH instructions of `opcode`: bit i for operand i (0
// to 2). Asked for every pair of instructions compared, by tail merging and
// by procedural abstraction's keys, so the answers are kept by opcode once
// asked (bit 3 marks an opcode asked).
unsigned opt_operand_mask(int32_t opcode) {
  static unsigned char known[MG_LAST_INST_TYPE + 1];
  auto ask = [opcode] {
    unsigned bits = 0;
    for (int k = 0; k < 3; k++)
      if (hasOperand(static_cast<InstType>(opcode), _KRENH, k))
        bits |= 1u << k;
    return bits;
  };
  if (opcode < 0 || opcode > static_cast<int32_t>(MG_LAST_INST_TYPE))
    return ask();
  unsigned char &bits = known[opcode];
  if (!(bits & 8))
    bits = static_cast<unsigned char>(8 | ask());
  return bits & 7u;
}

int opt_compare_instructions(const ocode *a, const ocode *b) {
  KR_ASSERT(a != nullptr && b != nullptr);
  KR_ASSERT(a->type == OC_INST || ocode_is_pseudo_branch(a));
  KR_ASSERT(b->type == OC_INST || ocode_is_pseudo_branch(b));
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
    unsigned has = pseudo ? 7u : opt_operand_mask(x->opcode);
    for (int i = 0; i < 3; i++)
      if ((has >> i & 1u) && s_compare_operand(x->operand[i], y->operand[i]))
        return 1;
    return 0;
  }
  KR_ASSERT(!s_is_bit_test(a)); // bit tests are never compared
  return opt_get_branch_target(a) == opt_get_branch_target(b) ? 0 : 1;
}
