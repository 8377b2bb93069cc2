// The toy grammar's family, which two rule lines name, and its two hooks, so
// that the action tables hold written actions beside the stubs. Each records
// that it ran.
#include "toy/toy_actions.h"

#include "codegen/match.h"

int toy_actions_run = 0;

int toy_count(pcodell_t *, int n, const toy_row &row) {
  toy_actions_run += n + (row.twice ? n : 0) + (row.side == toy_side::right ? 1000 : 0);
  return 0;
}

int toy_add_registers(pcodell_t *) {
  toy_actions_run += 5;
  return 0;
}

int toy_store_first(pcodell_t *) {
  toy_actions_run += 900;
  return 0;
}
