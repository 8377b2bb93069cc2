// The 16-bit compound assignments x op= y: x += y, x &= y, x |= y, x ^= y
// (I_cop16A, the sub-operator saying which) and x -= y (I_SUB16A). Each
// rule line gives its row: where the object lies (access or banked RAM, a
// frame slot, behind FSR0 or TBLPTR) and where the operand lies. Most rows
// are one call of the 16-bit compound-assignment helpers;
// an operand or an object in the stack frame, and the operands that only W
// holds or that were pushed on the software stack, have recipes of their
// own. The low byte is handled first, so that a carry or borrow runs up.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "codegen/operand.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// The byte operation of a compound assignment of several bytes: OP0 on
// byte 0 (ADDWF, ANDWF, IORWF, XORWF by the sub-operator, SUBWF for a
// subtraction), OP1 on the bytes above (ADDWFC and SUBWFB take the carry or
// borrow of the byte below).
struct assign_op {
  bool sub;
  uint32_t cop;
  int32_t line;
  const char *file;
  // OPi on the file register sym+off with destination `dest` (0 W, 1 F).
  ocode *on(int32_t i, symbol_t *sym, int32_t off, int32_t dest) const;
  // OPi on the frame byte [k].
  ocode *on_frame(int32_t i, int32_t k, int32_t dest) const;
};
// The byte operation of a compound-assignment node (I_cop16A ... I_SUB32A).
assign_op ga_assign_op(const pcodell_t *node);

// How a 16-bit compound assignment takes its operand beyond the operand's
// place.
enum class a16_form : uint8_t {
  plain,    // as its place says: access or banked RAM, a frame slot, the
            // bytes at FSR0 or TBLPTR, or a general constant (an integer or
            // an address)
  literal,  // constant: an integer constant (icnst)
  zero_ext, // w: the high byte 0 (wregZE)
  carry,    // w: the carry as bit 8 (wregC)
  sign_ext, // w: sign-extended (I_C8TO16S(wreg))
};

// The sub-operators a rule of I_cop16A serves (its action stops at a check
// when the node has another); I_SUB16A rules serve their one operator.
enum class a16_serves : uint8_t { all, add, logic };

// One rule of the family, as its rule line gives it: where the object
// (kid 0) lies: access or banked RAM (v16ram8, s16ram8, v16ram16 and the
// same through pram8 and pram16), a frame slot (v16stk_i, through pstk_i),
// the bytes at FSR0 (rv16fsr0) or at TBLPTR (rv16tblptr); where the operand
// (kid 1) lies, the two bytes pushed on the software stack (marg16) among
// them, popped here, and how it is taken.
struct compound16_row {
  okr_place object;
  okr_place operand;
  a16_form form = a16_form::plain;
  a16_serves serves = a16_serves::all;
};

// The pass-2 code of a rule of the family: its checks, the kids' code (the
// object's first, but the operand's first when the object lies behind a
// pointer, so that the pointer is loaded last), then the recipe; own
// location as the object's class says.
int ga_compound16(pcodell_t *node, const compound16_row &row);
