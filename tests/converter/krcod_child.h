// Starts krcod as a child whose standard output the test chooses (a full
// device, a pipe nobody reads) and waits for it, for the end-to-end tests
// that run_program cannot express.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Starts krcod with `args` in `cwd`, its standard output on `out_fd` and
// its standard error into the file `err_path`, with at most `open_files`
// file descriptors when that is not 0; the child's id, -1 when it cannot
// be started.
pid_t start_krcod(const std::vector<std::string> &args, const std::string &cwd, int out_fd,
                  const std::string &err_path, unsigned open_files = 0);

// Waits for a child: its exit status, 128 + signal when a signal ended it,
// -1 when it cannot be waited for.
int wait_child(pid_t pid);
