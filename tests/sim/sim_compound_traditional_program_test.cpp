// Compound assignments of 16 to 32 bits and of floats compiled from C by
// krcc-traditional, loaded on the bench with the math library's traps and
// run with random values in their globals: products, quotients and
// remainders of variables in the access bank and in banked memory, by
// variables and by the constants that have forms of their own (powers of
// two and their negations, products in line, masks, the library with a
// negative divisor), through pointers, and x -= y, x *= y, x /= y of
// floats; every output must hold what C gives in the compiler's dialect.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim_float.h"
#include "sim_programs.h"

namespace sim {
namespace {

uint32_t s_quotient(uint32_t x, uint32_t y, int n, bool is_signed, bool remainder) {
  uint32_t m = n == 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1;
  if (!is_signed)
    return (remainder ? (x & m) % (y & m) : (x & m) / (y & m)) & m;
  int64_t a = sext(x, n), b = sext(y, n);
  return static_cast<uint32_t>(remainder ? a % b : a / b) & m;
}

// Divisors 0 made 1, and the most negative value over -1 made defined.
void s_defined_divisors(values &in) {
  for (auto &[name, v] : in) {
    if (name[0] != 'y')
      continue;
    if (v == 0)
      v = 1;
  }
  in["b"] &= 0x7FFF;
  in["c"] &= 0x7FFF;
  in["lc"] &= 0x7FFFFFFF;
}

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"wide.c",
       "int a, b, c, e; unsigned int ua, ub, uc, y16;\n"
       "#pragma udata access fast\nnear int na, nb; near unsigned int nua; near long nl;\n#pragma udata\n"
       "long la, lc, y32; unsigned long ula, yu32; short long sa, y24; unsigned short long usa, usb;\n"
       "void f(void)\n{\n"
       "    a *= y16; b /= (int)y16; c %= (int)y16; e *= 0x0105; ua /= 16; ub %= 16; uc /= y16;\n"
       "    na *= 10; nb %= -16; nua %= 3;\n"
       "    la *= y32; lc /= y32; ula %= yu32; sa *= y24; usa %= 16; usb /= 0x100; nl *= -4;\n"
       "}\n",
       {{"a", 2},   {"b", 2},   {"c", 2},    {"e", 2},   {"ua", 2},  {"ub", 2},  {"uc", 2},
        {"y16", 2}, {"na", 2},  {"nb", 2},   {"nua", 2}, {"nl", 4},  {"la", 4},  {"lc", 4},
        {"y32", 4}, {"ula", 4}, {"yu32", 4}, {"sa", 3},  {"y24", 3}, {"usa", 3}, {"usb", 3}},
       {{"a", 2},
        {"b", 2},
        {"c", 2},
        {"e", 2},
        {"ua", 2},
        {"ub", 2},
        {"uc", 2},
        {"na", 2},
        {"nb", 2},
        {"nua", 2},
        {"nl", 4},
        {"la", 4},
        {"lc", 4},
        {"ula", 4},
        {"sa", 3},
        {"usa", 3},
        {"usb", 3}},
       [](const values &in) {
         uint32_t y16 = in.at("y16"), y32 = in.at("y32");
         return values{
             {"a", (in.at("a") * y16) & 0xFFFF},
             {"b", s_quotient(in.at("b"), y16, 2, true, false)},
             {"c", s_quotient(in.at("c"), y16, 2, true, true)},
             {"e", (in.at("e") * 0x0105) & 0xFFFF},
             {"ua", in.at("ua") / 16},
             {"ub", in.at("ub") % 16},
             {"uc", in.at("uc") / y16},
             {"na", (in.at("na") * 10) & 0xFFFF},
             {"nb", s_quotient(in.at("nb"), 0xFFF0, 2, true, true)},
             {"nua", in.at("nua") % 3},
             {"nl", in.at("nl") * 0xFFFFFFFCu},
             {"la", in.at("la") * y32},
             {"lc", s_quotient(in.at("lc"), y32, 4, true, false)},
             {"ula", in.at("ula") % in.at("yu32")},
             {"sa", (in.at("sa") * in.at("y24")) & 0xFFFFFF},
             {"usa", in.at("usa") % 16},
             {"usb", in.at("usb") / 0x100},
         };
       },
       s_defined_divisors},
      {"pointers.c",
       "int x; long lx; unsigned long ux; int y; long ly;\n"
       "int *p = &x; long *lp = &lx; unsigned long *up = &ux;\n"
       "void f(void)\n{\n    *p *= y; *lp %= -7; *up /= 10; lx *= ly;\n}\n",
       {{"x", 2}, {"lx", 4}, {"ux", 4}, {"y", 2}, {"ly", 4}},
       {{"x", 2}, {"lx", 4}, {"ux", 4}},
       [](const values &in) {
         return values{{"x", (in.at("x") * in.at("y")) & 0xFFFF},
                       {"lx", s_quotient(in.at("lx"), 0xFFFFFFF9u, 4, true, true) * in.at("ly")},
                       {"ux", in.at("ux") / 10}};
       }},
      {"floats.c",
       "float fa, fb, fc, fd, fy;\nfloat *fp = &fd;\n"
       "void f(void)\n{\n    fa -= fy; fb /= fy; fc *= fy; *fp -= fy;\n}\n",
       {{"fa", 4, 'f'}, {"fb", 4, 'f'}, {"fc", 4, 'f'}, {"fd", 4, 'f'}, {"fy", 4, 'r', 0.5, 8.0}},
       {{"fa", 4}, {"fb", 4}, {"fc", 4}, {"fd", 4}},
       [](const values &in) {
         float y = bits_float(in.at("fy"));
         return values{{"fa", float_bits(bits_float(in.at("fa")) - y)},
                       {"fb", float_bits(bits_float(in.at("fb")) / y)},
                       {"fc", float_bits(bits_float(in.at("fc")) * y)},
                       {"fd", float_bits(bits_float(in.at("fd")) - y)}};
       }},
  };
  return all;
}

TEST(SimCompoundTraditional, ProgramsRunToTheValuesCGives) {
  run_programs(programs(), 96, 30, Mode::traditional);
}

} // namespace
} // namespace sim
