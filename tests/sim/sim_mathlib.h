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
//
// The traditional build's math library is reached through a block of
// registers in the access bank (MATH_DATA): its traps take the operands of
// n bytes from the A and B groups (low byte at __AARGB(n-1), __BARGB(n-1))
// and leave a product whole in A (its low n bytes at __AARGB(2n-1); the
// operands taken as signed by FXM1616S, as unsigned by the others), a
// quotient in A and a remainder in the remainder group (__REMB(n-1)), a float
// sum, difference, product or quotient in A (a float's four bytes from
// __AARGB2, __BARGB2 up to the byte after __AARGB0, __BARGB0). The compares
// TALTB32, TAGTB32 and TAEQB32 answer 1 in W when A relates so to B (NaN
// never does, -0.0 equals 0.0), otherwise a junk value other than 1. FLOnn32U
// and FLOnn32S turn the n-byte integer of A into a float in A, rounded to
// nearest; INT32nn truncates the float of A toward zero into the n bytes of
// A, as the conversions above do. A signed quotient is
// truncated toward zero; the remainder is |a| mod |b| with the quotient's
// sign, which the caller's fix-up (negate when the divisor is negative)
// turns into C's remainder. FSR0-2, TBLPTR, TABLAT, PCLATH, PCLATU and all
// memory outside the block are kept; W, STATUS, BSR, PROD, the B group, the
// TEMP registers and the bytes of A and R the routine leaves undefined
// become junk. Its pow2x16 is the support library's __pow2x16 (W in,
// PRODH:PRODL out) and leaves the block alone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim_core.h"

namespace sim {

// The 39 routine names, in the order the code generator declares them.
const std::vector<std::string> &math_routine_names();
// The traditional library's routines that have traps.
const std::vector<std::string> &library_routine_names();

// The traditional library's register block: where it starts, its size, and
// the address of each of its 25 register names (__REMBm shares the byte of
// __AARGB(4+m), __FPFLAGSbits that of __FPFLAGS).
constexpr uint32_t kMathData = 0x4C;
constexpr uint32_t kMathDataSize = 20;
const std::map<std::string, uint32_t> &math_register_addresses();
// Whether a data address lies in that block.
inline bool in_math_data(uint32_t address) { return address >= kMathData && address < kMathData + kMathDataSize; }

// Installs a trap for every routine of both builds at consecutive words
// from `base` and returns each routine's address. `seed` starts the junk sequence, so a run
// is repeatable.
std::map<std::string, uint32_t> install_math_traps(Core &core, uint32_t base, uint32_t seed = 1);

// Installs one routine's trap at `address`; false for an unknown name.
bool install_math_trap(Core &core, const std::string &name, uint32_t address, uint32_t seed = 1);

} // namespace sim
