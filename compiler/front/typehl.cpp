// Declarator type lists: doubly linked lists of declarator words.
#include <cstdio>
#include <cstdlib>

#include "common/cerror.h"
#include "common/record_pool.h"
#include "front/pcodehl.h"

// Lists and words are made and freed a few at a time for every declaration
// (each declarator's copy of the specifiers, the symbol's), so they come
// from pools: a freed one is the next one made.
static record_pool s_list_pool{record_pool_size(sizeof(typehl))};
static record_pool s_word_pool{record_pool_size(sizeof(typenodehl))};

// A zeroed record of the pool; running out is the fatal message 101.
static void *s_pool_record(record_pool &pool) {
  void *p = pool_alloc(pool);
  if (p == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    _assert("out of memory", __FILE__, __LINE__); // reached only when 101 is suppressed
  }
  return p;
}

// Makes an empty type list.
typehl *new_typehl() { return static_cast<typehl *>(s_pool_record(s_list_pool)); }

// Makes a zeroed declarator word of a kind.
typenodehl *new_typenodehl(int32_t kind) {
  auto *w = static_cast<typenodehl *>(s_pool_record(s_word_pool));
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

// Copies the words of a list; what they point to is shared.
typehl *typehl_copy(const typehl *list) {
  if (list == nullptr)
    return nullptr;
  typehl *copy = new_typehl();
  for (const typenodehl *w = list->head; w != nullptr; w = s_next_in(list, w)) {
    typenodehl *c = new_typenodehl(w->kind);
    c->ref = w->ref;
    c->sub = w->sub;
    c->extra = w->extra;
    typehl_append(copy, c);
  }
  return copy;
}

// Frees one word, not what it points to.
void typenodehl_free(typenodehl *w) { pool_free(s_word_pool, w); }

// Frees the words reached from the list's first word and the list itself.
// The walk follows the links to their end, so words that a tag-only
// declaration left behind its single word go too.
void typehl_free(typehl *list) {
  if (list == nullptr)
    return;
  typenodehl *w = list->head;
  while (w != nullptr) {
    typenodehl *next = w->next;
    typenodehl_free(w);
    w = next;
  }
  pool_free(s_list_pool, list);
}

// Frees the words of a list and the list.
void hl_type_free(typehl *list) { typehl_free(list); }

// Frees the list record only; its words now belong to another list.
void typehl_release(typehl *list) { pool_free(s_list_pool, list); }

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
