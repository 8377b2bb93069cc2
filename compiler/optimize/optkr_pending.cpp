// The passes not written yet: each entry point leaves the code as it is and
// reports no change, so the loop runs as if the pass were turned off.
#include "optimize/optkr_passes.h"

int perform_procedural_abstraction(symbol_t *, ocode *) { return 0; }
