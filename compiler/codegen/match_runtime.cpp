// Grammar-independent pieces of the instruction-selection matcher: its error
// exit, pattern paths and the kids of a rule.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "codegen/match.h"
#include "codegen/match_engine.h"
#include "common/cerror.h"

// Prints the matcher's error and ends the process with status 1, without the
// clean-up of the abort point.
void fatal(const char *name, const char *format, ...) {
  va_list args;
  va_start(args, format);
  if (std::strncmp(format, "Bad terminal", 12) == 0) {
    int op = va_arg(args, int);
    const char *op_name = op >= 100 && op <= 379 ? pcodell_get_opcode_name(op) : nullptr;
    if (op_name != nullptr)
      std::printf("Bad terminal %s\n", op_name);
    else
      std::printf("Bad terminal %d\n", op);
  } else {
    std::vprintf(format, args);
    std::putchar('\n');
  }
  va_end(args);
  std::fflush(stdout);
  cerror_abrupt_end();
  std::_Exit(1);
}

// Follows the rule's kid shape from the node into kids[0..2].
void match_kids(const match_grammar &g, pcodell_t *node, int rule, pcodell_t **kids) {
  if (node == nullptr)
    fatal("_kids", "Null tree\n");
  if (kids == nullptr)
    fatal("_kids", "Null kids\n");
  if (rule < 1 || rule > g.rule_count)
    fatal("_kids", "Bad rule number %d\n", rule);
  const uint8_t *shape = g.shapes[g.rule_shape[rule]];
  for (int k = 0; k < 3 && shape[k] != 0; ++k)
    kids[k] = match_at(node, shape[k]);
}
