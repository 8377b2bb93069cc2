// Singly linked list of fixed-size records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/hash.h" // record_free_fn

// Keeps records of one size per list behind untyped pointers, with the node layout left incomplete
// here, so callers hold record pointers and step with list_next, which needs the current record
// but not the list.
struct list_node;

struct list_t {
  uint32_t count;
  size_t record_size;
  list_node *head;
  list_node *tail;
};

using list_compare_fn = int (*)(const void *record, const void *key);

list_t *list_create(size_t record_size);
void *list_append(list_t *list);
void *list_insert(list_t *list);
void *list_first(list_t *list);
void *list_last(list_t *list);
void *list_next(void *record);
// The comparison callback receives the record first and the key second, so the two may have
// different types.
void *list_find(list_t *list, const void *key, list_compare_fn compare);
void list_pop(list_t *list);
void list_delete(list_t *list, void *record);
void move_sym_to_end(list_t *list, void *symbol);
void list_clear(list_t *list, record_free_fn free_record);
void list_free(list_t *list, record_free_fn free_record);
list_node *new_listnode(size_t record_size);
