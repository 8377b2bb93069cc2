// Straight-line C programs over globals run on the bench.
#include "sim_programs.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "coff/coff.h"
#include "sim_compile.h"
#include "sim_float.h"
#include "sim_loader.h"

namespace sim {

int32_t sext(uint32_t v, int bytes) {
  uint32_t shift = 32 - 8 * bytes;
  return static_cast<int32_t>(v << shift) >> shift;
}

// Whether the object holds code (a non-empty code section).
static bool s_has_code(const std::string &path) {
  coff_file_t *object = coff_read(path);
  if (object == nullptr)
    return false;
  bool code = false;
  for (const coff_section_t &s : object->sections)
    code |= (s.header.s_flags & SCN_CODE) && s.header.s_size > 0;
  coff_free(object);
  return code;
}

// The input of a global for round `round`, given the inputs drawn before
// it. An integer: the edges of the sign and of the byte in the first
// rounds, then often a byte edge in every byte or the first input again,
// else random. A float: both zero signs and, in round 2, the first float
// input again (equal operands), else random magnitudes of both signs. A
// float in a range: uniformly in it.
static uint32_t s_input(std::mt19937 &rng, const global &g, int round, const values &in, const values &floats) {
  if (g.kind == 'i') {
    static const uint32_t edges[] = {0, 0xFFFFFFFFu, 0x80808080u, 0x7F7F7F7Fu, 0xFFFFFEFFu, 0x100, 0x7FFF};
    static const uint32_t byte_edges[] = {0, 1, 3, 5, 0x7F, 0x80, 0xFD, 0xFF};
    uint32_t v = static_cast<uint32_t>(rng());
    uint32_t pick = rng() % 4;
    if (round < 7)
      v = edges[round];
    else if (pick == 0)
      v = byte_edges[rng() % 8] * 0x01010101u;
    else if (pick == 1 && !in.empty())
      v = in.begin()->second;
    return g.bytes == 4 ? v : v & ((1u << (8 * g.bytes)) - 1);
  }
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  if (g.kind == 'r')
    return float_bits(static_cast<float>(g.lo + unit(rng) * (g.hi - g.lo)));
  if (round == 1)
    return float_bits(-0.0f);
  if (round == 2 && !floats.empty())
    return floats.begin()->second;
  float magnitude = std::ldexp(static_cast<float>(unit(rng)), static_cast<int>(rng() % 40) - 20);
  return float_bits(rng() % 2 ? -magnitude : magnitude);
}

// Compiles and runs one program; false when it failed.
static bool s_run(const program &p, std::mt19937 &rng, int rounds, Mode mode) {
  SCOPED_TRACE(p.name);
  TempDir dir;
  Compilation c = compile_c(dir, p.name, p.source, p.options, mode);
  EXPECT_EQ(c.status, 0) << c.output;
  EXPECT_TRUE(c.wrote_object) << c.output;
  if (c.status != 0 || !c.wrote_object)
    return false;
  EXPECT_TRUE(s_has_code(c.object_path)) << "the object holds no code";
  if (::testing::Test::HasFailure())
    return false;
  ObjectBench bench(load_options_for(mode), 1, mode);
  bench.load(c.object_path);
  if (p.rounds > 0)
    rounds = p.rounds;
  for (int round = 0; round < rounds; round++) {
    values in, floats;
    for (const global &g : p.inputs) {
      in[g.name] = s_input(rng, g, round, in, floats);
      if (g.kind == 'f')
        floats[g.name] = in[g.name];
    }
    if (p.defined)
      p.defined(in);
    for (const global &g : p.inputs)
      bench.set_global(g.name, g.bytes, in[g.name]);
    CallResult r = bench.call("f");
    EXPECT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
    if (!r.ok())
      return false;
    values want = p.expected(in);
    for (const global &g : p.outputs)
      EXPECT_EQ(bench.global(g.name, g.bytes), want.at(g.name)) << g.name << " round " << round;
    if (::testing::Test::HasFailure()) {
      for (const auto &[name, v] : in)
        ADD_FAILURE() << "input " << name << " = " << v;
      return false;
    }
  }
  return true;
}

void run_programs(const std::vector<program> &programs, uint32_t seed, int rounds, Mode mode) {
  std::mt19937 rng(seed);
  for (const program &p : programs)
    if (!s_run(p, rng, rounds, mode))
      return;
}

bytes le_bytes(uint32_t v, int n) {
  bytes out;
  for (int i = 0; i < n; i++)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

uint32_t le_value(const bytes &b) {
  uint32_t v = 0;
  for (size_t i = 0; i < b.size() && i < 4; i++)
    v |= static_cast<uint32_t>(b[i]) << (8 * i);
  return v;
}

void run_byte_program(const byte_program &p, const std::vector<std::string> &options, Mode mode,
                      std::mt19937 &rng, int rounds) {
  TempDir dir;
  Compilation c = compile_c(dir, p.name, p.source, options, mode);
  ASSERT_EQ(c.status, 0) << c.output;
  ASSERT_TRUE(c.wrote_object) << c.output;
  ObjectBench bench(load_options_for(mode), 1, mode);
  if (!options.empty() && options[0] == "-ls") {
    bench.setup().frame = 0x4E0;
    bench.setup().stack = 0x4F0;
  }
  bench.load(c.object_path);
  for (int round = 0; round < rounds; round++) {
    byte_values in;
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
    byte_values want = p.expected(in);
    for (const global &g : p.outputs) {
      uint32_t address = bench.loaded().address(g.name);
      bytes got;
      for (int i = 0; i < g.bytes; i++)
        got.push_back(bench.core().peek(address + static_cast<uint32_t>(i)));
      EXPECT_EQ(got, want.at(g.name)) << g.name << " in round " << round;
    }
  }
}

} // namespace sim
