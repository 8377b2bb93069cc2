// Instruction words of the KRMID family (mid-range core, 14-bit words; bits
// 15..14 belong to no pattern). The pattern table and the descriptions are
// generated from the family's section of device/mginst.insn.
#include "device/mginst_family.h"

#include "device/mginst_desc.h"

MG_DEFINE_TABLE_FAMILY(KRMID)
MG_DEFINE_DESC_FAMILY(KRMID)
MG_DEFINE_PLAIN_FAMILY(KRMID)
