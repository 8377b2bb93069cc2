// Default ranges: of program memory, near or far by the memory model, and of
// data memory, which only the traditional build's -Oa+ makes near.
#include "symbols/rom_range.h"

#include "common/cerror.h"
#include "symbols/type.h"

static uint32_t sDefaultRamRange = FAR_RANGE;
static uint32_t sDefaultRomRange = NEAR_RANGE;

// Stores the default range of data or program memory.
void set_default_range(uint32_t location, uint32_t range) {
  KR_ASSERT(location == RAM_LOC || location == ROM_LOC);
  if (location == RAM_LOC)
    sDefaultRamRange = range;
  else
    sDefaultRomRange = range;
}

// Returns the default range of data or program memory.
uint32_t trnGetDefaultRange(uint32_t location) {
  KR_ASSERT(location == RAM_LOC || location == ROM_LOC);
  return location == RAM_LOC ? sDefaultRamRange : sDefaultRomRange;
}

// Stores the default range of program-memory pointers.
void set_default_rom_range(uint32_t range) { set_default_range(ROM_LOC, range); }

// Returns the default range of program-memory pointers.
uint32_t get_default_rom_range() { return trnGetDefaultRange(ROM_LOC); }
