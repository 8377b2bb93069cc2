// Calls and arguments in the extended build: every argument is pushed on
// the software stack, and no call graph is recorded.
#include "translate/llbuild.h"
#include "translate/trn_decl.h"

// The push of the argument by its size.
pcodell_t *trn_pass_argument(pcodell_t *value, const param_t *, const pcodell_t *, int32_t line,
                             const char *file) {
  return ll_arg(value, 0, line, file);
}

// Every argument is pushed: the list keeps its order.
pcodell_t *trn_order_arguments(pcodell_t *args, int32_t, const char *) { return args; }

// The extended build keeps no call lists.
void trn_record_call(const pcodell_t *) {}
