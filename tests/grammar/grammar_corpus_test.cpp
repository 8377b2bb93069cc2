// The corpus of C files: every file parses without a diagnostic, together
// they use every rule of the grammar, and the parse driver prints the trees
// of some of them exactly as expected.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "front/cparse.h"
#include "parse_fixture.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

using GrammarCorpus = ParseTest;

// Rules of the grammar, the accept rule not counted.
constexpr int RULE_COUNT = 355;

std::string s_corpus_dir() { return fixture_dir() + "/grammar/corpus"; }

// The C files of the corpus, sorted by name.
std::vector<std::string> s_corpus_files() {
  std::vector<std::string> files;
  for (const fs::directory_entry &e : fs::directory_iterator(s_corpus_dir()))
    if (e.path().extension() == ".c")
      files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Sends file descriptor 2 to a file while it lives; take() returns the text.
class StderrCapture {
public:
  StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = dup(2);
    dup2(fileno(file_), 2);
  }
  ~StderrCapture() { restore(); }
  std::string take() {
    restore();
    std::string text;
    std::rewind(file_);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
      text.append(buffer, n);
    return text;
  }

private:
  void restore() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, 2);
      close(saved_);
      saved_ = -1;
    }
  }
  FILE *file_ = nullptr;
  int saved_ = -1;
};

// Numbers of the rules reduced while `text` was parsed.
std::set<int> s_reduced_rules(ParseTest &t, const std::string &text) {
  std::set<int> rules;
  yydebug = 1;
  StderrCapture capture;
  t.parse(text);
  std::string trace = capture.take();
  yydebug = 0;
  const std::string marker = "Reducing stack by rule ";
  for (size_t at = trace.find(marker); at != std::string::npos; at = trace.find(marker, at + 1))
    rules.insert(std::atoi(trace.c_str() + at + marker.size()));
  return rules;
}

TEST_F(GrammarCorpus, EveryFileParsesWithoutDiagnostics) {
  std::vector<std::string> files = s_corpus_files();
  EXPECT_GE(files.size(), 50u);
  for (const std::string &name : files) {
    EXPECT_EQ(parse(read_file(s_corpus_dir() + "/" + name)), 0) << name << "\n" << out;
    EXPECT_EQ(errors(), 0u) << name << "\n" << out;
    EXPECT_NE(ast(), nullptr) << name;
  }
}

TEST_F(GrammarCorpus, TheCorpusUsesEveryRule) {
  std::set<int> used;
  for (const std::string &name : s_corpus_files()) {
    std::set<int> rules = s_reduced_rules(*this, read_file(s_corpus_dir() + "/" + name));
    used.insert(rules.begin(), rules.end());
  }
  // Old-style definitions stop the parse, so they cannot sit in the corpus.
  const char *const refused[] = {
      "f(a) { }",
      "f(a) int a; { }",
      "int f(a, b) { }",
      "int f(a, b) int a; int b; { }",
      "static f(a) { }",
      "static f(a) int a; { }",
      "const f(a) { }",
      "const f(a) int a; { }",
      "static int f(a) { }",
      "static int f(a) int a; { }",
      "int *(*g(a)) { }",
      "int * const (g(a))(int) { }",
  };
  for (const char *text : refused) {
    std::set<int> rules = s_reduced_rules(*this, text);
    used.insert(rules.begin(), rules.end());
    EXPECT_NE(out.find("1302"), std::string::npos) << text << "\n" << out;
  }
  // Rules that always post a diagnostic: an empty initializer list and a
  // structure base named by a typedef.
  const char *const diagnosed[] = {
      "int x = {};",
      "typedef int T;\nstruct S : T { int a; };",
  };
  for (const char *text : diagnosed) {
    std::set<int> rules = s_reduced_rules(*this, text);
    used.insert(rules.begin(), rules.end());
    EXPECT_EQ(errors(), 1u) << text << "\n" << out;
  }
  std::string missing;
  for (int rule = 1; rule <= RULE_COUNT; ++rule)
    if (used.count(rule) == 0)
      missing += " " + std::to_string(rule);
  EXPECT_EQ(missing, "") << "rules never reduced (see the parser report of bison -r states)";
  EXPECT_EQ(used.count(RULE_COUNT + 1), 0u) << "the grammar has more rules than expected";
}

// The parse driver, which prints the tree like the compiler's -l.
std::string s_driver() { return std::string(KR_TEST_BIN_DIR) + "/grammar_parse"; }

TEST_F(GrammarCorpus, TheDriverPrintsTheExpectedTrees) {
  const std::string expected_dir = fixture_dir() + "/grammar/expected";
  int compared = 0;
  for (const fs::directory_entry &e : fs::directory_iterator(expected_dir)) {
    const std::string source = e.path().stem().string() + ".c";
    RunOptions options;
    options.cwd = s_corpus_dir();
    RunResult r = run_program(s_driver(), {"-l", source}, options);
    EXPECT_EQ(r.status, 0) << source << "\n" << r.out;
    EXPECT_EQ(r.out, read_file(e.path().string())) << source;
    ++compared;
  }
  EXPECT_GE(compared, 4);
}

TEST_F(GrammarCorpus, TheDriverReportsFailuresByItsStatus) {
  TempDir dir;
  dir.write("old.c", "int f(a) int a; { }\nint x = {};\n");
  RunOptions options;
  options.cwd = dir.path();
  RunResult r = run_program(s_driver(), {"-l", "old.c"}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("1302"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("H_"), std::string::npos) << r.out; // no tree after an error

  dir.write("deep.c", "int x = " + std::string(10000, '(') + "1" + std::string(10000, ')') + ";\n");
  r = run_program(s_driver(), {"deep.c"}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("yacc stack overflow"), std::string::npos) << r.out;
}

} // namespace
