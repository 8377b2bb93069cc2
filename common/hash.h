// Chained hash table of fixed-size records.
#pragma once

#include <cstddef>
#include <cstdint>

using hash_compare_fn = int (*)(const void *key, const void *record, size_t key_size);
using hash_hash_fn = uint32_t (*)(const void *key, size_t key_size);
using record_free_fn = void (*)(void *record);
using hash_key_fn = const void *(*)(const void *record);

struct hash_node;

struct hash_t {
  uint32_t count;
  size_t record_size;
  size_t key_size;
  uint32_t bucket_count;
  hash_compare_fn compare;
  hash_hash_fn hash;
  hash_node **buckets; // the array right behind the header
};

hash_t *hash_create(size_t record_size, size_t key_size, uint32_t bucket_count);
void hash_set_compare(hash_t *table, hash_compare_fn compare);
void hash_set_hash(hash_t *table, hash_hash_fn hash);
void *hash_add(hash_t *table, const void *key);
void *hash_find(hash_t *table, const void *key);
int hash_delete(hash_t *table, const void *key, record_free_fn free_record);
void hash_deletedirect(void *record);
void hash_free(hash_t *table, record_free_fn free_record);
// Moves every record into a new table of `bucket_count` buckets and frees
// the old table; records keep their addresses, and records of one key keep
// their order. `key_of` gives the key that a record was added under (null:
// the record itself, whose first key-size bytes are the key). Returns the
// new table, or the old one when memory ran out.
hash_t *hash_resize(hash_t *table, uint32_t bucket_count, hash_key_fn key_of);
uint16_t hashpjw(const void *key, size_t length);
uint16_t hash_string_pjw(const char *text);
// FNV-1a hash of a zero-ended text over the full 32 bits: names that differ
// only in a few digits (lbl00001 ... lbl99999) spread over every bucket of a
// table that keeps growing.
uint32_t hash_string_fnv(const char *text);
hash_node *new_node(size_t record_size);
