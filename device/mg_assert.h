// Internal-consistency stop of the target-description libraries. A program
// installs its own stop (the compilers their internal-error exit); without
// one, a failed check reports like the standard assertion and aborts.
#pragma once

using mg_assert_hook_t = void (*)(const char *expr, const char *file, unsigned line);

// Installs the stop that failed checks call; the hook must not return.
void mg_set_assert_hook(mg_assert_hook_t hook);

// Reports a failed check through the installed stop; never returns.
[[noreturn]] void mg_assert_fail(const char *expr, const char *file, unsigned line);

#define MG_ASSERT(cond) ((cond) ? (void)0 : mg_assert_fail(#cond, __FILE__, __LINE__))
