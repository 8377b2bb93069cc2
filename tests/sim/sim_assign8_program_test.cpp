// C functions of 8-bit compound assignments compiled by krcc-traditional
// and called on the bench with the math library's traps: parameters in the
// frame, globals, a byte behind a pointer and bit-fields changed by every
// operator give C's values, over the edges of the byte and random values
// (divisors not 0).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

constexpr const char *kSource =
    "unsigned char ug, buf;\n"
    "signed char sg;\n"
    "struct bits { signed int a : 3; unsigned int c : 4; unsigned int d : 1; } bf;\n"
    "signed char f(signed char x, signed char y) {\n"
    "  x += y; x -= 3; x ^= 0x80; x |= 1; x &= 0xFE;\n"
    "  x *= y; x *= 4; x *= -2; x /= y; x %= y; x -= y; x %= -5; x /= -1;\n"
    "  return x;\n"
    "}\n"
    "unsigned char g(unsigned char x, unsigned char y) {\n"
    "  x /= 8; x += y; x %= 4; x ^= y; x /= y; x |= 0xFF; x -= y; x %= y;\n"
    "  return x;\n"
    "}\n"
    "unsigned char h(unsigned char *p, unsigned char y) { *p += y; *p *= y; *p /= y; *p %= y; return *p; }\n"
    "signed char k(signed char y, unsigned char u) {\n"
    "  sg %= y; sg /= y; bf.a %= y; bf.c /= u; bf.d += 1; ug %= u; return sg;\n"
    "}\n";

// C's values of the functions, on bytes.
uint8_t c_f(int8_t x, int8_t y) {
  x = static_cast<int8_t>(x + y);
  x = static_cast<int8_t>(x - 3);
  x = static_cast<int8_t>(x ^ 0x80);
  x = static_cast<int8_t>(x | 1);
  x = static_cast<int8_t>(x & 0xFE);
  x = static_cast<int8_t>(x * y);
  x = static_cast<int8_t>(x * 4);
  x = static_cast<int8_t>(x * -2);
  x = static_cast<int8_t>(x / y);
  x = static_cast<int8_t>(x % y);
  x = static_cast<int8_t>(x - y);
  x = static_cast<int8_t>(x % -5);
  x = static_cast<int8_t>(x / -1);
  return static_cast<uint8_t>(x);
}

uint8_t c_g(uint8_t x, uint8_t y) {
  x /= 8;
  x = static_cast<uint8_t>(x + y);
  x %= 4;
  x ^= y;
  x /= y;
  x |= 0xFF;
  x = static_cast<uint8_t>(x - y);
  x %= y;
  return x;
}

TEST(SimAssign8Program, CompoundAssignmentsOfBytesGiveCsValues) {
  TempDir dir;
  Compilation c = compile_c(dir, "assign8.c", kSource, {}, Mode::traditional);
  ASSERT_EQ(c.status, 0) << c.output;
  ObjectBench bench(load_options_for(Mode::traditional), 1, Mode::traditional);
  bench.load(c.object_path);
  std::mt19937 rng(95);
  auto pick = [&](int round) -> uint8_t {
    static const uint8_t edges[] = {0, 1, 0x7F, 0x80, 0x81, 0xFF, 2, 0xFE};
    return round < 8 ? edges[round] : static_cast<uint8_t>(rng());
  };
  uint32_t buf = bench.loaded().address("buf");
  for (int round = 0; round < 200; round++) {
    uint8_t x = pick(round % 16 < 8 ? round % 8 : 8), y = pick(round < 64 ? (round / 8) % 8 : 8);
    if (y == 0)
      y = 3;
    SCOPED_TRACE("x " + std::to_string(x) + " y " + std::to_string(y));
    int8_t sy = static_cast<int8_t>(y);
    // f divides by y after x has become a multiple of 8 times y: any y.
    CallResult r = bench.call("f", {{x, 1}, {y, 1}}, 1);
    ASSERT_TRUE(r.ok()) << r.problem << " " << r.run.detail;
    EXPECT_EQ(r.value, c_f(static_cast<int8_t>(x), sy));
    r = bench.call("g", {{x, 1}, {y, 1}}, 1);
    ASSERT_TRUE(r.ok()) << r.problem;
    EXPECT_EQ(r.value, c_g(x, y));

    bench.set_global("buf", 1, x);
    r = bench.call("h", {{buf, 2}, {y, 1}}, 1);
    ASSERT_TRUE(r.ok()) << r.problem;
    uint8_t want = static_cast<uint8_t>(static_cast<uint8_t>(static_cast<uint8_t>(x + y) * y) / y % y);
    EXPECT_EQ(r.value, want);
    EXPECT_EQ(bench.global("buf", 1), want);

    uint8_t field_byte = static_cast<uint8_t>(rng());
    bench.set_global("sg", 1, x);
    bench.set_global("ug", 1, y ^ 0x5A);
    bench.set_global("bf", 1, field_byte);
    r = bench.call("k", {{y, 1}, {y, 1}}, 1);
    ASSERT_TRUE(r.ok()) << r.problem;
    int8_t sg = static_cast<int8_t>(static_cast<int8_t>(static_cast<int8_t>(x) % sy) / sy);
    EXPECT_EQ(r.value, static_cast<uint8_t>(sg));
    EXPECT_EQ(bench.global("sg", 1), static_cast<uint8_t>(sg));
    // The fields: a (3 bits, signed) at bit 0, c (4 bits) at bit 3, d at 7.
    int a = field_byte & 7;
    if (a & 4)
      a -= 8;
    a = (a % sy) & 7;
    int cf = ((field_byte >> 3) & 0xF) / y;
    int d = ((field_byte >> 7) + 1) & 1;
    EXPECT_EQ(bench.global("bf", 1), static_cast<uint32_t>(a | cf << 3 | d << 7))
        << "fields of " << int(field_byte);
    EXPECT_EQ(bench.global("ug", 1), static_cast<uint8_t>((y ^ 0x5A) % y));
  }
}

} // namespace
} // namespace sim
