// Interrupts taken between any two instructions of a function.
#include "isr_sweep.h"

#include <string>

#include <gtest/gtest.h>

isr_image isr_snapshot(const sim::Core &core) {
  isr_image data(sim::Core::kDataSize);
  for (uint32_t a = 0; a < data.size(); ++a)
    data[a] = core.peek(a);
  return data;
}

void isr_load_image(sim::Core &core, const isr_image &data) {
  // The reset comes before the pokes, so the image has the last word on every data address.
  core.reset();
  for (uint32_t a = 0; a < data.size(); ++a)
    core.poke(a, data[a]);
}

// The first address that differs and is not ignored, or -1.
static long s_first_difference(const isr_image &a, const isr_image &b, uint32_t fsr1,
                               const isr_ignored &ignored) {
  // `b` is indexed by the size of `a`, so both images must be equally long, as two results of
  // `isr_snapshot` are.
  for (uint32_t x = 0; x < a.size(); ++x)
    if (a[x] != b[x] && !ignored(x, fsr1))
      return static_cast<long>(x);
  return -1;
}

// Steps until the return stack has `depth` entries; false on a stop or
// when it takes too long.
static bool s_run_to_depth(sim::Core &core, size_t depth, std::string &why) {
  // The step limit turns a routine that loops forever into a failure with a reason instead of a
  // hung test.
  for (int n = 0; n < 200000; ++n) {
    sim::RunResult r = core.step();
    if (r.stop != sim::Stop::Running) {
      why = std::string(sim::stop_name(r.stop)) + " at " + std::to_string(r.pc) + " " + r.detail;
      return false;
    }
    // The depth is tested only after a step, so at least one instruction runs even when the stack
    // already has `depth` entries.
    if (core.return_stack().size() == depth)
      return true;
  }
  why = "no return";
  return false;
}

void isr_sweep(sim::Core &core, const isr_image &start, uint32_t function, uint32_t vector, bool fast,
               const isr_ignored &ignored, const isr_ignored &ignored_after) {
  isr_load_image(core, start);
  // This entry is the function's return address; popping it empties the return stack, which is how
  // the loop below sees the end.
  core.push_return(0);
  core.set_pc(function);
  std::string why;
  size_t steps = 0;
  for (; steps < 10000 && !core.return_stack().empty(); ++steps) {
    sim::RunResult r = core.step();
    ASSERT_EQ(r.stop, sim::Stop::Running) << sim::stop_name(r.stop) << " " << r.detail;
  }
  ASSERT_TRUE(core.return_stack().empty());
  isr_image expected = isr_snapshot(core);
  uint32_t end_fsr1 = core.fsr(1);
  // With 3 steps, k is 0, 1 and 2: before the first instruction up to just before the final
  // return.
  for (size_t k = 0; k < steps; ++k) {
    SCOPED_TRACE("interrupt after " + std::to_string(k) + " instructions");
    isr_load_image(core, start);
    core.push_return(0);
    core.set_pc(function);
    // Results are not checked here because the same steps already ran without a stop in the first
    // run.
    for (size_t i = 0; i < k; ++i)
      core.step();
    // Only boundaries of the function itself: a routine it called (a
    // library trap) runs as one step.
    if (core.return_stack().size() != 1)
      continue;
    isr_image before = isr_snapshot(core);
    uint32_t pc = core.pc();
    ASSERT_TRUE(core.enter_interrupt(vector, fast));
    ASSERT_TRUE(s_run_to_depth(core, 1, why)) << why;
    ASSERT_EQ(core.pc(), pc);
    long at = s_first_difference(before, isr_snapshot(core), core.fsr(1), ignored);
    ASSERT_EQ(at, -1) << "data address 0x" << std::hex << at;
    // Depth 0 means the interrupted function itself has returned.
    ASSERT_TRUE(s_run_to_depth(core, 0, why)) << why;
    isr_image after = isr_snapshot(core);
    // `ignored_after` is null by default, and calling an empty std::function throws, so it is
    // tested first.
    at = s_first_difference(expected, after, end_fsr1, [&](uint32_t x, uint32_t fsr1) {
      return ignored(x, fsr1) || (ignored_after && ignored_after(x, fsr1));
    });
    ASSERT_EQ(at, -1) << "after the function, data address 0x" << std::hex << at << ": 0x"
                      << int(after[at < 0 ? 0 : at]) << " instead of 0x" << int(expected[at < 0 ? 0 : at]);
  }
}
