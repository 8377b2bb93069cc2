// Pragma lines. Minimal form until the pragmas are built: the rest of the
// line is skipped and no pragma reaches the parser.
#include "cparse.h"
#include "directive.h"
#include "scan.h"

int pragma_directive(semval_t *record) {
  (void)record;
  while (!match(T_NEWLINE) && yylookahead != -1) {
    scan_release_value(yylookahead, &yylval);
    advance();
  }
  resetlookahead();
  return 0;
}
