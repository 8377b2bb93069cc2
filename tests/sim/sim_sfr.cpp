// Register names of generated code and their addresses in the bench's map.
#include "sim_sfr.h"

#include <utility>

namespace sim {

namespace {

// A multi-byte register is named by its low byte's address.
constexpr std::pair<std::string_view, uint16_t> s_registers[] = {
    {"BSR", kBSR},           {"STATUS", kSTATUS},     {"WREG", kWREG},      {"FSR0", kFSR0L},
    {"FSR0L", kFSR0L},       {"FSR0H", kFSR0H},       {"INDF0", kINDF0},    {"PREINC0", kPREINC0},
    {"POSTINC0", kPOSTINC0}, {"POSTDEC0", kPOSTDEC0}, {"PLUSW0", kPLUSW0},  {"FSR1", kFSR1L},
    {"FSR1L", kFSR1L},       {"FSR1H", kFSR1H},       {"INDF1", kINDF1},    {"PREINC1", kPREINC1},
    {"POSTINC1", kPOSTINC1}, {"POSTDEC1", kPOSTDEC1}, {"PLUSW1", kPLUSW1},  {"FSR2", kFSR2L},
    {"FSR2L", kFSR2L},       {"FSR2H", kFSR2H},       {"INDF2", kINDF2},    {"PREINC2", kPREINC2},
    {"POSTINC2", kPOSTINC2}, {"POSTDEC2", kPOSTDEC2}, {"PLUSW2", kPLUSW2},  {"PROD", kPRODL},
    {"PRODL", kPRODL},       {"PRODH", kPRODH},       {"TBLPTR", kTBLPTRL}, {"TBLPTRL", kTBLPTRL},
    {"TBLPTRH", kTBLPTRH},   {"TBLPTRU", kTBLPTRU},   {"TABLAT", kTABLAT},  {"PCL", kPCL},
    {"PCLATH", kPCLATH},     {"PCLATU", kPCLATU},     {"TOS", kTOSL},       {"TOSL", kTOSL},
    {"TOSH", kTOSH},         {"TOSU", kTOSU},         {"STKPTR", kSTKPTR},  {"PORTB", kPORTB},
    {"LATB", kLATB},         {"TRISB", kTRISB},       {"T0CON", kT0CON},    {"TMR0L", kTMR0L},
    {"TMR0H", kTMR0H},       {"INTCON", kINTCON},
};

} // namespace

// Matches the whole name with case, so "wreg" is not found. A name without a byte suffix gives the
// low byte's address: "PROD" and "PRODL" both yield 0xFF3, and the high byte is at the next
// address, 0xFF4.
std::optional<uint16_t> register_address(std::string_view name) {
  // A linear search is enough for a table this small, and the order of its rows does not matter as
  // long as no name appears twice.
  for (const auto &[register_name, address] : s_registers) {
    if (register_name == name)
      return address;
  }
  // An empty result lets the caller tell an unknown symbol from a register without reserving an
  // address for that purpose.
  return std::nullopt;
}

} // namespace sim
