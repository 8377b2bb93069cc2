// The action families of the 8-bit add, and, or and exclusive or (I_cop8),
// which the rule lines name.
#pragma once

#include <cstdint>

#include "device/mginst.h"
#include "grammar-extended/genkr_arith8.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// A chain or test that does no work: kid 0's whole record passes up.
int cop8_same_value();
// The general rules: kid `operand` (a byte in memory, or a constant) and the
// other kid (W) combined into W by the node's sub-operator, with ADDWF,
// ANDWF, IORWF or XORWF f,W, or the literal form; the code of the W
// operand comes last.
int cop8_general(pcodell_t *node, int operand, move_side where);
// x & 0xFF, x | 0, x ^ 0, x + 0: the operand itself.
int cop8_identity(pcodell_t *node, move_side where, uint32_t cop, uint32_t constant, constant_side side);
// x & 0, x | 0xFF: the constant, after the operand's code.
int cop8_constant_result(pcodell_t *node, uint32_t cop, uint32_t constant, constant_side side);
// x ^ 0xFF, x + 1, x + 0xFF: COMF, INCF or DECF (`op`) of the operand into W.
int cop8_one_op(pcodell_t *node, InstType op, move_side where, uint32_t cop, uint32_t constant,
                constant_side side);
