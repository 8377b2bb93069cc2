// The list of run-long blocks: a plain array that the leak checker can scan
// after static destructors have run, so it holds no C++ container.
#include "common/run_keep.h"

#include <cstdlib>
#include <new>

static void **s_blocks = nullptr;
static size_t s_count = 0;
static size_t s_capacity = 0;

// Appends the block to the array, doubling it when full. Memory that ran
// out frees the block and ends the compilation as every exhausted
// allocation does (std::bad_alloc).
void *run_keep(void *block) {
  if (block == nullptr)
    return nullptr;
  if (s_count == s_capacity) {
    size_t capacity = s_capacity == 0 ? 1024 : s_capacity * 2;
    auto *grown = static_cast<void **>(std::realloc(s_blocks, capacity * sizeof(void *)));
    if (grown == nullptr) {
      std::free(block);
      throw std::bad_alloc();
    }
    s_blocks = grown;
    s_capacity = capacity;
  }
  s_blocks[s_count++] = block;
  return block;
}
