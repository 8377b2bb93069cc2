// Part properties from the device database: the r_ twins of the built-in
// part table's queries.
#include "device/mgproc_res.h"

#include "device/mg_assert.h"
#include "device/reader.h"

#include <cstring>
#include <strings.h>

std::string Part_Name;

namespace {

// Family constants as the database's family names give them.
struct s_family_row {
  const char *name;
  InstSet inst_set;
  uint16_t rom_width;
  uint32_t locations_per_page;
  uint32_t max_rom_addr;
  uint32_t max_ram_addr;
  unsigned bank_shift;
};

constexpr s_family_row s_families[] = {
    {"krmidx", 1, 14, 2048, 8191, 511, 7},    {"krhigx", 2, 16, 8192, 0xffff, 4095, 8},
    {"krbas", 3, 12, 512, 2047, 127, 5},      {"krenhx", 4, 8, 0x200000, 0x1fffff, 8191, 8},
    {"krmexx", 5, 14, 2048, 0x7fff, 2047, 7},
};

} // namespace

// Constants of the current record's family. A database written in another
// letter case is still understood; an unknown name stops the program.
static const s_family_row &s_family() {
  const char *name = GetFamilyName();
  for (const s_family_row &row : s_families)
    if (strcasecmp(row.name, name) == 0)
      return row;
  MG_ASSERT(!"device database record of an unknown family");
  return s_families[0];
}

// Family of the current record.
InstSet r_getInstSet() { return s_family().inst_set; }

// Part name as the user gave it.
const char *r_getDvsProcName() {
  MG_ASSERT(!Part_Name.empty());
  return Part_Name.c_str();
}

// Processor type code of the current record.
uint16_t r_getDvsProcType() { return static_cast<uint16_t>(GetProcessorid() & 0xffffu); }

// Compares a code's low 16 bits with the whole stored processor id.
int r_isDvsProcTypeSupported(uint32_t code) { return (code & 0xffffu) == GetProcessorid() ? 1 : 0; }

// Bank number of a data address, cut to 16 bits.
uint16_t r_getDataBankNumber(uint32_t address) { return static_cast<uint16_t>(address >> s_family().bank_shift); }

// General-purpose test, known only for the KRHIG parts of the built-in table.
int r_isGpr(uint8_t address) {
  uint32_t id = GetProcessorid();
  bool high = false;
  for (int part = 1; part <= MG_PART_COUNT && !high; ++part)
    high = getInstSet(part) == 2 && getDvsProcType(part) == id;
  MG_ASSERT(high);
  return address > 31 ? 1 : 0;
}

// Program word width of the family.
uint16_t r_getRomWidth() { return s_family().rom_width; }

// Data word width: 8, whatever the record says.
uint16_t r_getRamWidth() { return 8; }

// Number of program pages, low 16 bits.
uint16_t r_getNumberOfPages() { return static_cast<uint16_t>(GetNoOfPages() & 0xffffu); }

// Program locations per page of the family.
uint32_t r_getLocationsPerPage() { return s_family().locations_per_page; }

// Number of data banks, low 16 bits.
uint16_t r_getNumberOfBanks() { return static_cast<uint16_t>(GetNoOfBanks() & 0xffffu); }

// Highest program address of the family.
uint32_t r_getMaxROMAddr() { return s_family().max_rom_addr; }

// Highest data address of the family.
uint32_t r_getMaxRAMAddr() { return s_family().max_ram_addr; }

// Extended-mode flag of the current record.
int r_supports_extended_mode() { return (GetFlag() & 4u) != 0 ? 1 : 0; }
