// Typing of integer, character and floating constants by the scanner.
#include <cmath>

#include "capture.h"
#include "common/cerror.h"
#include "front/const.h"
#include "front/cparse.h"
#include "front/scan.h"
#include "scan_fixture.h"

namespace {

// The default of too_large lets the rows for constants that fit leave it out.
struct IntCase {
  const char *text;
  uint32_t code;
  int64_t value;          // read signed for the signed codes, unsigned for the others
  bool too_large = false; // warning 2078 expected
};

// Value of a constant read by its code's signedness.
int64_t s_value(const typed_const_t &c) {
  // Signed integer codes are even and unsigned ones odd, so the lowest bit picks the reader. The
  // word 0xFFFFFFFF is -1 as CONST_LONG and 4294967295 as CONST_ULONG; int64_t holds both.
  if (c.type % 2 == 0)
    return get_signed_constant_value(c.type, c.value.word);
  return get_unsigned_constant_value(c.type, c.value.word);
}

using IntegerConstantTest = ScanTest;

// A constant takes the first code, in the series its spelling allows, whose range holds it.
// Decimal 32768 is past int and may not be unsigned, so it becomes CONST_SHORTLONG, while 0x8000
// stops at CONST_UINT. With a u only the unsigned codes count, so 256U is CONST_UINT. A decimal
// above 2147483647 that still fits 32 bits stays CONST_LONG and reads as negative: 4000000000 -
// 4294967296 = -294967296.
TEST_F(IntegerConstantTest, TypesByFormSuffixAndThreshold) {
  const IntCase cases[] = {
      // decimal without suffix: signed codes only
      {"0", CONST_SCHAR, 0},
      {"127", CONST_SCHAR, 127},
      {"128", CONST_INT, 128},
      {"255", CONST_INT, 255},
      {"32767", CONST_INT, 32767},
      {"32768", CONST_SHORTLONG, 32768},
      {"100000", CONST_SHORTLONG, 100000},
      {"8388607", CONST_SHORTLONG, 8388607},
      {"8388608", CONST_LONG, 8388608},
      {"4000000000", CONST_LONG, -294967296}, // keeps its 32-bit pattern
      // hexadecimal, octal and binary: the unsigned codes in between
      {"0x1F", CONST_SCHAR, 31},
      {"0xFF", CONST_UCHAR, 255},
      {"0x100", CONST_INT, 256},
      {"0x8000", CONST_UINT, 32768},
      {"0xFFFF", CONST_UINT, 65535},
      {"0x10000", CONST_SHORTLONG, 65536},
      {"0x800000", CONST_USHORTLONG, 8388608},
      {"0x1000000", CONST_LONG, 16777216},
      {"0x7FFFFFFF", CONST_LONG, 2147483647},
      {"0x80000000", CONST_ULONG, 2147483648},
      {"0b101", CONST_SCHAR, 5},
      {"0B11111111", CONST_UCHAR, 255},
      {"0377", CONST_UCHAR, 255},
      {"08", CONST_SCHAR, 0},    // a leading zero is octal: strtoul stops at 8
      {"0129", CONST_SCHAR, 10}, // "012" octal, the 9 ignored
      // suffixes
      {"255u", CONST_UCHAR, 255},
      {"256U", CONST_UINT, 256},
      {"65536u", CONST_USHORTLONG, 65536},
      {"16777216U", CONST_ULONG, 16777216},
      {"0xFFu", CONST_UCHAR, 255},
      {"1L", CONST_LONG, 1},
      {"1l", CONST_LONG, 1},
      {"1UL", CONST_ULONG, 1},
      {"1LU", CONST_ULONG, 1},
      {"1uLL", CONST_ULONG, 1},
      {"0x10L", CONST_LONG, 16},
      // an L makes at least a long; beyond a long a hexadecimal, octal or
      // binary one is unsigned long, a decimal one stays signed
      {"0x7FFFFFFFL", CONST_LONG, 2147483647},
      {"0x80000000L", CONST_ULONG, 2147483648},
      {"0xFFFFFFFFl", CONST_ULONG, 4294967295},
      {"020000000000L", CONST_ULONG, 2147483648},
      {"017777777777L", CONST_LONG, 2147483647},
      {"0b10000000000000000000000000000000L", CONST_ULONG, 2147483648},
      {"0xE5324E31L", CONST_ULONG, 0xE5324E31},
      {"2147483647L", CONST_LONG, 2147483647},
      {"2147483648L", CONST_LONG, -2147483648},
      {"0x80000000UL", CONST_ULONG, 2147483648},
      {"0x10u", CONST_UCHAR, 16},
      {"0x10000U", CONST_USHORTLONG, 65536},
      {"4294967295", CONST_LONG, -1}, // fits 32 bits: its pattern, as above
      // beyond 32 bits: held at the largest unsigned long, never the low bits
      {"4294967296", CONST_ULONG, 4294967295, true},
      {"12345678901L", CONST_ULONG, 4294967295, true},
      {"99999999999999999999999", CONST_ULONG, 4294967295, true},
      {"0x100000000", CONST_ULONG, 4294967295, true},
      {"0x1FFFFFFFFL", CONST_ULONG, 4294967295, true},
      {"040000000000", CONST_ULONG, 4294967295, true},
      {"0b111111111111111111111111111111111", CONST_ULONG, 4294967295, true},
      {"4294967296u", CONST_ULONG, 4294967295, true},
  };
  for (const IntCase &c : cases) {
    // A new capture for each constant ties the diagnostics to that constant, so a warning from a
    // neighbouring row cannot affect the check.
    StdoutCapture out;
    ScannedToken t = single(c.text);
    std::string diagnostics = out.take();
    // Comparing the search result with too_large fails on a missing warning and on an unexpected
    // one alike.
    EXPECT_EQ(diagnostics.find("Warning [2078] integer constant too large for 'unsigned long'") !=
                  std::string::npos,
              c.too_large)
        << c.text << ": " << diagnostics;
    // The value is read as a constant below, which only makes sense for this token, so any other
    // token ends the test here.
    ASSERT_EQ(t.code, T_CONSTANT) << c.text;
    typed_const_t k = semval_get_const(t.value);
    EXPECT_EQ(k.type, c.code) << c.text;
    EXPECT_EQ(s_value(k), c.value) << c.text;
  }
}

TEST_F(IntegerConstantTest, StoresTheValueWithTheCodesWidth) {
  // A negative-looking 24-bit value is kept sign-extended from bit 23 ...
  typed_const_t k = semval_get_const(single("0x7FFFFF").value);
  // Bit 23 of 0x7FFFFF is clear, so the stored word equals the value. One more, 0x800000, would be
  // typed CONST_USHORTLONG, as the table above shows.
  EXPECT_EQ(k.type, CONST_SHORTLONG);
  EXPECT_EQ(k.value.word, 0x7FFFFFu);
  // ... and the narrow codes hold nothing above their width.
  EXPECT_EQ(semval_get_const(single("0xFF").value).value.word, 0xFFu);
  // This one is CONST_UINT, so its top bit is part of the value and is not extended into the upper
  // half of the word.
  EXPECT_EQ(semval_get_const(single("0xFFFF").value).value.word, 0xFFFFu);
}

TEST_F(IntegerConstantTest, LineMacroIsTheCurrentLineAndLeavesTheTextAlone) {
  std::vector<ScannedToken> tokens = scan("\n\n__LINE__ x", 40);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].code, T_CONSTANT);
  EXPECT_EQ(tokens[0].text, "__LINE__");
  typed_const_t k = semval_get_const(tokens[0].value);
  EXPECT_EQ(k.type, CONST_SCHAR);
  EXPECT_EQ(s_value(k), 42);
  // The line number is typed like a decimal constant without suffix: 40000 exceeds 32767 and goes
  // to CONST_SHORTLONG, not to CONST_UINT.
  ScannedToken big = scan("__LINE__", 40000)[0];
  EXPECT_EQ(semval_get_const(big.value).type, CONST_SHORTLONG);
  EXPECT_EQ(s_value(semval_get_const(big.value)), 40000);
}

