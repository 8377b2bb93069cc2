// The record pool of the output code: zero-filled records that never
// overlap while live, across block boundaries, and reuse of freed ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "common/record_pool.h"

namespace {

struct sample {
  uint64_t words[5];
  uint8_t tail[3]; // a size that is no multiple of the alignment
};

bool s_all_zero(const void *p, size_t n) {
  const auto *bytes = static_cast<const uint8_t *>(p);
  for (size_t i = 0; i < n; i++)
    if (bytes[i] != 0)
      return false;
  return true;
}

TEST(RecordPool, LiveRecordsAreZeroAlignedAndApartOverSeveralBlocks) {
  record_pool pool{record_pool_size(sizeof(sample))};
  ASSERT_GE(pool.size, sizeof(sample));
  ASSERT_EQ(pool.size % alignof(std::max_align_t), 0u);
  const size_t count = 3 * RECORD_POOL_BLOCK + 7;
  std::vector<sample *> live;
  for (size_t i = 0; i < count; i++) {
    auto *s = static_cast<sample *>(pool_alloc(pool));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(s) % alignof(std::max_align_t), 0u);
    EXPECT_TRUE(s_all_zero(s, sizeof *s)) << "record " << i;
    for (uint64_t &w : s->words)
      w = i;
    std::memset(s->tail, static_cast<int>(i & 0xFF), sizeof s->tail);
    live.push_back(s);
  }
  // A record written later never landed on an earlier one.
  for (size_t i = 0; i < count; i++) {
    for (uint64_t w : live[i]->words)
      ASSERT_EQ(w, i);
    ASSERT_EQ(live[i]->tail[2], static_cast<uint8_t>(i & 0xFF));
  }
  EXPECT_EQ(std::set<sample *>(live.begin(), live.end()).size(), count);
  for (sample *s : live)
    pool_free(pool, s);
}

TEST(RecordPool, AFreedRecordComesBackZeroed) {
  record_pool pool{record_pool_size(sizeof(sample))};
  auto *a = static_cast<sample *>(pool_alloc(pool));
  auto *b = static_cast<sample *>(pool_alloc(pool));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::memset(a, 0xA5, sizeof *a);
  std::memset(b, 0x5A, sizeof *b);
  pool_free(pool, a);
  pool_free(pool, nullptr); // ignored, as free() does
  auto *c = static_cast<sample *>(pool_alloc(pool));
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(s_all_zero(c, sizeof *c));
#ifndef KR_RECORD_POOL_DIRECT
  EXPECT_EQ(c, a); // the freed record is the next one made
#endif
  // The record still live kept its bytes.
  for (size_t i = 0; i < sizeof *b; i++)
    ASSERT_EQ(reinterpret_cast<const uint8_t *>(b)[i], 0x5A);
  pool_free(pool, b);
  pool_free(pool, c);
}

} // namespace
