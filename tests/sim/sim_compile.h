// Compiles a C source with the compiler of either mode for tests that run
// the generated code on the simulator.
#pragma once

#include <string>
#include <vector>

#include "run_program.h"
#include "sim_core.h"

namespace sim {

struct Compilation {
  int status = -1;         // the compiler's exit status
  std::string output;      // its standard output (the diagnostics)
  std::string object_path; // where the object file was asked for
  bool wrote_object = false;
};

// Writes `text` as `name` into `dir`, compiles it there with the compiler
// of `mode` and the extra `options`, asking for the object file `name` with
// ".o".
Compilation compile_c(const TempDir &dir, const std::string &name, const std::string &text,
                      const std::vector<std::string> &options = {}, Mode mode = Mode::extended);

// The compiler program of `mode`.
const char *compiler_of(Mode mode);

// With the environment variable KR_SWEEP_RECORD naming a folder, every
// program compile_c compiles there is kept in it for the rule coverage
// report: RECORD.c the source, RECORD.args the compiler, the source's name
// and the options one a line. An object bench that loads the object adds
// to RECORD.lines the source lines of which an instruction ran. The record
// (its path without extension) kept for an object file, or "" when none is.
std::string sweep_record_of(const std::string &object_path);

} // namespace sim
