// Runs a built program for end-to-end tests and captures what it wrote.
#include "run_program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef KR_BIN_DIR
#error "KR_BIN_DIR must name the directory of the built programs"
#endif
#ifndef KR_LEAK_SUPPRESSIONS
#error "KR_LEAK_SUPPRESSIONS must name the leak checker's suppressions file"
#endif

std::vector<std::string> dir_entries(const std::string &path) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto &entry : std::filesystem::directory_iterator(path, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string slow_source() {
  std::string text = "int a, b, c, d;\n";
  for (int f = 0; f < 40; ++f) {
    text += "void f" + std::to_string(f) + "(void) {\n";
    for (int i = 0; i < 120; ++i)
      text += "  a = b; c = d;\n";
    text += "}\n";
  }
  return text;
}

void write_file(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Adds `option` to the sanitizer option list in the variable `name`.
static void s_append_option(std::map<std::string, std::string> &env, const char *name,
                            const std::string &option) {
  auto found = env.find(name);
  if (found == env.end() || found->second.empty())
    env[name] = option;
  else
    found->second += ":" + option;
}

// KR_TEST_PROGRAM_DIR runs the end-to-end tests on other builds of the
// programs (those of an older version, to show that a test catches its fault).
std::string bin_path(const std::string &name) {
  const char *dir = std::getenv("KR_TEST_PROGRAM_DIR");
  return std::string(dir != nullptr && *dir != '\0' ? dir : KR_BIN_DIR) + "/" + name;
}

std::string fixture_dir() {
  const char *dir = std::getenv("KR_TEST_SOURCE_DIR");
  return dir != nullptr ? dir : KR_TEST_SOURCE_DIR_DEFAULT;
}

std::vector<std::string> child_environment(const RunOptions &options) {
  std::map<std::string, std::string> env;
  for (char **e = environ; *e != nullptr; ++e) {
    const char *eq = std::strchr(*e, '=');
    if (eq != nullptr)
      env.emplace(std::string(*e, static_cast<size_t>(eq - *e)), std::string(eq + 1));
  }
  // In a sanitizer build the programs under test are checked for leaks
  // when they end: a leak ends the child with its own status, which no
  // expected status equals, so the test fails. What lives for the whole
  // run by design is listed in the suppressions.
  s_append_option(env, "ASAN_OPTIONS", "detect_leaks=1");
  s_append_option(env, "LSAN_OPTIONS", "exitcode=" + std::to_string(LEAK_EXIT_STATUS));
  s_append_option(env, "LSAN_OPTIONS", "suppressions=" + std::string(KR_LEAK_SUPPRESSIONS));
  // The tests compare what the programs write: the list of suppressions
  // used is not theirs.
  s_append_option(env, "LSAN_OPTIONS", "print_suppressions=0");
  for (const auto &[k, v] : options.env)
    env[k] = v;
  for (const auto &k : options.unset_env)
    env.erase(k);
  std::vector<std::string> env_lines;
  for (const auto &[k, v] : env)
    env_lines.push_back(k + "=" + v);
  return env_lines;
}

RunResult run_program(const std::string &program, const std::vector<std::string> &args,
                      const RunOptions &options) {
  namespace fs = std::filesystem;
  TempDir capture;
  std::string out_file = capture.file("stdout"), err_file = capture.file("stderr"),
              in_file = capture.file("stdin");
  write_file(in_file, options.input);

  RunResult result;
  // Everything the child needs is made before the fork: tests start programs
  // from several threads at once, and a forked child of a threaded process
  // may only make async-signal-safe calls (an allocation can deadlock on a
  // lock another thread held at the fork, as it does under the sanitizers).
  std::vector<std::string> env_lines = child_environment(options);
  std::vector<char *> envp;
  for (std::string &line : env_lines)
    envp.push_back(line.data());
  envp.push_back(nullptr);
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(program.c_str()));
  for (const auto &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);

  // Whatever the test has buffered must not be written again by the child.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0)
    return result;
  if (pid == 0) {
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0)
      _exit(126);
    int in = open(in_file.c_str(), O_RDONLY);
    int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
      _exit(126);
    close(in);
    close(out);
    close(err);
    // The alarm survives the exec and ends the program if it hangs.
    if (options.timeout_seconds > 0)
      alarm(options.timeout_seconds);
    if (options.address_space_limit > 0) {
      rlimit limit = {options.address_space_limit, options.address_space_limit};
      if (setrlimit(RLIMIT_AS, &limit) != 0)
        _exit(126);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status))
    result.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.status = 128 + WTERMSIG(status);
  result.out = read_file(out_file);
  result.err = read_file(err_file);
  return result;
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "krtest-XXXXXX").string();
  char *made = mkdtemp(tmpl.data());
  path_ = made != nullptr ? made : "";
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty())
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string &name, const std::string &text) const { write_file(file(name), text); }
std::string TempDir::read(const std::string &name) const { return read_file(file(name)); }
bool TempDir::exists(const std::string &name) const { return std::filesystem::exists(file(name)); }

std::string joined(const std::vector<std::string> &args) {
  std::string text;
  for (const std::string &arg : args)
    text += arg + " ";
  return text;
}

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

int occurrences(const std::string &text, const std::string &part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}
