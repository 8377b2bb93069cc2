// Lookup in the generated instruction descriptions.
#include "device/mginst_desc.h"

const MgInstDesc *mgDescOf(InstType type, InstSet family) {
  if (family != _KRENH)
    return nullptr;
  for (size_t i = 0; i < mg_desc_KRENH_count; ++i)
    if (mg_desc_KRENH[i].type == type)
      return &mg_desc_KRENH[i];
  return nullptr;
}
