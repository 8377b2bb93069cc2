// The toy grammar's action family and hooks, which its rule lines name.
#pragma once

#include "translate/pcodell.h"

enum class toy_side { left, right };

struct toy_row {
  toy_side side;
  bool twice = false;
};

// Counts `n` (twice when the row says so) into toy_actions_run, and 1000
// more for the right side.
int toy_count(pcodell_t *node, int n, const toy_row &row);

// The hooks of rules 5 (pass 2) and 9 (pass 0): they count 5 and 900.
int toy_add_registers(pcodell_t *node);
int toy_store_first(pcodell_t *node);
