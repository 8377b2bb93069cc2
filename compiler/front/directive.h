// The two directives that reach the compiler after preprocessing: line
// markers and pragma lines. The scanner calls them when it meets such a line,
// after switching into the state in which the end of the line is the newline
// token; they read the rest of the line through a one-token look-ahead.
#pragma once

#include <string_view>

#include "front/semval.h"

// The look-ahead token: a token code, or -1 for none and for the end of the
// input.
extern int yylookahead;

// Reads the next token into the look-ahead (the end of the input gives -1).
void advance();

// Reads a token when there is none and tells whether the look-ahead is `token`.
int match(int token);

// Forgets the look-ahead.
void resetlookahead();

// Parses the rest of a "#line" marker: sets the diagnostic position's line
// and file (`yylineno`, `yyfilename`) and records the file as a dependency.
void line_directive();

// What line_directive does for a marker that read `line` and `file` and
// ended its line: the next line is `line` of `file`. The scanner reads the
// markers that the preprocessor writes itself and hands them here.
void line_marker(int line, std::string_view file);

// Forgets the names that earlier markers spelled: the scanner's tables of
// dependent files start empty.
void line_markers_start();

// Parses the rest of a "#pragma" line into `record` (zeroed by the caller);
// returns non-zero when the record is to reach the parser as a pragma token.
int pragma_directive(semval_t *record);
