// The traditional chain moves on the simulator: values from frame slots at
// both ends of the frame and around its base, from RAM, through a frame
// pointer, from program memory and from W with its carry land where their
// class says; FSR1 and FSR2 end where they started, and no byte of data
// memory changes but the destination's.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_mathlib.h"
#include "sim_ocode.h"
#include "sim_sfr.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kNear = 0x020;
constexpr uint32_t kFar = 0x324;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kFrame = 0x480;
// Data memory below the special function registers.
constexpr uint32_t kRam = 0xF60;

class TraditionalChainSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    bench.symbols().data = {{"n", kNear}, {"f", kFar}};
    add_math_registers(bench);
  }
  static uint32_t reg(const char *name) { return sim::math_register_addresses().at(name); }
  // Random RAM and W, FSR2 at the frame and FSR1 at the stack.
  void start() {
    sim::Core &core = bench.core();
    reset_with_junk(core, rng, kRam);
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
    before = data_bytes(core, kRam);
  }
  // Runs the list and checks that FSR1 and FSR2 are back and that RAM
  // changed only in the n bytes at `dest`.
  void run(const ocode *list, uint32_t dest, int n) {
    if (returned_in_frame(bench.run(list), bench.core(), kStack, kFrame))
      kept_but(bench.core(), before,
               [&](uint32_t a) { return a >= dest && a < dest + static_cast<uint32_t>(n); });
  }
  // The pass-2 code of rule with the own record and kid 0 given.
  static const ocode *code(int rule, const attrib_record &own, const attrib_record &kid,
                           pcodell_t *node = nullptr) {
    return pass2_code(rule, node ? node : tree_node(I_NOP), own, kid);
  }
  // The frame offsets tried for an n-byte slot: both ends of the frame,
  // and -3, 0 and 1.
  static std::vector<int32_t> offsets(int n, bool at_base) {
    if (at_base)
      return {0};
    return {-128, -3, 0, 1, 128 - n};
  }
  sim::OcodeBench bench{false, 9};
  std::mt19937 rng{88};
  std::vector<uint8_t> before;
};

TEST_F(TraditionalChainSimTest, FrameValuesLandInTheTargetOrTheLibraryRegisters) {
  struct row {
    int rule;
    int n;
    bool at_base;
    const char *library; // null: the own target, near and far
  };
  const std::vector<row> rows = {
      {197, 1, true, nullptr},    {198, 1, false, nullptr},    {199, 2, true, nullptr},
      {200, 2, false, nullptr},   {201, 3, false, nullptr},    {202, 4, false, nullptr},
      {203, 5, false, nullptr},   {161, 2, false, "__AARGB1"}, {165, 4, false, "__AARGB2"},
      {166, 4, true, "__AARGB2"},
  };
  for (const row &r : rows)
    for (int32_t k : offsets(r.n, r.at_base))
      for (symbol_t *target : {n, f}) {
        if (r.library && target == f)
          continue;
        SCOPED_TRACE(std::to_string(r.rule) + " at " + std::to_string(k) + (target == n ? " near" : " far"));
        attrib_record own = at_loc(target, 2);
        own.size = r.n;
        uint32_t dest = r.library ? reg(r.library) : (target == n ? kNear : kFar) + 2;
        const ocode *list = code(r.rule, own, at_loc(nullptr, k));
        start();
        std::vector<uint8_t> value(before.begin() + kFrame + k, before.begin() + kFrame + k + r.n);
        run(list, dest, r.n);
        for (int i = 0; i < r.n; i++)
          EXPECT_EQ(bench.core().peek(dest + i), value[i]) << "byte " << i;
      }
}

