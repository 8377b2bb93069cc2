// Starting child programs with an argument vector and waiting for them.
#include "platform/platform.h"
#include "platform/signals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

static plat_spawn_failure s_failure_of(int err) {
  switch (err) {
  case ENOENT:
  case ENOTDIR:
    return PLAT_SPAWN_NOT_FOUND;
  case E2BIG:
    return PLAT_SPAWN_TOO_LONG;
  case ENOEXEC:
  case EACCES:
    return PLAT_SPAWN_NOT_EXECUTABLE;
  case ENOMEM:
    return PLAT_SPAWN_NO_MEMORY;
  case EINVAL:
    return PLAT_SPAWN_INVALID_MODE;
  default:
    return PLAT_SPAWN_OTHER;
  }
}

plat_spawn_result plat_spawn_wait(const std::string &program, const std::vector<std::string> &argv) {
  std::vector<char *> args;
  args.reserve(argv.size() + 1);
  for (const std::string &a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);

  plat_spawn_result result{PLAT_SPAWN_OK, 0, 0, 0};
  // A stop signal arriving before the child is known is held back, then
  // passed on to it; the child starts with the mask this process had.
  sigset_t old_mask = plat_block_stop_signals();
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &old_mask);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  pid_t pid;
  int err = posix_spawn(&pid, program.c_str(), nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (err == 0)
    plat_signals_set_child(pid);
  plat_restore_signal_mask(old_mask);
  if (err != 0) {
    result.failure = s_failure_of(err);
    result.error_number = err;
    return result;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      plat_signals_set_child(0);
      result.failure = PLAT_SPAWN_OTHER;
      result.error_number = errno;
      return result;
    }
  }
  plat_signals_set_child(0);
  plat_signals_finish_pending();
  if (WIFEXITED(status))
    result.exit_status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) {
    result.signal_number = WTERMSIG(status);
    result.exit_status = 128 + result.signal_number;
  }
  return result;
}

void plat_print_spawn_failure(const std::string &program, const plat_spawn_result &result) {
  std::printf("Error executing %s.  ", program.c_str());
  switch (result.failure) {
  case PLAT_SPAWN_NOT_FOUND:
    std::printf("File or path is not found\n");
    break;
  case PLAT_SPAWN_TOO_LONG:
    std::printf("Argument list exceeds 1024 bytes\n");
    break;
  case PLAT_SPAWN_NOT_EXECUTABLE:
    std::printf("Specified file is not executable or has invalid executable-file format\n");
    break;
  case PLAT_SPAWN_NO_MEMORY:
    std::printf("Not enough memory is available to execute new process\n");
    break;
  case PLAT_SPAWN_INVALID_MODE:
    std::printf("'mode' argument is invalid\n");
    break;
  default:
    std::printf("Unknown error [errno = %d]\n", result.error_number);
    break;
  }
  std::fflush(stdout);
}

void plat_print_child_signal(const std::string &program, const plat_spawn_result &result,
                             const std::string &doing) {
  std::printf("Error: %s was ended by signal %d (%s)%s%s\n", program.c_str(), result.signal_number,
              strsignal(result.signal_number), doing.empty() ? "" : " while ", doing.c_str());
  std::fflush(stdout);
}
