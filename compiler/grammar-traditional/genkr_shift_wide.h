// The action families of this grammar's 24- and 32-bit shifts, which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// The action of one rule.
int tshw_shift_wide(pcodell_t *p, int rule);
