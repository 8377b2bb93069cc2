// Straight-line C programs over global char, int, short long and long
// variables (assignments, casts, 8-bit add, and, or, exclusive or and
// subtraction, 16-bit moves) compiled into objects, loaded on the bench and
// run with random values in their inputs; each output must hold what C
// gives in the compiler's dialect.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim_programs.h"

namespace sim {
namespace {

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"bytes.c",
       "unsigned char a, b, sum, both, either, other, diff, from5, low, dec;\n"
       "void f(void)\n{\n"
       "    sum = a + b;\n    both = a & b;\n    either = a | b;\n    other = a ^ b;\n"
       "    diff = a - b;\n    from5 = (unsigned char)5 - a;\n    low = a & (unsigned char)0xFF;\n"
       "    dec = b - (unsigned char)1;\n}\n",
       {{"a", 1}, {"b", 1}},
       {{"sum", 1}, {"both", 1}, {"either", 1}, {"other", 1}, {"diff", 1}, {"from5", 1}, {"low", 1}, {"dec", 1}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b");
         return values{{"sum", (a + b) & 0xFF}, {"both", a & b},          {"either", a | b},
                       {"other", a ^ b},        {"diff", (a - b) & 0xFF}, {"from5", (5 - a) & 0xFF},
                       {"low", a},              {"dec", (b - 1) & 0xFF}};
       }},
      {"moves.c",
       "int i, j;\nshort long s, t;\nlong l, m;\n"
       "void f(void)\n{\n    j = i;\n    t = s;\n    m = l;\n    l = 0xFF00FF00;\n    s = 0x123456;\n}\n",
       {{"i", 2}, {"s", 3}, {"l", 4}},
       {{"j", 2}, {"t", 3}, {"m", 4}, {"l", 4}, {"s", 3}},
       [](const values &in) {
         return values{{"j", in.at("i")}, {"t", in.at("s")}, {"m", in.at("l")}, {"l", 0xFF00FF00u}, {"s", 0x123456}};
       }},
      {"casts.c",
       "signed char c;\nunsigned char u;\nint i;\nshort long s;\nlong l;\n"
       "int ci;\nlong cl;\nunsigned long ul;\nshort long is;\nlong sl;\nunsigned char lu;\nint li;\n"
       "void f(void)\n{\n    ci = c;\n    cl = c;\n    ul = u;\n    is = i;\n    sl = s;\n"
       "    lu = l;\n    li = l;\n}\n",
       {{"c", 1}, {"u", 1}, {"i", 2}, {"s", 3}, {"l", 4}},
       {{"ci", 2}, {"cl", 4}, {"ul", 4}, {"is", 3}, {"sl", 4}, {"lu", 1}, {"li", 2}},
       [](const values &in) {
         return values{{"ci", static_cast<uint32_t>(sext(in.at("c"), 1)) & 0xFFFF},
                       {"cl", static_cast<uint32_t>(sext(in.at("c"), 1))},
                       {"ul", in.at("u")},
                       {"is", static_cast<uint32_t>(sext(in.at("i"), 2)) & 0xFFFFFF},
                       {"sl", static_cast<uint32_t>(sext(in.at("s"), 3))},
                       {"lu", in.at("l") & 0xFF},
                       {"li", in.at("l") & 0xFFFF}};
       }},
  };
  return all;
}

TEST(SimProgram, StraightLineProgramsOverGlobalsRunToTheValuesCGives) { run_programs(programs(), 39, 20); }

}  // namespace
}  // namespace sim
