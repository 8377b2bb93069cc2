// Procedural abstraction over a whole code section: blocks without edges,
// keys that turn equal elements into equal integers, pairwise matching of
// the blocks into a dictionary of repeated sequences, the profitable ones
// moved into procedures at the end of the section and their occurrences
// replaced by calls or jumps, and the "-topa" dump.
#include "optimize/optkr_pa.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "driver/cmdline.h"
#include "object/branch.h"
#include "object/stkusage.h"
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
};

// A block that takes part in matching, with its elements by position.
struct pa_block_view {
  basic_block *block;
  std::vector<ocode *> at;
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

void opt_pa_reset_counters() {
  s_key = 1;
  s_procedure_number = 0;
}

long s_pa_profit(long length, long count) { return length * (count - 1) - 2 * count - 1; }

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
    return s_compare_instructions(a, b);
  const auto &x = a->data.branch.data;
  const auto &y = b->data.branch.data;
  if (s_get_branch_target(a) != s_get_branch_target(b) || x.src_type != y.src_type || x.bit != y.bit)
    return 1;
  if (x.src_type == SRC_SYM)
    return x.sym == y.sym && x.offset == y.offset && x.banked == y.banked ? 0 : 1;
  return x.idx == y.idx ? 0 : 1;
}

// A hash of the fields that s_pa_compare_instructions looks at first, so
// that equal elements hash alike.
static size_t s_pa_hash(const ocode *oc) {
  size_t h = static_cast<size_t>(oc->type);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  if (oc->type != OC_INST) {
    mix(std::hash<const void *>{}(s_get_branch_target(oc)));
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
  for (const stk_adj_entry *e = StkAdjListStartPtr; e; e = e->next)
    recorded.insert(e->ocode_id);
  std::unordered_multimap<size_t, const ocode *> keyed; // the first element of each key
  for (ocode *oc = first; oc; oc = oc->next) {
    if (s_is_comparable(oc) && recorded.count(oc->id) == 0) {
      size_t h = s_pa_hash(oc);
      auto range = keyed.equal_range(h);
      auto found = std::find_if(range.first, range.second,
                                [oc](const auto &entry) { return s_pa_compare_instructions(entry.second, oc) == 0; });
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
  s_free_basic_blocks(b);
}

// Adds the leaders of the section: its first element, each function's begin
// and first real element (a function with in-line assembly passed over up
// to its end), the target of every branch and what follows it, what follows
// a return, and every function end; every branch becomes a block branch.
static basic_block *s_pa_add_leaders(ocode *first) {
  basic_block *blocks = nullptr;
  s_add_leader(&blocks, first, &s_block_id);
  for (ocode *oc = first; oc; oc = oc->next) {
    if (oc->type == OC_BFUNCT) {
      s_add_leader(&blocks, oc, &s_block_id);
      if (s_has_asm(oc)) {
        while (oc->type != OC_EFUNCT) {
          oc = oc->next;
          KR_ASSERT(oc != nullptr);
        }
        s_add_leader(&blocks, oc, &s_block_id);
      } else {
        KR_ASSERT(oc->next != nullptr);
        s_add_leader(&blocks, s_get_real_instruction(oc->next), &s_block_id);
      }
    } else if (oc->type == OC_EFUNCT) {
      s_add_leader(&blocks, oc, &s_block_id);
    } else if (s_is_pseudo_branch(oc)) {
      basic_block *target = s_add_leader(&blocks, s_get_real_instruction(s_get_branch_target(oc)), &s_block_id);
      KR_ASSERT(oc->next != nullptr);
      s_add_leader(&blocks, s_get_real_instruction(oc->next), &s_block_id);
      oc->data.branch.type = BLOCK_BRANCH;
      oc->data.branch.block = target;
    } else if (oc->type == OC_INST) {
      // Code that is optimised transfers control only by pseudo-branches.
      KR_ASSERT(oc->data.inst.ins->is_inline || !is_branch(oc));
      if (is_return(oc)) {
        KR_ASSERT(oc->next != nullptr);
        s_add_leader(&blocks, s_get_real_instruction(oc->next), &s_block_id);
      }
    }
  }
  return blocks;
}

// Removes the labels of a block (pinned ones stay); false when nothing is
// left of it.
static bool s_pa_remove_block_labels(basic_block *b) {
  ocode *first = nullptr;
  ocode *last = nullptr;
  ocode *end = b->eblock;
  for (ocode *oc = b->bblock; oc;) {
    ocode *next = oc == end ? nullptr : oc->next;
    if (oc->type != OC_LABEL || remove_instruction(oc) != 0) {
      if (first == nullptr)
        first = oc;
      last = oc;
    }
    oc = next;
  }
  b->bblock = first;
  b->eblock = last;
  return first != nullptr;
}

// The blocks of the section, without edges: each runs from its leader to
// the element before the next one (the chains stay joined). The blocks of
// functions with in-line assembly are dropped; a block holding a pinned
// element or an in-line assembly instruction is immutable; labels go.
static basic_block *s_pa_calculate_basic_blocks(ocode *first) {
  ocode_enumerate(first);
  basic_block *blocks = s_pa_add_leaders(first);
  ocode *last = first;
  while (last->next)
    last = last->next;
  for (basic_block *b = blocks; b; b = b->next)
    b->eblock = b->next ? b->next->bblock->prev : last;
  basic_block *next = nullptr;
  for (basic_block *b = blocks; b; b = next) {
    next = b->next;
    if (b->bblock->type == OC_BFUNCT && s_has_asm(b->bblock)) {
      s_pa_drop_block(&blocks, b);
      continue;
    }
    for (const ocode *oc = b->bblock;; oc = oc->next) {
      if (oc->pinned || (oc->type == OC_INST && oc->data.inst.ins->is_inline))
        b->isImmutable = 1;
      if (oc == b->eblock)
        break;
    }
    if (!s_pa_remove_block_labels(b)) {
      s_pa_drop_block(&blocks, b);
      continue;
    }
    b->count = 0;
    for (const ocode *oc = b->bblock;; oc = oc->next) {
      b->count++;
      if (oc == b->eblock)
        break;
    }
  }
  return blocks;
}

// True when `oc` lies within the occurrence (the elements are numbered in
// list order, so a range of numbers is a range of elements).
static bool s_pa_within(const ocode *oc, const pa_occurrence *o) {
  return oc->index >= o->first->index && oc->index <= o->last->index;
}

// A new occurrence record, copied from `o`, at the head of the item's list.
static void s_pa_push_occurrence(pa_item *item, const pa_occurrence &o) {
  auto *copy = static_cast<pa_occurrence *>(std::calloc(1, sizeof(pa_occurrence)));
  if (copy == nullptr)
    post_error(101);
  *copy = o;
  copy->next = item->occurrences;
  item->occurrences = copy;
  if (!copy->overlap)
    item->count++;
}

// True when an occurrence of the item starts at `first`.
static bool s_pa_starts_at(const pa_item *item, const ocode *first) {
  for (const pa_occurrence *o = item->occurrences; o; o = o->next)
    if (o->first == first)
      return true;
  return false;
}

// Enters a match of two occurrences of `length` elements: into the item of
// its sequence when one holds either start, the new occurrences flagged
// where they overlap one already there; otherwise as a new item before the
// first shorter one.
static void s_pa_add_match_to_dictionary(long length, pa_occurrence a, pa_occurrence b) {
  pa_item *item = nullptr;
  for (pa_item *it = s_dictionary; it && it->length >= length && !item; it = it->next)
    if (it->length == length && (s_pa_starts_at(it, a.first) || s_pa_starts_at(it, b.first)))
      item = it;
  if (item == nullptr) {
    item = static_cast<pa_item *>(std::calloc(1, sizeof(pa_item)));
    if (item == nullptr)
      post_error(101);
    item->length = length;
    pa_item **link = &s_dictionary;
    while (*link && (*link)->length >= length)
      link = &(*link)->next;
    item->next = *link;
    *link = item;
    s_pa_push_occurrence(item, a);
    s_pa_push_occurrence(item, b);
    return;
  }
  bool a_present = false;
  bool b_present = false;
  for (const pa_occurrence *o = item->occurrences; o; o = o->next) {
    if (o->first == a.first) {
      a_present = true;
    } else if (o->first == b.first) {
      b_present = true;
    } else {
      if (s_pa_within(a.first, o) || s_pa_within(a.last, o))
        a.overlap = 1;
      if (s_pa_within(b.first, o) || s_pa_within(b.last, o))
        b.overlap = 1;
    }
  }
  if (!a_present)
    s_pa_push_occurrence(item, a);
  if (!b_present)
    s_pa_push_occurrence(item, b);
}

// Matches the runs that start at position i of A and j of B: equal keys in
// step, neither walk reaching the other's start; cut back so that the run
// never ends in a conditional branch or on the first word of a two-word
// instruction; a run of at least 3 elements enters the dictionary.
static void s_pa_find_match(const pa_block_view &A, size_t i, const pa_block_view &B, size_t j) {
  size_t n = 0;
  while (i + n < A.at.size() && j + n < B.at.size()) {
    const ocode *x = A.at[i + n];
    const ocode *y = B.at[j + n];
    if (x == B.at[j] || y == A.at[i] || x->reserved != y->reserved)
      break;
    n++;
  }
  while (n > 0) {
    const ocode *last = A.at[i + n - 1];
    if (!s_is_word2(last->next) && !is_conditional_branch(last))
      break;
    n--;
  }
  if (n < 3)
    return;
  s_pa_add_match_to_dictionary(static_cast<long>(n), {A.block, A.at[i], A.at[i + n - 1], 0, nullptr},
                               {B.block, B.at[j], B.at[j + n - 1], 0, nullptr});
}

// Pairs every start position of A with every one of B (second words and
// the very same element passed over); a run must start at least 4
// elements before the end of its block.
static void s_pa_compare_blocks(const pa_block_view &A, const pa_block_view &B) {
  for (size_t i = 0; i + 3 < A.at.size(); i++) {
    if (s_is_word2(A.at[i]))
      continue;
    for (size_t j = 0; j + 3 < B.at.size(); j++)
      if (!s_is_word2(B.at[j]) && B.at[j] != A.at[i])
        s_pa_find_match(A, i, B, j);
  }
}

// Builds the dictionary from every pair of blocks that take part in
// matching (a block with itself included).
static void s_pa_create_dictionary(basic_block *blocks) {
  std::vector<pa_block_view> views;
  for (basic_block *b = blocks; b; b = b->next) {
    if (b->isImmutable || b->count <= 2)
      continue;
    pa_block_view view{b, {}};
    for (ocode *oc = b->bblock;; oc = oc->next) {
      view.at.push_back(oc);
      if (oc == b->eblock)
        break;
    }
    views.push_back(std::move(view));
  }
  for (size_t a = 0; a < views.size(); a++)
    for (size_t b = a; b < views.size(); b++)
      s_pa_compare_blocks(views[a], views[b]);
}

// Frees an item with its occurrences.
static void s_pa_free_item(pa_item *item) {
  while (item->occurrences) {
    pa_occurrence *next = item->occurrences->next;
    std::free(item->occurrences);
    item->occurrences = next;
  }
  std::free(item);
}

// Frees the whole dictionary.
static void s_pa_free_dictionary() {
  while (s_dictionary) {
    pa_item *next = s_dictionary->next;
    s_pa_free_item(s_dictionary);
    s_dictionary = next;
  }
}

// Orders the items by profit, highest first; on equal profit the longer
// first, on equal length the earlier first (a stable merge sort).
static void s_pa_sort_dictionary_by_instructions_saved() {
  std::vector<pa_item *> items;
  for (pa_item *it = s_dictionary; it; it = it->next)
    items.push_back(it);
  std::stable_sort(items.begin(), items.end(), [](const pa_item *x, const pa_item *y) {
    long px = s_pa_profit(x->length, x->count);
    long py = s_pa_profit(y->length, y->count);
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
  while (*link && s_pa_profit((*link)->length, (*link)->count) > 0)
    link = &(*link)->next;
  pa_item *rest = *link;
  *link = nullptr;
  while (rest) {
    pa_item *next = rest->next;
    s_pa_free_item(rest);
    rest = next;
  }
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
  case ADDULNK:
  case SUBULNK:
    return true;
  default:
    return false;
  }
}

// A new immutable block of the procedure being made, with the next number.
static basic_block *s_pa_new_block() {
  auto *b = static_cast<basic_block *>(std::calloc(1, sizeof(basic_block)));
  if (b == nullptr)
    post_error(101);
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
  if (dump_procedural_abstraction)
    for (const basic_block *b : {begin_block, body, end_block})
      s_pa_print_block(b);
  return {sym, body};
}

// True when two occurrences overlap: the elements of the longer one (`a`
// when the lengths are equal) hold the other's first or last element.
static bool s_pa_occurrences_overlap(const pa_occurrence *a, long a_length, const pa_occurrence *b, long b_length) {
  if (b_length > a_length)
    std::swap(a, b);
  for (const ocode *oc = a->first;; oc = oc->next) {
    if (oc == b->first || oc == b->last)
      return true;
    if (oc == a->last)
      return false;
  }
}

// True when a counted occurrence of `p` overlaps a counted one of `q`.
static bool s_pa_items_overlap(const pa_item *p, const pa_item *q) {
  for (const pa_occurrence *o = p->occurrences; o; o = o->next)
    for (const pa_occurrence *r = q->occurrences; r && !o->overlap; r = r->next)
      if (!r->overlap && s_pa_occurrences_overlap(o, p->length, r, q->length))
        return true;
  return false;
}

// Drops every item after `p` that overlaps it.
static void s_pa_remove_overlaps(pa_item *p) {
  pa_item **link = &p->next;
  while (*link) {
    pa_item *q = *link;
    if (s_pa_items_overlap(p, q)) {
      *link = q->next;
      s_pa_free_item(q);
    } else {
      link = &q->next;
    }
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

// Makes an element an unconditional pseudo-branch to `target`.
static void s_pa_become_jump(ocode *oc, basic_block *target) {
  if (oc->type == OC_INST)
    inst_free(oc->data.inst.ins);
  std::memset(&oc->data, 0, sizeof oc->data);
  oc->type = OC_BRANCH;
  oc->data.branch.type = BLOCK_BRANCH;
  oc->data.branch.block = target;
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
      s_pa_become_jump(first, proc.body);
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
  for (pa_item *p = s_dictionary; p; p = p->next) {
    const pa_occurrence *o = p->occurrences;
    while (o && o->overlap)
      o = o->next;
    KR_ASSERT(o != nullptr);
    bool exit = s_pa_is_exit(o->last);
    if (dump_procedural_abstraction)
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
  if (dump_procedural_abstraction) {
    s_pa_print_section("BEFORE PROCEDURAL ABSTRACTION", first);
    std::printf("\n");
  }
  s_block_id = 0;
  s_block_list = s_pa_calculate_basic_blocks(first);
  s_pa_assign_keys(first);
  if (dump_procedural_abstraction)
    for (const basic_block *b = s_block_list; b; b = b->next)
      s_pa_print_block(b);
  ocode *tail = first;
  while (tail->next)
    tail = tail->next;
  s_pa_create_dictionary(s_block_list);
  s_pa_sort_dictionary_by_instructions_saved();
  s_pa_remove_unprofitable_items_from_dictionary();
  int made = s_pa_perform_abstraction(section, &tail);
  s_pa_free_dictionary();
  s_pa_convert_block_branches(s_block_list);
  s_free_basic_blocks(s_block_list);
  s_block_list = nullptr;
  if (dump_procedural_abstraction) {
    s_pa_print_section("AFTER PROCEDURAL ABSTRACTION", first);
    std::fflush(stdout);
  }
  return made;
}
