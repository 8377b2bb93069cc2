// Multiplication, division and remainder of int, short long and long,
// signed and unsigned, compiled by krcc-traditional and run on the bench
// with the math library's traps: on parameters, on globals, by constants
// and on locals, each result stored into a global and compared with what
// the host computes in the compiler's dialect (16-, 24- and 32-bit
// wrap-around, quotients truncated, a remainder with the dividend's sign).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

// One C type of the programs.
struct type {
  const char *name;
  int bytes;
  bool is_signed;
};

const type kTypes[] = {{"int", 2, true},        {"unsigned int", 2, false},
                       {"short long", 3, true}, {"unsigned short long", 3, false},
                       {"long", 4, true},       {"unsigned long", 4, false}};

const char kOps[] = {'*', '/', '%'};

uint32_t s_mask(int n) { return n == 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1; }

int64_t s_signed(uint32_t v, int n) {
  uint32_t m = s_mask(n), sign = 1u << (8 * n - 1);
  v &= m;
  return (v & sign) ? static_cast<int64_t>(v) - static_cast<int64_t>(m) - 1 : v;
}

// Whether C defines x op y for the type (no division by 0, no overflow).
bool s_defined(const type &t, char op, uint32_t x, uint32_t y) {
  uint32_t m = s_mask(t.bytes);
  if (op == '*')
    return true;
  if ((y & m) == 0)
    return false;
  return !(t.is_signed && (x & m) == (m >> 1) + 1 && (y & m) == m);
}

// x op y in the type, as the host computes it.
uint32_t s_host(const type &t, char op, uint32_t x, uint32_t y) {
  uint32_t m = s_mask(t.bytes);
  if (!t.is_signed) {
    x &= m;
    y &= m;
    return (op == '*' ? x * y : op == '/' ? x / y : x % y) & m;
  }
  int64_t a = s_signed(x, t.bytes), b = s_signed(y, t.bytes);
  return static_cast<uint32_t>(op == '*' ? a * b : op == '/' ? a / b : a % b) & m;
}

// An operand: an edge of the width, a small value of either sign, or random.
uint32_t s_operand(int n, std::mt19937 &rng) {
  uint32_t m = s_mask(n);
  switch (rng() % 4) {
  case 0: {
    const uint32_t edges[] = {0, 1, m, m >> 1, (m >> 1) + 1, 2, 7, m - 6};
    return edges[rng() % 8] & m;
  }
  case 1:
    return (rng() % 2 ? rng() % 300 : 0u - rng() % 300) & m;
  default:
    return static_cast<uint32_t>(rng()) & m;
  }
}

// The constants the programs divide and multiply by.
const int32_t kConstants[] = {1, -1, 2, 256, -7, 10, 0x4000, 3000};

// Compiles the source with krcc-traditional; false (a test failure) when
// it gives no object.
bool s_compile(const TempDir &dir, const std::string &name, const std::string &source, Compilation &c) {
  c = compile_c(dir, name, source, {}, Mode::traditional);
  EXPECT_EQ(c.status, 0) << c.output;
  EXPECT_TRUE(c.wrote_object) << c.output;
  return c.status == 0 && c.wrote_object;
}

// The value of a global of n bytes, and a global set to a value.
uint32_t s_get(ObjectBench &bench, const std::string &name, int n) {
  return bench.core().peek_value(bench.loaded().address(name), n);
}
void s_set(ObjectBench &bench, const std::string &name, int n, uint32_t v) {
  bench.core().poke_value(bench.loaded().address(name), n, v);
}

// Runs g and expects m, d and r to hold the host's x * y, x / y and x % y;
// false (a test failure) when g did not return.
bool s_results_match(ObjectBench &bench, const type &t, uint32_t x, uint32_t y) {
  CallResult r = bench.call("g", {}, 0);
  EXPECT_TRUE(r.ok()) << r.problem << " " << r.run.detail;
  if (!r.ok())
    return false;
  EXPECT_EQ(s_get(bench, "m", t.bytes), s_host(t, '*', x, y));
  EXPECT_EQ(s_get(bench, "d", t.bytes), s_host(t, '/', x, y));
  EXPECT_EQ(s_get(bench, "r", t.bytes), s_host(t, '%', x, y));
  return true;
}

