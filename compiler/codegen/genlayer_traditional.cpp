// Code generation in the traditional build: there is no matcher of the
// traditional grammar yet, so the entry point stops the run with an internal
// fatal error; no run ends as a success without its object file.
#include "common/cerror.h"
#include "driver/genlayer.h"

// The traditional code generator's registers and routine symbols come with
// it; translation calls this before its first statement, so there is
// nothing to set up yet.
void genInit() {}

// Stops the compilation: the traditional build cannot generate code yet.
void genTranslate(stmt *statements) {
  post_error(100, "the traditional build's code generation is missing (no matcher of the traditional grammar)");
}

// Nothing was generated, so nothing is released.
void genFree() {}
