// The traditional build's part of the code-generator fixture: it keeps no
// stack-usage list, so there is nothing to clear.
#include "fixture.h"

void fixture_mode_setup() {}
