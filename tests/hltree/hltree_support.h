// Small helpers shared by the high-level tree tests.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "front/pcodehl.h"

// Heap copy of a text, as the scanner hands names to the builders.
inline char *heap_text(const char *text) { return hl_strdup(text); }

// An identifier node at line 1 of "t.c".
inline pcodehl *ident(const char *name) { return identifier(heap_text(name), 1, "t.c"); }

// An int constant node (code 2) at line 1 of "t.c".
inline pcodehl *int_const(int32_t v) {
  return constant_primary_expression(2, static_cast<uint16_t>(v), 1, "t.c");
}

// A constant of any code.
inline pcodehl *typed_const(int32_t code, uint32_t v) { return constant_primary_expression(code, v, 1, "t.c"); }

// Kinds of a type list from head to tail.
inline std::vector<int> kinds_of(const typehl *list) {
  std::vector<int> kinds;
  for (const typenodehl *w = list->head; w != nullptr; w = w == list->tail ? nullptr : w->next)
    kinds.push_back(w->kind);
  return kinds;
}

// A list of new words of these kinds.
inline typehl *list_of(std::initializer_list<int> kinds) {
  typehl *list = new_typehl();
  for (int k : kinds)
    typehl_append(list, new_typenodehl(k));
  return list;
}

// Name held in word 0 of a node.
inline std::string name_of(const pcodehl *node) {
  const char *n = semval_ptr<char>(node->value, 0);
  return n != nullptr ? n : "";
}
