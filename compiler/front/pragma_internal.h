// The interrupt pragmas' reader and what differs in it by build.
#pragma once

#include "front/semval.h"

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
