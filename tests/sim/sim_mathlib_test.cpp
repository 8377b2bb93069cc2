// The support-library traps: operands from the software stack, results in
// their place, FSR1 moved as the routine contract says, the kept registers
// kept and the others scrambled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "sim_asm.h"
#include "sim_core.h"
#include "sim_float.h"
#include "sim_mathlib.h"

namespace sim {
namespace {

// The traps occupy consecutive words from here, far above the call stub that the tests load at
// address 0, so loading a new stub leaves them in place.
constexpr uint32_t kTraps = 0x10000;
// Bottom of the software stack in these tests. The right operand starts here, and so does a stack
// result, which is why the checks read results at kStack.
constexpr uint16_t kStack = 0x300;

// A core with the traps installed and a code stub at 0 that calls one
// routine and halts.
struct Bench {
  Core core;
  std::map<std::string, uint32_t> routines;

  // Traps are installed only once, here, while call() resets the core before each run, so the
  // bench depends on reset() leaving installed traps in place.
  Bench() { routines = install_math_traps(core, kTraps); }

  // Pushes `right` then `left` (n bytes each) and calls the routine.
  void call(const std::string &name, std::vector<std::pair<uint32_t, int>> pushes) {
    // The reset has to come first, as FSR1 and the operands are set up on the fresh state.
    core.reset();
    core.set_fsr(1, kStack);
    for (auto [value, bytes] : pushes) {
      // The stack grows upward: each value is written at FSR1, which then moves past it. Pushing
      // {7, 2} and {1000, 2} puts 7 at 0x300 and 1000 at 0x302 and leaves FSR1 at 0x304.
      core.poke_value(core.fsr(1), bytes, value);
      core.set_fsr(1, static_cast<uint16_t>(core.fsr(1) + bytes));
    }
    core.load_words(0, Asm().call(routines.at(name)).op(HALT).words());
    RunResult r = core.run();
    // A failed ASSERT in a helper returns only from the helper, so the calling test carries on and
    // may report further mismatches for the same routine.
    ASSERT_EQ(r.stop, Stop::Halt) << name << ": " << r.detail;
  }
};


TEST(SimMathlib, Div16uReplacesItsOperandsWithTheQuotient) {
  // Set up by hand instead of through call(), because the kept registers need known values after
  // the reset and before the run.
  Bench bench;
  Core &core = bench.core;
  core.reset();
  core.set_fsr(1, kStack);
  core.poke_value(kStack, 2, 7);        // right operand (divisor), pushed first
  core.poke_value(kStack + 2, 2, 1000); // left operand (dividend), nearest FSR1
  core.set_fsr(1, kStack + 4);
  core.set_fsr(0, 0x123);
  core.set_fsr(2, 0x456);
  core.set_tblptr(0x12345);
  core.set_tablat(0x99);
  core.set_bsr(5);
  core.set_w(0x11);
  core.set_prod(0x2222);
  core.load_words(0, Asm().call(bench.routines.at("__div16u")).op(HALT).words());
  ASSERT_EQ(core.run().stop, Stop::Halt);
  // The quotient is 142 and lies where the divisor was pushed, two bytes below the dividend's old
  // place.
  EXPECT_EQ(core.peek_value(kStack, 2), 1000u / 7);
  EXPECT_EQ(core.fsr(1), kStack + 2); // above the result
  EXPECT_EQ(core.fsr(0), 0x123);
  EXPECT_EQ(core.fsr(2), 0x456);
  EXPECT_EQ(core.tblptr(), 0x12345u);
  EXPECT_EQ(core.tablat(), 0x99);
  EXPECT_EQ(core.bsr(), 5);
  // These inequalities need junk that differs from the old values. The junk sequence starts from a
  // fixed seed, so the outcome is the same on each run, but another seed or another way of drawing
  // junk could by chance repeat an old byte.
  EXPECT_NE(core.w(), 0x11);                        // junk
  EXPECT_NE(core.peek(kPRODL), 0x22);               // junk
  EXPECT_NE(core.peek_value(kStack + 2, 2), 1000u); // the freed bytes are junk too
  EXPECT_EQ(core.cycles(), 3u + 2u + 1u);           // CALL, the trap's return, HALT
}

// Every integer routine against C arithmetic on random operands of its
// width, with the fixed values of the undefined cases.
TEST(SimMathlib, IntegerRoutinesMatchCArithmetic) {
  Bench bench;
  // The fixed seed gives the same operands on each run, so a failure can be reproduced.
  std::mt19937 random(108);
  for (int bytes : {1, 2, 3, 4}) {
    const char *width = bytes == 1 ? "08" : bytes == 2 ? "16" : bytes == 3 ? "24" : "32";
    // Four bytes are handled apart because shifting a 32-bit value by 32 is undefined.
    uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
    // Sign-extends the low bytes by moving the sign bit to bit 63 and shifting back
    // arithmetically. For two bytes the shift is 48, and 0x8000 becomes -32768. The left shift is
    // done unsigned so that it cannot overflow.
    auto extend = [&](uint32_t v) {
      int shift = 64 - 8 * bytes;
      return static_cast<int64_t>(static_cast<uint64_t>(v) << shift) >> shift;
    };
    uint32_t most_negative = 1u << (8 * bytes - 1);
    // The fixed pairs cover a quotient of zero, a divisor of 1, the most negative value over -1
    // (mask is -1 when signed) and zero divisors. With one byte, most_negative + 3 is 0x83: 131 /
    // 5 gives 26 unsigned, while -125 / 5 gives -25 signed.
    std::vector<std::pair<uint32_t, uint32_t>> operands = {
        {100, 7}, {7, 100}, {mask, 1}, {most_negative, mask}, {most_negative + 3, 5}, {5, 0}, {mask, 0}};
    // The divisor is shifted right by a random count below the width, which mixes short and long
    // divisors. Full-width ones alone would mostly give tiny quotients. The shift can also produce
    // zero, which the loop below handles.
    for (int i = 0; i < 60; ++i)
      operands.push_back({random() & mask, (random() & mask) >> (random() % (8 * bytes))});
    for (auto [left, right] : operands) {
      for (std::string op : {"div", "mod"}) {
        for (bool is_signed : {false, true}) {
          uint32_t expect;
          // Zero divisors are settled before any C division, which would be undefined for them.
          // The expected value is the same for both signs.
          if (right == 0)
            expect = op == "div" ? mask : left; // fixed values
          else if (is_signed) {
            // In 64 bits even the most negative 32-bit value divided by -1 does not overflow. For
            // two bytes, -32768 / -1 is 32768, and the mask turns it into 0x8000, the dividend
            // itself.
            int64_t a = extend(left), b = extend(right);
            expect = static_cast<uint32_t>(op == "div" ? a / b : a % b) & mask; // MIN / -1 wraps
          } else
            expect = (op == "div" ? left / right : left % right);
          std::string name = "__" + op + width + (is_signed ? "s" : "u");
          // The right operand is listed first because call() pushes in order and the left one must
          // end up nearest FSR1.
          bench.call(name, {{right, bytes}, {left, bytes}});
          ASSERT_EQ(bench.core.peek_value(kStack, bytes), expect) << name << " " << left << ", " << right;
          ASSERT_EQ(bench.core.fsr(1), kStack + bytes) << name;
        }
      }
      // Products are tested from two bytes up, with one routine per width and no sign suffix,
      // since the low bytes agree for both signs. For two bytes, 0xFFFF * 3 is 0x2FFFD, and the
      // kept 0xFFFD is also -1 * 3.
      if (bytes >= 2) {
        std::string name = std::string("__mul") + width;
        bench.call(name, {{right, bytes}, {left, bytes}});
        ASSERT_EQ(bench.core.peek_value(kStack, bytes), (left * right) & mask) << name;
        ASSERT_EQ(bench.core.fsr(1), kStack + bytes) << name;
      }
    }
  }
}

TEST(SimMathlib, FloatOperationsAndCompares) {
  Bench bench;
  // Besides ordinary values, the pairs reach overflow to infinity (1e30 * 1e30), division by zero,
  // 0.0 / -0.0 giving NaN, zeros of unlike sign that still compare equal, and a NaN operand.
  std::vector<std::pair<float, float>> operands = {{1.5f, 2.25f}, {-3.0f, 0.1f}, {1e30f, 1e30f}, {0.0f, -0.0f},
                                                   {1.0f, 0.0f},  {7.0f, 7.0f},  {NAN, 1.0f}};
  for (auto [left, right] : operands) {
    struct Op {
      const char *name;
      float value;
    };
    // The expected values come from the host's own float arithmetic, so the traps must match it
    // bit for bit.
    for (Op op : {Op{"__addFP", left + right}, Op{"__subFP", left - right}, Op{"__mulFP", left * right},
                  Op{"__divFP", left / right}}) {
      bench.call(op.name, {{float_bits(right), 4}, {float_bits(left), 4}});
      float got = bits_float(bench.core.peek_value(kStack, 4));
      // For a NaN any NaN is accepted, as its sign and payload are not fixed. Other results are
      // compared as bits, which tells -0.0 from 0.0: 0.0 * -0.0 must come back as -0.0, and a
      // plain == would miss a lost sign.
      if (std::isnan(op.value))
        EXPECT_TRUE(std::isnan(got)) << op.name;
      else
        EXPECT_EQ(float_bits(got), float_bits(op.value)) << op.name << " " << left << ", " << right;
      EXPECT_EQ(bench.core.fsr(1), kStack + 4);
    }
    struct Cmp {
      const char *name;
      bool value;
    };
    for (Cmp cmp : {Cmp{"__ltFP", left < right}, Cmp{"__gtFP", left > right}, Cmp{"__eqFP", left == right}}) {
      bench.call(cmp.name, {{float_bits(right), 4}, {float_bits(left), 4}});
      // On the stack routines a false compare must give exactly 0, unlike the library compares
      // tested further down, which may answer false with other values.
      EXPECT_EQ(bench.core.w(), cmp.value ? 1 : 0) << cmp.name << " " << left << ", " << right;
      EXPECT_EQ(bench.core.fsr(1), kStack); // both operands removed
    }
  }
}

TEST(SimMathlib, FloatConversionsChangeTheStackDepth) {
  Bench bench;
  struct ToFloat {
    const char *name;
    uint32_t value;
    int bytes;
    float expect;
  };
  // The same bits go through signed and unsigned routines: 0xFF is -1 or 255. A float holds 24
  // significant bits, so 0xFFFFFF converts exactly while 0xFFFFFFFF rounds up to 4294967296.
  for (ToFloat c :
       {ToFloat{"__cast08sFP", 0xFF, 1, -1.0f}, ToFloat{"__cast08uFP", 0xFF, 1, 255.0f},
        ToFloat{"__cast16sFP", 0x8000, 2, -32768.0f}, ToFloat{"__cast24uFP", 0xFFFFFF, 3, 16777215.0f},
        ToFloat{"__cast32sFP", 0x80000000, 4, -2147483648.0f},
        ToFloat{"__cast32uFP", 0xFFFFFFFF, 4, 4294967296.0f}}) {
    bench.call(c.name, {{c.value, c.bytes}});
    EXPECT_EQ(bits_float(bench.core.peek_value(kStack, 4)), c.expect) << c.name;
    // The stack grows here when the integer is narrower than a float: a one-byte operand leaves
    // FSR1 three bytes higher than before the call.
    EXPECT_EQ(bench.core.fsr(1), kStack + 4) << c.name;
  }
  struct FromFloat {
    const char *name;
    float value;
    int bytes;
    uint32_t expect;
  };
  // -1.9 truncates to -1, which is 0xFF in one byte. 200.5 exceeds the signed range but fits the
  // unsigned one, so it gives 200. 70000 fits neither 16-bit range and gives 0.
  for (FromFloat c : {FromFloat{"__castFP08", -1.9f, 1, 0xFF}, FromFloat{"__castFP08", 200.5f, 1, 200},
                      FromFloat{"__castFP16", -32768.0f, 2, 0x8000}, FromFloat{"__castFP16", 70000.0f, 2, 0},
                      FromFloat{"__castFP24", 1e6f, 3, 1000000}, FromFloat{"__castFP32", -5.5f, 4, 0xFFFFFFFB},
                      FromFloat{"__castFP32", NAN, 4, 0}}) {
    bench.call(c.name, {{float_bits(c.value), 4}});
    EXPECT_EQ(bench.core.peek_value(kStack, c.bytes), c.expect) << c.name << " " << c.value;
    EXPECT_EQ(bench.core.fsr(1), kStack + c.bytes) << c.name;
  }
}

// The contract every routine keeps: FSR0, FSR2, TBLPTR, TABLAT, BSR and all
// data memory outside its operands and result unchanged; the result where
// the operands began and FSR1 just above it.
TEST(SimMathlib, EveryRoutineKeepsTheRegistersAndMemoryTheGeneratedCodeReliesOn) {
  Bench bench;
  Core &core = bench.core;
  std::mt19937 random(60);
  for (const std::string &name : math_routine_names()) {
    // This routine takes its count in W and uses no stack operands, so the stack arithmetic below
    // does not apply to it. It has its own test.
    if (name == "__pow2x16")
      continue;
    // What a routine takes and leaves is worked out from its name, so a routine named outside
    // these patterns would be checked against the wrong stack depth.
    bool compare = name == "__ltFP" || name == "__gtFP" || name == "__eqFP";
    bool two_operands = compare || name.find("div") != std::string::npos ||
                        name.find("mod") != std::string::npos || name.find("mul") != std::string::npos ||
                        name == "__addFP" || name == "__subFP";
    // Names without a width, such as __addFP, fall through to 4, the size of a float.
    int n = name.find("08") != std::string::npos   ? 1
            : name.find("16") != std::string::npos ? 2
            : name.find("24") != std::string::npos ? 3
                                                   : 4;
    // Index 6 is the character after "__cast": a digit in __cast16sFP, which takes an integer, but
    // F in __castFP16, which takes a float.
    bool from_integer = name.rfind("__cast", 0) == 0 && name.size() > 7 && name[6] != 'F';
    // Bytes taken from the stack, and below it the bytes left there. __div24u takes 6 and leaves
    // 3, __ltFP takes 8 and leaves 0, __cast08uFP takes 1 and leaves 4, and __castFP16 takes 4 and
    // leaves 2.
    int taken = two_operands ? 2 * (name.find("FP") != std::string::npos ? 4 : n) : from_integer ? n : 4;
    int left = compare ? 0 : two_operands ? taken / 2 : from_integer ? 4 : n;
    core.reset();
    std::vector<uint8_t> before(0xF00);
    // Random bytes fill data memory up to 0xF00 and serve as the operands too. Their values do not
    // matter, as only the places a routine touches are checked here.
    for (uint32_t a = 0; a < before.size(); ++a) {
      before[a] = static_cast<uint8_t>(random());
      core.poke(a, before[a]);
    }
    core.set_fsr(1, static_cast<uint16_t>(kStack + taken));
    core.set_fsr(0, 0x123);
    core.set_fsr(2, 0x456);
    core.set_tblptr(0x12345);
    core.set_tablat(0x99);
    core.set_bsr(5);
    core.load_words(0, Asm().call(bench.routines.at(name)).op(HALT).words());
    ASSERT_EQ(core.run().stop, Stop::Halt) << name;
    EXPECT_EQ(core.fsr(1), kStack + left) << name;
    EXPECT_EQ(core.fsr(0), 0x123) << name;
    EXPECT_EQ(core.fsr(2), 0x456) << name;
    EXPECT_EQ(core.tblptr(), 0x12345u) << name;
    EXPECT_EQ(core.tablat(), 0x99) << name;
    EXPECT_EQ(core.bsr(), 5) << name;
    // The larger of the two sizes bounds what a routine may change: a widening cast writes past
    // its operand, and a narrowing one leaves junk in the bytes it freed.
    uint32_t touched_end = kStack + std::max(taken, left);
    for (uint32_t a = 0; a < before.size(); ++a) {
      if (a >= kStack && a < touched_end)
        continue;
      ASSERT_EQ(core.peek(a), before[a]) << name << " changed " << a;
    }
  }
}

// Float to integer against C over the values a signed or an unsigned
// integer of the width holds, and integer to float rounded to nearest even.
TEST(SimMathlib, ConversionsAgreeWithCOverTheirRanges) {
  Bench bench;
  std::mt19937 random(61);
  const char *const from_names[] = {"__castFP08", "__castFP16", "__castFP24", "__castFP32"};
  for (int bytes = 1; bytes <= 4; ++bytes) {
    double top = std::ldexp(1.0, 8 * bytes);
    uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
    for (int i = 0; i < 200; ++i) {
      // Spreads the values evenly from -top/2 to top, the union of the signed and unsigned ranges.
      // For one byte that is -128 up to 256.
      float f = static_cast<float>((static_cast<double>(random()) / 4294967296.0) * 1.5 * top - top / 2);
      // Rounding to float can carry a value just below top up to top itself, which lies outside
      // the range and would convert to 0, so it is skipped.
      if (static_cast<double>(f) >= top || static_cast<double>(f) < -top / 2)
        continue;
      bench.call(from_names[bytes - 1], {{float_bits(f), 4}});
      // Going through int64_t keeps the C conversion defined both for negative values and for
      // those above the signed 32-bit range. The mask then keeps the low bytes, so -5 becomes 0xFB
      // in one byte.
      uint32_t expect = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(static_cast<double>(f)))) & mask;
      ASSERT_EQ(bench.core.peek_value(kStack, bytes), expect) << from_names[bytes - 1] << " " << f;
    }
  }
  struct ToFloat {
    const char *name;
    uint32_t value;
    int bytes;
    float expect;
  };
  // From 2^24 up, floats are 2 apart. 16777217 lies halfway between 16777216 and 16777218 and
  // 16777219 halfway between 16777218 and 16777220, and each tie goes to the even significand.
  // 0xFEFFFFFF is -16777217, the same tie with a negative sign.
  for (ToFloat c :
       {ToFloat{"__cast32uFP", 16777217, 4, 16777216.0f}, ToFloat{"__cast32uFP", 16777219, 4, 16777220.0f},
        ToFloat{"__cast32sFP", 0xFEFFFFFF, 4, -16777216.0f}, ToFloat{"__cast24sFP", 0x800000, 3, -8388608.0f}}) {
    bench.call(c.name, {{c.value, c.bytes}});
    EXPECT_EQ(float_bits(bits_float(bench.core.peek_value(kStack, 4))), float_bits(c.expect))
        << c.name << " " << c.value;
  }
  // One routine serves both signs: the low bytes of the two's complement.
  struct FromFloat {
    float value;
    uint32_t expect;
  };
  // 255.9 is still in range because it truncates to 255. 256.0 and -129.0 are the first whole
  // values past each end, and they give 0 as infinity does.
  for (FromFloat c :
       {FromFloat{200.0f, 0xC8}, FromFloat{-5.0f, 0xFB}, FromFloat{-128.0f, 0x80}, FromFloat{255.9f, 0xFF},
        FromFloat{256.0f, 0}, FromFloat{-129.0f, 0}, FromFloat{INFINITY, 0}}) {
    bench.call("__castFP08", {{float_bits(c.value), 4}});
    EXPECT_EQ(bench.core.peek_value(kStack, 1), c.expect) << c.value;
  }
}

