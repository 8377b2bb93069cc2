// Pragmas met in the tree and the end of the translation unit.
#include "common/cerror.h"
#include "front/pragma.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

// The statement of a pragma: a section statement for a section or
// temporary-data pragma; the other kinds are settled elsewhere and leave a
// no-operation statement.
pcodell_t *trnPragma(const semval_t &record, int32_t line, const char *file) {
  switch (record.w[PRAGMA_W_KIND]) {
  case PRAGMA_SECTION:
  case PRAGMA_TMPDATA:
    return ll_pragma(record, line, file);
  default:
    return ll_nop_statement(line, file);
  }
}

// The end of the translation unit.
stmt *trnPostProcess(stmt *list) { return list; }
