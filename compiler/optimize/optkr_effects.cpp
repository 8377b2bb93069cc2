// What the optimizer's passes make of the instruction description's effects.
#include "optimize/optkr_effects.h"

#include "codegen/genkr.h"
#include "codegen/ocode.h"
#include "common/cerror.h"
#include "optimize/optkr_avail.h"

std::span<const opt_register_bytes> opt_registers() {
  // The registers' records are made at start-up; the table holds where
  // they are kept.
  static const opt_register_bytes rows[] = {
      {MG_FX_BSR, &BSRsym, 1},       {MG_FX_PROD, &PRODLsym, 2}, {MG_FX_TBLPTR, &TBLPTRLsym, 3},
      {MG_FX_TABLAT, &TABLATsym, 1}, {MG_FX_STK, &TOSsym, 3},    {MG_FX_STK, &STKPTRsym, 1},
  };
  return rows;
}

// The effects without the return stack's for a call or a return.
static MgEffects s_followed(MgEffects effects, const MgInstDesc *desc) {
  if (desc->flow == MG_FLOW_CALL || desc->flow == MG_FLOW_RETURN)
    effects &= ~MG_FX_STK;
  return effects;
}

MgEffects opt_reads(const inst *ins, const MgInstDesc *desc) { return s_followed(ikr_reads(ins), desc); }

MgEffects opt_writes(const inst *ins, const MgInstDesc *desc) {
  int d = mgDescOperandIndex(desc, MG_ROLE_DEST);
  KR_ASSERT(d < 0 || ins->operand[d].type == LITERAL_OP);
  return s_followed(ikr_writes(ins), desc);
}

int32_t opt_fsr_pair(const ocode *oc, const MgInstDesc *desc, MgEffects effects) {
  if (effects & MG_FX_FSRN)
    return opt_fsr_number(oc, mgDescOperandIndex(desc, MG_ROLE_FSR));
  const MgEffects pairs[] = {MG_FX_FSR0, MG_FX_FSR1, MG_FX_FSR2};
  for (int32_t n = 0; n < 3; n++)
    if (effects & pairs[n])
      return n;
  return -1;
}
