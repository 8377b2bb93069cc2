// Procedural abstraction over a whole code section: blocks without edges,
// keys that turn equal elements into equal integers, the dictionary of
// repeated sequences (built by the search) put in order of profit, the
// profitable ones moved into procedures at the end of the section and their
// occurrences replaced by calls or jumps, and the "-topa" dump.
#include "optimize/optkr_pa.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/allocated.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "device/mginst_desc.h"
#include "options/options.h"
#include "optimize/optkr_branch.h"
#if KR_EXTENDED_MODE
#include "codegen/stkusage.h"
#endif
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_flow.h"
#include "optimize/optkr_pa_internal.h"
#include "optimize/optkr_real.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

namespace {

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

// The state of one pass: block numbers and the blocks.
static int32_t s_block_id = 0;
static basic_block *s_block_list = nullptr;

void opt_pa_reset_counters() {
  s_key = 1;
  s_procedure_number = 0;
}

long opt_pa_profit(long length, long count) { return length * (count - 1) - 2 * count - 1; }

// True for an instruction or a pseudo-branch: the elements that keys compare.
static bool s_is_comparable(const ocode *oc) { return oc->type == OC_INST || ocode_is_pseudo_branch(oc); }

// True when the function-begin element `begin` opens a function with
// in-line assembly.
static bool s_has_asm(const ocode *begin) {
  return begin->data.funct.sym && (begin->data.funct.sym->decl_flags & DECL_HAS_ASM);
}

int s_pa_compare_instructions(const ocode *a, const ocode *b) {
  KR_ASSERT(a != nullptr && b != nullptr && s_is_comparable(a) && s_is_comparable(b));
  if (a->type != b->type)
    return 1;
  if (!ocode_is_bit_test_kind(a->type))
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
  if (pseudo || (opt_operand_mask(ins->opcode) & 1u)) {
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
// Each naming of a leader takes the next block number, kept by the block
// from its first naming. The leaders are marked by their element's number
// (`count` elements, numbered in order) and the blocks made in order once
// the walk is done, so that a branch to a far target finds its place
// without a walk along the blocks.
static basic_block *s_pa_add_leaders(ocode *first, int count, ocode **last) {
  // By element number: the block number of its first naming as a leader
  // (-1 for none), then its block.
  std::vector<int32_t> named(static_cast<size_t>(count), -1);
  // By element number the element, so that the blocks are made without a
  // second walk along the list, whose elements lie far apart in memory.
  std::vector<ocode *> element(static_cast<size_t>(count), nullptr);
  std::vector<std::pair<ocode *, const ocode *>> branches; // each branch and its target
  auto add = [&](const ocode *leader) {
    int32_t &number = named[static_cast<size_t>(leader->index)];
    int32_t next = s_block_id++;
    if (number < 0)
      number = next;
  };
  // The walk edits nothing, so one finder per function stays valid; a
  // branch into a long run of labels would else walk the run every time.
  opt_real_finder finder;
  auto real = [&](ocode *oc) {
    return finder.first ? opt_real_instruction(finder, oc) : s_get_real_instruction(oc);
  };
  add(first);
  for (ocode *oc = first; oc; *last = oc, oc = oc->next) {
    element[static_cast<size_t>(oc->index)] = oc;
    if (oc->type == OC_BFUNCT) {
      add(oc);
      finder.first = nullptr;
      if (s_has_asm(oc)) {
        while (oc->type != OC_EFUNCT) {
          oc = oc->next;
          KR_ASSERT(oc != nullptr);
          element[static_cast<size_t>(oc->index)] = oc;
        }
        add(oc);
      } else {
        KR_ASSERT(oc->next != nullptr);
        opt_real_finder_init(finder, oc);
        add(real(oc->next));
      }
    } else if (oc->type == OC_EFUNCT) {
      add(oc);
    } else if (ocode_is_pseudo_branch(oc)) {
      // The target's block is known once the blocks are made.
      const ocode *target = real(opt_get_branch_target(oc));
      add(target);
      KR_ASSERT(oc->next != nullptr);
      add(real(oc->next));
      branches.emplace_back(oc, target);
    } else if (oc->type == OC_INST) {
      // Code that is optimised transfers control only by pseudo-branches.
      KR_ASSERT(oc->data.inst.ins->is_inline || !is_branch(oc));
      if (is_return(oc)) {
        KR_ASSERT(oc->next != nullptr);
        add(real(oc->next));
      }
    }
  }
  std::vector<basic_block *> block_at(static_cast<size_t>(count), nullptr);
  basic_block *blocks = nullptr, *tail = nullptr;
  for (size_t k = 0; k < element.size(); k++) {
    int32_t number = named[k];
    if (number < 0)
      continue;
    ocode *oc = element[k];
    KR_ASSERT(oc != nullptr && static_cast<size_t>(oc->index) == k);
    basic_block *b = opt_new_block();
    b->number = number;
    b->bblock = oc;
    b->prev = tail;
    (tail ? tail->next : blocks) = b;
    tail = b;
    block_at[k] = b;
  }
  for (auto [oc, target] : branches) {
    oc->data.branch.type = BLOCK_BRANCH;
    oc->data.branch.block = block_at[static_cast<size_t>(target->index)];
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
  int count = ocode_enumerate(first);
  ocode *last = first;
  basic_block *blocks = s_pa_add_leaders(first, count, &last);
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

static std::string *s_dictionary_record = nullptr;

void opt_pa_record_dictionaries(std::string *out) { s_dictionary_record = out; }

// Appends the dictionary to the record: per item its length and count,
// then each occurrence's block and first and last element numbers, "*"
// marking one with the overlap flag.
static void s_pa_record_dictionary() {
  std::string &out = *s_dictionary_record;
  char text[96];
  out += "dictionary\n";
  for (pa_item *it = opt_pa_dictionary; it; it = it->next) {
    std::snprintf(text, sizeof text, "%ld x %ld:", it->length, static_cast<long>(it->count));
    out += text;
    for (const pa_occurrence *o = opt_pa_occurrences_of(it); o; o = o->next) {
      std::snprintf(text, sizeof text, " #%d@%d-%d%s", static_cast<int>(o->block->number),
                    static_cast<int>(o->first->index), static_cast<int>(o->last->index), o->overlap ? "*" : "");
      out += text;
    }
    out += "\n";
  }
}

// Orders the items by profit, highest first; on equal profit the longer
// first, on equal length the earlier first. The list holds the items
// longest first and in order of making within a length, so that is the
// list order kept among items of equal profit. A block that repeats one
// period makes tens of thousands of items: they are counted into place by
// profit, whose range is bounded by the elements of the code (the counted
// occurrences of an item never share an element).
static void s_pa_sort_dictionary_by_instructions_saved() {
  size_t count = 0;
  for (const pa_item *it = opt_pa_dictionary; it; it = it->next)
    count++;
  if (count == 0)
    return;
  std::unique_ptr<int32_t[]> profit_of(new int32_t[count]);
  long least = LONG_MAX, most = LONG_MIN;
  size_t k = 0;
  for (const pa_item *it = opt_pa_dictionary; it; it = it->next, k++) {
    long profit = opt_pa_profit(it->length, it->count);
    least = std::min(least, profit);
    most = std::max(most, profit);
    profit_of[k] = static_cast<int32_t>(profit);
  }
  // Per profit, highest first, where its items go.
  std::vector<size_t> place(static_cast<size_t>(most - least) + 2, 0);
  for (k = 0; k < count; k++)
    place[static_cast<size_t>(most - profit_of[k]) + 1]++;
  for (size_t p = 1; p < place.size(); p++)
    place[p] += place[p - 1];
  std::unique_ptr<pa_item *[]> sorted(new pa_item *[count]);
  k = 0;
  for (pa_item *it = opt_pa_dictionary; it; it = it->next, k++)
    sorted[place[static_cast<size_t>(most - profit_of[k])]++] = it;
  for (k = 0; k + 1 < count; k++)
    sorted[k]->next = sorted[k + 1];
  sorted[count - 1]->next = nullptr;
  opt_pa_dictionary = sorted[0];
}

// Drops the items from the first one whose profit is 0 or less.
static void s_pa_remove_unprofitable_items_from_dictionary() {
  pa_item **link = &opt_pa_dictionary;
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
  if (!is_return(last))
    return false;
  // A return through the return stack: not RESET, which is_return counts.
  const MgInstDesc *desc = ikr_desc(last->data.inst.ins->opcode);
  return (desc->reads & MG_FX_STK) != 0;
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
    KR_ASSERT(ocode_is_pseudo_branch(oc) && oc->data.branch.type == BLOCK_BRANCH);
    copy = ocodeCreate();
    copy->type = oc->type;
    copy->data.branch = oc->data.branch;
    copy->line = oc->line;
    copy->file = oc->file;
  }
  copy->reserved = oc->reserved;
  copy->volatile_read = oc->volatile_read;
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
static pa_procedure s_pa_create_procedure(symbol_t *section, const pa_occurrence *o, bool exit, ocode **tail,
                                          const kr_options &options) {
  basic_block *begin_block = s_pa_new_block();
  basic_block *body = s_pa_new_block();
  basic_block *end_block = s_pa_new_block();
  char name[32];
  std::snprintf(name, sizeof name, "__pa_%lu", s_procedure_number++);
  symbol_t *sym = sym_create_symbol(name, type_copy(default_function_type), INTERNAL_LINKAGE, STATIC_SCLASS);
  sym->locate_flags |= LOCATE_SECTION;
  sym->section_name = allocated(strdup(section->section->name));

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
  if (options.dump_procedural_abstraction)
    for (const basic_block *b : {begin_block, body, end_block})
      s_pa_print_block(b);
  return {sym, body};
}

// Keeps of each item's starts those of its counted occurrences, the only
// ones the overlaps between items look at, and notes the elements they span.
static void s_pa_keep_counted_starts() {
  std::vector<int32_t> counted;
  for (pa_item *p = opt_pa_dictionary; p; p = p->next) {
    // Every occurrence counted: the starts are those of the counted ones
    // already (the overlap tests read them as a set, however they are kept).
    if (p->count != p->starts.count) {
      counted.clear();
      opt_pa_counted_starts(p, &counted);
      std::sort(counted.begin(), counted.end());
      opt_pa_starts_assign(p->starts, counted);
    }
    opt_pa_note_span(p);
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
static int s_pa_perform_abstraction(symbol_t *section, ocode **tail, const kr_options &options) {
  int made = 0;
  s_pa_keep_counted_starts();
  pa_overlaps overlaps;
  for (pa_item *p = opt_pa_dictionary; p; p = p->next) {
    const pa_occurrence *o = opt_pa_occurrences_of(p);
    while (o && o->overlap)
      o = o->next;
    KR_ASSERT(o != nullptr);
    bool exit = s_pa_is_exit(o->last);
    if (options.dump_procedural_abstraction)
      s_pa_print_item(p);
    pa_procedure proc = s_pa_create_procedure(section, o, exit, tail, options);
    opt_pa_overlaps_take(overlaps, p);
    s_pa_replace_instructions(p, proc, exit);
    made = 1;
  }
  return made;
}

// Gives every block branch a new label before its target's first element.
static void s_pa_convert_block_branches(basic_block *blocks) {
  for (basic_block *b = blocks; b; b = b->next) {
    ocode *last = b->eblock;
    if (!ocode_is_pseudo_branch(last))
      continue;
    KR_ASSERT(last->data.branch.type == BLOCK_BRANCH && last->data.branch.block != nullptr);
    ocode *label = objInsertLabel(last->data.branch.block->bblock);
    last->data.branch.type = LABEL_BRANCH;
    last->data.branch.block = nullptr;
    last->data.branch.label_oc = label;
  }
}

int perform_procedural_abstraction(symbol_t *section, ocode *first, const kr_options &options) {
  KR_ASSERT(section != nullptr && section->section != nullptr);
  KR_ASSERT(first != nullptr && first->type == OC_BFUNCT);
  if (options.dump_procedural_abstraction) {
    s_pa_print_section("BEFORE PROCEDURAL ABSTRACTION", first);
    std::printf("\n");
  }
  s_block_id = 0;
  ocode *tail = nullptr;
  s_block_list = s_pa_calculate_basic_blocks(first, &tail);
  s_pa_assign_keys(first);
  if (options.dump_procedural_abstraction)
    for (const basic_block *b = s_block_list; b; b = b->next)
      s_pa_print_block(b);
  opt_pa_create_dictionary(s_block_list);
  if (s_dictionary_record)
    s_pa_record_dictionary();
  s_pa_sort_dictionary_by_instructions_saved();
  s_pa_remove_unprofitable_items_from_dictionary();
  int made = s_pa_perform_abstraction(section, &tail, options);
  opt_pa_free_dictionary();
  s_pa_convert_block_branches(s_block_list);
  opt_free_basic_blocks(s_block_list);
  s_block_list = nullptr;
  if (options.dump_procedural_abstraction) {
    s_pa_print_section("AFTER PROCEDURAL ABSTRACTION", first);
    std::fflush(stdout);
  }
  return made;
}
