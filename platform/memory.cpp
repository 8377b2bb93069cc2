// Memory kept back for the way out of an exhaustion.
#include "platform/memory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

// Room for the exception object and the message with its position, and the
// clean-up after it; also larger than the run time's emergency pool, so that
// a block kept back means that pool could be made too.
static constexpr size_t kKeptBytes = 256 * 1024;

static void *s_kept = nullptr;
static bool s_in_main = false;
static int s_fd = 1;
static const char *s_name = nullptr;
static const char *s_text = "Out of memory\n";

static void s_write_all(const char *text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = write(s_fd, text, left);
    if (n <= 0)
      return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

[[noreturn]] static void s_end_at_start() {
  if (s_name) {
    s_write_all(s_name);
    s_write_all(": ");
  }
  s_write_all(s_text);
  _exit(1);
}

static void s_on_exhaustion() {
  if (!s_in_main) {
    // An exception before main has nobody to catch it.
    if (!s_kept)
      s_end_at_start();
    plat_memory_give_back();
    return;
  }
  plat_memory_give_back();
  throw std::bad_alloc();
}

void plat_memory_keep_back(int fd, const char *name, const char *text) {
  s_fd = fd;
  s_name = name;
  s_text = text;
  s_kept = std::malloc(kKeptBytes);
  std::set_new_handler(s_on_exhaustion);
}

void plat_memory_main_started() {
  if (!s_kept)
    s_kept = std::malloc(kKeptBytes);
  if (!s_kept)
    s_end_at_start();
  s_in_main = true;
}

void plat_memory_give_back() {
  std::free(s_kept);
  s_kept = nullptr;
}
