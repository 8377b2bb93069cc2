// Part properties from the device database: twins of the built-in part
// table's queries (prefix r_) that answer for the current record of the
// device-database reader instead of a part id. Call sites choose between
// the two themselves (the compilers' -r option).
//
// The family comes from the record's family name (krmidx, krhigx, krbas,
// krenhx, krmexx, letter case ignored); any other name stops through
// MG_ASSERT in the family-dependent twins. All twins but r_getRamWidth and
// r_getDvsProcName need a record read by ReadResource.
#pragma once

#include "device/mgproc.h"

#include <cstdint>
#include <string>

// The part name as the user gave it with -p (letter case as typed), or the
// default part's name set by the program; empty while not set.
extern std::string Part_Name;

InstSet r_getInstSet();
// Part_Name; stops when it is not set.
const char *r_getDvsProcName();
// Low 16 bits of the record's processor id.
uint16_t r_getDvsProcType();
// 1 when the low 16 bits of `code` equal the record's whole processor id.
int r_isDvsProcTypeSupported(uint32_t code);
uint16_t r_getDataBankNumber(uint32_t address);
// Only for a part whose processor id is the type code of a KRHIG part of the
// built-in table (1 above address 31); any other part stops.
int r_isGpr(uint8_t address);
uint16_t r_getRomWidth();
uint16_t r_getRamWidth();
uint16_t r_getNumberOfPages();
uint32_t r_getLocationsPerPage();
uint16_t r_getNumberOfBanks();
uint32_t r_getMaxROMAddr();
// Highest data address of the family; 8191 for KRENH, unlike the built-in
// table's 4095.
uint32_t r_getMaxRAMAddr();
// Bit 2 of the record's flags, as 1 or 0.
int r_supports_extended_mode();
