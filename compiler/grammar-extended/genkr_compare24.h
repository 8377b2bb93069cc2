// The 24-bit compares and tests: less-than and greater-than, unsigned and
// signed, equality and the test against 0, each rule one row (the operator
// and where each operand lies) read by one emitter.
//
// The ordered compares compute m - s over three bytes, low byte first, and
// leave the carry clear exactly when m < s (`bncarry`): for less-than m is
// the left operand, for greater-than the right one. Two memory operands go
// to the shared long compare; the other pairings are inline. A signed
// compare first decides operands of different signs by the sign of s alone
// (C := sign of s, then a branch over the subtraction when the signs
// differ). Equality leaves Z set when the operands are equal (`bzero`), the
// test leaves Z clear when the value is not 0 (`bnzero`). The compares with
// the constant 0 have short forms that yield the class their rule names.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// Where an operand of a 24-bit compare or test lies.
enum class c24 : uint8_t {
  ram8,    // v24ram8: access RAM at the record's location
  ram16,   // v24ram16: banked RAM at the record's location
  stk,     // v24stk_i: the stack frame at the record's frame index
  fsr0,    // rv24fsr0: at the address the kid's code left in FSR0
  tblptr,  // rv24tblptr: program memory at the address in TBLPTR
  icnst,   // an integer constant (the record's integer-constant word)
  gcnst,   // a general constant: an integer or an address
  marg,    // marg24: the three bytes last pushed on the software stack
  wreg_ze, // wregZE: W zero-extended
  wreg_sx, // I_C8TO24S(wreg): W sign-extended
  zero,    // the node's I_CNST24 leaf, which must be 0: no kid
  none,    // no second operand (the test)
};

// What the rule computes.
enum class c24_op : uint8_t { lt, gt, eq, tst };

// One rule: the operator, whether an ordered compare is signed, and where
// its left and right operands lie.
struct compare24_row {
  c24_op op;
  bool is_signed;
  c24 left;
  c24 right = c24::none;
};

// The pass-2 code of a 24-bit compare or test: the operands' code, then the
// compare of the row.
int gc_compare24(pcodell_t *node, const compare24_row &row);
