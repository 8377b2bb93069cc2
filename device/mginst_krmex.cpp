// Instruction words of the KRMEX family (enhanced mid-range core, 14-bit
// words; bits 15..14 belong to no pattern). LSLF, LSRF, ASRF, SUBWFB and
// ADDWFC have the destination bit as operand 1 and the file address as
// operand 2, the reverse of the family's other byte instructions. The
// pattern table and the descriptions are generated from the family's
// section of device/mginst.insn.
#include "device/mginst_family.h"

#include "device/mginst_desc.h"

MG_DEFINE_TABLE_FAMILY(KRMEX)
MG_DEFINE_DESC_FAMILY(KRMEX)
MG_DEFINE_PLAIN_FAMILY(KRMEX)
