// Typed constants: a constant type code and a 32-bit value word, read and
// changed only through the operations below.
#pragma once

#include <cstdint>

#include "front/semval.h"
#include "symbols/size.h"

// Constant type codes and the C types they stand for.
enum {
  CONST_SCHAR = 0,      // signed char, 8 bits
  CONST_UCHAR = 1,      // unsigned char, 8 bits
  CONST_INT = 2,        // int, 16 bits
  CONST_UINT = 3,       // unsigned int, 16 bits
  CONST_SHORTLONG = 4,  // short long, 24 bits
  CONST_USHORTLONG = 5, // unsigned short long, 24 bits
  CONST_LONG = 6,       // long, 32 bits
  CONST_ULONG = 7,      // unsigned long, 32 bits
  CONST_FLOAT = 8       // float, IEEE single-precision bits
};

// The value word under its width views; the narrower views are the low bytes
// of the wider ones. Only the width of the record's code is significant.
union const_value_t {
  int8_t int8;
  int16_t int16;
  int32_t int24;
  int32_t int32;
  uint32_t word; // the whole word, also a float's bit pattern
};

struct typed_const_t {
  uint32_t type; // constant type code
  const_value_t value;
};

// The value as a signed 32-bit integer: sign-extended from the code's width
// (codes 0, 2, 4), zero-extended (1, 3), the word (5 to 7), a float truncated
// toward zero (8). Any other code is an internal error.
int32_t get_signed_constant_value(uint32_t code, uint32_t value);

// The value zero-extended from the code's width (codes 0 to 3), the word
// (4 to 7), a float truncated toward zero and cut to its low 32 bits (8).
// Any other code is an internal error.
uint32_t get_unsigned_constant_value(uint32_t code, uint32_t value);

// The float of a code-8 constant; any other code is an internal error.
float get_float_constant_value(uint32_t code, uint32_t value);

// Converts a constant in place to another code (0 to 8).
void do_convert_constant_type(typed_const_t *constant, uint32_t new_code);

// Adds 1 to a constant, widening its code when it stands at the type's maximum.
void const_inc(typed_const_t *constant);

// Bit pattern of a float, and the float of a bit pattern.
uint32_t const_float_bits(float f);
float const_bits_float(uint32_t bits);

// A typed constant as the scanner stores it: `code` and `v` stored with the
// code's width (code 4 sign-extended from bit 23).
typed_const_t const_make(uint32_t code, uint32_t v);

// A typed constant in a semantic value: the code in word `first`, the value
// word in word `first` + 1.
typed_const_t semval_get_const(const semval_t &v, int first = 0);
void semval_set_const(semval_t &v, const typed_const_t &c, int first = 0);