TEST(SimMathlib, Pow2x16LeavesItsResultInProd) {
  // The support library's __pow2x16 and the traditional library's pow2x16.
  Bench bench;
  for (const char *name : {"__pow2x16", "pow2x16"})
    for (unsigned count : {0u, 1u, 7u, 8u, 15u, 16u, 255u}) {
      // The count goes in through W, so the generic call(), which only pushes stack operands, does
      // not serve here.
      bench.core.reset();
      bench.core.set_fsr(1, kStack);
      bench.core.set_w(static_cast<uint8_t>(count));
      bench.core.load_words(0, Asm().call(bench.routines.at(name)).op(HALT).words());
      ASSERT_EQ(bench.core.run().stop, Stop::Halt);
      // Counts 7 and 8 check the step from PRODL into PRODH (0x80, then 0x100), and 15 and 16 the
      // last set bit and the first zero result. The test on count also keeps the host from
      // shifting by 32 or more, which is undefined.
      EXPECT_EQ(bench.core.prod(), count < 16 ? 1u << count : 0u) << name << " " << count;
      EXPECT_EQ(bench.core.fsr(1), kStack);
    }
}

TEST(SimMathlib, RoutinesRefuseAStackTooShallow) {
  Bench bench;
  // __mul32 needs eight bytes below FSR1 and only three exist. The run must stop with TrapFailed
  // and name the routine in its detail, so that broken stack handling in generated code is
  // reported at the call.
  bench.core.set_fsr(1, 3);
  bench.core.load_words(0, Asm().call(bench.routines.at("__mul32")).op(HALT).words());
  RunResult r = bench.core.run();
  EXPECT_EQ(r.stop, Stop::TrapFailed);
  EXPECT_NE(r.detail.find("__mul32"), std::string::npos);
}

