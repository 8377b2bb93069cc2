// Redundant-store elimination inside each basic block: an instruction that
// would store into a byte what the byte is known to hold already goes.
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
#include "optimize/optkr_passes.h"


// Forgets a list of (symbol, offset) locations.
static void s_forget(avail_list *list, std::initializer_list<std::pair<symbol_t *, int32_t>> places) {
  for (const auto &p : places)
    s_remove_from_asp(list, p.first, p.second);
}

// Forgets W and the PLUSWn bytes, which W indexes.
static void s_forget_w(avail_list *list) {
  s_forget(list, {{WREGsym, 0}, {PLUSW0sym, 0}, {PLUSW1sym, 0}, {PLUSW2sym, 0}});
}


// Loads of a register with a literal (MOVLW into W, MOVLB into BSR): true
// when the register holds that value already; else the list learns it.
static bool s_literal_load(avail_list *l, symbol_t *reg, const inst_operand &op) {
  if (op.type == SYMBOL_OP) {
    if (s_is_address_store_redundant(l, reg, 0, op.data.symbol.sym, op.offset, op.reloct))
      return true;
    if (reg == WREGsym)
      s_forget_w(l);
    else
      s_forget(l, {{reg, 0}});
    opt_add_address_to_asp(l, reg, 0, op.data.symbol.sym, op.offset, op.reloct);
  } else {
    KR_ASSERT(op.type == LITERAL_OP);
    int32_t k = op.data.literal & 0xFF;
    if (s_is_constant_store_redundant(l, reg, 0, k))
      return true;
    if (reg == WREGsym)
      s_forget_w(l);
    else
      s_forget(l, {{reg, 0}});
    opt_add_constant_to_asp(l, reg, 0, k);
  }
  return false;
}

// Applies what an instruction changes to the store list, from its
// description: the file operand it writes and the FSR that reaching the
// operand moves, W and STATUS; else the step shared with copy propagation.
static void s_effects_step(ocode *oc, avail_list *l, ocode **next) {
  const inst *ins = oc->data.inst.ins;
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  if (desc == nullptr || desc->flow == MG_FLOW_RETURN) { // a return ends the block
    KR_ASSERT(ins->opcode == WORD2 || opt_is_without_effect(ins->opcode));
    return;
  }
  const inst_operand &op = ins->operand[0];
  MgEffects writes = opt_writes(ins, desc);
  bool file = mgDescOperandIndex(desc, MG_ROLE_FILE) >= 0;
  bool destination = mgDescOperandIndex(desc, MG_ROLE_DEST) >= 0;
  opt_avail_file_reach(l, ins, desc);
  // A file operand that an instruction without a destination only reads
  // changes nothing more here.
  bool followed = file && ((writes & MG_FX_F) || destination);
  if (file && (writes & MG_FX_F) && op.type == SYMBOL_OP) {
    s_handle_asp_write_indirection(l, op.data.symbol.sym);
    s_remove_from_asp(l, op.data.symbol.sym, op.offset);
  }
  if (writes & MG_FX_W)
    s_forget_w(l);
  // Every byte operation with a destination forgets STATUS, also those that
  // leave it.
  if ((writes & MG_FX_STATUS) || destination)
    s_forget(l, {{STATUSsym, 0}});
  if (followed || (writes & (MG_FX_W | MG_FX_STATUS)) || opt_avail_shared_step(oc, l, next))
    return;
  KR_ASSERT(ins->opcode == WORD2 || opt_is_without_effect(ins->opcode));
}

