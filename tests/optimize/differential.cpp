/*
 * Compiles one C source under two option sets, runs both objects in simulators and records where
 * their behaviour differs. The source's own entry lines say which functions to call; each object's
 * symbol table says which globals to fill and inspect. Both sides must load and agree on their
 * globals before the first call. From then on one random stream feeds both simulators, so a
 * mismatch comes from the objects and not from their inputs. Setup failures end up in the report's
 * problem text, mismatches in its list of differences, and the run goes on after a mismatch.
 */
#include "differential.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "coff/coff.h"
#include "run_program.h"
#include "sim_compile.h"
#include "sim_loader.h"

namespace diff {

namespace {

constexpr uint64_t kCycleLimit = 200000;

// A global of the object: its name and size in bytes.
struct Global {
  std::string name;
  uint32_t bytes;
};

struct coff_deleter {
  void operator()(coff_file_t *f) const { coff_free(f); }
};

// The named data symbols of an object (external or static, in a data
// section) with their sizes: up to the next symbol of the section, or its
// end.
std::vector<Global> globals_of(const std::string &path) {
  // Held by a smart pointer so that the file is also freed when something below throws.
  std::unique_ptr<coff_file_t, coff_deleter> f(coff_read(path.c_str()));
  if (!f)
    throw std::runtime_error("cannot read " + path);
  struct Placed {
    std::string name;
    uint32_t value;
    int section;
  };
  std::vector<Placed> placed;
  // Auxiliary entries occupy slots of their own in the symbol table, so the step jumps over them;
  // reading one as a symbol would give nonsense.
  for (size_t i = 0; i < f->symbols.size(); i += 1 + f->symbols[i].n_numaux) {
    const syment &s = f->symbols[i];
    // Section numbers count from 1; zero and negative ones mark undefined, absolute or debugging
    // symbols, which have no section to look up.
    if ((s.n_sclass != C_EXT && s.n_sclass != C_STAT) || s.n_scnum <= 0)
      continue;
    const coff_section_t &scn = f->sections.at(s.n_scnum - 1);
    uint32_t type = getScnType(&scn.header);
    if (type != COFF_SCN_UDATA && type != COFF_SCN_IDATA)
      continue;
    std::string name = coff_get_name(f.get(), s.n_name);
    if (name.empty() || name[0] == '.')
      continue;
    placed.push_back({name, s.n_value, s.n_scnum});
  }
  std::vector<Global> out;
  for (const Placed &p : placed) {
    const coff_section_t &scn = f->sections.at(p.section - 1);
    // Symbol values are addresses here, so the section's end is one too. With a section at 100 of
    // 12 bytes and symbols at 100 and 104, the sizes come out as 4 and 8. Padding counts towards
    // the symbol before it, symbols sharing an address get the same size, and one at the very end
    // is dropped.
    uint32_t end = scn.header.s_paddr + scn.header.s_size;
    for (const Placed &q : placed)
      if (q.section == p.section && q.value > p.value)
        end = std::min(end, q.value);
    if (end > p.value)
      out.push_back({p.name, end - p.value});
  }
  return out;
}

// True for a block of compiler temporaries: what is left in it after a
// call is scratch, which dead-code removal need not write.
bool is_scratch(const Global &g) { return g.name.rfind("__tmp", 0) == 0; }

// The bytes of a global in a loaded object.
std::vector<uint8_t> bytes_of(sim::ObjectBench &bench, const Global &g) {
  // Looked up in each side's own object, since the two may place the same global at different
  // addresses.
  uint32_t at = bench.loaded().address(g.name);
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < g.bytes; i++)
    out.push_back(bench.core().peek(at + i));
  return out;
}

std::string hex(const std::vector<uint8_t> &bytes) {
  std::ostringstream out;
  // The cast makes the stream print a number, not a character; the added zero keeps two digits per
  // byte, so 5 gives "05".
  for (uint8_t b : bytes)
    out << std::hex << (b < 16 ? "0" : "") << static_cast<int>(b);
  return out.str();
}

// One compiled and loaded side of the comparison.
struct Side {
  TempDir dir;
  sim::ObjectBench bench{sim::LoadOptions{}, 7};
  std::vector<Global> globals;
};

// Compiles and loads one side; returns a problem or "".
std::string prepare(Side &side, const std::string &name, const std::string &source,
                    const std::vector<std::string> &options) {
  sim::Compilation c = sim::compile_c(side.dir, name, source, options);
  if (c.status != 0 || !c.wrote_object)
    return "compiling with {" + joined(options) + "} failed: " + c.output;
  // An exception from loading or from reading the symbols becomes a problem text, which the caller
  // reports instead of failing.
  try {
    side.bench.load(c.object_path);
    side.globals = globals_of(c.object_path);
  } catch (const std::exception &e) {
    return std::string("loading failed: ") + e.what();
  }
  return "";
}

} // namespace

