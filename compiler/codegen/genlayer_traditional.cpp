// Code generation in the traditional build: there is no matcher of the
// traditional grammar yet, so the entry point stops the run with an internal
// fatal error; no run ends as a success without its object file.
#include "common/cerror.h"
#include "driver/genlayer.h"

// Stops the compilation: the traditional build cannot generate code yet.
void genTranslate(stmt *statements) {
  post_error(100, "the traditional build's code generation is missing (no matcher of the traditional grammar)");
}

// Nothing was generated, so nothing is released.
void genFree() {}