// Compiles one program per type (and per constant) and runs `check` on
// each.
template <typename Source, typename Check>
void s_per_type(const char *kind, bool per_constant, Source source, Check check) {
  for (size_t ti = 0; ti < std::size(kTypes); ti++)
    for (size_t ki = 0; ki < (per_constant ? std::size(kConstants) : 1); ki++) {
      TempDir dir;
      Compilation c;
      std::string name = std::string(kind) + std::to_string(ti) + "_" + std::to_string(ki) + ".c";
      if (!s_compile(dir, name, source(kTypes[ti], ki), c))
        continue;
      ObjectBench bench(load_options_for(Mode::traditional), 1, Mode::traditional);
      bench.load(c.object_path);
      SCOPED_TRACE(name);
      check(bench, kTypes[ti], ki);
    }
}

// Parameters, or locals copied from them, the result stored in a global:
// void fN(T x, T y) { r = x op y; }.
std::string s_two_operand_source(const type &t, bool through_locals) {
  std::string src = std::string(t.name) + " r;\n", tn = t.name;
  for (size_t oi = 0; oi < std::size(kOps); oi++) {
    src += "void f" + std::to_string(oi) + "(" + tn + " x, " + tn + " y) { ";
    if (through_locals)
      src += tn + " a; " + tn + " b; a = x; b = y; r = a " + kOps[oi] + " b; }\n";
    else
      src += std::string("r = x ") + kOps[oi] + " y; }\n";
  }
  return src;
}

// Calls each fN with random operands and compares r with the host.
void s_check_two_operand(ObjectBench &bench, const type &t, std::mt19937 &rng) {
  for (size_t oi = 0; oi < std::size(kOps); oi++)
    for (int round = 0; round < 24; round++) {
      uint32_t x = s_operand(t.bytes, rng), y = s_operand(t.bytes, rng);
      if (!s_defined(t, kOps[oi], x, y))
        continue;
      SCOPED_TRACE(std::string(t.name) + " " + std::to_string(x) + " " + kOps[oi] + " " + std::to_string(y));
      CallResult r = bench.call("f" + std::to_string(oi), {{x, t.bytes}, {y, t.bytes}}, 0);
      ASSERT_TRUE(r.ok()) << r.problem << " " << r.run.detail;
      EXPECT_EQ(s_get(bench, "r", t.bytes), s_host(t, kOps[oi], x, y));
    }
}

TEST(SimMuldivProgram, ParametersGiveTheHostsResults) {
  std::mt19937 rng(911);
  s_per_type(
      "params", false, [](const type &t, size_t) { return s_two_operand_source(t, false); },
      [&](ObjectBench &bench, const type &t, size_t) { s_check_two_operand(bench, t, rng); });
}

TEST(SimMuldivProgram, LocalsGiveTheHostsResults) {
  std::mt19937 rng(912);
  s_per_type(
      "locals", false, [](const type &t, size_t) { return s_two_operand_source(t, true); },
      [&](ObjectBench &bench, const type &t, size_t) { s_check_two_operand(bench, t, rng); });
}

TEST(SimMuldivProgram, GlobalsGiveTheHostsResults) {
  std::mt19937 rng(913);
  auto source = [](const type &t, size_t) {
    std::string tn = t.name;
    return tn + " x, y, m, d, r;\nvoid g(void) { m = x * y; d = x / y; r = x % y; }\n";
  };
  s_per_type("globals", false, source, [&](ObjectBench &bench, const type &t, size_t) {
    for (int round = 0; round < 24; round++) {
      uint32_t x = s_operand(t.bytes, rng), y = s_operand(t.bytes, rng);
      if (!s_defined(t, '/', x, y))
        continue;
      SCOPED_TRACE(std::string(t.name) + " " + std::to_string(x) + ", " + std::to_string(y));
      s_set(bench, "x", t.bytes, x);
      s_set(bench, "y", t.bytes, y);
      if (!s_results_match(bench, t, x, y))
        return;
    }
  });
}

TEST(SimMuldivProgram, ConstantOperandsGiveTheHostsResults) {
  std::mt19937 rng(914);
  auto source = [](const type &t, size_t ki) {
    std::string tn = t.name, k = "(" + std::to_string(kConstants[ki]) + ")";
    return tn + " x, m, d, r;\nvoid g(void) { m = x * " + k + "; d = x / " + k + "; r = x % " + k + "; }\n";
  };
  s_per_type("constants", true, source, [&](ObjectBench &bench, const type &t, size_t ki) {
    uint32_t k = static_cast<uint32_t>(kConstants[ki]);
    for (int round = 0; round < 8; round++) {
      uint32_t x = s_operand(t.bytes, rng);
      if (!s_defined(t, '/', x, k))
        continue;
      SCOPED_TRACE(std::string(t.name) + " " + std::to_string(x) + " by " + std::to_string(kConstants[ki]));
      s_set(bench, "x", t.bytes, x);
      if (!s_results_match(bench, t, x, k))
        return;
    }
  });
}

} // namespace
} // namespace sim
