// Switch statements, single-bit masks and builtin enum labels. A switch on
// W is a chain of XORLW and BZ, one pair per case; a wider switch is the
// equality test of each case's bytes and a BZ. A test of x AND 2^n (or its
// negation, or a one-bit field) becomes a class that names the byte and
// the bit, and a conditional jump on it one bit-test-and-branch. Each rule
// is one row read by one emitter.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "translate/pcodell.h"

// What a switch, mask or builtin rule does after its kid's code.
enum class mask_recipe : uint8_t {
  copy,       // the kid's whole record passes up (a test, negation or chain)
  switch_w,   // the XORLW and BZ chain on W
  switch_mem, // the equality tests of a 2- to 4-byte value in memory
  bit_of_and, // x AND 2^n: the byte of x and the bit n
  jump,       // a bit-test-and-branch to the I_IF node's label
  enum_label, // the node's label recorded at the statement's first code
};

// One rule of the family: its recipe, where a switch's value or a mask's
// byte lies (access or banked RAM at the record's location, the frame slot
// of its frame index, the bytes FSR0 or TBLPTR addresses), and what the
// recipe needs besides.
struct mask_row {
  mask_recipe recipe;
  okr_place place = okr_place::access;
  int32_t width = 1;     // switch_mem: the bytes of the value
  bool flag_set = false; // switch_w: STATUS.Z already reflects W
                         // jump: branch when the bit is set (else clear)
};

// The pass-2 code of a switch, mask or builtin rule.
int gs_mask(pcodell_t *node, const mask_row &row);
