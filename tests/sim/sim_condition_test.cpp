// C programs with conditions compiled into objects and run on the bench
// with random and edge values in their inputs: if/else, loops, `!`, `&&`,
// `||` and `?:` over chars with equality and zero tests, and the ordered
// compares of signed and unsigned chars against locals, access and banked
// globals, constants and 0; each output must hold what C gives.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

using values = std::map<std::string, uint32_t>;

// One program: its source (a function `f` over byte globals), its inputs
// and outputs, and the outputs as C computes them from the inputs.
struct program {
  // Also the file name the source is compiled under.
  std::string name;
  std::string source;
  std::vector<std::string> inputs;
  // Each of these needs an entry in the map `expected` returns, as the test looks it up with at(),
  // which throws for a missing name.
  std::vector<std::string> outputs;
  std::function<values(const values &)> expected;
};

const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"logic.c",
       "unsigned char a, b, c, r1, r2, r3, r4, r5, r6;\n"
       "void f(void)\n{\n"
       "    unsigned char i;\n"
       "    if (a == b && c != 0)\n        r1 = 1;\n"
       "    else if (!a || b == 3)\n        r1 = 2;\n    else\n        r1 = 3;\n"
       "    r2 = a ? b : c;\n"
       "    r3 = a == 1 ? 7 : (b != 0 ? 8 : 9);\n"
       "    r4 = 0;\n"
       "    for (i = c; i != 0; i = i - 1)\n        r4 = r4 + b;\n"
       "    r5 = !(a || b) ? 1 : 0;\n"
       "    r6 = 0;\n"
       "    i = a;\n"
       "    while (i != b && i != 0) {\n        i = i - 1;\n        r6 = r6 + 1;\n    }\n"
       "}\n",
       {"a", "b", "c"},
       {"r1", "r2", "r3", "r4", "r5", "r6"},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), c = in.at("c");
         values out;
         out["r1"] = (a == b && c != 0) ? 1 : (!a || b == 3) ? 2 : 3;
         out["r2"] = a ? b : c;
         out["r3"] = a == 1 ? 7 : (b != 0 ? 8 : 9);
         // The loop adds b to a byte c times, which is the product cut to 8 bits: b = 100 and c =
         // 3 give 300, so 44. With c = 0 the body never runs and the result is 0.
         out["r4"] = (b * c) & 0xFF;
         out["r5"] = !(a || b) ? 1 : 0;
         // Counts the steps from a down to b, or to 0 when b is never met: a = 5, b = 3 takes 2
         // steps, and a = 3, b = 5 takes 3.
         uint32_t i = a, n = 0;
         while (i != b && i != 0) {
           i = i - 1;
           n = (n + 1) & 0xFF;
         }
         out["r6"] = n;
         return out;
       }},
      {"order.c",
       "signed char s, t;\nunsigned char u, v;\n"
       "#pragma udata access fast\nnear signed char ns;\nnear unsigned char nu;\n#pragma udata\n"
       "unsigned char r1, r2, r3, r4, r5, r6, r7, r8;\n"
       "void f(void)\n{\n"
       "    signed char ls;\n    unsigned char lu;\n"
       "    ls = s;\n    lu = u;\n"
       "    r1 = 0;\n    if (ls < t)\n        r1 = r1 | (unsigned char)1;\n    if (ls > ns)\n        r1 = r1 | (unsigned char)2;\n"
       "    if (ls <= -3)\n        r1 = r1 | (unsigned char)4;\n    if (ls >= 5)\n        r1 = r1 | (unsigned char)8;\n"
       "    if (ls < 0)\n        r1 = r1 | (unsigned char)16;\n    if (ls > 0)\n        r1 = r1 | (unsigned char)32;\n"
       "    if (0 < ls)\n        r1 = r1 | (unsigned char)64;\n    if (ls >= 0)\n        r1 = r1 | (unsigned char)128;\n"
       "    r2 = 0;\n    if (lu < v)\n        r2 = r2 | (unsigned char)1;\n    if (lu > nu)\n        r2 = r2 | (unsigned char)2;\n"
       "    if (lu <= (unsigned char)200)\n        r2 = r2 | (unsigned char)4;\n    if (lu >= 5)\n        r2 = r2 | (unsigned char)8;\n"
       "    if (lu > 0)\n        r2 = r2 | (unsigned char)16;\n    if (lu <= v)\n        r2 = r2 | (unsigned char)32;\n"
       "    if (nu >= lu)\n        r2 = r2 | (unsigned char)64;\n    if (0 < lu)\n        r2 = r2 | (unsigned char)128;\n"
       "    r3 = s < t ? 1 : 0;\n    r4 = u > v ? 1 : 0;\n    r5 = ns <= s ? 1 : 0;\n    r6 = nu >= u ? 1 : 0;\n"
       "    r7 = ls < t && lu > 7 ? 1 : 2;\n    r8 = lu < 100 ? u : v;\n"
       "}\n",
       {"s", "t", "u", "v", "ns", "nu"},
       {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"},
       [](const values &in) {
         // The inputs are kept as unsigned bytes, so the signed ones are turned back first: 0xFD
         // becomes -3. Without this the compares with 0 and -3 below would come out wrong.
         int s = static_cast<int8_t>(in.at("s")), t = static_cast<int8_t>(in.at("t"));
         int ns = static_cast<int8_t>(in.at("ns"));
         uint32_t u = in.at("u"), v = in.at("v"), nu = in.at("nu");
         values out;
         // One bit per `if` of the source, in its order; << binds tighter than |. With s = 5, t =
         // 7 and ns = -3, bits 0, 1, 3, 5, 6 and 7 are set, which makes 235.
         out["r1"] = (s < t) | (s > ns) << 1 | (s <= -3) << 2 | (s >= 5) << 3 | (s < 0) << 4 | (s > 0) << 5 |
                     (0 < s) << 6 | (s >= 0) << 7;
         // Bits 1 and 6 are opposites, u > nu and nu >= u, so exactly one of them is set in any
         // round.
         out["r2"] = (u < v) | (u > nu) << 1 | (u <= 200) << 2 | (u >= 5) << 3 | (u > 0) << 4 | (u <= v) << 5 |
                     (nu >= u) << 6 | (0 < u) << 7;
         out["r3"] = s < t;
         out["r4"] = u > v;
         out["r5"] = ns <= s;
         out["r6"] = nu >= u;
         out["r7"] = s < t && u > 7 ? 1 : 2;
         out["r8"] = u < 100 ? u : v;
         return out;
       }},
  };
  return all;
}

