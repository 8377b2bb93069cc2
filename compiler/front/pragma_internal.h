// Shared helpers of the pragma readers: they walk the rest of a `#pragma`
// line through the scanner's one-token look-ahead (directive.h) and take
// over the heap words of the tokens they keep.
#pragma once

#include "front/semval.h"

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

// Reads the rest of "#pragma interrupt" (high priority) or "#pragma
// interruptlow" into `record`; returns true when the record is to reach the
// parser.
bool pragma_interrupt(semval_t *record, bool high_priority);

// A location of an interrupt's save= and nosave= lists that the flag words
// know: the name that names it, its save word and its nosave word (-1: the
// list cannot set it).
struct pragma_location_row {
  const char *name;
  int save;
  int nosave;
};

// What differs by build: the save word of STATUS (-1: naming it sets
// nothing), the build's own extra location (null: none), and whether a
// nosave= name that a high-priority routine keeps in its shadow registers
// (2076) is still checked against the save= list (1228).
struct pragma_location_rules {
  int status_save;
  const pragma_location_row *extra;
  bool shadowed_conflicts;
};
extern const pragma_location_rules pragma_interrupt_rules;