TEST(SimMathlib, AllRoutinesOfTheCodeGeneratorHaveTraps) {
  Bench bench;
  // A routine added to the code generator's list must change this count as well. One that has no
  // trap makes at() throw in the loop below, which fails the test.
  EXPECT_EQ(math_routine_names().size(), 39u);
  for (const std::string &name : math_routine_names())
    EXPECT_EQ(bench.core.trap_name(bench.routines.at(name)), name);
}

} // namespace
} // namespace sim

namespace sim {
namespace {

// The traditional library's routines on the register block: a bench that
// fills the block, calls one routine and halts.
struct LibraryBench {
  Core core;
  std::map<std::string, uint32_t> routines;

  LibraryBench() { routines = install_math_traps(core, kTraps); }
  uint32_t reg(const std::string &name) const { return math_register_addresses().at(name); }
  // The n-byte operands at A and B (from __AARGB(n-1), __BARGB(n-1); a
  // float from __AARGB2, __BARGB2).
  void call(const std::string &name, int n, uint32_t a, uint32_t b) {
    core.reset();
    // Float routines are recognised by prefix: FP for arithmetic, TA for compares and INT for
    // float to integer. FLO is not among them, because those routines take an integer.
    bool takes_float = name.rfind("FP", 0) == 0 || name.rfind("TA", 0) == 0 || name.rfind("INT", 0) == 0;
    // Addresses rise as the index falls, so the low byte is at the highest index. A two-byte
    // integer starts at __AARGB1, while a float starts at __AARGB2 and runs through __AARGB1 and
    // __AARGB0 into __AEXP. For a float operand n must therefore be 4.
    std::string low = std::to_string(takes_float ? 2 : n - 1);
    core.poke_value(reg("__AARGB" + low), n, a);
    core.poke_value(reg("__BARGB" + low), n, b);
    core.load_words(0, Asm().call(routines.at(name)).op(HALT).words());
    RunResult r = core.run();
    ASSERT_EQ(r.stop, Stop::Halt) << name << ": " << r.detail;
  }
};

TEST(SimMathlib, TheLibraryBlockRunsDownFromAargb7AndNamesEachByteOnce) {
  const std::map<std::string, uint32_t> &at = math_register_addresses();
  // The 25 names cover 20 bytes: the four __REMB names share bytes with __AARGB4 to __AARGB7, and
  // __FPFLAGSbits shares that of __FPFLAGS.
  EXPECT_EQ(at.size(), 25u);
  EXPECT_EQ(at.at("__AARGB7"), kMathData);
  EXPECT_EQ(at.at("__REMB3"), kMathData);
  EXPECT_EQ(at.at("__REMB0"), at.at("__AARGB4"));
  EXPECT_EQ(at.at("__AARGB3") + 2, at.at("__AARGB1"));
  // The exponent directly follows byte 0 in both groups, which lets a float be poked and peeked as
  // one four-byte value from __AARGB2 or __BARGB2.
  EXPECT_EQ(at.at("__AARGB0") + 1, at.at("__AEXP"));
  EXPECT_EQ(at.at("__BARGB2") + 3, at.at("__BEXP"));
  EXPECT_EQ(at.at("__FPFLAGSbits"), at.at("__FPFLAGS"));
  EXPECT_EQ(at.at("__FPFLAGS"), kMathData + kMathDataSize - 1);
  // 0x4C + 20 is exactly 0x60, so the block has no room to grow or to move up.
  EXPECT_LE(kMathData + kMathDataSize, 0x60u); // all in the access bank
}

// Whole products, quotients toward zero, remainders |a| mod |b| with the
// quotient's sign, IEEE float sums.
TEST(SimMathlib, LibraryRoutinesLeaveTheirResultsInTheBlock) {
  LibraryBench bench;
  bench.call("FXM1616U", 2, 0xFFFF, 0xFFFF);
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB3"), 4), 0xFFFE0001u);
  // The signed 32-bit product lies where the unsigned one does.
  bench.call("FXM1616S", 2, 0xFFFF, 0xFFFF);
  // 0xFFFF is -1 here, so the product is 1, where the unsigned routine gave 0xFFFE0001. The cases
  // differ in the upper half, which is why all four bytes are read.
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB3"), 4), 1u);
  bench.call("FXM1616S", 2, 0x8000, 0x7FFF);
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB3"), 4), static_cast<uint32_t>(-32768 * 32767));
  bench.call("FXM1616S", 2, 0xFFFD, 0x0102);
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB3"), 4), static_cast<uint32_t>(-3 * 0x102));
  bench.call("FXM2424U", 3, 0x123456, 0xABCDEF);
  uint64_t product = uint64_t{0x123456} * 0xABCDEF;
  // The six-byte product is read in two halves, the low three bytes from __AARGB5 and the high
  // three from __AARGB2.
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB5"), 3), product & 0xFFFFFF);
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB2"), 3), product >> 24);
  bench.call("FXM3232", 4, 0xFFFFFFFF, 3);
  // 0xFFFFFFFF * 3 is 0x2FFFFFFFD. The upper word of 2 shows the operands taken as unsigned, since
  // -1 * 3 would fill it with ones.
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB7"), 4), 0xFFFFFFFDu);
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB3"), 4), 2u);
  struct Division {
    const char *name;
    int n;
    int32_t a, b, quotient, remainder;
  };
  // 7 / -2 gives remainder -1, although C's is 1, because the remainder carries the quotient's
  // sign. The -1 given to FXD3232U is read as 4294967295, hence 429496729 remainder 5. The most
  // negative value is written as a difference because 2147483648 does not fit an int.
  for (Division c : {Division{"FXD1616S", 2, -7, 2, -3, -1}, Division{"FXD1616S", 2, 7, -2, -3, -1},
                     Division{"FXD1616S", 2, -7, -2, 3, 1}, Division{"FXD2424S", 3, 7, 2, 3, 1},
                     Division{"FXD3232S", 4, -2147483647 - 1, -1, -2147483647 - 1, 0},
                     Division{"FXD3232U", 4, -1, 10, 429496729, 5}, Division{"FXD2424U", 3, 5, 0, 0xFFFFFF, 5}}) {
    bench.call(c.name, c.n, static_cast<uint32_t>(c.a), static_cast<uint32_t>(c.b));
    uint32_t mask = c.n == 4 ? 0xFFFFFFFFu : (1u << (8 * c.n)) - 1;
    std::string low = std::to_string(c.n - 1);
    EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB" + low), c.n), static_cast<uint32_t>(c.quotient) & mask)
        << c.name << " " << c.a << "/" << c.b;
    // Both results can be read after one call because the quotient ends at __AARGB0 and uses at
    // most __AARGB3, while the remainder bytes share __AARGB4 and up.
    EXPECT_EQ(bench.core.peek_value(bench.reg("__REMB" + low), c.n), static_cast<uint32_t>(c.remainder) & mask)
        << c.name << " " << c.a << "%" << c.b;
  }
  bench.call("FPA32", 4, float_bits(1.5f), float_bits(2.25f));
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB2"), 4), float_bits(3.75f));
  bench.call("FPS32", 4, float_bits(1.0f), float_bits(0.25f));
  EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB2"), 4), float_bits(0.75f));
}

// Products and quotients of IEEE single precision, left op right.
TEST(SimMathlib, LibraryFloatProductsAndQuotientsTakeALeftAndBRight) {
  LibraryBench bench;
  struct Op {
    const char *name;
    float a, b, expect;
  };
  float inf = INFINITY;
  // 1 / 4 and 8 - 10 would give other results with the operands swapped, so they pin A as the left
  // operand. The remaining cases cover overflow and the sign of infinity on division by zero.
  for (Op c : {Op{"FPM32", 1.5f, -2.0f, -3.0f}, Op{"FPM32", 1e30f, 1e30f, inf}, Op{"FPD32", 1.0f, 4.0f, 0.25f},
               Op{"FPD32", 3.0f, 0.0f, inf}, Op{"FPD32", -3.0f, 0.0f, -inf}, Op{"FPD32", 1.0f, 3.0f, 1.0f / 3.0f},
               Op{"FPS32", 8.0f, 10.0f, -2.0f}}) {
    bench.call(c.name, 4, float_bits(c.a), float_bits(c.b));
    EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB2"), 4), float_bits(c.expect))
        << c.name << " " << c.a << " " << c.b;
  }
  // Kept out of the table because the bit comparison there would demand one particular NaN.
  bench.call("FPD32", 4, float_bits(0.0f), float_bits(0.0f));
  EXPECT_TRUE(std::isnan(bits_float(bench.core.peek_value(bench.reg("__AARGB2"), 4))));
}

// 1 in W when the relation holds; otherwise never 1 and not always 0.
TEST(SimMathlib, LibraryFloatComparesAnswerOneInW) {
  LibraryBench bench;
  float inf = INFINITY, nan = NAN;
  struct Cmp {
    float a, b;
    bool lt, gt, eq;
  };
  // Collected over all the false answers, since a single junk byte may happen to be 0. Were false
  // always 0, generated code that tests W for nonzero instead of for 1 would go unnoticed.
  bool false_not_zero = false;
  // -1.5 against -1.25 catches a compare of raw bit patterns, as 0xBFC00000 is the larger integer
  // but the smaller float. The NaN rows expect false from all three relations, even for NaN
  // against itself.
  for (Cmp c : {Cmp{1.0f, 2.0f, true, false, false}, Cmp{2.0f, 1.0f, false, true, false},
                Cmp{-0.0f, 0.0f, false, false, true}, Cmp{0.0f, -0.0f, false, false, true},
                Cmp{-inf, inf, true, false, false}, Cmp{inf, inf, false, false, true},
                Cmp{nan, 1.0f, false, false, false}, Cmp{1.0f, nan, false, false, false},
                Cmp{nan, nan, false, false, false}, Cmp{-1.5f, -1.25f, true, false, false}}) {
    for (auto [name, holds] :
         {std::pair{"TALTB32", c.lt}, std::pair{"TAGTB32", c.gt}, std::pair{"TAEQB32", c.eq}}) {
      bench.call(name, 4, float_bits(c.a), float_bits(c.b));
      uint8_t w = bench.core.w();
      if (holds) {
        EXPECT_EQ(w, 1) << name << " " << c.a << " " << c.b;
      } else {
        EXPECT_NE(w, 1) << name << " " << c.a << " " << c.b;
        false_not_zero |= w != 0;
      }
    }
  }
  EXPECT_TRUE(false_not_zero);
}

// Integers of A to floats rounded to nearest, floats truncated toward zero
// into the low bytes of the two's complement.
TEST(SimMathlib, LibraryConversionsMoveBetweenIntegersAndFloatsInA) {
  LibraryBench bench;
  struct ToFloat {
    const char *name;
    int n;
    uint32_t value;
    float expect;
  };
  // 0xC8 is 200 unsigned and -56 signed, so each pair of routines must read the sign bit
  // differently.
  for (ToFloat c :
       {ToFloat{"FLO0832U", 1, 200, 200.0f}, ToFloat{"FLO0832S", 1, 0xC8, -56.0f},
        ToFloat{"FLO1632U", 2, 0xFFFF, 65535.0f}, ToFloat{"FLO1632S", 2, 0x8000, -32768.0f},
        ToFloat{"FLO2432U", 3, 0xFFFFFF, 16777215.0f}, ToFloat{"FLO2432S", 3, 0x800001, -8388607.0f},
        ToFloat{"FLO3232U", 4, 0xFFFFFFFF, 4294967296.0f}, ToFloat{"FLO3232U", 4, 16777217, 16777216.0f},
        ToFloat{"FLO3232U", 4, 16777219, 16777220.0f}, ToFloat{"FLO3232S", 4, 0x80000000, -2147483648.0f},
        ToFloat{"FLO3232S", 4, 0xFEFFFFFF, -16777216.0f}}) {
    bench.call(c.name, c.n, c.value, 0);
    EXPECT_EQ(bench.core.peek_value(bench.reg("__AARGB2"), 4), float_bits(c.expect)) << c.name << " " << c.value;
  }
  struct FromFloat {
    const char *name;
    int n;
    float value;
    uint32_t expect;
  };
  // The range applies after truncation: -128.9 becomes -128 and fits one byte, and 65535.5 becomes
  // 65535 and fits two.
  for (FromFloat c : {FromFloat{"INT3208", 1, 200.0f, 0xC8}, FromFloat{"INT3208", 1, -5.0f, 0xFB},
                      FromFloat{"INT3208", 1, -128.9f, 0x80}, FromFloat{"INT3216", 2, -1.9f, 0xFFFF},
                      FromFloat{"INT3216", 2, 65535.5f, 0xFFFF}, FromFloat{"INT3216", 2, 0.75f, 0},
                      FromFloat{"INT3224", 3, -8388608.0f, 0x800000}, FromFloat{"INT3232", 4, 3e9f, 3000000000u},
                      FromFloat{"INT3232", 4, -2147483648.0f, 0x80000000u}}) {
    // The 4 is the size of the float operand. The table's n is the width of the integer result and
    // serves only to find and read it.
    bench.call(c.name, 4, float_bits(c.value), 0);
    std::string low = "__AARGB" + std::to_string(c.n - 1);
    EXPECT_EQ(bench.core.peek_value(bench.reg(low), c.n), c.expect) << c.name << " " << c.value;
  }
}

// The 8-bit divisions over every dividend and divisor: the quotient is C's
// (truncated; -128 / -1 wraps to -128), and the remainder is |a| mod |b|
// negative when the signs differ, so negating it when the divisor is
// negative gives C's remainder. A zero divisor gives all ones and the
// dividend, as the wider routines do.
TEST(SimMathlib, EightBitDivisionsGiveTheQuotientAndTheRemainderOfTheMagnitudes) {
  LibraryBench bench;
  uint32_t a_reg = bench.reg("__AARGB0"), r_reg = bench.reg("__REMB0");
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      bench.call("FXD0808U", 1, a, b);
      uint8_t uq = bench.core.peek(a_reg), ur = bench.core.peek(r_reg);
      EXPECT_EQ(uq, b ? a / b : 0xFF) << a << "/" << b;
      EXPECT_EQ(ur, b ? a % b : a) << a << "%" << b;
      bench.call("FXD0808S", 1, a, b);
      uint8_t sq = bench.core.peek(a_reg), sr = bench.core.peek(r_reg);
      int x = static_cast<int8_t>(a), y = static_cast<int8_t>(b);
      // Skipping the rest is required, because the host's own division and remainder below are
      // undefined for a zero divisor.
      if (y == 0) {
        EXPECT_EQ(sq, 0xFF);
        EXPECT_EQ(sr, a);
        continue;
      }
      // Worked out in int, where the magnitude of -128 is 128 and does not overflow.
      int magnitude = (x < 0 ? -x : x) % (y < 0 ? -y : y);
      EXPECT_EQ(sq, static_cast<uint8_t>(x / y)) << x << "/" << y;
      EXPECT_EQ(sr, static_cast<uint8_t>((x < 0) != (y < 0) ? -magnitude : magnitude)) << x << "%" << y;
      // The caller's fix-up, replayed: 7 / -2 leaves -1, which negates to 1, and -7 / -2 leaves 1,
      // which negates to -1. Both equal C's %. With a positive divisor the remainder is already
      // right.
      uint8_t fixed = y < 0 ? static_cast<uint8_t>(-sr) : sr;
      EXPECT_EQ(fixed, static_cast<uint8_t>(x % y)) << x << "%" << y;
    }
  }
  struct Division {
    int a, b, quotient, remainder;
  };
  // Literal results that do not depend on the formulas above. 127 / -128 has quotient 0 yet
  // remainder -127, so the sign must come from the operands and not from the quotient's value.
  for (Division c : {Division{-7, 2, -3, -1}, Division{7, -2, -3, -1}, Division{-7, -2, 3, 1},
                     Division{-128, -1, -128, 0}, Division{-128, 127, -1, -1}, Division{127, -128, 0, -127}}) {
    bench.call("FXD0808S", 1, static_cast<uint8_t>(c.a), static_cast<uint8_t>(c.b));
    EXPECT_EQ(bench.core.peek(a_reg), static_cast<uint8_t>(c.quotient)) << c.a << "/" << c.b;
    EXPECT_EQ(bench.core.peek(r_reg), static_cast<uint8_t>(c.remainder)) << c.a << "%" << c.b;
  }
}

