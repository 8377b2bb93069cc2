// The action families of this grammar's floating-point increments and
// decrements, which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// Kid 0's code, then the row's form.
int tfli_float_step(pcodell_t *p, int rule);
