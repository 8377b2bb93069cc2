// Values of the simulator tests: masks of n-byte values, their signed
// values, and what C gives for the commutative sub-operators, the 8-bit
// compound assignments and whether a division is defined.
#pragma once

#include <cstdint>
#include <random>

#include "translate/pcodell.h"

// The mask of an n-byte value.
inline uint32_t mask_of(int n) { return n == 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1; }

// The n-byte value sign-extended.
inline int64_t signed_of(uint32_t v, int n) {
  uint32_t m = mask_of(n);
  v &= m;
  uint32_t sign = 1u << (8 * n - 1);
  return (v & sign) ? static_cast<int64_t>(v) - static_cast<int64_t>(m) - 1 : v;
}

// An n-byte edge value from `rng`: 0, 1, -1, the extremes, 2 or -2.
inline uint32_t edge_value(std::mt19937 &rng, int n) {
  uint32_t m = mask_of(n);
  const uint32_t edges[] = {0, 1, m, m >> 1, (m >> 1) + 1, 2, m - 1};
  return edges[rng() % 7] & m;
}
// An n-byte power of two or its negation, from `rng`.
inline uint32_t power_value(std::mt19937 &rng, int n) {
  uint32_t power = 1u << (rng() % (8 * n));
  return (rng() % 2 ? power : 0u - power) & mask_of(n);
}

// Whether C defines a / b and a % b of n bytes (no division by 0, no
// overflow of the most negative value divided by -1).
inline bool division_defined(bool is_signed, int n, uint32_t a, uint32_t b) {
  uint32_t m = mask_of(n);
  if ((b & m) == 0)
    return false;
  return !(is_signed && (a & m) == (m >> 1) + 1 && (b & m) == m);
}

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

// C's 8-bit result of x op= y (the dialect's: the signed quotient of -128
// by -1 wraps to -128).
inline uint32_t compound8_result(int32_t op, uint32_t cop, uint32_t x, uint32_t y) {
  int32_t sx = static_cast<int8_t>(x), sy = static_cast<int8_t>(y);
  switch (op) {
  case I_cop8A:
    return (cop == B_ADD ? x + y : cop == B_AND ? x & y : cop == B_OR ? x | y : x ^ y) & 0xFF;
  case I_SUB8A:
    return (x - y) & 0xFF;
  case I_MUL8AS:
  case I_MUL8AU:
    return (x * y) & 0xFF;
  case I_DIV8AS:
    return static_cast<uint32_t>(sx / sy) & 0xFF;
  case I_DIV8AU:
    return x / y;
  case I_MOD8AS:
    return static_cast<uint32_t>(sx % sy) & 0xFF;
  default: // I_MOD8AU
    return x % y;
  }
}
