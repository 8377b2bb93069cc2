// The C corpora of the tests (those of the preprocessor through krcpp)
// translated by the traditional build, and each
// statement tree labelled with the traditional grammar: every tree has a
// derivation of stmt at its root. Labelling only.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/match.h"
#include "codegen/reduce.h"
#include "grammar-traditional/genkr_matcher.h"
#include "run_program.h"
#include "traditional_fixture.h"

namespace {

namespace fs = std::filesystem;

// The C files of a corpus folder under tests/, sorted by name.
std::vector<std::string> s_sources(const std::string &folder) {
  std::vector<std::string> files;
  for (const fs::directory_entry &e : fs::directory_iterator(fixture_dir() + "/" + folder))
    if (e.path().extension() == ".c")
      files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string s_read(const std::string &path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text with its comments blanked, as the preprocessor would leave it
// for the parser (the files use no macros); line breaks stay.
std::string s_without_comments(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"' || c == '\'') {
      size_t end = i + 1;
      while (end < text.size() && text[end] != c)
        end += text[end] == '\\' ? 2 : 1;
      out += text.substr(i, end + 1 - i);
      i = end;
    } else if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n')
        ++i;
      out += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      end = end == std::string::npos ? text.size() : end + 2;
      for (size_t j = i; j < end; ++j)
        if (text[j] == '\n')
          out += '\n';
      out += ' ';
      i = end - 1;
    } else {
      out += c;
    }
  }
  return out;
}

// The operators of a tree in prefix form, for the report of one that fails.
std::string s_shape(const pcodell_t *node) {
  if (node == nullptr)
    return "-";
  const char *name = pcodell_get_opcode_name(node->opcode);
  std::string text = name != nullptr ? name : std::to_string(node->opcode);
  int kids = pcodell_get_opcode_kids(node->opcode);
  if (kids >= 1)
    text += "(" + s_shape(node->left) + (kids == 2 ? "," + s_shape(node->right) : "") + ")";
  return text;
}

// The text of a corpus file as the parser takes it: the preprocessor's
// corpus through krcpp with its include folder, the others with their
// comments blanked.
std::string s_source(const std::string &folder, const std::string &path, const TempDir &tmp) {
  if (folder != "preprocessor/corpus")
    return s_without_comments(s_read(path));
  RunOptions options;
  options.cwd = fixture_dir() + "/" + folder;
  std::string out = tmp.file("t.i");
  RunResult r = run_program(bin_path("krcpp"), {path, "-i", "include", "-o", out, "-e", tmp.file("t.err")},
                            options);
  EXPECT_EQ(r.status, 0) << path << "\n" << r.out;
  return s_read(out);
}

using TraditionalCorpus = TraditionalTranslateTest;

TEST_F(TraditionalCorpus, EveryStatementTreeDerivesStmt) {
  int units = 0, refused = 0, trees = 0;
  std::vector<std::string> failures;
  TempDir tmp;
  for (const char *folder : {"grammar/corpus", "optimize/corpus", "preprocessor/corpus"}) {
    for (const std::string &path : s_sources(folder)) {
      // A unit the traditional build refuses has no trees to label: the
      // preprocessor's corpus declares after statements, which this dialect
      // does not parse, and the grammar's corpus has units that parse but do
      // not translate.
      std::string text = s_source(folder, path, tmp);
      sym_reset_for_tests();
      if (parse(text) != 0) {
        release();
        ++refused;
        continue;
      }
      release();
      translate(text);
      if (out.find("rror") != std::string::npos) {
        ++refused;
        continue;
      }
      ++units;
      for (stmt *cell = statements_; cell != nullptr; cell = cell->next) {
        pcodell_t *tree = cell->tree;
        if (tree->opcode == I_SECTION)
          continue;
        ++trees;
        if (!gen_tree_labellable(tree)) {
          failures.push_back(path + ":" + std::to_string(tree->line) + ": not labellable: " + s_shape(tree));
          continue;
        }
        _label(tree);
        if (_rule(tree->state, STMT_GOAL) == 0)
          failures.push_back(path + ":" + std::to_string(tree->line) + ": no stmt: " + s_shape(tree));
      }
    }
  }
  RecordProperty("units", units);
  RecordProperty("refused", refused);
  RecordProperty("trees", trees);
  EXPECT_GT(units, 50);
  EXPECT_GT(trees, 500);
  std::string report;
  for (const std::string &f : failures)
    report += f + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << trees << " trees:\n" << report;
}

} // namespace
