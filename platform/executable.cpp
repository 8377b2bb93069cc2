// The directory of the running program, where it finds the programs it
// starts and the device database: from /proc, else from how it was started.
#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As plat_record_program left them.
std::string s_argv0;
std::string s_own_name;
bool s_recorded = false;

} // namespace

void plat_record_program(const char *argv0, const char *own_name) {
  s_argv0 = argv0 ? argv0 : "";
  s_own_name = own_name ? own_name : "";
  s_recorded = true;
}

// The argv[0] and own file name in use: as recorded, else the C library's
// copy of argv[0] and its last component.
static void s_program(std::string &argv0, std::string &own_name) {
  if (s_recorded) {
    argv0 = s_argv0;
    own_name = s_own_name;
    return;
  }
  argv0 = program_invocation_name ? program_invocation_name : "";
  size_t slash = argv0.rfind('/');
  own_name = slash == std::string::npos ? argv0 : argv0.substr(slash + 1);
}

// The directory (with its '/') of the file `candidate`, resolved through its
// links, when that is a regular file this process may execute; else empty.
static std::string s_program_directory(const std::string &candidate) {
  char *resolved = realpath(candidate.c_str(), nullptr);
  if (!resolved)
    return std::string();
  std::string path = resolved;
  std::free(resolved);
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0)
    return std::string();
  return plat_split_path(path).dir;
}

std::string plat_find_executable_directory(const std::string &proc_exe, const std::string &argv0,
                                           const char *path, const std::string &own_name) {
  if (!proc_exe.empty())
    return plat_split_path(proc_exe).dir;
  if (own_name.empty() || own_name.find('/') != std::string::npos)
    return std::string();
  // argv[0] with a slash names the file that was started (against the
  // working directory, which the programs never change); its neighbours lie
  // beside it (krcc gives its compiler its own argv[0]).
  if (argv0.find('/') != std::string::npos) {
    char *resolved = realpath(argv0.c_str(), nullptr);
    if (resolved) {
      std::string dir = s_program_directory(plat_split_path(resolved).dir + own_name);
      std::free(resolved);
      if (!dir.empty())
        return dir;
    }
  }
  // An empty or relative entry of PATH names the working directory or one
  // below it, whose files may be anyone's: only absolute entries count.
  std::string entries = path ? path : "";
  size_t start = 0;
  while (start <= entries.size()) {
    size_t end = entries.find(':', start);
    if (end == std::string::npos)
      end = entries.size();
    std::string entry = entries.substr(start, end - start);
    if (!entry.empty() && entry[0] == '/') {
      std::string dir = s_program_directory(entry + "/" + own_name);
      if (!dir.empty())
        return dir;
    }
    start = end + 1;
  }
  return std::string();
}

std::string plat_executable_directory() {
  // Found once: every program a run starts, and its database, come from one
  // directory.
  static bool known = false;
  static std::string dir;
  if (known)
    return dir;
  std::string proc_exe(PATH_MAX, '\0');
  ssize_t n = readlink("/proc/self/exe", proc_exe.data(), proc_exe.size() - 1);
  proc_exe.resize(n > 0 ? static_cast<size_t>(n) : 0);
  std::string argv0, own_name;
  s_program(argv0, own_name);
  dir = plat_find_executable_directory(proc_exe, argv0, std::getenv("PATH"), own_name);
  known = true;
  return dir;
}

void plat_print_no_executable_directory() {
  std::string argv0, own_name;
  s_program(argv0, own_name);
  std::printf(
      "Error: cannot find the directory of %s: /proc/self/exe cannot be read, and neither its path '%s' nor "
      "PATH leads to it\n",
      own_name.c_str(), argv0.c_str());
  std::fflush(stdout);
}
