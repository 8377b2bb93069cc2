// Writes a value into an operand field of an instruction word, for code
// that cannot include the instruction-set library beside the object format
// (both name the relocation types).
#pragma once

#include <cstdint>

namespace sim {

// `word` with operand `index` (1 to 3) set to `value`; false when the word
// is no instruction.
bool patch_operand(uint16_t &word, int index, unsigned value);

// The length in words of the instruction that `word` starts (0 when it is
// none); `access_file` is set to its file-register operand when it reaches
// that register through the access bank (a = 0), else to -1.
int instruction_words(uint16_t word, int &access_file);

} // namespace sim
