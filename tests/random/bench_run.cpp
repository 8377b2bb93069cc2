// Loads objects on the bench and runs their main: for each object named on
// the command line prints one line, "OBJECT VALUE" with main's 16-bit result,
// or "OBJECT stop REASON" when main did not return or could not be loaded.
//   random_bench_run [--traditional] [--large-stack] [--limit CYCLES] OBJECT...
// --traditional runs the core without its extended instructions;
// --large-stack puts the stack across a bank boundary, as the corpus does
// for -ls.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "sim_loader.h"

namespace {

void s_run_one(const std::string &path, sim::Mode mode, bool large_stack, uint64_t limit) {
  try {
    sim::ObjectBench bench(sim::load_options_for(mode), 1, mode);
    if (large_stack) {
      bench.setup().frame = 0x4E0;
      bench.setup().stack = 0x4F0;
    }
    bench.load(path);
    sim::CallResult r = bench.call("main", {}, 2, limit);
    if (r.ok())
      std::printf("%s %u\n", path.c_str(), r.value);
    else
      std::printf("%s stop %s at 0x%x %s %s\n", path.c_str(), sim::stop_name(r.run.stop), r.run.pc,
                  r.run.detail.c_str(), r.problem.c_str());
  } catch (const std::exception &e) {
    std::printf("%s stop loading: %s\n", path.c_str(), e.what());
  }
}

}  // namespace

int main(int argc, char **argv) {
  sim::Mode mode = sim::Mode::extended;
  bool large_stack = false;
  uint64_t limit = 20000000;
  std::vector<std::string> objects;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--traditional")
      mode = sim::Mode::traditional;
    else if (arg == "--large-stack")
      large_stack = true;
    else if (arg == "--limit" && i + 1 < argc)
      limit = std::strtoull(argv[++i], nullptr, 10);
    else
      objects.push_back(arg);
  }
  if (objects.empty()) {
    std::fprintf(stderr, "usage: random_bench_run [--traditional] [--large-stack] [--limit CYCLES] OBJECT...\n");
    return 2;
  }
  for (const std::string &path : objects)
    s_run_one(path, mode, large_stack, limit);
  return 0;
}
