// Singly linked list of fixed-size records.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "common/cerror.h"
#include "common/list.h"

namespace {

// Values of a list of ints from head to tail, walking with list_next.
std::vector<int> s_values(list_t *list) {
  // An empty list yields an empty vector, since list_first then returns null and the loop never
  // runs.
  std::vector<int> v;
  for (void *r = list_first(list); r; r = list_next(r))
    v.push_back(*static_cast<int *>(r));
  return v;
}

// Appends a record holding `value`.
int *s_push(list_t *list, int value) {
  // The returned pointer is the record inside the list, so a test can later hand it to
  // list_delete.
  int *r = static_cast<int *>(list_append(list));
  *r = value;
  return r;
}

} // namespace

TEST(List, AppendInsertWalkFind) {
  list_t *l = list_create(sizeof(int) * 3);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(list_first(l), nullptr);
  EXPECT_EQ(list_last(l), nullptr);
  int *r = static_cast<int *>(list_append(l));
  // The OR of three ints is zero only if each one is, so this checks that an appended record
  // starts zeroed.
  EXPECT_EQ(r[0] | r[1] | r[2], 0);
  r[0] = 2;
  s_push(l, 3);
  *static_cast<int *>(list_insert(l)) = 1;
  // 2 and 3 were appended in turn and 1 was inserted, which puts it at the head.
  EXPECT_EQ(s_values(l), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(l->count, 3u);
  EXPECT_EQ(*static_cast<int *>(list_last(l)), 3);
  int key = 2;
  // The record comes first and the key second, and 0 means a match.
  auto compare = [](const void *record, const void *k) {
    return *static_cast<const int *>(record) == *static_cast<const int *>(k) ? 0 : 1;
  };
  EXPECT_EQ(list_find(l, &key, compare), r);
  key = 9;
  EXPECT_EQ(list_find(l, &key, compare), nullptr);
  list_free(l, nullptr);
}

TEST(List, PopToEmptyThenAppend) {
  list_t *l = list_create(sizeof(int));
  s_push(l, 5);
  list_pop(l);
  // Popping the only record must clear both ends; a stale tail would make the next append link
  // behind a node that is gone.
  EXPECT_EQ(l->count, 0u);
  EXPECT_EQ(l->head, nullptr);
  EXPECT_EQ(l->tail, nullptr);
  list_pop(l); // nothing to pop
  EXPECT_EQ(l->count, 0u);
  s_push(l, 6);
  s_push(l, 7);
  EXPECT_EQ(s_values(l), (std::vector<int>{6, 7}));
  list_pop(l);
  EXPECT_EQ(s_values(l), (std::vector<int>{7}));
  list_free(l, nullptr);
}

TEST(List, DeleteKeepsHeadTailAndCount) {
  // The victims are the head, the middle and the tail of the list.
  struct Case {
    int victim; // index of the record deleted from 0 1 2
    std::vector<int> rest;
  } cases[] = {{0, {1, 2, 9}}, {1, {0, 2, 9}}, {2, {0, 1, 9}}};
  for (const Case &c : cases) {
    list_t *l = list_create(sizeof(int));
    int *rec[3];
    for (int i = 0; i < 3; ++i)
      rec[i] = s_push(l, i);
    list_delete(l, rec[c.victim]);
    EXPECT_EQ(l->count, 2u);
    s_push(l, 9); // lands behind the right tail
    EXPECT_EQ(s_values(l), c.rest) << c.victim;
    list_free(l, nullptr);
  }

  // A record of another list changes nothing.
  list_t *a = list_create(sizeof(int));
  // The record lies in b, so the deletion from a must find no match and leave a's count and chain
  // alone.
  list_t *b = list_create(sizeof(int));
  s_push(a, 1);
  int *foreign = s_push(b, 2);
  list_delete(a, foreign);
  EXPECT_EQ(a->count, 1u);
  EXPECT_EQ(s_values(a), (std::vector<int>{1}));
  list_free(a, nullptr);
  list_free(b, nullptr);
}

TEST(List, MoveSymToEnd) {
  int syms[3] = {10, 20, 30};
  int other = 0;
  struct Case {
    int count;
    int *moved;
    std::vector<int> order;
  } cases[] = {
      {3, &syms[1], {10, 30, 20}}, {3, &syms[0], {20, 30, 10}}, {3, &syms[2], {10, 20, 30}},
      {1, &syms[0], {10}},         {3, &other, {10, 20, 30}},
  };
  for (const Case &c : cases) {
    // Each record holds a pointer to a symbol, and the move looks for that stored pointer, not for
    // the record's own address. A pointer that is not in the list, as &other, leaves the order
    // unchanged.
    list_t *l = list_create(sizeof(int *));
    for (int i = 0; i < c.count; ++i)
      *static_cast<int **>(list_append(l)) = &syms[i];
    move_sym_to_end(l, c.moved);
    std::vector<int> order;
    for (void *r = list_first(l); r; r = list_next(r))
      order.push_back(**static_cast<int **>(r));
    EXPECT_EQ(order, c.order);
    // The walk from the head would not notice a stale tail, so the tail is checked by itself.
    EXPECT_EQ(**static_cast<int **>(list_last(l)), c.order.back());
    EXPECT_EQ(l->count, static_cast<uint32_t>(c.count));
    list_free(l, nullptr);
  }
}

TEST(List, ClearCallsFreeOnEveryRecord) {
  list_t *l = list_create(sizeof(int));
  for (int i = 1; i <= 4; ++i)
    s_push(l, i);
  // Static, because a lambda without captures can reach it and still convert to a plain function
  // pointer.
  static int sum;
  sum = 0;
  list_clear(l, [](void *r) { sum += *static_cast<int *>(r); });
  EXPECT_EQ(sum, 10);
  EXPECT_EQ(l->count, 0u);
  EXPECT_EQ(list_first(l), nullptr);
  s_push(l, 8);
  EXPECT_EQ(s_values(l), (std::vector<int>{8}));
  list_free(l, [](void *r) { sum += *static_cast<int *>(r); });
  // The 10 from the clear plus the 8 appended since; the cleared records are not visited again.
  EXPECT_EQ(sum, 18);
}

TEST(ListDeath, MoveSymToEndOfNullIsInternalError) {
  pos_set_file("t.c");
  pos_set_line(3);
  int sym = 0;
  EXPECT_DEATH(move_sym_to_end(nullptr, &sym), "^Internal compiler error processing t\\.c: 3\n$");
  list_t *l = list_create(sizeof(int *));
  EXPECT_DEATH(move_sym_to_end(l, nullptr), "Internal compiler error");
  // The death statements ran in a child process, so the list still exists here and has to be
  // freed.
  list_free(l, nullptr);
}
