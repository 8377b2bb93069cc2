// Callers and callees compiled into one object and run on the bench:
// results of one to four bytes and structures smaller and larger than the
// parameters, arguments pushed in order, calls direct and through function
// pointers, recursion, structures passed from data and program memory.
// Every call the bench makes checks that FSR1 and FSR2 come back where they
// were (and that FSR0 points at a structure result); the callers' own
// values show that each inner call kept them too. The same programs go
// through krcc-traditional, also with -ls (the stack then lies across a
// 256-byte boundary).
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

// A global of the program and its size in bytes.
struct global {
  std::string name;
  int bytes;
};

using bytes = std::vector<uint8_t>;
using values = std::map<std::string, bytes>;

// One program: its source with a function `f` (no arguments, no result)
// over globals, the inputs given random values, and what f leaves in its
// outputs as C computes it from the inputs.
struct program {
  std::string name;
  std::string source;
  std::vector<global> inputs;
  std::vector<global> outputs;
  std::function<values(const values &)> expected;
};

// The n bytes of v, low byte first.
bytes le(uint32_t v, int n) {
  bytes out;
  for (int i = 0; i < n; i++)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

// The structure types the programs share.
const char *const kStructures = "struct s2 { unsigned char a, b; };\n"
                                "struct s3 { unsigned char a, b, c; };\n"
                                "struct s4 { unsigned int a, b; };\n"
                                "struct s6 { unsigned char b[6]; };\n"
                                "struct s8 { unsigned long x, y; };\n";

// The programs that need no more than the calls, results and returns, the
// assignments and 8-bit arithmetic.
const std::vector<program> &programs() {
  static const std::vector<program> all = {
      {"results.c",
       std::string(kStructures) +
           "unsigned char g1, r1; unsigned int g2, r2; unsigned short long g3, r3; unsigned long g4, r4;\n"
           "struct s2 gs2, rs2; struct s3 gs3, rs3; struct s4 gs4, rs4;\n"
           "unsigned char v1(void) { return g1; }\n"
           "unsigned int v2(void) { return g2; }\n"
           "unsigned short long v3(void) { return g3; }\n"
           "unsigned long v4(void) { return g4; }\n"
           "struct s2 t2(void) { return gs2; }\n"
           "struct s3 t3(void) { return gs3; }\n"
           "struct s4 t4(void) { return gs4; }\n"
           "void f(void)\n{\n"
           "    r1 = v1(); r2 = v2(); r3 = v3(); r4 = v4();\n"
           "    rs2 = t2(); rs3 = t3(); rs4 = t4();\n"
           "    v1(); v4(); t3();\n}\n",
       {{"g1", 1}, {"g2", 2}, {"g3", 3}, {"g4", 4}, {"gs2", 2}, {"gs3", 3}, {"gs4", 4}},
       {{"r1", 1}, {"r2", 2}, {"r3", 3}, {"r4", 4}, {"rs2", 2}, {"rs3", 3}, {"rs4", 4}},
       [](const values &in) {
         return values{{"r1", in.at("g1")},   {"r2", in.at("g2")},   {"r3", in.at("g3")},  {"r4", in.at("g4")},
                       {"rs2", in.at("gs2")}, {"rs3", in.at("gs3")}, {"rs4", in.at("gs4")}};
       }},
      // Members of the structures the calls return, wider than a byte: the
      // whole result is kept, not the low word of the result registers.
      {"members.c",
       std::string(kStructures) + "union u4 { unsigned long l; unsigned char b[4]; };\n"
                                  "struct s4 gs4; union u4 gu4; unsigned int ma, mb; unsigned long ml;\n"
                                  "struct s4 t4(void) { return gs4; }\n"
                                  "union u4 tu4(void) { return gu4; }\n"
                                  "void f(void)\n{\n"
                                  "    ma = t4().a; mb = t4().b; ml = tu4().l;\n}\n",
       {{"gs4", 4}, {"gu4", 4}},
       {{"ma", 2}, {"mb", 2}, {"ml", 4}},
       [](const values &in) {
         const bytes &s4 = in.at("gs4"), &u4 = in.at("gu4");
         return values{{"ma", bytes(s4.begin(), s4.begin() + 2)},
                       {"mb", bytes(s4.begin() + 2, s4.end())},
                       {"ml", u4}};
       }},
      {"constants.c",
       "unsigned char c1, z1, e1; unsigned int c2, z2; unsigned short long c3; unsigned long c4, z4;\n"
       "unsigned char k1(void) { return 0x7F; }\n"
       "unsigned char k0(void) { return 0; }\n"
       "unsigned char kf(void) { return 0xFF; }\n"
       "unsigned int k2(void) { return 0x12FF; }\n"
       "unsigned int k20(void) { return 0; }\n"
       "unsigned short long k3(void) { return 0xFF00; }\n"
       "unsigned long k4(void) { return 0x80FF0001; }\n"
       "unsigned long k40(void) { return 0; }\n"
       "void f(void)\n{\n"
       "    c1 = k1(); z1 = k0(); e1 = kf(); c2 = k2(); z2 = k20(); c3 = k3(); c4 = k4(); z4 = k40();\n}\n",
       {},
       {{"c1", 1}, {"z1", 1}, {"e1", 1}, {"c2", 2}, {"z2", 2}, {"c3", 3}, {"c4", 4}, {"z4", 4}},
       [](const values &) {
         return values{{"c1", le(0x7F, 1)},       {"z1", le(0, 1)}, {"e1", le(0xFF, 1)},
                       {"c2", le(0x12FF, 2)},     {"z2", le(0, 2)}, {"c3", le(0xFF00, 3)},
                       {"c4", le(0x80FF0001, 4)}, {"z4", le(0, 4)}};
       }},
      // Structure results of 6 and 8 bytes: without parameters (the area
      // lies wholly below the callee's frame), with 2 bytes of them (partly)
      // and with 10 (the result overwrites the parameters); a dropped one.
      {"structures.c",
       std::string(kStructures) +
           "struct s6 g6, h6, n6, w6; struct s8 g8, h8, w8;\n"
           "struct s6 get6(void) { return g6; }\n"
           "struct s8 get8(void) { return g8; }\n"
           "struct s6 narrow(unsigned char a, unsigned char b) { return g6; }\n"
           "struct s6 wide6(unsigned char a0, unsigned char a1, unsigned char a2, unsigned char a3,\n"
           "                unsigned char a4, unsigned char a5, unsigned char a6, unsigned char a7,\n"
           "                unsigned char a8, unsigned char a9) { return g6; }\n"
           "struct s8 wide8(unsigned char a0, unsigned char a1, unsigned char a2, unsigned char a3,\n"
           "                unsigned char a4, unsigned char a5, unsigned char a6, unsigned char a7,\n"
           "                unsigned char a8, unsigned char a9) { return g8; }\n"
           "void f(void)\n{\n"
           "    h6 = get6(); h8 = get8(); n6 = narrow(0, 0xFF);\n"
           "    w6 = wide6(0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0xFF);\n"
           "    w8 = wide8(0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF);\n"
           "    get8();\n}\n",
       {{"g6", 6}, {"g8", 8}},
       {{"h6", 6}, {"h8", 8}, {"n6", 6}, {"w6", 6}, {"w8", 8}},
       [](const values &in) {
         return values{{"h6", in.at("g6")},
                       {"h8", in.at("g8")},
                       {"n6", in.at("g6")},
                       {"w6", in.at("g6")},
                       {"w8", in.at("g8")}};
       }},
      // Arguments lie in source order: the first is the highest parameter.
      {"order.c",
       "unsigned char d1, d2, s1, s2;\n"
       "unsigned char diff(unsigned char x, unsigned char y) { return x - y; }\n"
       "unsigned char second(unsigned char x, unsigned char y, unsigned char z) { return y; }\n"
       "void f(void)\n{\n"
       "    d1 = diff(0, 0xFF); d2 = diff(0xFF, 0);\n"
       "    s1 = second(0, 0xFF, 0); s2 = second(0xFF, 0, 0xFF);\n}\n",
       {},
       {{"d1", 1}, {"d2", 1}, {"s1", 1}, {"s2", 1}},
       [](const values &) {
         return values{{"d1", le(1, 1)}, {"d2", le(0xFF, 1)}, {"s1", le(0xFF, 1)}, {"s2", le(0, 1)}};
       }},
      // Structures passed from data and from program memory, and a
      // structure result passed on as an argument.
      {"passing.c",
       std::string(kStructures) +
           "struct s6 g6, h6, k6, e6;\n"
           "rom struct s6 r6 = {{1, 0x80, 0xFF, 0, 0x7F, 6}};\n"
           "struct s6 echo(struct s6 s) { return s; }\n"
           "void f(void)\n{\n    h6 = echo(g6);\n    k6 = echo(r6);\n    e6 = echo(echo(g6));\n}\n",
       {{"g6", 6}},
       {{"h6", 6}, {"k6", 6}, {"e6", 6}},
       [](const values &in) {
         return values{{"h6", in.at("g6")}, {"k6", bytes{1, 0x80, 0xFF, 0, 0x7F, 6}}, {"e6", in.at("g6")}};
       }},
      // Members of structure results, read from the temporary the result is
      // copied into, after a direct call and a call through a pointer.
      {"members.c",
       "struct s6 { unsigned char a, b, c, d, e, f; };\n"
       "struct s6 g6; unsigned char m, n;\n"
       "struct s6 get6(void) { return g6; }\n"
       "struct s6 (*gp)(void);\n"
       "void f(void)\n{\n    m = get6().e;\n    gp = get6;\n    n = gp().b;\n}\n",
       {{"g6", 6}},
       {{"m", 1}, {"n", 1}},
       [](const values &in) {
         return values{{"m", bytes{in.at("g6")[4]}}, {"n", bytes{in.at("g6")[1]}}};
       }},
      {"pointers.c",
       "unsigned char g1, r1; unsigned int g2, r2;\n"
       "unsigned char (*p1)(void);\nunsigned int (*p2)(void);\n"
       "unsigned char v1(void) { return g1; }\n"
       "unsigned int v2(void) { return g2; }\n"
       "void f(void)\n{\n    p1 = v1;\n    p2 = v2;\n    r1 = p1();\n    r2 = p2();\n}\n",
       {{"g1", 1}, {"g2", 2}},
       {{"r1", 1}, {"r2", 2}},
       [](const values &in) {
         return values{{"r1", in.at("g1")}, {"r2", in.at("g2")}};
       }},
  };
  return all;
}

// The programs whose arguments are pushed by the support-library operand
// rules (any argument but a structure and the bytes 0 and 0xFF), or that
// call library routines.
const std::vector<program> &library_programs() {
  static const std::vector<program> all = {
      {"values.c",
       "unsigned char a1, b1, r1, q1; unsigned int a2, r2; unsigned short long a3, r3; unsigned long a4, r4;\n"
       "unsigned char id1(unsigned char x) { return x; }\n"
       "unsigned int id2(unsigned int x) { return x; }\n"
       "unsigned short long id3(unsigned short long x) { return x; }\n"
       "unsigned long id4(unsigned long x) { return x; }\n"
       "unsigned char diff(unsigned char x, unsigned char y) { return x - y; }\n"
       "unsigned char pass(unsigned char x, unsigned char y) { return diff(y, x); }\n"
       "void f(void)\n{\n"
       "    r1 = id1(a1); r2 = id2(a2); r3 = id3(a3); r4 = id4(a4);\n"
       "    q1 = pass(a1, b1);\n}\n",
       {{"a1", 1}, {"b1", 1}, {"a2", 2}, {"a3", 3}, {"a4", 4}},
       {{"r1", 1}, {"r2", 2}, {"r3", 3}, {"r4", 4}, {"q1", 1}},
       [](const values &in) {
         return values{{"r1", in.at("a1")},
                       {"r2", in.at("a2")},
                       {"r3", in.at("a3")},
                       {"r4", in.at("a4")},
                       {"q1", le(in.at("b1")[0] - in.at("a1")[0], 1)}};
       }},
      // Values behind FSR0 and TBLPTR, and arguments through a pointer.
      {"places.c",
       "unsigned char a, b, d, r1, r2; unsigned int w, r3;\n"
       "unsigned char *p; rom unsigned int *rp;\n"
       "rom unsigned int table[2] = {0x1234, 0xFF80};\n"
       "unsigned char id1(unsigned char x) { return x; }\n"
       "unsigned int id2(unsigned int x) { return x; }\n"
       "unsigned char diff(unsigned char x, unsigned char y) { return x - y; }\n"
       "unsigned char (*op)(unsigned char, unsigned char);\n"
       "void f(void)\n{\n    p = &d;\n    r1 = id1(*p);\n    rp = &table[1];\n    r3 = id2(*rp);\n"
       "    op = diff;\n    r2 = op(a, b);\n}\n",
       {{"a", 1}, {"b", 1}, {"d", 1}},
       {{"r1", 1}, {"r2", 1}, {"r3", 2}},
       [](const values &in) {
         return values{{"r1", in.at("d")}, {"r2", le(in.at("a")[0] - in.at("b")[0], 1)}, {"r3", le(0xFF80, 2)}};
       }},
      {"recursion.c",
       "unsigned char n, r;\n"
       "unsigned char depth(unsigned char k) { if (k == 0) return 0; return depth(k - 1) + 1; }\n"
       "void f(void)\n{\n    r = depth(n & 15);\n}\n",
       {{"n", 1}},
       {{"r", 1}},
       [](const values &in) {
         return values{{"r", le(in.at("n")[0] & 15, 1)}};
       }},
      {"quotients.c",
       "unsigned char a, b, q;\n"
       "unsigned char id1(unsigned char x) { return x; }\n"
       "void f(void)\n{\n    q = id1(a / (b | 1));\n}\n",
       {{"a", 1}, {"b", 1}},
       {{"q", 1}},
       [](const values &in) {
         return values{{"q", le(in.at("a")[0] / (in.at("b")[0] | 1), 1)}};
       }},
  };
  return all;
}

void s_put(ObjectBench &bench, const std::string &name, const bytes &v) {
  uint32_t address = bench.loaded().address(name);
  for (size_t i = 0; i < v.size(); i++)
    bench.core().poke(address + static_cast<uint32_t>(i), v[i]);
}

bytes s_get(ObjectBench &bench, const std::string &name, int n) {
  uint32_t address = bench.loaded().address(name);
  bytes v;
  for (int i = 0; i < n; i++)
    v.push_back(bench.core().peek(address + static_cast<uint32_t>(i)));
  return v;
}

// Compiles the program and runs f with random inputs (the first rounds at
// the edges of the byte).
void s_run(const program &p, std::mt19937 &rng, Mode mode = Mode::extended,
           const std::vector<std::string> &options = {}) {
  TempDir dir;
  Compilation c = compile_c(dir, p.name, p.source, options, mode);
  EXPECT_EQ(c.status, 0) << c.output;
  EXPECT_TRUE(c.wrote_object) << c.output;
  if (c.status != 0 || !c.wrote_object)
    return;
  ObjectBench bench(load_options_for(mode), 1, mode);
  if (!options.empty() && options[0] == "-ls") {
    bench.setup().frame = 0x4E0;
    bench.setup().stack = 0x4F0;
  }
  bench.load(c.object_path);
  for (int round = 0; round < 16; round++) {
    values in;
    for (const global &g : p.inputs) {
      bytes v;
      for (int i = 0; i < g.bytes; i++)
        v.push_back(round == 0 ? 0 : round == 1 ? 0xFF : round == 2 ? 0x80 : static_cast<uint8_t>(rng()));
      in[g.name] = v;
      s_put(bench, g.name, v);
    }
    for (const global &g : p.outputs)
      s_put(bench, g.name, bytes(static_cast<size_t>(g.bytes), 0xA5));
    CallResult r = bench.call("f");
    EXPECT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
    if (!r.ok())
      return;
    values want = p.expected(in);
    for (const global &g : p.outputs)
      EXPECT_EQ(s_get(bench, g.name, g.bytes), want.at(g.name)) << g.name << " in round " << round;
  }
}

TEST(SimCallProgram, CallersAndCalleesInOneObjectGiveTheValuesCGives) {
  std::mt19937 rng(61);
  for (const program &p : programs()) {
    SCOPED_TRACE(p.name);
    s_run(p, rng);
  }
}

TEST(SimCallProgram, ArgumentsOfEveryClassReachTheCallee) {
  std::mt19937 rng(62);
  for (const program &p : library_programs()) {
    SCOPED_TRACE(p.name);
    s_run(p, rng);
  }
}

TEST(SimCallProgram, TheTraditionalCompilerGivesTheSameValuesWithAndWithoutTheLargeStack) {
  std::mt19937 rng(64);
  for (const std::vector<std::string> &options : {std::vector<std::string>{}, std::vector<std::string>{"-ls"}}) {
    for (const std::vector<program> *table : {&programs(), &library_programs()}) {
      for (const program &p : *table) {
        SCOPED_TRACE(p.name + (options.empty() ? "" : " -ls"));
        s_run(p, rng, Mode::traditional, options);
      }
    }
  }
}

// The bench calls functions of krcc-traditional that return 24- and 32-bit
// values and reads each result where that compiler leaves it.
TEST(SimCallProgram, TheBenchReadsTheTraditionalCompilersWideResults) {
  TempDir dir;
  Compilation c = compile_c(dir, "wide.c",
                            "long f(long a, short long b) { return a - b; }\n"
                            "unsigned short long g(unsigned short long x) { return x + 1; }\n",
                            {}, Mode::traditional);
  ASSERT_EQ(c.status, 0) << c.output;
  ObjectBench bench(load_options_for(Mode::traditional), 1, Mode::traditional);
  bench.load(c.object_path);
  for (auto [a, b] : {std::pair{0x12345678u, 0x00010203u}, std::pair{5u, 0x800000u}, std::pair{0u, 1u}}) {
    CallResult r = bench.call("f", {{a, 4}, {b, 3}}, 4);
    ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
    uint32_t b_long = (b & 0x800000u) ? b | 0xFF000000u : b;
    EXPECT_EQ(r.value, a - b_long) << std::hex << a << " - " << b;
  }
  for (uint32_t x : {0u, 0xFFFFu, 0xFFFFFFu, 0x123456u}) {
    CallResult r = bench.call("g", {{x, 3}}, 3);
    ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
    EXPECT_EQ(r.value, (x + 1) & 0xFFFFFFu) << std::hex << x;
  }
}

TEST(SimCallProgram, CalleesCalledByTheBenchTakeTheirParametersInOrder) {
  // The callee's half alone: the bench pushes the arguments as a caller
  // does and checks FSR1, FSR2 and, for a structure, FSR0 after the return.
  TempDir dir;
  Compilation c =
      compile_c(dir, "callee.c",
                std::string(kStructures) +
                    "struct s6 g6;\n"
                    "unsigned char diff(unsigned char x, unsigned char y) { return x - y; }\n"
                    "unsigned int second(unsigned char x, unsigned int y) { return y; }\n"
                    "unsigned long third(unsigned char x, unsigned int y, unsigned long z)"
                    " { return z; }\n"
                    "struct s6 wide(unsigned long a, unsigned long b, unsigned char c) { return g6; }\n"
                    "struct s6 bare(void) { return g6; }\n");
  ASSERT_EQ(c.status, 0) << c.output;
  ObjectBench bench;
  bench.load(c.object_path);
  std::mt19937 rng(63);
  for (int round = 0; round < 20; round++) {
    uint32_t x = rng() & 0xFF, y = rng(), z = rng();
    CallResult r = bench.call("diff", {{x, 1}, {y & 0xFF, 1}}, 1);
    ASSERT_TRUE(r.ok()) << r.problem << " " << r.run.detail;
    EXPECT_EQ(r.value, (x - y) & 0xFF);
    r = bench.call("second", {{x, 1}, {y & 0xFFFF, 2}}, 2);
    ASSERT_TRUE(r.ok()) << r.problem;
    EXPECT_EQ(r.value, y & 0xFFFF);
    r = bench.call("third", {{x, 1}, {y & 0xFFFF, 2}, {z, 4}}, 4);
    ASSERT_TRUE(r.ok()) << r.problem;
    EXPECT_EQ(r.value, z);
    bytes g6;
    for (int i = 0; i < 6; i++)
      g6.push_back(static_cast<uint8_t>(rng()));
    s_put(bench, "g6", g6);
    for (const char *name : {"wide", "bare"}) {
      SCOPED_TRACE(name);
      std::vector<Argument> args;
      if (std::string(name) == "wide")
        args = {{y, 4}, {z, 4}, {x, 1}};
      r = bench.call(name, args, 6);
      ASSERT_TRUE(r.ok()) << r.problem;
      EXPECT_EQ(r.bytes, g6);
    }
  }
}

} // namespace
} // namespace sim
