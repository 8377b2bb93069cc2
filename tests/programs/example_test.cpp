// The bundled example (examples/blink.c) run on the bench as a part runs it:
// from the reset vector, with timer 0 counting and its interrupt raised by
// the bench's interrupt controller through the high-priority vector, and
// with the instruction set that its XINST setting chooses for its mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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
// turns the LED on after 100 overflows and off after 50 more, and so on,
// asking ticks_for, whose frame lies on the software stack, for the count.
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
      uint32_t ticks_for = bench.loaded().address("ticks_for");
      EXPECT_EQ(core.extended(), mode == sim::Mode::extended) << "the source's XINST setting";

      std::vector<uint64_t> seen;
      bool lit = false;
      // The calls of ticks_for, and the frame pointer values seen inside it.
      uint64_t calls = 0;
      size_t depth = 0; // the return stack's depth inside ticks_for; 0 outside
      std::set<uint32_t> frames;
      while (core.timer0_overflows() < toggles.back() + 10) {
        sim::RunResult run = core.run(1);
        if (depth == 0 && core.pc() == ticks_for)
          ++calls, depth = core.return_stack().size();
        else if (depth != 0 && core.return_stack().size() < depth)
          depth = 0;
        if (depth != 0)
          frames.insert(core.fsr(2));
        ASSERT_EQ(run.stop, sim::Stop::CycleLimit) << sim::stop_name(run.stop) << " " << run.detail;
        ASSERT_LT(core.cycles(), (toggles.back() + 20) * kCyclesPerTick) << "the timer does not run";
        if (core.cycles() >= 64) { // the start-up has set the stack pointer
          ASSERT_GE(core.fsr(1), stack);
          ASSERT_LT(core.fsr(1), stack + 64);
        }
        bool now = (core.peek(sim::kLATB) & kLed) != 0;
        if (now != lit) {
          seen.push_back(core.timer0_overflows());
          EXPECT_EQ(core.port_b() & kLed, now ? kLed : 0u) << "the pin follows its latch";
          lit = now;
        }
      }
      EXPECT_EQ(seen, toggles);
      EXPECT_GE(calls, toggles.back()) << "each overflow asks ticks_for";
      // Its frame pointer, set by its own entry, lies above the routine's
      // saved registers on the stack.
      EXPECT_TRUE(std::any_of(frames.begin(), frames.end(),
                              [&](uint32_t fsr2) { return fsr2 > stack && fsr2 < stack + 64; }));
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

// Built by krcc-extended with XINST = OFF, the part has no extended
// instructions: the run stops at the first one, before the LED is lit.
TEST(Example, TheExtendedExampleWithXinstOffStopsAtItsFirstExtendedInstruction) {
  std::string source = read_file(fixture_dir() + "/../examples/blink.c");
  const std::string on = "#pragma config XINST = ON";
  size_t at = source.find(on);
  ASSERT_NE(at, std::string::npos);
  source.replace(at, on.size(), "#pragma config XINST = OFF");
  TempDir dir;
  sim::Compilation c = sim::compile_c(dir, "blink.c", source, {"-p=QX5170"}, sim::Mode::extended);
  ASSERT_EQ(c.status, 0) << c.output;
  sim::ObjectBench bench(sim::load_options_for(sim::Mode::extended), 1, sim::Mode::extended);
  bench.load(c.object_path);
  sim::Core &core = bench.core();
  EXPECT_FALSE(core.extended());
  sim::RunResult run = core.run(200 * kCyclesPerTick);
  EXPECT_EQ(run.stop, sim::Stop::IllegalInstruction) << sim::stop_name(run.stop);
  EXPECT_NE(run.detail.find("XINST = OFF"), std::string::npos) << run.detail;
  EXPECT_EQ(core.port_b() & kLed, 0u);
}

} // namespace
