// The corpus of self-checking C programs (tests/programs/corpus, one test
// per program): each is compiled by krcc-extended with the default options,
// -O-, -ls, -ml, -k and with each optimisation switched off on its own,
// loaded on the bench, and its `main` run under a cycle limit;
// it returns 0 when every check holds, else the number of the first check
// that failed. The same programs go through krcc-traditional with the
// default options (auto locals in frames), -O-, -ls (the software stack then
// lies across a 256-byte boundary), -ml, -scs (static locals), -sco (overlay
// locals) and -Oa+ (data in the access bank by default), and run on the
// bench in the traditional mode, where any extended instruction or
// stack-indexed operand stops the run. A program whose
// checks do not hold under an option set names the option sets it skips in
// a comment line
//     //! without OPTION...
// (e.g. "//! without -scs -sco"; options after a compiler's name, as in
// "//! without krcc-extended -ls", are skipped by that compiler only): -scs
// and -sco when a function of it runs again before it has returned
// (recursion, or a call from an interrupt routine into code that main runs
// too), or when it calls through a function pointer whose parameters have
// no storage class (they become static, which a function pointer cannot
// have); -scs, when a local takes its initial value at each entry (a static
// local takes a constant once), which a main run again for each interrupt
// cycle counts on too; krcc-extended -ls, when a frame fills the 96 bytes
// that the indexed window reaches with a one-byte frame pointer (it takes
// two bytes under -ls); krcc-traditional -Oa+, when the data does not fit in
// the access bank or lies in sections that refuse near variables. A
// program may ask for an interrupt with a comment line
//     //! interrupt ROUTINE CYCLES [low] [every STEP to LAST]
// which the bench raises once, between the two instructions of the run
// where CYCLES cycles have passed (as a high-priority interrupt, whose
// W, STATUS and BSR the core's shadow registers keep, or with "low" as a
// low-priority one, whose shadow registers hold junk). With "every", main
// runs again for each cycle from CYCLES to LAST in steps of STEP, the
// interrupt raised there (such a main must not count on the initial
// values of what it changes, and waits for the interrupt). The totals of
// the code sizes with the default options and with -O- are printed for
// both compilers; for neither is the optimised total larger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "coff/coff.h"
#include "run_program.h"
#include "sim_compile.h"
#include "sim_loader.h"

namespace {

constexpr uint64_t kCycleLimit = 2000000;

std::vector<std::string> s_corpus_names();

// The .c files of the corpus by name, with their text.
std::vector<std::pair<std::string, std::string>> s_corpus() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string &name : s_corpus_names())
    out.push_back({name, read_file(std::string(KR_PROGRAMS_DIR) + "/" + name)});
  return out;
}

// The bytes of the object's code sections.
uint32_t s_code_bytes(const std::string &path) {
  coff_file_t *object = coff_read(path);
  if (object == nullptr)
    return 0;
  uint32_t bytes = 0;
  for (const coff_section_t &s : object->sections)
    if (s.header.s_flags & SCN_CODE)
      bytes += s.header.s_size;
  coff_free(object);
  return bytes;
}

// The interrupt a source asks for: the routine's name and the cycle.
struct Interrupt {
  std::string routine;
  uint64_t cycle = 0;
  bool low = false;
  uint64_t step = 0, last = 0; // step 0: one run
};

Interrupt s_interrupt_of(const std::string &source) {
  std::istringstream in(source);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string mark, kind;
    Interrupt i;
    if (words >> mark >> kind >> i.routine >> i.cycle && mark == "//!" && kind == "interrupt") {
      std::string word;
      while (words >> word) {
        if (word == "low")
          i.low = true;
        else if (word == "every")
          words >> i.step;
        else if (word == "to")
          words >> i.last;
      }
      return i;
    }
  }
  return {};
}

// The options a source names in a line "//! without OPTION..." for the
// compiler of `mode`; options after a compiler's name on the line hold for
// that compiler only.
std::vector<std::string> s_options_skipped(const std::string &source, sim::Mode mode) {
  std::istringstream in(source);
  std::string line;
  std::vector<std::string> out;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string mark, kind, option;
    bool applies = true;
    if (words >> mark >> kind && mark == "//!" && kind == "without")
      while (words >> option) {
        if (option == "krcc-extended" || option == "krcc-traditional")
          applies = option == sim::compiler_of(mode);
        else if (applies)
          out.push_back(option);
      }
  }
  return out;
}

// The option sets krcc-traditional compiles a program with.
std::vector<std::vector<std::string>> s_traditional_options(const std::string &source) {
  std::vector<std::string> skipped = s_options_skipped(source, sim::Mode::traditional);
  std::vector<std::vector<std::string>> out;
  for (const char *option : {"", "-O-", "-ls", "-ml", "-scs", "-sco", "-Oa+"}) {
    if (*option == '\0')
      out.push_back({});
    else if (std::find(skipped.begin(), skipped.end(), option) == skipped.end())
      out.push_back({option});
  }
  return out;
}

