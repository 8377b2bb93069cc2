// The traditional float actions on the simulator with the math library's
// traps: sums, differences, products and quotients of operands in RAM, in
// B and in frame slots give the host's single-precision result (left op
// right, never reversed); the compares and zero tests set STATUS.Z as the
// relation says (signed zeros, infinities and NaN included); the
// conversions between floats and 8- to 32-bit integers give the host's
// values; and ++/-- of a float in RAM, behind FSR0, in a frame slot and in
// program memory leave the new value in the lvalue and the right value for
// the expression, with FSR0 and TBLPTR where each form leaves them, FSR1
// and FSR2 unchanged and no other byte of data memory changed.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_float.h"
#include "sim_mathlib.h"
#include "sim_ocode.h"
#include "sim_sfr.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "translate/pcodell.h"

namespace {

using sim::bits_float;
using sim::float_bits;

constexpr uint32_t kNear = 0x020;      // n
constexpr uint32_t kTarget = 0x030;    // t, a near target
constexpr uint32_t kFar = 0x324;       // f
constexpr uint32_t kFarTarget = 0x3A0; // s, a banked target
constexpr uint32_t kFsr0Data = 0x400;
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kRom = 0x8000;
constexpr uint32_t kRam = 0xF60; // data memory below the special function registers

// Whether two float patterns are the same value: equal bits, or both NaN.
bool same_float(uint32_t a, uint32_t b) {
  return a == b || (std::isnan(bits_float(a)) && std::isnan(bits_float(b)));
}

// The host's single-precision a op b.
uint32_t host_op(char op, uint32_t a, uint32_t b) {
  volatile float x = bits_float(a), y = bits_float(b);
  float r = op == '+' ? x + y : op == '-' ? x - y : op == '*' ? x * y : x / y;
  return float_bits(r);
}

class TraditionalFloatSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    t = make_variable("t", NEAR_RANGE);
    bench.symbols().data = {{"n", kNear}, {"t", kTarget}, {"f", kFar}, {"s", kFarTarget}};
    add_math_registers(bench);
  }
  static uint32_t reg(const char *name) { return sim::math_register_addresses().at(name); }
  // Random RAM, W and BSR; FSR0 at its data, FSR1 at the stack, FSR2 at
  // the frame and TBLPTR at the program-memory float.
  void start() {
    sim::Core &core = bench.core();
    reset_with_junk(core, rng, kRam);
    for (uint32_t i = 0; i < 8; i++)
      core.write_program_byte(kRom + i, static_cast<uint8_t>(rng()));
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_bsr(static_cast<uint8_t>(rng() % 16));
    core.set_fsr(0, kFsr0Data);
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    core.set_tblptr(kRom);
  }
  void snapshot() { before = data_bytes(bench.core(), kRam); }
  // Runs the list; FSR1 and FSR2 must be back, and data memory may change
  // only in the library's block, in the free bytes of the software stack
  // (at FSR1 and above) and in the 4-byte places `written`.
  bool run(const ocode *list, const std::vector<uint32_t> &written) {
    if (!returned_in_frame(bench.run(list), bench.core(), kStack, kFrame))
      return false;
    return kept_but(bench.core(), before, [&](uint32_t a) {
      bool allowed = sim::in_math_data(a) || (a >= kStack && a < kStack + 8);
      for (uint32_t w : written)
        allowed |= a >= w && a < w + 4;
      return allowed;
    });
  }
  // A float: one of the edge values, or a random one of any exponent.
  uint32_t any_float() {
    static const float edges[] = {0.0f,    -0.0f,   1.0f,     -1.0f,    0.5f,      3.0f, -2.5f,       1e-40f,
                                  -1e-45f, 3.4e38f, -3.4e38f, INFINITY, -INFINITY, NAN,  16777216.0f, 1e-7f};
    if (rng() % 3 == 0)
      return float_bits(edges[rng() % (sizeof edges / sizeof edges[0])]);
    return static_cast<uint32_t>(rng());
  }
  uint32_t data(uint32_t address) { return bench.core().peek_value(address, 4); }
  uint32_t rom(uint32_t address) {
    uint32_t v = 0;
    for (int i = 0; i < 4; i++)
      v |= static_cast<uint32_t>(bench.core().program_byte(address + i)) << (8 * i);
    return v;
  }
  // The pass-2 code of rule with the records given.
  static const ocode *code(int rule, const attrib_record &own, const attrib_record &k0,
                           const attrib_record &k1 = {}) {
    return pass2_code(rule, tree_node(I_NOP), own, k0, k1);
  }
  symbol_t *t = nullptr;
  sim::OcodeBench bench{false, 11};
  std::mt19937 rng{92};
  std::vector<uint8_t> before;
};

