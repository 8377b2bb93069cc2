// Long expressions in either compiler: sums of hundreds of terms, whose
// trees cost more than the matcher's 16-bit costs count, still reduce, and
// deep sums run right on the bench.
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

// r = a + b + a + ... of `terms` terms, a and b alternating.
std::string s_sum_source(int terms) {
  std::string s = "unsigned int a, b, r;\nvoid f(void)\n{\n    r = a";
  for (int i = 1; i < terms; ++i)
    s += i % 2 == 0 ? " + a" : " + b";
  return s + ";\n}\n";
}

void s_put16(ObjectBench &bench, const char *name, uint32_t v) {
  uint32_t address = bench.loaded().address(name);
  bench.core().poke(address, static_cast<uint8_t>(v));
  bench.core().poke(address + 1, static_cast<uint8_t>(v >> 8));
}

uint32_t s_get16(ObjectBench &bench, const char *name) {
  uint32_t address = bench.loaded().address(name);
  return bench.core().peek(address) | static_cast<uint32_t>(bench.core().peek(address + 1)) << 8;
}

// The refusal of a unit whose temporaries do not fit where the compiler
// keeps them: one bank for each of krcc-extended's sections, the access
// bank's room for all of krcc-traditional's.
std::string s_room_refusal(Mode mode) {
  return mode == Mode::extended ? ":Error [1000] temporaries in section '.tmpdata' reach "
                                : ":Error [1000] temporaries in the access bank reach ";
}

std::string s_room_limit(Mode mode) {
  return mode == Mode::extended ? " bytes in function 'f', exceeding the 256-byte bank\n"
                                : " bytes in function 'f', exceeding the 76-byte limit\n";
}

// Each addition of the int sum keeps its result in a temporary until the
// statement ends, and the temporaries of krcc-extended lie inside one bank,
// those of krcc-traditional inside the access bank: so the sums that run
// have 120 and 40 terms, and longer ones, whose costs pass the matcher's
// 16-bit bound, still reduce, and are then refused, their temporaries being
// beyond the room.
TEST(SimLongExpressionProgram, LongSumsReduceAndTheLongestThatLinksAddsUp) {
  std::mt19937 rng(300);
  for (Mode mode : {Mode::extended, Mode::traditional}) {
    for (int terms : {300, 1000}) {
      SCOPED_TRACE(std::string(compiler_of(mode)) + ", " + std::to_string(terms) + " terms");
      TempDir dir;
      Compilation c = compile_c(dir, "sum.c", s_sum_source(terms), {}, mode);
      EXPECT_EQ(c.status, 1);
      EXPECT_FALSE(c.wrote_object);
      EXPECT_EQ(c.output.rfind(dir.file("sum.c") + ":2" + s_room_refusal(mode), 0), 0u) << c.output;
      EXPECT_NE(c.output.find(s_room_limit(mode)), std::string::npos) << c.output;
    }
    const int terms = mode == Mode::extended ? 120 : 40;
    SCOPED_TRACE(std::string(compiler_of(mode)) + ", " + std::to_string(terms) + " terms");
    TempDir dir;
    Compilation c = compile_c(dir, "sum.c", s_sum_source(terms), {}, mode);
    ASSERT_EQ(c.status, 0) << c.output.substr(0, 2000);
    ObjectBench bench(load_options_for(mode), 1, mode);
    bench.load(c.object_path);
    for (int round = 0; round < 4; ++round) {
      uint32_t a = rng() & 0xFFFF, b = rng() & 0xFFFF;
      s_put16(bench, "a", a);
      s_put16(bench, "b", b);
      s_put16(bench, "r", 0xA5A5);
      CallResult r = bench.call("f");
      ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
      uint32_t a_terms = (terms + 1) / 2, b_terms = terms / 2;
      EXPECT_EQ(s_get16(bench, "r"), (a_terms * a + b_terms * b) & 0xFFFF) << a << " " << b;
    }
  }
}

// r = (g = 0x1234) | c | c ... of `terms` bytes: the store's value is a
// word that W cannot hold, so a derivation keeping it in W, however cheap
// the chain of operations on W above it makes it, must not be taken.
std::string s_stored_or_source(int terms) {
  std::string s = "int g;\nunsigned char c;\nint r;\nvoid f(void)\n{\n    r = (g = 0x1234)";
  for (int i = 0; i < terms; ++i)
    s += " | c";
  return s + ";\n}\n";
}

// Deep enough that the operations on W above a byte in W cost less than the
// store of a wider constant's penalty saves: krcc-extended stores and keeps
// the whole word (the longer expression is refused, as its temporaries need
// more than a bank); krcc-traditional's temporaries for so many operations
// pass the access bank's room, which it reports.
TEST(SimLongExpressionProgram, AWordStoredUnderManyByteOperationsKeepsItsHighByte) {
  for (Mode mode : {Mode::extended, Mode::traditional}) {
    for (int terms : {100, 400}) {
      SCOPED_TRACE(std::string(compiler_of(mode)) + ", " + std::to_string(terms) + " terms");
      TempDir dir;
      Compilation c = compile_c(dir, "stored.c", s_stored_or_source(terms), {}, mode);
      if (mode == Mode::traditional || terms > 100) {
        EXPECT_EQ(c.status, 1) << c.output.substr(0, 2000);
        EXPECT_FALSE(c.wrote_object);
        EXPECT_EQ(c.output.rfind(dir.file("stored.c") + ":4" + s_room_refusal(mode), 0), 0u) << c.output;
        continue;
      }
      ASSERT_EQ(c.status, 0) << c.output.substr(0, 2000);
      EXPECT_EQ(c.output, "");
      EXPECT_TRUE(c.wrote_object);
      ObjectBench bench(load_options_for(mode), 1, mode);
      bench.load(c.object_path);
      for (uint32_t byte : {0x00u, 0x5Au, 0xFFu}) {
        bench.core().poke(bench.loaded().address("c"), static_cast<uint8_t>(byte));
        s_put16(bench, "g", 0);
        s_put16(bench, "r", 0xA5A5);
        CallResult r = bench.call("f");
        ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.run.detail << " " << r.problem;
        EXPECT_EQ(s_get16(bench, "g"), 0x1234u) << byte;
        EXPECT_EQ(s_get16(bench, "r"), 0x1234u | byte) << byte;
      }
    }
  }
}

// A sum nested deeper than the reduction's attribute stack is reported as
// too complex (1511), not as an internal error.
TEST(SimLongExpressionProgram, ASumTooDeepToReduceIsReported) {
  for (Mode mode : {Mode::extended, Mode::traditional}) {
    SCOPED_TRACE(compiler_of(mode));
    TempDir dir;
    Compilation c = compile_c(dir, "sum.c", s_sum_source(6000), {}, mode);
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.output, dir.file("sum.c") + ":4:Error [1511] ran out of internal memory for temps\n");
    EXPECT_FALSE(c.wrote_object);
  }
}

} // namespace
} // namespace sim
