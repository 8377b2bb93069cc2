// Captures what the code under test writes to the standard output stream.
#pragma once

#include <string>

// Sends file descriptor 1 to an anonymous in-memory file from construction
// until take() or destruction. The file is in append mode so that a second
// stream opened on /dev/stdout writes after, not over, what stdout wrote;
// having no path, it costs no file-system work per capture.
class StdoutCapture {
public:
  StdoutCapture();
  ~StdoutCapture();
  StdoutCapture(const StdoutCapture &) = delete;
  StdoutCapture &operator=(const StdoutCapture &) = delete;
  // Restores the standard output and returns what was written meanwhile.
  std::string take();

private:
  int memory_fd_ = -1;
  int saved_fd_ = -1;
};
