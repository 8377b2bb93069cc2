// The 16-bit subtraction (I_SUB16: left minus right, modulo 65536) into a
// word of data memory or a stack-frame slot. Each rule line gives its row:
// the classes of its result and of its two operands (as its nonterminals
// name them), the shape of its code, the order of its kids' code, the
// places it selects banks for, and whether it has an in-place form and the
// guard of an FSR0L target. One emitter per shape reads the row, checks
// what the rule was chosen for before it emits anything, and builds the
// code low byte first, the high byte taking the borrow of the low one.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_cop16.h"
#include "translate/pcodell.h"

// The code a rule emits after its kids' code (the emitters are listed in
// this order).
enum class s16_shape : uint8_t {
  w_sub = 1,     // the subtrahend loaded into W, the minuend named: SUBWF, SUBWFB
  swapped_high,  // two banked words: the high byte with the roles swapped (SUBFWB)
  wze_minuend,   // a byte in W, high byte 0, minus the subtrahend (SUBFWB twice)
  const_minuend, // a constant minus the subtrahend (SUBLW, then SUBFWB)
  minus_one,     // the minuend minus the constant 1 (DECF, then SUBWFB of 0)
  in_target,     // an operand computed into the target: the rest done there
  carry_sub,     // a 9-bit subtrahend in W and C: its carry made a byte first
  carry_minuend, // a 9-bit minuend in W and C: its carry made a byte first
};
// A pushed operand's low byte is reached through W (PLUSW1), so it cannot
// be named while W holds the other operand; its place decides the
// sequence: against W (the shapes of W) the W side is stored into the slot
// first; a pushed minuend of w_sub is loaded into W and the subtrahend
// taken from it by SUBFWB, or, the subtrahend a constant, the pushed high
// byte is popped first. A pushed subtrahend keeps its shape, as does a
// pushed minuend less the leaf 1.

// The places a rule selects banks for.
enum class s16_bank : uint8_t {
  none,      // nothing banked
  left,      // one BANKSEL of the minuend, first
  right,     // one BANKSEL of the subtrahend, first
  target,    // one BANKSEL of the target, first
  each,      // a BANKSEL of a banked place's base before each access to it
  each_high, // `each`, the minuend's (subtrahend's for `swapped_high`) high
             // byte selected by its own address before the high byte's
             // subtraction
  left_load, // the minuend selected before each load of the subtrahend,
             // the target before each store
};

// One rule of the family, as its rule line gives it.
struct sub16_row {
  c16_side result, left, right; // where "result: I_SUB16(left,right)" lie
  s16_shape shape;
  c16_join join = c16_join::k0_k1; // k1_k0: the subtrahend's code first
  s16_bank bank = s16_bank::none;
  bool in_place = false; // works on the minuend (subtrahend: wregC minuend) when it is the target
  bool guard = false;    // an FSR0L target waits until the operand at FSR0 is read
};

// The pass-2 code of a rule of the family: its checks, the kids' code in
// the row's order, then the shape's instructions, all into own `ilist`.
int ga_sub16(pcodell_t *node, const sub16_row &row);
