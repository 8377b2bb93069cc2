// Rows of the built-in part table, generated from device/partdata.txt by
// tools/gen_parts.py. Only the part table module reads them.
#pragma once

#include "device/mgproc.h"

#include <cstdint>

struct mg_part_row {
  const char *name;           // as stored; unique ignoring letter case
  uint16_t type_code;         // unique, never 0
  uint8_t inst_set;           // family, 1 to 5
  uint8_t first_gpr;          // lowest general-purpose offset in a bank
  uint32_t program_locations; // program memory in program words (bytes for KRENH)
  uint32_t pages;             // program locations / locations per page, rounded up
  uint32_t data_locations;    // data memory in bytes
  uint32_t banks;             // data locations / locations per bank, rounded up
  uint8_t extended;           // 1 when the extended mode is supported
};

// Row i describes part id i + 1.
extern const mg_part_row mg_part_rows[MG_PART_COUNT];
