// Running the built krcod in a test's directory, for the end-to-end tests
// of the converter: the banner of a run that is not quiet, the run itself,
// and a fixture with a fresh directory for the outputs and one beside it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/version.h"
#include "run_program.h"

// The banner every run that is not quiet prints first.
inline std::string sign_on() { return std::string(Version::coff2cod()) + "\n" + Version::notice() + "\n"; }

// Runs krcod with `args` in `dir`.
inline RunResult run_krcod(const TempDir &dir, const std::vector<std::string> &args) {
  RunOptions options;
  options.cwd = dir.path();
  return run_program(bin_path("krcod"), args, options);
}

class KrcodRunTest : public ::testing::Test {
protected:
  // Runs krcod in the test's directory.
  RunResult krcod(const std::vector<std::string> &args) { return run_krcod(dir_, args); }

  // The names in the test's directory.
  std::vector<std::string> names() const { return dir_entries(dir_.path()); }

  TempDir dir_;
  TempDir aside_; // for what must not appear beside the outputs
};
