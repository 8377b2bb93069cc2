// The available-copy and available-store lists of one basic block.
#include "optimize/optkr_avail.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "optimize/optkr_flow.h"

// A new entry in front of `list`.
static avail_entry *s_push(avail_entry *list, const avail_entry &fact) {
  auto *e = static_cast<avail_entry *>(std::malloc(sizeof(avail_entry)));
  KR_ASSERT(e != nullptr);
  *e = fact;
  e->next = list;
  return e;
}

// True when an entry names nothing that is volatile.
static bool s_may_enter(const symbol_t *a, const symbol_t *b) {
  return !opt_is_volatile_operand(a) && !opt_is_volatile_operand(b);
}

// Adds dst <- copy of src with the entries derived from what src holds.
static avail_entry *s_add_copy(avail_entry *list, symbol_t *dst, int32_t dst_offset, symbol_t *src,
                               int32_t src_offset) {
  if ((dst == src && dst_offset == src_offset) || !s_may_enter(dst, src))
    return list;
  avail_entry *head = s_push(list, {dst, dst_offset, STORE_COPY, src, src_offset, 0, 0, nullptr});
  for (const avail_entry *e = list; e; e = e->next) {
    if (e->dst != src || e->dst_offset != src_offset)
      continue;
    if (e->kind == STORE_COPY && e->sym == dst && e->offset == dst_offset)
      continue; // dst would hold itself
    avail_entry derived = *e;
    derived.dst = dst;
    derived.dst_offset = dst_offset;
    head = s_push(head, derived);
  }
  return head;
}

// Deletes the entries about the location, or that copy it.
static avail_entry *s_remove(avail_entry *list, const symbol_t *sym, int32_t offset) {
  avail_entry **link = &list;
  while (*link) {
    avail_entry *e = *link;
    bool gone = (e->dst == sym && e->dst_offset == offset) ||
                (e->kind == STORE_COPY && e->sym == sym && e->offset == offset);
    if (gone) {
      *link = e->next;
      std::free(e);
    } else {
      link = &e->next;
    }
  }
  return list;
}

avail_entry *opt_avail_free(avail_entry *list) {
  while (list) {
    avail_entry *next = list->next;
    std::free(list);
    list = next;
  }
  return nullptr;
}

// The pair number of an FSR-moving indirect register, or -1.
static int s_moving_pair(const symbol_t *sym) {
  if (sym == nullptr)
    return -1;
  const symbol_t *const moving[3][3] = {{POSTINC0sym, POSTDEC0sym, PREINC0sym},
                                        {POSTINC1sym, POSTDEC1sym, PREINC1sym},
                                        {POSTINC2sym, POSTDEC2sym, PREINC2sym}};
  for (int n = 0; n < 3; n++)
    for (const symbol_t *r : moving[n])
      if (r == sym)
        return n;
  return -1;
}

// The low and high byte registers of the FSR pair n.
static void s_fsr_bytes(int32_t n, symbol_t **low, symbol_t **high, symbol_t **indf) {
  symbol_t *const lows[] = {FSR0Lsym, FSR1Lsym, FSR2Lsym};
  symbol_t *const highs[] = {FSR0Hsym, FSR1Hsym, FSR2Hsym};
  symbol_t *const indfs[] = {INDF0sym, INDF1sym, INDF2sym};
  *low = lows[n], *high = highs[n], *indf = indfs[n];
}

// Forgets the bytes of the FSR pair n.
static avail_entry *s_forget_fsr(avail_entry *list, int32_t n) {
  symbol_t *low, *high, *indf;
  s_fsr_bytes(n, &low, &high, &indf);
  list = s_remove(list, low, 0);
  list = s_remove(list, low, 1);
  return s_remove(list, high, 0);
}

avail_entry *opt_avail_fsr_change(avail_entry *list, int32_t n) {
  KR_ASSERT(n >= 0 && n <= 2);
  symbol_t *low, *high, *indf;
  s_fsr_bytes(n, &low, &high, &indf);
  list = s_forget_fsr(list, n);
  return s_remove(list, indf, 0);
}

avail_entry *opt_avail_tblptr_change(avail_entry *list) {
  const struct {
    symbol_t *sym;
    int32_t offset;
  } bytes[] = {{TBLPTRLsym, 0}, {TBLPTRHsym, 0}, {TBLPTRUsym, 0},
               {TBLPTRLsym, 1}, {TBLPTRLsym, 2}, {TBLPTRHsym, 1}};
  for (const auto &b : bytes)
    list = s_remove(list, b.sym, b.offset);
  return list;
}

// A read through an FSR-moving register moves its FSR.
static avail_entry *s_read_indirection(avail_entry *list, symbol_t *sym) {
  int n = s_moving_pair(sym);
  return n < 0 ? list : s_forget_fsr(list, n);
}

// A write through FSR0 may land anywhere; through FSR1 or FSR2 only on the
// software stack, which no entry names.
static avail_entry *s_write_indirection(avail_entry *list, symbol_t *sym) {
  if (sym == nullptr)
    return list;
  const symbol_t *const fsr0[] = {INDF0sym, POSTINC0sym, POSTDEC0sym, PREINC0sym, PLUSW0sym};
  for (const symbol_t *r : fsr0)
    if (r == sym)
      return opt_avail_free(list);
  return s_read_indirection(list, sym);
}

