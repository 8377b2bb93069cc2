// Bank selection and W tracking: follows, across the basic blocks of one
// function, which bank the bank select register holds and which constant W
// holds; removes bank selections and W loads already in force and turns
// MOVFF moves through W into one-word banked moves.
//
// Every state stored on a block is a fact about the program at that point
// (nothing is known at the function's entry, and a state passes into a
// block only when all its predecessors vouch for it). Removals keep the
// program's meaning, so stored facts stay true however often blocks are
// processed again.
#include "optimize/optkr_banking.h"

#include <cstring>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/reloct.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "device/mginst_desc.h"
#include "options/options.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_flow.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

namespace {

// The instruction of an instruction element, or null.
const inst *s_inst(const ocode *oc) { return oc && oc->type == OC_INST ? oc->data.inst.ins : nullptr; }

// True when the operand is a symbol named `name`. Asked of most
// instructions for a few names each: the first letters rule out most
// before the names are compared.
bool s_operand_names(const inst_operand &op, const char *name) {
  return op.type == SYMBOL_OP && op.data.symbol.sym != nullptr && op.data.symbol.sym->name != nullptr &&
         op.data.symbol.sym->name[0] == name[0] && std::strcmp(op.data.symbol.sym->name, name) == 0;
}

// True when `ins` may write the register named `name` as its file operand
// or as the destination of a MOVFF or MOVSF.
bool s_writes_register(const inst *ins, const char *name) {
  if (ins->opcode == WORD2)
    return ins->operand[0].reloct == RELOCT_MOVFF_DST && s_operand_names(ins->operand[0], name);
  if (!s_operand_names(ins->operand[0], name))
    return false;
  // A pseudo-instruction has no description: taken to write what it names.
  if (ikr_desc(ins->opcode) == nullptr)
    return true;
  return (ikr_writes(ins) & MG_FX_F) != 0;
}

// True when `ins` may write a byte through FSR0 with something other than
// W itself. FSR0 may hold the address of WREG (a C pointer may be set to
// &WREG), so such a write may change W unseen; MOVWF only puts W back.
bool s_may_write_w_through_fsr0(const inst *ins) {
  if (ins->opcode == MOVWF)
    return false;
  // Each name is compared with operand 0: one look at its first letter
  // rules out most instructions for all five.
  const inst_operand &op = ins->operand[0];
  if (op.type != SYMBOL_OP || op.data.symbol.sym == nullptr || op.data.symbol.sym->name == nullptr ||
      (op.data.symbol.sym->name[0] != 'I' && op.data.symbol.sym->name[0] != 'P'))
    return false;
  for (const char *name : {"INDF0", "POSTINC0", "POSTDEC0", "PREINC0", "PLUSW0"})
    if (s_writes_register(ins, name))
      return true;
  return false;
}

// True when `sym` is a variable in data memory.
bool s_is_ram_variable(const symbol_t *sym) {
  return sym != nullptr && sym->type == VARIABLE && sym->data.var.type != nullptr &&
         sym->data.var.type->location == RAM_LOC;
}

// True when the two names begin with the same "#...:" prefix.
bool s_same_hash_prefix(const char *known, const char *name) {
  if (known == nullptr || name == nullptr || known[0] != '#' || name[0] != '#')
    return false;
  const char *colon = std::strchr(known, ':');
  if (colon == nullptr)
    return false;
  size_t n = static_cast<size_t>(colon - known) + 1;
  return std::strncmp(known, name, n) == 0;
}

// The bank state after selecting the bank of `sym`: the symbol, and its
// varlocate section and bank where it has them, added to `state`.
void s_learn_symbol(bank_state &state, symbol_t *sym) {
  state.flags |= BANK_SYM_KNOWN;
  state.sym = sym;
  if ((sym->locate_flags & LOCATE_SECTION) && sym->section_name != nullptr) {
    state.flags |= BANK_SECTION_KNOWN;
    state.section = sym->section_name;
  }
  if (sym->locate_flags & LOCATE_BANK) {
    state.flags |= BANK_NUMBER_KNOWN;
    state.bank = sym->bank;
  }
}

// True when the element is the only one of its block.
bool s_alone(const basic_block *block, const ocode *oc) { return oc == block->bblock && oc == block->eblock; }

// Removes an element that is not its block's only one; returns the element
// to look at next (null at the block's end).
ocode *s_remove(basic_block *block, ocode *oc) {
  ocode *next = oc == block->eblock ? nullptr : oc->next;
  remove_instruction_from_block(block, oc);
  KR_ASSERT(block->bblock != nullptr && block->bblock->prev == nullptr && block->eblock->next == nullptr);
  return next;
}

// A MOVLB: selects a bank, or finds it already selected and removes it
// when bank selections are optimised. Returns the element to look at next.
ocode *s_bank_selection(basic_block *block, ocode *oc, bank_state &state, const kr_options &options) {
  const inst_operand &op = oc->data.inst.ins->operand[0];
  bool in_force;
  if (op.type == SYMBOL_OP) {
    in_force = s_is_sym_in_bank(op.data.symbol.sym, state);
    if (!in_force)
      state = bank_state{};
    s_learn_symbol(state, op.data.symbol.sym);
  } else {
    KR_ASSERT(op.type == LITERAL_OP); // a selection of another kind
    in_force = s_is_in_bank(op.data.literal, state);
    if (!in_force)
      state = bank_state{};
    state.flags |= BANK_NUMBER_KNOWN;
    state.bank = static_cast<uint32_t>(op.data.literal);
  }
  if (in_force && options.do_banking_optimizations && !s_alone(block, oc) && !oc->pinned)
    return s_remove(block, oc);
  return oc->next;
}

// A MOVFF through W of a byte in the selected bank: MOVFF x, WREG becomes
// MOVF x, W where the zero and negative flags it sets are dead, MOVFF
// WREG, y becomes MOVWF y. Returns the element to look at next, or `oc`
// itself when the move stays as it is.
ocode *s_banked_move(basic_block *block, ocode *oc, const bank_state &state, wreg_state &w) {
  ocode *w2 = oc->next;
  const inst *word2 = s_inst(w2);
  if (oc->pinned || word2 == nullptr || word2->opcode != WORD2 || w2->pinned)
    return oc;
  const inst_operand &src = oc->data.inst.ins->operand[0];
  const inst_operand &dst = word2->operand[0];
  if (src.type != SYMBOL_OP || dst.type != SYMBOL_OP || WREGsym == nullptr)
    return oc;
  inst *replacement = nullptr;
  if (dst.data.symbol.sym == WREGsym && src.data.symbol.sym != WREGsym) {
    symbol_t *x = src.data.symbol.sym;
    if (!s_is_ram_variable(x) || !s_is_sym_in_bank(x, state) || !opt_zn_dead_after(w2))
      return oc;
    replacement = ikr_opWF(MOVF, x, src.offset, 0);
    w = wreg_state{};
  } else if (src.data.symbol.sym == WREGsym && dst.data.symbol.sym != WREGsym) {
    symbol_t *y = dst.data.symbol.sym;
    if (!s_is_ram_variable(y) || !s_is_sym_in_bank(y, state))
      return oc;
    replacement = ikr_MOVWF(y, dst.offset);
  } else {
    return oc;
  }
  inst_free(oc->data.inst.ins);
  oc->data.inst.ins = replacement;
  return s_remove(block, w2);
}

// The W steps of one element: follows the constant in W, removes a load
// of the value W already holds, and reads a frame byte at W = 0 through
// INDF instead of PLUSW. Returns the element to look at next.
ocode *s_track_w(basic_block *block, ocode *oc, wreg_state &w, const kr_options &options) {
  if (options.do_wreg_tracking && s_does_clobber_w(oc)) {
    const inst *ins = s_inst(oc);
    KR_ASSERT(ins != nullptr); // only instructions write W
    const inst_operand &k = ins->operand[0];
    if (k.type != LITERAL_OP) {
      w = wreg_state{};
      return oc->next;
    }
    int64_t value = k.data.literal;
    // What each literal operation makes of the known W is its own.
    switch (ins->opcode) {
    case ADDLW:
      if (w.known)
        w.value += value;
      break;
    case ANDLW:
      if (w.known)
        w.value &= value;
      break;
    case IORLW:
      if (w.known)
        w.value |= value;
      break;
    case XORLW:
      if (w.known)
        w.value ^= value;
      break;
    case MOVLW:
      if (w.known && w.value == value && !s_alone(block, oc) && !oc->pinned)
        return s_remove(block, oc);
      w.known = 1;
      w.value = value;
      break;
    default:
      w = wreg_state{};
      break;
    }
    return oc->next;
  }
  if (inst *ins = oc->type == OC_INST ? oc->data.inst.ins : nullptr) {
    inst_operand &op = ins->operand[0];
    if (w.known && w.value == 0 && op.type == SYMBOL_OP && op.data.symbol.sym != nullptr) {
      if (op.data.symbol.sym == PLUSW2sym)
        op.data.symbol.sym = INDF2sym;
      else if (op.data.symbol.sym == PLUSW0sym)
        op.data.symbol.sym = INDF0sym;
    }
    if (options.do_wreg_tracking && s_may_write_w_through_fsr0(ins))
      w = wreg_state{};
  }
  return oc->next;
}

// True when both states know a kind and, for the first kind both know
// (bank number, then section, then symbol), agree on it.
bool s_banks_agree(const bank_state &a, const bank_state &b) {
  uint32_t both = a.flags & b.flags;
  if (both & BANK_NUMBER_KNOWN)
    return a.bank == b.bank;
  if (both & BANK_SECTION_KNOWN)
    return std::strcmp(a.section, b.section) == 0;
  if (both & BANK_SYM_KNOWN)
    return a.sym == b.sym;
  return false;
}

// True when both W states are known with the same value.
bool s_wregs_agree(const wreg_state &a, const wreg_state &b) { return a.known && b.known && a.value == b.value; }

} // namespace

