// MOVLW as the extended build records it: the literal's low byte only.
#include "codegen/inst.h"

inst *ikr_MOVLW(int32_t k) { return ikr_opLW(MOVLW, k & 0xFF); }
