// The action families of the 8-bit subtraction (I_SUB8), which the rule
// lines name.
#pragma once

#include <cstdint>

#include "device/mginst.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// The general rules: the byte in memory (kid `operand`) and W (the other
// kid) subtracted in their order into W; the code of the W operand comes
// last.
int sub8_general(pcodell_t *node, int operand, move_side where);
// x - 1 (`op` DECF) and x - 0xFF (`op` INCF) into W.
int sub8_one_op(pcodell_t *node, InstType op, move_side where, uint32_t constant);
// 0xFF - x as the negation of x + 1 into W.
int sub8_from_all_ones(pcodell_t *p, move_side where);
// x - 0: the operand itself.
int sub8_identity(pcodell_t *node, move_side where);

// Rules whose code fits no family, which their rule lines name.
// wreg_Z: I_SUB8(wreg,icnst)
int sub8_w_minus_constant(pcodell_t *p);
