// Runs the compiler's option loop in the test process: one command line at a
// time, from the settings a fresh process starts with.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "run_program.h"

// What one run of the option loop gave: its result (1 go on, 0 error, -1
// help) and what it wrote to the standard output.
struct OptionRun {
  int result;
  std::string out;
};

// Runs each command line from the settings of a fresh process and frees the
// option context after the test.
class OptionLoop : public ::testing::Test {
protected:
  void TearDown() override;
  // Restores the settings, then runs cmd_init and cmd_parse_args over `args`
  // (after the program name).
  OptionRun parse(const std::vector<std::string> &args);
};

// Restores the settings that only one build has; each build's test file
// defines it.
void reset_mode_settings();
