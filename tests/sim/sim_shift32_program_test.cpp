// Shifts of 24- and 32-bit values compiled from C into objects, loaded on
// the bench and run with random values and counts: shifts into a result
// and shift-assignments of variables in the access bank and in banked
// memory, by a count in a byte variable and by constants. The count of a
// shift by a variable is taken modulo 32 (a count from the width up to 31
// gives 0); a constant of the width or more leaves the value.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim_programs.h"

namespace sim {
namespace {

// v (n bytes) shifted by the count c as the dialect takes it from a byte
// variable.
uint32_t by_byte(uint32_t v, int n, bool left, uint32_t c) {
  uint32_t s = c & 31;
  if (s >= 8u * n)
    return 0;
  uint64_t r = left ? static_cast<uint64_t>(v) << s : v >> s;
  return static_cast<uint32_t>(r) & static_cast<uint32_t>((1ull << (8 * n)) - 1);
}

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"shift32.c",
       "unsigned long a, b, r, q;\nunsigned short long m, n, s;\nunsigned char c;\n"
       "#pragma udata access fast\nnear unsigned long na, nb;\nnear unsigned short long nm;\n#pragma udata\n"
       "void f(void)\n{\n    r = a >> c;\n    q = b << c;\n    s = m << c;\n    a <<= c;\n    b >>= 3;\n"
       "    m <<= 8;\n    n >>= c;\n    na >>= 8;\n    nb <<= 1;\n    nm <<= c;\n}\n",
       {{"a", 4}, {"b", 4}, {"m", 3}, {"n", 3}, {"c", 1}, {"na", 4}, {"nb", 4}, {"nm", 3}},
       {{"r", 4}, {"q", 4}, {"s", 3}, {"a", 4}, {"b", 4}, {"m", 3}, {"n", 3}, {"na", 4}, {"nb", 4}, {"nm", 3}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), m = in.at("m"), c = in.at("c");
         return values{{"r", by_byte(a, 4, false, c)},
                       {"q", by_byte(b, 4, true, c)},
                       {"s", by_byte(m, 3, true, c)},
                       {"a", by_byte(a, 4, true, c)},
                       {"b", b >> 3},
                       {"m", (m << 8) & 0xFFFFFF},
                       {"n", by_byte(in.at("n"), 3, false, c)},
                       {"na", in.at("na") >> 8},
                       {"nb", in.at("nb") << 1},
                       {"nm", by_byte(in.at("nm"), 3, true, c)}};
       }},
  };
  return all;
}

TEST(SimShift32, ProgramsRunToTheValuesTheDialectGives) { run_programs(programs(), 59, 40); }

} // namespace
} // namespace sim
