// Line markers of the preprocessed text, and the one-token look-ahead
// through which the directive parsers read the rest of their line.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/cerror.h"
#include "front/const.h"
#include "front/cparse.h"
#include "front/directive.h"
#include "common/list.h"
#include "platform/platform.h"
#include "front/scan.h"

int yylookahead = -1;

void advance() {
  int token = yylex();
  yylookahead = token == 0 ? -1 : token;
}

int match(int token) {
  if (yylookahead == -1)
    advance();
  return yylookahead == token;
}

void resetlookahead() { yylookahead = -1; }

// Exhausted memory: the fatal message 101 ends the compilation.
[[noreturn]] static void s_out_of_memory() {
  post_error(MSG_OUT_OF_MEMORY);
  _assert("out of memory", __FILE__, __LINE__); // reached only when 101 is suppressed
}

// Adds `name` to a table of names unless it is there; false when it was.
static bool s_add_name(hash_t *table, const std::string &name) {
  const char *key = name.c_str();
  if (hash_find(table, &key) != nullptr)
    return false;
  char *copy = scan_copy(name.data(), name.size());
  if (hash_add(table, &copy) == nullptr)
    s_out_of_memory();
  return true;
}

// The last two names that markers spelled, newest first, and how many of
// them there are: the markers of a header included thousands of times
// alternate between its name and the name of the file that includes it.
static std::string s_recent[2];
static int s_recent_count = 0;

void line_markers_start() { s_recent_count = 0; }

// Records the full path of `name` once in the dependent-file table and, in
// the order of first appearance, in the list of dependent files that the
// scanner was given. A name spelled as a marker spelled it before is known
// without computing its full path again.
static void s_add_dependent_file(const std::string &name) {
  KR_ASSERT(dependent_file_hash != nullptr && spelled_file_hash != nullptr && scan_dependent_files != nullptr);
  for (int i = 0; i < s_recent_count; ++i)
    if (s_recent[i] == name)
      return;
  bool spelled_first = s_add_name(spelled_file_hash, name);
  s_recent[1].swap(s_recent[0]);
  s_recent[0] = name;
  s_recent_count = s_recent_count < 2 ? s_recent_count + 1 : 2;
  if (!spelled_first)
    return;
  std::string full = plat_full_path(name);
  if (!s_add_name(dependent_file_hash, full))
    return;
  void *record = list_append(scan_dependent_files);
  if (record == nullptr)
    s_out_of_memory();
  *static_cast<char **>(record) = scan_copy(full.data(), full.size());
}

void line_directive() {
  if (!match(T_CONSTANT)) {
    scan_release_value(yylookahead, &yylval);
    post_error(MSG_LINE_NUMBER_EXPECTED);
    resetlookahead();
    return;
  }
  typed_const_t number = semval_get_const(yylval);
  // The newline that ends the marker counts the line, so the next line is
  // the marker's number.
  uint32_t line = static_cast<uint32_t>(get_signed_constant_value(number.type, number.value.word));
  pos_set_line(static_cast<int>(line - 1u));
  advance();
  if (yylookahead == T_STRING) {
    char *name = semval_ptr<char>(yylval, 0);
    pos_set_file(std::string_view(name, static_cast<size_t>(yylval.w[1])));
    std::free(name);
    advance();
  }
  if (yylookahead != T_NEWLINE) {
    scan_release_value(yylookahead, &yylval);
    post_error(MSG_UNEXPECTED_INPUT, "#line");
    resetlookahead();
    return;
  }
  s_add_dependent_file(yyfilename);
  resetlookahead();
}

void line_marker(int line, std::string_view file) {
  pos_set_line(line);
  if (file != yyfilename)
    pos_set_file(file);
  s_add_dependent_file(yyfilename);
  resetlookahead();
}
