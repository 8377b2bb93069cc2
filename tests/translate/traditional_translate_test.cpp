// krcc-traditional's translation end to end: the storage classes, parameter
// aliases, frames and default ranges of the traditional build seen in the
// -l declaration lines, the -x statement trees and the diagnostics. A run
// without errors ends at the code generator's stand-in.
#include <string>
#include <vector>

#include "compile_run.h"
#include "run_program.h"
#include "gtest/gtest.h"

namespace {

// The stand-in's line that ends a translation without errors.
const char *const kCodegenStop =
    "Fatal [100] -internal- the traditional build's code generation is missing (no matcher of "
    "the traditional grammar)\n";

// Whether the run translated without an error and stopped at the code
// generator's stand-in: status 1, the stand-in's line once, no other error.
bool s_translated(const RunResult &r) {
  int errors = count_message(r.out, 100);
  return r.status == 1 && errors == 1 && r.out.find(kCodegenStop) != std::string::npos &&
         r.out.find("Error [") == std::string::npos;
}

// How often a text appears in another.
int s_occurrences(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

} // namespace
