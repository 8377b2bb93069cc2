// Starting child programs with an argument vector and waiting for them.
#include "platform/platform.h"
#include "platform/signals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Sends the start's errno (an exec that failed) through the pipe and ends
// the child; only async-signal-safe calls.
[[noreturn]] static void s_child_fail(int report) {
  int err = errno;
  ssize_t written = write(report, &err, sizeof err);
  (void)written;
  _exit(127);
}

// The child between fork and exec (only async-signal-safe calls). It ends
// with its parent: a parent killed outright (SIGKILL) cannot pass a signal
// on, and a compiler left running would still write its outputs after the
// run was reported ended. SIGTERM lets the child remove its private files;
// a child that would ignore it (SIGTERM ignored by whoever started the
// parent stays ignored across exec) gets SIGKILL. The child starts with the
// parent's signal mask but the death signal unblocked: blocked, as whoever
// started the parent may leave SIGTERM, it would stay pending and the
// child would outlive a parent killed outright.
[[noreturn]] static void s_start_child(pid_t parent, int report, const char *program, char *const *args,
                                       const sigset_t &mask) {
  struct sigaction term;
  int death_signal = sigaction(SIGTERM, nullptr, &term) == 0 && term.sa_handler == SIG_IGN ? SIGKILL : SIGTERM;
  if (prctl(PR_SET_PDEATHSIG, death_signal) != 0)
    s_child_fail(report);
  // The parent may have ended before the signal was asked for.
  if (getppid() != parent)
    _exit(127);
  // The parent's handlers would remove the parent's files: a stop signal
  // that reaches the child before exec ends it plainly.
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction current;
    if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler != SIG_IGN && current.sa_handler != SIG_DFL)
      signal(sig, SIG_DFL);
  }
  sigset_t child_mask = mask;
  sigdelset(&child_mask, death_signal);
  sigprocmask(SIG_SETMASK, &child_mask, nullptr);
  execve(program, args, environ);
  s_child_fail(report);
}

// Starts the child; 0 with its pid, else the errno of the failed start.
// The pipe, closed on exec, carries the errno of an exec that failed.
static int s_fork_exec(const std::string &program, char *const *args, const sigset_t &mask, pid_t &pid) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0)
    return errno;
  pid_t parent = getpid();
  pid = fork();
  if (pid < 0) {
    int err = errno;
    close(report[0]);
    close(report[1]);
    return err;
  }
  if (pid == 0)
    s_start_child(parent, report[1], program.c_str(), args, mask);
  close(report[1]);
  int err = 0;
  ssize_t n;
  while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (n <= 0)
    return 0;
  if (n != static_cast<ssize_t>(sizeof err))
    err = EIO;
  // The child that could not start is reaped here.
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  return err;
}

plat_spawn_result plat_spawn_wait(const std::string &program, const std::vector<std::string> &argv) {
  std::vector<char *> args;
  args.reserve(argv.size() + 1);
  for (const std::string &a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);

  plat_spawn_result result{PLAT_SPAWN_OK, 0, 0, 0};
  // With SIGCHLD ignored (which whoever started this process may leave, as
  // it survives exec) the kernel reaps the child itself and waitpid finds
  // none: the child is waited for with the default.
  struct sigaction child_default;
  std::memset(&child_default, 0, sizeof child_default);
  child_default.sa_handler = SIG_DFL;
  sigemptyset(&child_default.sa_mask);
  sigaction(SIGCHLD, &child_default, nullptr);
  // A stop signal arriving before the child is known is held back, then
  // passed on to it; the child starts with the mask this process had.
  sigset_t old_mask = plat_block_stop_signals();
  pid_t pid = 0;
  int err = s_fork_exec(program, args.data(), old_mask, pid);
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
    // A reason the system knows (too many open files, say) is named.
    if (result.error_number != 0 && strerrorname_np(result.error_number) != nullptr)
      std::printf("%s\n", std::strerror(result.error_number));
    else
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
