// Captures what the code under test writes to the standard output stream.
#include "capture.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// Swaps descriptor 1 for an in-memory file and back, flushing stdout before each swap so that
// buffered text lands on the side where it was printed.
StdoutCapture::StdoutCapture() {
  memory_fd_ = memfd_create("krstdout", MFD_CLOEXEC);
  if (memory_fd_ < 0 || fcntl(memory_fd_, F_SETFL, O_APPEND) < 0)
    std::abort();
  std::fflush(stdout);
  saved_fd_ = dup(1);
  if (saved_fd_ < 0 || dup2(memory_fd_, 1) < 0)
    std::abort();
}

StdoutCapture::~StdoutCapture() {
  take();
  close(memory_fd_);
}

std::string StdoutCapture::take() {
  // A later take(), or the destructor's, skips the restore and reads the same text again from
  // offset 0.
  if (saved_fd_ >= 0) {
    std::fflush(stdout);
    dup2(saved_fd_, 1);
    close(saved_fd_);
    saved_fd_ = -1;
  }
  std::string text;
  char buffer[4096];
  off_t at = 0;
  for (;;) {
    ssize_t n = pread(memory_fd_, buffer, sizeof buffer, at);
    if (n < 0)
      std::abort();
    if (n == 0)
      break;
    text.append(buffer, static_cast<size_t>(n));
    at += n;
  }
  return text;
}
