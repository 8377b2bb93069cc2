// Runs krcc-extended on a small source for the end-to-end translation tests.
#pragma once

#include <string>
#include <vector>

#include "run_program.h"

// Compiles `text` as t.c in `dir` with the extra arguments.
inline RunResult compile_in(const TempDir &dir, const std::string &text,
                            std::vector<std::string> args = {}) {
  dir.write("t.c", text);
  args.push_back("t.c");
  RunOptions options;
  options.cwd = dir.path();
  return run_program(bin_path("krcc-extended"), args, options);
}

// Compiles `text` as t.c in a fresh directory with the extra arguments.
inline RunResult compile_text(const std::string &text, std::vector<std::string> args = {}) {
  TempDir dir;
  return compile_in(dir, text, std::move(args));
}

// How often "[number]" appears in the output.
inline int count_message(const std::string &out, int number) {
  std::string key = "[" + std::to_string(number) + "]";
  int n = 0;
  for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1))
    ++n;
  return n;
}
