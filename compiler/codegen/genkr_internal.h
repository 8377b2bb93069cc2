// Helpers shared by the files of the generator's small emitters.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "device/mginst.h"

// Appends ADDFSR or SUBFSR (`op`) on FSR `f` adjusting by n bytes in steps of
// at most 63 (the literal field holds 0 to 63). With `event_sign` nonzero
// each step is recorded as a stack event of event_sign times the step.
ocode *okr_adjust_fsr(ocode *list, InstType op, int32_t f, int32_t n, int32_t event_sign,
                      int32_t line, const char *file);

// The byte operation of a sub-operator (B_ADD .. B_XOR) on a file byte;
// `next` for the bytes above the first, where the addition takes the carry.
// Any other sub-operator is an internal error.
InstType okr_cop_wf(uint32_t cop, bool next);
// The number of the one bit set in a byte, or -1 when not exactly one is.
int okr_single_bit(int32_t byte);
