// Operations on typed constants: reading them signed, unsigned or as a
// float, converting them between codes and advancing them by one.
#include "front/const.h"

#include <cmath>
#include <cstring>

#include "common/cerror.h"

// Low byte sign-extended.
static int32_t s_sext8(uint32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }

// Low 16 bits sign-extended.
static int32_t s_sext16(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// Low 24 bits sign-extended from bit 23.
static int32_t s_sext24(uint32_t v) {
  uint32_t low = v & 0xFFFFFFu;
  return static_cast<int32_t>((low & 0x800000u) ? (low | 0xFF000000u) : low);
}

// A float truncated toward zero, as the low 32 bits of the integer. The
// conversion is defined for every input: NaN gives 0, and values beyond the
// 64-bit range are first held at its limits, so an out-of-range constant never
// traps the compiler.
static uint32_t s_float_to_word(float f) {
  if (std::isnan(f))
    return 0;
  double d = std::trunc(static_cast<double>(f));
  int64_t i;
  if (d >= 9223372036854775808.0)
    i = INT64_MAX;
  else if (d < -9223372036854775808.0)
    i = INT64_MIN;
  else
    i = static_cast<int64_t>(d);
  return static_cast<uint32_t>(static_cast<uint64_t>(i));
}

// Bit pattern of a float.
uint32_t const_float_bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Float of a bit pattern.
float const_bits_float(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Reads a constant as a signed 32-bit integer.
int32_t get_signed_constant_value(uint32_t code, uint32_t value) {
  switch (code) {
  case 0:
    return s_sext8(value);
  case 1:
    return static_cast<int32_t>(value & 0xFFu);
  case 2:
    return s_sext16(value);
  case 3:
    return static_cast<int32_t>(value & 0xFFFFu);
  case 4:
    return s_sext24(value);
  case 5:
  case 6:
  case 7:
    return static_cast<int32_t>(value);
  case 8:
    return static_cast<int32_t>(s_float_to_word(const_bits_float(value)));
  default:
    _assert("bad constant type code", __FILE__, __LINE__);
  }
}

// Reads a constant zero-extended from its width.
uint32_t get_unsigned_constant_value(uint32_t code, uint32_t value) {
  switch (code) {
  case 0:
  case 1:
    return value & 0xFFu;
  case 2:
  case 3:
    return value & 0xFFFFu;
  case 4:
  case 5:
  case 6:
  case 7:
    return value;
  case 8:
    return s_float_to_word(const_bits_float(value));
  default:
    _assert("bad constant type code", __FILE__, __LINE__);
  }
}

// Reads a code-8 constant as a float.
float get_float_constant_value(uint32_t code, uint32_t value) {
  KR_ASSERT(code == 8);
  return const_bits_float(value);
}

// Makes a constant as the scanner stores it.
typed_const_t const_make(uint32_t code, uint32_t v) {
  typed_const_t c{};
  c.type = code;
  switch (code) {
  case 0:
  case 1:
    c.value.word = v & 0xFFu;
    break;
  case 2:
  case 3:
    c.value.word = v & 0xFFFFu;
    break;
  case 4:
    c.value.word = static_cast<uint32_t>(s_sext24(v));
    break;
  default:
    c.value.word = v;
    break;
  }
  return c;
}

// Converts a constant in place to another code.
void do_convert_constant_type(typed_const_t *constant, uint32_t new_code) {
  KR_ASSERT(constant != nullptr);
  uint32_t old = constant->type;
  uint32_t v = constant->value.word;
  KR_ASSERT(old <= 8 && new_code <= 8);
  if (new_code == 8) {
    float f;
    switch (old) {
    case 0:
      f = static_cast<float>(s_sext8(v));
      break;
    case 1:
      f = static_cast<float>(v & 0xFFu);
      break;
    case 2:
      f = static_cast<float>(s_sext16(v));
      break;
    case 3:
      f = static_cast<float>(v & 0xFFFFu);
      break;
    case 4:
      f = static_cast<float>(s_sext24(v));
      break;
    case 6:
      f = static_cast<float>(static_cast<int32_t>(v));
      break;
    case 8:
      f = const_bits_float(v);
      break;
    default: // 5 and 7
      f = static_cast<float>(v);
      break;
    }
    constant->type = 8;
    constant->value.word = const_float_bits(f);
    return;
  }
  uint32_t word = (old == 8) ? s_float_to_word(const_bits_float(v))
                             : static_cast<uint32_t>(get_signed_constant_value(old, v));
  constant->type = new_code;
  switch (new_code) {
  case 0:
  case 1:
    constant->value.word = word & 0xFFu;
    break;
  case 2:
  case 3:
    constant->value.word = word & 0xFFFFu;
    break;
  case 4:
  case 5:
    constant->value.word = word & 0xFFFFFFu;
    break;
  default:
    constant->value.word = word;
    break;
  }
}

// Adds 1 to a constant; at the maximum of its type the code widens to the
// next type that can hold the result.
void const_inc(typed_const_t *constant) {
  KR_ASSERT(constant != nullptr);
  uint32_t code = constant->type;
  if (code == 8) {
    constant->value.word = const_float_bits(const_bits_float(constant->value.word) + 1.0f);
    return;
  }
  if (code > 7)
    return;
  // Maximum of each integer code; reaching it moves the constant to the next code.
  static const uint32_t s_max[7] = {127u, 255u, 32767u, 65535u, 8388607u, 16777215u, 2147483647u};
  uint32_t v = get_unsigned_constant_value(code, constant->value.word);
  if (code < 7 && v == s_max[code])
    ++code;
  *constant = const_make(code, v + 1u);
}

// Reads the typed constant held in two words of a semantic value.
typed_const_t semval_get_const(const semval_t &v, int first) {
  typed_const_t c{};
  c.type = static_cast<uint32_t>(v.w[first]);
  c.value.word = static_cast<uint32_t>(v.w[first + 1]);
  return c;
}

// Stores a typed constant in two words of a semantic value.
void semval_set_const(semval_t &v, const typed_const_t &c, int first) {
  v.w[first] = static_cast<semword_t>(c.type);
  v.w[first + 1] = static_cast<semword_t>(c.value.word);
}
