// Data addresses of the simulated core's special function registers and the
// names that generated code gives them.
//
// The register symbols are external to a compiled unit: their addresses come
// from the part's register map at link time. The bench uses one fixed map for
// every part, at the top of the 4 KB data space (the high half of the access
// bank), with each indirect-access register beside the pointer it uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

enum Sfr : uint16_t {
  kSTATUS = 0xFD8,
  kFSR2L = 0xFD9,
  kFSR2H = 0xFDA,
  kPLUSW2 = 0xFDB,
  kPREINC2 = 0xFDC,
  kPOSTDEC2 = 0xFDD,
  kPOSTINC2 = 0xFDE,
  kINDF2 = 0xFDF,
  kBSR = 0xFE0,
  kFSR1L = 0xFE1,
  kFSR1H = 0xFE2,
  kPLUSW1 = 0xFE3,
  kPREINC1 = 0xFE4,
  kPOSTDEC1 = 0xFE5,
  kPOSTINC1 = 0xFE6,
  kINDF1 = 0xFE7,
  kWREG = 0xFE8,
  kFSR0L = 0xFE9,
  kFSR0H = 0xFEA,
  kPLUSW0 = 0xFEB,
  kPREINC0 = 0xFEC,
  kPOSTDEC0 = 0xFED,
  kPOSTINC0 = 0xFEE,
  kINDF0 = 0xFEF,
  kPRODL = 0xFF3,
  kPRODH = 0xFF4,
  kTABLAT = 0xFF5,
  kTBLPTRL = 0xFF6,
  kTBLPTRH = 0xFF7,
  kTBLPTRU = 0xFF8,
  kPCL = 0xFF9,
  kPCLATH = 0xFFA,
  kPCLATU = 0xFFB,
  kSTKPTR = 0xFFC,
  kTOSL = 0xFFD,
  kTOSH = 0xFFE,
  kTOSU = 0xFFF,
};

// Bits of STATUS.
enum StatusBit : uint8_t {
  kC = 0x01,  // carry; after a subtraction: no borrow
  kDC = 0x02, // carry out of bit 3; after a subtraction: no borrow from bit 3
  kZ = 0x04,  // result zero
  kOV = 0x08, // signed overflow
  kN = 0x10,  // result negative (bit 7)
};

// Lowest data address of the access bank's upper half: with the access bit
// clear, file addresses 0x60 to 0xFF name 0xF60 to 0xFFF.
constexpr uint16_t kAccessHighBase = 0xF00;
constexpr uint8_t kAccessSplit = 0x60;

// Address of a register symbol by the name generated code uses ("WREG",
// "POSTINC1", "PROD", "TBLPTR", "TOS" ...); nothing for other names.
std::optional<uint16_t> register_address(std::string_view name);

} // namespace sim
