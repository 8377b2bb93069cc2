// MOVLW as the traditional build records it: the literal whole (0x1FF
// prints as 511), so dumps keep their offsets; the encoder places only its
// low byte into the instruction word.
#include "codegen/inst.h"

inst *ikr_MOVLW(int32_t k) { return ikr_opLW(MOVLW, k); }
