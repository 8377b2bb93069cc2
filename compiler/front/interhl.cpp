// Declarations of the high-level tree: the stack of typedef scopes (which
// names are typedefs where the scanner stands, with the type list each one
// stands for), declaring lists, tags, members and function definitions.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/cerror.h"
#include "common/hash.h"
#include "common/name_shapes.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"

// Buckets of a new scope's table; a table doubles whenever it holds more
// names than buckets.
static constexpr uint32_t TYPEDEF_BUCKETS = 128;
static constexpr uint32_t TYPEDEF_MAX_BUCKETS = 1u << 30;

struct typedef_scope {
  hash_t *table; // typedef_record per name, newest first
  typedef_scope *enclosing;
};

// Innermost open scope; null before the first one opens.
static typedef_scope *s_typedef_scope = nullptr;
// Open scopes.
static int s_typedef_depth = 0;

// Transparent hashing, so that a lookup by a C string makes no copy.
struct typedef_name_hash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// For each name, its records in the open scopes, outermost first and within
// a scope oldest first: the scanner asks about every identifier, and the
// last record is the one the innermost scope that knows the name holds, in
// one probe however deeply the blocks nest. Records are only ever added to
// the innermost scope, so a closing scope's records are the last of their
// names'.
using typedef_records = std::vector<typedef_record *>;
static std::unordered_map<std::string, typedef_records, typedef_name_hash, std::equal_to<>> *const
    s_typedef_names = new std::unordered_map<std::string, typedef_records, typedef_name_hash, std::equal_to<>>;
// The shapes of every name that ever had a record: the scanner asks about
// every identifier, and most of them are ruled out here without a hash.
static name_shapes s_name_shapes;

// Per open scope, innermost last, the names it added records under.
static std::vector<std::vector<typedef_records *>> *const s_scope_names =
    new std::vector<std::vector<typedef_records *>>;

// Hash of a name key: spreads names that differ only in their last
// characters (t1 ... t40000) over the buckets of a table of any size.
static uint32_t s_hash_name(const void *key, size_t) { return hash_string_fnv(static_cast<const char *>(key)); }

// The key a record was added under: its name.
static const void *s_record_name(const void *record) { return static_cast<const typedef_record *>(record)->name; }

// Compares a name key with the name of a record.
static int s_compare_name(const void *key, const void *record, size_t) {
  const auto *r = static_cast<const typedef_record *>(record);
  return std::strcmp(static_cast<const char *>(key), r->name);
}

// Releases what a record owns.
static void s_free_record(void *record) {
  auto *r = static_cast<typedef_record *>(record);
  std::free(r->name);
  typehl_free_kept(r->type);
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
    post_error(MSG_OUT_OF_MEMORY);
    _assert("scope->table != NULL", __FILE__, __LINE__);
  }
  hash_set_hash(scope->table, s_hash_name);
  hash_set_compare(scope->table, s_compare_name);
  // The scope is linked only once its list of names is there: closing it
  // takes that list.
  try {
    s_scope_names->emplace_back();
  } catch (const std::bad_alloc &) {
    hash_free(scope->table, nullptr);
    std::free(scope);
    throw;
  }
  scope->enclosing = s_typedef_scope;
  s_typedef_scope = scope;
  ++s_typedef_depth;
}

// Closes the innermost scope and frees its records.
void exit_typedef_scope() {
  typedef_scope *scope = s_typedef_scope;
  if (scope == nullptr)
    return;
  s_typedef_scope = scope->enclosing;
  --s_typedef_depth;
  std::vector<typedef_records *> &names = s_scope_names->back();
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    (*it)->pop_back();
  s_scope_names->pop_back();
  hash_free(scope->table, s_free_record);
  std::free(scope);
}

// Number of open scopes.
int typedef_scope_depth() { return s_typedef_depth; }

// Adds a record to the innermost scope and returns it.
static typedef_record *s_add_record(const char *name, int32_t hidden, typehl *type) {
  if (s_typedef_scope == nullptr)
    _assert("s_typedef_scope != NULL", __FILE__, __LINE__);
  char *copy = hl_strdup(name);
  auto *r = static_cast<typedef_record *>(hash_add(s_typedef_scope->table, copy));
  if (r == nullptr) {
    std::free(copy);
    typehl_free_kept(type);
    post_error(MSG_OUT_OF_MEMORY);
    _assert("record != NULL", __FILE__, __LINE__);
  }
  r->hidden = hidden;
  r->name = copy;
  r->type = type;
  r->hidden_by = nullptr;
  name_shapes_add(s_name_shapes, copy, std::strlen(copy));
  typedef_records &records = (*s_typedef_names)[copy];
  records.push_back(r);
  s_scope_names->back().push_back(&records);
  hash_t *table = s_typedef_scope->table;
  if (table->count > table->bucket_count && table->bucket_count < TYPEDEF_MAX_BUCKETS)
    s_typedef_scope->table = hash_resize(table, table->bucket_count * 2, s_record_name);
  return r;
}

