// The action families of the 24- and 32-bit shifts, which the rule lines
// name, and their rows.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// Where the shifted value comes from (plain shifts) or lies (in place).
enum class sh32_obj : uint8_t {
  access, // a variable in access RAM at kid 0's location
  banked, // the same in banked RAM
  tmp,    // a 32-bit compiler temporary at kid 0's location, always banked
  fsr0,   // the bytes FSR0 points to
  tblptr, // the program-memory bytes TBLPTR points to
};

// Where the count is.
enum class sh32_count : uint8_t {
  w,        // in W
  access,   // a byte variable in access RAM at kid 1's location
  banked,   // the same in banked RAM
  frame,    // the frame byte [c], c kid 1's frame index
  constant, // kid 1's integer constant
};

// What a rule does.
enum class sh32_how : uint8_t {
  copy,     // the value copied into the own target, shifted there
  in_place, // the object shifted where it lies
};

// One rule handed to a wide shift helper.
struct sh32_row {
  bool left;
  int32_t n; // bytes: 3 or 4
  sh32_how what;
  sh32_obj src;
  sh32_count count;
  bool dst_banked = false; // copy: the own target lies in banked RAM
};

// A rule that is one call of a wide shift helper.
int sh32_helper(pcodell_t *p, const sh32_row &r);
// A plain shift from FSR0 or TBLPTR by the frame byte [c]: the copy into
// the target, then a loop that runs the whole count (0 to 255) down.
int sh32_frame_copy(pcodell_t *p, bool left, int32_t n, sh32_obj src, bool dst_banked);
// 24-bit object at FSR0 <<= [c]: FSR0 walks up over the bytes and back.
int sh32_shl24_fsr0_frame(pcodell_t *p);
// 24-bit object at TBLPTR <<= [c]: each byte read, rotated and written up,
// TBLPTR back at byte 0 after each pass.
int sh32_shl24_rom_frame(pcodell_t *p);
// 32-bit object at TBLPTR <<= c (a variable or a frame byte): TBLPTR back
// at byte 0 after each pass.
int sh32_shl32_rom(pcodell_t *p, sh32_count count);
// 32-bit object at FSR0 <<= c (a variable, banked or not): the count in the
// free byte at the software stack pointer, the bytes reached by PLUSW0.
int sh32_shl32_fsr0(pcodell_t *p, sh32_count count);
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
// The 32-bit object at a constant address >>= 8, by byte moves.
int sh32_shr32_assign_8(pcodell_t *p, bool banked);
// x := the 32-bit banked variable y >> 8k (k = 1 or 2), by byte moves.
int sh32_shr32_bytes(pcodell_t *p, int32_t k);