bool s_is_sym_in_bank(const symbol_t *sym, const bank_state &state) {
  KR_ASSERT(s_is_ram_variable(sym)); // a bank selection of something else
  if ((state.flags & BANK_SYM_KNOWN) && state.sym == sym)
    return true;
  if ((state.flags & BANK_SYM_KNOWN) && state.sym != nullptr && s_same_hash_prefix(state.sym->name, sym->name))
    return true;
  if ((state.flags & BANK_SECTION_KNOWN) && (sym->locate_flags & LOCATE_SECTION) &&
      sym->section_name != nullptr && std::strcmp(state.section, sym->section_name) == 0)
    return true;
  return (state.flags & BANK_NUMBER_KNOWN) && (sym->locate_flags & LOCATE_BANK) && state.bank == sym->bank;
}

bool s_is_in_bank(int64_t k, const bank_state &state) {
  return (state.flags & BANK_NUMBER_KNOWN) && static_cast<int64_t>(state.bank) == k;
}

bool s_does_clobber_w(const ocode *oc) {
  const inst *ins = s_inst(oc);
  if (ins == nullptr)
    return false;
  if (ins->opcode == WORD2)
    return ins->operand[0].reloct == RELOCT_MOVFF_DST && s_operand_names(ins->operand[0], "WREG");
  MgEffects writes = ikr_writes(ins);
  if (writes & MG_FX_W)
    return true;
  // MOVWF WREG puts W back as it was.
  return (writes & MG_FX_F) && ins->opcode != MOVWF && s_operand_names(ins->operand[0], "WREG");
}