TEST(SimCondition, ConditionProgramsRunToTheValuesCGives) {
  // A fixed seed repeats the same inputs in every run. The generator is shared by all programs, so
  // adding or moving one changes the inputs of those after it.
  std::mt19937 rng(48);
  // Besides the ends of the signed and unsigned ranges, these hold constants the sources compare
  // with: 1, 3, 5 and 0xFD, which is -3 as a signed char. The draw below is modulo 8, the number
  // of entries, and has to follow it.
  const uint32_t edges[] = {0, 1, 0x7F, 0x80, 0xFF, 3, 5, 0xFD};
  for (const program &p : programs()) {
    SCOPED_TRACE(p.name);
    TempDir dir;
    Compilation c = compile_c(dir, p.name, p.source);
    ASSERT_EQ(c.status, 0) << c.output;
    ASSERT_TRUE(c.wrote_object) << c.output;
    LoadOptions options;
    options.access_base = 0xF60;
    options.access_end = 0xF80;
    ObjectBench bench(options);
    bench.load(c.object_path);
    // The object is loaded once for all rounds, so globals keep their values between calls. Both
    // sources set every result anew in each call.
    for (int round = 0; round < 400; round++) {
      values in;
      for (const std::string &g : p.inputs) {
        // Often an edge of the sign and of the byte, or equal inputs.
        uint32_t pick = rng() % 4;
        // The equal input copies the map's first entry by name, not the one set first: in order.c
        // ns copies s, but nu then copies ns. The first input of a round has nothing to copy and
        // gets a random byte. The right side is evaluated before in[g] adds its entry, so empty()
        // still sees the map without it.
        in[g] = pick == 0 ? edges[rng() % 8] : pick == 1 && !in.empty() ? in.begin()->second : rng() & 0xFF;
        bench.set_global(g, 1, in[g]);
      }
      CallResult r = bench.call("f");
      ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
      values want = p.expected(in);
      for (const std::string &g : p.outputs)
        EXPECT_EQ(bench.global(g, 1), want.at(g)) << g << " round " << round;
      // Checked after all outputs were compared, so one bad round shows each wrong output and then
      // its inputs. The return also ends the remaining rounds and programs.
      if (::testing::Test::HasFailure()) {
        for (const auto &[name, v] : in)
          ADD_FAILURE() << name << " = " << v;
        return;
      }
    }
  }
}

}  // namespace
}  // namespace sim