// Applies one instruction to the store list; `*redundant` tells whether it
// stores nothing new. Returns the element after the instruction (its second
// word passed over).
static ocode *s_store_step(ocode *oc, avail_list *l, bool *redundant) {
  inst *ins = oc->data.inst.ins;
  inst_operand &op = ins->operand[0];
  symbol_t *sym = opt_operand_symbol(op);
  ocode *next = oc->next;
  auto second_word = [&]() {
    ocode *w2 = opt_second_word(oc);
    next = w2->next;
    return w2;
  };
  *redundant = false;
  // What each of these stores, and so when it is redundant, is the pass's
  // own rule.
  switch (ins->opcode) {
  case MOVLW:
    *redundant = s_literal_load(l, WREGsym, op);
    break;
  case MOVLB:
    *redundant = s_literal_load(l, BSRsym, op);
    break;
  case LFSR: {
    int32_t n = opt_fsr_number(oc, 0);
    second_word();
    const inst_operand &addr = ins->operand[1];
    symbol_t *low = opt_fsr_low(n);
    if (addr.type == SYMBOL_OP &&
        s_is_address_store_redundant(l, low, 0, addr.data.symbol.sym, addr.offset, addr.reloct) &&
        s_is_address_store_redundant(l, low, 1, addr.data.symbol.sym, addr.offset + 1, addr.reloct)) {
      *redundant = true;
      break;
    }
    opt_avail_fsr_change(l, n);
    if (addr.type == SYMBOL_OP) {
      opt_add_address_to_asp(l, low, 0, addr.data.symbol.sym, addr.offset, addr.reloct);
      opt_add_address_to_asp(l, low, 1, addr.data.symbol.sym, addr.offset + 1, addr.reloct);
    }
    break;
  }
  case MOVFF: {
    inst_operand &dst = second_word()->data.inst.ins->operand[0];
    symbol_t *dsym = opt_operand_symbol(dst);
    if (sym && dsym && s_is_copy_store_redundant(l, dsym, dst.offset, sym, op.offset)) {
      *redundant = true;
      break;
    }
    if (dsym)
      s_remove_from_asp(l, dsym, dst.offset);
    s_handle_asp_read_indirection(l, sym);
    s_handle_asp_write_indirection(l, dsym);
    if (sym && dsym)
      s_add_copy_to_asp(l, dsym, dst.offset, sym, op.offset);
    break;
  }
  case MOVWF:
    if (sym) {
      if (s_is_copy_store_redundant(l, sym, op.offset, WREGsym, 0)) {
        *redundant = true;
        break;
      }
      s_handle_asp_write_indirection(l, sym);
      s_remove_from_asp(l, sym, op.offset);
      s_add_copy_to_asp(l, sym, op.offset, WREGsym, 0);
    }
    break;
  case CLRF:
  case SETF:
    if (sym) {
      s_handle_asp_read_indirection(l, sym);
      s_handle_asp_write_indirection(l, sym);
      s_remove_from_asp(l, sym, op.offset);
      opt_add_constant_to_asp(l, sym, op.offset, ins->opcode == CLRF ? 0 : 0xFF);
    }
    // Both forget STATUS (SETF too), after the constant: CLRF STATUS
    // leaves nothing known about it.
    s_forget(l, {{STATUSsym, 0}});
    break;
  case MOVF: {
    bool to_w = opt_destination_bit(ins) == 0;
    if (to_w)
      s_forget_w(l);
    if (sym) {
      s_handle_asp_read_indirection(l, sym);
      if (to_w)
        s_add_copy_to_asp(l, WREGsym, 0, sym, op.offset);
    }
    s_forget(l, {{STATUSsym, 0}});
    break;
  }
  default:
    s_effects_step(oc, l, &next);
    break;
  }
  return next;
}

// Redundant-store elimination over one block, starting from the empty
// `list` and leaving it empty; returns whether it removed an instruction.
static int s_local_redundant_store_elimination(basic_block *block, avail_list *list) {
  int changed = 0;
  ocode *oc = block->bblock;
  while (oc) {
    if (oc->type != OC_INST) {
      oc = oc->next;
      continue;
    }
    bool redundant = false;
    ocode *next = s_store_step(oc, list, &redundant);
    bool two_words = oc->next != next;
    if (redundant && !oc->pinned && !(two_words && oc->next->pinned)) {
      // The second word of a two-word instruction goes with it. The first
      // instruction of a block is never redundant, so the block stays.
      if (two_words)
        remove_instruction_from_block(block, oc->next);
      remove_instruction_from_block(block, oc);
      changed = 1;
    }
    oc = next;
  }
  opt_avail_clear(list);
  return changed;
}

int opt_redundant_store_elimination(basic_block *blocks) {
  // One list for every block: its index is made once per pass.
  avail_list *list = opt_avail_new();
  int changed = 0;
  basic_block *b = blocks;
  while (b) {
    basic_block *next = b->next;
    changed |= s_local_redundant_store_elimination(b, list);
    b = next;
  }
  opt_avail_delete(list);
  return changed;
}