// The option sets krcc-extended compiles a program with besides the default
// and -O-: the large stack, the large memory model, unsigned plain chars and
// each optimisation switched off on its own.
std::vector<std::vector<std::string>> s_extended_options(const std::string &source) {
  std::vector<std::string> skipped = s_options_skipped(source, sim::Mode::extended);
  std::vector<std::vector<std::string>> out;
  for (const char *option : {"-ls", "-ml", "-k", "-Om-", "-On-", "-Ou-", "-Os-", "-Ot-", "-Ob-", "-Od-", "-Opa-",
                             "-Op-", "-Or-", "-Ow-"})
    if (std::find(skipped.begin(), skipped.end(), option) == skipped.end())
      out.push_back({option});
  return out;
}

// Runs the main of one compiled program and adds a failure unless it
// compiled and returns 0; returns the size of its code.
uint32_t s_run_compiled(const std::string &name, const std::string &source,
                        const std::vector<std::string> &options, sim::Mode mode, const sim::Compilation &c) {
  SCOPED_TRACE(name + " {" + joined(options) + "} by " + sim::compiler_of(mode));
  EXPECT_EQ(c.status, 0) << c.output;
  if (c.status != 0 || !c.wrote_object)
    return 0;
  sim::ObjectBench bench(sim::load_options_for(mode), 1, mode);
  // Under -ls the stack's frames and arguments cross from one bank into
  // the next, which the large-stack code must handle.
  if (std::find(options.begin(), options.end(), "-ls") != options.end()) {
    bench.setup().frame = 0x4E0;
    bench.setup().stack = 0x4F0;
  }
  try {
    bench.load(c.object_path);
  } catch (const std::exception &e) {
    ADD_FAILURE() << "loading failed: " << e.what();
    return 0;
  }
  Interrupt irq = s_interrupt_of(source);
  uint64_t last = irq.step > 0 ? std::max(irq.last, irq.cycle) : irq.cycle;
  for (uint64_t at = irq.cycle; at <= last; at += std::max<uint64_t>(irq.step, 1)) {
    SCOPED_TRACE(irq.routine.empty() ? "" : "the interrupt after " + std::to_string(at) + " cycles");
    sim::Core &core = bench.core();
    if (!irq.routine.empty())
      core.schedule_interrupt(core.cycles() + at, bench.loaded().address(irq.routine), !irq.low);
    sim::CallResult r = bench.call("main", {}, 2, kCycleLimit);
    EXPECT_TRUE(r.ok()) << sim::stop_name(r.run.stop) << " at 0x" << std::hex << r.run.pc << " " << r.run.detail
                        << " " << r.problem;
    if (r.ok()) {
      EXPECT_EQ(r.value, 0u) << "the first failed check";
    }
    EXPECT_FALSE(core.interrupt_pending()) << "main ended before the interrupt";
    core.cancel_interrupt();
    if (::testing::Test::HasFailure())
      break;
  }
  return s_code_bytes(c.object_path);
}

// Compiles one program with `options` by the compiler of `mode` and runs it
// as s_run_compiled does.
uint32_t s_run(const std::string &name, const std::string &source, const std::vector<std::string> &options,
               sim::Mode mode = sim::Mode::extended) {
  TempDir dir;
  return s_run_compiled(name, source, options, mode, sim::compile_c(dir, name, source, options, mode));
}

