// Instruction words of the KRHIG family (high-end core, 16-bit words). The
// pattern table and the descriptions are generated from the family's
// section of device/mginst.insn.
#include "device/mginst_family.h"

#include "device/mginst_desc.h"

MG_DEFINE_TABLE_FAMILY(KRHIG)
MG_DEFINE_DESC_FAMILY(KRHIG)
MG_DEFINE_PLAIN_FAMILY(KRHIG)
