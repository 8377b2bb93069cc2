// Hash table of fixed-size records and the default hashes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/hash.h"

TEST(Hash, DefaultHashes) {
  EXPECT_EQ(hash_string_pjw("abc"), 2043);
  EXPECT_EQ(hash_string_pjw("\xFF"), 65535);
  EXPECT_EQ(hash_string_pjw(""), 0);
  EXPECT_EQ(hash_string_pjw("\x80"
                            "a"),
            static_cast<uint16_t>(-128 * 4 + 97));
  EXPECT_EQ(hashpjw("abc", 3), 2043);
  EXPECT_EQ(hashpjw("a\0b", 3), 97 * 16 + 98); // runs past an embedded zero
  EXPECT_EQ(hashpjw("\x01\0\0\0\0\0\0\0", 8), 16384);
  EXPECT_EQ(hashpjw("\x01\0\0\0\0\0\0\0\0", 9), 0); // wraps modulo 65536
}

// The 32-bit hash of names keeps apart names that differ only in their
// serial digits, as the compiler's internal labels do: over a power-of-two
// table as large as their count, no chain grows long. The shift-and-add
// hash puts these names into a few thousand values whatever the table.
TEST(Hash, FnvSpreadsSerialNames) {
  EXPECT_EQ(hash_string_fnv(""), 2166136261u);
  EXPECT_EQ(hash_string_fnv("a"), 0xe40c292cu);
  EXPECT_EQ(hash_string_fnv("foobar"), 0xbf9cf968u);
  constexpr uint32_t buckets = 1u << 16;
  std::vector<uint32_t> chain(buckets);
  char name[32];
  uint32_t count = 0;
  for (const char *prefix : {"if", "else", "sw", "loop"})
    for (int i = 0; i < 16000; ++i) {
      std::snprintf(name, sizeof name, "___%s_lbl%05d", prefix, i);
      ++chain[hash_string_fnv(name) % buckets];
      ++count;
    }
  uint32_t longest = 0;
  uint32_t used = 0;
  for (uint32_t c : chain) {
    longest = std::max(longest, c);
    used += c > 0;
  }
  EXPECT_LE(longest, 12u);
  EXPECT_GT(used, count / 2);
}

TEST(Hash, NewestOfEqualKeysFirst) {
  hash_t *t = hash_create(8, 4, 32);
  ASSERT_NE(t, nullptr);
  int32_t key = 2002;
  auto *older = static_cast<int32_t *>(hash_add(t, &key));
  auto *newer = static_cast<int32_t *>(hash_add(t, &key));
  ASSERT_NE(older, nullptr);
  ASSERT_NE(newer, older);
  EXPECT_EQ(older[0], 2002);
  EXPECT_EQ(older[1], 0); // the rest of the record is zero
  older[1] = 1;
  newer[1] = 2;
  EXPECT_EQ(t->count, 2u);
  EXPECT_EQ(hash_find(t, &key), newer);

  static int freed;
  freed = 0;
  auto count_free = [](void *record) { freed += static_cast<int32_t *>(record)[1]; };
  EXPECT_EQ(hash_delete(t, &key, count_free), 0);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(hash_find(t, &key), older);
  EXPECT_EQ(hash_delete(t, &key, nullptr), 0);
  EXPECT_EQ(hash_find(t, &key), nullptr);
  EXPECT_EQ(hash_delete(t, &key, nullptr), -1);
  EXPECT_EQ(t->count, 0u);
  hash_free(t, nullptr);
}

namespace {
// A scope record found by the name it points at, as the symbol tables do.
struct named {
  const char *name;
  int value;
};
int s_compare_name(const void *key, const void *record, size_t) {
  return std::strcmp(static_cast<const char *>(key), static_cast<const named *>(record)->name);
}
uint32_t s_one_bucket(const void *, size_t) { return 7; }
} // namespace

