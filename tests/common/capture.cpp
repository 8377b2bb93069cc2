// Captures what the code under test writes to the standard output stream.
#include "capture.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "run_program.h"

StdoutCapture::StdoutCapture() {
  char tmpl[] = "/tmp/krstdout-XXXXXX";
  int fd = mkstemp(tmpl);
  if (fd < 0)
    std::abort();
  close(fd);
  path_ = tmpl;
  std::fflush(stdout);
  saved_fd_ = dup(1);
  fd = open(path_.c_str(), O_WRONLY | O_TRUNC | O_APPEND);
  if (fd < 0 || saved_fd_ < 0)
    std::abort();
  dup2(fd, 1);
  close(fd);
}

StdoutCapture::~StdoutCapture() {
  take();
  unlink(path_.c_str());
}

std::string StdoutCapture::take() {
  if (saved_fd_ >= 0) {
    std::fflush(stdout);
    dup2(saved_fd_, 1);
    close(saved_fd_);
    saved_fd_ = -1;
  }
  return read_file(path_);
}