struct CharCase {
  const char *text;
  uint32_t value;
};

// Only the first character counts, and an escape keeps its low byte: '\x123' gives 0x23 and
// '\400', which is 256, gives 0. An octal escape ends at the first digit that is not octal, so
// '\18' is 1. The limits show in the low byte too: '\x80000000' is held at 0x7FFFFFFF and gives
// 0xFF, where plain truncation would give 0, and '\x-80000001' is held at -0x80000000 and gives 0.
TEST_F(IntegerConstantTest, CharacterConstantsAreUnsignedChar) {
  const CharCase cases[] = {
      {"'a'", 97},
      {"L'a'", 97},
      {"'ab'", 97},
      {"'\\xFF'", 255},
      {"'\\x41'", 65},
      {"'\\x123'", 0x23},
      {"'\\101'", 65},
      {"'\\0'", 0},
      {"'\\8'", 0},
      {"'\\18'", 1},
      {"'\\n'", 10},
      {"'\\t'", 9},
      {"'\\a'", 7},
      {"'\\b'", 8},
      {"'\\f'", 12},
      {"'\\r'", 13},
      {"'\\v'", 11},
      {"'\\''", 39},
      {"'\\\"'", 34},
      {"'\\?'", 63},
      {"'\\\\'", 92},
      {"'\\377'", 255},
      {"'\\400'", 0},
      {"'\xE9'", 0xE9},
      {"'\n'", 10},
      // Escapes beyond 32 bits are held at the limits of a 32-bit long.
      {"'\\x7FFFFFFF'", 0xFF},
      {"'\\x80000000'", 0xFF},
      {"'\\x100000000'", 0xFF},
      {"'\\40000000000'", 0xFF},
      {"'\\x-80000001'", 0x00},
  };
  for (const CharCase &c : cases) {
    ScannedToken t = single(c.text);
    ASSERT_EQ(t.code, T_CONSTANT) << c.text;
    typed_const_t k = semval_get_const(t.value);
    EXPECT_EQ(k.type, CONST_UCHAR) << c.text;
    EXPECT_EQ(k.value.word, c.value) << c.text;
  }
  // The count covers the whole table: extra characters, stray digits and oversized escapes are all
  // accepted without an error.
  EXPECT_EQ(get_error_count(), 0u);
}

