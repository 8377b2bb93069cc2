// The action families of the 24- and 32-bit shifts, which the rule lines
// name, and their rows.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// What a rule does.
enum class sh32_how : uint8_t {
  copy,     // the value copied into the own target, shifted there
  in_place, // the object shifted where it lies
};

// One rule handed to a wide shift helper: where kid 0's value comes from
// (plain shifts) or lies (in place): access or banked RAM at its location
// (a 32-bit temporary is banked), the bytes at FSR0 or at TBLPTR; where
// kid 1's count lies: W, access or banked RAM, kid 1's integer constant;
// and for a copy where the own target lies: access or banked RAM.
struct sh32_row {
  bool left;
  int32_t n; // bytes: 3 or 4
  sh32_how what;
  okr_place src;
  okr_place count;
  okr_place dst = okr_place::access;
};

// A rule that is one call of a wide shift helper.
int sh32_helper(pcodell_t *p, const sh32_row &r);
// A plain shift from FSR0 or TBLPTR by the frame byte [c]: the copy into
// the target (in access or banked RAM), then a loop that runs the whole count (0 to 255) down.
int sh32_frame_copy(pcodell_t *p, bool left, int32_t n, okr_place src, okr_place dst);
// 24-bit object at FSR0 <<= [c]: FSR0 walks up over the bytes and back.
int sh32_shl24_fsr0_frame(pcodell_t *p);
// 24-bit object at TBLPTR <<= [c]: each byte read, rotated and written up,
// TBLPTR back at byte 0 after each pass.
int sh32_shl24_rom_frame(pcodell_t *p);
// 32-bit object at TBLPTR <<= c (a variable or a frame byte): TBLPTR back
// at byte 0 after each pass.
int sh32_shl32_rom(pcodell_t *p, okr_place count);
// 32-bit object at FSR0 <<= c (a variable, banked or not): the count in the
// free byte at the software stack pointer, the bytes reached by PLUSW0.
int sh32_shl32_fsr0(pcodell_t *p, okr_place count);
// x := 32-bit object at TBLPTR << c (c in access RAM): the copy (TBLPTR
// ends at byte 3), then the loop over the whole count.
int sh32_shl32_rom_copy(pcodell_t *p);
// 24-bit object at FSR0 >>= [c]: FSR0 parked on byte 1 and walked to byte 2,
// 1, 0 and back to 1 in each pass; it ends at byte 0, also when the count
// is 0.
int sh32_shr24_fsr0_frame(pcodell_t *p);
// 32-bit object at FSR0 >>= [c]: the count in PRODL, the bytes reached by
// PLUSW0; FSR0 does not move.
int sh32_shr32_fsr0_frame(pcodell_t *p);
// An object of n bytes at TBLPTR >>= [c]: TBLPTR parked on byte n-2, each
// pass reads the top byte and walks down to byte 0 and back; after the loop
// (also reached when the count is 0) TBLPTR returns to byte 0.
int sh32_shr_rom_frame(pcodell_t *p, int32_t n);
// The 32-bit object at a constant address, lying at `object`, >>= 8 by byte
// moves.
int sh32_shr32_assign_8(pcodell_t *p, okr_place object);
// x := the 32-bit banked variable y >> 8k (k = 1 or 2), by byte moves.
int sh32_shr32_bytes(pcodell_t *p, int32_t k);
