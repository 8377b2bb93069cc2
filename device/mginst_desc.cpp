// Lookup in the generated instruction descriptions.
#include "device/mginst_desc.h"

#include "device/mg_assert.h"
#include "device/mginst_family.h"

// Holds the per-family description and index tables, subscripted by family number with slot 0 null
// because families start at 1, and answers questions from a description's three operand slots.
const MgInstDesc *const mg_desc_families[_KRMEX + 1] = {nullptr,       mg_desc_KRMID, mg_desc_KRHIG,
                                                        mg_desc_KRBAS, mg_desc_KRENH, mg_desc_KRMEX};
const int16_t *const mg_desc_indexes[_KRMEX + 1] = {nullptr,
                                                    mg_desc_KRMID_index,
                                                    mg_desc_KRHIG_index,
                                                    mg_desc_KRBAS_index,
                                                    mg_desc_KRENH_index,
                                                    mg_desc_KRMEX_index};

const MgInstDesc &mgDescChecked(InstType type, InstSet family) {
  const MgInstDesc *desc = mgDescOf(type, family);
  MG_ASSERT(desc != nullptr);
  return *desc;
}

int mgDescOperandIndex(const MgInstDesc *desc, MgRole role) {
  for (int i = 0; i < 3; ++i)
    if (desc->op[i].role == role)
      return i;
  return -1;
}

MgEffects mgDescResolveDest(MgEffects effects, int d) {
  if (!(effects & MG_FX_D))
    return effects;
  // The placeholder flag gives way to the real destination: d of 0 means W, any other value F; the
  // other effects stay.
  return (effects & ~MG_FX_D) | (d == 0 ? MG_FX_W : MG_FX_F);
}

// Counts operands from 1, unlike mgDescOperandIndex, which counts from 0: a flag on op[1] gives 2,
// and none gives -1.
int mgDescWord2Arg(const MgInstDesc &desc) {
  for (int i = 0; i < 3; ++i)
    if (desc.op[i].word2)
      return i + 1;
  return -1;
}
