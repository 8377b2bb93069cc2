// The action families of the 16-bit shifts into data memory (the parent's
// target in the access bank or in a bank), of 1 << W, and of the 16-bit
// shift-assignments, which the rule lines name, and their rows.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_bytes.h"
#include "grammar-extended/genkr_shift16.h"
#include "translate/pcodell.h"

// How a loop by the count in W is entered and closed.
enum class wloop : uint8_t {
  xor_test,     // XORLW 0 sets Z from the count, BZ over the loop, BNZ closes it
  z,            // Z already reflects the count
  not_negative, // BRA to the decrement, BNN closes it (0 to 128 passes)
};

// The counts of the right shift-assigns of data that the rules write out.
enum class s16_right : uint8_t { by1, by8 };

// One rule of a shift into data memory or a frame slot: its direction, where
// the result goes, where the value comes from, and the constant count it is
// written for (16 with `more`: every count from 16 up) or its W loop.
struct shift16_rule {
  bool left;
  move_side dst;
  sh16_source src;
  int32_t count;
  bool more;
  wloop loop = wloop::z;
};

// Kid 0's code, then the recipe of the rule's constant count (checked
// first) into the target.
int sh16_constant(pcodell_t *p, const shift16_rule &rule);
// Kid 0's code, kid 1's (the count into W), then the copy and the loop.
int sh16_by_w(pcodell_t *p, const shift16_rule &rule);
// 1 << W into PRODH:PRODL by the support library's routine, with its
// stack-usage event of a call.
int sh16_pow2(pcodell_t *p);
// 1 << W into the access-bank target: 1 stored, then shifted W times.
int sh16_pow2_into(pcodell_t *p);
// The value in the target shifted right by kid 1's integer constant in a
// counted loop.
int sh16_counted(pcodell_t *p);
// x <<= c or x >>= c (zeros entering) of a data or pointer target `where`,
// by W, by a byte (access or banked) or by an integer constant (`count`),
// through the in-place helpers.
int sh16_assign(pcodell_t *p, bool left, move_side where, move_side count);
// A right shift-assign of data by 1 or 8 written out: kid 0's code, then
// the recipe for the count `which` on the target, lying at `target`, in
// place.
int sh16_assign_bytes(pcodell_t *p, s16_right which, okr_place target);
// A frame target shifted in place by W: kid 0's code, kid 1's, the loop.
int sh16_frame_by_w(pcodell_t *p, bool left, wloop loop);
// A frame target shifted in place by the rule's constant count.
int sh16_frame_assign(pcodell_t *p, const shift16_rule &rule);
