// The reset of the whole module state between unit tests, over every part
// of the symbol tables.
#include "symbols/symtbl_internal.h"

// Forgets the whole module state so that sym_begin_module may run again.
void sym_reset_for_tests() {
  sym_scopes_reset();
  sym_sections_reset();
  sym_master_reset();
  sym_generated_reset();
}
