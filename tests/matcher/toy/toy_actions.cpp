// Two rule actions of the toy grammar, so that the action tables hold written
// actions beside the stubs, and the family that two rule lines name. Each
// records that it ran.
#include "toy/toy_actions.h"

#include "codegen/match.h"

int toy_actions_run = 0;

int toy_count(pcodell_t *, int n, const toy_row &row) {
  toy_actions_run += n + (row.twice ? n : 0) + (row.side == toy_side::right ? 1000 : 0);
  return 0;
}

int _action_2_rule_5(pcodell_t *node) {
  toy_actions_run += 5;
  return 0;
}

int _action_0_rule_9(pcodell_t *node) {
  toy_actions_run += 900;
  return 0;
}

// A declaration alone is not a written action.
int _action_2_rule_6(pcodell_t *node);