avail_entry *opt_add_to_acp(avail_entry *list, symbol_t *dst, int32_t dst_offset, symbol_t *src,
                            int32_t src_offset) {
  return s_add_copy(list, dst, dst_offset, src, src_offset);
}
avail_entry *opt_remove_from_acp(avail_entry *list, symbol_t *sym, int32_t offset) {
  return s_remove(list, sym, offset);
}
avail_entry *opt_handle_acp_read_indirection(avail_entry *list, symbol_t *sym) {
  return s_read_indirection(list, sym);
}
avail_entry *opt_handle_acp_write_indirection(avail_entry *list, symbol_t *sym) {
  return s_write_indirection(list, sym);
}
avail_entry *s_add_copy_to_asp(avail_entry *list, symbol_t *dst, int32_t dst_offset, symbol_t *src,
                               int32_t src_offset) {
  return s_add_copy(list, dst, dst_offset, src, src_offset);
}
avail_entry *opt_add_address_to_asp(avail_entry *list, symbol_t *dst, int32_t dst_offset, symbol_t *sym,
                                    int32_t offset, int32_t reloct) {
  if (!s_may_enter(dst, sym))
    return list;
  return s_push(list, {dst, dst_offset, STORE_ADDRESS, sym, offset, 0, reloct, nullptr});
}
avail_entry *opt_add_constant_to_asp(avail_entry *list, symbol_t *dst, int32_t dst_offset, int32_t value) {
  if (!s_may_enter(dst, nullptr))
    return list;
  return s_push(list, {dst, dst_offset, STORE_CONSTANT, nullptr, 0, value & 0xFF, 0, nullptr});
}
avail_entry *s_remove_from_asp(avail_entry *list, symbol_t *sym, int32_t offset) {
  return s_remove(list, sym, offset);
}
avail_entry *s_handle_asp_read_indirection(avail_entry *list, symbol_t *sym) {
  return s_read_indirection(list, sym);
}
avail_entry *s_handle_asp_write_indirection(avail_entry *list, symbol_t *sym) {
  return s_write_indirection(list, sym);
}

// The first entry about the destination whose kind is `kind`, or null.
static const avail_entry *s_find(const avail_entry *list, const symbol_t *dst, int32_t dst_offset, int32_t kind,
                                 bool (*same)(const avail_entry *, const void *), const void *what) {
  for (; list; list = list->next)
    if (list->dst == dst && list->dst_offset == dst_offset && list->kind == kind && same(list, what))
      return list;
  return nullptr;
}

bool s_is_copy_store_redundant(const avail_entry *list, const symbol_t *dst, int32_t dst_offset,
                               const symbol_t *src, int32_t src_offset) {
  avail_entry want{nullptr, 0, STORE_COPY, const_cast<symbol_t *>(src), src_offset, 0, 0, nullptr};
  return s_find(
             list, dst, dst_offset, STORE_COPY,
             [](const avail_entry *e, const void *w) {
               auto *x = static_cast<const avail_entry *>(w);
               return e->sym == x->sym && e->offset == x->offset;
             },
             &want) != nullptr;
}

bool s_is_address_store_redundant(const avail_entry *list, const symbol_t *dst, int32_t dst_offset,
                                  const symbol_t *sym, int32_t offset, int32_t reloct) {
  avail_entry want{nullptr, 0, STORE_ADDRESS, const_cast<symbol_t *>(sym), offset, 0, reloct, nullptr};
  return s_find(
             list, dst, dst_offset, STORE_ADDRESS,
             [](const avail_entry *e, const void *w) {
               auto *x = static_cast<const avail_entry *>(w);
               return e->sym == x->sym && e->offset == x->offset && e->reloct == x->reloct;
             },
             &want) != nullptr;
}

bool s_is_constant_store_redundant(const avail_entry *list, const symbol_t *dst, int32_t dst_offset,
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

// Forgets a list of (symbol, offset) locations.
static avail_entry *s_forget(avail_entry *list, std::initializer_list<std::pair<symbol_t *, int32_t>> places) {
  for (const auto &p : places)
    list = s_remove(list, p.first, p.second);
  return list;
}

bool opt_avail_shared_step(ocode *oc, avail_entry **list, ocode **next) {
  const inst *ins = oc->data.inst.ins;
  avail_entry *l = *list;
  ocode *w2 = nullptr;
  if (ins->opcode == MOVSF || ins->opcode == GOTO || ins->opcode == MOVSS || ins->opcode == CALL)
    w2 = opt_second_word(oc);
  switch (ins->opcode) {
#if KR_EXTENDED_MODE
  case MOVSF: {
    const inst_operand &dst = w2->data.inst.ins->operand[0];
    if (dst.type == SYMBOL_OP) {
      l = s_remove(l, dst.data.symbol.sym, dst.offset);
      l = s_write_indirection(l, dst.data.symbol.sym);
    }
    break;
  }
  case MOVSS:
    break;
  case ADDFSR:
  case SUBFSR:
    l = opt_avail_fsr_change(l, opt_fsr_number(oc, 0));
    break;
  case PUSHL:
    l = opt_avail_fsr_change(l, 2);
    break;
  case CALLW:
    l = opt_avail_free(l);
    break;
#endif
  case GOTO:
    break;
  case MULLW:
  case MULWF:
    l = s_forget(l, {{PRODLsym, 0}, {PRODLsym, 1}});
    break;
  case POP:
  case PUSH:
    l = s_forget(l, {{TOSsym, 0}, {TOSsym, 1}, {TOSsym, 2}, {STKPTRsym, 0}});
    break;
  case CALL:
  case RCALL:
    l = opt_avail_free(l);
    break;
  case TBLRD:
    l = s_forget(l, {{TABLATsym, 0}});
    break;
  case TBLRDPOSTDEC:
  case TBLRDPOSTINC:
  case TBLRDPREINC:
    l = opt_avail_tblptr_change(l);
    l = s_forget(l, {{TABLATsym, 0}});
    break;
  case TBLWTPOSTDEC:
  case TBLWTPOSTINC:
  case TBLWTPREINC:
    l = opt_avail_tblptr_change(l);
    break;
  default:
    return false;
  }
  *list = l;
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
