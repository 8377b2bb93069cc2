// Compiling C sources for simulator tests.
#include "sim_compile.h"

#include <sys/stat.h>

namespace sim {

const char *compiler_of(Mode mode) {
  return mode == Mode::traditional ? "krcc-traditional" : "krcc-extended";
}

Compilation compile_c(const TempDir &dir, const std::string &name, const std::string &text,
                      const std::vector<std::string> &options, Mode mode) {
  Compilation result;
  dir.write(name, text);
  std::string stem = name.substr(0, name.rfind('.'));
  result.object_path = dir.file(stem + ".o");
  std::vector<std::string> args = {name, "-fo=" + stem + ".o"};
  args.insert(args.end(), options.begin(), options.end());
  RunOptions run;
  run.cwd = dir.path();
  ::RunResult ran = run_program(bin_path(compiler_of(mode)), args, run);
  result.status = ran.status;
  result.output = ran.out;
  struct stat info;
  result.wrote_object = stat(result.object_path.c_str(), &info) == 0 && info.st_size > 0;
  return result;
}

}  // namespace sim
