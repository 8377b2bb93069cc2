// Default range of program-memory pointers: near (16-bit addresses) in the
// small memory model, far (24-bit) in the large one; and of data memory: far,
// or near (the access bank) with the traditional build's -Oa+.
#pragma once

#include <cstdint>

// Stores the default range, NEAR_RANGE or FAR_RANGE (type.h).
void set_default_rom_range(uint32_t range);
// The default range; NEAR_RANGE until the command line changes it.
uint32_t get_default_rom_range();

// Stores the default range of `location` (RAM_LOC or ROM_LOC of type.h; any
// other is an internal error); -ms and -ml set that of ROM_LOC, the
// traditional build's -Oa+ and -Oa- that of RAM_LOC.
void set_default_range(uint32_t location, uint32_t range);
// The default range of `location` (RAM_LOC or ROM_LOC):
// FAR_RANGE for data memory and NEAR_RANGE for program memory until the
// command line changes them.
uint32_t trnGetDefaultRange(uint32_t location);