// Where an operand of the arithmetic rules lies.
enum class side : uint8_t { near, far, a, b, slot, slot0 };

TEST_F(TraditionalFloatSimTest, ArithmeticGivesTheHostsResultLeftOpRight) {
  struct row {
    int rule;
    char op;
    side left, right;
    bool target; // the result also in the own target
  };
  const std::vector<row> rows = {
      {1593, '-', side::far, side::b, false},   {1593, '-', side::near, side::b, false},
      {1594, '+', side::far, side::b, false},   {1595, '*', side::near, side::b, false},
      {1597, '/', side::far, side::b, false},   {1598, '/', side::near, side::b, true},
      {1596, '*', side::a, side::slot, false},  {1601, '/', side::a, side::slot, true},
      {1602, '/', side::a, side::slot0, true},  {1599, '/', side::near, side::slot, true},
      {1600, '/', side::far, side::slot, true},
  };
  for (const row &r : rows)
    for (int32_t k : {-4, 0, 6, 124}) {
      if (r.right != side::slot && k != 0)
        continue;
      for (int round = 0; round < 24; round++) {
        uint32_t x = any_float(), y = any_float();
        SCOPED_TRACE(std::to_string(r.rule) + " at " + std::to_string(k) + ": " + std::to_string(bits_float(x)) +
                     " " + r.op + " " + std::to_string(bits_float(y)));
        start();
        sim::Core &core = bench.core();
        attrib_record left, right;
        uint32_t left_at = 0;
        switch (r.left) {
        case side::near:
          left = at_loc(n, 0), left_at = kNear;
          break;
        case side::far:
          left = at_loc(f, 0), left_at = kFar;
          break;
        default:
          left = library_kid("aargF");
          core.poke_value(reg("__AARGB2"), 4, x);
          break;
        }
        if (left_at)
          core.poke_value(left_at, 4, x);
        uint32_t slot = kFrame + static_cast<uint32_t>(r.right == side::slot0 ? 0 : k);
        if (r.right == side::b) {
          right = library_kid("bargF");
          core.poke_value(reg("__BARGB2"), 4, y);
        } else {
          right = at_loc(nullptr, k);
          core.poke_value(slot, 4, y);
        }
        // A banked target for the rv32ram16 rules, a near one for rv32ram8.
        bool near_target = r.rule == 1598 || r.rule == 1599;
        attrib_record own = near_target ? at_loc(t, 0) : at_loc(s, 0);
        uint32_t target_at = near_target ? kTarget : kFarTarget;
        snapshot();
        const ocode *list = code(r.rule, own, left, right);
        if (!run(list, r.target ? std::vector<uint32_t>{target_at} : std::vector<uint32_t>{}))
          return;
        uint32_t want = host_op(r.op, x, y);
        EXPECT_TRUE(same_float(data(reg("__AARGB2")), want)) << std::hex << data(reg("__AARGB2")) << " " << want;
        if (r.target) {
          EXPECT_TRUE(same_float(data(target_at), want)) << "target";
        }
        if (left_at) {
          EXPECT_EQ(data(left_at), x) << "left operand";
        }
        if (r.right != side::b) {
          EXPECT_EQ(data(slot), y) << "right operand";
        }
      }
    }
}

