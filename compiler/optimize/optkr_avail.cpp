// The available-copy and available-store lists of one basic block.
#include "optimize/optkr_avail.h"

#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <utility>

#include "common/allocated.h"
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_effects.h"
#include "optimize/optkr_flow.h"

// The entries about one location: those whose destination it is, and the
// copies whose source it is; both newest first.
struct avail_slot {
  avail_entry *about = nullptr;
  avail_entry *copying = nullptr;
};

struct avail_location_hash {
  size_t operator()(const std::pair<const symbol_t *, int32_t> &k) const {
    return std::hash<const symbol_t *>()(k.first) ^
           (static_cast<size_t>(static_cast<uint32_t>(k.second)) * 0x9E3779B9u);
  }
};

// The slots stay when they empty, so that a pointer to one stays valid
// while the list lives. A short list is searched instead: most blocks
// never hold enough entries to pay for the index.
struct avail_list {
  avail_entry *first = nullptr;
  int32_t count = 0;
  bool indexed = false;
  std::unordered_map<std::pair<const symbol_t *, int32_t>, avail_slot, avail_location_hash> slots;
};

// Entries past which the list makes its index.
constexpr int32_t INDEX_FROM = 16;

avail_list *opt_avail_new() { return new avail_list; }

void opt_avail_delete(avail_list *list) {
  opt_avail_clear(list);
  delete list;
}

const avail_entry *opt_avail_first(const avail_list *list) { return list->first; }

static avail_slot *s_slot(avail_list *list, const symbol_t *sym, int32_t offset) {
  return &list->slots[{sym, offset}];
}

const avail_entry *opt_avail_about(const avail_list *list, const symbol_t *sym, int32_t offset) {
  if (!list->indexed) {
    for (const avail_entry *e = list->first; e; e = e->next)
      if (e->dst == sym && e->dst_offset == offset)
        return e;
    return nullptr;
  }
  auto it = list->slots.find({sym, offset});
  return it == list->slots.end() ? nullptr : it->second.about;
}

// The newest copy whose source is the location, or null.
static avail_entry *s_copying(const avail_list *list, const symbol_t *sym, int32_t offset) {
  if (!list->indexed) {
    for (avail_entry *e = list->first; e; e = e->next)
      if (e->kind == STORE_COPY && e->sym == sym && e->offset == offset)
        return e;
    return nullptr;
  }
  auto it = list->slots.find({sym, offset});
  return it == list->slots.end() ? nullptr : it->second.copying;
}

// The chains are linked already; the index only names their heads, the
// first entry of each in the list.
static void s_make_index(avail_list *list) {
  list->indexed = true;
  for (avail_entry *e = list->first; e; e = e->next) {
    avail_slot *about = s_slot(list, e->dst, e->dst_offset);
    if (about->about == nullptr)
      about->about = e;
    if (e->kind == STORE_COPY) {
      avail_slot *copying = s_slot(list, e->sym, e->offset);
      if (copying->copying == nullptr)
        copying->copying = e;
    }
  }
}

// A new entry in front of the list and of its location's chains; the
// chains thus keep the order of the whole list.
static void s_push(avail_list *list, const avail_entry &fact) {
  auto *e = allocated(static_cast<avail_entry *>(std::malloc(sizeof(avail_entry))));
  *e = fact;
  e->prev_about = nullptr;
  e->next_about = const_cast<avail_entry *>(opt_avail_about(list, e->dst, e->dst_offset));
  e->prev_copying = e->next_copying = nullptr;
  if (e->kind == STORE_COPY)
    e->next_copying = s_copying(list, e->sym, e->offset);
  e->prev = nullptr;
  e->next = list->first;
  if (e->next)
    e->next->prev = e;
  list->first = e;
  if (e->next_about)
    e->next_about->prev_about = e;
  if (e->next_copying)
    e->next_copying->prev_copying = e;
  if (list->indexed) {
    s_slot(list, e->dst, e->dst_offset)->about = e;
    if (e->kind == STORE_COPY)
      s_slot(list, e->sym, e->offset)->copying = e;
  } else if (++list->count > INDEX_FROM) {
    s_make_index(list);
  }
}

