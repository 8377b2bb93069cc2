// C programs with 24-bit compares: short long values, signed and unsigned,
// with all six operators against locals, access and banked globals,
// constants and 0, in if, while and as values. Compiled into objects, run on
// the bench with random and edge inputs (and pairs that are equal or differ
// in one byte), each output must hold what C gives in the compiler's
// dialect.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim_programs.h"

namespace sim {
namespace {

// Makes b equal a, or differ from it in one byte only, in some rounds.
void s_near_pairs(values &in, const char *a, const char *b) {
  uint32_t pick = (in.at(a) ^ in.at(b)) % 6;
  if (pick < 4)
    in[b] = pick == 0 ? in.at(a) : in.at(a) ^ (0x01u << (8 * (pick - 1)));
}

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"short_long_compares.c",
       "short long a, b;\nunsigned short long ua, ub;\n"
       "#pragma udata access fast\nnear short long na;\n#pragma udata\n"
       "unsigned char r1, r2, r3, r4, r5;\n"
       "void f(void)\n{\n"
       "    short long x;\n    short long y;\n    unsigned short long ux;\n"
       "    x = a;\n    y = b;\n    ux = ua;\n"
       "    r1 = 0;\n    if (x < y)\n        r1 = r1 | (unsigned char)1;\n    if (x > na)\n        r1 = r1 | (unsigned char)2;\n"
       "    if (a <= b)\n        r1 = r1 | (unsigned char)4;\n    if (x >= -5)\n        r1 = r1 | (unsigned char)8;\n"
       "    if (x == y)\n        r1 = r1 | (unsigned char)16;\n    if (x != 0)\n        r1 = r1 | (unsigned char)32;\n"
       "    if (x < 0)\n        r1 = r1 | (unsigned char)64;\n    if (0 > y)\n        r1 = r1 | (unsigned char)128;\n"
       "    r2 = 0;\n    if (ux < ub)\n        r2 = r2 | (unsigned char)1;\n    if (ua > ub)\n        r2 = r2 | (unsigned char)2;\n"
       "    if (ux <= 1000)\n        r2 = r2 | (unsigned char)4;\n    if (ux >= 0x800000)\n        r2 = r2 | (unsigned char)8;\n"
       "    if (ux == ub)\n        r2 = r2 | (unsigned char)16;\n    if (ua != 0x12FF00)\n        r2 = r2 | (unsigned char)32;\n"
       "    if (ux > 0)\n        r2 = r2 | (unsigned char)64;\n    if (ub)\n        r2 = r2 | (unsigned char)128;\n"
       "    r3 = x < y;\n    r4 = na == a ? 7 : 9;\n"
       "    r5 = 0;\n    while (x < y && r5 != 3) {\n        x = y;\n        r5 = r5 + 1;\n    }\n"
       "}\n",
       {{"a", 3}, {"b", 3}, {"ua", 3}, {"ub", 3}, {"na", 3}},
       {{"r1", 1}, {"r2", 1}, {"r3", 1}, {"r4", 1}, {"r5", 1}},
       [](const values &in) {
         int32_t a = sext(in.at("a"), 3), b = sext(in.at("b"), 3), na = sext(in.at("na"), 3);
         uint32_t ua = in.at("ua"), ub = in.at("ub");
         values out;
         out["r1"] = (a < b) | (a > na) << 1 | (a <= b) << 2 | (a >= -5) << 3 | (a == b) << 4 | (a != 0) << 5 |
                     (a < 0) << 6 | (0 > b) << 7;
         out["r2"] = (ua < ub) | (ua > ub) << 1 | (ua <= 1000) << 2 | (ua >= 0x800000) << 3 | (ua == ub) << 4 |
                     (ua != 0x12FF00) << 5 | (ua > 0) << 6 | (ub != 0) << 7;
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
       300},
  };
  return all;
}

TEST(SimProgram, ProgramsWithShortLongComparesRunToTheValuesCGives) { run_programs(programs(), 51, 20); }

}  // namespace
}  // namespace sim
