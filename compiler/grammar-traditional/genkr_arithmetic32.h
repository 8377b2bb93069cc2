// The action families of this grammar's 32-bit arithmetic through the support
// library, which its rule lines name.
#pragma once

#include <cstdint>

#include "symbols/symtbl.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// The other operand (the other kid, lying at `other`: in the access bank,
// in a bank or at FSR0) combined into the temporary in place, byte by byte
// (with carry for an addition): the other operand's code first, unless it
// is the value at FSR0, whose code comes last so that FSR0 is loaded right
// before its use. The own location is the temporary's.
int ta32_into_temporary(pcodell_t *p, int temporary_kid, okr_place other);
// The four bytes at TBLPTR combined with the constant into the target,
// each read into TABLAT (TBLPTR stepped on after all but the last): the
// constant's code, then the TBLPTR load's.
int ta32_table_with_constant(pcodell_t *p);
// A rule with a general constant: the operand computed into one group, the
// constant loaded into the other, and the routine called.
struct ta32_row {
  symbol_t *const *routine;
  int8_t constant_kid;
  lib_group result;
  int8_t result_n; // the register count that picks the result's first register
};

// The constant's code, then the operand's, computed into its group; the
// general constant into the other group and the call. The own location
// names the result's first register.
int ta32_with_general_constant(pcodell_t *p, const ta32_row &row);
// A signed remainder of the dividend computed into __AARGB3 by an integer
// constant: the constant into __BARGB3, the call, and, the sign of the
// divisor being known, the remainder negated for a negative constant.
int ta32_signed_remainder_by_constant(pcodell_t *p);
// Pass 0 or 1: kid k computes its value into the library group's first
// 32-bit register.
int ta32_into_group(int k, symbol_t *reg);
