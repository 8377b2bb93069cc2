// General constants: an integer, the bits of a float, or the address of a
// symbol plus an offset, as the rule actions hand them to the emit helpers.
#pragma once

#include <cstdint>

struct symbol_t;

// Kinds of a general constant.
constexpr int32_t INT_CONST = 0;
constexpr int32_t FLOAT_CONST = 1;
constexpr int32_t RELOC_CONST = 2;

// Value word of a general constant.
union gcnst_value {
  int32_t i;     // INT_CONST
  uint32_t bits; // FLOAT_CONST: the float's bit pattern
  symbol_t *sym; // RELOC_CONST: the symbol whose address it is
};

// Value words of each kind.
inline gcnst_value gcnst_int(int32_t i) {
  gcnst_value v{};
  v.i = i;
  return v;
}
inline gcnst_value gcnst_float(uint32_t bits) {
  gcnst_value v{};
  v.bits = bits;
  return v;
}
inline gcnst_value gcnst_symbol(symbol_t *sym) {
  gcnst_value v{};
  v.sym = sym;
  return v;
}
