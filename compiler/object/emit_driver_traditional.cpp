// The object writer in the traditional build: its variants (parameter
// aliases, call entries) are not written yet, so the entry point stops the
// run with an internal fatal error instead of writing an object file that
// lacks them.
#include "common/cerror.h"
#include "driver/emitter.h"

// Stops the compilation: the traditional build cannot write its object file
// yet.
void emit_write_object_file(const char *path) {
  post_error(100, "the traditional build's object-writer variants are missing");
}