std::vector<Entry> entries_of(const std::string &source) {
  std::vector<Entry> out;
  std::istringstream in(source);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string mark, kind;
    words >> mark >> kind;
    if (mark != "//!" || kind != "entry")
      continue;
    Entry e;
    // For "//! entry f 2 2 4" this reads f and 2, and the loop below collects 2 and 4, stopping at
    // the first word that is not a number.
    words >> e.name >> e.result_bytes;
    int bytes;
    while (words >> bytes)
      e.argument_bytes.push_back(bytes);
    out.push_back(e);
  }
  return out;
}

Report compare(const std::string &name, const std::string &source, const std::vector<std::string> &a,
               const std::vector<std::string> &b, uint32_t seed, int rounds) {
  Report report;
  std::vector<Entry> entries = entries_of(source);
  if (entries.empty()) {
    report.problem = name + " names no entry";
    return report;
  }
  Side sa, sb;
  report.problem = prepare(sa, name, source, a);
  if (report.problem.empty())
    report.problem = prepare(sb, name, source, b);
  if (!report.problem.empty())
    return report;
  std::vector<std::string> names_a, names_b;
  for (const Global &g : sa.globals)
    names_a.push_back(g.name + ":" + std::to_string(g.bytes));
  for (const Global &g : sb.globals)
    names_b.push_back(g.name + ":" + std::to_string(g.bytes));
  // Names, sizes and order must all match, because the loops below walk only the first side's list
  // and use it for both.
  if (names_a != names_b) {
    report.problem = "the two objects have different globals";
    return report;
  }
  report.globals = names_a;
  std::mt19937 rng(seed);
  for (int round = 0; round < rounds; round++) {
    for (const Entry &e : entries) {
      // The same random globals and arguments on both sides; the first
      // rounds use the edges 0 and all ones.
      auto value = [&](uint32_t bits) -> uint32_t {
        // Rounds 0 and 1 draw nothing from the generator. The mask cuts the value to its width, so
        // all ones at 8 bits gives 0xFF; widths of 32 and up skip it, as such a shift is
        // undefined.
        uint32_t v = round == 0 ? 0 : round == 1 ? 0xFFFFFFFFu : static_cast<uint32_t>(rng());
        return bits >= 32 ? v : v & ((1u << bits) - 1);
      };
      for (const Global &g : sa.globals)
        for (uint32_t i = 0; i < g.bytes; i++) {
          // Drawn once and written to both sides. Refilling before every call also keeps what an
          // earlier call left in the globals from leaking into this one.
          uint8_t v = static_cast<uint8_t>(value(8));
          sa.bench.core().poke(sa.bench.loaded().address(g.name) + i, v);
          sb.bench.core().poke(sb.bench.loaded().address(g.name) + i, v);
        }
      std::vector<sim::Argument> args;
      for (int bytes : e.argument_bytes)
        args.push_back({value(8 * static_cast<uint32_t>(bytes)), bytes});
      sim::CallResult ra = sa.bench.call(e.name, args, e.result_bytes, kCycleLimit);
      sim::CallResult rb = sb.bench.call(e.name, args, e.result_bytes, kCycleLimit);
      report.calls++;
      std::string where = name + " " + e.name + " round " + std::to_string(round) + ": ";
      // Results are compared only when both runs stopped alike and succeeded; the globals below
      // are compared either way.
      if (ra.run.stop != rb.run.stop || ra.problem != rb.problem)
        report.differences.push_back(where + "the runs stop differently (" + sim::stop_name(ra.run.stop) + " " +
                                     ra.problem + " / " + sim::stop_name(rb.run.stop) + " " + rb.problem + ")");
      else if (ra.ok() && ra.bytes != rb.bytes)
        report.differences.push_back(where + "result " + hex(ra.bytes) + " / " + hex(rb.bytes));
      for (const Global &g : sa.globals) {
        if (is_scratch(g))
          continue;
        std::vector<uint8_t> va = bytes_of(sa.bench, g), vb = bytes_of(sb.bench, g);
        if (va != vb)
          report.differences.push_back(where + g.name + " " + hex(va) + " / " + hex(vb));
      }
    }
  }
  return report;
}

std::vector<std::pair<std::string, std::string>> corpus() {
  const char *root = std::getenv("KR_TEST_SOURCE_DIR");
  std::vector<std::pair<std::string, std::string>> out;
  if (!root)
    return out;
  for (const auto &file : std::filesystem::directory_iterator(std::string(root) + "/optimize/corpus"))
    if (file.path().extension() == ".c")
      out.push_back({file.path().filename().string(), read_file(file.path().string())});
  // Directory iteration has no fixed order, so sorting by name keeps runs repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace diff
