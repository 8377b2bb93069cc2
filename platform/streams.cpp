// The three standard descriptors at the start of a run.
#include "platform/platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void plat_reserve_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    // The lower descriptors are open, so the lowest free one is `fd`.
    int got = ::open("/dev/null", O_RDONLY);
    if (got >= 0 && got != fd)
      ::close(got);
  }
}

bool plat_streams_share_file(std::FILE *a, std::FILE *b) {
  struct stat sa, sb;
  if (::fstat(::fileno(a), &sa) != 0 || ::fstat(::fileno(b), &sb) != 0)
    return true;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
