// krcc-traditional keeps all the temporaries of a unit in the access bank:
// ".tmpdata" (as large as the statement that needs most) beside the
// sections of interrupt functions and of functions under #pragma tmpdata.
// A unit whose temporaries fill the room exactly runs right on the bench; a
// larger one is refused, naming the file, the function that reached the
// size, the size and the limit, and no object is written. krcc-extended
// keeps them in banked data, each section inside one bank.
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

// Gives a and b random values on the bench and returns what r must hold
// after f, which sums `terms` terms a + b + a + ...
uint32_t s_put_operands(ObjectBench &bench, std::mt19937 &rng, int terms) {
  uint32_t a = rng() & 0xFFFF, b = rng() & 0xFFFF;
  s_put16(bench, "a", a);
  s_put16(bench, "b", b);
  uint32_t a_terms = (terms + 1) / 2, b_terms = terms / 2;
  return (a_terms * a + b_terms * b) & 0xFFFF;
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
    uint32_t expected = s_put_operands(bench, rng, k.largest);
    CallResult r = bench.call("f");
    ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
    EXPECT_EQ(s_get16(bench, "r"), expected);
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

// krcc-extended reaches its temporaries through one bank selection of their
// symbol, so each temporaries section must lie inside one 256-byte bank: a
// section that fills the bank exactly runs right, one with a term more is
// refused. Only the sections' own bytes count: the interrupt function's
// section beside ".tmpdata" takes none of its room, while two functions
// under one #pragma tmpdata name fill one section.
struct BankCase {
  const char *name;
  std::string before;  // the unit before f
  std::string pragma;  // the pragma just before f, if any
  std::string after;   // the unit after f
  bool interrupt;      // f is an interrupt function
  int largest;         // f's terms when f's section fills the bank
  const char *section; // the section named when one term more is refused
  int line;            // f's first line
};

const BankCase kBankCases[] = {
    {"ordinary", "", "", "", false, 130, ".tmpdata", 2},
    {"beside an interrupt's", kIsr, "", "", false, 130, ".tmpdata", 7},
    {"interrupt", "", "#pragma interrupt f\n", "", true, 130, "f_tmp", 3},
    {"pragma shared", "#pragma tmpdata mine\nvoid g(void)\n{\n    q = a + b + a;\n}\n", "", "#pragma tmpdata\n",
     false, 129, "mine", 7},
};

std::string s_bank_unit(const BankCase &k, int terms) {
  return "unsigned int a, b, r, q;\n" + k.before + k.pragma + s_sum(terms) + k.after;
}

TEST(SimAccessTemporaries, KrccExtendedTemporariesThatFillABankRunRight) {
  std::mt19937 rng(256);
  for (const BankCase &k : kBankCases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    Compilation c = compile_c(dir, "t.c", s_bank_unit(k, k.largest), {}, Mode::extended);
    ASSERT_EQ(c.status, 0) << c.output;
    EXPECT_EQ(c.output, "");
    ASSERT_TRUE(c.wrote_object);
    ObjectBench bench(load_options_for(Mode::extended), 1, Mode::extended);
    bench.load(c.object_path);
    uint32_t expected = s_put_operands(bench, rng, k.largest);
    if (k.interrupt) {
      Core &core = bench.core();
      core.set_fsr(1, 0x440);
      core.set_pc(0x40); // the interrupted code, never run
      ASSERT_TRUE(core.enter_interrupt(bench.loaded().address("f"), true));
      for (int n = 0; n < 100000 && !core.return_stack().empty(); ++n)
        ASSERT_EQ(core.step().stop, Stop::Running);
      ASSERT_TRUE(core.return_stack().empty());
      EXPECT_EQ(core.pc(), 0x40u);
    } else {
      CallResult r = bench.call("f");
      ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
    }
    EXPECT_EQ(s_get16(bench, "r"), expected);
  }
}

TEST(SimAccessTemporaries, KrccExtendedRefusesASectionBeyondABank) {
  for (const BankCase &k : kBankCases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    Compilation c = compile_c(dir, "t.c", s_bank_unit(k, k.largest + 1), {}, Mode::extended);
    EXPECT_EQ(c.status, 1);
    EXPECT_FALSE(c.wrote_object);
    EXPECT_EQ(c.output, dir.file("t.c") + ":" + std::to_string(k.line) +
                            ":Error [1000] temporaries in section '" + k.section +
                            "' reach 258 bytes in function 'f', exceeding the 256-byte bank\n");
  }
}

} // namespace
} // namespace sim
