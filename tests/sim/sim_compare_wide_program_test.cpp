// C programs with 24- and 32-bit compares: short long and long values,
// signed and unsigned, with all six operators against locals, access and
// banked globals, constants and 0, in if, while and as values; a program
// that compares chars, ints, short longs and longs in if, while, for, ?:,
// && and || and as values; and a long compared with an object's address.
// Compiled into objects, run on the bench with random and edge inputs (and
// pairs that are equal or differ in one byte), each output must hold what C
// gives in the compiler's dialect.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_loader.h"
#include "sim_programs.h"

namespace sim {
namespace {

// Makes b equal a, or differ from it in one byte only, in some rounds.
void s_near_pairs(values &in, const char *a, const char *b) {
  uint32_t pick = (in.at(a) ^ in.at(b)) % 6;
  if (pick < 4)
    in[b] = pick == 0 ? in.at(a) : in.at(a) ^ (0x01u << (8 * (pick - 1)));
}

// One program of every compare of a `type` (`bytes` wide, signed and
// unsigned): `top` is the unsigned bound that sets the top bit, `other` a
// constant the unsigned value is compared against for inequality, both
// written in the source as `top_text` and `other_text`.
program s_wide_compares(const std::string &name, const std::string &type, int bytes, uint32_t top,
                        const std::string &top_text, uint32_t other, const std::string &other_text) {
  return {
      name,
      type + " a, b;\nunsigned " + type +
          " ua, ub;\n"
          "#pragma udata access fast\nnear " +
          type +
          " na;\n#pragma udata\n"
          "unsigned char r1, r2, r3, r4, r5;\n"
          "void f(void)\n{\n"
          "    " +
          type + " x;\n    " + type + " y;\n    unsigned " + type +
          " ux;\n"
          "    x = a;\n    y = b;\n    ux = ua;\n"
          "    r1 = 0;\n    if (x < y)\n        r1 = r1 | (unsigned char)1;\n    if (x > na)\n        r1 = r1 | (unsigned char)2;\n"
          "    if (a <= b)\n        r1 = r1 | (unsigned char)4;\n    if (x >= -5)\n        r1 = r1 | (unsigned char)8;\n"
          "    if (x == y)\n        r1 = r1 | (unsigned char)16;\n    if (x != 0)\n        r1 = r1 | (unsigned char)32;\n"
          "    if (x < 0)\n        r1 = r1 | (unsigned char)64;\n    if (0 > y)\n        r1 = r1 | (unsigned char)128;\n"
          "    r2 = 0;\n    if (ux < ub)\n        r2 = r2 | (unsigned char)1;\n    if (ua > ub)\n        r2 = r2 | (unsigned char)2;\n"
          "    if (ux <= 1000)\n        r2 = r2 | (unsigned char)4;\n    if (ux >= " +
          top_text +
          ")\n        r2 = r2 | (unsigned char)8;\n"
          "    if (ux == ub)\n        r2 = r2 | (unsigned char)16;\n    if (ua != " +
          other_text +
          ")\n        r2 = r2 | (unsigned char)32;\n"
          "    if (ux > 0)\n        r2 = r2 | (unsigned char)64;\n    if (ub)\n        r2 = r2 | (unsigned char)128;\n"
          "    r3 = x < y;\n    r4 = na == a ? 7 : 9;\n"
          "    r5 = 0;\n    while (x < y && r5 != 3) {\n        x = y;\n        r5 = r5 + 1;\n    }\n"
          "}\n",
      {{"a", bytes}, {"b", bytes}, {"ua", bytes}, {"ub", bytes}, {"na", bytes}},
      {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}, {"r5", 1}},
      [bytes, top, other](const values &in) {
        int32_t a = sext(in.at("a"), bytes), b = sext(in.at("b"), bytes), na = sext(in.at("na"), bytes);
        uint32_t ua = in.at("ua"), ub = in.at("ub");
        values out;
        out["r1"] = (a < b) | (a > na) << 1 | (a <= b) << 2 | (a >= -5) << 3 | (a == b) << 4 | (a != 0) << 5 |
                    (a < 0) << 6 | (0 > b) << 7;
        out["r2"] = (ua < ub) | (ua > ub) << 1 | (ua <= 1000) << 2 | (ua >= top) << 3 | (ua == ub) << 4 |
                    (ua != other) << 5 | (ua > 0) << 6 | (ub != 0) << 7;
        out["r3"] = a < b;
        out["r4"] = na == a ? 7 : 9;
        out["r5"] = a < b ? 1 : 0;
        return out;
      },
      [](values &in) {
        s_near_pairs(in, "a", "b");
        s_near_pairs(in, "a", "na");
        s_near_pairs(in, "ua", "ub");
      },
      {},
      300};
}

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      s_wide_compares("short_long_compares.c", "short long", 3, 0x800000, "0x800000", 0x12FF00, "0x12FF00"),
      s_wide_compares("long_compares.c", "long", 4, 0x80000000u, "0x80000000", 0x00010000, "0x00010000"),
      {"all_compares.c",
       "signed char sc;\nunsigned char uc;\nint si;\nunsigned int ui;\nshort long ss;\n"
       "unsigned short long us;\nlong sl;\nunsigned long ul;\n"
       "unsigned char r1, r2, r3, r4, r5, r6;\n"
       "void f(void)\n{\n"
       "    signed char c;\n    int i;\n    short long s;\n    long l;\n    unsigned long u;\n    unsigned char n;\n"
       "    c = sc;\n    i = si;\n    s = ss;\n    l = sl;\n    u = ul;\n"
       "    r1 = 0;\n"
       "    if (c < 5 && uc >= 200)\n        r1 = r1 | (unsigned char)1;\n"
       "    if (i > 0 || ui <= 1000)\n        r1 = r1 | (unsigned char)2;\n"
       "    if (s >= -70000 && us != 0)\n        r1 = r1 | (unsigned char)4;\n"
       "    if (l < sl || u > 0x80000000)\n        r1 = r1 | (unsigned char)8;\n"
       "    if (c != 0)\n        r1 = r1 | (unsigned char)16;\n"
       "    if (i == 0x1234 || s == us)\n        r1 = r1 | (unsigned char)32;\n"
       "    if (s < 0)\n        r1 = r1 | (unsigned char)64;\n"
       "    if (l >= 0)\n        r1 = r1 | (unsigned char)128;\n"
       "    r2 = ui > 0x8000 ? 1 : 0;\n"
       "    r3 = ul <= u;\n"
       "    r4 = 0;\n    for (n = 0; n < 4; n = n + 1) {\n        if (l > n)\n            r4 = r4 + 1;\n    }\n"
       "    r5 = 0;\n    while (u > 0 && r5 != 2) {\n        u = 0;\n        r5 = r5 + 1;\n    }\n"
       "    r6 = us >= 0x800000 ? 3 : 4;\n"
       "}\n",
       {{"sc", 1}, {"uc", 1}, {"si", 2}, {"ui", 2}, {"ss", 3}, {"us", 3}, {"sl", 4}, {"ul", 4}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}, {"r5", 1}, {"r6", 1}},
       [](const values &in) {
         int32_t c = sext(in.at("sc"), 1), i = sext(in.at("si"), 2), s = sext(in.at("ss"), 3),
                 l = sext(in.at("sl"), 4);
         uint32_t uc = in.at("uc"), ui = in.at("ui"), us = in.at("us"), u = in.at("ul");
         values out;
         uint32_t r1 = 0;
         r1 |= (c < 5 && uc >= 200) ? 1 : 0;
         r1 |= (i > 0 || ui <= 1000) ? 2 : 0;
         r1 |= (s >= -70000 && us != 0) ? 4 : 0;
         r1 |= (u > 0x80000000u) ? 8 : 0;
         r1 |= (c != 0) ? 16 : 0;
         // s == us: both converted to unsigned short long.
         r1 |= (i == 0x1234 || (static_cast<uint32_t>(s) & 0xFFFFFF) == us) ? 32 : 0;
         r1 |= (s < 0) ? 64 : 0;
         r1 |= (l >= 0) ? 128 : 0;
         out["r1"] = r1;
         out["r2"] = ui > 0x8000 ? 1 : 0;
         out["r3"] = 1;
         uint32_t r4 = 0;
         for (int32_t n = 0; n < 4; n++)
           r4 += l > n ? 1 : 0;
         out["r4"] = r4;
         out["r5"] = u > 0 ? 1 : 0;
         out["r6"] = us >= 0x800000 ? 3 : 4;
         return out;
       },
       [](values &in) {
         // Sometimes equal: the int to the constant, the short longs.
         if (in.at("ui") % 4 == 0)
           in["si"] = 0x1234;
         if (in.at("ui") % 5 == 1)
           in["us"] = in.at("ss");
       },
       {},
       300},
  };
  return all;
}

