// Little- and big-endian packing of the integers of COD records.
#pragma once

#include <cstdint>

// Stores a 16-bit value low byte first.
inline void codPut16(unsigned char *p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// Stores a 32-bit value low byte first.
inline void codPut32(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Stores a 32-bit value high byte first.
inline void codPut32BigEndian(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Reads a 16-bit value stored low byte first.
inline uint16_t codGet16(const unsigned char *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Reads a 32-bit value stored low byte first.
inline uint32_t codGet32(const unsigned char *p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Reads a 32-bit value stored high byte first.
inline uint32_t codGet32BigEndian(const unsigned char *p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