TEST(Hash, KeySizeZeroAndOneChainUnlinking) {
  hash_t *t = hash_create(sizeof(named), 0, 128);
  ASSERT_NE(t, nullptr);
  hash_set_compare(t, s_compare_name);
  hash_set_hash(t, s_one_bucket); // every record in one chain
  const char *names[] = {"a", "b", "c", "d"};
  named *rec[4];
  for (int i = 0; i < 4; ++i) {
    rec[i] = static_cast<named *>(hash_add(t, names[i]));
    ASSERT_NE(rec[i], nullptr);
    static const named zero{};
    EXPECT_EQ(std::memcmp(rec[i], &zero, sizeof zero), 0);
    rec[i]->name = names[i];
    rec[i]->value = i;
  }
  // Chain is d c b a: unlink the middle, then the head, then the tail, each
  // time repairing the back link of the node behind.
  EXPECT_EQ(hash_delete(t, "c", nullptr), 0);
  EXPECT_EQ(hash_find(t, "c"), nullptr);
  EXPECT_EQ(hash_find(t, "b"), rec[1]);
  EXPECT_EQ(hash_delete(t, "d", nullptr), 0);
  EXPECT_EQ(hash_find(t, "a"), rec[0]);
  EXPECT_EQ(hash_delete(t, "a", nullptr), 0);
  EXPECT_EQ(hash_find(t, "b"), rec[1]);
  EXPECT_EQ(hash_find(t, "a"), nullptr);
  EXPECT_EQ(t->count, 1u);
  // The survivor is now the chain's only node: unlink it and the chain is empty.
  EXPECT_EQ(hash_delete(t, "b", nullptr), 0);
  EXPECT_EQ(t->buckets[7], nullptr);
  hash_free(t, nullptr);
}

TEST(Hash, RecordsKeepTheirAddressesAndFreeVisitsAll) {
  hash_t *t = hash_create(16, 4, 32);
  ASSERT_NE(t, nullptr);
  std::vector<void *> records;
  for (int32_t k = 0; k < 1000; ++k) {
    records.push_back(hash_add(t, &k));
    ASSERT_NE(records.back(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(records.back()) % alignof(std::max_align_t), 0u);
  }
  for (int32_t k = 0; k < 1000; ++k)
    EXPECT_EQ(hash_find(t, &k), records[k]) << k;
  static int freed;
  freed = 0;
  hash_free(t, [](void *) { ++freed; });
  EXPECT_EQ(freed, 1000);
}

// A table grown past its buckets finds every record at its old address,
// keeps the newest of equal keys first, and stays consistent for deletion
// (each node's back link repaired), with keys stored in the record and keys
// that the record only points at.
TEST(Hash, ResizeKeepsRecordsOrderAndLinks) {
  hash_t *t = hash_create(16, 4, 4);
  ASSERT_NE(t, nullptr);
  std::vector<int32_t *> records;
  for (int32_t k = 0; k < 200; ++k) {
    records.push_back(static_cast<int32_t *>(hash_add(t, &k)));
    records.back()[1] = k;
  }
  int32_t twice = 17;
  auto *newer = static_cast<int32_t *>(hash_add(t, &twice));
  newer[1] = -1;
  t = hash_resize(t, 64, nullptr);
  EXPECT_EQ(t->bucket_count, 64u);
  EXPECT_EQ(t->count, 201u);
  for (int32_t k = 0; k < 200; ++k) {
    if (k != twice) {
      EXPECT_EQ(hash_find(t, &k), records[k]) << k;
    }
  }
  EXPECT_EQ(hash_find(t, &twice), newer);
  EXPECT_EQ(hash_delete(t, &twice, nullptr), 0);
  EXPECT_EQ(hash_find(t, &twice), records[twice]);
  for (int32_t k = 0; k < 200; k += 3)
    EXPECT_EQ(hash_delete(t, &k, nullptr), 0) << k;
  for (int32_t k = 0; k < 200; ++k)
    EXPECT_EQ(hash_find(t, &k), k % 3 == 0 ? nullptr : records[k]) << k;
  hash_free(t, nullptr);

  // Records found by the name they point at, all hashed into one chain
  // before the resize and spread over many after it.
  hash_t *n = hash_create(sizeof(named), 0, 1);
  hash_set_compare(n, s_compare_name);
  hash_set_hash(n,
                [](const void *key, size_t) { return static_cast<uint32_t>(static_cast<const char *>(key)[0]); });
  const char *names[] = {"a", "b", "c", "b"};
  named *rec[4];
  for (int i = 0; i < 4; ++i) {
    rec[i] = static_cast<named *>(hash_add(n, names[i]));
    rec[i]->name = names[i];
    rec[i]->value = i;
  }
  n = hash_resize(n, 8,
                  [](const void *record) -> const void * { return static_cast<const named *>(record)->name; });
  EXPECT_EQ(hash_find(n, "a"), rec[0]);
  EXPECT_EQ(hash_find(n, "b"), rec[3]) << "the newer b stays first";
  EXPECT_EQ(hash_find(n, "c"), rec[2]);
  EXPECT_EQ(hash_delete(n, "b", nullptr), 0);
  EXPECT_EQ(hash_find(n, "b"), rec[1]);
  hash_free(n, nullptr);
}
