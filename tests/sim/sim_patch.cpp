// Operand patching through the instruction-set library.
#include "sim_patch.h"

#include "device/mginst.h"

namespace sim {

bool patch_operand(uint16_t &word, int index, unsigned value) {
  if (!isOpcodeValid(word, _KRENH, 1)) return false;
  if (index == 1) setOperandOne(&word, value, _KRENH);
  else if (index == 2) setOperandTwo(&word, value, _KRENH);
  else setOperandThree(&word, value, _KRENH);
  return true;
}

}  // namespace sim
