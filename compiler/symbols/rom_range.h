// Default range of program-memory pointers: near (16-bit addresses) in the
// small memory model, far (24-bit) in the large one.
#pragma once

#include <cstdint>

// Stores the default range, NEAR_RANGE or FAR_RANGE (type.h).
void set_default_rom_range(uint32_t range);
// The default range; NEAR_RANGE until the command line changes it.
uint32_t get_default_rom_range();
