// The action families of this grammar's 8-bit shifts, which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// The action of one rule.
int tsh8_shift8(pcodell_t *p, int rule);
