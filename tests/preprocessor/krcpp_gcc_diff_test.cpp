// krcpp checked against an independent preprocessor: over a corpus of C
// sources and headers of our own (macros, includes, conditionals), krcpp and
// "gcc -E -P -undef -nostdinc" must give the same token stream, and gcc's
// syntax check of krcpp's output must report the errors planted in the
// corpus at the same file and line as its check of the sources themselves.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include "std_regex.h"
#include <set>
#include <sstream>

#include "cpp_fixture.h"

namespace {

const char *const GCC = "/usr/bin/gcc";
const char *const CORPUS_FILES[] = {"registers.c", "config.c", "macros.c"};

std::string corpus_dir() { return fixture_dir() + "/preprocessor/corpus"; }

// The C tokens of a preprocessed text; "#line" marker lines are left out.
std::vector<std::string> c_tokens(const std::string &text) {
  static const char *const punctuators[] = {"...", "<<=", ">>=", "->", "++", "--", "<<", ">>",
                                            "<=",  ">=",  "==",  "!=", "&&", "||", "*=", "/=",
                                            "%=",  "+=",  "-=",  "&=", "^=", "|=", "##"};
  std::vector<std::string> tokens;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("#line ", 0) == 0)
      continue;
    size_t i = 0;
    while (i < line.size()) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      size_t start = i;
      if (std::isspace(c)) {
        ++i;
        continue;
      }
      if (std::isalpha(c) || c == '_') {
        while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_'))
          ++i;
      } else if (std::isdigit(c) ||
                 (c == '.' && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])))) {
        ++i;
        while (i < line.size()) {
          char d = line[i];
          if ((d == '+' || d == '-') && std::strchr("eEpP", line[i - 1]))
            ++i;
          else if (std::isalnum(static_cast<unsigned char>(d)) || d == '_' || d == '.')
            ++i;
          else
            break;
        }
      } else if (c == '"' || c == '\'') {
        ++i;
        while (i < line.size() && line[i] != static_cast<char>(c))
          i += line[i] == '\\' ? 2 : 1;
        i = std::min(i + 1, line.size());
      } else {
        size_t len = 1;
        for (const char *p : punctuators)
          if (line.compare(i, std::strlen(p), p) == 0) {
            len = std::strlen(p);
            break;
          }
        i += len;
      }
      tokens.push_back(line.substr(start, i - start));
    }
  }
  return tokens;
}

// "file:line identifier" of each error that gcc's syntax check reports for
// an undeclared identifier; a leading "./" of the file is dropped.
std::set<std::string> gcc_errors(const std::vector<std::string> &args) {
  RunOptions options;
  options.cwd = corpus_dir();
  options.env["LC_ALL"] = "C";
  RunResult r = run_program(GCC, args, options);
  std::set<std::string> errors;
  std::regex error_line(R"(^(?:\./)?([^:\n]+):(\d+):\d+: error: '(\w+)' undeclared)");
  std::istringstream in(r.err);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, error_line))
      errors.insert(m[1].str() + ":" + m[2].str() + " " + m[3].str());
  return errors;
}

// Identifiers planted as errors in a file: planted_in_..., planted_after_...,
// planted_at_... (the planted_var_ and planted_local_ names are declared).
std::set<std::string> planted_names(const std::string &path) {
  std::set<std::string> names;
  std::string text = read_file(path);
  std::regex planted(R"(\bplanted_(?:in|after|at)_\w+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), planted); it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  return names;
}

class KrcppAgainstGcc : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(GCC))
      GTEST_SKIP() << "no " << GCC << " on this machine";
  }

  // Preprocesses a corpus file with krcpp into the temporary directory.
  std::string krcpp_output(const std::string &file) {
    RunOptions options;
    options.cwd = corpus_dir();
    std::string out = tmp_.file(file + ".krcpp.i");
    RunResult r = run_program(bin_path("krcpp"), {file, "-i", "include", "-o", out, "-e", tmp_.file("k.err")},
                              options);
    EXPECT_EQ(r.status, 0) << file << "\n" << r.out;
    EXPECT_EQ(r.out, "") << file;
    return out;
  }

  TempDir tmp_;
};

} // namespace

TEST_F(KrcppAgainstGcc, SameTokenStream) {
  for (const char *file : CORPUS_FILES) {
    std::string ours = read_file(krcpp_output(file));
    std::string gcc_out = tmp_.file(std::string(file) + ".gcc.i");
    RunOptions options;
    options.cwd = corpus_dir();
    RunResult g = run_program(GCC, {"-E", "-P", "-undef", "-nostdinc", "-I", "include", file, "-o", gcc_out},
                              options);
    ASSERT_EQ(g.status, 0) << file << "\n" << g.err;

    std::vector<std::string> a = c_tokens(ours), b = c_tokens(read_file(gcc_out));
    EXPECT_GT(a.size(), 100u) << file;
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
      ++i;
    EXPECT_TRUE(i == a.size() && i == b.size())
        << file << ": streams differ at token " << i << ": krcpp '" << (i < a.size() ? a[i] : "<end>")
        << "', gcc '" << (i < b.size() ? b[i] : "<end>") << "'";
  }
}

TEST_F(KrcppAgainstGcc, PlantedErrorsKeepTheirFileAndLine) {
  for (const char *file : CORPUS_FILES) {
    std::string ours = krcpp_output(file);
    std::set<std::string> from_krcpp = gcc_errors({"-fsyntax-only", "-x", "c", "-undef", "-nostdinc", ours});
    std::set<std::string> reference = gcc_errors({"-fsyntax-only", "-undef", "-nostdinc", "-I", "include", file});
    EXPECT_EQ(from_krcpp, reference) << file;

    // Every error planted in the file itself is among them.
    std::set<std::string> names = planted_names(corpus_dir() + "/" + file);
    EXPECT_FALSE(names.empty()) << file;
    for (const std::string &name : names) {
      bool found = false;
      for (const std::string &e : reference)
        found = found || (e.rfind(std::string(file) + ":", 0) == 0 && e.size() > name.size() &&
                          e.compare(e.size() - name.size(), name.size(), name) == 0);
      EXPECT_TRUE(found) << file << ": " << name;
    }
  }
}
