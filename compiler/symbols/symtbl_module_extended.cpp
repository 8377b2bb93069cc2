// What the extended build's symbol tables do their own way: no sections
// before the default ones, tmpdata sections without the access attribute,
// and far temporaries.
#include "symbols/symtbl_internal.h"

// The extended build has no sections of its own.
void sym_enter_mode_sections() {}

// Tmpdata sections are banked.
int sym_tmpdata_access() { return 0; }

// Temporaries lie in banked data memory.
uint32_t sym_temp_range() { return FAR_RANGE; }
