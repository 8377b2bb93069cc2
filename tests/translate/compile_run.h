// Runs krcc-extended (or krcc-traditional) on a small source for the
// end-to-end translation tests.
#pragma once

#include <string>
#include <vector>

#include "run_program.h"

// Compiles `text` as t.c in `dir` with the extra arguments, by default with
// krcc-extended.
inline RunResult compile_in(const TempDir &dir, const std::string &text, std::vector<std::string> args = {},
                            const std::string &compiler = "krcc-extended") {
  dir.write("t.c", text);
  args.push_back("t.c");
  RunOptions options;
  options.cwd = dir.path();
  return run_program(bin_path(compiler), args, options);
}

// Compiles `text` as t.c in a fresh directory with the extra arguments.
inline RunResult compile_text(const std::string &text, std::vector<std::string> args = {}) {
  TempDir dir;
  return compile_in(dir, text, std::move(args));
}

// Compiles `text` as t.c with krcc-traditional in a fresh directory.
inline RunResult compile_traditional(const std::string &text, std::vector<std::string> args = {}) {
  TempDir dir;
  return compile_in(dir, text, std::move(args), "krcc-traditional");
}

// How often "[number]" appears in the output.
inline int count_message(const std::string &out, int number) {
  std::string key = "[" + std::to_string(number) + "]";
  int n = 0;
  for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1))
    ++n;
  return n;
}
