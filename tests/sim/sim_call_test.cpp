// Calling hand-written functions that keep the calling convention of
// generated code, and noticing functions that break it.
#include <gtest/gtest.h>

#include "sim_asm.h"
#include "sim_call.h"
#include "sim_mathlib.h"

namespace sim {
namespace {

// int add(int a, int b): one-bank frame, no locals; b lies at [0], a at [2].
Asm s_add_function() {
  Asm code(0x200);
  code.movff(kFSR2L, kPOSTINC1)
      .movff(kFSR1L, kFSR2L)
      .op(SUBFSR, 2, 5)
      .op(MOVF, 2, 0, 0)
      .op(ADDWF, 0, 0, 0)
      .op(MOVWF, kPRODL & 0xFF, 0)
      .op(MOVF, 3, 0, 0)
      .op(ADDWFC, 1, 0, 0)
      .op(MOVWF, kPRODH & 0xFF, 0)
      .op(SUBFSR, 1, 1)
      .movff(kINDF1, kFSR2L)
      .op(RETURN, 0);
  return code;
}

TEST(SimCall, ArgumentsArePushedLastFirstAndTheResultReadBySize) {
  Core core;
  core.load_words(0x200, s_add_function().words());
  for (auto [a, b] : {std::pair{1000u, 2345u}, std::pair{0xFFFFu, 2u}}) {
    CallResult r = call_function(core, 0x200, {{a, 2}, {b, 2}}, 2);
    ASSERT_TRUE(r.ok()) << stop_name(r.run.stop) << " " << r.problem;
    EXPECT_EQ(r.value, (a + b) & 0xFFFF);
    EXPECT_GT(r.cycles, 10u);
  }
  // The first argument lies just below the stack pointer at the call.
  CallSetup setup;
  call_function(core, 0x200, {{0x1111, 2}, {0x2222, 2}}, 2, setup);
  EXPECT_EQ(core.peek_value(setup.stack, 2), 0x2222u);
  EXPECT_EQ(core.peek_value(setup.stack + 2, 2), 0x1111u);
}

TEST(SimCall, ResultsOfThreeAndFourBytesComeFromRetval) {
  CallSetup setup;
  Core core;
  core.load_words(0, Asm()
                         .op(MOVLW, 0x44)
                         .movff(kWREG, setup.retval + 3)
                         .op(MOVLW, 0x33)
                         .movff(kWREG, setup.retval + 2)
                         .op(MOVLW, 0x22)
                         .movff(kWREG, setup.retval + 1)
                         .op(MOVLW, 0x11)
                         .movff(kWREG, setup.retval)
                         .op(RETURN)
                         .words());
  EXPECT_EQ(call_function(core, 0, {}, 4, setup).value, 0x44332211u);
  EXPECT_EQ(call_function(core, 0, {}, 3, setup).value, 0x332211u);
}

// Under the traditional convention a 3- or 4-byte result lies in the math
// library's A registers, low byte at __AARGB2 or __AARGB3; __RETVAL0 then
// holds a decoy.
TEST(SimCall, TraditionalResultsOfThreeAndFourBytesComeFromTheARegisters) {
  CallSetup setup;
  setup.mode = Mode::traditional;
  const uint32_t low = math_register_addresses().at("__AARGB3");
  Core core(false);
  Asm code;
  for (uint32_t i = 0; i < 4; ++i)
    code.op(MOVLW, 0x11 * (i + 1)).movff(kWREG, low + i).op(MOVLW, 0xEE).movff(kWREG, setup.retval + i);
  core.load_words(0, code.op(RETURN).words());
  EXPECT_EQ(call_function(core, 0, {}, 4, setup).value, 0x44332211u);
  EXPECT_EQ(call_function(core, 0, {}, 3, setup).value, 0x443322u) << "from __AARGB2 up";
  setup.mode = Mode::extended;
  EXPECT_EQ(call_function(core, 0, {}, 4, setup).value, 0xEEEEEEEEu);
}

// A 6-byte structure is written into the area the caller reserved below the
// stack pointer, and FSR0 points at it on return.
TEST(SimCall, StructureResultsComeFromTheReservedArea) {
  Core core;
  Asm code;
  code.movff(kFSR1L, kFSR0L).movff(kFSR1H, kFSR0H).op(SUBFSR, 0, 6);
  for (unsigned i = 1; i <= 6; ++i)
    code.op(MOVLW, i).op(MOVWF, kPOSTINC0 & 0xFF, 0);
  code.op(SUBFSR, 0, 6).op(RETURN);
  core.load_words(0, code.words());
  CallResult r = call_function(core, 0, {}, 6);
  ASSERT_TRUE(r.ok()) << r.problem;
  EXPECT_EQ(r.bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(SimCall, BrokenConventionsAreReported) {
  struct Case {
    Asm code;
    const char *problem;
  };
  std::vector<Case> cases;
  cases.push_back({Asm().op(ADDFSR, 1, 1).op(RETURN), "FSR1"});
  cases.push_back({Asm().op(SUBFSR, 2, 1).op(RETURN), "FSR2"});
  cases.push_back({Asm().lfsr(0, 0x123).op(RETURN), "FSR0"});
  for (Case &c : cases) {
    Core core;
    core.load_words(0, c.code.words());
    CallResult r = call_function(core, 0, {}, 8);
    EXPECT_EQ(r.run.stop, Stop::Returned);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.problem.find(c.problem), std::string::npos) << r.problem;
  }
}

TEST(SimCall, AFunctionThatDoesNotReturnStopsAtTheLimit) {
  Core core;
  core.load_words(0, {encode(BRA, 0x7FF)});
  CallSetup setup;
  setup.limit = 500;
  CallResult r = call_function(core, 0, {{1, 1}}, 1, setup);
  EXPECT_EQ(r.run.stop, Stop::CycleLimit);
  EXPECT_FALSE(r.ok());
}

} // namespace
} // namespace sim
