// Operations on typed constants.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "front/const.h"

namespace {

// A typed constant from a code and a raw word.
typed_const_t s_make(uint32_t code, uint32_t word) {
  // The braces start c from zero, and the word is then stored as given, not cut to the width of
  // the code, so a case can pass in bits above that width.
  typed_const_t c{};
  c.type = code;
  c.value.word = word;
  return c;
}

// The position in the table is the code itself, so codes 4 and 5 are 24 bits wide and code 8, the
// float, is 32.
TEST(ConstTest, WidthsOfTheCodes) {
  const int widths[] = {8, 8, 16, 16, 24, 24, 32, 32, 32, 8, 8};
  for (uint32_t code = 0; code < 11; ++code)
    EXPECT_EQ(nbits_in_type(code), widths[code]) << code;
  // A code beyond the table answers 8 bits instead of failing, unlike the value readers, which end
  // the program on such codes.
  EXPECT_EQ(nbits_in_type(0xFFFFFFFFu), 8);
}

// The 8- and 16-bit codes use only their low bits: 0x1234FFFE under code 2 is 0xFFFE, which is -2
// signed and 65534 unsigned. The 24-bit codes differ: for 0xFF7FFFFF under code 4 the unsigned
// reader returns the whole word, while the signed one extends from bit 23, which is clear, and
// gives 8388607.
TEST(ConstTest, ReadingIgnoresBitsAboveTheWidth) {
  struct Case {
    uint32_t code, word;
    int32_t as_signed;
    uint32_t as_unsigned;
  } cases[] = {
      {0, 0xABCDEF80u, -128, 0x80u},           {1, 0xABCDEF80u, 128, 0x80u},
      {2, 0x1234FFFEu, -2, 0xFFFEu},           {3, 0x1234FFFEu, 65534, 0xFFFEu},
      {4, 0x00800000u, -8388608, 0x00800000u}, {4, 0xFF7FFFFFu, 8388607, 0xFF7FFFFFu},
      {5, 0xFFFFFFFFu, -1, 0xFFFFFFFFu},       {6, 0x80000000u, INT32_MIN, 0x80000000u},
      {7, 0xFFFFFFFFu, -1, 0xFFFFFFFFu},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(get_signed_constant_value(c.code, c.word), c.as_signed) << c.code;
    EXPECT_EQ(get_unsigned_constant_value(c.code, c.word), c.as_unsigned) << c.code;
  }
}

// The results are those of a conversion held to the 64-bit range, of which the low 32 bits are
// kept. 5e9 leaves 5000000000 - 4294967296 = 705032704; 1e30 stops at the largest 64-bit value,
// whose low word is all ones, and -1e30 at the smallest, whose low word is 0.
TEST(ConstTest, FloatsReadAsIntegersTruncateTowardZero) {
  struct Case {
    float f;
    int32_t as_signed;
    uint32_t as_unsigned;
  } cases[] = {
      {2.9f, 2, 2u},
      {-2.9f, -2, 0xFFFFFFFEu},
      {0.5f, 0, 0u},
      {3e9f, static_cast<int32_t>(3000000000u), 3000000000u}, // low 32 bits
      {5e9f, 705032704, 705032704u},
      // Out of range of every integer: defined, never a trap.
      {1e30f, -1, 0xFFFFFFFFu},
      {-1e30f, 0, 0u},
      {std::numeric_limits<float>::infinity(), -1, 0xFFFFFFFFu},
      {std::numeric_limits<float>::quiet_NaN(), 0, 0u},
  };
  for (const Case &c : cases) {
    // A float constant lives in the word as its bit pattern, so the number must be turned into
    // bits before the readers see it.
    uint32_t bits = const_float_bits(c.f);
    EXPECT_EQ(get_signed_constant_value(8, bits), c.as_signed) << c.f;
    EXPECT_EQ(get_unsigned_constant_value(8, bits), c.as_unsigned) << c.f;
  }
  EXPECT_EQ(get_float_constant_value(8, const_float_bits(-0.25f)), -0.25f);
}

TEST(ConstDeathTest, BadCodesAreInternalErrors) {
  // The threadsafe style runs the test program anew for each death check instead of relying on a
  // bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(get_signed_constant_value(9, 0), "Internal compiler error");
  EXPECT_DEATH(get_unsigned_constant_value(12, 0), "Internal compiler error");
  EXPECT_DEATH(get_float_constant_value(6, 0), "Internal compiler error");
  // The target code 2 is valid here; it is the source code 9, whose value cannot be read, that
  // ends the program.
  typed_const_t c = s_make(9, 0);
  EXPECT_DEATH(do_convert_constant_type(&c, 2), "Internal compiler error");
}

// The source code alone decides on sign extension, and the target only sets how many bits are
// kept. Going to code 6, 0x00800000 becomes 0xFF800000 from code 4 but stays as it is from code 5.
TEST(ConstTest, ConvertBetweenIntegerCodes) {
  struct Case {
    uint32_t from, word, to, expect;
  } cases[] = {
      {2, 0xFFFFu, 5, 16777215u},   // -1 int to unsigned short long: 24 bits
      {2, 0xFFFFu, 4, 0xFFFFFFu},   // masked, not sign-extended
      {2, 0xFFFFu, 7, 0xFFFFFFFFu}, // sign-extended to 32 bits
      {3, 0xFFFFu, 6, 0xFFFFu},     // zero-extended
      {0, 0x80u, 2, 0xFF80u},           {1, 0x80u, 2, 0x0080u},     {4, 0x00800000u, 6, 0xFF800000u},
      {5, 0x00800000u, 6, 0x00800000u}, {6, 0x12345678u, 1, 0x78u}, {6, 0x12345678u, 3, 0x5678u},
      {8, 0x40490FDBu, 2, 3u},    // 3.14159 truncated
      {8, 0xC0490FDBu, 0, 0xFDu}, // -3.14159: -3 as a byte
  };
  for (const Case &c : cases) {
    typed_const_t k = s_make(c.from, c.word);
    do_convert_constant_type(&k, c.to);
    EXPECT_EQ(k.type, c.to) << c.from << "->" << c.to;
    EXPECT_EQ(k.value.word, c.expect) << c.from << "->" << c.to;
  }
}

// The integer is read by its own signedness first. A float has 24 significant bits, so 16777215
// converts exactly while 4294967295 rounds up to 4294967296.
TEST(ConstTest, ConvertToFloat) {
  struct Case {
    uint32_t from, word;
    float expect;
  } cases[] = {
      {0, 0xFFu, -1.0f},       {1, 0xFFu, 255.0f},
      {2, 0xFFFFu, -1.0f},     {3, 0xFFFFu, 65535.0f},
      {4, 0xFFFFFFu, -1.0f},   {5, 0xFFFFFFu, 16777215.0f},
      {6, 0xFFFFFFFFu, -1.0f}, {7, 0xFFFFFFFFu, 4294967296.0f},
      {8, 0x3FC00000u, 1.5f},
  };
  for (const Case &c : cases) {
    typed_const_t k = s_make(c.from, c.word);
    do_convert_constant_type(&k, 8);
    EXPECT_EQ(k.type, 8u);
    EXPECT_EQ(const_bits_float(k.value.word), c.expect) << c.from;
  }
}

TEST(ConstTest, IncrementWidensAtTheTypesMaximum) {
  struct Case {
    uint32_t code;
    uint32_t word;
    uint32_t new_code;
    int64_t value; // read by the new code's signedness
  } cases[] = {
      {0, 127, 1, 128},
      {0, 0xFF, 0, 0}, // -1 stays signed char
      {1, 255, 2, 256},
      {1, 254, 1, 255},
      {2, 32767, 3, 32768},
      {2, 0xFFFF, 2, 0}, // -1 of int becomes 0 of int
      {3, 65535, 4, 65536},
      {4, 8388607, 5, 8388608},
      {4, 0xFFFFFFFFu, 4, 0},
      {5, 16777215, 6, 16777216},
      {6, 2147483647, 7, 2147483648},
      {6, 0xFFFFFFFFu, 6, 0},
      {7, 0xFFFFFFFFu, 7, 0}, // wraps, no wider code
  };
  // Only the exact maximum moves to the next code: 127 of code 0 becomes 128 of code 1, while 0xFF
  // there is -1 and becomes 0 without widening.
  for (const Case &c : cases) {
    typed_const_t k = s_make(c.code, c.word);
    const_inc(&k);
    EXPECT_EQ(k.type, c.new_code) << c.code << " " << c.word;
    int64_t v = (k.type % 2 == 0) ? get_signed_constant_value(k.type, k.value.word)
                                  : get_unsigned_constant_value(k.type, k.value.word);
    EXPECT_EQ(v, c.value) << c.code << " " << c.word;
  }
  // A float gains 1.0 as a number; adding one to its bit pattern would hardly change 1.5.
  typed_const_t f = s_make(8, const_float_bits(1.5f));
  const_inc(&f);
  EXPECT_EQ(const_bits_float(f.value.word), 2.5f);
  // A code that is neither integer nor float passes through with type and word untouched.
  typed_const_t other = s_make(11, 5);
  const_inc(&other);
  EXPECT_EQ(other.type, 11u);
  EXPECT_EQ(other.value.word, 5u);
}

} // namespace
