// Singly linked list of fixed-size records.
#include "common/list.h"

#include <cstdlib>

#include "common/cerror.h"

// A node is its link followed by the record, aligned for any type.
struct list_node {
  list_node *next;
};

// Rounds up to a multiple of the strictest alignment: with 8-byte links and an alignment of 16, (8
// + 15) / 16 * 16 = 16.
static constexpr size_t s_align_up(size_t n) {
  return (n + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
}
static constexpr size_t LIST_RECORD_OFFSET = s_align_up(sizeof(list_node));

// Record held by a node; null for no node.
static void *s_record(list_node *node) {
  return node ? reinterpret_cast<char *>(node) + LIST_RECORD_OFFSET : nullptr;
}

// Node that holds a record.
static list_node *s_node(void *record) {
  // Valid only for a record address that this list code handed out, since the link is found by
  // stepping back a fixed distance.
  return reinterpret_cast<list_node *>(static_cast<char *>(record) - LIST_RECORD_OFFSET);
}

// The zeroed header is already a valid empty list: head and tail both null, count 0.
list_t *list_create(size_t record_size) {
  list_t *list = static_cast<list_t *>(std::calloc(1, sizeof(list_t)));
  if (list)
    list->record_size = record_size;
  return list;
}

void *list_append(list_t *list) {
  list_node *node = new_listnode(list->record_size);
  if (!node)
    return nullptr;
  if (list->tail)
    list->tail->next = node;
  else
    list->head = node;
  list->tail = node;
  ++list->count;
  return s_record(node);
}

void *list_insert(list_t *list) {
  list_node *node = new_listnode(list->record_size);
  if (!node)
    return nullptr;
  node->next = list->head;
  list->head = node;
  if (!list->tail)
    list->tail = node;
  ++list->count;
  return s_record(node);
}

void *list_first(list_t *list) { return list ? s_record(list->head) : nullptr; }

void *list_last(list_t *list) { return list ? s_record(list->tail) : nullptr; }

// The link is read from the node in front of the record, so fetch the next record before deleting
// this one.
void *list_next(void *record) { return record ? s_record(s_node(record)->next) : nullptr; }

// Searches from the head and returns the first match. The callback gets the record first and the
// key second, the reverse of the hash table's compare.
void *list_find(list_t *list, const void *key, list_compare_fn compare) {
  for (list_node *node = list ? list->head : nullptr; node; node = node->next)
    if (compare(s_record(node), key) == 0)
      return s_record(node);
  return nullptr;
}

// Frees the node together with its record, but nothing that the record points to. An empty list is
// left as it is.
void list_pop(list_t *list) {
  list_node *node = list->head;
  if (!node)
    return;
  list->head = node->next;
  if (!list->head)
    list->tail = nullptr;
  --list->count;
  std::free(node);
}

// Matches by node address, not by content. The walk from the head is needed to find the
// predecessor, and a record of another list changes nothing.
void list_delete(list_t *list, void *record) {
  list_node *target = s_node(record);
  list_node *prev = nullptr;
  for (list_node *node = list->head; node; prev = node, node = node->next) {
    if (node != target)
      continue;
    if (prev)
      prev->next = node->next;
    else
      list->head = node->next;
    // When the only node goes, prev is null, so tail becomes null along with head.
    if (list->tail == node)
      list->tail = prev;
    --list->count;
    std::free(node);
    return;
  }
}

// Expects records that begin with a pointer, which is compared with symbol. The node is relinked
// rather than copied, so the record keeps its address.
void move_sym_to_end(list_t *list, void *symbol) {
  if (!list || !symbol)
    _assert("list && symbol", __FILE__, __LINE__);
  list_node *prev = nullptr;
  for (list_node *node = list->head; node; prev = node, node = node->next) {
    if (*static_cast<void **>(s_record(node)) != symbol)
      continue;
    // Without this return, the last node would be linked behind itself and form a cycle.
    if (node == list->tail)
      return;
    if (prev)
      prev->next = node->next;
    else
      list->head = node->next;
    node->next = nullptr;
    list->tail->next = node;
    list->tail = node;
    return;
  }
}

void list_clear(list_t *list, record_free_fn free_record) {
  list_node *node = list->head;
  while (node) {
    // The link must be saved first, because the node is gone after the free.
    list_node *next = node->next;
    if (free_record)
      free_record(s_record(node));
    std::free(node);
    node = next;
  }
  // The header and its record size remain, so the list can be filled again.
  list->head = nullptr;
  list->tail = nullptr;
  list->count = 0;
}

void list_free(list_t *list, record_free_fn free_record) {
  if (!list)
    return;
  list_clear(list, free_record);
  std::free(list);
}

// Zeroing gives a null link, which list_append relies on to end the chain.
list_node *new_listnode(size_t record_size) {
  return static_cast<list_node *>(std::calloc(1, LIST_RECORD_OFFSET + record_size));
}
