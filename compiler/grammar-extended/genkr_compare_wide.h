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

#include "codegen/operand.h"
#include "translate/pcodell.h"

// How a 24- or 32-bit compare or test takes an operand beyond its place.
enum class cw_form : uint8_t {
  plain,    // as its place says: access RAM (v24ram8, v32ram8) or banked RAM
            // (v24ram16, v32ram16) at the record's location, the frame slot
            // of its frame index (v24stk_i, v32stk_i), the address that the
            // kid's code left in FSR0 or TBLPTR (rv24fsr0 ... rv32tblptr); a
            // general constant (an integer or an address); the bytes last
            // pushed on the software stack (marg24, marg32)
  special,  // access: special registers (s32ram8), whose code comes last
  literal,  // constant: an integer constant (the record's integer-constant
            // word)
  zero,     // constant: the node's I_CNST24 or I_CNST32 leaf, which must be
            // 0: no kid
  zero_ext, // w: W zero-extended (wregZE)
  sign_ext, // w: W sign-extended (I_C8TO24S(wreg), I_C8TO32S(wreg))
};

// Where an operand lies and how the rule takes it.
using cw_side = okr_side<cw_form, cw_form::plain, okr_place::access>;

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
// in bytes (3 or 4), where its left and right operands lie (a test has no
// right operand), and the order of its sequence.
struct compare_wide_row {
  wide_op op;
  bool is_signed;
  int32_t width;
  cw_side left;
  cw_side right = {};
  wide_order order = wide_order::plain;
};

// The pass-2 code of a 24- or 32-bit compare or test: the operands' code,
// then the compare of the row.
int gc_compare_wide(pcodell_t *node, const compare_wide_row &row);
