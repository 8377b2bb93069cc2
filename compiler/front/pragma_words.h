// Shared helpers of the pragma readers: they walk the rest of a `#pragma`
// line through the scanner's one-token look-ahead (directive.h) and take
// over the heap words of the tokens they keep.
#pragma once

#include <cstddef>

// Frees the value of the look-ahead token (when it carries one).
void pragma_drop();

// Frees the look-ahead's value and reads the next token.
void pragma_next();

// Skips the rest of the line: reads until the look-ahead is the newline
// token or the end of the input, freeing every value on the way.
void pragma_skip_line();

// True when the look-ahead is an identifier spelled `word`.
bool pragma_is_word(const char *word);

// Takes over the text of the look-ahead identifier or string: the caller
// owns (and frees) the returned heap copy.
char *pragma_take_text();

// A zeroed heap block (malloc); exhausted memory is the fatal message 101.
void *pragma_zeroed(size_t size);
