// The peephole patterns of one basic block: register moves through MOVFF
// that a one-word instruction does, moves of a byte onto itself, and a
// constant loaded right before a return; with the flag-liveness and
// volatile-operand helpers they need.
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "device/mginst_desc.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_effects.h"
#include "optimize/optkr_flow.h"
#include "optimize/optkr_passes.h"
#include "symbols/symtbl.h"
#include "symbols/type.h"

// True when an instruction sets both the zero and the negative flag.
static bool s_sets_z_and_n(const MgInstDesc *desc) {
  return desc != nullptr && (desc->writes & (MG_FX_Z | MG_FX_N)) == (MG_FX_Z | MG_FX_N);
}

// True when an instruction names STATUS in one of its operands.
static bool s_names_status(const inst *ins) {
  for (const inst_operand &op : ins->operand)
    if (op.type == SYMBOL_OP && op.data.symbol.sym == STATUSsym && STATUSsym != nullptr)
      return true;
  return false;
}

bool opt_zn_dead_after(const ocode *oc) {
  for (const ocode *p = oc->next; p; p = p->next) {
    if (ocode_is_bit_test_kind(p->type)) {
      if (ocode_bit_test_on_symbol(p) && p->data.branch.data.sym == STATUSsym)
        return false;
      continue;
    }
    if (ocode_is_pseudo_branch(p)) {
      if (ocode_branch_reads(p->type) & (MG_FX_Z | MG_FX_N))
        return false;
      continue;
    }
    if (p->type != OC_INST)
      continue;
    const inst *ins = p->data.inst.ins;
    const MgInstDesc *desc = ikr_desc(ins->opcode);
    if (desc != nullptr && (desc->reads & (MG_FX_Z | MG_FX_N)))
      return false;
    if (desc != nullptr && desc->flow == MG_FLOW_CALL)
      return true;
    if (s_names_status(ins))
      return false;
    if (is_return(p) || s_sets_z_and_n(desc))
      return true;
  }
  return false;
}

bool opt_is_volatile_operand(const symbol_t *sym) {
  if (sym == nullptr)
    return false;
  if (opt_indirect_pair(sym) >= 0)
    return true;
  if (sym->type != VARIABLE)
    return false;
  const type_t *type = sym->data.var.type;
  return type != nullptr && type->is_volatile;
}

// True when `sym` lies in the access bank.
static bool s_is_near(const symbol_t *sym) {
  return sym != nullptr && sym->type == VARIABLE && sym->data.var.type != nullptr &&
         sym->data.var.type->range == NEAR_RANGE;
}

// The symbol operand of an instruction word, or null.
static const inst_operand *s_symbol_operand(const ocode *oc) {
  if (oc == nullptr || oc->type != OC_INST)
    return nullptr;
  const inst_operand &op = oc->data.inst.ins->operand[0];
  return op.type == SYMBOL_OP ? &op : nullptr;
}

// True when `oc` and its second word form an unpinned MOVFF with symbol
// operands, which `*src` and `*dst` then name.
static bool s_movff(const ocode *oc, const inst_operand **src, const inst_operand **dst) {
  if (oc->type != OC_INST || oc->data.inst.ins->opcode != MOVFF || oc->pinned)
    return false;
  const ocode *w2 = oc->next;
  if (w2 == nullptr || w2->type != OC_INST || w2->data.inst.ins->opcode != WORD2 || w2->pinned)
    return false;
  *src = s_symbol_operand(oc);
  *dst = s_symbol_operand(w2);
  return *src != nullptr && *dst != nullptr;
}

// True when the operand is WREG itself.
static bool s_is_wreg(const inst_operand *op) {
  return WREGsym != nullptr && op->data.symbol.sym == WREGsym && op->offset == 0;
}

// Puts `ins` in place of the instruction of `oc`.
static void s_replace_inst(ocode *oc, inst *ins) {
  inst_free(oc->data.inst.ins);
  oc->data.inst.ins = ins;
}

// Tries the patterns on `oc`; returns the element to look at next.
static ocode *s_peephole_at(basic_block *block, ocode *oc) {
  const inst_operand *src = nullptr, *dst = nullptr;
  if (s_movff(oc, &src, &dst)) {
    ocode *w2 = oc->next;
    if (s_is_wreg(dst) && s_is_near(src->data.symbol.sym) && opt_zn_dead_after(w2)) {
      // MOVF sets Z and N where MOVFF does not: only where they are dead.
      s_replace_inst(oc, ikr_opWF(MOVF, src->data.symbol.sym, src->offset, 0));
      remove_instruction_from_block(block, w2);
      return oc->next;
    }
    if (s_is_wreg(src) && s_is_near(dst->data.symbol.sym)) {
      s_replace_inst(oc, ikr_MOVWF(dst->data.symbol.sym, dst->offset));
      remove_instruction_from_block(block, w2);
      return oc->next;
    }
    if (src->data.symbol.sym == dst->data.symbol.sym && src->offset == dst->offset &&
        !opt_is_volatile_operand(src->data.symbol.sym) && !(oc == block->bblock && w2 == block->eblock)) {
      ocode *next = w2->next;
      remove_instruction_from_block(block, w2);
      remove_instruction_from_block(block, oc);
      return next;
    }
    return w2->next;
  }
  ocode *ret = oc->next;
  if (oc->type == OC_INST && oc->data.inst.ins->opcode == MOVLW && !oc->pinned &&
      oc->data.inst.ins->operand[0].type == LITERAL_OP && ret && ret->type == OC_INST && !ret->pinned) {
    inst *r = ret->data.inst.ins;
    if (r->opcode == RETURN && r->operand[0].type == LITERAL_OP && r->operand[0].data.literal == 0) {
      // A relocated address byte would need its relocation on the RETLW:
      // such a MOVLW stays.
      r->opcode = RETLW;
      r->operand[0].data.literal = oc->data.inst.ins->operand[0].data.literal;
      remove_instruction_from_block(block, oc);
      return ret->next;
    }
  }
  return oc->next;
}

int s_peephole_optimizations(basic_block *block) {
  ocode *oc = block->bblock;
  while (oc)
    oc = s_peephole_at(block, oc);
  return 0;
}