TEST(SimProgram, ProgramsWithWideComparesRunToTheValuesCGives) { run_programs(programs(), 51, 20); }

// == and < of a long on the stack against an object's address, which is
// pushed and compared with the value below it, at it and above it.
TEST(SimProgram, LongComparesWithAnObjectsAddress) {
  TempDir dir;
  Compilation c = compile_c(dir, "address.c",
                            "unsigned char obj[4];\nlong g;\nunsigned char r1, r2;\n"
                            "void f(void)\n{\n    long v;\n    v = g;\n    r1 = 0;\n"
                            "    if (v == (long)&obj[1])\n        r1 = 1;\n    r2 = v < (long)&obj[1];\n}\n");
  ASSERT_EQ(c.status, 0) << c.output;
  ObjectBench bench(load_options_for(Mode::extended));
  bench.load(c.object_path);
  uint32_t at = bench.loaded().address("obj") + 1;
  for (uint32_t g : {at - 1, at, at + 1, 0u, 0xFFFFFFFFu, at | 0x80000000u, at + 0x10000u, at ^ 0x100u}) {
    bench.set_global("g", 4, g);
    CallResult r = bench.call("f");
    ASSERT_TRUE(r.ok()) << r.problem;
    EXPECT_EQ(bench.global("r1", 1), g == at ? 1u : 0u) << g;
    EXPECT_EQ(bench.global("r2", 1), static_cast<int32_t>(g) < static_cast<int32_t>(at) ? 1u : 0u) << g;
  }
}

} // namespace
} // namespace sim