// Takes the entry out of the list and its chains, and frees it.
static void s_unlink(avail_list *list, avail_entry *e) {
  if (e->prev)
    e->prev->next = e->next;
  else
    list->first = e->next;
  if (e->next)
    e->next->prev = e->prev;
  if (e->prev_about)
    e->prev_about->next_about = e->next_about;
  else if (list->indexed)
    s_slot(list, e->dst, e->dst_offset)->about = e->next_about;
  if (e->next_about)
    e->next_about->prev_about = e->prev_about;
  if (e->kind == STORE_COPY) {
    if (e->prev_copying)
      e->prev_copying->next_copying = e->next_copying;
    else if (list->indexed)
      s_slot(list, e->sym, e->offset)->copying = e->next_copying;
    if (e->next_copying)
      e->next_copying->prev_copying = e->prev_copying;
  }
  if (!list->indexed)
    list->count--;
  std::free(e);
}

// True when an entry names nothing that is volatile.
static bool s_may_enter(const symbol_t *a, const symbol_t *b) {
  return !opt_is_volatile_operand(a) && !opt_is_volatile_operand(b);
}

// Adds dst <- copy of src with the entries derived from what src holds.
static void s_add_copy(avail_list *list, symbol_t *dst, int32_t dst_offset, symbol_t *src, int32_t src_offset) {
  if ((dst == src && dst_offset == src_offset) || !s_may_enter(dst, src))
    return;
  s_push(list, {dst, dst_offset, STORE_COPY, src, src_offset, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr});
  // The derived entries go about dst, never about src, so the walk meets
  // only the entries that were there before.
  for (const avail_entry *e = opt_avail_about(list, src, src_offset); e; e = e->next_about) {
    if (e->kind == STORE_COPY && e->sym == dst && e->offset == dst_offset)
      continue; // dst would hold itself
    avail_entry derived = *e;
    derived.dst = dst;
    derived.dst_offset = dst_offset;
    s_push(list, derived);
  }
}

// Deletes the entries about the location, or that copy it.
static void s_remove(avail_list *list, const symbol_t *sym, int32_t offset) {
  if (list->first == nullptr)
    return; // most lists asked are empty
  if (!list->indexed) {
    avail_entry *e = list->first;
    while (e) {
      avail_entry *next = e->next;
      if ((e->dst == sym && e->dst_offset == offset) ||
          (e->kind == STORE_COPY && e->sym == sym && e->offset == offset))
        s_unlink(list, e);
      e = next;
    }
    return;
  }
  auto it = list->slots.find({sym, offset});
  if (it == list->slots.end())
    return;
  avail_slot *slot = &it->second;
  while (slot->about)
    s_unlink(list, slot->about);
  while (slot->copying)
    s_unlink(list, slot->copying);
}

void opt_avail_clear(avail_list *list) {
  while (list->first)
    s_unlink(list, list->first);
}

// The low and high byte registers of the FSR pair n.
static void s_fsr_bytes(int32_t n, symbol_t **low, symbol_t **high, symbol_t **indf) {
  symbol_t *const highs[] = {FSR0Hsym, FSR1Hsym, FSR2Hsym};
  symbol_t *const indfs[] = {INDF0sym, INDF1sym, INDF2sym};
  *low = opt_fsr_low(n), *high = highs[n], *indf = indfs[n];
}

// Forgets the bytes of the FSR pair n.
static void s_forget_fsr(avail_list *list, int32_t n) {
  symbol_t *low, *high, *indf;
  s_fsr_bytes(n, &low, &high, &indf);
  s_remove(list, low, 0);
  s_remove(list, low, 1);
  s_remove(list, high, 0);
}

void opt_avail_fsr_change(avail_list *list, int32_t n) {
  KR_ASSERT(n >= 0 && n <= 2);
  symbol_t *low, *high, *indf;
  s_fsr_bytes(n, &low, &high, &indf);
  s_forget_fsr(list, n);
  s_remove(list, indf, 0);
}

