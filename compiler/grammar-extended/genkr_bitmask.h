// Switch statements, single-bit masks and builtin enum labels. A switch on
// W is a chain of XORLW and BZ, one pair per case; a wider switch is the
// equality test of each case's bytes and a BZ. A test of x AND 2^n (or its
// negation, or a one-bit field) becomes a class that names the byte and
// the bit, and a conditional jump on it one bit-test-and-branch. Each rule
// is one row read by one emitter.
#pragma once

#include <cstdint>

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

// Where a switch's value or a mask's byte lies.
enum class mask_place : uint8_t {
  access, // access RAM, the record's symbol plus offset
  banked, // banked RAM, after BANKSEL
  frame,  // the stack frame: the record's offset word is a frame index
  fsr0,   // the bytes FSR0 addresses
  tblptr, // the program-memory bytes TBLPTR addresses
};

// One rule of the family.
struct mask_row {
  mask_recipe recipe;
  mask_place place = mask_place::access;
  int32_t width = 1;     // switch_mem: the bytes of the value
  bool flag_set = false; // switch_w: STATUS.Z already reflects W
                         // jump: branch when the bit is set (else clear)
};

// The pass-2 code of a switch, mask or builtin rule.
int gs_mask(pcodell_t *node, const mask_row &row);
