// Programs of assignments compiled by krcc-traditional and run on the bench,
// with and without the large stack: locals and parameters of 8 to 32 bits
// and structures of 5 and 9 bytes assigned among each other, from globals,
// from constants and through pointers to globals and to locals, and ++ and
// -- on int locals, parameters, globals and pointers; each gives what C
// gives for random inputs (the first rounds at the edges of the byte).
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

struct global {
  std::string name;
  int bytes;
};

using bytes = std::vector<uint8_t>;
using values = std::map<std::string, bytes>;

// One program: a function `f` over globals, the inputs, and what C leaves
// in the outputs.
struct program {
  std::string name;
  std::string source;
  std::vector<global> inputs;
  std::vector<global> outputs;
  std::function<values(const values &)> expected;
};

// The value of little-endian bytes, and the n bytes of a value.
uint32_t s_value(const bytes &b) {
  uint32_t v = 0;
  for (size_t i = 0; i < b.size() && i < 4; i++)
    v |= static_cast<uint32_t>(b[i]) << (8 * i);
  return v;
}

bytes s_bytes(uint32_t v, int n) {
  bytes out;
  for (int i = 0; i < n; i++)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

const char *const kGlobals =
    "unsigned char gc, rc, rc2; unsigned int gi, gj, ri, ri2; unsigned short long gs, rs, rs2;\n"
    "unsigned long gl, rl, rl2;\n"
    "struct s5 { unsigned char b[5]; } g5, r5, r52;\n"
    "struct s9 { unsigned char b[9]; } g9, r9;\n";

const std::vector<global> kInputs = {{"gc", 1}, {"gi", 2}, {"gj", 2}, {"gs", 3}, {"gl", 4}, {"g5", 5}, {"g9", 9}};

const std::vector<program> &s_programs() {
  static const std::vector<program> all = {
      {"locals.c",
       std::string(kGlobals) +
           "void f(void)\n{\n"
           "    unsigned char c, c2; unsigned int i, i2; unsigned short long s, s2; unsigned long l, l2;\n"
           "    struct s5 t, u; struct s9 v, w;\n"
           "    c = gc; c2 = c; i = gi; i2 = i; s = gs; s2 = s; l = gl; l2 = l;\n"
           "    t = g5; u = t; v = g9; w = v;\n"
           "    rc = c2; ri = i2; rs = s2; rl = l2; r5 = u; r9 = w;\n}\n",
       kInputs,
       {{"rc", 1}, {"ri", 2}, {"rs", 3}, {"rl", 4}, {"r5", 5}, {"r9", 9}},
       [](const values &in) {
         return values{{"rc", in.at("gc")}, {"ri", in.at("gi")}, {"rs", in.at("gs")},
                       {"rl", in.at("gl")}, {"r5", in.at("g5")}, {"r9", in.at("g9")}};
       }},
      {"constants.c",
       std::string(kGlobals) +
           "void f(void)\n{\n"
           "    unsigned char c, z; unsigned int i, j; unsigned short long s, t; unsigned long l, m;\n"
           "    c = 0x42; z = 0xFF; i = 0x12FF; j = 0; s = 0xFF00; t = 0x800001; l = 0x00FF0012;\n"
           "    m = 0xFFFFFFFF;\n"
           "    rc = c; rc2 = z; ri = i; ri2 = j; rs = s; rs2 = t; rl = l; rl2 = m;\n}\n",
       {},
       {{"rc", 1}, {"rc2", 1}, {"ri", 2}, {"ri2", 2}, {"rs", 3}, {"rs2", 3}, {"rl", 4}, {"rl2", 4}},
       [](const values &) {
         return values{{"rc", s_bytes(0x42, 1)},       {"rc2", s_bytes(0xFF, 1)},    {"ri", s_bytes(0x12FF, 2)},
                       {"ri2", s_bytes(0, 2)},         {"rs", s_bytes(0xFF00, 3)},   {"rs2", s_bytes(0x800001, 3)},
                       {"rl", s_bytes(0x00FF0012, 4)}, {"rl2", s_bytes(0xFFFFFFFF, 4)}};
       }},
      {"parameters.c",
       std::string(kGlobals) +
           "unsigned long pass(unsigned char a, unsigned int b, unsigned short long c, unsigned long d)\n{\n"
           "    unsigned char x; unsigned int y; unsigned short long z; unsigned long w;\n"
           "    x = a; y = b; z = c; w = d; rc = x; ri = y; rs = z; return w;\n}\n"
           "unsigned int swap(unsigned int a, unsigned int b)\n{\n    a = b; b = 0x7F; ri2 = b; return a;\n}\n"
           "struct s5 echo(struct s5 p)\n{\n    struct s5 t;\n    t = p;\n    return t;\n}\n"
           "void f(void)\n{\n    rl = pass(gc, gi, gs, gl); r5 = echo(g5); rl2 = swap(gi, gj);\n}\n",
       kInputs,
       {{"rc", 1}, {"ri", 2}, {"rs", 3}, {"rl", 4}, {"r5", 5}, {"ri2", 2}, {"rl2", 4}},
       [](const values &in) {
         return values{{"rc", in.at("gc")}, {"ri", in.at("gi")}, {"rs", in.at("gs")},
                       {"rl", in.at("gl")}, {"r5", in.at("g5")}, {"ri2", s_bytes(0x7F, 2)},
                       {"rl2", s_bytes(s_value(in.at("gj")), 4)}};
       }},
      {"pointers.c",
       std::string(kGlobals) +
           "void f(void)\n{\n"
           "    unsigned int i, *p; unsigned char c, *q; unsigned long l, *pl; struct s5 t, *ps;\n"
           "    p = &gi; i = *p; q = &gc; c = *q; pl = &gl; l = *pl; ps = &g5; t = *ps;\n"
           "    p = &ri; *p = i; q = &rc; *q = c; pl = &rl; *pl = l; ps = &r5; *ps = t;\n"
           "    p = &i; *p = 0x1234; ri2 = i; q = &c; *q = 0x5A; rc2 = c;\n"
           "    pl = &l; *pl = gl; l = l; rl2 = l; ps = &t; *ps = g5; r52 = t;\n}\n",
       kInputs,
       {{"ri", 2}, {"rc", 1}, {"rl", 4}, {"r5", 5}, {"ri2", 2}, {"rc2", 1}, {"rl2", 4}, {"r52", 5}},
       [](const values &in) {
         return values{{"ri", in.at("gi")},       {"rc", in.at("gc")},       {"rl", in.at("gl")},
                       {"r5", in.at("g5")},       {"ri2", s_bytes(0x1234, 2)}, {"rc2", s_bytes(0x5A, 1)},
                       {"rl2", in.at("gl")},      {"r52", in.at("g5")}};
       }},
      {"steps.c",
       std::string(kGlobals) +
           "unsigned int arr[4], rk, rm, rp, rq, rn;\n"
           "unsigned int up(unsigned int a)\n{\n    a++;\n    ++a;\n    return a--;\n}\n"
           "void bump(unsigned int *p)\n{\n    (*p)++;\n    p++;\n    --*p;\n}\n"
           "void f(void)\n{\n"
           "    unsigned int i, j, k, *p;\n"
           "    i = gi; i++; ri = i; j = gj; --j; ri2 = j;\n"
           "    k = i++; rk = k; k = --j; rm = k; rp = i; rq = j;\n"
           "    arr[0] = gi; arr[1] = gj; arr[2] = 0; arr[3] = 0xFFFF;\n"
           "    p = &arr[1]; p++; *p = i; p--; *p = j; --p; ++p; ++p; ++p; *p = k;\n"
           "    bump(&arr[0]);\n"
           "    rn = up(gj);\n"
           "    gi++; --gj;\n}\n",
       {{"gi", 2}, {"gj", 2}},
       {{"ri", 2}, {"ri2", 2}, {"rk", 2}, {"rm", 2}, {"rp", 2}, {"rq", 2}, {"arr", 8}, {"rn", 2}, {"gi", 2},
        {"gj", 2}},
       [](const values &in) {
         uint16_t gi = static_cast<uint16_t>(s_value(in.at("gi")));
         uint16_t gj = static_cast<uint16_t>(s_value(in.at("gj")));
         uint16_t i = gi, j = gj, k;
         i++;
         uint16_t ri = i;
         --j;
         uint16_t ri2 = j;
         k = i++;
         uint16_t rk = k;
         k = --j;
         uint16_t rm = k;
         uint16_t arr[4] = {gi, gj, 0, 0xFFFF};
         arr[2] = i;
         arr[1] = j;
         arr[3] = k;
         arr[0]++;
         --arr[1];
         uint16_t a = gj;
         a += 2;
         bytes all;
         for (uint16_t v : arr) {
           bytes b = s_bytes(v, 2);
           all.insert(all.end(), b.begin(), b.end());
         }
         return values{{"ri", s_bytes(ri, 2)}, {"ri2", s_bytes(ri2, 2)}, {"rk", s_bytes(rk, 2)},
                       {"rm", s_bytes(rm, 2)}, {"rp", s_bytes(i, 2)},    {"rq", s_bytes(j, 2)},
                       {"arr", all},           {"rn", s_bytes(a, 2)},    {"gi", s_bytes(gi + 1, 2)},
                       {"gj", s_bytes(gj - 1, 2)}};
       }},
  };
  return all;
}

// Compiles the program with the options and checks f's outputs over random
// inputs.
void s_run(const program &p, const std::vector<std::string> &options, std::mt19937 &rng) {
  TempDir dir;
  Compilation c = compile_c(dir, p.name, p.source, options, Mode::traditional);
  ASSERT_EQ(c.status, 0) << c.output;
  ASSERT_TRUE(c.wrote_object) << c.output;
  ObjectBench bench(load_options_for(Mode::traditional), 1, Mode::traditional);
  if (!options.empty() && options[0] == "-ls") {
    // The frame and the stack across a 256-byte boundary.
    bench.setup().frame = 0x4E0;
    bench.setup().stack = 0x4F0;
  }
  bench.load(c.object_path);
  for (int round = 0; round < 12; round++) {
    values in;
    for (const global &g : p.inputs) {
      bytes v;
      for (int i = 0; i < g.bytes; i++)
        v.push_back(round == 0 ? 0 : round == 1 ? 0xFF : round == 2 ? 0x80 : static_cast<uint8_t>(rng()));
      in[g.name] = v;
      uint32_t address = bench.loaded().address(g.name);
      for (size_t i = 0; i < v.size(); i++)
        bench.core().poke(address + static_cast<uint32_t>(i), v[i]);
    }
    CallResult r = bench.call("f");
    ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
    values want = p.expected(in);
    for (const global &g : p.outputs) {
      uint32_t address = bench.loaded().address(g.name);
      bytes got;
      for (int i = 0; i < g.bytes; i++)
        got.push_back(bench.core().peek(address + static_cast<uint32_t>(i)));
      EXPECT_EQ(got, want.at(g.name)) << g.name << " in round " << round;
    }
  }
}

TEST(SimTraditionalAssignProgram, AssignmentsAndStepsGiveWhatCGives) {
  std::mt19937 rng(89);
  for (const program &p : s_programs()) {
    SCOPED_TRACE(p.name);
    s_run(p, {}, rng);
  }
}

TEST(SimTraditionalAssignProgram, TheLargeStackGivesTheSameValues) {
  std::mt19937 rng(90);
  for (const program &p : s_programs()) {
    SCOPED_TRACE(p.name);
    s_run(p, {"-ls"}, rng);
  }
}

} // namespace
} // namespace sim
