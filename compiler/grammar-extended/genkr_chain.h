// The action families of the constant leaves and of the chain rules that
// move a value from one class to another, which the rule lines name.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// icnst: I_CNST8, I_CNST16, I_CNST24: the constant sign-extended from its
// width when the node's type is a signed basic type, else zero-extended.
int chain_integer_constant(pcodell_t *node);
// The four bytes of a float constant stored into the own target.
int chain_float_into_target(pcodell_t *node, move_side target);
// A chain that does no work: kid 0's whole record passes up.
int chain_same_value();
// A chain whose kid computed straight into the own target: only its code.
int chain_computed_into_target();
// Kid 0's code, then its `width`-byte value moved from where its class lies
// (`from`) into the own target (`to`, W for the loads of W).
int chain_move(pcodell_t *node, int32_t width, move_side to, move_side from);
// Kid 0's code, then its value moved into the register pair or byte `reg`;
// when `named`, the own location becomes the register.
int chain_into_register(pcodell_t *node, int32_t width, symbol_t *reg, move_side from, bool named);
// A value held in a register: kid 0's code, the own location the register.
int chain_in_register(symbol_t *reg);
// A 9-bit value (W and the carry) into a 2-byte target: the low byte, a
// cleared high byte, and the carry rotated into it.
int chain_carry_into_target(pcodell_t *node, move_side to);

// Rules whose code fits no family, which their rule lines name.
// icnst: I_CNST32
int chain_long_constant(pcodell_t *p);
// gcnst: I_CNSTF
int chain_float_constant(pcodell_t *p);
// gcnst: icnst
int chain_general_from_integer(pcodell_t *p);
// wregZE: I_CNST16
int chain_byte_constant_into_w(pcodell_t *p);
// rv16stk_i: gcnst
int chain_general_constant_into_frame(pcodell_t *p);
