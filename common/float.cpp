// Target representation of floating-point constants.
#include "common/floatrep.h"

// The target stores single-precision constants in IEEE 754 single format,
// the host's own, so the pattern passes unchanged.
uint32_t get_float_representation(uint32_t host_pattern) { return host_pattern; }
