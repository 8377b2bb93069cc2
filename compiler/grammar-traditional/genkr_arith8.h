// The action families of this grammar's 8-bit arithmetic (add, subtract,
// multiply, divide, remainder, step), which its rule lines name.
#pragma once

#include <cstdint>

#include "codegen/inst.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// What a rule does with its operands.
enum class ta8_op : uint8_t {
  cop,     // the node's sub-operator (ADDWF, ANDWF, IORWF, XORWF)
  w_minus, // W minus the slot: BSF C; SUBFWB
  minus_w, // the slot minus W: SUBWF
  mul,     // MULWF, the low byte of the product in PRODL
};

// W with a frame operand: the operation, the slot's kid, and where the
// slot lies: at the frame base (INDF2), or reached by its index and then
// through the software stack.
struct ta8_w_row {
  ta8_op op;
  int8_t slot_kid;
  gt_where slot;
};

// W combined with a frame byte, the result in W (or the product in PRODL).
int ta8_with_w(pcodell_t *p, const ta8_w_row &row);
// The operator a constant rule serves: a sub-operator of I_cop8, or the
// operator of the node itself.
constexpr int32_t kNodeOperator = -1;

// A rule with a constant operand: the sub-operator it serves (kNodeOperator
// for subtraction, multiplication and division), the constant's low byte,
// whether the constant is the left operand, and (for the one-instruction
// forms) the instruction on the slot with W as destination, where the slot
// lies (at the frame base, or reached by its index) and whether W is
// negated afterwards. An identity has no instruction.
struct ta8_constant_row {
  int32_t cop;
  uint8_t constant;
  bool constant_first;
  InstType ins; // NOP: an identity
  gt_where slot;
  bool negate_w;
};

// An identity or a one-instruction form with a constant. The rule serves
// one operator and one constant only; any other tree reaching it is an
// internal error, since the code would ignore the constant.
int ta8_with_constant(pcodell_t *p, const ta8_constant_row &row);
// A remainder by 1 (signed also by -1): the constant 0, the operand's code
// kept.
int ta8_remainder_by_one(pcodell_t *p, bool is_signed);
// The operand that the library call does not find loaded lies at the
// kid's location (in the access bank, or in a bank), in a frame slot (at
// the base, INDF2; or indexed, MOVLW and PLUSW2), at FSR0, or in program
// memory at TBLPTR: the action reads that byte, or the kid's code has read
// it into TABLAT already.
enum class ta8_table : uint8_t { read, loaded };

// A division or unsigned remainder: the routine, and the operand the
// action moves, kid 0 into __AARGB0 (the other kid loaded __BARGB0) or
// kid 1 into __BARGB0 (kid 0 loaded __AARGB0).
struct ta8_divide_row {
  bool is_signed;
  int8_t moved_kid;
  gt_where where;
};

// A division or unsigned remainder through the library: the kid that is
// moved joins first, the kid that loaded its register last; the quotient
// stays in __AARGB0, the remainder in __REMB0.
int ta8_divide(pcodell_t *p, const ta8_divide_row &row);
// A signed remainder by a variable: where the dividend lies (kid 0; left at
// its default when kid 0 is already in __AARGB0) and where the divisor lies
// (kid 1), and for one in program memory whether it is in TABLAT already.
struct ta8_remainder_row {
  bool dividend_loaded;
  gt_where dividend;
  gt_where divisor;
  ta8_table table = ta8_table::read;
};

// A signed remainder by a variable: the library leaves the remainder of the
// magnitudes with the quotient's sign in __REMB0, which is negated when
// the divisor is negative; its bit 7 is tested where the divisor still lies
// after the call.
int ta8_signed_remainder(pcodell_t *p, const ta8_remainder_row &row);
// A signed remainder by a constant: the divisor stored into __BARGB0 and,
// for a negative one, the remainder always negated.
int ta8_signed_remainder_by_constant(pcodell_t *p, bool negative);
// What an increment or decrement of a slot leaves: nothing, the old value
// in W, or the slot itself as the result.
enum class ta8_step_result : uint8_t { none, old_in_w, slot };

// A step: which, where the slot lies (at the frame base, or reached by its
// index), and what it leaves.
struct ta8_step_row {
  bool decrement;
  gt_where slot;
  ta8_step_result result;
};

// An increment or decrement of a frame slot in place; a post-step whose
// value is used leaves the old value in W (through PRODL when the slot
// needs its MOVLW).
int ta8_step(pcodell_t *p, const ta8_step_row &row);
