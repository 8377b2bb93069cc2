// The words of a pragma line: the readers of the pragmas walk the rest of
// the line through the scanner's one-token look-ahead with these.
#include "front/pragma_words.h"

#include <cstdlib>
#include <cstring>

#include "common/cerror.h"
#include "front/cparse.h"
#include "front/directive.h"
#include "front/scan.h"

// Exhausted memory: the fatal message 101 ends the compilation.
[[noreturn]] static void s_out_of_memory() {
  post_error(MSG_OUT_OF_MEMORY);
  _assert("out of memory", __FILE__, __LINE__); // reached only when 101 is suppressed
}

// Frees the value of the look-ahead token.
void pragma_drop() {
  if (yylookahead != -1)
    scan_release_value(yylookahead, &yylval);
}

// Frees the look-ahead's value and reads the next token.
void pragma_next() {
  pragma_drop();
  advance();
}

// Skips to the newline token or the end of the input.
void pragma_skip_line() {
  while (!match(T_NEWLINE) && yylookahead != -1)
    pragma_next();
}

// True when the look-ahead is the identifier `word`.
bool pragma_is_word(const char *word) {
  if (yylookahead != T_IDENTIFIER)
    return false;
  const char *text = semval_ptr<char>(yylval, 0);
  return text != nullptr && std::strcmp(text, word) == 0;
}

// Takes over the heap text of the look-ahead identifier or string.
char *pragma_take_text() {
  char *text = semval_ptr<char>(yylval, 0);
  semval_set_ptr<char>(yylval, 0, nullptr);
  return text;
}

// Zeroed heap block; exhausted memory is fatal.
void *pragma_zeroed(size_t size) {
  void *block = std::calloc(1, size);
  if (block == nullptr)
    s_out_of_memory();
  return block;
}
