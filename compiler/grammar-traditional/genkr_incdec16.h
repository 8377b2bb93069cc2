// The action family of this grammar's 16-bit increments and decrements of
// frame slots, which its rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// Whether the parent takes nothing, the value before the change or after it.
enum class tid16_copy : uint8_t { none, before, after };

// Kid 0's code, then the slot at kid 0's offset k changed by one; the copy
// into the own target as `when` says.
int tid16_step_slot(pcodell_t *p, bool down, tid16_copy when);
