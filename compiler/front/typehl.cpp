// Declarator type lists: doubly linked lists of declarator words.
#include <cstdio>
#include <cstdlib>

#include "common/cerror.h"
#include "front/pcodehl.h"
#include "front/pcodehl_store.h"

// Lists and words are made and freed a few at a time for every declaration
// (each declarator's copy of the specifiers, the symbol's), so they come
// from the tree's store, whose blocks go back to the C heap with the tree.
// The typedef scopes' copies outlive the tree: those are allocations of
// their own ("kept"), so that they hold no block.

// Makes an empty type list.
typehl *new_typehl() { return static_cast<typehl *>(hl_store_zeroed_list()); }

// Makes a zeroed declarator word of a kind.
typenodehl *new_typenodehl(int32_t kind) {
  auto *w = static_cast<typenodehl *>(hl_store_zeroed_word());
  w->kind = kind;
  return w;
}

// A zeroed word from the tree's store, or a kept one of its own.
static typenodehl *s_new_word(int32_t kind, bool kept) {
  if (!kept)
    return new_typenodehl(kind);
  auto *w = static_cast<typenodehl *>(hl_calloc(sizeof(typenodehl)));
  w->kind = kind;
  return w;
}

// Last word of the chain that starts at w.
static typenodehl *s_chain_last(typenodehl *w) {
  while (w->next != nullptr)
    w = w->next;
  return w;
}

// Checks the list record before it is changed: a list is either empty or has both ends.
static void s_check_list(const typehl *list) {
  if (list == nullptr || (list->head == nullptr && list->tail != nullptr))
    _assert("list->head != NULL || list->tail == NULL", __FILE__, __LINE__);
}

// Appends the chain of words starting at w behind the list's last word.
typenodehl *typehl_append(typehl *list, typenodehl *w) {
  s_check_list(list);
  if (w == nullptr)
    return nullptr;
  typenodehl *last = s_chain_last(w);
  w->prev = list->tail;
  if (list->tail != nullptr)
    list->tail->next = w;
  else
    list->head = w;
  list->tail = last;
  return w;
}

// Puts the chain of words starting at w in front of the list's first word.
typenodehl *typehl_insert(typehl *list, typenodehl *w) {
  s_check_list(list);
  if (w == nullptr)
    return nullptr;
  typenodehl *last = s_chain_last(w);
  w->prev = nullptr;
  last->next = list->head;
  if (list->head != nullptr)
    list->head->prev = last;
  else
    list->tail = last;
  list->head = w;
  return w;
}

// Word after w within the list (the walk ends at the list's last word).
static const typenodehl *s_next_in(const typehl *list, const typenodehl *w) {
  return w == list->tail ? nullptr : w->next;
}

// Copies the words of a list into a chain of its own, linked both ways,
// and returns its first word (null for an empty list); what the words
// point to is shared.
static typenodehl *s_copy_words(const typehl *list, bool kept) {
  typenodehl *first = nullptr;
  typenodehl *last = nullptr;
  for (const typenodehl *w = list->head; w != nullptr; w = s_next_in(list, w)) {
    typenodehl *c = s_new_word(w->kind, kept);
    c->ref = w->ref;
    c->sub = w->sub;
    c->extra = w->extra;
    c->prev = last;
    if (last != nullptr)
      last->next = c;
    else
      first = c;
    last = c;
  }
  return first;
}

typenodehl *typehl_copy_words(const typehl *list) { return s_copy_words(list, false); }

// Copies the words of a list; what they point to is shared.
typehl *typehl_copy(const typehl *list) {
  if (list == nullptr)
    return nullptr;
  typehl *copy = new_typehl();
  typehl_append(copy, s_copy_words(list, false));
  return copy;
}

typehl *typehl_copy_kept(const typehl *list) {
  if (list == nullptr)
    return nullptr;
  auto *copy = static_cast<typehl *>(hl_calloc(sizeof(typehl)));
  typehl_append(copy, s_copy_words(list, true));
  return copy;
}

// Frees one word, not what it points to.
void typenodehl_free(typenodehl *w) { hl_store_release_word(w); }

// Frees the words reached from the list's first word and the list itself.
// The walk follows the links to their end, so words that a tag-only
// declaration left behind its single word go too.
static void s_free_list(typehl *list, bool kept) {
  if (list == nullptr)
    return;
  typenodehl *w = list->head;
  while (w != nullptr) {
    typenodehl *next = w->next;
    if (kept)
      std::free(w);
    else
      typenodehl_free(w);
    w = next;
  }
  if (kept)
    std::free(list);
  else
    hl_store_release_list(list);
}

void typehl_free(typehl *list) { s_free_list(list, false); }

void typehl_free_kept(typehl *list) { s_free_list(list, true); }

// Frees the words of a list and the list.
void hl_type_free(typehl *list) { typehl_free(list); }

// Frees the list record only; its words now belong to another list.
void typehl_release(typehl *list) { hl_store_release_list(list); }

// Text printed for each declarator kind 0 .. 23.
static const char *const s_kind_texts[] = {
    "char ",   "int ",      "float ",    "double ", "void ",    "unsigned ", "signed ", "short ",
    "long ",   "const ",    "volatile ", "rom ",    "ram ",     "near ",     "far ",    "extern ",
    "static ", "register ", "typedef ",  "auto ",   "overlay ", "* ",        "[] ",     "() ",
};

// Prints the words of a list on one line, for the declaration trace.
void hl_print_type(const typehl *list) {
  if (list != nullptr) {
    for (const typenodehl *w = list->head; w != nullptr; w = s_next_in(list, w)) {
      const bool known = w->kind >= 0 && w->kind <= HT_FUNCTION;
      std::fputs(known ? s_kind_texts[w->kind] : "??? ", stdout);
    }
  }
  std::fputc('\n', stdout);
}

// Makes a parameter record.
paramhl *new_paramhl(pcodehl *name, typehl *type, int32_t is_ellipsis) {
  auto *p = static_cast<paramhl *>(hl_calloc(sizeof(paramhl)));
  p->name = name;
  p->type = type;
  p->is_ellipsis = is_ellipsis;
  return p;
}

// Makes an enumerator record.
enumeratorhl *new_enumeratorhl(char *name, pcodehl *value) {
  auto *e = static_cast<enumeratorhl *>(hl_calloc(sizeof(enumeratorhl)));
  e->name = name;
  e->value = value;
  return e;
}
