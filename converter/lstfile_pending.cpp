// Stand-in for the listing writer until it is built: a run that asks for a
// listing fails with an error instead of ending without one.
#include "converter/coff2cod.h"

#include "converter/error.h"

// Reports that the listing cannot be written yet.
bool Coff2Cod::createListFile(Coff &coff) {
  (void)coff;
  Error::report(Error::ERROR, "Coff2Cod::createListFile()", "listing not built yet", false);
  return false;
}
