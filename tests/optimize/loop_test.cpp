// The per-function loop and the section driver: iterations while a step
// reports a change (at most ten), the option flags, functions with in-line
// assembly, the calls of procedural abstraction and the block dump.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "codegen/olayer.h"
#include "driver/cmdline.h"
#include "optimize/optkr.h"
#include "opt_fixture.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_loop.h"
#include "options/options.h"

namespace {

int g_calls = 0;
int g_reports = 0; // changes still to report

// A step that counts its calls and reports a change while g_reports lasts
// (always when it is negative).
int s_counting_step(basic_block *, int32_t *, const kr_options &) {
  g_calls++;
  if (g_reports < 0)
    return 1;
  if (g_reports == 0)
    return 0;
  g_reports--;
  return 1;
}

// Procedural abstraction that counts its calls and reports a change while
// g_reports lasts.
int s_counting_abstraction(symbol_t *, ocode *, const kr_options &) {
  return s_counting_step(nullptr, nullptr, cfg_current());
}

class LoopTest : public OptTest {
protected:
  void SetUp() override {
    OptTest::SetUp();
    g_calls = 0;
    g_reports = 0;
    for (step_ = opt_block_steps; step_->name; step_++)
      if (std::string(step_->name) == "copy propagation")
        break;
    ASSERT_NE(step_->name, nullptr);
    saved_run_ = step_->run;
    step_->run = s_counting_step;
    saved_abstraction_ = opt_procedural_abstraction;
    opt_procedural_abstraction = s_counting_abstraction;
  }
  void TearDown() override {
    step_->run = saved_run_;
    opt_procedural_abstraction = saved_abstraction_;
    OptTest::TearDown();
  }
  ocode *small_function(const char *name, bool has_asm = false) {
    return function(name, {op(ikr_MOVLW(1)), op(ikr_MOVWF(a_, 0)), op(ikr_RETURN(0))}, has_asm);
  }

  opt_block_step *step_ = nullptr;
  int (*saved_run_)(basic_block *, int32_t *, const kr_options &) = nullptr;
  int (*saved_abstraction_)(symbol_t *, ocode *, const kr_options &) = nullptr;
};

TEST_F(LoopTest, AFunctionIsIteratedWhileAStepReportsAChangeAndAtMostTenTimes) {
  struct Case {
    int reports;
    int iterations;
  } cases[] = {{0, 1}, {1, 2}, {3, 4}, {9, 10}, {-1, 10}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.reports);
    g_calls = 0;
    g_reports = k.reports;
    ocode *first = small_function("f");
    first->prev = nullptr; // the loop works on a function cut loose
    EXPECT_EQ(s_optimize_function(first, cfg_current()), k.iterations);
    EXPECT_EQ(g_calls, k.iterations);
  }
}

TEST_F(LoopTest, AStepRunsOnlyUnderItsFlag) {
  do_copy_propagation = 0;
  do_procedural_abstraction = 0;
  g_reports = -1;
  small_function("f");
  optimize_assembly(cfg_current());
  EXPECT_EQ(g_calls, 0);
}

TEST_F(LoopTest, AFunctionWithInLineAssemblyIsNotOptimised) {
  g_reports = -1;
  small_function("f", true);
  small_function("g");
  small_function("h", true);
  do_procedural_abstraction = 0;
  optimize_assembly(cfg_current());
  EXPECT_EQ(g_calls, 10); // g only
}

TEST_F(LoopTest, WithoutOptimisationNoStepRuns) {
  global_optimize_flag = 0;
  g_reports = -1;
  small_function("f");
  optimize_assembly(cfg_current());
  EXPECT_EQ(g_calls, 0);
}

TEST_F(LoopTest, ProceduralAbstractionIsCalledUpToItsCount) {
  struct Case {
    int enabled;
    int count;
    int reports;
    int calls;
  } cases[] = {
      {1, 0, -1, 0}, {1, 4, -1, 4}, {1, 4, 0, 1}, {1, 4, 2, 3}, {1, 1, -1, 1}, {0, 4, -1, 0},
  };
  do_copy_propagation = 0;
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << k.enabled << " " << k.count << " " << k.reports);
    reset_symbols();
    small_function("f");
    small_function("g");
    do_procedural_abstraction = k.enabled;
    procedural_abstraction_count = k.count;
    g_calls = 0;
    g_reports = k.reports;
    optimize_assembly(cfg_current());
    EXPECT_EQ(g_calls, k.calls);
  }
}

TEST_F(LoopTest, TheBlockDumpIsPrintedOnceAnIterationWithNumbersCountingOn) {
  dump_assembly_level_basic_blocks = 1;
  do_procedural_abstraction = 0;
  g_reports = 1;
  ocode *first = small_function("f");
  first->prev = nullptr;
  StdoutCapture capture;
  EXPECT_EQ(s_optimize_function(first, cfg_current()), 2);
  // Each build numbers begin, first instruction, after-return and end, and
  // uses up one more number for the end met again: four numbers, and the
  // second build of each iteration takes the next four.
  // The dump of one build whose blocks are numbered from n.
  auto dump = [](int n) {
    std::string a = std::to_string(n), b = std::to_string(n + 1), c = std::to_string(n + 2);
    return "\n\n++++++++++ Dump of assembly level basic blocks\n"
           "\nBLOCK #" +
           a + ":\n    predecessors: none\n\n    successors: #" + b +
           "\n(   1): OC_BFUNCT: f\n"
           "\nBLOCK #" +
           b + ":\n    predecessors: #" + a + "\n\n    successors: #" + c +
           "\n"
           "(   1): movlw 1\n(   1): movwf a, 0\n(   1): return 0\n"
           "\nBLOCK #" +
           c + ":\n    predecessors: #" + b +
           "\n\n    successors: none\n(   1): OC_EFUNCT: f\n"
           "\n++++++++++ end of assembly level basic block dump\n";
  };
  EXPECT_EQ(trim_lines(capture.take()), dump(1) + dump(9));
}

TEST_F(LoopTest, CodeOutsideEveryFunctionIsAnInternalError) {
  small_function("f");
  section_t *scn = code_section();
  scn->code = objAppend(scn->code, op(ikr_MOVLW(1)));
  EXPECT_DEATH(optimize_assembly(cfg_current()), "Internal compiler error");
}

TEST_F(LoopTest, MarkersBetweenAndInsideFunctionsAreDropped) {
  do_copy_propagation = 0;
  section_t *scn = code_section();
  scn->code = objNop(1, "t.c");
  small_function("f");
  scn->code = objAppend(scn->code, objNop(1, "t.c"));
  function("g", {objPushTemps(1, "t.c"), op(ikr_MOVLW(2)), objPopTemps(1, "t.c"), op(ikr_RETURN(0))});
  optimize_assembly(cfg_current());
  // With the markers gone, g's constant and return meet and join.
  EXPECT_EQ(printed(scn->code),
            (std::vector<std::string>{"(   1): OC_BFUNCT: f", "(   1): movlw 1", "(   1): movwf a, 0",
                                      "(   1): return 0", "(   1): OC_EFUNCT: f", "(   1): OC_BFUNCT: g",
                                      "(   1): retlw 2", "(   1): OC_EFUNCT: g"}));
}

} // namespace
