// The condition rules: jumps, conditional jumps, the flag classes and their
// chains, the jump class `logic` with `!`, `&&` and `||`, conditions stored as
// the value 0 or 1, the `||` chains of bytes ORed in W, the conditional
// expressions (`?:` of every width and as a statement), and the 8-bit
// equality compares and zero tests that produce the flag classes. Each rule
// is one row (what it does, which flag, how wide and where its result lies)
// read by one emitter, so that every rule's action is one line.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_operand.h"
#include "translate/pcodell.h"

// The flag a condition class keeps its outcome in, and which state is true.
enum class flag : uint8_t {
  carry,  // bcarry: C set
  ncarry, // bncarry: C clear
  zero,   // bzero: Z set
  nzero,  // bnzero: Z clear
};

// What a condition rule emits after its kid's code.
enum class cond_step : uint8_t {
  same,        // nothing: a test or negation of a flag class, a pass-through
  jump,        // no kid: a pseudo-branch to the node's target
  jump_if,     // the branch to the node's target taken when the flag says true
  jump_logic,  // the label of the kid's false label (the kid jumps to the target)
  toggle,      // BTG of the flag's bit: the opposite class of the same flag
  to_logic,    // one branch to one of the node's labels, chosen by its sense
  join,        // `&&`, `||`: the code left by pass 1, then the right operand's
  logic_value, // the two paths joined into W as 0 or 1, stored when width > 1
  flag_value,  // the flag stored as 0 or 1 into a 2- to 4-byte result
  lor_load,    // BANKSEL and MOVF of the byte that kid 0 addresses
  lor_or,      // BANKSEL and IORWF of the variable named by the right leaf
  select,      // ?: : the branch to the node's else label taken when the flag
               // says false, between the condition's code and the arms'
  arms,        // the arms of a ?: : the first, a branch to the node's end
               // label, the else label and the second
};

// One condition rule: its step, the flag it reads (jump_if, toggle,
// to_logic, flag_value, select), the bytes of its result (1 for W), and
// where a wider result lies: in the access bank or in a bank.
struct cond_row {
  cond_step step;
  flag reads = flag::zero;
  int32_t width = 1;
  okr_place result = okr_place::access;
};

// The pass-2 code of a condition rule.
int gc_condition(pcodell_t *node, const cond_row &row);

// What an 8-bit compare or test does to its operand.
enum class byte_test : uint8_t {
  equal_w,   // SUBWF x,W or SUBLW low(k): Z set when x equals W
  equal_one, // DECF x,W: Z set when x is 1
  nonzero,   // MOVF x,W or IORLW 0: Z clear when x is not 0
};

// Which kid holds x, and which child of the node is the constant 1.
enum class side : uint8_t { left, right };

// One 8-bit compare or test rule: its test, where x lies (in memory, W for
// a test, a general constant compared with W), which kid is x (for equal_w:
// the kid that is not in W), and for equal_one the child that is the
// constant.
struct byte_row {
  byte_test test;
  operand_at x;
  int32_t x_kid = 0;
  side constant = side::right;
};

// The pass-2 code of an 8-bit equality compare or zero test.
int gc_byte_test(pcodell_t *node, const byte_row &row);