// The corpus's file names, for the tests' parameters.
std::vector<std::string> s_corpus_names() {
  std::vector<std::string> out;
  for (const auto &file : std::filesystem::directory_iterator(KR_PROGRAMS_DIR))
    if (file.path().extension() == ".c")
      out.push_back(file.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class Program : public ::testing::TestWithParam<std::string> {};

TEST_P(Program, ReturnsZeroWithAndWithoutOptimisation) {
  std::string source = read_file(std::string(KR_PROGRAMS_DIR) + "/" + GetParam());
  uint32_t optimised = s_run(GetParam(), source, {});
  uint32_t plain = s_run(GetParam(), source, {"-O-"});
  std::printf("%s: %u code bytes optimised, %u with -O-\n", GetParam().c_str(), optimised, plain);
}

// Each option set in its own directory, compiled side by side, then run in
// turn.
TEST_P(Program, ReturnsZeroUnderEachExtendedOptionSet) {
  std::string source = read_file(std::string(KR_PROGRAMS_DIR) + "/" + GetParam());
  std::vector<std::vector<std::string>> option_sets = s_extended_options(source);
  std::vector<TempDir> dirs(option_sets.size());
  std::vector<std::future<sim::Compilation>> compiled;
  for (size_t i = 0; i < option_sets.size(); i++)
    compiled.push_back(std::async(std::launch::async, sim::compile_c, std::cref(dirs[i]), GetParam(), source,
                                  option_sets[i], sim::Mode::extended));
  for (size_t i = 0; i < option_sets.size(); i++)
    s_run_compiled(GetParam(), source, option_sets[i], sim::Mode::extended, compiled[i].get());
}

TEST_P(Program, ReturnsZeroUnderTheTraditionalCompiler) {
  std::string source = read_file(std::string(KR_PROGRAMS_DIR) + "/" + GetParam());
  std::vector<std::vector<std::string>> option_sets = s_traditional_options(source);
  std::vector<TempDir> dirs(option_sets.size());
  std::vector<std::future<sim::Compilation>> compiled;
  for (size_t i = 0; i < option_sets.size(); i++)
    compiled.push_back(std::async(std::launch::async, sim::compile_c, std::cref(dirs[i]), GetParam(), source,
                                  option_sets[i], sim::Mode::traditional));
  for (size_t i = 0; i < option_sets.size(); i++) {
    sim::Compilation c = compiled[i].get();
    uint32_t bytes = s_run_compiled(GetParam(), source, option_sets[i], sim::Mode::traditional, c);
    std::printf("%s: %u code bytes by krcc-traditional {%s}\n", GetParam().c_str(), bytes,
                joined(option_sets[i]).c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, Program, ::testing::ValuesIn(s_corpus_names()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                           return info.param.substr(0, info.param.rfind('.'));
                         });

// The code sizes over the whole corpus, each program compiled by both
// compilers with the default options and with -O- (the compilations run
// side by side); for neither compiler is the optimised total larger.
TEST(Programs, OptimisedCodeIsNeverLargerOverTheCorpus) {
  auto corpus = s_corpus();
  ASSERT_FALSE(corpus.empty());
  struct Set {
    sim::Mode mode;
    std::vector<std::string> options;
    uint32_t total = 0;
  };
  std::vector<Set> sets = {{sim::Mode::extended, {}},
                           {sim::Mode::extended, {"-O-"}},
                           {sim::Mode::traditional, {}},
                           {sim::Mode::traditional, {"-O-"}}};
  auto size = [](const std::string &name, const std::string &source, std::vector<std::string> options,
                 sim::Mode mode) {
    TempDir dir;
    sim::Compilation c = sim::compile_c(dir, name, source, options, mode);
    return c.status == 0 && c.wrote_object ? s_code_bytes(c.object_path) : 0u;
  };
  std::vector<std::vector<std::future<uint32_t>>> sizes(sets.size());
  for (const auto &[name, source] : corpus)
    for (size_t k = 0; k < sets.size(); k++)
      sizes[k].push_back(std::async(std::launch::async, size, name, source, sets[k].options, sets[k].mode));
  for (size_t k = 0; k < sets.size(); k++)
    for (size_t i = 0; i < corpus.size(); i++) {
      uint32_t bytes = sizes[k][i].get();
      EXPECT_NE(bytes, 0u) << corpus[i].first << " did not compile by " << sim::compiler_of(sets[k].mode) << " {"
                           << joined(sets[k].options) << "}";
      sets[k].total += bytes;
    }
  std::printf("code bytes over the corpus: krcc-traditional %u optimised, %u with -O-; "
              "krcc-extended %u optimised, %u with -O-\n",
              sets[2].total, sets[3].total, sets[0].total, sets[1].total);
  EXPECT_LE(sets[0].total, sets[1].total) << "krcc-extended";
  EXPECT_LE(sets[2].total, sets[3].total) << "krcc-traditional";
}

// The bench in the traditional mode runs the core without its extended
// instructions: code of krcc-extended stops at its first one, so the
// traditional runner fails a program whose code has any.
TEST(Programs, AnExtendedInstructionStopsATraditionalRun) {
  TempDir dir;
  sim::Compilation c = sim::compile_c(dir, "frame.c",
                                      "int twice(int x) { int y = x; return y + y; }\n"
                                      "int main(void) { return twice(2) - 4; }\n",
                                      {}, sim::Mode::extended);
  ASSERT_EQ(c.status, 0) << c.output;
  for (sim::Mode mode : {sim::Mode::extended, sim::Mode::traditional}) {
    sim::ObjectBench bench(sim::load_options_for(sim::Mode::extended), 1, mode);
    bench.load(c.object_path);
    sim::CallResult r = bench.call("main", {}, 2, kCycleLimit);
    if (mode == sim::Mode::extended) {
      EXPECT_TRUE(r.ok()) << sim::stop_name(r.run.stop) << " " << r.problem;
      EXPECT_EQ(r.value, 0u);
    } else {
      EXPECT_EQ(r.run.stop, sim::Stop::IllegalInstruction) << sim::stop_name(r.run.stop);
      EXPECT_FALSE(r.ok());
    }
  }
}

} // namespace
