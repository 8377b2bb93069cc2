// Captures what the code under test writes to the standard output stream.
#pragma once

#include <string>

// Sends file descriptor 1 to a file from construction until take() or
// destruction; the file is opened for appending so that a second stream
// opened on /dev/stdout writes after, not over, what stdout wrote.
class StdoutCapture {
public:
  StdoutCapture();
  ~StdoutCapture();
  StdoutCapture(const StdoutCapture &) = delete;
  StdoutCapture &operator=(const StdoutCapture &) = delete;
  // Restores the standard output and returns what was written meanwhile.
  std::string take();

private:
  std::string path_;
  int saved_fd_ = -1;
};
