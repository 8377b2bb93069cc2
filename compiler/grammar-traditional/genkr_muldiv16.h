// The action families of this grammar's 16-bit multiplication and division,
// which its rule lines name.
#pragma once

#include <cstdint>

#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// x * y into the banked target with the hardware multiplier: both kids'
// code, BANKSEL x, then the three partial products.
int tmd16_product_of_two(pcodell_t *p);
// A zero-extended byte in W divided by 2 into the target (signed and
// unsigned alike, the dividend being non-negative): the high byte cleared,
// W rotated right with bit 7 cleared, and stored.
int tmd16_byte_halved(pcodell_t *p, okr_place target);
// A zero-extended byte in W times a byte constant: MULLW, the product in
// PRODH:PRODL. A rule forced for a constant above 0xFF stops here.
int tmd16_byte_times_constant(pcodell_t *p);
// (char)(x / 256): no code; the result is x's high byte where it lies,
// kid 0's record with its offset (or frame offset) one up. A rule forced
// for another divisor stops here.
int tmd16_high_byte(pcodell_t *p);

// The operation of a library rule, which picks its routine.
enum class tmd16_op : uint8_t { mul, div, mod };

// The memory operand of a library rule lies in the access bank (v16ram8),
// in a bank (v16ram16, bank-selected where it is tested), at the frame base
// (v16stk0, walked by POSTINC2 and POSTDEC2) or in an indexed frame slot
// (v16stk, each byte by MOVLW and PLUSW2). The byte that a rule doubles
// lies in W, in a frame slot (indexed or at the base) or at FSR0.

// A signed quotient into the target: the divisor's code (which may call
// the library itself), then the dividend's in __AARGB1, the divisor into
// __BARGB1, the call, and the quotient copied to the target.
int tmd16_quotient_into_target(pcodell_t *p, const gt_where &memory);
// A frame value times -1: copied into the access target T and negated
// there (the carry of NEGF added into the complemented high byte).
int tmd16_frame_negated(pcodell_t *p, const gt_where &memory);
// A zero-extended byte times 2 into the target: the byte rotated left
// through the carry into W, bit 0 (the stale carry) cleared, and the carry
// out of bit 7 rotated into the cleared high byte. CLRF and ANDLW leave
// the carry alone.
int tmd16_byte_doubled(pcodell_t *p, const gt_where &where, okr_place target);
// The target T, into which kid 0 computed the dividend, divided (or its
// remainder taken) in place by kid 1's constant cut to 16 bits.
int tmd16_by_constant(pcodell_t *p, tmd16_op op, bool is_signed, okr_place target);

// One library rule: its operation and signedness, the kid already in its
// register pair and that pair, and where the other operand lies.
struct tmd16_row {
  tmd16_op op;
  bool is_signed;
  int8_t reg_kid;
  lib_group reg_group;
  gt_where memory;
};

// A library rule: the memory operand's code, then the register operand's
// (so that no call in the former overwrites the latter), the memory
// operand into the other pair, the call, and for a signed remainder the
// sign fix-up. The own location names the result's first register.
int tmd16_library(pcodell_t *p, const tmd16_row &row);