// The innermost scope that knows the name decides.
typedef_record *lookup_typedef(const char *name) {
  if (name == nullptr)
    return nullptr;
  const std::string_view key(name);
  if (!name_shapes_may_hold(s_name_shapes, key.data(), key.size()))
    return nullptr;
  auto found = s_typedef_names->find(key);
  if (found == s_typedef_names->end() || found->second.empty())
    return nullptr;
  typedef_record *r = found->second.back();
  return r->hidden ? nullptr : r;
}

// Hides a typedef name in the innermost scope until that scope closes.
void override_typedef(const char *name, const void *by) {
  if (s_typedef_scope == nullptr)
    _assert("s_typedef_scope != NULL", __FILE__, __LINE__);
  auto *r = static_cast<typedef_record *>(hash_find(s_typedef_scope->table, name));
  if (r != nullptr && by == nullptr) {
    r->hidden = 1;
    typehl_free_kept(r->type);
    r->type = nullptr;
    return;
  }
  s_add_record(name, 1, nullptr)->hidden_by = by;
}

void withdraw_typedef_hiding(const char *name, const void *by) {
  if (s_typedef_scope == nullptr || name == nullptr || by == nullptr)
    return;
  auto found = s_typedef_names->find(std::string_view(name));
  if (found == s_typedef_names->end() || found->second.empty())
    return;
  typedef_records &records = found->second;
  typedef_record *r = records.back();
  if (!r->hidden || r->hidden_by != by)
    return;
  std::vector<typedef_records *> &names = s_scope_names->back();
  auto entry = names.rbegin();
  while (entry != names.rend() && *entry != &records)
    ++entry;
  if (entry == names.rend())
    return; // made in an enclosing scope
  names.erase(std::next(entry).base());
  records.pop_back();
  // The scope's table finds its newest record of the name first: this one.
  hash_delete(s_typedef_scope->table, name, s_free_record);
}

void hide_outer_typedef(const char *name) {
  if (s_typedef_scope == nullptr || lookup_typedef(name) == nullptr)
    return;
  if (hash_find(s_typedef_scope->table, name) != nullptr)
    return; // a typedef of this very scope keeps its meaning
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

  typehl *copy = typehl_copy_kept(list);
  for (typenodehl *c = copy->head; c != nullptr; c = c->next)
    if (c->kind == HT_STRUCT || c->kind == HT_UNION)
      c->extra = nullptr;
  s_add_record(name, 0, copy);
}

// ------------------------------------------------------ declaring lists

// Room for a generated tag name.
static constexpr size_t FAKE_TAG_SZ = 64;

// Appends a copy of the specifier words to a declarator's list.
static void s_append_specifiers(typehl *type, const typehl *specifiers) {
  if (specifiers == nullptr)
    return;
  // The copied words join the list directly, without a list record of their own.
  typehl_append(type, typehl_copy_words(specifiers));
}

// True when a list holds a typedef word.
static bool s_has_typedef(const typehl *list) {
  if (list == nullptr)
    return false;
  for (const typenodehl *w = list->head; w != nullptr; w = w == list->tail ? nullptr : w->next)
    if (w->kind == HT_TYPEDEF)
      return true;
  return false;
}

// Builds the H_DECL of one declarator. With a typedef in `typedef_in`, the
// name becomes a typedef of the list and the node declares no object; the
// name node is then released unless a parameter record still refers to it.
static pcodehl *s_declaration(const typehl *typedef_in, pcodehl *decl, typehl *type, pcodehl *init,
                              bool name_shared = false) {
  if (decl == nullptr || decl->opcode != H_IDENT)
    _assert("decl->opcode == H_IDENT", __FILE__, __LINE__);
  if (type == nullptr)
    type = new_typehl();
  pcodehl *node;
  if (s_has_typedef(typedef_in)) {
    const char *name = semval_ptr<char>(decl->value, 0);
    s_declare_typedef(name, type);
    if (init != nullptr && init->opcode != H_NOP)
      post_error(MSG_TYPEDEF_INITIALIZER, name);
    node = new_pcodehl(H_DECL, new_pcodehl(H_NOP, nullptr, nullptr, decl->line, decl->file), nullptr, decl->line,
                       decl->file);
    // The name lives on in the scope's record; the initializer has nowhere to go.
    hl_free_ast(init);
    if (!name_shared)
      hl_free_ast(decl);
  } else {
    node = new_pcodehl(H_DECL, decl, init, decl->line, decl->file);
  }
  semval_set_ptr(node->value, 0, type);
  return node;
}

// The first declarator of a declaration.
pcodehl *new_declaring_list(typehl *specifiers, pcodehl *decl, typehl *type, pcodehl *init) {
  if (type == nullptr)
    type = new_typehl();
  s_append_specifiers(type, specifiers);
  return s_declaration(type, decl, type, init);
}

