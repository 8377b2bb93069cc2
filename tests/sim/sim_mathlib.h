// Host traps that stand in for the support-library routines generated code
// calls by name: integer division, remainder and multiplication of 8 to 32
// bits, the float conversions, operations and compares, and __pow2x16.
//
// Each trap follows the routine contract of the generated code: operands are
// taken from the software stack below FSR1 (the left operand nearest FSR1,
// the right operand below it), the result is written where the right
// operand began (or into W, or PRODH:PRODL), and FSR1 is left above the
// result. FSR0, FSR2, TBLPTR, TABLAT and BSR are kept. W (unless it is the
// result), STATUS, PRODH:PRODL (unless it is the result) and the stack bytes
// the routine freed are overwritten with junk, so code that wrongly relies on
// them fails under test.
//
// Integer results keep the low bytes of the width (a product for both
// signs); signed division truncates toward zero and a remainder takes the
// dividend's sign. A float converted to an integer is truncated toward
// zero and keeps the low bytes of its two's complement, so one routine
// serves both signs. Cases C leaves undefined give fixed values: a division
// by zero all ones, a remainder by zero the dividend, the most negative
// value divided by -1 itself with remainder 0, and a float that is NaN or
// outside both the signed and the unsigned range of the width 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim_core.h"

namespace sim {

// The 39 routine names, in the order the code generator declares them.
const std::vector<std::string> &math_routine_names();

// Installs a trap for every routine at consecutive words from `base` and
// returns each routine's address. `seed` starts the junk sequence, so a run
// is repeatable.
std::map<std::string, uint32_t> install_math_traps(Core &core, uint32_t base, uint32_t seed = 1);

// Installs one routine's trap at `address`; false for an unknown name.
bool install_math_trap(Core &core, const std::string &name, uint32_t address, uint32_t seed = 1);

}  // namespace sim
