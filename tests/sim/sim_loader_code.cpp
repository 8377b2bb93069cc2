// Program words for the loader tests.
#include "sim_loader_code.h"

#include "sim_asm.h"
#include "sim_sfr.h"

namespace sim {

std::vector<uint16_t> loader_test_code() {
  return Asm()
      .op(MOVLB, 0)                     // 0: bank of x
      .op(INCF, 0, 1, 1)                // 2: x
      .movff(0, 0)                      // 4, 6: x to y
      .lfsr(0, 0)                       // 8, 10: p
      .call(0u)                         // 12, 14: helper
      .op(RETURN)                       // 16
      .op(MOVF, kPOSTINC0 & 0xFF, 0, 0) // 18: helper: the byte FSR0 points at
      .op(RETURN)                       // 20
      .words();
}

std::vector<uint16_t> loader_extern_code() {
  return Asm()
      .op(MOVLW, 0)    // 0: size of a section
      .op(MOVWF, 0, 0) // 2: into a register
      .lfsr(1, 0)      // 4, 6: end of a section
      .call(0u)        // 8, 10: a support routine
      .op(RETURN)      // 12
      .words();
}

} // namespace sim
