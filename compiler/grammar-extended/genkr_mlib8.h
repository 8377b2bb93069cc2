// x /= y and x %= y on a byte or on a field of several bits, through a
// support-library routine: y pushed by the right operand's code, x's value
// (a field's extracted and, when the field is signed, sign-extended) pushed
// above it, the routine called, and its one-byte result taken off the stack
// and stored back into x (a field's cut to its width and merged into its
// byte). One push, one call and one pop record each. Each rule is one row
// read by one emitter.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// One rule: where x lies (access or banked RAM, the stack frame, the byte
// FSR0 or TBLPTR addresses), the routine (the address of its symbol
// global), and whether x is a field of that byte rather than the byte.
struct div8_row {
  move_side object;
  symbol_t *const *routine;
  bool field = false;
};

// The pass-2 code of an 8-bit division or remainder assignment.
int ml8_assign(pcodell_t *node, const div8_row &row);
