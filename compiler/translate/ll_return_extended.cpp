// The extended build's return node: it carries the parameter frame size.
#include "translate/llbuild.h"

// A return of the value (none: null) with the label, its size and the
// parameter frame size.
pcodell_t *ll_return_statement(pcodell_t *value, int32_t param_size, symbol_t *label, int32_t line,
                               const char *file) {
  pcodell_t *node = ll_return_node(value, label, line, file);
  node->data.jmp.param_size = param_size;
  return node;
}
