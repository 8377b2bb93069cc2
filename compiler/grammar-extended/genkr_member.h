// Structure members: the address or the value of a member of a structure
// that lies at a known place (a named object plus offset, or a frame index),
// or that FSR0 or TBLPTR addresses, and the chains that make a value class
// the base of a member access. Each rule is one row (its recipe and the
// pointer it walks) read by one emitter. At a known place only the record
// changes; through a pointer the pointer register is advanced by the
// member's offset and, for an address wanted elsewhere, copied there.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "codegen/operand.h"
#include "translate/pcodell.h"

// What a member rule does after its kid's code.
enum class member_recipe : uint8_t {
  chain,   // the kid's whole record passes up
  offset,  // the kid's record with the member offset added to its offset
           // word (the member node is the rule's own: an address)
  value,   // the same with the member node below the indirection
  address, // the pointer bumped by the member offset, then copied into the
           // own target unless the target is the pointer register itself
  bump,    // the pointer bumped by the member offset below the indirection:
           // the pointer class now addresses the member
};

// How wide a program-memory address in TBLPTR is.
enum class rom_address : uint8_t {
  near, // 16 bits: TBLPTRU cleared
  far,  // 24 bits
};

// The pointer register a rule walks: FSR0 for a structure in data memory
// (a 16-bit address), TBLPTR for one in program memory, with the width of
// its address.
struct member_pointer {
  okr_place place = okr_place::fsr0;
  rom_address address = rom_address::near; // tblptr
};

// One member rule: its recipe, its pointer, and whether the value read is a
// whole structure whose size the record must carry for a later copy.
struct member_row {
  member_recipe recipe;
  member_pointer pointer = {}; // address, bump
  bool sized = false;
};

// The pass-2 code of a member rule.
int gm_member(pcodell_t *node, const member_row &row);

// The code that advances the pointer register by the byte count k.
ocode *gm_bump(const member_pointer &pointer, int32_t k, int32_t line, const char *file);
