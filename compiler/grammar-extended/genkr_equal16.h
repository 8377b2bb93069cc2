// The 16-bit equality compares and zero tests: each rule one row (what it
// tests and where each operand lies) read by one emitter. Equality is decided
// by an exclusive or of the low bytes, then, only when they match, of the
// high bytes, one BNZ jumping over the high half; Z is set at the end exactly
// when the values are equal (`bzero`). A zero test ORs the two bytes, or for
// x & k with a mask that has one zero byte ANDs the other byte alone, and
// leaves Z clear when the value is not 0 (`bnzero`).
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_word.h"
#include "translate/pcodell.h"

// What a 16-bit compare or test rule does.
enum class word_test : uint8_t {
  equal,     // I_EQ16: Z set when the operands are equal
  nonzero,   // I_TST16 of the value: Z clear when it is not 0
  low_mask,  // I_TST16(x & k), k's high byte 0: the low byte ANDed with low(k)
  high_mask, // I_TST16(x & k), k's low byte 0: the high byte ANDed with high(k)
};

// One 16-bit equality or test rule: its test, its left operand (the tested
// value of a test, the non-constant operand of a masked test) and its right
// operand (equality only); for a masked test, whether the constant is the
// left operand of the AND.
struct equal16_row {
  word_test test;
  word_side left;
  word_side right = {okr_place::constant, word_form::literal, operand_reach::leaf};
  bool constant_first = false;
};

// The pass-2 code of a 16-bit equality compare or zero test.
int gc_equal16(pcodell_t *node, const equal16_row &row);