TEST_F(TraditionalChainSimTest, RamAndLibraryValuesMoveByteForByte) {
  struct row {
    int rule;
    int n;
    const char *to; // null: the own target in banked RAM
  };
  const std::vector<row> rows = {{147, 1, "__AARGB0"}, {148, 1, "__BARGB0"}, {151, 2, "__AARGB1"},
                                 {152, 2, "__BARGB1"}, {154, 3, "__AARGB2"}, {155, 3, "__BARGB2"},
                                 {156, 4, "__AARGB3"}, {158, 4, "__BARGB3"}, {159, 4, "__AARGB2"},
                                 {160, 4, "__BARGB2"}, {190, 3, nullptr}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.rule);
    // Rule 190 reads a library result (here __AARGB2) into f + 2.
    attrib_record source = r.to ? at_loc(f, 1) : at_loc(AARGB2sym, 0);
    uint32_t from = r.to ? kFar + 1 : reg("__AARGB2");
    uint32_t dest = r.to ? reg(r.to) : kFar + 2;
    const ocode *list = code(r.rule, at_loc(f, 2), source);
    start();
    uint32_t value = bench.core().peek_value(from, r.n);
    run(list, dest, r.n);
    EXPECT_EQ(bench.core().peek_value(dest, r.n), value);
  }
}

TEST_F(TraditionalChainSimTest, PointersConstantsAndProgramMemoryReachTheARegisters) {
  uint32_t aarg1 = reg("__AARGB1");
  for (int rule : {162, 163})
    for (int32_t k : offsets(2, rule == 163)) {
      SCOPED_TRACE(std::to_string(rule) + " at " + std::to_string(k));
      const ocode *list = code(rule, {}, at_loc(nullptr, k));
      start();
      uint32_t pointee = kFar + 40 + (rng() % 64);
      bench.core().poke_value(kFrame + k, 2, pointee);
      before[kFrame + k] = static_cast<uint8_t>(pointee);
      before[kFrame + k + 1] = static_cast<uint8_t>(pointee >> 8);
      uint32_t value = bench.core().peek_value(pointee, 2);
      run(list, aarg1, 2);
      EXPECT_EQ(bench.core().peek_value(aarg1, 2), value);
      EXPECT_EQ(bench.core().fsr(0), pointee);
    }
  for (uint32_t c : {0x0000u, 0x00FFu, 0xFF00u, 0x1234u, 0xFFFFu}) {
    SCOPED_TRACE(c);
    const ocode *list = code(164, {}, {}, word_leaf(c));
    start();
    run(list, aarg1, 2);
    EXPECT_EQ(bench.core().peek_value(aarg1, 2), c);
  }
  // Four bytes of program memory: TBLPTR ends on the last.
  const uint32_t table = 0x8000;
  const ocode *list = code(157, {}, {});
  start();
  uint32_t value = rng();
  for (int i = 0; i < 4; i++)
    bench.core().write_program_byte(table + i, static_cast<uint8_t>(value >> (8 * i)));
  bench.core().set_tblptr(table);
  run(list, reg("__AARGB3"), 4);
  EXPECT_EQ(bench.core().peek_value(reg("__AARGB3"), 4), value);
  EXPECT_EQ(bench.core().tblptr(), table + 3);
}

TEST_F(TraditionalChainSimTest, WWithItsCarryBecomesA16BitValueAndFrameBytesReachW) {
  for (int rule : {184, 185})
    for (bool carry : {false, true})
      for (int round = 0; round < 4; round++) {
        SCOPED_TRACE(std::to_string(rule) + (carry ? " carry" : " no carry"));
        uint32_t dest = rule == 184 ? kNear + 3 : kFar + 3;
        const ocode *list = code(rule, at_loc(rule == 184 ? n : f, 3), {});
        start();
        uint8_t w = bench.core().w();
        bench.core().set_status(carry ? sim::kC : 0);
        run(list, dest, 2);
        EXPECT_EQ(bench.core().peek_value(dest, 2), w + (carry ? 256u : 0u));
        EXPECT_EQ(bench.core().w(), 0);
      }
  for (int rule : {134, 135})
    for (int32_t k : offsets(1, rule == 134))
      for (uint8_t byte : {0x00, 0x9C}) {
        SCOPED_TRACE(std::to_string(rule) + " at " + std::to_string(k));
        const ocode *list = code(rule, {}, at_loc(nullptr, k));
        start();
        bench.core().poke(kFrame + k, byte);
        before[kFrame + k] = byte;
        run(list, 0, 0);
        EXPECT_EQ(bench.core().w(), byte);
        EXPECT_EQ(bench.core().flag(sim::kZ), byte == 0);
      }
}

} // namespace
