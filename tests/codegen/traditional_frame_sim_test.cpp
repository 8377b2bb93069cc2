// The traditional frame layer and its actions on the simulator in the
// traditional mode: frame addresses loaded into pointers, frame values
// pushed as arguments and walked into the A registers, and the layer's
// stores and copies, over frame offsets on both sides of the frame base,
// with and without the large stack (the frame then near a 256-byte
// boundary); FSR1 and FSR2 end where the code says.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_mathlib.h"
#include "sim_ocode.h"
#include "traditional_kids.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kNear = 0x020;
constexpr uint32_t kFar = 0x324;
constexpr uint32_t kStack = 0x600;

class TraditionalFrameSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    bench.symbols().data = {{"n", kNear}, {"f", kFar}};
    add_math_registers(bench);
  }
  void TearDown() override {
    stack_multi_bank_flag = 0;
    ActionTest::TearDown();
  }
  // Random frame bytes around `frame`, FSR2 there and FSR1 at the stack.
  void start(uint32_t frame) {
    sim::Core &core = bench.core();
    core.reset();
    for (int32_t i = -128; i < 128; i++)
      core.poke(frame + i, static_cast<uint8_t>(rng()));
    core.set_w(static_cast<uint8_t>(rng()));
    core.set_fsr(1, kStack);
    core.set_fsr(2, frame);
  }
  void run(const ocode *list) {
    sim::RunResult r = bench.run(list);
    ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;
  }
  // The frames tried: one inside a bank, one just below a 256-byte boundary
  // (with the large stack only).
  std::vector<uint32_t> frames() const {
    return stack_multi_bank_flag ? std::vector<uint32_t>{0x2F8, 0x3FE} : std::vector<uint32_t>{0x480};
  }
  sim::OcodeBench bench{false, 7};
  std::mt19937 rng{87};
};

TEST_F(TraditionalFrameSimTest, AFrameAddressIsFsr2PlusItsOffset) {
  for (int multi : {0, 1}) {
    stack_multi_bank_flag = multi;
    for (uint32_t frame : frames())
      for (int32_t k : {-122, -3, -1, 0, 1, 5, 119}) {
        for (int rule : {2081, 2082}) {
          SCOPED_TRACE(std::to_string(rule) + " frame " + std::to_string(frame) + " at " + std::to_string(k));
          action_records in;
          in.own = at_loc(rule == 2081 ? n : f, 0);
          in.kid[0] = at_loc(nullptr, k);
          start(frame);
          run(run_action(2, rule, tree_node(I_NOP), in).own.ilist);
          EXPECT_EQ(bench.core().peek_value(rule == 2081 ? kNear : kFar, 2), (frame + k) & 0xFFFF);
          EXPECT_EQ(bench.core().fsr(2), frame);
        }
      }
  }
}

TEST_F(TraditionalFrameSimTest, FrameArgumentsArePushedAndAWalkedReturnLeavesFsr2AtTheBase) {
  struct row {
    int rule;
    int32_t width;
    bool at_base, widened;
  };
  const std::vector<row> rows = {{3685, 1, false, false}, {3686, 1, true, false}, {3693, 2, false, false},
                                 {3694, 2, true, false},  {3698, 1, false, true}, {3699, 1, true, true},
                                 {3706, 3, false, false}, {3707, 3, true, false}};
  for (int multi : {0, 1}) {
    stack_multi_bank_flag = multi;
    for (uint32_t frame : frames())
      for (const row &r : rows)
        for (int32_t k : {-7, -1, 0, 3}) {
          if (r.at_base && k != 0)
            continue;
          SCOPED_TRACE(std::to_string(r.rule) + " at " + std::to_string(k));
          action_records in;
          in.kid[1] = at_loc(nullptr, k);
          start(frame);
          uint32_t expected = bench.core().peek_value(frame + k, r.width);
          run(run_action(2, r.rule, tree_node(I_NOP), in).own.ilist);
          int32_t pushed = r.widened ? 2 : r.width;
          EXPECT_EQ(bench.core().peek_value(kStack, pushed), expected);
          EXPECT_EQ(bench.core().fsr(1), kStack + pushed);
          EXPECT_EQ(bench.core().fsr(2), frame);
        }
  }
  // A 32-bit value at the frame base returned in the A registers.
  pcodell_t *ret = tree_node(I_NOP);
  ret->data.jmp.label = make_label("exit");
  ocode *code = objAppend(run_action(2, 3765, ret, {}).own.ilist, objLabel(ret->data.jmp.label, 1, "t.c"));
  start(0x480);
  uint32_t value = bench.core().peek_value(0x480, 4);
  run(code);
  EXPECT_EQ(bench.core().peek_value(sim::math_register_addresses().at("__AARGB3"), 4), value);
  EXPECT_EQ(bench.core().fsr(2), 0x480u);
}

TEST_F(TraditionalFrameSimTest, TheLayersStoresAndCopiesReachTheRightFrameBytes) {
  for (int32_t j : {-5, 0, 7})
    for (int32_t c : {0, 0xFF, 0x41}) {
      SCOPED_TRACE(std::to_string(j) + " := " + std::to_string(c));
      code_list code{1, "t.c"};
      code.add(ikr_MOVLW(0x5A));
      code.add(frame_store_byte(okr_frame(j), 1, 1, "t.c"));
      code.add(frame_store_constant(okr_frame(j), 0, c, 1, "t.c"));
      code.add(frame_copy_byte(okr_frame(j), okr_frame(j - 2), 1, "t.c"));
      code.add(frame_load_byte(okr_frame(j), 1, 1, "t.c"));
      start(0x480);
      run(code.list);
      EXPECT_EQ(bench.core().peek(0x480 + j + 1), 0x5A);
      EXPECT_EQ(bench.core().peek(0x480 + j), c);
      EXPECT_EQ(bench.core().peek(0x480 + j - 2), c);
      EXPECT_EQ(bench.core().w(), 0x5A);
      EXPECT_EQ(bench.core().fsr(2), 0x480u);
      EXPECT_EQ(bench.core().fsr(1), kStack);
    }
}

} // namespace
