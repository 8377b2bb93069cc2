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

// The pointer register a rule walks.
enum class member_pointer : uint8_t {
  none,
  fsr0,    // FSR0 (data memory, 16-bit address)
  near_tp, // TBLPTR with a 16-bit address
  far_tp,  // TBLPTR with a 24-bit address
};

// One member rule: its recipe, its pointer, and whether the value read is a
// whole structure whose size the record must carry for a later copy.
struct member_row {
  member_recipe recipe;
  member_pointer pointer = member_pointer::none;
  bool sized = false;
};

// The pass-2 code of a member rule.
int gm_member(pcodell_t *node, const member_row &row);

// The code that advances the pointer register by the byte count k.
ocode *gm_bump(member_pointer pointer, int32_t k, int32_t line, const char *file);
