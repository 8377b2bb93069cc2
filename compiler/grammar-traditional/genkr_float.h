// The action families of this grammar's floating-point operations, which its rule lines name.
#pragma once

#include <cstdint>

#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// The kids' code in the row's order, the operands into A and B, the call
// and what the row does after it.
int tfl_float(pcodell_t *p, int rule);
// The four bytes of the node's float constant into A or B, each in its
// shortest store.
int tfl_float_constant(pcodell_t *p, symbol_t *reg);
