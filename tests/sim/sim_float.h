// The bit pattern of a single-precision float and back, as the support
// library's routines and the tests of float code see them.
#pragma once

#include <cstdint>
#include <cstring>

namespace sim {

inline uint32_t float_bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

inline float bits_float(uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

} // namespace sim