TEST_F(TraditionalFloatSimTest, ComparesAndZeroTestsSetZAsTheRelationSays) {
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 1.5f, INFINITY, -INFINITY, NAN, 1e-45f};
  for (float a : values)
    for (float b : values)
      for (int rule : {1603, 1604, 1605}) {
        bool holds = rule == 1603 ? a < b : rule == 1604 ? a > b : a == b;
        SCOPED_TRACE(std::to_string(rule) + ": " + std::to_string(a) + " " + std::to_string(b));
        start();
        bench.core().poke_value(kFar, 4, float_bits(a));
        bench.core().poke_value(reg("__BARGB2"), 4, float_bits(b));
        snapshot();
        if (!run(code(rule, {}, at_loc(f, 0), library_kid("bargF")), {}))
          return;
        EXPECT_EQ(bench.core().flag(sim::kZ), holds);
      }
  // Zero tests: Z clear (the condition true) for a value other than 0.0.
  for (float a : values)
    for (int rule : {1606, 1607}) {
      SCOPED_TRACE(std::to_string(rule) + ": " + std::to_string(a));
      start();
      bench.core().poke_value(rule == 1606 ? reg("__AARGB2") : kNear, 4, float_bits(a));
      snapshot();
      if (!run(code(rule, {}, rule == 1606 ? library_kid("aargF") : at_loc(n, 0)), {}))
        return;
      EXPECT_EQ(bench.core().flag(sim::kZ), a == 0.0f);
    }
}

TEST_F(TraditionalFloatSimTest, ConversionsBetweenFloatsAndIntegersGiveTheHostsValues) {
  struct row {
    int rule;
    int n;
    bool is_signed;
    bool to_float;
  };
  const std::vector<row> rows = {
      {570, 1, false, true},  {571, 1, true, true},  {572, 2, false, true},  {573, 2, true, true},
      {574, 3, false, true},  {575, 3, true, true},  {576, 4, false, true},  {577, 4, true, true},
      {578, 1, false, false}, {578, 1, true, false}, {579, 2, false, false}, {579, 2, true, false},
      {580, 3, false, false}, {580, 3, true, false}, {581, 4, false, false}, {581, 4, true, false},
  };
  const char *const low[] = {"__AARGB0", "__AARGB1", "__AARGB2", "__AARGB3"};
  for (const row &r : rows)
    for (int round = 0; round < 40; round++) {
      uint32_t mask = r.n == 4 ? 0xFFFFFFFFu : (1u << (8 * r.n)) - 1;
      uint32_t v = round == 0   ? 0
                   : round == 1 ? mask
                   : round == 2 ? (mask >> 1) + 1
                                : static_cast<uint32_t>(rng()) & mask;
      int64_t integer = r.is_signed
                            ? static_cast<int64_t>(v ^ ((mask >> 1) + 1)) - static_cast<int64_t>((mask >> 1) + 1)
                            : static_cast<int64_t>(v);
      SCOPED_TRACE(std::to_string(r.rule) + (r.is_signed ? " signed " : " unsigned ") + std::to_string(integer));
      start();
      attrib_record kid = library_kid(r.to_float ? "aarg" + std::to_string(8 * r.n) : std::string("aargF"));
      if (r.to_float) {
        bench.core().poke_value(reg(low[r.n - 1]), r.n, v);
      } else {
        // An in-range float with a fraction that the conversion drops
        // (toward zero); a large one is whole already.
        float value = static_cast<float>(integer);
        if (std::fabs(value) < 1e6f && value != 0.0f)
          value += value < 0 ? -0.75f : 0.75f;
        if (static_cast<double>(value) >= std::ldexp(1.0, 8 * r.n) ||
            static_cast<double>(value) < -std::ldexp(1.0, 8 * r.n - 1))
          continue; // rounded out of the range when it became a float
        integer = static_cast<int64_t>(std::trunc(static_cast<double>(value)));
        bench.core().poke_value(reg("__AARGB2"), 4, float_bits(value));
      }
      snapshot();
      if (!run(code(r.rule, {}, kid), {}))
        return;
      if (r.to_float) {
        EXPECT_EQ(data(reg("__AARGB2")), float_bits(static_cast<float>(integer)));
      } else {
        EXPECT_EQ(bench.core().peek_value(reg(low[r.n - 1]), r.n), static_cast<uint32_t>(integer) & mask);
      }
    }
}

// Where the lvalue of a ++/-- rule lies, read from the rule's text.
enum class lvalue : uint8_t { near, far, fsr0, slot, slot0, rom };

