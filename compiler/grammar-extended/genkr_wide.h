// The 24- and 32-bit add, and, or and exclusive or (I_cop24, I_cop32, the
// sub-operator saying which), the subtractions I_SUB24 and I_SUB32, the
// low byte of a 32-bit value masked with a constant, and the compound
// assignments x op= y of the same operators (I_cop24A ... I_SUB32A). Each
// rule line gives its row: the recipe, how each operand is handed to the
// multi-byte helpers (a location in access or banked RAM, the FSR0 or
// TBLPTR walk, a constant), the order of the kids' code and where the
// target lies. An operand reached through FSR0 or TBLPTR has its code joined
// last, right before the byte walk that reads it; a constant rule joins its
// constant's code first. Where the left operand is a special-register
// value (s32ram8) the right operand in memory is handed over as banked: a
// bank selection at each access, also in the access bank. The helpers
// build the byte walk, low byte first, the carry or borrow passed from byte
// to byte.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "translate/pcodell.h"

// How an operand is handed to the byte walk beyond its place: access RAM
// (v24ram8, v32ram8, s32ram8) or banked RAM (v24ram16, v32ram16) at its
// location, the frame bytes [s+i] of its frame index (v24stk_i, v32stk_i),
// INDF0 walked with POSTINC0 (rv24fsr0, rv32fsr0), the program-memory walk
// through TABLAT (rv24tblptr, rv32tblptr), an integer constant (icnst, or
// the I_CNST32 leaf of the masked low byte).
enum class w_form : uint8_t {
  plain,     // as its place says
  target,    // rv24ram8 ... rv32ram16 as an operand: computed into the node's
             // own target, which lies at the place
  temporary, // banked: tmp32, a compiler temporary that also becomes the
             // result
  zext16,    // banked: I_C16TO32U(v16ram16), a word zero-extended
  zext8,     // banked: I_C8TO32U(v8ram16), a byte zero-extended
};

// Where an operand lies and how it is handed over.
using w_side = okr_side<w_form, w_form::plain>;

// What a rule emits after its kids' code.
enum class w_recipe : uint8_t {
  three_address, // target := first op second (okrcopLong, okrSUBLong)
  in_place,      // target op= constant (okrcopLongA_Iconst, okrSUBLongA_Iconst)
  rom_constant,  // target := the value at TBLPTR op constant, TBLPTR left on its last byte
  accumulate,    // temporary op= the other operand (okrcopLongA); the temporary is the result
  masked_low,    // (unsigned char)(x & k), k's low byte 0xFF: the low byte of x in W
  compound,      // kid 0 op= kid 1 in place (okrcopLongA, okrSUBLongA and their
                 // constant forms, or own code for a frame or widened source)
  compound_copy, // the same, and a copy of the new value into the node's own
                 // location at `target`
};

// The order of the kids' code.
enum class w_join : uint8_t { k0_k1, k1_k0 };

// One rule of the family, as its rule line gives it.
struct wide_row {
  w_recipe recipe;
  w_side first;  // kid 0 (the left operand)
  w_side second; // kid 1 (the right operand)
  w_join join;
  // Where the node's own target lies, access or banked RAM, for the recipes
  // that have one (not accumulate, masked_low, compound: their result is a
  // temporary, W, or none).
  okr_place target = okr_place::access;
};

// The pass-2 code of a rule of the family: the kids' code in the row's
// order, then the recipe's instructions, all into own `ilist`.
int ga_wide(pcodell_t *node, const wide_row &row);
