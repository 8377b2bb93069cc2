// Calls a function of generated code the way generated code calls one:
// arguments pushed on the software stack from the last to the first (each
// low byte first), CALL, then the result read where the callee leaves it by
// its size: W (1 byte), PRODH:PRODL (2), for 3 and 4 bytes __RETVAL0 (the
// extended mode) or the math library's A registers (the traditional mode:
// low byte at __AARGB2 or __AARGB3, the others above it), or, for larger
// structures, the structure-return area the caller reserved, with FSR0 on
// the result's first byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim_core.h"

namespace sim {

struct Argument {
  uint32_t value; // an integer, or the bits of a float
  int bytes;      // 1 to 4
};

// Where the call happens.
struct CallSetup {
  uint16_t stack = 0x440;     // FSR1 at the call: the first free stack byte
  uint16_t frame = 0x400;     // the caller's frame pointer FSR2 (in the stack's bank)
  uint32_t retval = 0x0F0;    // data address of __RETVAL0
  Mode mode = Mode::extended; // whose convention gives 3- and 4-byte results
  uint64_t limit = Core::kDefaultCycleLimit;
};

struct CallResult {
  RunResult run;              // Returned when the function returned
  uint32_t value = 0;         // results of 1 to 4 bytes
  std::vector<uint8_t> bytes; // the result's bytes, low byte first (every size)
  uint64_t cycles = 0;        // cycles of the call
  // A broken calling convention noticed after the return (FSR1 not left
  // after the arguments, FSR2 not restored, FSR0 not on a structure
  // result), or empty.
  std::string problem;
  bool ok() const { return run.stop == Stop::Returned && problem.empty(); }
};

CallResult call_function(Core &core, uint32_t entry, const std::vector<Argument> &arguments, int result_bytes,
                         const CallSetup &setup = {});

} // namespace sim
