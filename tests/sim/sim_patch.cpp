// Operand patching through the instruction-set library.
#include "sim_patch.h"

#include "device/mginst.h"

namespace sim {

bool patch_operand(uint16_t &word, int index, unsigned value) {
  if (!isOpcodeValid(word, _KRENH, 1))
    return false;
  if (index == 1)
    setOperandOne(&word, value, _KRENH);
  else if (index == 2)
    setOperandTwo(&word, value, _KRENH);
  else
    setOperandThree(&word, value, _KRENH);
  return true;
}

int instruction_words(uint16_t word, int &access_file) {
  access_file = -1;
  if (!isOpcodeValid(word, _KRENH, 1))
    return 0;
  InstType type = getInstType(word, _KRENH);
  switch (type) {
  // Their first operand is a literal, not a file register.
  case ADDLW:
  case ANDLW:
  case IORLW:
  case MOVLW:
  case MULLW:
  case RETLW:
  case SUBLW:
  case XORLW:
    break;
  default:
    // The byte and bit instructions keep the access bit at bit 8.
    if (getOperandOneReloct(type, _KRENH) == RELOCT_FILE && (word & 0x100) == 0)
      access_file = word & 0xFF;
    break;
  }
  return hasWord2(type, _KRENH) ? 2 : 1;
}

} // namespace sim
