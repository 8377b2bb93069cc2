// The traditional 16-bit increments and decrements in data memory on the
// simulator, every rule read from its text: a variable in and out of the
// access bank, the word at FSR0 and frame slots at both ends of the frame
// and at -2, 0 and 1, stepped by 1, 2, 256 and 0x101 (the slots by 1) from
// 0x00FF, 0xFFFF, 0x0100 and random values, give the new value, the old or
// new value in the target the parent chose (also FSR0 itself) or in the
// variable; FSR1 and FSR2 end where they started.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "action_harness.h"
#include "fixture.h"
#include "sim_ocode.h"
#include "traditional_kids.h"
#include "sim_sfr.h"

#include "codegen/genkr.h"
#include "translate/pcodell.h"

namespace {

constexpr uint32_t kNear = 0x020;
constexpr uint32_t kFar = 0x324;
constexpr uint32_t kPointee = 0x2A0;
constexpr uint32_t kStack = 0x600;
constexpr uint32_t kFrame = 0x480;
constexpr uint32_t kRam = 0xF60;

class TraditionalIncDecSimTest : public ActionTest {
protected:
  void SetUp() override {
    ActionTest::SetUp();
    bench.symbols().data = {{"n", kNear}, {"f", kFar}};
  }
  // One case: the rule, the frame offset of a slot, the step, the value
  // before, and whether the target is FSR0 itself.
  void run_case(int rule, int32_t k, uint32_t step, uint32_t old, bool into_fsr0);

  sim::OcodeBench bench{false, 9};
  std::mt19937 rng{1189};
};

void TraditionalIncDecSimTest::run_case(int rule, int32_t k, uint32_t step, uint32_t old, bool into_fsr0) {
  SCOPED_TRACE("rule " + std::to_string(rule) + " k " + std::to_string(k) + " step " + std::to_string(step) +
               " from " + std::to_string(old) + (into_fsr0 ? " into FSR0" : ""));
  rule_parts parts = split_rule(rule);
  bool down = parts.op.find("DEC") != std::string::npos;
  bool pre = parts.op.find("PRE") != std::string::npos;
  const std::string &lvalue = parts.operands[0];
  uint32_t where = 0;
  action_records in;
  in.own = into_fsr0 ? at_loc(FSR0Lsym, 0) : at_loc(f, 40);
  if (lvalue.find("pram16") != std::string::npos) {
    in.kid[0] = at_loc(f, 2);
    where = kFar + 2;
  } else if (lvalue.find("pram8") != std::string::npos) {
    in.kid[0] = at_loc(n, 2);
    where = kNear + 2;
  } else if (lvalue.find("fsr0") != std::string::npos) {
    where = kPointee;
  } else {
    in.kid[0] = at_loc(nullptr, k);
    where = kFrame + static_cast<uint32_t>(k);
  }
  pcodell_t *node = tree_node(I_NOP);
  node->data.expr.step = static_cast<int32_t>(step);
  action_records out = run_action(2, rule, node, in);

  sim::Core &core = bench.core();
  reset_with_junk(core, rng, kRam);
  core.set_fsr(0, kPointee);
  core.set_fsr(1, kStack);
  core.set_fsr(2, kFrame);
  core.poke_value(where, 2, old);
  sim::RunResult r = bench.run(out.own.ilist);
  ASSERT_EQ(r.stop, sim::Stop::Returned) << r.detail;

  uint32_t now = (down ? old - step : old + step) & 0xFFFF;
  EXPECT_EQ(core.peek_value(where, 2), now);
  EXPECT_EQ(core.fsr(1), kStack);
  EXPECT_EQ(core.fsr(2), kFrame);
  const std::string &lhs = parts.lhs;
  if (lhs == "rv16ram16") {
    uint32_t handed = pre ? now : old;
    if (into_fsr0)
      EXPECT_EQ(core.fsr(0), handed & 0xFFF); // FSR0 has 12 bits
    else
      EXPECT_EQ(core.peek_value(kFar + 40, 2), handed);
  } else if (lhs == "v16ram8" || lhs == "v16ram16") {
    EXPECT_EQ(out.own.loc.sym, in.kid[0].loc.sym);
    EXPECT_EQ(out.own.loc.offset, in.kid[0].loc.offset);
  } else if (rule == 1198) {
    // The pre-increment of a slot leaves Z from the whole new value: the
    // branch skips the high byte only when the low byte is not 0.
    EXPECT_EQ(core.flag(sim::kZ), now == 0);
  }
}

TEST_F(TraditionalIncDecSimTest, VariablesAndTheWordAtFsr0TakeEveryStep) {
  for (int rule = 1184; rule <= 1211; rule++) {
    if (split_rule(rule).operands[0].find("pstk") != std::string::npos)
      continue;
    for (uint32_t step : {1u, 2u, 256u, 0x101u})
      for (uint32_t old : {0x00FFu, 0xFFFFu, 0x0100u, 0x0000u, static_cast<uint32_t>(rng() & 0xFFFF)}) {
        run_case(rule, 0, step, old, false);
        if (rule == 1193 || rule == 1209)
          run_case(rule, 0, step, old, true);
      }
  }
}

TEST_F(TraditionalIncDecSimTest, FrameSlotsStepByOneAtBothEndsOfTheFrame) {
  for (int rule : {1196, 1197, 1198, 1199, 1212, 1213, 1214, 1215})
    for (int32_t k : {-128, -2, 0, 1, 126})
      for (uint32_t old : {0x00FFu, 0xFFFFu, 0x0100u, 0x0000u, 0x0201u, static_cast<uint32_t>(rng() & 0xFFFF)})
        run_case(rule, k, 1, old, false);
}

} // namespace
