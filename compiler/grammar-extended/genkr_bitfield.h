// Bit fields: the classes that say where the byte holding a field lies (a
// named object plus offset, a frame index, or the byte FSR0 or TBLPTR
// addresses) and where in the byte the field lies (bit offset, width and
// signedness in the record's bit-field words), the chains between them,
// the tests of a one-bit field into STATUS.Z and the reads of a field into
// W. Each rule is one row read by one emitter; the assignments and
// increments of fields work on the same classes and share the field mask.
#pragma once

#include <cstdint>

#include "codegen/operand.h"
#include "grammar-extended/genkr_member.h"
#include "translate/pcodell.h"

// What a bit-field rule does after its kid's code.
enum class bitf_recipe : uint8_t {
  copy,        // the kid's whole record passes up
  logical_not, // the same, the signed flag cleared: a logical not is 0 or 1
  place,       // the field of the selection node in a structure at a known
               // place: the byte's place and the field's words
  to_tblptr,   // a field in program memory at a known address: TBLPTR
               // loaded with the byte's address
  via_fsr0,    // a field of the structure FSR0 addresses: FSR0 advanced to
               // the byte that holds it
  via_tblptr,  // the same through TBLPTR
  test,        // a one-bit field tested into STATUS.Z (clear when set)
  one_value,   // a one-bit field read into W as 0 and 1 (0xFF when signed)
  value,       // a field of any width read into W, sign-extended when signed
};

// Where the byte that holds the field lies (access RAM or banked RAM at the
// record's location, the frame slot of its frame index, the byte FSR0 or
// TBLPTR addresses), and for a program byte how wide its address is, as
// TBLPTR is loaded or stepped for it.
struct bitf_where {
  okr_place place = okr_place::access;
  rom_address address = rom_address::near; // tblptr
};

// Which node of the rule must be a one-bit field, and the text the check
// stops with when it is not.
enum class bitf_one : uint8_t {
  any,   // no check
  node,  // the rule's own selection node
  left,  // the selection node below the indirection
  frame, // the own selection node of the frame rule
};

// One bit-field rule.
struct bitf_row {
  bitf_recipe recipe;
  bitf_where where = {};
  bitf_one one = bitf_one::any;
  bool complemented = false; // one_value: the class holds the bit's complement
};

// The pass-2 code of a bit-field rule.
int gb_bitfield(pcodell_t *node, const bitf_row &row);

// The mask of a field's `width` low bits (0x01 for 1 up to 0xFF for 8).
// A width outside 1 to 8, or a field that reaches past bit 7 from `offset`,
// ends the compilation with an internal error.
uint8_t gb_mask(int32_t width, int32_t offset);
