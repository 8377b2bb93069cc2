// Built-in part table: what the toolchain knows of each of the 536 target
// parts (name, processor type code, family, memory geometry, banks,
// general-purpose registers, extended-mode support). Constant data and pure
// queries: no state, no allocation, no file access.
//
// A part id outside 1..536, or a type code that no part has given to
// convertDvsProcType, stops through MG_ASSERT (the running program's
// assertion routine) and does not return.
#pragma once

#include <cstdint>

// Instruction-set family of a part, 1 to 5; the enumerators (_KRMID, _KRHIG,
// _KRBAS, _KRENH, _KRMEX) are defined with the instruction-set library in
// mginst.h.
using InstSet = unsigned int;

// Number of parts; part ids run from 1 to MG_PART_COUNT.
constexpr int MG_PART_COUNT = 536;

// Family of the part.
InstSet getInstSet(int id);
// Name as stored (upper case but for two parts); static text of the table.
const char *getDvsProcName(int id);
// Processor type code of the part, as stored in object files.
uint16_t getDvsProcType(int id);
// Part id whose type code equals the low 16 bits of `code`.
int convertDvsProcType(uint32_t code);
// 1 when a part has the low 16 bits of `code` as its type code, else 0.
int isDvsProcTypeSupported(uint32_t code);
// 1 after storing the id of the part named `name` (ASCII letter case
// ignored, nothing stripped) in *id; 0, with *id unchanged, when none is.
int convertDvsProcName(const char *name, int *id);
// Bank of a data address: the address shifted by the family's bank shift,
// cut to 16 bits; no range check against the part's data memory.
uint16_t getDataBankNumber(int id, uint32_t address);
// Offset of a data address within its bank.
uint32_t getDataBankOffset(int id, uint32_t address);
// 1 when the register address is general-purpose RAM, else 0.
int isGpr(int id, uint8_t address);
// Program word width in bits (8 for KRENH, whose program memory counts bytes).
uint16_t getRomWidth(int id);
// Data word width in bits: 8 for every part.
uint16_t getRamWidth(int id);
// Number of program pages.
uint32_t getNumberOfPages(int id);
// Program memory in locations of the family's program word.
uint32_t getProgramLocations(int id);
// Program locations per page (family constant).
uint32_t getLocationsPerPage(int id);
// Number of data banks.
uint32_t getNumberOfBanks(int id);
// Data memory in bytes.
uint32_t getDataLocations(int id);
// Data locations per bank (family constant).
uint32_t getLocationsPerBank(int id);
// Highest program address (family constant).
uint32_t getMaxROMAddr(int id);
// Highest data address (family constant).
uint32_t getMaxRAMAddr(int id);
// 1 when the part supports the extended instruction mode, else 0.
int supports_extended_mode(int id);
