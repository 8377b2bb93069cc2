// Compiles a C source with the extended-mode compiler for tests that run
// the generated code on the simulator.
#pragma once

#include <string>
#include <vector>

#include "run_program.h"

namespace sim {

struct Compilation {
  int status = -1;          // the compiler's exit status
  std::string output;       // its standard output (the diagnostics)
  std::string object_path;  // where the object file was asked for
  bool wrote_object = false;
  bool not_built = false;   // it stopped only because the code generator does not cover it yet
};

// Writes `text` as `name` into `dir`, compiles it there with krcc-extended
// and the extra `options`, asking for the object file `name` with ".o".
Compilation compile_c(const TempDir &dir, const std::string &name, const std::string &text,
                      const std::vector<std::string> &options = {});

}  // namespace sim
