// Heap strings that grow in 512-byte blocks.
#include "common/strutil.h"

#include <cstdlib>
#include <cstring>

#include "common/allocated.h"
#include "common/cerror.h"

static constexpr size_t STRCATDYN_BLOCK = 512;

// Appends `tail` to the growing string `s`; the block's capacity is the
// smallest multiple of 512 above the string's length, so it need not be stored.
char *strcatdyn(char *s, const char *tail) {
  size_t capacity;
  if (!s) {
    s = allocated(static_cast<char *>(std::malloc(STRCATDYN_BLOCK)));
    s[0] = '\0';
    capacity = STRCATDYN_BLOCK;
  } else {
    capacity = STRCATDYN_BLOCK * (std::strlen(s) / STRCATDYN_BLOCK + 1);
  }
  if (!tail)
    return s;
  size_t length = std::strlen(s);
  size_t tail_length = std::strlen(tail);
  size_t needed = length + tail_length + 1;
  if (needed < length)
    _assert("needed >= length", __FILE__, __LINE__);
  if (capacity < needed) {
    while (capacity < needed)
      capacity += STRCATDYN_BLOCK;
    s = allocated(static_cast<char *>(std::realloc(s, capacity)));
  }
  std::memcpy(s + length, tail, tail_length + 1);
  return s;
}
