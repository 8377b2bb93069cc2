// Lookup in the generated instruction descriptions.
#include "device/mginst_desc.h"

const MgInstDesc *mgDescOf(InstType type, InstSet family) {
  if (family != _KRENH || type > MG_LAST_INST_TYPE || mg_desc_KRENH_index[type] < 0)
    return nullptr;
  return &mg_desc_KRENH[mg_desc_KRENH_index[type]];
}
