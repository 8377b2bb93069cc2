// The target record: the selected part and the properties of it that the
// stages read, taken once from the built-in part table or, with -r, from the
// device database's current record. The stages read the record and never
// choose between the two sources themselves.
#pragma once

#include <cstdint>
#include <string>

#include "device/mgproc.h"

struct tgt_part {
  int id = 0;                 // part id of the built-in table (the -p part or the build's default)
  bool from_database = false; // the properties come from the device database (-r)
  std::string name;           // the table's stored name, or the name given with -p under -r
  InstSet inst_set = 0;       // instruction-set family
  uint16_t proc_type = 0;     // processor type code, as stored in object files
  uint16_t rom_width = 0;     // program word width in bits
  uint16_t ram_width = 0;     // data word width in bits
  uint32_t pages = 0;         // number of program pages
  uint32_t locations_per_page = 0;
  uint32_t banks = 0;        // number of data banks
  uint32_t max_rom_addr = 0; // highest program address
  uint32_t max_ram_addr = 0; // highest data address
  int extended_mode = 0;     // 1 when the part supports the extended instruction mode
};

// Fills the record for the part `part_id` of the built-in table or, when
// `from_database`, from the device database's current record (read before,
// with the part name set). A database record of an unknown family stops the
// program through MG_ASSERT.
void tgt_select(int part_id, bool from_database);
// The record as last filled.
const tgt_part &tgt_current();
