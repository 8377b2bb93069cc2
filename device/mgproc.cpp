// Built-in part table: queries over the generated part rows and the
// constants of the five families.
#include "device/mgproc.h"

#include "device/mg_assert.h"
#include "device/mgproc_rows.h"

namespace {

// What every part of a family answers alike.
struct family_constants {
  uint16_t rom_width;          // program word width in bits
  uint32_t locations_per_page; // program locations per page
  uint32_t locations_per_bank; // data locations per bank
  uint32_t max_rom_addr;       // highest program address
  uint32_t max_ram_addr;       // highest data address
  unsigned bank_shift;         // data address to bank number
  uint32_t offset_mask;        // data address to offset in the bank
};

// Indexed by InstSet; row 0 is no family.
constexpr family_constants s_families[6] = {
    {0, 0, 0, 0, 0, 0, 0},
    {14, 2048, 128, 0x1fff, 0x1ff, 7, 0x7f},      // KRMID
    {16, 8192, 256, 0xffff, 0xfff, 8, 0xff},      // KRHIG
    {12, 512, 32, 0x7ff, 0x7f, 5, 0x1f},          // KRBAS
    {8, 0x200000, 256, 0x1fffff, 0xfff, 8, 0xff}, // KRENH
    {14, 2048, 128, 0x7fff, 0x7ff, 7, 0x7f},      // KRMEX
};

constexpr InstSet s_krmid = 1, s_krhig = 2, s_krbas = 3, s_krenh = 4, s_krmex = 5;

} // namespace

// Row of a part id; an id that is no part stops the program.
static const mg_part_row &s_row(int id) {
  MG_ASSERT(id >= 1 && id <= MG_PART_COUNT);
  return mg_part_rows[id - 1];
}

// Constants of the family of a part id.
static const family_constants &s_family(int id) {
  InstSet family = s_row(id).inst_set;
  MG_ASSERT(family >= 1 && family <= 5);
  return s_families[family];
}

// ASCII letter folded to lower case; other bytes unchanged.
static unsigned char s_fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// True when two texts are equal with ASCII letter case ignored.
static bool s_equal_folded(const char *a, const char *b) {
  for (;; ++a, ++b) {
    unsigned char ca = s_fold(static_cast<unsigned char>(*a));
    unsigned char cb = s_fold(static_cast<unsigned char>(*b));
    if (ca != cb)
      return false;
    if (ca == '\0')
      return true;
  }
}

// Part id with the given 16-bit type code, or 0 when no part has it.
static int s_find_type(uint16_t code) {
  for (int i = 0; i < MG_PART_COUNT; ++i)
    if (mg_part_rows[i].type_code == code)
      return i + 1;
  return 0;
}

// Family of the part.
InstSet getInstSet(int id) { return s_row(id).inst_set; }

// Name of the part as stored.
const char *getDvsProcName(int id) { return s_row(id).name; }

// Processor type code of the part.
uint16_t getDvsProcType(int id) { return s_row(id).type_code; }

// Part id of a type code (low 16 bits); an unknown code stops the program.
int convertDvsProcType(uint32_t code) {
  int id = s_find_type(static_cast<uint16_t>(code & 0xffffu));
  MG_ASSERT(id != 0);
  return id;
}

// 1 when some part has the type code (low 16 bits).
int isDvsProcTypeSupported(uint32_t code) {
  // Code 0 belongs to no part: the rows never hold it.
  return s_find_type(static_cast<uint16_t>(code & 0xffffu)) != 0 ? 1 : 0;
}

// Looks a part up by name, letter case ignored.
int convertDvsProcName(const char *name, int *id) {
  if (name == nullptr)
    return 0;
  for (int i = 0; i < MG_PART_COUNT; ++i) {
    if (s_equal_folded(name, mg_part_rows[i].name)) {
      *id = i + 1;
      return 1;
    }
  }
  return 0;
}

// Bank number of a data address, cut to 16 bits.
uint16_t getDataBankNumber(int id, uint32_t address) {
  return static_cast<uint16_t>(address >> s_family(id).bank_shift);
}

// Offset of a data address within its bank.
uint32_t getDataBankOffset(int id, uint32_t address) { return address & s_family(id).offset_mask; }

// General-purpose test of a register address by family.
int isGpr(int id, uint8_t address) {
  const mg_part_row &row = s_row(id);
  switch (row.inst_set) {
  case s_krenh:
    return 1;
  case s_krhig:
    return address > 31 ? 1 : 0;
  case s_krmex:
    return (address & 0x7f) >= 32 ? 1 : 0;
  case s_krmid:
    return (address & 0x7f) >= row.first_gpr ? 1 : 0;
  case s_krbas:
    return (address & 0x1f) >= row.first_gpr ? 1 : 0;
  default:
    MG_ASSERT(!"part row with an unknown family");
    return 0;
  }
}

// Program word width of the part's family.
uint16_t getRomWidth(int id) { return s_family(id).rom_width; }

// Data word width: 8 for every part.
uint16_t getRamWidth(int id) {
  s_row(id);
  return 8;
}

// Number of program pages.
uint32_t getNumberOfPages(int id) { return s_row(id).pages; }

// Program memory size in program locations.
uint32_t getProgramLocations(int id) { return s_row(id).program_locations; }

// Program locations per page of the family.
uint32_t getLocationsPerPage(int id) { return s_family(id).locations_per_page; }

// Number of data banks.
uint32_t getNumberOfBanks(int id) { return s_row(id).banks; }

// Data memory size in bytes.
uint32_t getDataLocations(int id) { return s_row(id).data_locations; }

// Data locations per bank of the family.
uint32_t getLocationsPerBank(int id) { return s_family(id).locations_per_bank; }

// Highest program address of the family.
uint32_t getMaxROMAddr(int id) { return s_family(id).max_rom_addr; }

// Highest data address of the family.
uint32_t getMaxRAMAddr(int id) { return s_family(id).max_ram_addr; }

// Extended-mode support of the part.
int supports_extended_mode(int id) { return s_row(id).extended; }
