// The bundled example (examples/blink.c) run on the bench as a part runs it:
// from the reset vector, with timer 0 counting and its interrupt raised by
// the bench's interrupt controller through the high-priority vector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "sim_compile.h"
#include "sim_loader.h"
#include "sim_sfr.h"

namespace {

constexpr uint32_t kLed = 0x01;           // RB0
constexpr uint64_t kCyclesPerTick = 4096; // 8 bits, prescaler 1:16

// The start-up sets the stack and enters main, which makes RB0 an output
// with the LED off, starts the timer and enables its interrupt; the routine
// turns the LED on after 100 overflows and off after 50 more, and so on.
TEST(Example, TheBundledExampleBlinksFromResetThroughItsTimerInterrupt) {
  const std::string source = read_file(fixture_dir() + "/../examples/blink.c");
  const std::vector<uint64_t> toggles{100, 150, 250, 300};
  for (sim::Mode mode : {sim::Mode::extended, sim::Mode::traditional})
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{"-p=QX5170"}, std::vector<std::string>{"-p=QX5170", "-O-"}}) {
      SCOPED_TRACE(std::string(sim::compiler_of(mode)) + (options.size() > 1 ? " -O-" : ""));
      TempDir dir;
      sim::Compilation c = sim::compile_c(dir, "blink.c", source, options, mode);
      ASSERT_EQ(c.status, 0) << c.output;
      EXPECT_EQ(c.output.find("Warning"), std::string::npos) << c.output;
      sim::ObjectBench bench(sim::load_options_for(mode), 1, mode);
      bench.load(c.object_path);
      EXPECT_EQ(bench.loaded().address("reset_vector"), sim::kResetVector);
      EXPECT_EQ(bench.loaded().address("high_vector"), sim::kHighVector);
      EXPECT_EQ(bench.loaded().address("LATB"), sim::kLATB);
      EXPECT_EQ(bench.loaded().address("INTCON"), sim::kINTCON);
      sim::Core &core = bench.core();
      core.record_execution();
      ASSERT_EQ(core.pc(), sim::kResetVector);
      uint32_t stack = bench.loaded().address("stack");

      std::vector<uint64_t> seen;
      bool lit = false;
      while (core.timer0_overflows() < toggles.back() + 10) {
        sim::RunResult run = core.run(64);
        ASSERT_EQ(run.stop, sim::Stop::CycleLimit) << sim::stop_name(run.stop) << " " << run.detail;
        ASSERT_LT(core.cycles(), (toggles.back() + 20) * kCyclesPerTick) << "the timer does not run";
        ASSERT_GE(core.fsr(1), stack);
        ASSERT_LT(core.fsr(1), stack + 64);
        bool now = (core.peek(sim::kLATB) & kLed) != 0;
        if (now != lit) {
          seen.push_back(core.timer0_overflows());
          EXPECT_EQ(core.port_b() & kLed, now ? kLed : 0u) << "the pin follows its latch";
          lit = now;
        }
      }
      EXPECT_EQ(seen, toggles);
      // Half a tick on the routine has returned to main's loop.
      ASSERT_EQ(core.run(kCyclesPerTick / 2).stop, sim::Stop::CycleLimit);
      EXPECT_TRUE(core.return_stack().size() == 1) << "main, called by the start-up, runs";
      EXPECT_EQ(core.peek(sim::kTRISB), 0xFE) << "only RB0 is an output";
      EXPECT_EQ(core.fsr(2), stack);
      EXPECT_NE(core.peek(sim::kINTCON) & sim::kGIE, 0) << "RETFIE enables interrupts again";
      EXPECT_TRUE(core.executed(sim::kHighVector));
      EXPECT_FALSE(core.interrupt_pending());
    }
}

} // namespace
