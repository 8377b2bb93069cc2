// The action families of the calls, which the rule lines name.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// How the function is reached: kid 0 is the function itself (`prom24`), or
// a 2- or 3-byte function pointer in access or banked RAM.
enum class call_target : uint8_t { direct, near16, near24, far16, far24 };

// What becomes of the result.
enum class call_result : uint8_t {
  in_register, // W, PRODH:PRODL, __RETVAL0 or none: nothing to do
  copied,      // a structure copied into the own target (words 0 to 2)
  dropped,     // a structure whose area is reserved but not read
  member,      // a structure copied into a temporary; the own record
               // addresses the member the I_MEMBERRAM16 node selects
};

// The whole call of the node (for a member, of its I_CALLX kid): kid 0's
// code, the save marker, the reserved area, the arguments, the call, the
// copy of a structure result, the release and the restore marker.
int call_sequence(pcodell_t *node, call_target how, call_result what);