TEST_F(TraditionalFloatSimTest, IncrementsAndDecrementsLeaveTheNewValueAndTheRightResult) {
  for (int rule = 1561; rule <= 1592; rule++) {
    rule_parts parts = split_rule(rule);
    const std::string &kid = parts.operands[0];
    bool up = parts.op.find("INC") != std::string::npos;
    bool pre = parts.op.find("PRE") != std::string::npos;
    std::vector<lvalue> places;
    if (kid.find("pram16") != std::string::npos)
      places = {lvalue::far, lvalue::near};
    else if (kid.find("pram8") != std::string::npos)
      places = {lvalue::near};
    else if (kid.find("pstk0") != std::string::npos)
      places = {lvalue::slot0};
    else if (kid.find("pstk") != std::string::npos)
      places = {lvalue::slot};
    else if (kid == "rv32fsr0")
      places = {lvalue::fsr0};
    else
      places = {lvalue::rom};
    // The targets of a post form whose value is used: A, and another one
    // of the class.
    std::vector<symbol_t *> targets = {nullptr};
    if (parts.lhs == "rv32ram16")
      targets = {AARGB2sym, t, s};
    else if (parts.lhs == "rv32ram8")
      targets = {AARGB2sym, t};
    for (lvalue place : places)
      for (int32_t k : place == lvalue::slot ? std::vector<int32_t>{-4, 6, 124} : std::vector<int32_t>{0})
        for (symbol_t *target : targets)
          for (int round = 0; round < 8; round++) {
            uint32_t x = any_float();
            SCOPED_TRACE(std::to_string(rule) + " " + parts.operands[0] + " at " + std::to_string(k) + " into " +
                         (target ? target->name : "nothing") + ": " + std::to_string(bits_float(x)));
            start();
            sim::Core &core = bench.core();
            attrib_record kid_record{};
            uint32_t at = 0;
            switch (place) {
            case lvalue::near:
              kid_record = at_loc(n, 0), at = kNear;
              break;
            case lvalue::far:
              kid_record = at_loc(f, 0), at = kFar;
              break;
            case lvalue::fsr0:
              at = kFsr0Data;
              break;
            case lvalue::slot:
              kid_record = at_loc(nullptr, k), at = kFrame + static_cast<uint32_t>(k);
              break;
            case lvalue::slot0:
              kid_record = at_loc(nullptr, 0), at = kFrame;
              break;
            case lvalue::rom:
              break;
            }
            if (place == lvalue::rom) {
              for (int i = 0; i < 4; i++)
                core.write_program_byte(kRom + i, static_cast<uint8_t>(x >> (8 * i)));
            } else {
              core.poke_value(at, 4, x);
            }
            uint32_t target_at = target == t ? kTarget : target == s ? kFarTarget : 0;
            std::vector<uint32_t> written;
            if (at)
              written.push_back(at);
            if (target_at)
              written.push_back(target_at);
            snapshot();
            attrib_record own = target ? at_loc(target, 0) : attrib_record{};
            if (!run(code(rule, own, kid_record), written))
              return;
            uint32_t want = host_op(up ? '+' : '-', x, float_bits(1.0f));
            uint32_t now = place == lvalue::rom ? rom(kRom) : data(at);
            EXPECT_TRUE(same_float(now, want)) << "lvalue " << std::hex << now << " " << want;
            if (pre) {
              EXPECT_TRUE(same_float(data(reg("__AARGB2")), want)) << "new value in A";
            } else if (target) {
              EXPECT_EQ(data(target == AARGB2sym ? reg("__AARGB2") : target_at), x) << "old value in T";
            }
            // Where the pointers end.
            uint32_t fsr0 = kFsr0Data;
            if (place == lvalue::fsr0)
              fsr0 = pre ? kFsr0Data - 1 : target ? kFsr0Data + 3 : kFsr0Data;
            if (place == lvalue::slot0 && up)
              fsr0 = kFrame; // FSR0 loaded from FSR2
            EXPECT_EQ(core.fsr(0), fsr0) << "FSR0";
            EXPECT_EQ(core.tblptr(), kRom) << "TBLPTR";
          }
  }
}

} // namespace
