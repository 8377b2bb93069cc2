// krcc-traditional keeps all the temporaries of a unit in the access bank:
// ".tmpdata" (as large as the statement that needs most) beside the
// sections of interrupt functions and of functions under #pragma tmpdata.
// A unit whose temporaries fill the room exactly runs right on the bench; a
// larger one is refused, naming the file, the function that reached the
// size, the size and the limit, and no object is written.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sim_compile.h"
#include "sim_loader.h"

namespace sim {
namespace {

// f sets r = a + b + a + ... of `terms` terms: each partial result but the
// last keeps a 2-byte temporary, 2 * (terms - 2) bytes in all.
std::string s_sum(int terms) {
  std::string s = "void f(void)\n{\n    r = a";
  for (int i = 1; i < terms; ++i)
    s += i % 2 == 0 ? " + a" : " + b";
  return s + ";\n}\n";
}

// A second function whose statement q = a + b + a keeps 2 bytes in its own
// temporaries: an interrupt function's, or a #pragma tmpdata section's.
const char kIsr[] = "#pragma interrupt isr\nvoid isr(void)\n{\n    q = a + b + a;\n}\n";
const char kPragma[] = "#pragma tmpdata mine\nvoid g(void)\n{\n    q = a + b + a;\n}\n#pragma tmpdata\n";

struct Case {
  const char *name;
  std::string before;  // the unit before f
  std::string after;   // the unit after f
  int largest;         // f's terms when the unit's temporaries fill 76 bytes
  const char *reached; // the function named when one term more is refused
  int line;            // that function's first line
};

const Case kCases[] = {
    {"alone", "", "", 40, "f", 2},
    {"interrupt before", kIsr, "", 39, "f", 7},
    {"pragma before", kPragma, "", 39, "f", 8},
    {"interrupt after", "", kIsr, 39, "isr", 7},
};

std::string s_unit(const Case &k, int terms) {
  return "unsigned int a, b, r, q;\n" + k.before + s_sum(terms) + k.after;
}

uint32_t s_get16(ObjectBench &bench, const char *name) {
  uint32_t address = bench.loaded().address(name);
  return bench.core().peek(address) | static_cast<uint32_t>(bench.core().peek(address + 1)) << 8;
}

void s_put16(ObjectBench &bench, const char *name, uint32_t v) {
  uint32_t address = bench.loaded().address(name);
  bench.core().poke(address, static_cast<uint8_t>(v));
  bench.core().poke(address + 1, static_cast<uint8_t>(v >> 8));
}

TEST(SimAccessTemporaries, TemporariesThatFillTheRoomRunRight) {
  std::mt19937 rng(76);
  for (const Case &k : kCases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    Compilation c = compile_c(dir, "t.c", s_unit(k, k.largest), {}, Mode::traditional);
    ASSERT_EQ(c.status, 0) << c.output;
    ASSERT_TRUE(c.wrote_object);
    ObjectBench bench(load_options_for(Mode::traditional), 1, Mode::traditional);
    bench.load(c.object_path);
    uint32_t a = rng() & 0xFFFF, b = rng() & 0xFFFF;
    s_put16(bench, "a", a);
    s_put16(bench, "b", b);
    CallResult r = bench.call("f");
    ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
    uint32_t a_terms = (k.largest + 1) / 2, b_terms = k.largest / 2;
    EXPECT_EQ(s_get16(bench, "r"), (a_terms * a + b_terms * b) & 0xFFFF);
  }
}

TEST(SimAccessTemporaries, OneTermMoreIsRefusedNamingTheFunction) {
  for (const Case &k : kCases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    Compilation c = compile_c(dir, "t.c", s_unit(k, k.largest + 1), {}, Mode::traditional);
    EXPECT_EQ(c.status, 1);
    EXPECT_FALSE(c.wrote_object);
    EXPECT_EQ(c.output, dir.file("t.c") + ":" + std::to_string(k.line) +
                            ":Error [1000] temporaries in the access bank reach 78 bytes in function '" +
                            k.reached + "', exceeding the 76-byte limit\n");
  }
}

// krcc-extended's temporaries are banked data: the same unit compiles.
TEST(SimAccessTemporaries, KrccExtendedIsNotLimitedByTheAccessBank) {
  TempDir dir;
  Compilation c = compile_c(dir, "t.c", s_unit(kCases[1], 41), {}, Mode::extended);
  EXPECT_EQ(c.status, 0) << c.output;
  EXPECT_EQ(c.output, "");
  EXPECT_TRUE(c.wrote_object);
}

} // namespace
} // namespace sim
