// Copy propagation inside each basic block: an instruction that reads a
// byte known to hold a copy of another reads the other instead, so that
// the copy may later turn out unread.
#include <initializer_list>
#include <utility>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "device/mginst_desc.h"
#include "optimize/optkr_avail.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_effects.h"
#include "optimize/optkr_flow.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

// True when `sym` lies in the access bank.
static bool s_is_near(const symbol_t *sym) {
  return sym != nullptr && sym->type == VARIABLE && sym->data.var.type != nullptr &&
         sym->data.var.type->range == NEAR_RANGE;
}

// Replaces the symbol operand `op` by the source of the first copy of it
// that the instruction can read (a full source address any, a file operand
// a near one, whose access bit `access` then becomes 0); returns 1 when it
// did.
static int s_copy_value(int32_t opcode, inst_operand *op, inst_operand *access, const avail_list *list) {
  if (op->type != SYMBOL_OP || opt_is_volatile_operand(op->data.symbol.sym))
    return 0;
  bool full_address = mgDescOperandIndex(ikr_desc(opcode), MG_ROLE_SOURCE) >= 0;
  for (const avail_entry *e = opt_avail_about(list, op->data.symbol.sym, op->offset); e; e = e->next_about) {
    bool near = s_is_near(e->sym);
    if (!full_address && !near)
      continue;
    op->data.symbol.sym = e->sym;
    op->offset = e->offset;
    if (access && near) {
      access->type = LITERAL_OP;
      access->data.literal = 0;
    }
    return 1;
  }
  return 0;
}



// Forgets a list of (symbol, offset) locations.
static void s_forget(avail_list *list, std::initializer_list<std::pair<symbol_t *, int32_t>> places) {
  for (const auto &p : places)
    opt_remove_from_acp(list, p.first, p.second);
}

bool opt_is_file_arithmetic(int32_t opcode) { return opcode != MOVF && ikr_has_destination(opcode); }

bool opt_is_without_effect(int32_t opcode) {
  const MgInstDesc *desc = ikr_desc(opcode);
  return desc != nullptr && (desc->writes == 0 || desc->flow == MG_FLOW_RETURN);
}

// What the generic step follows of an instruction's writes; the others
// (BSR and the FSRs among them) are the shared step's, or a return's, after
// which the block ends.
static constexpr MgEffects s_followed = MG_FX_W | MG_FX_F | MG_FX_STATUS;

// Applies the writes that the description gives for an instruction that
// makes no copy, propagating into its file operand where its result goes
// to W. Returns the element after the instruction (its second word passed
// over).
static ocode *s_follow_writes(ocode *oc, avail_list *l, int *changed) {
  inst *ins = oc->data.inst.ins;
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  KR_ASSERT(desc != nullptr); // a pseudo-instruction inside a block
  inst_operand &op = ins->operand[0];
  symbol_t *sym = opt_operand_symbol(op);
  MgEffects writes = opt_writes(ins, desc);
  // What reaching the file operand moves, the caller has applied.
  if (sym && (desc->writes & (MG_FX_F | MG_FX_D))) {
    if (writes & MG_FX_F) {
      opt_handle_acp_write_indirection(l, sym);
      opt_remove_from_acp(l, sym, op.offset);
    } else {
      *changed += s_copy_value(ins->opcode, &op, &ins->operand[mgDescOperandIndex(desc, MG_ROLE_ACCESS)], l);
    }
  }
  if (writes & MG_FX_W)
    s_forget(l, {{WREGsym, 0}});
  if (writes & MG_FX_STATUS)
    s_forget(l, {{STATUSsym, 0}});
  KR_ASSERT((writes & ~s_followed) == 0 || desc->flow == MG_FLOW_RETURN); // an effect no step follows
  return desc->words == 2 ? opt_second_word(oc)->next : oc->next;
}

// Applies one instruction to the copy list, propagating into its operand
// where it may; `*changed` counts replaced operands. Returns the element
// after the instruction (its second word passed over).
static ocode *s_copy_step(ocode *oc, avail_list *l, int *changed) {
  inst *ins = oc->data.inst.ins;
  inst_operand &op = ins->operand[0];
  symbol_t *sym = opt_operand_symbol(op);
  ocode *next = oc->next;
  // The three moves each record the copy they make; every other
  // instruction's effect comes from its description.
  switch (ins->opcode) {
  case MOVF: {
    bool to_w = opt_destination_bit(ins) == 0;
    if (to_w)
      s_forget(l, {{WREGsym, 0}});
    if (sym) {
      // Only a read into W takes the copy's source: MOVF f, F also writes
      // the byte it reads, which must stay f; a volatile read made for its
      // effect reads the object it names.
      if (to_w && !oc->volatile_read)
        *changed += s_copy_value(MOVF, &op, &ins->operand[2], l);
      sym = opt_operand_symbol(op);
      opt_handle_acp_read_indirection(l, sym);
      if (to_w)
        opt_add_to_acp(l, WREGsym, 0, sym, op.offset);
    }
    // MOVF sets Z and N: a copy of STATUS taken before is no copy after.
    s_forget(l, {{STATUSsym, 0}});
    break;
  }
  case MOVFF: {
    ocode *w2 = opt_second_word(oc);
    next = w2->next;
    inst_operand &dst = w2->data.inst.ins->operand[0];
    *changed += s_copy_value(MOVFF, &op, nullptr, l);
    sym = opt_operand_symbol(op);
    symbol_t *dsym = opt_operand_symbol(dst);
    if (dsym)
      opt_remove_from_acp(l, dsym, dst.offset);
    opt_handle_acp_read_indirection(l, sym);
    opt_handle_acp_write_indirection(l, dsym);
    if (sym && dsym)
      opt_add_to_acp(l, dsym, dst.offset, sym, op.offset);
    break;
  }
  case MOVWF:
    if (sym) {
      opt_handle_acp_write_indirection(l, sym);
      opt_remove_from_acp(l, sym, op.offset);
      opt_add_to_acp(l, sym, op.offset, WREGsym, 0);
    }
    break;
  default:
    opt_avail_file_reach(l, ins, ikr_desc(ins->opcode));
    if (!opt_avail_shared_step(oc, l, &next))
      next = s_follow_writes(oc, l, changed);
    break;
  }
  return next;
}

// Copy propagation over one block, starting from the empty `list` and
// leaving it empty; returns whether an operand changed.
static int s_local_copy_propagation(basic_block *block, avail_list *list) {
  int changed = 0;
  ocode *oc = block->bblock;
  while (oc) {
    if (oc->type == OC_INST)
      oc = s_copy_step(oc, list, &changed);
    else
      oc = oc->next;
  }
  opt_avail_clear(list);
  return changed ? 1 : 0;
}

int opt_copy_propagation(basic_block *blocks) {
  // One list for every block: its index is made once per pass.
  avail_list *list = opt_avail_new();
  int changed = 0;
  for (basic_block *b = blocks; b; b = b->next)
    changed |= s_local_copy_propagation(b, list);
  opt_avail_delete(list);
  return changed;
}
