// Values of the simulator tests: masks of n-byte values and what C gives
// for the commutative sub-operators on them.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

// The mask of an n-byte value.
inline uint32_t mask_of(int n) { return n == 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1; }

// The n-byte result of a sub-operator (B_ADD, B_AND, B_OR, B_XOR).
inline uint32_t cop_result(uint32_t cop, uint32_t a, uint32_t b, int n) {
  switch (cop) {
  case B_ADD:
    return (a + b) & mask_of(n);
  case B_AND:
    return a & b;
  case B_OR:
    return a | b;
  default:
    return a ^ b;
  }
}
