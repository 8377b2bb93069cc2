// The 24- and 32-bit compares and tests: less-than and greater-than,
// unsigned and signed, equality and the test against 0, each rule one row
// (the operator, the width, where each operand lies) read by one emitter.
//
// The ordered compares compute m - s over the n bytes, low byte first, and
// leave the carry clear exactly when m < s (`bncarry`): for less-than m is
// the left operand, for greater-than the right one. Two memory operands go
// to the shared long compare (and, at 32 bits, a memory operand and an
// integer constant to its constant forms); the other pairings are inline.
// A signed compare first decides operands of different signs by the sign of
// s alone (C := sign of s, then a branch over the subtraction when the signs
// differ). Equality leaves Z set when the operands are equal (`bzero`), the
// test leaves Z clear when the value is not 0 (`bnzero`). The compares with
// the constant 0 have short forms that yield the class their rule names.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// Where an operand of a 24- or 32-bit compare or test lies.
enum class cwide : uint8_t {
  ram8,    // v24ram8, v32ram8: access RAM at the record's location
  ram16,   // v24ram16, v32ram16: banked RAM at the record's location
  sreg,    // s32ram8: special registers in access RAM (their code comes last)
  stk,     // v24stk_i, v32stk_i: the stack frame at the record's frame index
  fsr0,    // rv24fsr0, rv32fsr0: at the address the kid's code left in FSR0
  tblptr,  // rv24tblptr, rv32tblptr: program memory at the address in TBLPTR
  icnst,   // an integer constant (the record's integer-constant word)
  gcnst,   // a general constant: an integer or an address
  marg,    // marg24, marg32: the bytes last pushed on the software stack
  wreg_ze, // wregZE: W zero-extended
  wreg_sx, // I_C8TO24S(wreg), I_C8TO32S(wreg): W sign-extended
  zero,    // the node's I_CNST24 or I_CNST32 leaf, which must be 0: no kid
  none,    // no second operand (the test)
};

// What the rule computes.
enum class wide_op : uint8_t { lt, gt, eq, tst };

// Where a rule's sequence departs from the plain one.
enum class wide_order : uint8_t {
  plain,
  kid1_first,   // an equality hands kid 1 to the shared compare as its first operand
  save_w,       // W (zero-extended, s) is saved in PRODL before the sign test
  sign_in_high, // the sign test reads W's sign from its extension byte
};

// One rule: the operator, whether an ordered compare is signed, the width
// in bytes (3 or 4), where its left and right operands lie, and the order of
// its sequence.
struct compare_wide_row {
  wide_op op;
  bool is_signed;
  int32_t width;
  cwide left;
  cwide right = cwide::none;
  wide_order order = wide_order::plain;
};

// The pass-2 code of a 24- or 32-bit compare or test: the operands' code,
// then the compare of the row.
int gc_compare_wide(pcodell_t *node, const compare_wide_row &row);
