// Outputs renamed into place when complete.
#include "converter/output.h"

#include <cstdlib>

OutputFile *OutputFile::cOpen = nullptr;

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string &name, const char *mode) {
  discard();
  if (!plat_output_open(cOut, name, mode))
    return false;
  link();
  return true;
}

bool OutputFile::commit() {
  unlink();
  return plat_output_commit(cOut);
}

void OutputFile::discard() {
  unlink();
  plat_output_discard(cOut);
}

// The first open output registers the clean-up at exit: an exit after a
// failed step or a fatal report leaves no unfinished output.
void OutputFile::link() {
  static bool registered = std::atexit(discardOpen) == 0;
  (void)registered;
  cNext = cOpen;
  cPrev = nullptr;
  if (cOpen)
    cOpen->cPrev = this;
  cOpen = this;
  cLinked = true;
}

void OutputFile::unlink() {
  if (!cLinked)
    return;
  if (cPrev)
    cPrev->cNext = cNext;
  else
    cOpen = cNext;
  if (cNext)
    cNext->cPrev = cPrev;
  cPrev = cNext = nullptr;
  cLinked = false;
}

void OutputFile::discardOpen() {
  while (cOpen)
    cOpen->discard();
}
