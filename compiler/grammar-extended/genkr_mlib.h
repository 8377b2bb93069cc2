// The support-library rules: operands pushed on the software stack (the
// marg classes), a routine called on them, and its result taken off the
// stack into W, a variable or a frame slot, or dropped; and the compound
// assignments and float steps that push a variable above its right operand
// (or 1.0), call the routine and pop the result back into the variable.
// Every push, pop and library call is followed by its stack-usage record,
// the float conversions' calls apart. Each rule is one row of this table,
// handed to `ml_action`.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// What a support-library rule does.
enum class ml : uint8_t {
  push,           // kid 0's `width`-byte value, lying `from`, pushed low byte first
  push_address,   // the 16-bit address FSR2 + k of kid 0's frame slot k pushed
  zero_extend,    // kid 0 already pushed; `width` zero bytes pushed above it
  discard,        // the `width` bytes on top dropped
  to_w,           // the byte on top popped into W
  to_memory,      // the `width` bytes on top popped into the own target
  to_frame,       // the 2 bytes on top popped into the own frame slot
  call,           // kid 1 pushed, then kid 0, then the routine called (with a call record)
  convert,        // kid 0 pushed, then the conversion routine called (no record)
  float_test,     // kid 0 pushed, 0.0 pushed, the equality routine called, its answer inverted
  assign,         // x op= y: kid 1 pushed y; kid 0's `width`-byte x, lying `from`,
                  // pushed above it, the routine called, its result popped back
                  // into x, which the own record then describes
  step,           // a float x stepped by 1.0: 1.0 pushed, then x (kid 0, lying
                  // `from`), the routine called, the result popped back into x,
                  // which the own record then describes
  step_statement, // the same as a statement: the own record keeps no place
  step_keep_old,  // the same, x's old bytes first copied into the own target
};

// One support-library rule: its recipe, the bytes it pushes or pops, where
// a pushed value or an assigned variable lies (access, banked, frame, fsr0,
// tblptr, w or a constant), and the routine it calls (the address of its symbol
// global).
struct ml_shape {
  ml recipe;
  int32_t width = 0;
  move_side from = {}; // {} for the recipes that take no kid's place
  symbol_t *const *routine = nullptr;
};

// The pass-2 action of a support-library rule.
int ml_action(pcodell_t *node, const ml_shape &shape);
