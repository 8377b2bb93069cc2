// Runs krcpp on small files in a fresh directory for the end-to-end tests.
#include "cpp_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

// Gives each test its own directory, where files are written first, krcpp is run on them and its
// output is read back. preprocess() wraps that sequence for a single source, and strip_markers()
// and markers() split an output into its text and its "#line" lines.
void CppDir::write(const std::string &name, const std::string &text) const {
  std::filesystem::create_directories(std::filesystem::path(dir_.file(name)).parent_path());
  dir_.write(name, text);
}

CppResult CppDir::run(std::vector<std::string> args, const std::string &input, bool with_error_file,
                      const RunOptions &extra) const {
  if (with_error_file) {
    args.push_back("-e");
    args.push_back("t.err");
  }
  // The directory and input set below replace whatever the caller put in extra.
  RunOptions options = extra;
  options.cwd = dir_.path();
  options.input = input;
  RunResult r = run_program(bin_path("krcpp"), args, options);
  CppResult result;
  result.status = r.status;
  result.out = r.out;
  result.err = r.err;
  // In the sanitizer build a memory or undefined-behaviour report fails the
  // test whatever else the test expects.
  if (r.err.find("Sanitizer") != std::string::npos || r.err.find("runtime error") != std::string::npos)
    ADD_FAILURE() << "krcpp reported:\n" << r.err;
  // Checked first, because a run may leave no error file.
  result.has_error_file = dir_.exists("t.err");
  if (result.has_error_file)
    result.error_file = dir_.read("t.err");
  return result;
}

CppResult preprocess(const std::string &source, std::vector<std::string> args) {
  CppDir dir;
  dir.write("t.c", source);
  // Goes ahead of the caller's arguments; run() then appends the error file options.
  args.insert(args.begin(), {"t.c", "-o", "t.i"});
  CppResult r = dir.run(args);
  r.text = dir.read("t.i");
  return r;
}

std::string strip_markers(const std::string &out) {
  std::istringstream in(out);
  // getline() drops the newline and the loop puts one back, so a last line without a newline gains
  // one.
  std::string line, kept;
  while (std::getline(in, line))
    if (line.rfind("#line ", 0) != 0)
      kept += line + "\n";
  return kept;
}

std::vector<std::string> markers(const std::string &out) {
  std::istringstream in(out);
  std::string line;
  std::vector<std::string> found;
  while (std::getline(in, line))
    if (line.rfind("#line ", 0) == 0)
      found.push_back(line);
  return found;
}
