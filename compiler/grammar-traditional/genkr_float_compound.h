// The action families of this grammar's floating-point compound assignments,
// which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// The cell of a rule.
int tflc_cell(pcodell_t *node, int rule);
