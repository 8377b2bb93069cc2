// Fixed-size records in large blocks with a free list. The output code makes
// and drops hundreds of thousands of elements and instruction records, the
// translation as many type nodes, the optimizer its blocks
// and edges; taken from blocks, those made one after another lie side by
// side, so the walks over a section's code read memory in order, and a
// freed record is the next one made. The blocks live to the end of the run.
// Under the address checker every record is its own allocation, so that it
// still sees each one's bounds and lifetime.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define KR_RECORD_POOL_DIRECT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KR_RECORD_POOL_DIRECT 1
#endif
#endif

struct record_pool {
  size_t size;               // of one record, rounded up to the alignment
  void *free_list = nullptr; // freed records, each holding the next
  char *next = nullptr;      // the unused part of the newest block
  char *end = nullptr;
};

// Records per block.
constexpr size_t RECORD_POOL_BLOCK = 256;

// The record size a pool keeps for records of `size` bytes.
constexpr size_t record_pool_size(size_t size) {
  size_t align = alignof(std::max_align_t);
  return (size + align - 1) / align * align;
}

// A record whose bytes the caller sets, or null when memory is exhausted.
// A caller that knows the record's type clears it by its own size, which the
// compiler does in a few stores rather than a call.
inline void *pool_alloc_uncleared(record_pool &pool) {
#ifdef KR_RECORD_POOL_DIRECT
  return std::calloc(1, pool.size);
#else
  void *record = pool.free_list;
  if (record != nullptr) {
    std::memcpy(&pool.free_list, record, sizeof(void *));
  } else {
    if (pool.next == pool.end) {
      auto *block = static_cast<char *>(std::malloc(pool.size * RECORD_POOL_BLOCK));
      if (block == nullptr)
        return nullptr;
      pool.next = block;
      pool.end = block + pool.size * RECORD_POOL_BLOCK;
    }
    record = pool.next;
    pool.next += pool.size;
  }
  return record;
#endif
}

// A zero-filled record, or null when memory is exhausted.
inline void *pool_alloc(record_pool &pool) {
  void *record = pool_alloc_uncleared(pool);
#ifndef KR_RECORD_POOL_DIRECT
  if (record != nullptr)
    std::memset(record, 0, pool.size);
#endif
  return record;
}

// Gives a record back to its pool.
inline void pool_free(record_pool &pool, void *record) {
  if (record == nullptr)
    return;
#ifdef KR_RECORD_POOL_DIRECT
  std::free(record);
#else
  std::memcpy(record, &pool.free_list, sizeof(void *));
  pool.free_list = record;
#endif
}
