// The action families of the conversions between integer widths, which the
// rule lines name.
#pragma once

#include <cstdint>

#include "grammar-extended/genkr_assign.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// What fills the bytes that an extension adds.
enum class fill : uint8_t {
  zero, // zeros
  sign, // copies of the sign bit
};

// A truncation, or a zero extension of W: kid 0's whole record passes up.
int cast_same_value();
// Kid 0 left its `from`-byte value in the own target t (access or banked);
// the bytes up to `to` are cleared (one BANKSEL first when t is banked)
// and, for a sign extension, set when bit 7 of the highest byte t+from-1
// is 1.
int cast_extend_target(pcodell_t *node, int32_t from, int32_t to, move_side target, fill with);
// The signed byte in W stored into the own target t of `to` bytes (one
// BANKSEL first when t is banked): its higher bytes cleared, then set
// unless ANDLW 0x80 leaves zero, so W ends holding 0x00 or 0x80.
int cast_sign_extend_w(pcodell_t *node, int32_t to, move_side target);
// The signed byte in W stored into the 16-bit stack slot that the parent
// handed down, its high byte set when bit 7 of W is 1; W keeps the value.
int cast_sign_extend_w_into_frame(pcodell_t *node);
