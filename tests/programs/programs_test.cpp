// The corpus of self-checking C programs (tests/programs/corpus, one test
// per program): each is compiled by krcc-extended with the default options and with -O-, loaded
// on the bench, and its `main` run under a cycle limit; it returns 0 when
// every check holds, else the number of the first check that failed. The
// same programs go through krcc-traditional with the default options, -O-
// and -ls (the software stack then lies across a 256-byte boundary); a
// program it cannot compile yet because an action of its code generator is
// not built is skipped, naming the stop. A
// program may ask for an interrupt with a comment line
//     //! interrupt ROUTINE CYCLES [low] [every STEP to LAST]
// which the bench raises once, between the two instructions of the run
// where CYCLES cycles have passed (as a high-priority interrupt, whose
// W, STATUS and BSR the core's shadow registers keep, or with "low" as a
// low-priority one, whose shadow registers hold junk). With "every", main
// runs again for each cycle from CYCLES to LAST in steps of STEP, the
// interrupt raised there (such a main must not count on the initial
// values of what it changes, and waits for the interrupt). The totals of the code sizes of both
// option sets are printed; the optimised total must not be larger. The
// bundled example runs with its timer interrupt raised again and again.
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
#include "not_built.h"

namespace {

constexpr uint64_t kCycleLimit = 2000000;

std::string tests_dir() {
  const char *root = std::getenv("KR_TEST_SOURCE_DIR");
  return root ? std::string(root) : "";
}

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

sim::LoadOptions s_load_options() { return sim::load_options_for(sim::Mode::extended); }

// The line of a compilation's output that says which action is not built.
std::string s_not_built_line(const std::string &output) {
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line))
    if (is_not_built_line(line))
      return line;
  return "";
}

// Compiles one program with `options` by the compiler of `mode`, runs its
// main and adds a failure unless it returns 0; returns the size of its
// code. A traditional compilation that stops only because an action is not
// built yet puts the stop's line into `not_built` and fails nothing.
uint32_t s_run(const std::string &name, const std::string &source, const std::vector<std::string> &options,
               sim::Mode mode = sim::Mode::extended, std::string *not_built = nullptr) {
  SCOPED_TRACE(name + " {" + joined(options) + "} by " + sim::compiler_of(mode));
  TempDir dir;
  sim::Compilation c = sim::compile_c(dir, name, source, options, mode);
  if (not_built != nullptr && c.not_built) {
    *not_built = s_not_built_line(c.output);
    return 0;
  }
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

TEST_P(Program, ReturnsZeroUnderTheTraditionalCompiler) {
  std::string source = read_file(std::string(KR_PROGRAMS_DIR) + "/" + GetParam());
  for (const std::vector<std::string> &options :
       {std::vector<std::string>{}, std::vector<std::string>{"-O-"}, std::vector<std::string>{"-ls"}}) {
    std::string stop;
    uint32_t bytes = s_run(GetParam(), source, options, sim::Mode::traditional, &stop);
    if (!stop.empty())
      GTEST_SKIP() << "krcc-traditional {" << joined(options) << "}: " << stop;
    if (::testing::Test::HasFailure())
      return;
    std::printf("%s: %u code bytes by krcc-traditional {%s}\n", GetParam().c_str(), bytes, joined(options).c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, Program, ::testing::ValuesIn(s_corpus_names()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                           return info.param.substr(0, info.param.rfind('.'));
                         });

// The code sizes over the whole corpus, each program compiled with both
// option sets (the compilations run side by side).
TEST(Programs, OptimisedCodeIsNeverLargerOverTheCorpus) {
  auto corpus = s_corpus();
  ASSERT_FALSE(corpus.empty());
  std::vector<std::future<uint32_t>> optimised, plain;
  auto size = [](const std::string &name, const std::string &source, std::vector<std::string> options) {
    TempDir dir;
    sim::Compilation c = sim::compile_c(dir, name, source, options);
    return c.status == 0 && c.wrote_object ? s_code_bytes(c.object_path) : 0u;
  };
  for (const auto &[name, source] : corpus) {
    optimised.push_back(std::async(std::launch::async, size, name, source, std::vector<std::string>{}));
    plain.push_back(std::async(std::launch::async, size, name, source, std::vector<std::string>{"-O-"}));
  }
  uint32_t total_optimised = 0, total_plain = 0;
  for (size_t i = 0; i < corpus.size(); i++) {
    uint32_t o = optimised[i].get(), p = plain[i].get();
    EXPECT_NE(o, 0u) << corpus[i].first << " did not compile";
    EXPECT_NE(p, 0u) << corpus[i].first << " did not compile with -O-";
    total_optimised += o;
    total_plain += p;
  }
  std::printf("code bytes over the corpus: %u optimised, %u with -O-\n", total_optimised, total_plain);
  EXPECT_LE(total_optimised, total_plain);
}

// The bundled example: main toggles the LED state (from 0 to 1), waits 50
// timer ticks, toggles it back and waits 100; compiled by either compiler.
TEST(Programs, TheExampleBlinksWithItsTimerInterrupt) {
  for (sim::Mode mode : {sim::Mode::extended, sim::Mode::traditional})
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{"-p=QX5170"}, std::vector<std::string>{"-p=QX5170", "-O-"}}) {
      SCOPED_TRACE(joined(options) + " by " + sim::compiler_of(mode));
      TempDir dir;
      sim::Compilation c =
          sim::compile_c(dir, "blink.c", read_file(tests_dir() + "/../examples/blink.c"), options, mode);
      ASSERT_EQ(c.status, 0) << c.output;
      sim::ObjectBench bench(sim::load_options_for(mode), 1, mode);
      bench.load(c.object_path);
      sim::Core &core = bench.core();
      uint32_t isr = bench.loaded().address("timer_isr");
      bench.set_global("led_state", 1, 0);
      sim::CallResult r = bench.call("main", {}, 0, 2000);
      ASSERT_EQ(r.run.stop, sim::Stop::CycleLimit) << sim::stop_name(r.run.stop) << " " << r.run.detail;
      EXPECT_EQ(bench.global("led_state", 1), 1u);
      for (int tick = 1; tick <= 60; tick++) {
        core.schedule_interrupt(core.cycles() + 100, isr, true);
        sim::RunResult run = core.run(400);
        ASSERT_EQ(run.stop, sim::Stop::CycleLimit) << sim::stop_name(run.stop) << " " << run.detail;
        if (tick == 45) {
          EXPECT_EQ(bench.global("led_state", 1), 1u) << "still on after 45 ticks";
        }
      }
      EXPECT_EQ(bench.global("led_state", 1), 0u) << "off after 50 ticks";
    }
}

}  // namespace