TEST_F(IntegerConstantTest, UnknownCharacterEscapeGivesZeroAndMessage1103) {
  pos_set_file("e.c");
  for (const char *text : {"'\\e'", "L'\\e'", "'\\N'"}) {
    // The error count adds up over scans, so it is cleared for each text to let the check below
    // expect exactly one.
    cerror_reset_for_tests();
    StdoutCapture out;
    ScannedToken t = single(text);
    std::string shown = out.take();
    typed_const_t k = semval_get_const(t.value);
    EXPECT_EQ(k.type, CONST_UCHAR) << text;
    EXPECT_EQ(k.value.word, 0u) << text;
    EXPECT_EQ(get_error_count(), 1u) << text;
    EXPECT_NE(shown.find("1103"), std::string::npos) << shown;
    // The message quotes the escape alone, so the opening quote is skipped, and the L as well if
    // there is one: both '\e' and L'\e' yield the two characters \e.
    std::string body = std::string(text).substr(std::string(text)[0] == 'L' ? 2 : 1, 2);
    EXPECT_NE(shown.find("unknown escape sequence '" + body + "'"), std::string::npos) << shown;
  }
}

struct FloatCase {
  const char *text;
  float value;
};

// The suffixes f and L change nothing about the type: 2E-1L is CONST_FLOAT just like 1.5f.
TEST_F(IntegerConstantTest, FloatingConstantsAreSinglePrecision) {
  const FloatCase cases[] = {
      {"1.5", 1.5f},   {".5", 0.5f},      {"1.", 1.0f},  {"1e3", 1000.0f}, {"1.5f", 1.5f},
      {"2E-1L", 0.2f}, {"1E+2F", 100.0f}, {"0.1", 0.1f}, {"3.e1", 30.0f},  {".5e-1f", 0.05f},
  };
  for (const FloatCase &c : cases) {
    ScannedToken t = single(c.text);
    ASSERT_EQ(t.code, T_FLOAT_CONSTANT) << c.text;
    typed_const_t k = semval_get_const(t.value);
    EXPECT_EQ(k.type, CONST_FLOAT) << c.text;
    // Comparing bit patterns demands the very same rounding as the C++ literal, which matters for
    // values such as 0.1 that have no exact binary form.
    EXPECT_EQ(k.value.word, const_float_bits(c.value)) << c.text;
  }
}

// An e with no digits after it is not an exponent, so the number ends before it and the letter is
// scanned again as an identifier of its own.
TEST_F(IntegerConstantTest, ExponentWithoutDigitsIsAnIntegerThenAnIdentifier) {
  std::vector<ScannedToken> tokens = scan("1e");
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].code, T_CONSTANT);
  EXPECT_EQ(semval_get_const(tokens[0].value).value.word, 1u);
  EXPECT_EQ(tokens[1].code, T_IDENTIFIER);
  EXPECT_EQ(word_text(tokens[1]), "e");
}

} // namespace
