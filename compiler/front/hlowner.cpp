// The owner of the records that declarator words share: parameter records,
// enumerator records, member lists, array sizes, tags and base lists. Copies
// of a type list (typedefs, the declarators of one declaration, casts) all
// point to the same records, so no list may free them; the grammar hands
// each record to the owner when it makes the word that refers to it, and the
// owner frees every one exactly once when the tree is released.
#include <cstdlib>
#include <vector>

#include "front/pcodehl.h"

namespace {

// What one word referred to when it was made: its kind and the three links.
struct owned_word {
  int32_t kind;
  void *ref;
  void *sub;
  void *extra;
};

// The records handed over since the last release, in the order they came.
std::vector<owned_word> s_owned;

} // namespace

// Frees a chain of parameter records with their name nodes and type lists.
void hl_free_params(paramhl *first) {
  while (first != nullptr) {
    paramhl *next = first->next;
    hl_free_ast(first->name);
    typehl_free(first->type);
    std::free(first);
    first = next;
  }
}

// Frees a chain of enumerator records with their names and value trees.
void hl_free_enumerators(enumeratorhl *first) {
  while (first != nullptr) {
    enumeratorhl *next = first->next;
    std::free(first->name);
    hl_free_ast(first->value);
    std::free(first);
    first = next;
  }
}

// Frees a member list: each member word's name, complete type list and width
// tree, the words and the list.
void hl_free_members(typehl *members) {
  if (members == nullptr)
    return;
  for (typenodehl *w = members->head; w != nullptr; w = w->next) {
    if (w->kind != HT_MEMBER)
      continue;
    std::free(w->ref);
    typehl_free(static_cast<typehl *>(w->sub));
    hl_free_ast(static_cast<pcodehl *>(w->extra));
    w->ref = w->sub = w->extra = nullptr;
  }
  typehl_free(members);
}

// Takes over the records that a new word refers to; words of other kinds
// and words that refer to nothing are not kept.
void hl_own(const typenodehl *w) {
  if (w == nullptr)
    return;
  switch (w->kind) {
  case HT_ARRAY:
  case HT_FUNCTION:
    if (w->ref == nullptr)
      return;
    // The sub word of a function word is its prototype bit, not a record.
    s_owned.push_back({w->kind, w->ref, nullptr, nullptr});
    return;
  case HT_STRUCT:
  case HT_UNION:
  case HT_ENUM:
    s_owned.push_back({w->kind, w->ref, w->sub, w->extra});
    return;
  default:
    return;
  }
}

// Frees the records of one owned word.
static void s_free_owned(const owned_word &o) {
  switch (o.kind) {
  case HT_ARRAY:
    hl_free_ast(static_cast<pcodehl *>(o.ref));
    break;
  case HT_FUNCTION:
    hl_free_params(static_cast<paramhl *>(o.ref));
    break;
  case HT_STRUCT:
  case HT_UNION:
    std::free(o.ref);
    typehl_free(static_cast<typehl *>(o.sub));
    hl_free_members(static_cast<typehl *>(o.extra));
    break;
  case HT_ENUM:
    std::free(o.ref);
    hl_free_enumerators(static_cast<enumeratorhl *>(o.sub));
    break;
  default:
    break;
  }
}

// Frees everything handed over, newest first; the records only free words
// and trees of their own, never another owned record, so the order is free.
void hl_release_owned() {
  while (!s_owned.empty()) {
    owned_word o = s_owned.back();
    s_owned.pop_back();
    s_free_owned(o);
  }
  s_owned.shrink_to_fit();
}

// Number of words whose records are held.
size_t hl_owned_count() { return s_owned.size(); }
