// Compound assignments of bytes compiled from C into objects, loaded on the
// bench and run with random values in their globals: x op= y and x op= c on
// variables in the access bank and in banked memory, on locals in the
// stack frame and through pointers, with the constants that have short
// forms (one bit, all ones, zero, one), products by powers of two and
// their negations, and quotients and remainders by constants; every output
// must hold what C gives in the compiler's dialect.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim_programs.h"

namespace sim {
namespace {

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"compound.c",
       "unsigned char a, b, c, d, e, g, h, k, m, y, z;\n"
       "#pragma udata access fast\nnear unsigned char na, nb, nc, nd;\n#pragma udata\n"
       "void f(void)\n{\n    a += b;\n    c ^= 0x01;\n    d |= 0x10;\n    y = (e |= 0xFF);\n"
       "    g -= b;\n    h &= 0xEF;\n    na += 1;\n    nb -= 0xFF;\n    nc ^= 0xFF;\n    nd |= b;\n"
       "    k *= 3;\n    m *= 0xFE;\n    z &= 0;\n}\n",
       {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"g", 1}, {"h", 1}, {"k", 1}, {"m", 1}, {"z", 1},
        {"na", 1}, {"nb", 1}, {"nc", 1}, {"nd", 1}},
       {{"a", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"y", 1}, {"g", 1}, {"h", 1}, {"k", 1}, {"m", 1}, {"z", 1},
        {"na", 1}, {"nb", 1}, {"nc", 1}, {"nd", 1}},
       [](const values &in) {
         uint32_t b = in.at("b");
         return values{{"a", (in.at("a") + b) & 0xFF},   {"c", in.at("c") ^ 1},
                       {"d", in.at("d") | 0x10},         {"e", 0xFF},
                       {"y", 0xFF},                      {"g", (in.at("g") - b) & 0xFF},
                       {"h", in.at("h") & 0xEF},         {"k", (in.at("k") * 3) & 0xFF},
                       {"m", (in.at("m") * 0xFE) & 0xFF}, {"z", 0},
                       {"na", (in.at("na") + 1) & 0xFF}, {"nb", (in.at("nb") + 1) & 0xFF},
                       {"nc", in.at("nc") ^ 0xFF},       {"nd", in.at("nd") | b}};
       }},
      {"locals.c",
       "unsigned char a, b, r;\n"
       "void f(void)\n{\n    unsigned char l;\n    l = a;\n    l &= 0xF0;\n    l |= 0x81;\n    l += b;\n"
       "    l *= 16;\n    r = l;\n}\n",
       {{"a", 1}, {"b", 1}},
       {{"r", 1}},
       [](const values &in) {
         return values{{"r", (((in.at("a") & 0xF0) | 0x81) + in.at("b")) * 16 & 0xFF}};
       }},
      {"quotients.c",
       "unsigned char u, v, w, x;\nsigned char s, t, q;\n"
       "void f(void)\n{\n    u /= 128;\n    v /= 4;\n    w %= 16;\n    x %= 1;\n    s /= -1;\n"
       "    t /= 1;\n    q %= -1;\n}\n",
       {{"u", 1}, {"v", 1}, {"w", 1}, {"x", 1}, {"s", 1}, {"t", 1}, {"q", 1}},
       {{"u", 1}, {"v", 1}, {"w", 1}, {"x", 1}, {"s", 1}, {"t", 1}, {"q", 1}},
       [](const values &in) {
         int32_t s = sext(in.at("s"), 1);
         return values{{"u", in.at("u") / 128}, {"v", in.at("v") / 4}, {"w", in.at("w") % 16},
                       {"x", 0},  {"s", static_cast<uint32_t>(-s) & 0xFF}, {"t", in.at("t")}, {"q", 0}};
       }},
  };
  return all;
}

TEST(SimCompound, ProgramsRunToTheValuesCGives) { run_programs(programs(), 54, 30); }

// The same through a pointer in FSR0.
TEST(SimCompound, BytesThroughAPointerRunToTheValuesCGives) {
  const program pointers = {
      "pointers.c",
      "unsigned char b, s, t;\n"
      "void f(void)\n{\n    unsigned char *p;\n    p = &s;\n    *p ^= b;\n    *p -= 1;\n    p = &t;\n"
      "    *p *= b;\n}\n",
      {{"b", 1}, {"s", 1}, {"t", 1}},
      {{"s", 1}, {"t", 1}},
      [](const values &in) {
        uint32_t b = in.at("b");
        return values{{"s", ((in.at("s") ^ b) - 1) & 0xFF}, {"t", (in.at("t") * b) & 0xFF}};
      }};
  run_programs({pointers}, 54, 30);
}

}  // namespace
}  // namespace sim
