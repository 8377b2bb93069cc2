// Preloaded into a program under test: fails one allocation of its own
// (malloc, calloc or realloc returns null with ENOMEM) as memory that has
// run out would, so that every step's handling of it can be reached.
//
//   KR_FAIL_ALLOCATION=N   the Nth allocation after main is entered fails
//   KR_FAIL_PROGRAM=NAME   only the program of that name counts and fails
//                          (its children and parents run as usual)
//   KR_COUNT_ALLOCATIONS=1 the count reached is written to standard error
//                          at exit, as "allocations N"
//   KR_SPARE_LIBRARY=PART  allocations called straight from a library whose
//                          path holds PART never fail (one that does not
//                          check them all, so that a failure there tests the
//                          library, not the program)
//
// Allocations of start-up, before main, are neither counted nor failed: a
// program that cannot make its static objects has not started.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
}

using main_fn = int(int, char **, char **);
using start_fn = int(main_fn *, int, char **, void (*)(), void (*)(), void (*)(), void *);

static long s_count = 0;
static long s_fail_at = -1;
static bool s_counting = false;
static const char *s_spared = nullptr;
static main_fn *s_main = nullptr;

static int s_counting_main(int argc, char **argv, char **env) {
  const char *at = getenv("KR_FAIL_ALLOCATION");
  const char *program = getenv("KR_FAIL_PROGRAM");
  if (at != nullptr)
    s_fail_at = std::atol(at);
  s_counting = program == nullptr || std::strcmp(program, program_invocation_short_name) == 0;
  s_spared = std::getenv("KR_SPARE_LIBRARY");
  return s_main(argc, argv, env);
}

// Enters main through s_counting_main, once the static objects are made.
extern "C" int __libc_start_main(main_fn *main, int argc, char **argv, void (*init)(), void (*fini)(),
                                 void (*rtld_fini)(), void *stack_end) {
  auto *start = reinterpret_cast<start_fn *>(dlsym(RTLD_NEXT, "__libc_start_main"));
  s_main = main;
  return start(s_counting_main, argc, argv, init, fini, rtld_fini, stack_end);
}

// Whether the allocation called from `caller` fails.
static bool s_fails(void *caller) {
  if (!s_counting || ++s_count != s_fail_at)
    return false;
  Dl_info where;
  if (s_spared != nullptr && dladdr(caller, &where) != 0 && where.dli_fname != nullptr &&
      std::strstr(where.dli_fname, s_spared) != nullptr)
    return false;
  errno = ENOMEM;
  return true;
}

extern "C" {
void *malloc(size_t size) { return s_fails(__builtin_return_address(0)) ? nullptr : __libc_malloc(size); }
void *calloc(size_t count, size_t size) {
  return s_fails(__builtin_return_address(0)) ? nullptr : __libc_calloc(count, size);
}
void *realloc(void *block, size_t size) {
  return s_fails(__builtin_return_address(0)) ? nullptr : __libc_realloc(block, size);
}
}

__attribute__((destructor)) static void s_report_count() {
  if (!s_counting || std::getenv("KR_COUNT_ALLOCATIONS") == nullptr)
    return;
  char line[48];
  int length = std::snprintf(line, sizeof line, "allocations %ld\n", s_count);
  if (length > 0 && write(2, line, static_cast<size_t>(length)) < 0)
    return;
}
