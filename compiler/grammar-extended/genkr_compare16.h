// The 16-bit unsigned ordered compares: less-than and greater-than of two
// words, each rule one row (the operator and where each operand lies) read
// by one emitter. The emitter works in the less-than view: p > q is computed
// as q < p, so that every rule computes a - b over 16 bits, low byte first
// and the high byte with the borrow; the carry is then set exactly when
// a >= b, and the rule yields `bncarry`. The compares with the constant 0
// have short forms that yield the class their row names.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_word.h"
#include "translate/pcodell.h"

// Where a rule's sequence departs from the plain order of the subtraction.
enum class compare16_order : uint8_t {
  plain,
  bank_late,   // the one BANKSEL right before the banked operand's first access
  read_early,  // a table read at the start of its step, before the step's load
  load_b_high, // a pushed minuend: the high step loads b and pops a by SUBWFB
};

// One compare rule: whether it is a greater-than, its left and right
// operands (a `zero` leaf for the compares with 0: x < 0 yields `bcarry`,
// never set; 0 < x `bnzero`), and the order of its sequence.
struct compare16_row {
  bool greater;
  word_side left;
  word_side right;
  compare16_order order = compare16_order::plain;
};

// The pass-2 code of a 16-bit unsigned ordered compare: the operands' code,
// then the compare sequence of the row.
int gc_compare16(pcodell_t *node, const compare16_row &row);
