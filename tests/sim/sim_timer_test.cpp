// The peripherals of the bench: timer 0 counting instruction cycles through
// its prescaler, its overflow flag, the interrupt it raises through the
// high-priority vector while enabled, and port B's pins.
#include <gtest/gtest.h>

#include "sim_asm.h"
#include "sim_core.h"
#include "sim_sfr.h"

namespace sim {
namespace {

constexpr uint8_t kTicks = 0x10; // the routine's count of interrupts

// At reset: a loop that spins (two cycles a turn); at the high-priority
// vector: a routine that clears the flag, counts and returns with RETFIE 1.
void s_load(Core &core) {
  core.load_words(kResetVector, Asm(kResetVector).goto_(0x40).words());
  core.load_words(kHighVector,
                  Asm(kHighVector).op(BCF, kINTCON & 0xFF, 2, 0).op(INCF, kTicks, 1, 0).op(RETFIE, 1).words());
  core.load_words(0x40, Asm(0x40).label("spin").branch(BRA, "spin").words());
}

TEST(SimTimer, TheTimerCountsThroughItsPrescalerAndFlagsItsOverflow) {
  struct Case {
    uint8_t t0con;
    uint64_t cycles_per_overflow;
  };
  const Case cases[] = {
      {kTMR0ON | kT08BIT | kPSA, 256},       // 8 bits, no prescaler
      {kTMR0ON | kT08BIT | 0x03, 4096},      // 8 bits, 1:16
      {kTMR0ON | kT08BIT | 0x07, 65536},     // 8 bits, 1:256
      {kTMR0ON | kPSA, 65536},               // 16 bits
      {kTMR0ON | kT08BIT | kT0CS | kPSA, 0}, // counts its pin, which nothing drives
      {kT08BIT | kPSA, 0},                   // stopped
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.t0con));
    Core core;
    s_load(core);
    core.poke(kT0CON, c.t0con);
    uint64_t span = c.cycles_per_overflow ? c.cycles_per_overflow : 65536;
    ASSERT_EQ(core.run(span - 2).stop, Stop::CycleLimit);
    EXPECT_EQ(core.timer0_overflows(), 0u);
    EXPECT_EQ(core.peek(kINTCON), 0);
    ASSERT_EQ(core.run(4).stop, Stop::CycleLimit);
    EXPECT_EQ(core.timer0_overflows(), c.cycles_per_overflow ? 1u : 0u);
    EXPECT_EQ(core.peek(kINTCON), c.cycles_per_overflow ? kTMR0IF : 0);
    if (c.cycles_per_overflow) {
      // The count goes on from 0 after the overflow.
      uint32_t count = core.peek(kTMR0L) | ((c.t0con & kT08BIT) ? 0 : core.peek(kTMR0H) << 8);
      EXPECT_EQ(count, (core.cycles() - c.cycles_per_overflow) /
                           (c.cycles_per_overflow >> ((c.t0con & kT08BIT) ? 8 : 16)));
    }
    EXPECT_EQ(core.pc(), 0x40u) << "no interrupt while INTCON is 0";
  }
}

// The overflow vectors to 0x08 only while both GIE and TMR0IE are set; GIE
// is clear in the routine and set again by its RETFIE.
TEST(SimTimer, AnEnabledOverflowVectorsToTheHighPriorityRoutine) {
  struct Case {
    uint8_t intcon;
    bool served;
  };
  for (const Case &c : {Case{kGIE | kTMR0IE, true}, Case{kTMR0IE, false}, Case{kGIE, false}}) {
    SCOPED_TRACE(static_cast<int>(c.intcon));
    Core core;
    s_load(core);
    core.poke(kT0CON, kTMR0ON | kT08BIT | kPSA);
    core.poke(kINTCON, c.intcon);
    core.set_w(0x5A);
    core.record_execution();
    ASSERT_EQ(core.run(2 * 256 + 10).stop, Stop::CycleLimit);
    EXPECT_EQ(core.executed(kHighVector), c.served);
    EXPECT_EQ(core.peek(kTicks), c.served ? 2 : 0);
    EXPECT_EQ(core.timer0_overflows(), 2u);
    EXPECT_EQ(core.peek(kINTCON), c.served ? c.intcon : c.intcon | kTMR0IF);
    EXPECT_EQ(core.w(), 0x5A) << "the shadow registers keep W";
    if (c.served) {
      // In the routine GIE is clear: no second entry before RETFIE.
      Core again;
      s_load(again);
      again.poke(kT0CON, kTMR0ON | kT08BIT | kPSA);
      again.poke(kINTCON, c.intcon);
      for (int n = 0; n < 1000 && again.return_stack().empty(); ++n)
        ASSERT_EQ(again.run(1).stop, Stop::CycleLimit);
      ASSERT_EQ(again.return_stack().size(), 1u);
      EXPECT_EQ(again.peek(kINTCON) & kGIE, 0);
      for (int n = 0; n < 10 && !again.return_stack().empty(); ++n)
        ASSERT_EQ(again.run(1).stop, Stop::CycleLimit);
      EXPECT_EQ(again.peek(kTicks), 1);
      EXPECT_EQ(again.peek(kINTCON), kGIE | kTMR0IE);
    }
  }
}

// A test's own interrupt (enter_interrupt) leaves INTCON alone at RETFIE.
TEST(SimTimer, AnInterruptATestRaisesLeavesIntconAlone) {
  Core core;
  s_load(core);
  core.set_pc(0x40);
  ASSERT_TRUE(core.enter_interrupt(kHighVector, true));
  ASSERT_EQ(core.run(20).stop, Stop::CycleLimit);
  EXPECT_EQ(core.peek(kTicks), 1);
  EXPECT_EQ(core.peek(kINTCON), 0);
}

// The pins of port B show the latch where TRISB makes them outputs; after
// reset all are inputs.
TEST(SimTimer, PortBShowsItsLatchOnTheOutputPins) {
  Core core;
  EXPECT_EQ(core.peek(kTRISB), 0xFF);
  core.load_words(0, Asm()
                         .op(MOVLW, 0xA5)
                         .op(MOVWF, kLATB & 0xFF, 0)
                         .op(MOVLW, 0xF0)
                         .op(MOVWF, kTRISB & 0xFF, 0)
                         .op(HALT)
                         .words());
  EXPECT_EQ(core.port_b(), 0x00);
  ASSERT_EQ(core.run(100).stop, Stop::Halt);
  EXPECT_EQ(core.port_b(), 0x05);
}

} // namespace
} // namespace sim
