// The action families of this grammar's floating-point operations, which its rule lines name.
#pragma once

#include <cstdint>

#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// How a rule's operands reach A and B.
enum class tfl_form : uint8_t {
  ram_b,    // left in RAM (kid 0's location), right already in B
  a_slot,   // left already in A, right in the frame slot at k
  a_slot0,  // left already in A, right in the frame slot at 0
  ram_slot, // left in RAM, right in the frame slot at k
  zero_a,   // one operand already in A, tested against 0.0
  zero_ram, // one operand in RAM, tested against 0.0
};

// What follows the call.
enum class tfl_after : uint8_t {
  none,    // the result stays in A
  target,  // the result is also copied into the own target T
  compare, // XORLW 1: Z set when the routine answered 1
};

// One rule of the family: how its operands reach A and B, the routine it
// calls and what follows the call.
struct tfl_row {
  tfl_form form;
  symbol_t **routine;
  tfl_after after;
};

// The kids' code in the row's order, the operands into A and B, the call
// and what the row does after it.
int tfl_float(pcodell_t *p, const tfl_row &row);
// The four bytes of the node's float constant into A or B, each in its
// shortest store.
int tfl_float_constant(pcodell_t *p, symbol_t *reg);
