// Default range of program-memory pointers.
#include "symbols/rom_range.h"

#include "symbols/type.h"

static uint32_t s_default_rom_range = NEAR_RANGE;

// Stores the default range of program-memory pointers.
void set_default_rom_range(uint32_t range) { s_default_rom_range = range; }

// Returns the default range of program-memory pointers.
uint32_t get_default_rom_range() { return s_default_rom_range; }
