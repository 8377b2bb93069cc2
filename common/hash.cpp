// Chained hash table of fixed-size records; its owner may move it to more
// buckets (hash_resize) as it fills.
#include "common/hash.h"

#include <cstdlib>
#include <cstring>

#include "common/cerror.h"

// A node is its two links followed by the record; the record starts on the
// strictest alignment so that callers may store any type in it.
struct hash_node {
  hash_node *next;
  hash_node **back; // the pointer that points at this node
};

static constexpr size_t s_align_up(size_t n) {
  return (n + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
}
static constexpr size_t HASH_RECORD_OFFSET = s_align_up(sizeof(hash_node));

// Record held by a node.
static void *s_record(hash_node *node) { return reinterpret_cast<char *>(node) + HASH_RECORD_OFFSET; }

// Node that holds a record.
static hash_node *s_node(void *record) {
  return reinterpret_cast<hash_node *>(static_cast<char *>(record) - HASH_RECORD_OFFSET);
}

// Default compare: the first key-size bytes of the record equal the key.
static int s_compare_bytes(const void *key, const void *record, size_t key_size) {
  return std::memcmp(key, record, key_size);
}

// Default hash: the shift-and-add hash of the key's bytes.
static uint32_t s_hash_bytes(const void *key, size_t key_size) { return hashpjw(key, key_size); }

hash_t *hash_create(size_t record_size, size_t key_size, uint32_t bucket_count) {
  // A key longer than the record, or no bucket, is a fault of the caller.
  if (key_size > record_size || bucket_count == 0)
    _assert("key_size <= record_size && bucket_count > 0", __FILE__, __LINE__);
  void *block = std::calloc(1, sizeof(hash_t) + sizeof(hash_node *) * bucket_count);
  if (!block)
    return nullptr;
  hash_t *table = static_cast<hash_t *>(block);
  table->count = 0;
  table->record_size = record_size;
  table->key_size = key_size;
  table->bucket_count = bucket_count;
  table->compare = s_compare_bytes;
  table->hash = s_hash_bytes;
  table->buckets = reinterpret_cast<hash_node **>(table + 1);
  return table;
}

void hash_set_compare(hash_t *table, hash_compare_fn compare) { table->compare = compare; }

void hash_set_hash(hash_t *table, hash_hash_fn hash) { table->hash = hash; }

// Bucket slot of a key.
static hash_node **s_bucket(hash_t *table, const void *key) {
  return &table->buckets[table->hash(key, table->key_size) % table->bucket_count];
}

void *hash_add(hash_t *table, const void *key) {
  hash_node **slot = s_bucket(table, key);
  hash_node *node = new_node(table->record_size);
  if (!node)
    return nullptr;
  void *record = s_record(node);
  if (table->key_size > 0)
    std::memcpy(record, key, table->key_size);
  node->next = *slot;
  node->back = slot;
  if (node->next)
    node->next->back = &node->next;
  *slot = node;
  ++table->count;
  return record;
}

// Node of the newest record matching the key; null when none.
static hash_node *s_find_node(hash_t *table, const void *key) {
  for (hash_node *node = *s_bucket(table, key); node; node = node->next)
    if (table->compare(key, s_record(node), table->key_size) == 0)
      return node;
  return nullptr;
}

void *hash_find(hash_t *table, const void *key) {
  hash_node *node = s_find_node(table, key);
  return node ? s_record(node) : nullptr;
}

int hash_delete(hash_t *table, const void *key, record_free_fn free_record) {
  hash_node *node = s_find_node(table, key);
  if (!node)
    return -1;
  if (free_record)
    free_record(s_record(node));
  --table->count;
  hash_deletedirect(s_record(node));
  std::free(node);
  return 0;
}

void hash_deletedirect(void *record) {
  hash_node *node = s_node(record);
  *node->back = node->next;
  if (node->next)
    node->next->back = node->back;
  node->next = nullptr;
  node->back = nullptr;
}

void hash_free(hash_t *table, record_free_fn free_record) {
  if (!table)
    return;
  for (uint32_t i = 0; i < table->bucket_count; ++i) {
    hash_node *node = table->buckets[i];
    while (node) {
      hash_node *next = node->next;
      if (free_record)
        free_record(s_record(node));
      std::free(node);
      node = next;
    }
  }
  std::free(table);
}

hash_t *hash_resize(hash_t *table, uint32_t bucket_count, hash_key_fn key_of) {
  hash_t *grown = hash_create(table->record_size, table->key_size, bucket_count);
  if (!grown)
    return table;
  grown->count = table->count;
  grown->compare = table->compare;
  grown->hash = table->hash;
  // Every node goes in front of its new chain, which reverses the order of
  // the nodes that meet again; reversing each new chain then restores it.
  // Records of one key always share a chain, so the newest stays first.
  for (uint32_t i = 0; i < table->bucket_count; ++i) {
    for (hash_node *node = table->buckets[i]; node;) {
      hash_node *next = node->next;
      const void *record = s_record(node);
      const void *key = key_of ? key_of(record) : record;
      hash_node **slot = &grown->buckets[table->hash(key, table->key_size) % bucket_count];
      node->next = *slot;
      *slot = node;
      node = next;
    }
  }
  for (uint32_t i = 0; i < bucket_count; ++i) {
    hash_node *reversed = nullptr;
    for (hash_node *node = grown->buckets[i]; node;) {
      hash_node *next = node->next;
      node->next = reversed;
      reversed = node;
      node = next;
    }
    grown->buckets[i] = reversed;
    for (hash_node **back = &grown->buckets[i]; *back; back = &(*back)->next)
      (*back)->back = back;
  }
  std::free(table);
  return grown;
}

// One step of the hash: shift by two bits and add the byte sign-extended.
static uint16_t s_pjw_step(uint16_t h, unsigned char byte) {
  int32_t b = static_cast<signed char>(byte);
  return static_cast<uint16_t>(static_cast<uint32_t>(h) * 4u + static_cast<uint32_t>(b));
}

uint16_t hashpjw(const void *key, size_t length) {
  const unsigned char *bytes = static_cast<const unsigned char *>(key);
  uint16_t h = 0;
  for (size_t i = 0; i < length; ++i)
    h = s_pjw_step(h, bytes[i]);
  return h;
}

uint16_t hash_string_pjw(const char *text) {
  uint16_t h = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
    h = s_pjw_step(h, *p);
  return h;
}

uint32_t hash_string_fnv(const char *text) {
  uint32_t h = 2166136261u;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
    h ^= *p;
    h *= 16777619u;
  }
  return h;
}

hash_node *new_node(size_t record_size) {
  // malloc and a clear of the few bytes: calloc passes by the allocator's
  // per-thread cache, and every symbol declared makes a node.
  const size_t size = HASH_RECORD_OFFSET + record_size;
  void *node = std::malloc(size);
  return node != nullptr ? static_cast<hash_node *>(std::memset(node, 0, size)) : nullptr;
}
