// The action families of this grammar's 24-bit arithmetic through the support
// library, which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// kid 0 op kid 1 into the target: the other operand's code, then the
// library value's, then the three bytes through W.
int ta24_with_library_value(pcodell_t *p, int rule);
