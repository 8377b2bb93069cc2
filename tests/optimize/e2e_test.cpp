// End-to-end through krcc-extended: the block dump of -tob, what -O- leaves
// alone, in-line assembly under the post-peephole step, what the
// control-flow passes make of small functions, and the differential runner
// over the corpus (-O- and the pass switches against the default).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "coff/coff.h"
#include "device/reloct.h"
#include "device/mginst.h"
#include "device/mgproc.h"
#include "differential.h"
#include "run_program.h"
#include "sim_compile.h"
#include "sim_loader.h"
#include "trim.h"

namespace {

std::string source_dir() {
  const char *root = std::getenv("KR_TEST_SOURCE_DIR");
  return root ? std::string(root) + "/optimize/" : "";
}

struct coff_deleter {
  void operator()(coff_file_t *f) const { coff_free(f); }
};
using coff_ptr = std::unique_ptr<coff_file_t, coff_deleter>;

// Runs krcc-extended on `source` as x.c in a fresh directory.
struct Compile {
  TempDir dir;
  RunResult result;
  const RunResult &run(const std::string &source, std::vector<std::string> args = {}) {
    dir.write("x.c", source);
    args.push_back("x.c");
    RunOptions options;
    options.cwd = dir.path();
    options.unset_env.push_back("KRC_INCLUDE");
    result = run_program(bin_path("krcc-extended"), args, options);
    return result;
  }
  // The code section's words of the object, each as its hexadecimal value
  // and its disassembly.
  std::vector<std::string> code() const {
    std::vector<std::string> out;
    coff_file_t *f = coff_read(dir.file("x.o").c_str());
    if (!f)
      return out;
    for (const coff_section_t &scn : f->sections) {
      if (getScnType(&scn.header) != COFF_SCN_CODE)
        continue;
      for (size_t i = 0; i + 1 < scn.data.size(); i += 2) {
        unsigned word = scn.data[i] | scn.data[i + 1] << 8;
        unsigned next = i + 3 < scn.data.size() ? scn.data[i + 2] | scn.data[i + 3] << 8 : 0;
        uint8_t count = 0;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04x ", word);
        out.push_back(hex + std::string(disasm(static_cast<uint32_t>(i), word, next, &count, _KRENH, 1)));
      }
    }
    coff_free(f);
    return out;
  }
  // The object file as read back.
  coff_ptr object() const { return coff_ptr(coff_read(dir.file("x.o").c_str())); }
  // The stack-usage records of the code sections, in order: each change in
  // bytes with the symbol index of a callee.
  std::vector<std::pair<int, uint32_t>> stack_records() const {
    std::vector<std::pair<int, uint32_t>> out;
    coff_file_t *f = coff_read(dir.file("x.o").c_str());
    if (!f)
      return out;
    for (const coff_section_t &scn : f->sections)
      for (const auto &r : scn.relocs)
        if (r.r_type == RELOCT_STACK_USAGE)
          out.push_back({r.r_offset, r.r_symndx});
    coff_free(f);
    return out;
  }
};

// The number of words of `code` that hold `mnemonic`.
int count(const std::vector<std::string> &code, const char *mnemonic) {
  int n = 0;
  for (const std::string &word : code)
    n += word.find(mnemonic) != std::string::npos;
  return n;
}

TEST(OptimizerEndToEnd, TheBlockDumpOfAnIfElseAndALoopMatchesItsGoldenFile) {
  Compile c;
  c.run(read_file(source_dir() + "golden/if_else_loop.c"), {"-tob"});
  ASSERT_EQ(c.result.status, 0) << c.result.out;
  EXPECT_EQ(trim_lines(c.result.out), read_file(source_dir() + "golden/if_else_loop.tob"));
  // Without the option nothing is printed.
  c.run(read_file(source_dir() + "golden/if_else_loop.c"));
  EXPECT_EQ(c.result.out, "");
}

TEST(OptimizerEndToEnd, InLineAssemblyDiffersFromNoOptimisationOnlyByTheJoinedCall) {
  const std::string source = "unsigned char a;\nvoid g(void);\nvoid f(void)\n{\n    a = a + 1;\n"
                             "    _asm\n        call g, 0\n        return 0\n    _endasm\n"
                             "    if (a == 3)\n        a = 0;\n}\n";
  Compile plain, optimised;
  ASSERT_EQ(plain.run(source, {"-O-"}).status, 0) << plain.result.out;
  ASSERT_EQ(optimised.run(source).status, 0) << optimised.result.out;
  std::vector<std::string> want = plain.code();
  ASSERT_FALSE(want.empty());
  // Where -O- keeps CALL g (two words) and RETURN, the default has GOTO g;
  // every other word is the same (relative branches keep their offsets).
  size_t at = 0;
  while (at < want.size() && want[at].find(" CALL") == std::string::npos)
    at++;
  ASSERT_LT(at + 2, want.size());
  std::vector<std::string> got = optimised.code();
  ASSERT_EQ(got.size(), want.size() - 1);
  for (size_t i = 0; i < got.size(); i++) {
    SCOPED_TRACE(i);
    if (i == at) {
      EXPECT_NE(got[i].find(" GOTO"), std::string::npos) << got[i];
    } else if (i != at + 1) {
      EXPECT_EQ(got[i].substr(0, 4), want[i < at ? i : i + 1].substr(0, 4)) << got[i];
    }
  }
}

TEST(OptimizerEndToEnd, TheCorpusRunsTheSameWithoutOptimisation) {
  auto files = diff::corpus();
  ASSERT_GE(files.size(), 5u);
  for (const auto &file : files) {
    SCOPED_TRACE(file.first);
    diff::Report r = diff::compare(file.first, file.second, {"-O-"}, {}, 65, 12);
    ASSERT_EQ(r.problem, "");
    EXPECT_GT(r.calls, 0);
    EXPECT_FALSE(r.globals.empty());
    EXPECT_EQ(r.differences, std::vector<std::string>{});
  }
}

// The corpus with some switches off against the default with every pass
// on: the four control-flow switches together and each alone, copy
// propagation and redundant-store elimination each alone and together, bank
// selection and W tracking each alone and together, dead-code removal,
// procedural abstraction off and limited to one pass.
class PassSwitches : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(PassSwitches, TheCorpusRunsTheSame) {
  auto files = diff::corpus();
  ASSERT_GE(files.size(), 6u);
  for (const auto &file : files) {
    SCOPED_TRACE(file.first);
    diff::Report r = diff::compare(file.first, file.second, GetParam(), {}, 66, 8);
    ASSERT_EQ(r.problem, "");
    EXPECT_GT(r.calls, 0);
    EXPECT_EQ(r.differences, std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(OptimizerEndToEnd, PassSwitches,
                         testing::Values(std::vector<std::string>{"-Os-", "-Ot-", "-Ob-", "-Ou-"},
                                         std::vector<std::string>{"-Os-"}, std::vector<std::string>{"-Ot-"},
                                         std::vector<std::string>{"-Ob-"}, std::vector<std::string>{"-Ou-"},
                                         std::vector<std::string>{"-Op-"}, std::vector<std::string>{"-Or-"},
                                         std::vector<std::string>{"-Op-", "-Or-"},
                                         std::vector<std::string>{"-On-"}, std::vector<std::string>{"-Ow-"},
                                         std::vector<std::string>{"-On-", "-Ow-"},
                                         std::vector<std::string>{"-Od-"}, std::vector<std::string>{"-Opa-"},
                                         std::vector<std::string>{"-pa=1"}));

TEST(OptimizerEndToEnd, TailMergingKeepsTheCommonTailOfAnIfElseOnce) {
  const std::string source = "unsigned char p, q, r;\nvoid f(void)\n{\n    if (p == 0) {\n        q = 1;\n"
                             "        r = q ^ p;\n    } else {\n        q = 2;\n        r = q ^ p;\n    }\n}\n";
  Compile merged, kept;
  ASSERT_EQ(merged.run(source).status, 0) << merged.result.out;
  ASSERT_EQ(kept.run(source, {"-Ot-"}).status, 0) << kept.result.out;
  EXPECT_EQ(count(merged.code(), " XORWF"), 1);
  EXPECT_EQ(count(kept.code(), " XORWF"), 2);
  EXPECT_LT(merged.code().size(), kept.code().size());
}

TEST(OptimizerEndToEnd, ALoopBehindAnIfThatIsAlwaysTakenCompilesAndRuns) {
  // The else part's loop is never reached: its blocks form a cycle with one
  // predecessor each, which straightening must leave rather than turn round
  // for ever. Each compiler must end (a hang is stopped by the timeout) and
  // f must store 1 whatever a held.
  const std::string source = "unsigned char a;\n"
                             "void f(void) { if (1) { a = 1; } else { while (a && a--) { } } }\n";
  for (sim::Mode mode : {sim::Mode::extended, sim::Mode::traditional}) {
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{}, std::vector<std::string>{"-Os-"}}) {
      SCOPED_TRACE(std::string(sim::compiler_of(mode)) + " " + joined(options));
      TempDir dir;
      dir.write("x.c", source);
      std::vector<std::string> args = {"x.c", "-fo=x.o"};
      args.insert(args.end(), options.begin(), options.end());
      RunOptions run;
      run.cwd = dir.path();
      run.timeout_seconds = 60;
      RunResult c = run_program(bin_path(sim::compiler_of(mode)), args, run);
      ASSERT_EQ(c.status, 0) << c.out << c.err;
      ASSERT_TRUE(dir.exists("x.o"));
      sim::ObjectBench bench(sim::load_options_for(mode), 1, mode);
      bench.load(dir.file("x.o"));
      for (uint32_t before : {0u, 1u, 2u, 0x80u, 0xFFu}) {
        bench.set_global("a", 1, before);
        sim::CallResult r = bench.call("f");
        ASSERT_TRUE(r.ok()) << r.problem << " " << r.run.detail;
        EXPECT_EQ(bench.global("a", 1), 1u) << "a was " << before;
      }
    }
  }
}

TEST(OptimizerEndToEnd, BankSelectionsInForceGoFromTheListing) {
  // The bank selections that -s lists for small functions on banked
  // globals, with the pass and without it (redundant-store elimination,
  // which drops a repeated selection of one symbol, off too).
  struct Case {
    const char *name;
    const char *source;
    int selections, without;
  } cases[] = {
      {"one variable four times",
       "unsigned char v;\nvoid f(void)\n{\n    v = 1;\n    v = v + 2;\n"
       "    v = v & 7;\n    v = v | 8;\n}\n",
       1, 7},
      {"two extern variables", "extern unsigned char a, b;\nvoid f(void)\n{\n    a = 1;\n    b = 2;\n}\n", 2, 2},
      {"two extern variables placed in one bank",
       "extern unsigned char a, b;\n#pragma varlocate 2 a, b\nvoid f(void)\n{\n    a = 1;\n    b = 2;\n}\n", 1,
       2},
      {"two variables of one section", "unsigned char a, b;\nvoid f(void)\n{\n    a = 1;\n    b = 2;\n}\n", 1, 2},
      {"two variables of two sections",
       "#pragma udata s1\nunsigned char a;\n#pragma udata s2\nunsigned char b;\n#pragma udata\n"
       "void f(void)\n{\n    a = 1;\n    b = 2;\n}\n",
       2, 2},
  };
  auto selections = [](const std::string &listing) { return occurrences(listing, "movlb"); };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Compile with, without;
    ASSERT_EQ(with.run(c.source, {"-s"}).status, 0) << with.result.out;
    ASSERT_EQ(without.run(c.source, {"-s", "-On-", "-Or-"}).status, 0) << without.result.out;
    EXPECT_EQ(selections(with.result.out), c.selections) << with.result.out;
    EXPECT_EQ(selections(without.result.out), c.without) << without.result.out;
  }
}

TEST(OptimizerEndToEnd, AWriteThroughAPointerToWregLeavesWUnknown) {
  // W holds 3 after x = 3; the store through p, which points at WREG,
  // changes W, so z = 3 has to load the 3 again.
  const char *stores[] = {"*p = y;", "*p = 0;", "*p = 0xFF;", "(*p)++;", "*p |= 4;"};
  for (sim::Mode mode : {sim::Mode::extended, sim::Mode::traditional}) {
    for (const char *store : stores) {
      SCOPED_TRACE(std::string(sim::compiler_of(mode)) + " " + store);
      TempDir dir;
      sim::Compilation c = sim::compile_c(dir, "x.c",
                                          "unsigned char x, y, z;\nunsigned char *p;\n"
                                          "void f(void)\n{\n    p = &WREG;\n    x = 3;\n    " +
                                              std::string(store) + "\n    z = 3;\n}\n",
                                          {}, mode);
      ASSERT_EQ(c.status, 0) << c.output;
      ASSERT_TRUE(c.wrote_object);
      sim::ObjectBench bench(sim::load_options_for(mode), 1, mode);
      bench.load(c.object_path);
      bench.set_global("y", 1, 9);
      sim::CallResult r = bench.call("f");
      ASSERT_TRUE(r.ok()) << r.problem << " " << r.run.detail;
      EXPECT_EQ(bench.global("x", 1), 3u);
      EXPECT_EQ(bench.global("z", 1), 3u);
    }
  }
}

TEST(OptimizerEndToEnd, DeadCodeRemovalDropsAStoreOverwrittenBeforeItIsRead) {
  // The sum goes to a, which is stored again before anything reads it; a
  // char result stays in W, a void function's last W load does not.
  const std::string source = "unsigned char a, b, c;\nvoid f(void)\n{\n    a = b + 1;\n    a = c;\n}\n"
                             "unsigned char g(void)\n{\n    return b + 1;\n}\n";
  Compile removed, kept;
  // Bank selection off in both, so each of f's statements keeps its own.
  ASSERT_EQ(removed.run(source, {"-On-"}).status, 0) << removed.result.out;
  ASSERT_EQ(kept.run(source, {"-On-", "-Od-"}).status, 0) << kept.result.out;
  EXPECT_EQ(count(removed.code(), " INCF"), 1); // g's
  EXPECT_EQ(count(kept.code(), " INCF"), 2);
  // Two bank selections, the increment and the store.
  EXPECT_EQ(removed.code().size() + 4, kept.code().size());
}

TEST(OptimizerEndToEnd, DeadCodeRemovalKeepsEveryStackRecord) {
  // Pushes, pops, frame steps and calls all stay, so -sa writes the same
  // records with and without the pass.
  auto files = diff::corpus();
  ASSERT_GE(files.size(), 6u);
  size_t records = 0;
  for (const auto &file : files) {
    SCOPED_TRACE(file.first);
    Compile with, without;
    ASSERT_EQ(with.run(file.second, {"-sa"}).status, 0) << with.result.out;
    ASSERT_EQ(without.run(file.second, {"-sa", "-Od-"}).status, 0) << without.result.out;
    EXPECT_EQ(with.stack_records(), without.stack_records());
    records += with.stack_records().size();
  }
  EXPECT_GT(records, 20u);
}

TEST(OptimizerEndToEnd, TheDifferentialRunnerSeesADifferentResult) {
  // The runner itself: one source under two macro definitions that change
  // what f stores must be told apart.
  const std::string source = "//! entry f 0\nunsigned char a, b;\nvoid f(void)\n{\n"
                             "    if (a == 0)\n        b = K;\n}\n";
  diff::Report same = diff::compare("k.c", source, {"-DK=1"}, {"-DK=1", "-O-"}, 1, 4);
  ASSERT_EQ(same.problem, "");
  EXPECT_EQ(same.differences, std::vector<std::string>{});
  EXPECT_EQ(same.globals, (std::vector<std::string>{"a:1", "b:1"}));
  EXPECT_EQ(same.calls, 4);
  diff::Report other = diff::compare("k.c", source, {"-DK=1"}, {"-DK=2"}, 1, 4);
  ASSERT_EQ(other.problem, "");
  ASSERT_FALSE(other.differences.empty());
  EXPECT_NE(other.differences.front().find("round 0: b 01 / 02"), std::string::npos) << other.differences.front();
  diff::Report broken = diff::compare("k.c", source, {"-DK=1"}, {"-DK=("}, 1, 4);
  EXPECT_NE(broken.problem, "");
}

// Procedural abstraction.

TEST(OptimizerEndToEnd, TheAbstractionDumpOfASmallSectionMatchesItsGoldenFile) {
  // Three functions that begin alike: the first pass makes __pa_0, the
  // second finds nothing and ends the passes.
  Compile c;
  c.run(read_file(source_dir() + "golden/pa_section.c"), {"-topa"});
  ASSERT_EQ(c.result.status, 0) << c.result.out;
  EXPECT_EQ(trim_lines(c.result.out), read_file(source_dir() + "golden/pa_section.topa"));
  EXPECT_EQ(occurrences(c.result.out, "BEFORE PROCEDURAL ABSTRACTION"), 2);
}

TEST(OptimizerEndToEnd, ASectionWithoutAProfitableSequenceIsLeftAsItWas) {
  const std::string source = read_file(source_dir() + "golden/if_else_loop.c");
  Compile with, without;
  ASSERT_EQ(with.run(source, {"-topa"}).status, 0) << with.result.out;
  ASSERT_EQ(without.run(source, {"-Opa-"}).status, 0) << without.result.out;
  EXPECT_EQ(occurrences(with.result.out, "BEFORE PROCEDURAL ABSTRACTION"), 1);
  EXPECT_EQ(occurrences(with.result.out, "Matching instructions"), 0);
  EXPECT_FALSE(with.code().empty());
  EXPECT_EQ(with.code(), without.code());
}

// The procedures of an object: by name, the symbol's entry and the name of
// its section.
struct Procedure {
  uint32_t index;
  const syment *symbol;
  std::string section;
};
std::map<std::string, Procedure> procedures(const coff_file_t *f) {
  std::map<std::string, Procedure> out;
  for (size_t i = 0; i < f->symbols.size(); i += 1 + f->symbols[i].n_numaux) {
    const syment &s = f->symbols[i];
    std::string name = coff_get_name(f, s.n_name);
    if (name.rfind("__pa_", 0) != 0)
      continue;
    std::string section = s.n_scnum > 0 ? coff_get_name(f, f->sections.at(s.n_scnum - 1).header.s_name) : "";
    out[name] = {static_cast<uint32_t>(i), &s, section};
  }
  return out;
}

TEST(OptimizerEndToEnd, ProceduresAreStaticFunctionsOfTheirSectionsReachedByRcall) {
  Compile c;
  ASSERT_EQ(c.run(read_file(source_dir() + "corpus/repeats.c")).status, 0) << c.result.out;
  coff_ptr f = c.object();
  ASSERT_TRUE(f);
  std::map<std::string, Procedure> found = procedures(f.get());
  ASSERT_GE(found.size(), 3u);
  // Numbered from 0 on, over both sections: those of the section "other",
  // which comes second, after those of the first.
  int last_first = -1, first_other = 1000;
  for (size_t n = 0; n < found.size(); n++) {
    std::string name = "__pa_" + std::to_string(n);
    SCOPED_TRACE(name);
    ASSERT_EQ(found.count(name), 1u);
    const Procedure &p = found[name];
    EXPECT_EQ(p.symbol->n_sclass, C_STAT);
    EXPECT_EQ(coff_derivation(p.symbol->n_type, 0), DT_FCN);
    ASSERT_GT(p.symbol->n_scnum, 0);
    EXPECT_EQ(getScnType(&f->sections.at(p.symbol->n_scnum - 1).header), COFF_SCN_CODE);
    if (p.section == "other")
      first_other = std::min(first_other, static_cast<int>(n));
    else
      last_first = std::max(last_first, static_cast<int>(n));
  }
  EXPECT_GE(last_first, 0);
  EXPECT_LT(last_first, first_other);
  EXPECT_LT(first_other, 1000);
  // The procedures are called by RCALL here, never by CALL; the one made
  // of the runs that end ends_a and ends_b is reached by jumps to a label
  // at its start instead.
  std::set<uint32_t> indexes;
  for (const auto &p : found)
    indexes.insert(p.second.index);
  std::map<int, int> by_type;
  std::set<uint32_t> reached;
  for (const coff_section_t &scn : f->sections)
    for (const reloc &r : scn.relocs)
      if (indexes.count(r.r_symndx)) {
        by_type[r.r_type]++;
        reached.insert(r.r_symndx);
      }
  EXPECT_EQ(reached.size() + 1, indexes.size());
  EXPECT_GE(by_type[RELOCT_RCALL], 6);
  EXPECT_EQ(by_type[RELOCT_CALL], 0);
}

// The functions of code section `n` (0-based) of an object, by the address
// where each starts.
std::map<uint32_t, std::string> function_starts(const coff_file_t *f, size_t n) {
  std::map<uint32_t, std::string> starts;
  for (size_t i = 0; i < f->symbols.size(); i += 1 + f->symbols[i].n_numaux) {
    const syment &s = f->symbols[i];
    if (s.n_scnum == static_cast<int16_t>(n + 1) && coff_derivation(s.n_type, 0) == DT_FCN &&
        (s.n_sclass == C_EXT || s.n_sclass == C_STAT))
      starts[s.n_value] = coff_get_name(f, s.n_name);
  }
  return starts;
}

// Sum of the stack adjustments of each function of an object, by name.
std::map<std::string, int> adjustments_by_function(const coff_file_t *f) {
  std::map<std::string, int> out;
  for (size_t n = 0; n < f->sections.size(); n++) {
    if (getScnType(&f->sections[n].header) != COFF_SCN_CODE)
      continue;
    std::map<uint32_t, std::string> starts = function_starts(f, n);
    for (const reloc &r : f->sections[n].relocs) {
      if (r.r_type != RELOCT_STACK_USAGE || r.r_symndx != 0)
        continue;
      auto owner = starts.upper_bound(r.r_vaddr);
      EXPECT_NE(owner, starts.begin());
      if (owner != starts.begin())
        out[std::prev(owner)->second] += r.r_offset;
    }
  }
  return out;
}

TEST(OptimizerEndToEnd, WithStackUsageEveryTransferToAProcedureHasItsRecord) {
  const std::string source = read_file(source_dir() + "corpus/repeats.c");
  Compile with, without;
  ASSERT_EQ(with.run(source, {"-sa"}).status, 0) << with.result.out;
  ASSERT_EQ(without.run(source, {"-sa", "-Opa-"}).status, 0) << without.result.out;
  coff_ptr f = with.object();
  ASSERT_TRUE(f);
  std::set<uint32_t> indexes;
  for (const auto &p : procedures(f.get()))
    indexes.insert(p.second.index);
  ASSERT_FALSE(indexes.empty());
  // At the word of each RCALL or CALL of a procedure, a call record; at a
  // GOTO, a tail-jump record; no record of a procedure elsewhere.
  int transfers = 0;
  for (const coff_section_t &scn : f->sections) {
    std::map<uint32_t, std::set<std::pair<int, uint32_t>>> at;
    for (const reloc &r : scn.relocs)
      at[r.r_vaddr].insert({r.r_type, r.r_symndx});
    for (const auto &word : at)
      for (const auto &r : word.second) {
        if (!indexes.count(r.second))
          continue;
        SCOPED_TRACE(testing::Message() << "at " << word.first << " type " << r.first);
        if (r.first == RELOCT_RCALL || r.first == RELOCT_CALL) {
          transfers++;
          EXPECT_EQ(word.second.count({RELOCT_STACK_USAGE, r.second}), 1u);
        } else if (r.first == RELOCT_GOTO) {
          transfers++;
          EXPECT_EQ(word.second.count({RELOCT_STACK_TAILJUMP, r.second}), 1u);
        } else {
          EXPECT_TRUE(r.first == RELOCT_STACK_USAGE || r.first == RELOCT_STACK_TAILJUMP ||
                      r.first == RELOCT_WORD2);
        }
      }
  }
  EXPECT_GE(transfers, 4);
  // The stack moves stay in their functions.
  coff_ptr g = without.object();
  ASSERT_TRUE(g);
  std::map<std::string, int> sums = adjustments_by_function(f.get());
  EXPECT_FALSE(sums.empty());
  for (const auto &p : procedures(f.get()))
    EXPECT_EQ(sums.count(p.first), 0u) << p.first;
  EXPECT_EQ(sums, adjustments_by_function(g.get()));
}

// The callees that the stack-usage records of each function name (calls
// and tail jumps), by the function's name.
std::map<std::string, std::set<std::string>> named_by_records(const coff_file_t *f) {
  std::map<std::string, std::set<std::string>> out;
  for (size_t n = 0; n < f->sections.size(); n++) {
    if (getScnType(&f->sections[n].header) != COFF_SCN_CODE)
      continue;
    std::map<uint32_t, std::string> starts = function_starts(f, n);
    for (const reloc &r : f->sections[n].relocs) {
      if ((r.r_type != RELOCT_STACK_USAGE && r.r_type != RELOCT_STACK_TAILJUMP) || r.r_symndx == 0)
        continue;
      auto owner = starts.upper_bound(r.r_vaddr);
      if (owner != starts.begin())
        out[std::prev(owner)->second].insert(coff_get_name(f, f->symbols.at(r.r_symndx).n_name));
    }
  }
  return out;
}

TEST(OptimizerEndToEnd, WithStackUsageAJumpIntoAProcedureIsATailJumpToIt) {
  // f1 to f3 end alike: their common end becomes __pa_1, which they jump
  // into. The first three statements of that end, also at the start of g1
  // to g3, become __pa_0 on the next pass, also within __pa_1. What __pa_0
  // does must count for f1 to f3 too: each jump into __pa_1 is a tail jump
  // to it, and __pa_1 calls __pa_0.
  const std::string source =
      "unsigned char a, b, c, d, n, m;\nunsigned int w, x;\n"
      "void f1(void) { n = n + 1; x = w - 7; c = a - b; d = d & c; w = w + x; m = 3; }\n"
      "void f2(void) { n = n ^ 0x21; x = w - 7; c = a - b; d = d & c; w = w + x; m = 3; }\n"
      "void f3(void) { n = n - 5; x = w - 7; c = a - b; d = d & c; w = w + x; m = 3; }\n"
      "void g1(void) { c = a - b; d = d & c; w = w + x; if (n) m = 9; }\n"
      "void g2(void) { c = a - b; d = d & c; w = w + x; if (m) n = 4; }\n"
      "void g3(void) { c = a - b; d = d & c; w = w + x; if (a) b = 4; }\n";
  Compile c;
  ASSERT_EQ(c.run(source, {"-sa"}).status, 0) << c.result.out;
  coff_ptr f = c.object();
  ASSERT_TRUE(f);
  std::map<std::string, Procedure> procs = procedures(f.get());
  ASSERT_EQ(procs.size(), 2u);
  // Every BRA or GOTO into the start of a procedure has a tail-jump record
  // naming it at its word.
  int jumps = 0;
  for (size_t n = 0; n < f->sections.size(); n++) {
    const coff_section_t &scn = f->sections[n];
    if (getScnType(&scn.header) != COFF_SCN_CODE)
      continue;
    std::map<uint32_t, uint32_t> starts; // address -> procedure's index
    for (const auto &p : procs)
      if (p.second.symbol->n_scnum == static_cast<int16_t>(n + 1))
        starts[p.second.symbol->n_value] = p.second.index;
    std::map<uint32_t, std::set<std::pair<int, uint32_t>>> at;
    for (const reloc &r : scn.relocs)
      at[r.r_vaddr].insert({r.r_type, r.r_symndx});
    for (uint32_t addr = 0; addr + 1 < scn.data.size(); addr += 2) {
      unsigned word = scn.data[addr] | scn.data[addr + 1] << 8;
      int64_t target = -1;
      if ((word & 0xF800) == 0xD000) { // BRA n
        int k = static_cast<int>(word & 0x7FF);
        target = addr + 2 + 2 * (k >= 0x400 ? k - 0x800 : k);
      }
      for (const auto &r : at[addr])
        if (r.first == RELOCT_GOTO)
          target = f->symbols.at(r.second).n_value;
      auto found = starts.find(static_cast<uint32_t>(target));
      if (target < 0 || found == starts.end())
        continue;
      SCOPED_TRACE(testing::Message() << "jump at " << addr);
      jumps++;
      EXPECT_EQ(at[addr].count({RELOCT_STACK_TAILJUMP, found->second}), 1u);
    }
  }
  EXPECT_EQ(jumps, 3);
  // Following the records, every function reaches __pa_0.
  std::map<std::string, std::set<std::string>> named = named_by_records(f.get());
  EXPECT_EQ(named["__pa_1"], std::set<std::string>{"__pa_0"});
  for (const char *fn : {"f1", "f2", "f3", "g1", "g2", "g3"}) {
    SCOPED_TRACE(fn);
    std::set<std::string> reached, todo = named[fn];
    while (!todo.empty()) {
      std::string next = *todo.begin();
      todo.erase(todo.begin());
      if (reached.insert(next).second)
        todo.insert(named[next].begin(), named[next].end());
    }
    EXPECT_EQ(reached.count("__pa_0"), 1u);
  }
}

} // namespace
