// The action families of this grammar's floating-point operations, which its rule lines name.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_frame.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// How the left operand reaches A: copied from its RAM location after the
// kids' code, or left there by its own code, which then comes last.
enum class tfl_a : uint8_t { loaded, given };

// What follows the call.
enum class tfl_after : uint8_t {
  none,    // the result stays in A
  target,  // the result is also copied into the own target T
  compare, // XORLW 1: Z set when the routine answered 1
};

// One rule of the family: how the left operand reaches A, where the right
// operand lies (already in B, at the access place of the library's B
// group; a frame slot copied into B by its reach; the constant 0.0 of a
// test against zero), the routine it calls and what follows the call.
struct tfl_row {
  tfl_a a;
  gt_where b;
  symbol_t **routine;
  tfl_after after;
};

// The kids' code in the row's order, the operands into A and B, the call
// and what the row does after it.
int tfl_float(pcodell_t *p, const tfl_row &row);
// The four bytes of the node's float constant into A or B, each in its
// shortest store.
int tfl_float_constant(pcodell_t *p, symbol_t *reg);