void opt_avail_tblptr_change(avail_list *list) {
  const struct {
    symbol_t *sym;
    int32_t offset;
  } bytes[] = {{TBLPTRLsym, 0}, {TBLPTRHsym, 0}, {TBLPTRUsym, 0},
               {TBLPTRLsym, 1}, {TBLPTRLsym, 2}, {TBLPTRHsym, 1}};
  for (const auto &b : bytes)
    s_remove(list, b.sym, b.offset);
}

// Reaching a byte through an FSR-moving register moves its FSR.
static void s_read_indirection(avail_list *list, symbol_t *sym) {
  if (opt_operand_writes(sym) != 0)
    s_forget_fsr(list, opt_indirect_pair(sym));
}

// A write through FSR0 may land anywhere; through FSR1 or FSR2 only on the
// software stack, which no entry names.
static void s_write_indirection(avail_list *list, symbol_t *sym) {
  if (opt_indirect_pair(sym) == 0) {
    opt_avail_clear(list);
    return;
  }
  s_read_indirection(list, sym);
}

void opt_avail_file_reach(avail_list *list, const inst *ins, const MgInstDesc *desc) {
  if (desc != nullptr && mgDescOperandIndex(desc, MG_ROLE_FILE) == 0)
    s_read_indirection(list, opt_operand_symbol(ins->operand[0]));
}

void opt_add_to_acp(avail_list *list, symbol_t *dst, int32_t dst_offset, symbol_t *src, int32_t src_offset) {
  s_add_copy(list, dst, dst_offset, src, src_offset);
}
void opt_remove_from_acp(avail_list *list, symbol_t *sym, int32_t offset) { s_remove(list, sym, offset); }
void opt_handle_acp_read_indirection(avail_list *list, symbol_t *sym) { s_read_indirection(list, sym); }
void opt_handle_acp_write_indirection(avail_list *list, symbol_t *sym) { s_write_indirection(list, sym); }
void s_add_copy_to_asp(avail_list *list, symbol_t *dst, int32_t dst_offset, symbol_t *src, int32_t src_offset) {
  s_add_copy(list, dst, dst_offset, src, src_offset);
}
void opt_add_address_to_asp(avail_list *list, symbol_t *dst, int32_t dst_offset, symbol_t *sym, int32_t offset,
                            int32_t reloct) {
  if (!s_may_enter(dst, sym))
    return;
  s_push(list, {dst, dst_offset, STORE_ADDRESS, sym, offset, 0, reloct, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr});
}
void opt_add_constant_to_asp(avail_list *list, symbol_t *dst, int32_t dst_offset, int32_t value) {
  if (!s_may_enter(dst, nullptr))
    return;
  s_push(list, {dst, dst_offset, STORE_CONSTANT, nullptr, 0, value & 0xFF, 0, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr});
}
void s_remove_from_asp(avail_list *list, symbol_t *sym, int32_t offset) { s_remove(list, sym, offset); }
void s_handle_asp_read_indirection(avail_list *list, symbol_t *sym) { s_read_indirection(list, sym); }
void s_handle_asp_write_indirection(avail_list *list, symbol_t *sym) { s_write_indirection(list, sym); }

// The first entry about the destination whose kind is `kind`, or null.
static const avail_entry *s_find(const avail_list *list, const symbol_t *dst, int32_t dst_offset, int32_t kind,
                                 bool (*same)(const avail_entry *, const void *), const void *what) {
  for (const avail_entry *e = opt_avail_about(list, dst, dst_offset); e; e = e->next_about)
    if (e->kind == kind && same(e, what))
      return e;
  return nullptr;
}

bool s_is_copy_store_redundant(const avail_list *list, const symbol_t *dst, int32_t dst_offset,
                               const symbol_t *src, int32_t src_offset) {
  avail_entry want{nullptr,    0,       STORE_COPY, const_cast<symbol_t *>(src),
                   src_offset, 0,       0,          nullptr,
                   nullptr,    nullptr, nullptr,    nullptr,
                   nullptr};
  return s_find(
             list, dst, dst_offset, STORE_COPY,
             [](const avail_entry *e, const void *w) {
               auto *x = static_cast<const avail_entry *>(w);
               return e->sym == x->sym && e->offset == x->offset;
             },
             &want) != nullptr;
}

