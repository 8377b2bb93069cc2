// The list of run-long blocks: a plain array that the leak checker can scan
// after static destructors have run, so it holds no C++ container.
#include "common/run_keep.h"

#include <cstdlib>

#include "common/cerror.h"

static void **s_blocks = nullptr;
static size_t s_count = 0;
static size_t s_capacity = 0;

// Appends the block to the array, doubling it when full.
void *run_keep(void *block) {
  if (block == nullptr)
    return nullptr;
  if (s_count == s_capacity) {
    size_t capacity = s_capacity == 0 ? 1024 : s_capacity * 2;
    auto *grown = static_cast<void **>(std::realloc(s_blocks, capacity * sizeof(void *)));
    KR_ASSERT(grown != nullptr);
    s_blocks = grown;
    s_capacity = capacity;
  }
  s_blocks[s_count++] = block;
  return block;
}
