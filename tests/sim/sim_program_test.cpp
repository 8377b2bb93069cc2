// Straight-line C programs over global char, int, short long and long
// variables and int locals (assignments, casts, 8-bit add, and, or,
// exclusive or and subtraction, 16-bit moves, 16-bit add, and, or and
// exclusive or and their low byte) compiled into objects, loaded on the bench and
// run with random values in their inputs; each output must hold what C
// gives in the compiler's dialect.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coff/coff.h"
#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

// A global of the program and its size in bytes.
struct global {
  std::string name;
  int bytes;
};

using values = std::map<std::string, uint32_t>;

// One program: its source (a function `f` over globals), its inputs, and
// its outputs as C computes them from the inputs, and the compiler's
// options.
struct program {
  std::string name;
  std::string source;
  std::vector<global> inputs;
  std::vector<global> outputs;
  std::function<values(const values &)> expected;
  std::vector<std::string> options = {};
};

// The value of a signed char, int or short long held in its low bytes.
int32_t sext(uint32_t v, int bytes) {
  uint32_t shift = 32 - 8 * bytes;
  return static_cast<int32_t>(v << shift) >> shift;
}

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
      {"words.c",
       "int a, b, sum, both, either, other, into;\nunsigned char low, lowand;\n"
       "#pragma udata access fast\nnear int na, nb, nsum;\n#pragma udata\n"
       "void f(void)\n{\n    sum = a + b;\n    both = a & b;\n    either = a | b;\n    other = a ^ b;\n"
       "    low = a + b;\n    lowand = a & 0xFF;\n    nsum = na + nb;\n    into = na ^ b;\n    na = na + b;\n}\n",
       {{"a", 2}, {"b", 2}, {"na", 2}, {"nb", 2}},
       {{"sum", 2}, {"both", 2}, {"either", 2}, {"other", 2}, {"low", 1}, {"lowand", 1}, {"nsum", 2},
        {"into", 2}, {"na", 2}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), na = in.at("na"), nb = in.at("nb");
         return values{{"sum", (a + b) & 0xFFFF}, {"both", a & b},        {"either", a | b},
                       {"other", a ^ b},          {"low", (a + b) & 0xFF}, {"lowand", a & 0xFF},
                       {"nsum", (na + nb) & 0xFFFF}, {"into", na ^ b},    {"na", (na + b) & 0xFFFF}};
       }},
      {"stack_words.c",
       "int a, b, sum, sum2, twice, orx, inc, andc;\nunsigned char c, low, lowinc;\n"
       "void f(void)\n{\n    int x = a;\n    int y = b;\n    sum = x + y;\n    low = x | y;\n"
       "    lowinc = x + 1;\n    y = y + x;\n    sum2 = y;\n    x = x + x;\n    twice = x;\n"
       "    y = a | y;\n    orx = y;\n    x = x + 1;\n    inc = x;\n    x = x & 0x0FF0;\n    andc = x;\n"
       "    y = y + c;\n    sum = y;\n}\n",
       {{"a", 2}, {"b", 2}, {"c", 1}},
       {{"low", 1}, {"lowinc", 1}, {"sum2", 2}, {"twice", 2}, {"orx", 2}, {"inc", 2}, {"andc", 2}, {"sum", 2}},
       [](const values &in) {
         uint32_t a = in.at("a"), b = in.at("b"), c = in.at("c");
         uint32_t y = (a + b) & 0xFFFF, x = (2 * a) & 0xFFFF;
         uint32_t orx = a | y, inc = (x + 1) & 0xFFFF;
         return values{{"low", (a | b) & 0xFF}, {"lowinc", (a + 1) & 0xFF}, {"sum2", y},
                       {"twice", x},           {"orx", orx},             {"inc", inc},
                       {"andc", inc & 0x0FF0}, {"sum", (orx + c) & 0xFFFF}};
       }},
      {"promoted_bytes.c",
       "unsigned char c, d;\nint a, b, sum, both, mixed, either;\n"
       "#pragma udata access fast\nnear int na;\nnear unsigned char nc;\n#pragma udata\n"
       "void f(void)\n{\n    unsigned char x = c;\n    unsigned char y = d;\n    int z = b;\n"
       "    sum = x + y;\n    both = c & d;\n    mixed = a + c;\n    a = a + (c + d);\n"
       "    either = z | (c + d);\n    na = na ^ nc;\n    z = z + (x + y);\n    b = z;\n}\n",
       {{"c", 1}, {"d", 1}, {"a", 2}, {"b", 2}, {"na", 2}, {"nc", 1}},
       {{"sum", 2}, {"both", 2}, {"mixed", 2}, {"a", 2}, {"either", 2}, {"na", 2}, {"b", 2}},
       [](const values &in) {
         uint32_t c = in.at("c"), d = in.at("d"), a = in.at("a"), b = in.at("b");
         return values{{"sum", c + d},
                       {"both", c & d},
                       {"mixed", (a + c) & 0xFFFF},
                       {"a", (a + c + d) & 0xFFFF},
                       {"either", b | (c + d)},
                       {"na", in.at("na") ^ in.at("nc")},
                       {"b", (b + c + d) & 0xFFFF}};
       },
       {"-Oi+"}},
  };
  return all;
}

// Whether the object holds code (a non-empty code section).
bool has_code(const std::string &path) {
  coff_file_t *object = coff_read(path);
  if (object == nullptr)
    return false;
  bool code = false;
  for (const coff_section_t &s : object->sections)
    code |= (s.header.s_flags & SCN_CODE) && s.header.s_size > 0;
  coff_free(object);
  return code;
}

TEST(SimProgram, StraightLineProgramsOverGlobalsRunToTheValuesCGives) {
  std::mt19937 rng(39);
  for (const program &p : programs()) {
    SCOPED_TRACE(p.name);
    TempDir dir;
    Compilation c = compile_c(dir, p.name, p.source, p.options);
    ASSERT_EQ(c.status, 0) << c.output;
    ASSERT_TRUE(c.wrote_object) << c.output;
    ASSERT_TRUE(has_code(c.object_path)) << "the object holds no code";
    // With the extended set the access bank's low part is the frame's
    // indexed window; access data lies in its high part.
    LoadOptions options;
    options.access_base = 0xF60;
    options.access_end = 0xF80;
    ObjectBench bench(options);
    bench.load(c.object_path);
    for (int round = 0; round < 20; round++) {
      values in;
      for (const global &g : p.inputs) {
        uint32_t v = static_cast<uint32_t>(rng());
        // Often the edges of the sign and of the byte.
        if (round < 4)
          v = round == 0 ? 0 : round == 1 ? 0xFFFFFFFFu : round == 2 ? 0x80808080u : 0x7F7F7F7Fu;
        in[g.name] = g.bytes == 4 ? v : v & ((1u << (8 * g.bytes)) - 1);
        bench.set_global(g.name, g.bytes, in[g.name]);
      }
      CallResult r = bench.call("f");
      ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
      values want = p.expected(in);
      for (const global &g : p.outputs)
        EXPECT_EQ(bench.global(g.name, g.bytes), want.at(g.name)) << g.name << " round " << round;
      if (::testing::Test::HasFailure())
        return;
    }
  }
}

}  // namespace
}  // namespace sim
