// What the 8-bit add, logical and subtract actions share: an 8-bit operand
// reached by the class it lies in, one instruction on it with the result in
// W, the constant leaf of a node, and the identities that yield the operand
// itself.
#pragma once

#include <cstdint>

#include "device/mginst.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// Which child of an I_cop8 or I_SUB8 node is the constant leaf.
enum class constant_side : uint8_t { left, right };

// Adds what must come before an instruction on the 8-bit operand `record`
// that lies `where`: a BANKSEL of banked memory, the table read TBLRD* of a
// byte at TBLPTR, nothing for the others.
void ga_reach_byte(code_list &code, move_side where, const attrib_record &record);
// The byte operation `op` on that operand with its result in W: f,W on its
// location (access or banked), [k],W on its frame byte, INDF0,W, TABLAT,W.
inst *ga_byte_op_w(InstType op, move_side where, const attrib_record &record);
// The same with the destination `d`: 0 W, 1 the operand itself.
inst *ga_byte_op(InstType op, move_side where, const attrib_record &record, int32_t d);
// Own code: kid 0's code, then `op` on kid 0's byte (lying `where`) into W,
// reached as ga_reach_byte says.
ocode *ga_byte_op_into_w(pcodell_t *node, InstType op, move_side where);
// The constant leaf on `side` of the node as an unsigned byte.
uint32_t ga_constant_byte(pcodell_t *node, constant_side side);
// x op c that is x itself: kid 0's code, and own takes kid 0's place (its
// location for a byte in memory or W, its frame index for a stack byte,
// nothing more for a byte behind FSR0 or TBLPTR).
int ga_identity(move_side where);