// True when the second word of the instruction names its destination: a
// data address (MOVFF, MOVSF) or a frame offset (MOVSS).
static bool s_destination_in_word2(const inst *ins) {
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  return desc != nullptr && desc->words == 2 && (desc->writes & MG_FX_DST);
}

// True when the instruction calls: the bank and W are unknown after it.
static bool s_is_call(const inst *ins) {
  const MgInstDesc *desc = ikr_desc(ins->opcode);
  return desc != nullptr && desc->flow == MG_FLOW_CALL;
}

bool s_optimize_banking_block(basic_block *block, const kr_options &options) {
  bank_state state = block->entry_bank;
  wreg_state w = block->entry_wreg;
  ocode *oc = block->bblock;
  while (oc) {
    if (const inst *ins = s_inst(oc)) {
      // Any write of BSR but a MOVLB leaves the bank unknown.
      if (ins->opcode != MOVLB && s_writes_register(ins, "BSR"))
        state = bank_state{};
      // What a move writes, its second word names.
      KR_ASSERT(!s_destination_in_word2(ins) || (s_inst(oc->next) && s_inst(oc->next)->opcode == WORD2));
      if (s_is_call(ins)) {
        state = bank_state{};
        w = wreg_state{};
        oc = oc->next;
        continue;
      }
      if (ins->opcode == MOVFF && options.do_banking_optimizations) {
        ocode *next = s_banked_move(block, oc, state, w);
        if (next != oc) {
          oc = next;
          continue;
        }
      }
      if (ins->opcode == MOVLB) {
        oc = s_bank_selection(block, oc, state, options);
        continue;
      }
    }
    oc = s_track_w(block, oc, w, options);
  }
  block->bank_done = 1;
  bool changed = false;
  constexpr uint32_t kinds = BANK_SYM_KNOWN | BANK_SECTION_KNOWN | BANK_NUMBER_KNOWN;
  if ((state.flags & kinds) != (block->exit_bank.flags & kinds)) {
    block->exit_bank = state;
    changed = true;
  }
  if ((w.known & 1) != (block->exit_wreg.known & 1)) {
    block->exit_wreg = w;
    changed = true;
  }
  return changed;
}

