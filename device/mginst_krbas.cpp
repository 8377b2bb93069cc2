// Instruction words of the KRBAS family (baseline core, 12-bit words; bits
// 15..12 belong to no pattern). The pattern table and the descriptions are
// generated from the family's section of device/mginst.insn.
#include "device/mginst_family.h"

#include "device/mginst_desc.h"

MG_DEFINE_TABLE_FAMILY(KRBAS)
MG_DEFINE_DESC_FAMILY(KRBAS)
MG_DEFINE_PLAIN_FAMILY(KRBAS)
