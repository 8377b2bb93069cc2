// Internal-error stop of the compilers.
#include <cstdio>
#include <cstdlib>

#include "common/cerror.h"

int show_assert_lineno = 1;

static void (*s_abrupt_end_hook)() = nullptr;

void cerror_set_abrupt_end_hook(void (*hook)()) { s_abrupt_end_hook = hook; }

void cerror_abrupt_end() {
  if (s_abrupt_end_hook)
    s_abrupt_end_hook();
}

// Reports an internal consistency failure on standard error and aborts at
// once, without the clean-up of the abort point.
void _assert(const char *expr, const char *file, unsigned line) {
  if (show_assert_lineno)
    std::fprintf(stderr, "Internal compiler error processing %s: %lu\n", yyfilename.c_str(),
                 static_cast<unsigned long>(yylineno));
  else
    std::fputs("Internal compiler error\n", stderr);
  std::fflush(stderr);
  cerror_abrupt_end();
  std::abort();
}
