// Increments, decrements, products, quotients and remainders by constants
// compiled from C into objects, loaded on the bench and run with random
// values in their globals: variables in the access bank (a volatile tick
// counter among them) and in banked memory, locals in the stack frame,
// pointers stepped by the size of what they point to, and products and
// quotients of bytes and ints; every output must hold what C gives in the
// compiler's dialect.
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_loader.h"
#include "sim_programs.h"

namespace sim {
namespace {

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"steps.c",
       "int x, r, s, nr;\nunsigned char c, d, e;\nint *p;\nstruct big { char b[300]; } *q;\n"
       "#pragma udata access fast\nnear volatile unsigned char ticks;\nnear int nx;\n#pragma udata\n"
       "void f(void)\n{\n    x++;\n    c--;\n    ticks++;\n    r = x++;\n    s = --x;\n"
       "    d = ++c;\n    e = ticks--;\n    p++;\n    q--;\n    --nx;\n    nr = nx--;\n}\n",
       {{"x", 2}, {"c", 1}, {"ticks", 1}, {"p", 2}, {"q", 2}, {"nx", 2}},
       {{"x", 2},
        {"r", 2},
        {"s", 2},
        {"c", 1},
        {"d", 1},
        {"e", 1},
        {"ticks", 1},
        {"p", 2},
        {"q", 2},
        {"nx", 2},
        {"nr", 2}},
       [](const values &in) {
         uint32_t x = in.at("x"), c = in.at("c"), t = in.at("ticks"), nx = in.at("nx");
         return values{{"x", (x + 1) & 0xFFFF},
                       {"r", (x + 1) & 0xFFFF},
                       {"s", (x + 1) & 0xFFFF},
                       {"c", c},
                       {"d", c},
                       {"e", (t + 1) & 0xFF},
                       {"ticks", t},
                       {"p", (in.at("p") + 2) & 0xFFFF},
                       {"q", (in.at("q") - 300) & 0xFFFF},
                       {"nx", (nx - 2) & 0xFFFF},
                       {"nr", (nx - 1) & 0xFFFF}};
       }},
      {"locals.c",
       "int x, r, s;\nunsigned char c, d;\n"
       "void f(void)\n{\n    int l, m;\n    unsigned char b;\n    l = x;\n    m = l++;\n    r = m;\n"
       "    s = l;\n    b = c;\n    b--;\n    d = b;\n}\n",
       {{"x", 2}, {"c", 1}},
       {{"r", 2}, {"s", 2}, {"d", 1}},
       [](const values &in) {
         uint32_t x = in.at("x");
         return values{{"r", x}, {"s", (x + 1) & 0xFFFF}, {"d", (in.at("c") - 1) & 0xFF}};
       }},
      {"products.c",
       "unsigned char a, b, m1, m2, m5, q4, r8, ma, r1;\nsigned char sa, sn, sq;\n"
       "int x, t3, tn, t2, t4, t300;\nunsigned int u, uc2, uh2;\nunsigned char hi;\n"
       "void f(void)\n{\n    m1 = a * b;\n    m2 = a * 2;\n    m5 = a * 5;\n    q4 = a / 4;\n"
       "    r8 = a % 8;\n    ma = a * 0x80;\n    r1 = a % 1;\n    sn = sa * -128;\n    sq = sa / -1;\n"
       "    t3 = x * 3;\n    tn = x * -1;\n    t2 = x * 2;\n    t4 = x * 4;\n    t300 = x * 300;\n"
       "    uc2 = (unsigned int)a * 2;\n    uh2 = (unsigned int)a / 2;\n    hi = (unsigned char)(u / 256);\n}\n",
       {{"a", 1}, {"b", 1}, {"sa", 1}, {"x", 2}, {"u", 2}},
       {{"m1", 1},
        {"m2", 1},
        {"m5", 1},
        {"q4", 1},
        {"r8", 1},
        {"ma", 1},
        {"r1", 1},
        {"sn", 1},
        {"sq", 1},
        {"t3", 2},
        {"tn", 2},
        {"t2", 2},
        {"t4", 2},
        {"t300", 2},
        {"uc2", 2},
        {"uh2", 2},
        {"hi", 1}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), x = in.at("x");
         int32_t sa = sext(in.at("sa"), 1);
         return values{{"m1", (a * b) & 0xFF},
                       {"m2", (a * 2) & 0xFF},
                       {"m5", (a * 5) & 0xFF},
                       {"q4", a / 4},
                       {"r8", a % 8},
                       {"ma", (a * 0x80) & 0xFF},
                       {"r1", 0},
                       {"sn", static_cast<uint32_t>(sa * -128) & 0xFF},
                       {"sq", static_cast<uint32_t>(sa / -1) & 0xFF},
                       {"t3", (x * 3) & 0xFFFF},
                       {"tn", (0x10000 - x) & 0xFFFF},
                       {"t2", (x * 2) & 0xFFFF},
                       {"t4", (x * 4) & 0xFFFF},
                       {"t300", (x * 300) & 0xFFFF},
                       {"uc2", a * 2},
                       {"uh2", a / 2},
                       {"hi", in.at("u") >> 8}};
       }},
  };
  return all;
}

TEST(SimStepProduct, ProgramsRunToTheValuesCGives) { run_programs(programs(), 45, 30); }

// (char)(x / 256) of a signed int truncates toward zero, as every other
// signed division does: the byte form, which would floor a negative x, is
// left to unsigned ints.
TEST(SimStepProduct, TheHighByteOfASignedQuotientTruncatesTowardZero) {
  TempDir dir;
  Compilation c = compile_c(dir, "high.c",
                            "int x;\nsigned char r;\nvoid f(void)\n{\n    r = (char)(x / 256);\n}\n");
  ASSERT_EQ(c.status, 0) << c.output;
  ObjectBench bench;
  bench.load(c.object_path);
  const std::pair<int32_t, uint32_t> cases[] = {{-1, 0x00}, {-257, 0xFF}, {256, 0x01}, {32767, 0x7F}};
  for (auto [x, byte] : cases) {
    bench.set_global("x", 2, static_cast<uint32_t>(x) & 0xFFFF);
    ASSERT_TRUE(bench.call("f").ok());
    EXPECT_EQ(bench.global("r", 1), byte) << x;
  }
}

} // namespace
} // namespace sim
