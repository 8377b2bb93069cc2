// Internal-consistency stop of the target-description libraries.
#include "device/mg_assert.h"

#include <cstdio>
#include <cstdlib>

// Routes a failed check to the one process-wide hook, or, when none is set or it returns, to a
// stderr message and abort.
static mg_assert_hook_t s_hook = nullptr;

void mg_set_assert_hook(mg_assert_hook_t hook) { s_hook = hook; }

void mg_assert_fail(const char *expr, const char *file, unsigned line) {
  if (s_hook != nullptr)
    s_hook(expr, file, line);
  std::fprintf(stderr, "%s:%u: Assertion `%s' failed.\n", file, line, expr);
  std::fflush(stderr);
  std::abort();
}
