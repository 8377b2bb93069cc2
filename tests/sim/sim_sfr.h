// Data addresses of the simulated core's special function registers and the
// names that generated code gives them.
//
// The register symbols are external to a compiled unit: their addresses come
// from the part's register map at link time. The bench uses one fixed map for
// every part, at the top of the 4 KB data space (the high half of the access
// bank), with each indirect-access register beside the pointer it uses, and
// beside the core's registers the few peripherals it models: port B's latch
// and direction, timer 0 and the interrupt control register.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

enum Sfr : uint16_t {
  kPORTB = 0xF81, // plain memory: Core::port_b() gives the pins
  kLATB = 0xF8A,
  kTRISB = 0xF93, // a set bit makes the pin an input; all are inputs after reset
  kT0CON = 0xFD5,
  kTMR0L = 0xFD6,
  kTMR0H = 0xFD7,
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
  kINTCON = 0xFF2,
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

// Bits of T0CON: the timer runs while TMR0ON is set, on the instruction
// cycle unless T0CS selects its pin (which nothing drives on the bench), 8
// bits wide with T08BIT, else 16; with PSA clear every 2 << T0PS cycles
// count once.
enum T0conBit : uint8_t {
  kTMR0ON = 0x80,
  kT08BIT = 0x40,
  kT0CS = 0x20,
  kPSA = 0x08,
  kT0PS = 0x07,
};

// Bits of INTCON: the global enable, timer 0's enable and its overflow flag.
enum IntconBit : uint8_t {
  kGIE = 0x80,
  kTMR0IE = 0x20,
  kTMR0IF = 0x04,
};

// Where the core goes to serve a high-priority interrupt (every interrupt
// the bench raises itself is one), and where it starts after reset.
constexpr uint32_t kHighVector = 0x08;
constexpr uint32_t kResetVector = 0x00;

// Lowest data address of the access bank's upper half: with the access bit
// clear, file addresses 0x60 to 0xFF name 0xF60 to 0xFFF.
constexpr uint16_t kAccessHighBase = 0xF00;
constexpr uint8_t kAccessSplit = 0x60;

// Address of a register symbol by the name generated code uses ("WREG",
// "POSTINC1", "PROD", "TBLPTR", "TOS" ...); nothing for other names.
std::optional<uint16_t> register_address(std::string_view name);

} // namespace sim