bool s_is_address_store_redundant(const avail_list *list, const symbol_t *dst, int32_t dst_offset,
                                  const symbol_t *sym, int32_t offset, int32_t reloct) {
  avail_entry want{nullptr, 0,       STORE_ADDRESS, const_cast<symbol_t *>(sym),
                   offset,  0,       reloct,        nullptr,
                   nullptr, nullptr, nullptr,       nullptr,
                   nullptr};
  return s_find(
             list, dst, dst_offset, STORE_ADDRESS,
             [](const avail_entry *e, const void *w) {
               auto *x = static_cast<const avail_entry *>(w);
               return e->sym == x->sym && e->offset == x->offset && e->reloct == x->reloct;
             },
             &want) != nullptr;
}

bool s_is_constant_store_redundant(const avail_list *list, const symbol_t *dst, int32_t dst_offset,
                                   int32_t value) {
  return s_find(
             list, dst, dst_offset, STORE_CONSTANT,
             [](const avail_entry *e, const void *w) { return e->value == *static_cast<const int32_t *>(w); },
             &value) != nullptr;
}

int32_t opt_fsr_number(const ocode *oc, int operand) {
  const inst_operand &op = oc->data.inst.ins->operand[operand];
  KR_ASSERT(op.type == LITERAL_OP && op.data.literal >= 0 && op.data.literal <= 2);
  return op.data.literal;
}

bool opt_avail_shared_step(ocode *oc, avail_list *l, ocode **next) {
  const inst *ins = oc->data.inst.ins;
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  if (desc == nullptr || desc->flow == MG_FLOW_RETURN) // a return ends the block
    return false;
  MgEffects writes = opt_writes(ins, desc);
  MgEffects shared = MG_FX_FSR0 | MG_FX_FSR1 | MG_FX_FSR2 | MG_FX_FSRN | MG_FX_DST | MG_FX_IND2;
  for (const opt_register_bytes &r : opt_registers())
    shared |= r.effect;
  if (desc->words != 2 && desc->flow != MG_FLOW_CALL && !(writes & shared))
    return false;
  ocode *w2 = desc->words == 2 ? opt_second_word(oc) : nullptr;
  if (desc->flow == MG_FLOW_CALL)
    opt_avail_clear(l);
  int32_t n = opt_fsr_pair(oc, desc, writes);
  if (n >= 0)
    opt_avail_fsr_change(l, n);
  // A frame byte (MOVSS), like IND2, is on the software stack, which no
  // entry names.
  const inst_operand &dst = w2 ? w2->data.inst.ins->operand[0] : ins->operand[0];
  if ((writes & MG_FX_DST) && dst.type == SYMBOL_OP) {
    s_remove(l, dst.data.symbol.sym, dst.offset);
    s_write_indirection(l, dst.data.symbol.sym);
  }
  for (const opt_register_bytes &r : opt_registers()) {
    if (!(writes & r.effect))
      continue;
    if (r.effect == MG_FX_TBLPTR) { // its bytes go by more names
      opt_avail_tblptr_change(l);
      continue;
    }
    for (int32_t i = 0; i < r.count; i++)
      s_remove(l, *r.sym, i);
  }
  *next = w2 ? w2->next : oc->next;
  return true;
}

symbol_t *opt_operand_symbol(const inst_operand &op) {
  return op.type == SYMBOL_OP ? op.data.symbol.sym : nullptr;
}

int32_t opt_destination_bit(const inst *ins) {
  KR_ASSERT(ins->operand[1].type == LITERAL_OP);
  return ins->operand[1].data.literal;
}

ocode *opt_second_word(const ocode *oc) {
  ocode *w2 = oc->next;
  KR_ASSERT(w2 != nullptr && w2->type == OC_INST && w2->data.inst.ins->opcode == WORD2);
  return w2;
}
