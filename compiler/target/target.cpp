// The target record, filled from the built-in part table or the device
// database.
#include "target/target.h"

#include "device/mgproc_res.h"

static tgt_part s_part;

// The properties of a part of the built-in table.
static tgt_part s_from_table(int part_id) {
  tgt_part part;
  part.id = part_id;
  part.from_database = false;
  part.name = getDvsProcName(part_id);
  part.inst_set = getInstSet(part_id);
  part.proc_type = getDvsProcType(part_id);
  part.rom_width = getRomWidth(part_id);
  part.ram_width = getRamWidth(part_id);
  part.pages = getNumberOfPages(part_id);
  part.locations_per_page = getLocationsPerPage(part_id);
  part.banks = getNumberOfBanks(part_id);
  part.max_rom_addr = getMaxROMAddr(part_id);
  part.max_ram_addr = getMaxRAMAddr(part_id);
  part.extended_mode = supports_extended_mode(part_id);
  return part;
}

// The properties of the device database's current record; the id stays the
// built-in one, which the object writer keeps beside them.
static tgt_part s_from_database(int part_id) {
  tgt_part part;
  part.id = part_id;
  part.from_database = true;
  part.name = r_getDvsProcName();
  part.inst_set = r_getInstSet();
  part.proc_type = r_getDvsProcType();
  part.rom_width = r_getRomWidth();
  part.ram_width = r_getRamWidth();
  part.pages = r_getNumberOfPages();
  part.locations_per_page = r_getLocationsPerPage();
  part.banks = r_getNumberOfBanks();
  part.max_rom_addr = r_getMaxROMAddr();
  part.max_ram_addr = r_getMaxRAMAddr();
  part.extended_mode = r_supports_extended_mode();
  return part;
}

// Fills the record from the source that -r selects.
void tgt_select(int part_id, bool from_database) {
  s_part = from_database ? s_from_database(part_id) : s_from_table(part_id);
}

// Returns the record.
const tgt_part &tgt_current() { return s_part; }
