// Target representation of floating-point constants.
#pragma once

#include <cstdint>

// Bit pattern under which the target stores a single-precision constant
// given as its host bit pattern (the target uses IEEE 754 single format).
uint32_t get_float_representation(uint32_t host_pattern);
