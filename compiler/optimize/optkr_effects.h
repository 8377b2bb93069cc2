// What the optimizer's passes make of the instruction description's
// effects: the registers they follow as bytes of a symbol, what an
// instruction writes as they see it, the FSR pair it names, and what an
// operand that names an indirect register does beside reaching its byte.
#pragma once

#include <cstdint>
#include <span>

#include "codegen/inst.h"
#include "common/cerror.h"
#include "device/mginst_desc.h"
#include "symbols/symtbl.h"

struct ocode;

// A register that the passes follow as `count` bytes of a symbol from
// offset 0.
struct opt_register_bytes {
  MgEffects effect;
  symbol_t *const *sym;
  int32_t count;
};

// BSR, PROD, TBLPTR, TABLAT and the return stack (its top, then its
// pointer), in this order.
std::span<const opt_register_bytes> opt_registers();

// What the instruction reads and writes as the passes follow it: a call's
// or a return's use and change of the return stack are left out, since the
// call stands for everything it uses and changes and a return ends its
// block. A destination bit that is not a literal is an internal error.
// In line: the passes ask them for every instruction of every round.
inline MgEffects opt_followed_effects(MgEffects effects, const MgInstDesc *desc) {
  if (desc->flow == MG_FLOW_CALL || desc->flow == MG_FLOW_RETURN)
    effects &= ~MG_FX_STK;
  return effects;
}
inline MgEffects opt_reads(const inst *ins, const MgInstDesc *desc) {
  return opt_followed_effects(ikr_reads(ins), desc);
}
inline MgEffects opt_writes(const inst *ins, const MgInstDesc *desc) {
  KR_ASSERT(desc->dest < 0 || ins->operand[desc->dest].type == LITERAL_OP);
  return opt_followed_effects(ikr_writes(ins), desc);
}

// The FSR pair (0 to 2) that the effects name, FSR0 to FSR2 themselves or
// the one that the instruction's fsr operand names, or -1.
int32_t opt_fsr_pair(const ocode *oc, const MgInstDesc *desc, MgEffects effects);

// What naming `sym` as a file operand or as a move's byte does beside
// reaching the byte, whatever the instruction does with that byte: INDFn
// and PLUSWn read FSRn, PLUSWn reads W as well; POSTINCn, POSTDECn and
// PREINCn read FSRn and write it. The FSR as MG_FX_FSR0 to MG_FX_FSR2; 0
// for any other symbol and for null.
// In line, as opt_indirect_pair: the passes ask them of most operands, and
// only the indirect registers' own records are marked `indirect`.
MgEffects opt_indirect_reads(const symbol_t *sym);
MgEffects opt_indirect_writes(const symbol_t *sym);
inline MgEffects opt_operand_reads(const symbol_t *sym) {
  return sym != nullptr && sym->indirect ? opt_indirect_reads(sym) : 0;
}
inline MgEffects opt_operand_writes(const symbol_t *sym) {
  return sym != nullptr && sym->indirect ? opt_indirect_writes(sym) : 0;
}

// The FSR pair (0 to 2) that the indirect register `sym` reaches through,
// or -1 for any other symbol and for null.
int32_t opt_indirect_pair_of(const symbol_t *sym);
inline int32_t opt_indirect_pair(const symbol_t *sym) {
  return sym != nullptr && sym->indirect ? opt_indirect_pair_of(sym) : -1;
}

// The low byte register of the FSR pair n (0 to 2), which the passes follow
// as the pair's two bytes.
symbol_t *opt_fsr_low(int32_t n);
