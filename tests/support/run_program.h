// Runs a built program for end-to-end tests and captures what it wrote.
#pragma once

#include <map>
#include <string>
#include <vector>

// Status of a child of a sanitizer build whose leak check found a leak.
constexpr int LEAK_EXIT_STATUS = 86;

struct RunResult {
  int status = -1; // exit status; 128 + signal when killed; -1 when it did not start
  std::string out; // standard output
  std::string err; // standard error
};

struct RunOptions {
  std::string cwd;                        // working directory; empty: unchanged
  std::map<std::string, std::string> env; // variables set for the child
  std::vector<std::string> unset_env;     // variables removed for the child
  std::string input;                      // text given on standard input
  // When not 0, a child still running after this many seconds is ended by
  // SIGALRM (status 128 + 14), so that a hang fails the test.
  unsigned timeout_seconds = 0;
  // When not 0, the child's address space is limited to this many bytes.
  unsigned long address_space_limit = 0;
};

// The environment ("NAME=value" lines) a program under test is started
// with: this process's, with the sanitizers' leak check on, and the
// options' variables set and removed.
std::vector<std::string> child_environment(const RunOptions &options = {});

// Runs `program` (a path) with `args` (not including argv[0]).
RunResult run_program(const std::string &program, const std::vector<std::string> &args,
                      const RunOptions &options = {});

// Path of a built program in the shared output directory.
std::string bin_path(const std::string &name);

// Directory of the test fixtures (tests/ of the source tree).
std::string fixture_dir();

// A fresh empty directory for one test, removed with the object.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }
  void write(const std::string &name, const std::string &text) const;
  std::string read(const std::string &name) const;
  bool exists(const std::string &name) const;

private:
  std::string path_;
};

// Whole contents of a file; empty when it cannot be read.
std::string read_file(const std::string &path);
// The names of the entries of the directory `path`, sorted, without "."
// and ".."; none when it cannot be read.
std::vector<std::string> dir_entries(const std::string &path);
void write_file(const std::string &path, const std::string &text);

// The arguments joined by blanks, for failure messages.
std::string joined(const std::vector<std::string> &args);
// True when `text` holds `part`.
bool has(const std::string &text, const std::string &part);
// How often `part` occurs in `text` (occurrences may overlap).
int occurrences(const std::string &text, const std::string &part);

// A clean source that keeps a compiler at work for a good part of a second
// (40 functions of 240 assignments), for tests that act while it runs.
std::string slow_source();
