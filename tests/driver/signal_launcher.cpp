// Test helper: starts a program with the signal state a caller may leave it,
// which survives exec:
//   signal_launcher [--ignore-sigchld] [--block-sigterm] PROGRAM ARGS...
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv) {
  int i = 1;
  sigset_t block;
  sigemptyset(&block);
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--ignore-sigchld") == 0) {
      std::signal(SIGCHLD, SIG_IGN);
    } else if (std::strcmp(argv[i], "--block-sigterm") == 0) {
      sigaddset(&block, SIGTERM);
    } else {
      std::fprintf(stderr, "signal_launcher: unknown option %s\n", argv[i]);
      return 126;
    }
  }
  if (i >= argc)
    return 126;
  sigprocmask(SIG_BLOCK, &block, nullptr);
  execv(argv[i], argv + i);
  std::perror(argv[i]);
  return 127;
}
