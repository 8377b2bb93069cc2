// Frame-slot access on the simulator, built once against each build's
// implementation: every access reaches FSR2 plus the slot's index plus the
// byte, for slots on both sides of the frame base; the frame and stack
// pointers end where they started; a frame address is FSR2 plus the index.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "action_harness.h"
#include "fixture.h"
#include "sim_ocode.h"

#include "codegen/frame_access.h"
#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"

namespace {

constexpr uint32_t kFar = 0x324;
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kStack = 0x600;
#if KR_EXTENDED_MODE
constexpr bool kExtended = true;
#else
constexpr bool kExtended = false;
#endif

class FrameAccessSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    bench.symbols().data = {{"f", kFar}};
  }
  // Random frame bytes around the frame, FSR2 there and FSR1 at the stack.
  void start() {
    sim::Core &core = bench.core();
    core.reset();
    for (int32_t i = -128; i < 128; i++)
      core.poke(kFrame + i, static_cast<uint8_t>(rng()));
    core.set_prod(static_cast<uint16_t>(rng()));
    core.set_fsr(1, kStack);
    core.set_fsr(2, kFrame);
  }
  void run(ocode *list) {
    list = objAppend(objInst(ikr_MOVLW(0x5A), 1, "t.c"), list);
    sim::RunResult r = bench.run(list);
    ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;
    EXPECT_EQ(bench.core().fsr(2), kFrame);
    EXPECT_EQ(bench.core().fsr(1), kStack);
  }
  uint8_t frame_byte(int32_t j) { return bench.core().peek(kFrame + j); }
  sim::OcodeBench bench{kExtended, 7};
  std::mt19937 rng{31};
};

// Slots and byte numbers at and above the frame base, and in the
// traditional frame (whose base is the first local) below it too.
struct slot_byte {
  int32_t index, k;
};
constexpr slot_byte kSlots[] = {
#if KR_TRADITIONAL_MODE
    {-6, 1}, {-1, 1}, {-1, 0},
#endif
    {0, 0},  {2, 1},  {0, 3},  {9, 2}, {90, 1},
};

TEST_F(FrameAccessSimTest, StoresAndLoadsReachTheSlotsByte) {
  for (const slot_byte &s : kSlots) {
    SCOPED_TRACE(std::to_string(s.index) + " byte " + std::to_string(s.k));
    okr_operand slot = okr_frame(s.index);
    int32_t j = s.index + s.k;
    start();
    run(frame_store_byte(slot, s.k, 1, "t.c"));
    EXPECT_EQ(frame_byte(j), 0x5A);

    start();
    uint8_t before = frame_byte(j);
    run(frame_load_byte(slot, s.k, 1, "t.c"));
    EXPECT_EQ(bench.core().w(), before);

    for (int32_t c : {0, 0xFF, 0x41, 0x1C3}) {
      start();
      run(frame_store_constant(slot, s.k, c, 1, "t.c"));
      EXPECT_EQ(frame_byte(j), c & 0xFF) << c;
    }
  }
}

TEST_F(FrameAccessSimTest, BytesMoveBetweenTheFrameAndFileRegisters) {
  // PRODH: a file register that both builds reach in the access bank.
  const okr_operand prodh = okr_file(PRODLsym, 1, false);
  for (const slot_byte &s : kSlots) {
    SCOPED_TRACE(std::to_string(s.index) + " byte " + std::to_string(s.k));
    okr_operand slot = okr_frame(s.index);
    int32_t j = s.index + s.k;
    start();
    uint8_t value = frame_byte(j);
    run(frame_to_file(slot, s.k, prodh, 1, "t.c"));
    EXPECT_EQ(bench.core().prod() >> 8, value);

    start();
    value = static_cast<uint8_t>(bench.core().prod() >> 8);
    run(frame_from_file(prodh, slot, s.k, 1, "t.c"));
    EXPECT_EQ(frame_byte(j), value);

    // A copy onto another byte, and onto itself.
    for (int32_t to : {j > 3 ? j - 3 : j + 2, j + 4, j}) {
      start();
      value = frame_byte(j);
      run(frame_copy_byte(slot.byte(s.k), okr_frame(to), 1, "t.c"));
      EXPECT_EQ(frame_byte(to), value) << to;
    }
  }
}

TEST_F(FrameAccessSimTest, ASlotsAddressIsFsr2PlusItsIndex) {
#if KR_TRADITIONAL_MODE
  for (int32_t index : {-120, -1, 0, 1, 37}) {
#else
  for (int32_t index : {0, 1, 37, 95}) {
#endif
    SCOPED_TRACE(index);
    start();
    run(frame_slot_address(okr_frame(index), okr_file(f, 0, true), 1, "t.c"));
    EXPECT_EQ(bench.core().peek_value(kFar, 2), (kFrame + index) & 0xFFFF);
  }
}

#if KR_TRADITIONAL_MODE
// The lines of a listing that load W with a literal.
std::vector<std::string> s_movlw_lines(const ocode *list) {
  std::vector<std::string> lines;
  for (const std::string &line : named(list))
    if (line.rfind("movlw", 0) == 0)
      lines.push_back(line);
  return lines;
}

// A slot below the frame base asked for unmasked lists MOVLW of the index
// itself where the masked one lists its low byte, and reaches the same byte.
TEST_F(FrameAccessSimTest, AnUnmaskedSlotListsItsNegativeIndexAndReachesTheSameByte) {
  const okr_operand prodh = okr_file(PRODLsym, 1, false);
  struct access {
    const char *name;
    ocode *(*make)(const okr_operand &slot, const okr_operand &prodh);
  };
  const access accesses[] = {
      {"load", [](const okr_operand &x, const okr_operand &) { return frame_load_byte(x, 1, 1, "t.c"); }},
      {"store", [](const okr_operand &x, const okr_operand &) { return frame_store_byte(x, 1, 1, "t.c"); }},
      {"clear",
       [](const okr_operand &x, const okr_operand &) { return frame_store_constant(x, 1, 0, 1, "t.c"); }},
      {"constant",
       [](const okr_operand &x, const okr_operand &) { return frame_store_constant(x, 1, 0x41, 1, "t.c"); }},
      {"to file", [](const okr_operand &x, const okr_operand &r) { return frame_to_file(x, 1, r, 1, "t.c"); }},
      {"from file",
       [](const okr_operand &x, const okr_operand &r) { return frame_from_file(r, x, 1, 1, "t.c"); }},
  };
  for (const access &a : accesses) {
    SCOPED_TRACE(a.name);
    std::vector<std::string> masked = s_movlw_lines(a.make(okr_frame(-8), prodh));
    std::vector<std::string> unmasked = s_movlw_lines(a.make(frame_slot_unmasked(-8), prodh));
    ASSERT_FALSE(masked.empty());
    EXPECT_EQ(masked.back(), "movlw 249");
    EXPECT_EQ(unmasked.back(), "movlw -7");
    EXPECT_EQ(masked.size(), unmasked.size());

    // Both runs start from the same frame and PROD.
    rng.seed(5);
    start();
    run(a.make(okr_frame(-8), prodh));
    uint8_t w = bench.core().w(), slot = frame_byte(-7);
    uint16_t prod = bench.core().prod();
    rng.seed(5);
    start();
    run(a.make(frame_slot_unmasked(-8), prodh));
    EXPECT_EQ(bench.core().w(), w);
    EXPECT_EQ(frame_byte(-7), slot);
    EXPECT_EQ(bench.core().prod(), prod);
  }
}
#endif

} // namespace
