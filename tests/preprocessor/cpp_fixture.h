// Runs krcpp on small files in a fresh directory for the end-to-end tests.
#pragma once

#include <string>
#include <vector>

#include "run_program.h"

struct CppResult {
  int status = -1;
  std::string out; // standard output: the preprocessed text and diagnostics
  std::string err; // standard error
  bool has_error_file = false;
  std::string error_file;
  std::string text; // the output file of preprocess()
};

// A directory with the files of one test and the runs of krcpp in it.
class CppDir {
public:
  // Writes a file, making the directories of its name.
  void write(const std::string &name, const std::string &text) const;
  std::string read(const std::string &name) const { return dir_.read(name); }
  bool exists(const std::string &name) const { return dir_.exists(name); }
  const std::string &path() const { return dir_.path(); }
  // Absolute name of a file of the directory, as diagnostics print it.
  std::string abs(const std::string &name) const { return dir_.file(name); }

  // Runs krcpp in the directory with `args` (the error file "t.err" is added
  // unless `with_error_file` is false) and `input` on the standard input.
  CppResult run(std::vector<std::string> args, const std::string &input = "", bool with_error_file = true,
                const RunOptions &extra = {}) const;

private:
  TempDir dir_;
};

// Preprocesses `source` written as t.c into the output file t.i.
CppResult preprocess(const std::string &source, std::vector<std::string> args = {});

// The output without its "#line" marker lines.
std::string strip_markers(const std::string &out);

// The lines of a text that are "#line" markers.
std::vector<std::string> markers(const std::string &out);