// What the generated code relies on is kept; W, STATUS, BSR, PROD, the B
// group and the TEMP registers are junk.
TEST(SimMathlib, LibraryRoutinesKeepWhatTheGeneratedCodeReliesOn) {
  LibraryBench bench;
  Core &core = bench.core;
  std::mt19937 random(62);
  for (const std::string &name : library_routine_names()) {
    core.reset();
    std::vector<uint8_t> before(0xF00);
    // The fill covers the register block too, so the routines run on random operands. Only what
    // they keep is checked, not their results.
    for (uint32_t a = 0; a < before.size(); ++a) {
      before[a] = static_cast<uint8_t>(random());
      core.poke(a, before[a]);
    }
    core.set_fsr(0, 0x123);
    core.set_fsr(1, 0x345);
    core.set_fsr(2, 0x456);
    core.set_tblptr(0x12345);
    core.set_tablat(0x99);
    // BSR gets a value but is not checked after the run, because these routines may scramble it,
    // unlike the stack routines.
    core.set_bsr(5);
    core.set_w(0x11);
    core.set_prod(0x2222);
    core.load_words(0, Asm().call(bench.routines.at(name)).op(HALT).words());
    ASSERT_EQ(core.run().stop, Stop::Halt) << name;
    EXPECT_EQ(core.fsr(0), 0x123) << name;
    EXPECT_EQ(core.fsr(1), 0x345) << name;
    EXPECT_EQ(core.fsr(2), 0x456) << name;
    EXPECT_EQ(core.tblptr(), 0x12345u) << name;
    EXPECT_EQ(core.tablat(), 0x99) << name;
    for (uint32_t a = 0; a < before.size(); ++a) {
      // The skipped range stops one byte short of the block's end, so __FPFLAGS, its last byte,
      // must also come back unchanged.
      if (a >= kMathData && a < kMathData + kMathDataSize - 1)
        continue;
      ASSERT_EQ(core.peek(a), before[a]) << name << " changed " << a;
    }
    // The B group and TEMP change (five junk bytes each are not all equal
    // to what was there), except in pow2x16, which works in PRODH:PRODL.
    bool b_changed = false;
    for (uint32_t a = bench.reg("__BARGB3"); a <= bench.reg("__TEMPB3"); ++a)
      b_changed |= core.peek(a) != before[a];
    // Checked in both directions: every other routine must disturb this range, and pow2x16 must
    // leave it exactly as it was.
    EXPECT_EQ(b_changed, name != "pow2x16") << name;
  }
  EXPECT_EQ(library_routine_names().size(), 32u);
}

} // namespace
} // namespace sim
