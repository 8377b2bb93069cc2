// The 16-bit signed ordered compares: less-than and greater-than of two
// signed words, each rule one row (the operator and where each operand lies)
// read by one emitter. The emitter works in the less-than view (p > q is
// computed as q < p): a sign decision first, then the unsigned subtraction
// a - b when the signs are equal. When they differ, the sign of b alone
// decides and the subtraction is jumped over: C holds b's sign, which is
// the answer (C set: a > b). Every rule yields `bncarry`; the compares with
// the constant 0 are one rotate of the sign into C and yield `bcarry`.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_word.h"
#include "translate/pcodell.h"

// Where a rule's sequence departs from the plain one.
enum class compare16s_order : uint8_t {
  plain,
  b_twice,     // the sign decision reads b's sign twice: RLCF b1; MOVF b1; XORWF a1
  pop_late,    // a pushed word is popped right before its first read, not first
  read_early,  // each table read comes at the start of its step
  save_w,      // W (b) is saved in PRODL first and read from there
  right_first, // the right operand's code comes first
};

// One signed compare rule: whether it is a greater-than, its left and right
// operands (a `zero` leaf for the compares with 0), and the order of its
// sequence.
struct compare16s_row {
  bool greater;
  word_side left;
  word_side right;
  compare16s_order order = compare16s_order::plain;
};

// The pass-2 code of a 16-bit signed ordered compare: the operands' code,
// then the compare sequence of the row.
int gc_compare16s(pcodell_t *node, const compare16s_row &row);
