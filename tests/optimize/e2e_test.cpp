// End-to-end through krcc-extended: the block dump of -tob, what -O- leaves
// alone, in-line assembly under the post-peephole step, what the
// control-flow passes make of small functions, and the differential runner
// over the corpus (-O- and the pass switches against the default).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "coff/coff.h"
#include "coff/reloct.h"
#include "device/mginst.h"
#include "device/mgproc.h"
#include "differential.h"
#include "run_program.h"
#include "trim.h"

namespace {

std::string source_dir() {
  const char *root = std::getenv("KR_TEST_SOURCE_DIR");
  return root ? std::string(root) + "/optimize/" : "";
}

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
// selection and W tracking each alone and together, dead-code removal.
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
                                         std::vector<std::string>{"-On-", "-Ow-"}, std::vector<std::string>{"-Od-"}));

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

TEST(OptimizerEndToEnd, BankSelectionsInForceGoFromTheListing) {
  // The bank selections that -s lists for small functions on banked
  // globals, with the pass and without it (redundant-store elimination,
  // which drops a repeated selection of one symbol, off too).
  struct Case {
    const char *name;
    const char *source;
    int selections, without;
  } cases[] = {
      {"one variable four times", "unsigned char v;\nvoid f(void)\n{\n    v = 1;\n    v = v + 2;\n"
                                  "    v = v & 7;\n    v = v | 8;\n}\n", 1, 7},
      {"two extern variables", "extern unsigned char a, b;\nvoid f(void)\n{\n    a = 1;\n    b = 2;\n}\n", 2, 2},
      {"two extern variables placed in one bank",
       "extern unsigned char a, b;\n#pragma varlocate 2 a, b\nvoid f(void)\n{\n    a = 1;\n    b = 2;\n}\n", 1, 2},
      {"two variables of one section", "unsigned char a, b;\nvoid f(void)\n{\n    a = 1;\n    b = 2;\n}\n", 1, 2},
      {"two variables of two sections",
       "#pragma udata s1\nunsigned char a;\n#pragma udata s2\nunsigned char b;\n#pragma udata\n"
       "void f(void)\n{\n    a = 1;\n    b = 2;\n}\n", 2, 2},
  };
  auto selections = [](const std::string &listing) {
    int n = 0;
    for (size_t at = listing.find("movlb"); at != std::string::npos; at = listing.find("movlb", at + 1))
      n++;
    return n;
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Compile with, without;
    ASSERT_EQ(with.run(c.source, {"-s"}).status, 0) << with.result.out;
    ASSERT_EQ(without.run(c.source, {"-s", "-On-", "-Or-"}).status, 0) << without.result.out;
    EXPECT_EQ(selections(with.result.out), c.selections) << with.result.out;
    EXPECT_EQ(selections(without.result.out), c.without) << without.result.out;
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
  EXPECT_NE(other.differences.front().find("round 0: b 01 / 02"), std::string::npos)
      << other.differences.front();
  diff::Report broken = diff::compare("k.c", source, {"-DK=1"}, {"-DK=("}, 1, 4);
  EXPECT_NE(broken.problem, "");
}

} // namespace
