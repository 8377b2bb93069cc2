// Instruction words of the KRENH family (enhanced core, 16-bit words), the
// compilers' target. Two-word instructions carry an operand in a WORD2
// second word; the extended instruction set's types count only with the
// extended flag. The pattern table and the descriptions are generated from
// the family's section of device/mginst.insn.
#include "device/mginst_family.h"

#include "device/mginst_desc.h"

MG_DEFINE_TABLE_FAMILY(KRENH)
MG_DEFINE_DESC_FAMILY(KRENH)

// 1 when the word decodes; an extended-set word only with the flag.
int isOpcodeValid_KRENH(uint16_t word, int extended) {
  const MgPattern *p = mgMatch(mg_table_KRENH, word);
  return p != nullptr && (!p->extended || extended) ? 1 : 0;
}

// Looks a mnemonic up; the extended set's mnemonics only with the flag.
int mnemonic2type_KRENH(const char *mnemonic, InstType *type, int extended) {
  return mgLookup(mg_table_KRENH, mnemonic, type, extended);
}
