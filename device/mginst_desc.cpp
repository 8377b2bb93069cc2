// Lookup in the generated instruction descriptions.
#include "device/mginst_desc.h"

const MgInstDesc *mgDescOf(InstType type, InstSet family) {
  if (family != _KRENH || type > MG_LAST_INST_TYPE || mg_desc_KRENH_index[type] < 0)
    return nullptr;
  return &mg_desc_KRENH[mg_desc_KRENH_index[type]];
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
  return (effects & ~MG_FX_D) | (d == 0 ? MG_FX_W : MG_FX_F);
}
