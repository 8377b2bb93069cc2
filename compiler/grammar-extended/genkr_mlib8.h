// x /= y and x %= y on a byte or on a field of several bits, through a
// support-library routine: y pushed by the right operand's code, x's value
// (a field's extracted and, when the field is signed, sign-extended) pushed
// above it, the routine called, and its one-byte result taken off the stack
// and stored back into x (a field's cut to its width and merged into its
// byte). One push, one call and one pop record each. Each rule is one row
// read by one emitter.
#pragma once

#include <cstdint>

#include "symbols/symtbl.h"
#include "translate/pcodell.h"


// Where x lies.
enum class div8_place : uint8_t {
  named,        // a byte at a known address (access or banked RAM)
  frame,        // a byte of the stack frame
  fsr0,         // the byte FSR0 addresses
  tblptr,       // the program-memory byte TBLPTR addresses
  field_access, // a field in access RAM
  field_banked, // a field in banked RAM
  field_fsr0,   // a field in the byte FSR0 addresses
  field_tblptr, // a field in the program-memory byte TBLPTR addresses
};

// One rule: where x lies and the routine (the address of its symbol
// global).
struct div8_row {
  div8_place place;
  symbol_t *const *routine;
};

// The pass-2 code of an 8-bit division or remainder assignment.
int ml8_assign(pcodell_t *node, const div8_row &row);
