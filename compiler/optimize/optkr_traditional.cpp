// The assembly optimizer in the traditional build: its variants are not
// written yet, so the entry point stops the run with an internal fatal
// error; no run ends as a success without its object file.
#include "common/cerror.h"
#include "driver/optkr.h"

// Stops the compilation: the traditional build cannot optimize yet.
void optimize_assembly() { post_error(100, "the traditional build's optimizer variants are missing"); }
