// Runs the compiler's option loop in the test process.
#include "option_loop.h"

#include "capture.h"
#include "common/cerror.h"
#include "driver/cmdline.h"
#include "options/options.h"
#include "symbols/type.h"

namespace {
// The build's default part, as the process starts with it.
const int s_initial_processor = processor;
} // namespace

// Restores the settings of a fresh process.
static void s_reset_settings() {
  processor = s_initial_processor;
  Part_Name.clear();
  processor_specified_on_cmdline = 0;
  generic_processor_flag = 1;
  memory_model = MEMORY_MODEL_SMALL;
  set_default_range(cfg_settings(), ROM_LOC, NEAR_RANGE);
  set_default_range(cfg_settings(), RAM_LOC, FAR_RANGE);
  reset_mode_settings();
  error_level = 2;
  procedural_abstraction_count = 4;
}

void OptionLoop::TearDown() { cmd_free(); }

OptionRun OptionLoop::parse(const std::vector<std::string> &args) {
  cmd_free();
  s_reset_settings();
  std::vector<const char *> argv = {"krcc-test"};
  for (const std::string &arg : args)
    argv.push_back(arg.c_str());
  StdoutCapture capture;
  EXPECT_EQ(cmd_init(static_cast<int>(argv.size()), argv.data()), 1);
  int result = cmd_parse_args();
  return {result, capture.take()};
}
