// Test helper, run as another user of a shared folder: exchanges two names
// in the folder (renameat2 with RENAME_EXCHANGE) as fast as it can until
// SIGTERM, then writes the number of exchanges made.
//   name_swapper FOLDER NAME OTHER
// (A C++ source, so that the output comparison, which compiles every C file
// under tests/ as a fixture, does not take this host program for one.)
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

static volatile sig_atomic_t s_stop = 0;

static void s_on_term(int) { s_stop = 1; }

int main(int argc, char **argv) {
  if (argc != 4)
    return 2;
  int dir = open(argv[1], O_PATH | O_DIRECTORY);
  if (dir < 0) {
    perror(argv[1]);
    return 1;
  }
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = s_on_term;
  sigaction(SIGTERM, &action, nullptr);
  unsigned long long swaps = 0, failed = 0;
  while (!s_stop) {
    if (syscall(SYS_renameat2, dir, argv[2], dir, argv[3], RENAME_EXCHANGE) == 0)
      ++swaps;
    else
      ++failed;
  }
  printf("%llu %llu\n", swaps, failed);
  return 0;
}
