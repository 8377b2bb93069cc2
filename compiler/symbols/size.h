// Widths of the constant types.
#pragma once

#include <cstdint>

// Width in bits of a constant type code: 16 for codes 2 and 3, 24 for 4 and
// 5, 32 for 6 to 8, and 8 for 0, 1 and any other code.
int nbits_in_type(uint32_t code);
