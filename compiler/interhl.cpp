// Declarations of the high-level tree: the stack of typedef scopes (which
// names are typedefs where the scanner stands, with the type list each one
// stands for), declaring lists, tags, members and function definitions.
#include <cstdlib>
#include <cstring>

#include "cerror.h"
#include "hash.h"
#include "pcodehl.h"

// Buckets of one scope's table.
static constexpr uint32_t TYPEDEF_BUCKETS = 128;

struct typedef_scope {
  hash_t *table; // typedef_record per name, newest first
  typedef_scope *enclosing;
};

// Innermost open scope; null before the first one opens.
static typedef_scope *s_typedef_scope = nullptr;

// Hash of a name key: low 16 bits of the PJW hash of the text.
static uint16_t s_hash_name(const void *key, size_t) {
  return hash_string_pjw(static_cast<const char *>(key));
}

// Compares a name key with the name of a record.
static int s_compare_name(const void *key, const void *record, size_t) {
  const auto *r = static_cast<const typedef_record *>(record);
  return std::strcmp(static_cast<const char *>(key), r->name);
}

// Releases what a record owns.
static void s_free_record(void *record) {
  auto *r = static_cast<typedef_record *>(record);
  std::free(r->name);
  typehl_free(r->type);
  r->name = nullptr;
  r->type = nullptr;
}

// Opens a new innermost scope with an empty table.
void enter_typedef_scope() {
  auto *scope = static_cast<typedef_scope *>(hl_calloc(sizeof(typedef_scope)));
  // The name is the key; the record stores a pointer to it, so no key bytes are copied.
  scope->table = hash_create(sizeof(typedef_record), 0, TYPEDEF_BUCKETS);
  if (scope->table == nullptr) {
    std::free(scope);
    post_error(101);
    _assert("scope->table != NULL", __FILE__, __LINE__);
  }
  hash_set_hash(scope->table, s_hash_name);
  hash_set_compare(scope->table, s_compare_name);
  scope->enclosing = s_typedef_scope;
  s_typedef_scope = scope;
}

// Closes the innermost scope and frees its records.
void exit_typedef_scope() {
  typedef_scope *scope = s_typedef_scope;
  if (scope == nullptr)
    return;
  s_typedef_scope = scope->enclosing;
  hash_free(scope->table, s_free_record);
  std::free(scope);
}

// Number of open scopes.
int typedef_scope_depth() {
  int depth = 0;
  for (const typedef_scope *s = s_typedef_scope; s != nullptr; s = s->enclosing)
    ++depth;
  return depth;
}

// Adds a record to the innermost scope and returns it.
static typedef_record *s_add_record(const char *name, int32_t hidden, typehl *type) {
  if (s_typedef_scope == nullptr)
    _assert("s_typedef_scope != NULL", __FILE__, __LINE__);
  char *copy = hl_strdup(name);
  auto *r = static_cast<typedef_record *>(hash_add(s_typedef_scope->table, copy));
  if (r == nullptr) {
    std::free(copy);
    typehl_free(type);
    post_error(101);
    _assert("record != NULL", __FILE__, __LINE__);
  }
  r->hidden = hidden;
  r->name = copy;
  r->type = type;
  return r;
}

// Searches the scopes from the innermost outward; the first scope that
// knows the name decides.
typedef_record *lookup_typedef(const char *name) {
  if (name == nullptr)
    return nullptr;
  for (typedef_scope *s = s_typedef_scope; s != nullptr; s = s->enclosing) {
    auto *r = static_cast<typedef_record *>(hash_find(s->table, name));
    if (r != nullptr)
      return r->hidden ? nullptr : r;
  }
  return nullptr;
}

// Hides a typedef name in the innermost scope until that scope closes.
void override_typedef(const char *name) {
  if (s_typedef_scope == nullptr)
    _assert("s_typedef_scope != NULL", __FILE__, __LINE__);
  auto *r = static_cast<typedef_record *>(hash_find(s_typedef_scope->table, name));
  if (r != nullptr) {
    r->hidden = 1;
    typehl_free(r->type);
    r->type = nullptr;
    return;
  }
  s_add_record(name, 1, nullptr);
}

// Enters `name` as a typedef of the list in the innermost scope. The first
// typedef word leaves the list (an emptied list becomes int); the scope keeps
// a private copy without member lists, which belong to the declaration.
static void s_declare_typedef(const char *name, typehl *list) {
  typenodehl *w = list->head;
  while (w != nullptr && w->kind != HT_TYPEDEF)
    w = w->next;
  if (w != nullptr) {
    if (w->prev != nullptr)
      w->prev->next = w->next;
    else
      list->head = w->next;
    if (w->next != nullptr)
      w->next->prev = w->prev;
    else
      list->tail = w->prev;
    typenodehl_free(w);
  }
  if (list->head == nullptr)
    typehl_append(list, new_typenodehl(HT_INT));

  typehl *copy = typehl_copy(list);
  for (typenodehl *c = copy->head; c != nullptr; c = c->next)
    if (c->kind == HT_STRUCT || c->kind == HT_UNION)
      c->extra = nullptr;
  s_add_record(name, 0, copy);
}
