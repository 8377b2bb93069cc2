// Debugging dump of the master symbol list.
#include <cstdio>

#include "common/cerror.h"
#include "symbols/symtbl_internal.h"

// Writes one line per master-list record on the standard output.
void sym_dump_symtbl() {
  // The list exists only between sym_begin_module and a reset, so an earlier call stops here.
  KR_ASSERT(master_symbol_list != nullptr);
  for (void *slot = list_first(master_symbol_list); slot != nullptr; slot = list_next(slot)) {
    // Each slot holds a pointer to a record, not the record itself, hence the double indirection.
    const symbol_t *r = *static_cast<symbol_t **>(slot);
    long line = r->line;
    switch (r->type) {
    case SYM_LABEL:
      std::printf("%ld: label: %s\n", line, r->name);
      break;
    case VARIABLE:
      std::printf("%ld: var: %s\n", line, r->name);
      break;
    // A function's body block closes before sym_end_function, so its records run bf, bb, eb, ef.
    case SYM_BF:
      std::printf("%ld: bf\n", line);
      break;
    case SYM_EF:
      std::printf("%ld: ef\n", line);
      break;
    case SYM_FILE:
      std::printf(".file: %s\n", r->name);
      break;
    case SYM_BB:
      std::printf("%ld: bb\n", line);
      break;
    case SYM_EB:
      std::printf("%ld: eb\n", line);
      break;
    case SYM_SECTION:
      std::printf(".section: %s\n", r->name);
      break;
    default:
      // Flushing first keeps the lines already dumped ahead of the error when both streams share
      // one output.
      std::fflush(stdout);
      std::fprintf(stderr, "unexpected symbol table entry: %d\n", static_cast<int>(r->type));
      KR_ASSERT(!"unexpected symbol table entry");
    }
  }
  std::fflush(stdout);
}
