// An output file of the converter that appears whole or not at all.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/outfile.h"

// Written to a private file beside its name and renamed onto the name only
// by commit; a failed step, a fatal report, the end of the process or a
// stop signal before that removes the private file and leaves the old file
// of the name as it was.
class OutputFile {
public:
  OutputFile() = default;
  // Discards an output that was not committed.
  ~OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  // Opens the output with the stdio `mode`; false, with errno set, when it
  // cannot be created.
  bool open(const std::string &name, const char *mode);
  // The stream to write to while the output is open; null otherwise.
  std::FILE *file() const { return cOut.file; }
  // Flushes, closes and renames the output into place; false when that or
  // an earlier write failed, the output then being discarded.
  bool commit();
  // Closes the output and removes its private file.
  void discard();
  // Removes every output this run committed: a run that ends with a failing
  // status leaves none of its outputs behind.
  static void removeCommitted();

private:
  // Links the output into, or out of, the outputs open now.
  void link();
  void unlink();
  // Discards every output open when the process ends without committing it.
  static void discardOpen();

  plat_output cOut;
  bool cLinked = false;
  OutputFile *cPrev = nullptr;
  OutputFile *cNext = nullptr;
  static OutputFile *cOpen;
  static std::vector<std::string> cCommitted;
};