bool s_update_succesor_entry_bank(basic_block *block) {
  bool changed = false;
  for (blockset *s = block->succ; s; s = s->next) {
    basic_block *t = s->node;
    if (t->pred != nullptr && t->pred->next == nullptr) {
      KR_ASSERT(t->pred->node == block); // a successor that does not know its predecessor
      t->entry_bank = block->exit_bank;
      t->entry_wreg = block->exit_wreg;
      t->bank_done = 0;
      changed = true;
      continue;
    }
    bool bank_agreed = true, w_agreed = block->exit_wreg.known != 0;
    for (blockset *p = t->pred; p && (bank_agreed || w_agreed); p = p->next) {
      if (p->node == block)
        continue;
      bank_agreed = bank_agreed && s_banks_agree(p->node->exit_bank, block->exit_bank);
      w_agreed = w_agreed && s_wregs_agree(p->node->exit_wreg, block->exit_wreg);
    }
    if (bank_agreed) {
      t->entry_bank = block->exit_bank;
      t->bank_done = 0;
      changed = true;
    }
    if (w_agreed) {
      t->entry_wreg = block->exit_wreg;
      t->bank_done = 0;
      changed = true;
    }
  }
  return changed;
}

void s_optimize_banking(basic_block *blocks, const kr_options &options) {
  int32_t count = 0;
  for (basic_block *b = blocks; b; b = b->next, count++) {
    b->bank_done = 0;
    b->entry_bank = b->exit_bank = bank_state{};
    b->entry_wreg = b->exit_wreg = wreg_state{};
  }
  // A block's stored exit changes only when the set of what it knows
  // changes, so the sweeps settle; the bound only guards against states
  // that would keep alternating, and stopping early leaves every stored
  // state true.
  int32_t sweeps_left = 8 * count + 8;
  bool updated = true;
  while (updated && sweeps_left-- > 0) {
    updated = false;
    for (basic_block *b = blocks; b; b = b->next) {
      if (b->bank_done)
        continue;
      if (s_optimize_banking_block(b, options) && options.do_banking_optimizations &&
          s_update_succesor_entry_bank(b))
        updated = true;
    }
  }
}
