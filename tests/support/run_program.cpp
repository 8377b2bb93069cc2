// Runs a built program for end-to-end tests and captures what it wrote.
#include "run_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#ifndef KR_BIN_DIR
#error "KR_BIN_DIR must name the directory of the built programs"
#endif
#ifndef KR_LEAK_SUPPRESSIONS
#error "KR_LEAK_SUPPRESSIONS must name the leak checker's suppressions file"
#endif

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Adds `option` to the sanitizer option list in the variable `name`.
static void s_append_option(const char *name, const std::string &option) {
  const char *old = getenv(name);
  std::string value = old != nullptr && *old != '\0' ? std::string(old) + ":" + option : option;
  setenv(name, value.c_str(), 1);
}

std::string bin_path(const std::string &name) { return std::string(KR_BIN_DIR) + "/" + name; }

std::string fixture_dir() {
  const char *dir = std::getenv("KR_TEST_SOURCE_DIR");
  return dir != nullptr ? dir : KR_TEST_SOURCE_DIR_DEFAULT;
}

RunResult run_program(const std::string &program, const std::vector<std::string> &args,
                      const RunOptions &options) {
  namespace fs = std::filesystem;
  TempDir capture;
  std::string out_file = capture.file("stdout"), err_file = capture.file("stderr"),
              in_file = capture.file("stdin");
  write_file(in_file, options.input);

  RunResult result;
  // Whatever the test has buffered must not be written again by the child.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0)
    return result;
  if (pid == 0) {
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0)
      _exit(126);
    // In a sanitizer build the programs under test are checked for leaks
    // when they end: a leak ends the child with its own status, which no
    // expected status equals, so the test fails. What lives for the whole
    // run by design is listed in the suppressions.
    s_append_option("ASAN_OPTIONS", "detect_leaks=1");
    s_append_option("LSAN_OPTIONS", "exitcode=" + std::to_string(LEAK_EXIT_STATUS));
    s_append_option("LSAN_OPTIONS", "suppressions=" + std::string(KR_LEAK_SUPPRESSIONS));
    // The tests compare what the programs write: the list of suppressions
    // used is not theirs.
    s_append_option("LSAN_OPTIONS", "print_suppressions=0");
    for (const auto &[k, v] : options.env)
      setenv(k.c_str(), v.c_str(), 1);
    for (const auto &k : options.unset_env)
      unsetenv(k.c_str());
    if (!freopen(in_file.c_str(), "rb", stdin) || !freopen(out_file.c_str(), "wb", stdout) ||
        !freopen(err_file.c_str(), "wb", stderr))
      _exit(126);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const auto &a : args)
      argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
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