// A further declarator, joined to the earlier ones.
pcodehl *declaring_list(pcodehl *earlier, typehl *specifiers, pcodehl *decl, typehl *type, pcodehl *init) {
  if (type == nullptr)
    type = new_typehl();
  s_append_specifiers(type, specifiers);
  pcodehl *node = s_declaration(specifiers, decl, type, init);
  return new_pcodehl(H_DECLLST, earlier, node, node->line, node->file);
}

// A declaration of only a tag: the list is cut down to its first struct,
// union or enum word.
pcodehl *sue_specifier(typehl *type, int32_t line, const char *file) {
  typenodehl *tag = type != nullptr ? type->head : nullptr;
  while (tag != nullptr && tag->kind != HT_STRUCT && tag->kind != HT_UNION && tag->kind != HT_ENUM)
    tag = tag == type->tail ? nullptr : tag->next;
  if (tag == nullptr) {
    hl_type_free(type);
    return new_pcodehl(H_NOP, nullptr, nullptr, line, file);
  }
  // Words in front of the tag are no longer reachable from the list; those
  // behind it stay linked to it and are released with the list.
  for (typenodehl *w = type->head; w != tag;) {
    typenodehl *next = w->next;
    typenodehl_free(w);
    w = next;
  }
  tag->prev = nullptr;
  type->head = tag;
  type->tail = tag;
  pcodehl *node = new_pcodehl(H_DECL, new_pcodehl(H_NOP, nullptr, nullptr, line, file), nullptr, line, file);
  semval_set_ptr(node->value, 0, type);
  return node;
}

// One member of a structure or union: its word with name, type and width.
typenodehl *member_declaring_list(typehl *specifiers, pcodehl *decl, pcodehl *width, typehl *type) {
  if (!(decl == nullptr || decl->opcode == H_IDENT))
    _assert("decl == NULL || decl->opcode == H_IDENT", __FILE__, __LINE__);
  typenodehl *member = new_typenodehl(HT_MEMBER);
  typehl *list;
  if (decl != nullptr) {
    // The member word takes the name over; the name node itself is done.
    member->ref = semval_ptr<char>(decl->value, 0);
    decl->value.w[0] = 0;
    hl_free_ast(decl);
    list = type != nullptr ? type : new_typehl();
    s_append_specifiers(list, specifiers);
  } else {
    hl_type_free(type);
    list = specifiers != nullptr ? typehl_copy(specifiers) : new_typehl();
  }
  member->sub = list;
  member->extra = width;
  return member;
}

// The list of a structure (key 0) or union word with its tag, members and base.
typehl *aggregate_name(int key, char *tag, typehl *members, typehl *base) {
  typenodehl *w = new_typenodehl(key == 0 ? HT_STRUCT : HT_UNION);
  if (tag == nullptr) {
    char buffer[FAKE_TAG_SZ];
    sym_get_fake_tag_name(buffer, sizeof buffer);
    tag = hl_strdup(buffer);
  }
  w->ref = tag;
  w->sub = base;
  w->extra = members;
  typehl *list = new_typehl();
  typehl_append(list, w);
  return list;
}

// The H_FUNCT of a function definition: its parameters declared in order
// and its body. The type list stays the caller's; so does the body when a
// message ends the compilation here.
pcodehl *function_definition(typehl *specifiers, typehl *type, const char *name, pcodehl *body, int32_t line,
                             const char *file) {
  typenodehl *fn = type != nullptr ? type->head : nullptr;
  // A typedef with a body would declare a type name, not the function that
  // the body belongs to.
  if (fn == nullptr || fn->kind != HT_FUNCTION || s_has_typedef(specifiers)) {
    post_error(MSG_SYNTAX_ERROR);
    hl_free_ast(body);
    return new_pcodehl(H_NOP, nullptr, nullptr, line, file);
  }
  // The chain is built under an H_FUNCT without a body, whose release
  // leaves the parameters' names and types to their records; so when a
  // message ends the compilation half-way, the chain goes and the body
  // stays the caller's.
  pcodehl *node = new_pcodehl(H_FUNCT, nullptr, nullptr, line, file);
  int number = 1;
  try {
    for (paramhl *p = static_cast<paramhl *>(fn->ref); p != nullptr && !p->is_ellipsis; p = p->next, ++number) {
      if (p->name == nullptr) {
        post_error(MSG_PARAMETER_NAME_MISSING, number, name != nullptr ? name : "");
        continue;
      }
      if (p->type == nullptr)
        p->type = new_typehl();
      // The function's own type list still refers to this record, whose name
      // translation reads when it declares the prototype's parameters.
      pcodehl *decl = s_declaration(p->type, p->name, p->type, new_pcodehl(H_NOP, nullptr, nullptr, line, file),
                                    true);
      node->left = node->left == nullptr ? decl : declaration_list(node->left, decl);
    }
  } catch (...) {
    hl_free_ast(node);
    throw;
  }
  if (node->left == nullptr)
    node->left = new_pcodehl(H_NOP, nullptr, nullptr, line, file);
  node->right = body;
  semval_set_ptr(node->value, 0, hl_strdup(name != nullptr ? name : ""));
  return node;
}
