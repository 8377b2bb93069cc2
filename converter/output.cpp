// Outputs renamed into place when complete.
#include "converter/output.h"

#include <cstdlib>
#include <utility>

#include "platform/platform.h"

OutputFile *OutputFile::cOpen = nullptr;
std::vector<std::string> OutputFile::cCommitted;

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
  // An output written in place (a device) has nothing to take back.
  bool renamed = !cOut.temp.empty();
  std::string name = cOut.name;
  // The room to note the output is made before it is in place, so that
  // one in place is always noted for removal.
  cCommitted.reserve(cCommitted.size() + 1);
  if (!plat_output_commit(cOut))
    return false;
  if (renamed)
    cCommitted.push_back(std::move(name));
  return true;
}

void OutputFile::removeCommitted() {
  for (const std::string &name : cCommitted)
    plat_output_remove(name);
  cCommitted.clear();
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
