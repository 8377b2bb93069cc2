// Starting krcod with a standard output of the test's choice.
#include "krcod_child.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_program.h"

pid_t start_krcod(const std::vector<std::string> &args, const std::string &cwd, int out_fd,
                  const std::string &err_path, unsigned open_files) {
  // Everything is made before the fork: the child only makes
  // async-signal-safe calls. A sanitizer build checks for leaks as
  // run_program's children do.
  std::vector<std::string> env_lines = child_environment();
  std::vector<char *> envp;
  for (std::string &line : env_lines)
    envp.push_back(line.data());
  envp.push_back(nullptr);
  std::string program = bin_path("krcod");
  std::vector<char *> argv{program.data()};
  std::vector<std::string> copies(args);
  for (std::string &a : copies)
    argv.push_back(a.data());
  argv.push_back(nullptr);

  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid != 0)
    return pid;
  int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (chdir(cwd.c_str()) != 0 || err < 0 || dup2(out_fd, 1) < 0 || dup2(err, 2) < 0)
    _exit(126);
  // Only the three standard streams go on, so that a descriptor limit
  // counts krcod's own files whatever the test's runner left open.
  close_range(3, ~0u, 0);
  if (open_files != 0) {
    rlimit limit = {open_files, open_files};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
      _exit(126);
  }
  execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

int wait_child(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid)
    return -1;
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}
