// Loads objects on the bench and runs their main: for each object named on
// the command line prints one line, "OBJECT VALUE" with main's 16-bit result,
// or "OBJECT stop REASON" when main did not return or could not be loaded.
//   random_bench_run [--traditional] [--large-stack] [--limit CYCLES]
//                    [--interrupt ROUTINE CYCLE [--low]] [--cycles] [--executed] OBJECT...
// --traditional runs the core without its extended instructions;
// --large-stack puts the stack across a bank boundary, as the corpus does
// for -ls; --interrupt raises one interrupt into ROUTINE once CYCLE cycles
// of main have passed (a high-priority one, or with --low a low-priority
// one, as the corpus runner does); --cycles adds a line "OBJECT cycles N"
// with the cycles main took when it returned; --executed adds a line
// "OBJECT executed FILE:LINE..." naming the source lines (by the object's
// line numbers, FILE without its folder) of which an instruction ran.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "coff/coff.h"
#include "sim_loader.h"

namespace {

struct Run {
  sim::Mode mode = sim::Mode::extended;
  bool large_stack = false;
  uint64_t limit = 20000000;
  std::string interrupt; // the routine, or empty
  uint64_t interrupt_cycle = 0;
  bool low = false;
  bool cycles = false;
  bool executed = false;
};

// The name of each .file record by its symbol index, without its folder.
std::vector<std::string> s_file_names(const coff_file_t &file) {
  std::vector<std::string> out(file.symbols.size());
  for (size_t i = 0; i < file.symbols.size(); i += 1 + size_t{file.symbols[i].n_numaux}) {
    const syment &record = file.symbols[i];
    if (record.n_sclass != C_FILE || record.n_numaux == 0 || i + 1 >= file.symbols.size())
      continue;
    std::string name;
    if (coff_string_at(&file, coff_aux_get<aux_file>(file.symbols[i + 1]).x_offset, name))
      out[i] = name.substr(name.find_last_of('/') + 1);
  }
  return out;
}

// The source lines of the object of which an instruction ran: each line
// entry names the line of the instruction at its address.
std::set<std::string> s_executed_lines(const std::string &path, sim::ObjectBench &bench) {
  std::set<std::string> out;
  coff_file_t *file = coff_read(path);
  if (file == nullptr)
    return out;
  std::vector<std::string> names = s_file_names(*file);
  const std::vector<sim::PlacedSection> &placed = bench.loaded().sections;
  for (size_t k = 0; k < file->sections.size() && k < placed.size(); k++)
    for (const coff_lineno &line : file->sections[k].lines)
      if (line.l_lnno != 0 && bench.core().executed(placed[k].address + line.l_paddr))
        out.insert((line.l_srcndx < names.size() ? names[line.l_srcndx] : "?") + ":" +
                   std::to_string(line.l_lnno));
  coff_free(file);
  return out;
}

void s_run_one(const std::string &path, const Run &run) {
  try {
    sim::ObjectBench bench(sim::load_options_for(run.mode), 1, run.mode);
    if (run.large_stack) {
      bench.setup().frame = 0x4E0;
      bench.setup().stack = 0x4F0;
    }
    bench.load(path);
    if (run.executed)
      bench.core().record_execution();
    if (!run.interrupt.empty())
      bench.core().schedule_interrupt(bench.core().cycles() + run.interrupt_cycle,
                                      bench.loaded().address(run.interrupt), !run.low);
    sim::CallResult r = bench.call("main", {}, 2, run.limit);
    if (r.ok()) {
      std::printf("%s %u\n", path.c_str(), r.value);
      if (run.cycles)
        std::printf("%s cycles %llu\n", path.c_str(), static_cast<unsigned long long>(r.cycles));
    } else {
      std::printf("%s stop %s at 0x%x %s %s\n", path.c_str(), sim::stop_name(r.run.stop), r.run.pc,
                  r.run.detail.c_str(), r.problem.c_str());
    }
    if (run.executed) {
      std::string lines;
      for (const std::string &line : s_executed_lines(path, bench))
        lines += " " + line;
      std::printf("%s executed%s\n", path.c_str(), lines.c_str());
    }
  } catch (const std::exception &e) {
    std::printf("%s stop loading: %s\n", path.c_str(), e.what());
  }
}

} // namespace

int main(int argc, char **argv) {
  Run run;
  std::vector<std::string> objects;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--traditional")
      run.mode = sim::Mode::traditional;
    else if (arg == "--large-stack")
      run.large_stack = true;
    else if (arg == "--limit" && i + 1 < argc)
      run.limit = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--interrupt" && i + 2 < argc) {
      run.interrupt = argv[++i];
      run.interrupt_cycle = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--low")
      run.low = true;
    else if (arg == "--cycles")
      run.cycles = true;
    else if (arg == "--executed")
      run.executed = true;
    else
      objects.push_back(arg);
  }
  if (objects.empty()) {
    std::fprintf(stderr, "usage: random_bench_run [--traditional] [--large-stack] [--limit CYCLES] "
                         "[--interrupt ROUTINE CYCLE [--low]] [--cycles] [--executed] OBJECT...\n");
    return 2;
  }
  for (const std::string &path : objects)
    s_run_one(path, run);
  return 0;
}
