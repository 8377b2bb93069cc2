// C programs with 16-bit compares: unsigned ints and ints ordered with <,
// >, <= and >= against locals, access and banked globals, signed chars,
// constants and 0; ints and unsigned ints compared with == and != against
// each other, constants, and chars widened by the usual conversions;
// single-byte masks; in if, while and as values. Compiled into objects, run
// on the bench with random and edge inputs (and pairs that differ in one
// byte only), each output must hold what C gives in the compiler's dialect.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim_programs.h"

namespace sim {
namespace {

// Makes b equal a, or differ from it in the high byte or the low byte only,
// in some rounds.
void s_near_pairs(values &in, const char *a, const char *b) {
  // The choice depends only on the two input values, so the same inputs give the same pair again.
  // Remainders 3 and 4 leave b as it came. With a = 0x1234 and b = 0x1236 the XOR is 2, so pick is
  // 2 and b becomes 0x1235.
  uint32_t pick = (in.at(a) ^ in.at(b)) % 5;
  if (pick == 0)
    in[b] = in.at(a);
  else if (pick == 1)
    in[b] = in.at(a) ^ 0x0100;
  else if (pick == 2)
    in[b] = in.at(a) ^ 0x0001;
}

// Each entry pairs a C source with a function that works out the expected outputs in host
// arithmetic from the same inputs. Input and output names must match the globals in the source,
// with their widths in bytes, and the keys used in the functions. A test that ORs 1, 2, 4 and so
// on into r1 or r2 has its twin here, shifted by 0, 1, 2 and so on, so change both sides together.
const std::vector<program> &programs() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<program> all = {
      {"unsigned_order.c",
       "unsigned int a, b;\n"
       "#pragma udata access fast\nnear unsigned int na;\n#pragma udata\n"
       "unsigned char r1, r2, r3, r4, r5;\n"
       "void f(void)\n{\n"
       "    unsigned int x;\n    unsigned int y;\n"
       "    x = a;\n    y = b;\n"
       "    r1 = 0;\n    if (x < y)\n        r1 = r1 | (unsigned char)1;\n    if (x > na)\n        r1 = r1 | (unsigned char)2;\n"
       "    if (x <= 1000)\n        r1 = r1 | (unsigned char)4;\n    if (x >= y)\n        r1 = r1 | (unsigned char)8;\n"
       "    if (a < b)\n        r1 = r1 | (unsigned char)16;\n    if (na > a)\n        r1 = r1 | (unsigned char)32;\n"
       "    if (x > 0)\n        r1 = r1 | (unsigned char)64;\n    if (0x8000 <= x)\n        r1 = r1 | (unsigned char)128;\n"
       "    r2 = 0;\n    if (a <= b)\n        r2 = r2 | (unsigned char)1;\n    if (na >= b)\n        r2 = r2 | (unsigned char)2;\n"
       "    if (a > 0x00FF)\n        r2 = r2 | (unsigned char)4;\n    if (y < 0x0100)\n        r2 = r2 | (unsigned char)8;\n"
       "    if (0 < y)\n        r2 = r2 | (unsigned char)16;\n    if (x >= 0xFFFF)\n        r2 = r2 | (unsigned char)32;\n"
       "    r3 = a < b ? 1 : 0;\n    r4 = x > y ? 7 : 9;\n"
       "    r5 = 0;\n    while (x < y && r5 != 3) {\n        x = x + 1;\n        r5 = r5 + 1;\n    }\n"
       "}\n",
       {{"a", 2}, {"b", 2}, {"na", 2}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}, {"r5", 1}},
       [](const values &in) {
         // The source copies a to x and b to y before comparing, so a and b stand for both the
         // globals and the locals below.
         uint32_t a = in.at("a"), b = in.at("b"), na = in.at("na");
         values out;
         // With a = 0x0100, b = 0x0101 and na = 0, bits 0, 1, 2, 4 and 6 are set, which gives
         // 0x57.
         out["r1"] = (a < b) | (a > na) << 1 | (a <= 1000) << 2 | (a >= b) << 3 | (a < b) << 4 | (na > a) << 5 |
                     (a > 0) << 6 | (0x8000 <= a) << 7;
         // The limits 0xFF and 0x100 make the answer hang on the high byte alone: a > 0xFF holds
         // exactly when that byte is not zero. Bits 6 and 7 stay clear.
         out["r2"] = (a <= b) | (na >= b) << 1 | (a > 0xFF) << 2 | (b < 0x100) << 3 | (0 < b) << 4 |
                     (a >= 0xFFFF) << 5;
         out["r3"] = a < b;
         out["r4"] = a > b ? 7 : 9;
         uint32_t x = a, n = 0;
         // Counts the steps from a up to b, at most 3: a = 5 and b = 7 give 2, and a >= b gives 0.
         // The loop changes only the local copy, after r1 to r4 are settled.
         while (x < b && n != 3) {
           x = (x + 1) & 0xFFFF;
           n++;
         }
         out["r5"] = n;
         return out;
       },
       [](values &in) { s_near_pairs(in, "a", "b"); },
       {},
       300},
      {"word_equality.c",
       "int i, j;\nunsigned int u;\nunsigned char c;\nsigned char s;\n"
       "#pragma udata access fast\nnear int ni;\n#pragma udata\n"
       "unsigned char r1, r2, r3, r4, r5;\n"
       "void f(void)\n{\n"
       "    int x;\n    int y;\n    unsigned char lc;\n    signed char ls;\n"
       "    x = i;\n    y = j;\n    lc = c;\n    ls = s;\n"
       "    r1 = 0;\n    if (x == y)\n        r1 = r1 | (unsigned char)1;\n    if (x != 0)\n        r1 = r1 | (unsigned char)2;\n"
       "    if (i == 0x1234)\n        r1 = r1 | (unsigned char)4;\n    if (x == -1)\n        r1 = r1 | (unsigned char)8;\n"
       "    if (i != j)\n        r1 = r1 | (unsigned char)16;\n    if (ni == i)\n        r1 = r1 | (unsigned char)32;\n"
       "    if (x == lc)\n        r1 = r1 | (unsigned char)64;\n    if (x == ls)\n        r1 = r1 | (unsigned char)128;\n"
       "    r2 = 0;\n    if (x & 0x0400)\n        r2 = r2 | (unsigned char)1;\n    if (x & 0x0010)\n        r2 = r2 | (unsigned char)2;\n"
       "    if (i & 0x8000)\n        r2 = r2 | (unsigned char)4;\n    if (!(u & 0x00FF))\n        r2 = r2 | (unsigned char)8;\n"
       "    if (u == 0)\n        r2 = r2 | (unsigned char)16;\n    if (u)\n        r2 = r2 | (unsigned char)32;\n"
       "    if (x == 0x0034)\n        r2 = r2 | (unsigned char)64;\n    if (ni != 0x1200)\n        r2 = r2 | (unsigned char)128;\n"
       "    r3 = i == j;\n    r4 = (x & 0x0100) ? 1 : 2;\n"
       "    r5 = 0;\n    while (x != y && r5 != 3) {\n        x = x + 1;\n        r5 = r5 + 1;\n    }\n"
       "}\n",
       {{"i", 2}, {"j", 2}, {"u", 2}, {"c", 1}, {"s", 1}, {"ni", 2}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}, {"r5", 1}},
       [](const values &in) {
         // Signed ints are kept as raw 16-bit patterns, which is enough for == and !=; -1 is then
         // 0xFFFF.
         uint32_t i = in.at("i"), j = in.at("j"), u = in.at("u"), ni = in.at("ni");
         // c widens with zeros and s with its sign, cut back to 16 bits to match the other
         // patterns. The byte 0xFE becomes 0x00FE in c but 0xFFFE in s.
         uint32_t c = in.at("c"), s = static_cast<uint32_t>(sext(in.at("s"), 1)) & 0xFFFF;
         values out;
         out["r1"] = (i == j) | (i != 0) << 1 | (i == 0x1234) << 2 | (i == 0xFFFF) << 3 | (i != j) << 4 |
                     (ni == i) << 5 | (i == c) << 6 | (i == s) << 7;
         // Each masked value is reduced to 0 or 1 before the shift; otherwise i & 0x0400 would
         // land in bit 10 instead of bit 0. For u = 0x1200 the low byte is zero but the word is
         // not, so bits 3 and 5 are set and bit 4 is clear.
         out["r2"] = ((i & 0x0400) != 0) | ((i & 0x0010) != 0) << 1 | ((i & 0x8000) != 0) << 2 |
                     ((u & 0xFF) == 0) << 3 | (u == 0) << 4 | (u != 0) << 5 | (i == 0x34) << 6 |
                     (ni != 0x1200) << 7;
         out["r3"] = i == j;
         out["r4"] = (i & 0x100) ? 1 : 2;
         uint32_t x = i, n = 0;
         // Unlike an ordered loop, this one also runs when x starts above j, so the 16-bit wrap
         // matters: i = 0xFFFE and j = 0 take two steps, through 0xFFFF to 0. Without the mask x
         // would reach 0x10000 and miss j.
         while (x != j && n != 3) {
           x = (x + 1) & 0xFFFF;
           n++;
         }
         out["r5"] = n;
         return out;
       },
       [](values &in) {
         // Both calls leave i alone, so j and ni can each be close to it in the same round.
         s_near_pairs(in, "i", "j");
         s_near_pairs(in, "i", "ni");
         // The chars widened: sometimes the word's own low byte.
         if (in.at("j") % 3 == 0)
           in["c"] = in.at("i") & 0xFF, in["s"] = in.at("i") & 0xFF;
       },
       {},
       300},
      {"signed_order.c",
       "int a, b;\nsigned char c;\n"
       "#pragma udata access fast\nnear int na;\n#pragma udata\n"
       "unsigned char r1, r2, r3, r4, r5;\n"
       "void f(void)\n{\n"
       "    int x;\n    int y;\n    signed char lc;\n"
       "    x = a;\n    y = b;\n    lc = c;\n"
       "    r1 = 0;\n    if (x < y)\n        r1 = r1 | (unsigned char)1;\n    if (x > na)\n        r1 = r1 | (unsigned char)2;\n"
       "    if (x <= -1000)\n        r1 = r1 | (unsigned char)4;\n    if (x >= y)\n        r1 = r1 | (unsigned char)8;\n"
       "    if (a < b)\n        r1 = r1 | (unsigned char)16;\n    if (na > a)\n        r1 = r1 | (unsigned char)32;\n"
       "    if (x > 0)\n        r1 = r1 | (unsigned char)64;\n    if (x < 0)\n        r1 = r1 | (unsigned char)128;\n"
       "    r2 = 0;\n    if (x < lc)\n        r2 = r2 | (unsigned char)1;\n    if (lc > y)\n        r2 = r2 | (unsigned char)2;\n"
       "    if (a <= c)\n        r2 = r2 | (unsigned char)4;\n    if (x >= 300)\n        r2 = r2 | (unsigned char)8;\n"
       "    if (0 > y)\n        r2 = r2 | (unsigned char)16;\n    if (y <= 0)\n        r2 = r2 | (unsigned char)32;\n"
       "    if (-5 < x)\n        r2 = r2 | (unsigned char)64;\n    if (0x7FFF > x)\n        r2 = r2 | (unsigned char)128;\n"
       "    r3 = x < y;\n    r4 = a >= b ? 7 : 9;\n"
       "    r5 = 0;\n    while (x < y && r5 != 3) {\n        x = x + 1;\n        r5 = r5 + 1;\n    }\n"
       "}\n",
       {{"a", 2}, {"b", 2}, {"c", 1}, {"na", 2}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}, {"r5", 1}},
       [](const values &in) {
         // Ordering needs true signed values, so the inputs are sign-extended first: 0x8000
         // becomes -32768 and sorts below 0.
         int32_t a = sext(in.at("a"), 2), b = sext(in.at("b"), 2), c = sext(in.at("c"), 1),
                 na = sext(in.at("na"), 2);
         values out;
         // With a = -1, b = 1 and na = 0, bits 0, 4, 5 and 7 are set, giving 0xB1. Comparing the
         // raw patterns would put 0xFFFF above both.
         out["r1"] = (a < b) | (a > na) << 1 | (a <= -1000) << 2 | (a >= b) << 3 | (a < b) << 4 | (na > a) << 5 |
                     (a > 0) << 6 | (a < 0) << 7;
         // The strict limits fail only at their edge or beyond: a = -5 clears bit 6, and a = 32767
         // clears bit 7.
         out["r2"] = (a < c) | (c > b) << 1 | (a <= c) << 2 | (a >= 300) << 3 | (0 > b) << 4 | (b <= 0) << 5 |
                     (-5 < a) << 6 | (0x7FFF > a) << 7;
         out["r3"] = a < b;
         out["r4"] = a >= b ? 7 : 9;
         int32_t x = a;
         uint32_t n = 0;
         // x is below b whenever it is stepped, so it cannot pass 32767.
         while (x < b && n != 3) {
           x = sext(static_cast<uint32_t>(x + 1), 2);
           n++;
         }
         out["r5"] = n;
         return out;
       },
       [](values &in) {
         s_near_pairs(in, "a", "b");
         // The step after this may replace a, and b and na are not adjusted again; in those rounds
         // the char compares get the close values instead.
         s_near_pairs(in, "a", "na");
         // The char widened: sometimes the word's own value.
         if (in.at("b") % 3 == 0)
           in["a"] = static_cast<uint32_t>(sext(in.at("c"), 1)) & 0xFFFF;
       },
       {},
       300},
  };
  return all;
}

TEST(SimProgram, ProgramsWithWordComparesRunToTheValuesCGives) { run_programs(programs(), 49, 20); }

} // namespace
} // namespace sim
