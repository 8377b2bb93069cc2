// The 8-bit ordered compares: signed and unsigned less-than and
// greater-than of two bytes, each rule one row (the operator and the place
// of each operand) read by one emitter. The emitter works in the less-than
// view: p > q is computed as q < p, so that every rule compares a < b by the
// subtraction a - b, whose carry is set exactly when a >= b; the rule yields
// `bncarry`. A signed compare sets the carry from b's sign instead when the
// signs differ and jumps over the subtraction. A compare with the constant
// 0 has short forms that yield the class its row names.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_branch.h"
#include "grammar-extended/genkr_operand.h"
#include "translate/pcodell.h"

// The operator of an 8-bit ordered compare.
enum class order_op : uint8_t {
  lt_signed,   // I_LT8S
  lt_unsigned, // I_LT8U
  gt_signed,   // I_GT8S
  gt_unsigned, // I_GT8U
};

// One compare rule: its operator, where its left and right operands lie
// (the constant leaf 0 a leaf), and the class it yields.
struct compare8_row {
  order_op op;
  operand_at left;
  operand_at right;
  flag yields = flag::ncarry;
};

// The pass-2 code of an 8-bit ordered compare: the operands' code, then the
// compare sequence of the row.
int gc_compare8(pcodell_t *node, const compare8_row &row);
