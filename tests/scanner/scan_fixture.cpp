// Scanner fixture: temporary input files and release of the token values.
#include "scan_fixture.h"

#include <cstdlib>

#include "common/cerror.h"
#include "front/cparse.h"
#include "driver/driver.h"
#include "common/list.h"
#include "front/pcodehl.h"
#include "front/scan.h"
#include "options/options.h"
#include "target/target.h"

// Feeds text to the real scanner through a temporary file and copies each token out of the
// scanner's globals. The token copies a test receives share heap words with those in kept_, which
// stay valid until TearDown frees them, so a test must not free them itself.
extern semval_t yylval;

// Frees the heap words that a token's value owns.
static void s_free_value(ScannedToken &t) { scan_release_value(t.code, &t.value); }

// Frees a dependent-file list record's name.
static void s_free_name(void *record) { std::free(*static_cast<char **>(record)); }

void ScanTest::SetUp() {
  cerror_reset_for_tests();
  pos_set_file("t.c");
  dependent_file_list = list_create(sizeof(char *));
  yyinitlex(cfg_current(), tgt_current(), dependent_file_list);
  enter_typedef_scope();
}

// Unwinds the scopes a test left open along with the one from SetUp. yyuninitlex leaves the input
// stream open, so it is closed here.
void ScanTest::TearDown() {
  for (ScannedToken &t : kept_)
    s_free_value(t);
  kept_.clear();
  while (typedef_scope_depth() > 0)
    exit_typedef_scope();
  list_free(dependent_file_list, s_free_name);
  dependent_file_list = nullptr;
  yyuninitlex();
  if (input_ != nullptr)
    std::fclose(input_);
  input_ = nullptr;
}

void ScanTest::start(const std::string &text, int first_line) {
  // A test may scan several texts; tokens of the earlier ones stay in kept_.
  if (input_ != nullptr)
    std::fclose(input_);
  input_ = std::tmpfile();
  ASSERT_NE(input_, nullptr);
  std::fwrite(text.data(), 1, text.size(), input_);
  std::rewind(input_);
  scan_restart(input_);
  pos_set_line(first_line);
}

ScannedToken ScanTest::next() {
  // Words the next token doesn't set must not keep the last token's pointers, or TearDown would
  // free them twice.
  semval_clear(yylval);
  ScannedToken t;
  t.code = yylex();
  t.value = yylval;
  t.text.assign(yytext, static_cast<size_t>(yyleng));
  t.line = yylineno;
  kept_.push_back(t);
  return t;
}

std::vector<ScannedToken> ScanTest::scan(const std::string &text, int first_line) {
  start(text, first_line);
  std::vector<ScannedToken> tokens;
  // The bound ends the loop if the scanner never returns 0; longer inputs are cut at 10000 tokens.
  for (int guard = 0; guard < 10000; ++guard) {
    ScannedToken t = next();
    if (t.code == 0)
      break;
    tokens.push_back(t);
  }
  return tokens;
}

std::vector<int> ScanTest::codes(const std::string &text) {
  std::vector<int> out;
  for (const ScannedToken &t : scan(text))
    out.push_back(t.code);
  return out;
}

ScannedToken ScanTest::single(const std::string &text) {
  std::vector<ScannedToken> tokens = scan(text);
  EXPECT_EQ(tokens.size(), 1u) << "text: " << text;
  // EXPECT_EQ doesn't stop the test, and front() on an empty vector is undefined.
  if (tokens.empty())
    return ScannedToken{0, {}, "", 0};
  return tokens.front();
}

std::vector<std::string> ScanTest::dependent_files() {
  std::vector<std::string> names;
  for (void *r = list_first(dependent_file_list); r != nullptr; r = list_next(r))
    names.emplace_back(*static_cast<char **>(r));
  return names;
}

std::string word_text(const ScannedToken &t, int i) {
  const char *p = semval_ptr<char>(t.value, i);
  // A std::string can't be built from null, so a missing word gets a visible marker.
  return p != nullptr ? std::string(p) : std::string("<null>");
}
