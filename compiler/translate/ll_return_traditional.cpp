// The traditional build's return node: the return label and the value's
// size, no parameter frame size.
#include "translate/llbuild.h"

// A return of the value (none: null) with the label and its size.
pcodell_t *ll_return_statement(pcodell_t *value, symbol_t *label, int32_t line, const char *file) {
  return ll_return_node(value, label, line, file);
}
