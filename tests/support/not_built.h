// Recognises the stop of a compilation that needs a piece of the code
// generator not built yet, so that end-to-end tests of the earlier stages
// can accept it beside a clean compilation and stay strict about the rest.
#pragma once

#include <string>

#include "run_program.h"

// Whether `line` (without its newline) is the stop's diagnostic:
// "<file>:<line>:Fatal [100] -internal- <piece> is not built yet", the piece
// being "code generation for rule N (<rule text>)" or "instruction
// selection for the statement's operators".
bool is_not_built_line(const std::string &line);

// Whether the run ended only because of that stop: exit status
// `stop_status` (1 from the compiler, 3 from the shell), the stop's line
// once on the standard output, and no other error, fatal or internal error
// reported.
bool stopped_not_built(const RunResult &r, int stop_status = 1);

// Whether the run compiled (status 0) or ended only because of that stop.
bool compiled_or_not_built(const RunResult &r, int stop_status = 1);

// The standard output as a clean compilation would have written it when the
// run ended only because of that stop: without the stop's line, and with
// the error count of an "Errors:" summary line after it lowered by the
// stop's one error. Any other run's output comes back unchanged.
std::string without_not_built(const RunResult &r, int stop_status = 1);
