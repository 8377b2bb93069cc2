// Scopes of ordinary identifiers, tags and labels; module, function, block
// and prototype nesting; creation and lookup of symbols.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/cerror.h"
#include "common/hash.h"
#include "common/record_pool.h"
#include "symbols/symtbl_internal.h"

struct name_bindings;

// One scope of a name space: its table and the next outer scope; a scope of
// ordinary identifiers or of tags also lists the bindings its declarations
// made. A scope of ordinary identifiers has no table: the bindings of the
// names find its symbols.
struct scope_t {
  hash_t *table;
  scope_t *next;
  std::vector<name_bindings *> *declared;
  std::vector<std::vector<tag_t *> *> *tags_declared;
};

// A symbol declared under a name in a scope of ordinary identifiers.
struct name_binding {
  const scope_t *scope;
  symbol_t *sym;
};

// The bindings of one name, outermost first. Nearly every name has one,
// which is held in place; only the others take an allocation.
struct name_bindings {
  name_binding first{};
  std::vector<name_binding> rest; // the second binding on
  size_t count = 0;

  bool empty() const { return count == 0; }
  const name_binding &at(size_t i) const { return i == 0 ? first : rest[i - 1]; }
  const name_binding &back() const { return at(count - 1); }

  // Puts a binding at place `i` (0 to count).
  void insert(size_t i, const name_binding &binding) {
    if (i == 0 && count > 0) {
      rest.insert(rest.begin(), first);
      first = binding;
    } else if (i == 0) {
      first = binding;
    } else {
      rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(i - 1), binding);
    }
    ++count;
  }

  void pop_back() {
    if (count > 1)
      rest.pop_back();
    else
      first = name_binding{};
    --count;
  }
};

// Transparent hashing, so that a lookup by a C string makes no copy.
struct name_hash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Single records of a table (its nodes) from a record pool, arrays (its
// buckets) from the heap: a name's node stays until the tables are reset,
// so the nodes of thousands of names cost few allocations.
template <typename T> struct node_allocator {
  using value_type = T;
  node_allocator() = default;
  template <typename U> node_allocator(const node_allocator<U> &) {}
  static record_pool &pool() {
    static record_pool nodes{record_pool_size(sizeof(T))};
    return nodes;
  }
  T *allocate(size_t n) {
    if (n != 1)
      return std::allocator<T>().allocate(n);
    return static_cast<T *>(allocated(pool_alloc(pool())));
  }
  void deallocate(T *p, size_t n) {
    if (n != 1)
      std::allocator<T>().deallocate(p, n);
    else
      pool_free(pool(), p);
  }
  template <typename U> bool operator==(const node_allocator<U> &) const { return true; }
  template <typename U> bool operator!=(const node_allocator<U> &) const { return false; }
};

// The keys view the symbols' names, which are kept for the whole run, so a
// binding makes no copy of its name.
using binding_table = std::unordered_map<std::string_view, name_bindings, name_hash, std::equal_to<>,
                                         node_allocator<std::pair<const std::string_view, name_bindings>>>;

// For each name, the live scopes of ordinary identifiers that hold it with
// its symbol there, outermost first and within a scope in the order
// declared: what a lookup through every enclosing scope finds is the last,
// in one probe however deeply the blocks nest. The file scope's bindings
// lead, since a declaration may enter the file scope from within a block.
static binding_table *const s_bindings = new binding_table;

// For each tag name, its records in the live tag scopes, outermost first
// and within a scope in the order declared. Tags are declared in the
// innermost scope only, so a closing scope's records are the last of their
// names'.
static std::unordered_map<std::string, std::vector<tag_t *>, name_hash, std::equal_to<>> *const s_tag_bindings =
    new std::unordered_map<std::string, std::vector<tag_t *>, name_hash, std::equal_to<>>;

// Buckets of every tag and label table as made; a table doubles
// them once it holds more records than buckets, so that lookups in a large
// scope stay short however many names it holds.
static constexpr uint32_t SCOPE_BUCKETS = 128;
static constexpr uint32_t SCOPE_MAX_BUCKETS = 1u << 30;

static scope_t *s_sym_namespace = nullptr;      // innermost scope of ordinary identifiers
static scope_t *s_sym_file_namespace = nullptr; // their file scope
static scope_t *s_tag_namespace = nullptr;
static scope_t *s_label_namespace = nullptr;

// Every scope table kept in the run. A tag or label table outlives its
// scope, since types, code and other records keep pointing at the records it
// holds; tag and label tables left empty go with their scope. The vector itself is never destroyed, so
// the tables kept stay reachable to the very end of the process.
static std::vector<hash_t *> *const s_scope_tables = new std::vector<hash_t *>;

static uint32_t s_nesting_level = 0;
static bool s_in_function_flag = false;
static bool s_first_block_in_function_flag = false;
static bool s_module_begun = false;

// Hash of a name key: the tables are keyed by the record's name. Internal
// labels differ only in their serial digits, which a full 32-bit hash
// spreads over the buckets of a table of any size.
static uint32_t s_hash_name(const void *key, size_t) { return hash_string_fnv(static_cast<const char *>(key)); }

// Compares a name with a tag record.
static int s_compare_tag(const void *key, const void *record, size_t) {
  return std::strcmp(static_cast<const char *>(key), static_cast<const tag_t *>(record)->name);
}

// Compares a name with a label record.
static int s_compare_label(const void *key, const void *record, size_t) {
  return std::strcmp(static_cast<const char *>(key), static_cast<const symbol_t *>(record)->name);
}

// Pushes a new scope without a table.
static scope_t *s_push_scope(scope_t **stack) {
  auto *scope = allocated(static_cast<scope_t *>(std::calloc(1, sizeof(scope_t))));
  scope->next = *stack;
  *stack = scope;
  return scope;
}

// Pushes a new scope whose table holds records of the given size.
static void s_enter_scope(scope_t **stack, size_t record_size, hash_compare_fn compare) {
  hash_t *table = hash_create(record_size, 0, SCOPE_BUCKETS);
  if (table == nullptr)
    throw std::bad_alloc();
  hash_set_hash(table, s_hash_name);
  hash_set_compare(table, compare);
  s_scope_tables->push_back(table);
  s_push_scope(stack)->table = table;
}

// The names that the records of each kind of table were added under.
static const void *s_tag_record_name(const void *record) { return static_cast<const tag_t *>(record)->name; }
static const void *s_label_record_name(const void *record) { return static_cast<const symbol_t *>(record)->name; }

// Doubles the buckets of a scope's table when it has grown past them; the
// records keep their addresses.
static void s_grow_scope_table(scope_t *scope, hash_key_fn key_of) {
  hash_t *table = scope->table;
  if (table->count <= table->bucket_count || table->bucket_count >= SCOPE_MAX_BUCKETS)
    return;
  hash_t *grown = hash_resize(table, table->bucket_count * 2, key_of);
  if (grown == table)
    return;
  std::replace(s_scope_tables->begin(), s_scope_tables->end(), table, grown);
  scope->table = grown;
}

// Pops the innermost scope; its table stays in `s_scope_tables`.
static void s_leave_scope(scope_t **stack) {
  scope_t *scope = *stack;
  KR_ASSERT(scope != nullptr);
  *stack = scope->next;
  std::free(scope);
}

// Pops the innermost scope and frees its table, which is left empty.
static void s_leave_scope_freeing_table(scope_t **stack) {
  hash_t *table = (*stack)->table;
  s_leave_scope(stack);
  // The table is one of the newest: it is looked for from the end.
  auto kept = std::find(s_scope_tables->rbegin(), s_scope_tables->rend(), table);
  KR_ASSERT(kept != s_scope_tables->rend());
  s_scope_tables->erase(std::next(kept).base());
  hash_free(table, nullptr);
}

// Pops the innermost scope; its table goes with it when it holds no record.
static void s_leave_scope_of_records(scope_t **stack) {
  if ((*stack)->table->count == 0)
    s_leave_scope_freeing_table(stack);
  else
    s_leave_scope(stack);
}

// Enters a scope of ordinary identifiers, one level deeper.
static void s_enter_symbol_scope() {
  s_push_scope(&s_sym_namespace);
  s_sym_namespace->declared = new std::vector<name_bindings *>;
  ++s_nesting_level;
}

// Drops the bindings of the innermost scope of ordinary identifiers, the
// last of their names' (no scope inside it is left to hold any).
static void s_unbind_innermost() {
  std::vector<name_bindings *> *declared = s_sym_namespace->declared;
  for (auto it = declared->rbegin(); it != declared->rend(); ++it) {
    KR_ASSERT(!(*it)->empty() && (*it)->back().scope == s_sym_namespace);
    (*it)->pop_back();
  }
  delete declared;
  s_sym_namespace->declared = nullptr;
}

// Leaves the innermost scope of ordinary identifiers; the file scope is
// never left.
static void s_leave_symbol_scope() {
  KR_ASSERT(s_sym_namespace != nullptr && s_sym_namespace != s_sym_file_namespace);
  s_unbind_innermost();
  s_leave_scope(&s_sym_namespace);
  --s_nesting_level;
}

// Binds `symbol` to its name in `scope`: after the scope's other bindings
// of the name, which are the last unless the scope is the file scope.
static void s_bind(scope_t *scope, symbol_t *symbol) {
  name_bindings &bindings = (*s_bindings)[std::string_view(symbol->name)];
  size_t at = bindings.count;
  if (scope != s_sym_namespace) {
    KR_ASSERT(scope == s_sym_file_namespace);
    at = 0;
    while (at < bindings.count && bindings.at(at).scope == scope)
      ++at;
  }
  bindings.insert(at, name_binding{scope, symbol});
  // The file scope is never left, so its bindings need no list to undo.
  if (scope != s_sym_file_namespace)
    scope->declared->push_back(&bindings);
}

static void s_enter_tag_scope() {
  s_enter_scope(&s_tag_namespace, sizeof(tag_t), s_compare_tag);
  s_tag_namespace->tags_declared = new std::vector<std::vector<tag_t *> *>;
}

static void s_leave_tag_scope() {
  KR_ASSERT(s_tag_namespace != nullptr && s_tag_namespace->next != nullptr);
  std::vector<std::vector<tag_t *> *> *declared = s_tag_namespace->tags_declared;
  for (auto it = declared->rbegin(); it != declared->rend(); ++it)
    (*it)->pop_back();
  delete declared;
  s_tag_namespace->tags_declared = nullptr;
  s_leave_scope_of_records(&s_tag_namespace);
}

static void s_enter_label_scope() { s_enter_scope(&s_label_namespace, sizeof(symbol_t), s_compare_label); }

static void s_leave_label_scope() {
  KR_ASSERT(s_label_namespace != nullptr && s_label_namespace->next != nullptr);
  s_leave_scope_of_records(&s_label_namespace);
}

// Starts the module: lists, default sections and the file-level scopes.
void sym_begin_module(const std::string &object_file, uint32_t data_range, list_t *dependent_files) {
  KR_ASSERT(!s_module_begun);
  s_module_begun = true;
  sym_master_begin_module(dependent_files);
  sym_sections_begin_module(object_file, data_range);
  s_enter_symbol_scope();
  s_enter_tag_scope();
  s_enter_label_scope();
  s_nesting_level = 0;
  s_sym_file_namespace = s_sym_namespace;
}

// Opens a function: its bf record and its label, symbol and tag scopes.
void sym_begin_function(symbol_t *function, int32_t line, const char *file) {
  KR_ASSERT(!s_in_function_flag);
  KR_ASSERT(function != nullptr);
  symbol_t *bf = sym_new_record(SYM_BF);
  bf->line = line;
  bf->file = sym_keep_file(file);
  bf->function = function;
  sym_add_to_master_list(bf);
  function->bf = bf;
  s_enter_label_scope();
  s_enter_symbol_scope();
  s_enter_tag_scope();
  s_in_function_flag = true;
  s_first_block_in_function_flag = true;
}

// Closes a function: its ef record and its label scope. The body's
// sym_end_block has already left its symbol and tag scopes.
void sym_end_function(symbol_t *function, int32_t line, const char *file) {
  KR_ASSERT(s_in_function_flag);
  KR_ASSERT(function != nullptr);
  symbol_t *ef = sym_new_record(SYM_EF);
  ef->line = line;
  ef->file = sym_keep_file(file);
  ef->function = function;
  sym_add_to_master_list(ef);
  function->ef = ef;
  s_leave_label_scope();
  s_in_function_flag = false;
}

// Opens a block; a function's body uses the scopes the function opened.
void sym_begin_block(int32_t line, const char *file) {
  KR_ASSERT(s_in_function_flag);
  symbol_t *bb = sym_new_record(SYM_BB);
  bb->line = line;
  bb->file = sym_keep_file(file);
  sym_add_to_master_list(bb);
  if (s_first_block_in_function_flag) {
    s_first_block_in_function_flag = false;
    return;
  }
  s_enter_symbol_scope();
  s_enter_tag_scope();
}

// Closes a block and its symbol and tag scopes. Blocks exist only inside a
// function, even the body's, which ends before sym_end_function.
void sym_end_block(int32_t line, const char *file) {
  KR_ASSERT(s_in_function_flag);
  symbol_t *eb = sym_new_record(SYM_EB);
  eb->line = line;
  eb->file = sym_keep_file(file);
  sym_add_to_master_list(eb);
  s_leave_symbol_scope();
  s_leave_tag_scope();
}

// Opens the scopes of the parameters of a function declarator.
void sym_begin_prototype() {
  s_enter_symbol_scope();
  s_enter_tag_scope();
}

// Closes the scopes of the parameters of a function declarator.
void sym_end_prototype() {
  s_leave_symbol_scope();
  s_leave_tag_scope();
}

// Returns the scope nesting level: 0 at file scope.
uint32_t sym_get_nesting_level() { return s_nesting_level; }

// Makes a new variable symbol that is in no scope yet.
symbol_t *sym_create_symbol(const char *name, type_t *type, uint32_t linkage, uint32_t sclass) {
  symbol_t *sym = sym_new_record(VARIABLE);
  sym->name = sym_keep_name(name);
  sym->data.var.type = type;
  sym->linkage = linkage;
  sym->data.var.sclass = sclass;
  // An automatic object lives in the stack frame, which is in data memory.
  if (sclass == AUTO && type != nullptr && type->location == ROM_LOC) {
    post_error(MSG_AUTO_LOCAL_IN_ROM, sym->name);
    type->location = RAM_LOC;
    type->range = FAR_RANGE;
  }
  return sym;
}

// Enters a symbol into the current (or the file) scope and, when it is a
// non-extern variable, appends it to the master list.
void sym_declare_symbol(symbol_t *symbol, int file_scope, int32_t line, const char *file) {
  KR_ASSERT(symbol != nullptr && symbol->name != nullptr);
  scope_t *scope = file_scope ? s_sym_file_namespace : s_sym_namespace;
  KR_ASSERT(scope != nullptr);
  s_bind(scope, symbol);
  symbol->nesting_level = file_scope ? 0 : s_nesting_level;
  symbol->line = line;
  symbol->file = sym_keep_file(file);
  if (symbol->type == VARIABLE && symbol->data.var.sclass != EXTERN_SCLASS)
    sym_add_to_master_list(symbol);
}

// Makes a symbol of an outer scope visible in the current scope too, where
// it hides an object of its name that an enclosing block declared: the
// symbol keeps its level, its place and its record in the master list.
void sym_bind_in_current_scope(symbol_t *symbol) {
  KR_ASSERT(symbol != nullptr && symbol->name != nullptr && s_sym_namespace != s_sym_file_namespace);
  s_bind(s_sym_namespace, symbol);
}

// The innermost live symbol of that name that has a linkage, also where a
// block's object of the name hides it; null when there is none.
symbol_t *sym_lookup_linked_sym(const char *name) {
  if (name == nullptr)
    return nullptr;
  auto found = s_bindings->find(std::string_view(name));
  if (found == s_bindings->end())
    return nullptr;
  for (size_t i = found->second.count; i-- > 0;)
    if (found->second.at(i).sym->linkage != NO_LINKAGE)
      return found->second.at(i).sym;
  return nullptr;
}

// The newest of the bindings of a name in one scope, or null.
static symbol_t *s_newest_in(const name_bindings &bindings, const scope_t *scope) {
  for (size_t i = bindings.count; i-- > 0;)
    if (bindings.at(i).scope == scope)
      return bindings.at(i).sym;
  return nullptr;
}

// Looks a name up: in the current scope, then in every enclosing scope
// (mode 0) or in the file scope (mode 2); any other mode stops after the
// current scope. The current scope's bindings of the name are its last.
symbol_t *sym_lookup_sym(const char *name, int mode) {
  KR_ASSERT(s_sym_namespace != nullptr);
  if (name == nullptr)
    return nullptr;
  auto found = s_bindings->find(std::string_view(name));
  if (found == s_bindings->end() || found->second.empty())
    return nullptr;
  const name_bindings &bindings = found->second;
  if (bindings.back().scope == s_sym_namespace)
    return bindings.back().sym;
  // In the file scope no other scope is live, so the current scope held
  // every binding.
  if (mode == 0 && s_sym_namespace != s_sym_file_namespace)
    return bindings.back().sym;
  if (mode == 2 && s_sym_namespace != s_sym_file_namespace)
    return s_newest_in(bindings, s_sym_file_namespace);
  return nullptr;
}

// Adds a tag without definition to the current tag scope.
tag_t *sym_declare_tag(const char *name, uint32_t kind) {
  KR_ASSERT(s_tag_namespace != nullptr && name != nullptr);
  auto *tag = allocated(static_cast<tag_t *>(hash_add(s_tag_namespace->table, name)));
  tag->name = sym_strdup(name);
  tag->kind = kind;
  tag->type = nullptr;
  s_grow_scope_table(s_tag_namespace, s_tag_record_name);
  std::vector<tag_t *> &bindings = (*s_tag_bindings)[tag->name];
  bindings.push_back(tag);
  s_tag_namespace->tags_declared->push_back(&bindings);
  return tag;
}

// Looks a tag up in the current tag scope and, unless `current_only`, in
// the enclosing ones (the innermost that holds the name decides).
tag_t *sym_lookup_tag(const char *name, int current_only) {
  KR_ASSERT(s_tag_namespace != nullptr);
  if (name == nullptr)
    return nullptr;
  if (current_only)
    return static_cast<tag_t *>(hash_find(s_tag_namespace->table, name));
  auto found = s_tag_bindings->find(std::string_view(name));
  return found == s_tag_bindings->end() || found->second.empty() ? nullptr : found->second.back();
}

// Adds a label record to the current label scope.
symbol_t *sym_create_label(const char *name) {
  KR_ASSERT(s_label_namespace != nullptr && name != nullptr);
  char *copy = sym_strdup(name);
  auto *label = allocated(static_cast<symbol_t *>(hash_add(s_label_namespace->table, copy)));
  label->type = SYM_LABEL;
  label->name = copy;
  label->serial = sym_next_serial();
  s_grow_scope_table(s_label_namespace, s_label_record_name);
  return label;
}

// Looks a label up in the current label scope only: labels have function scope.
symbol_t *sym_lookup_label(const char *name) {
  KR_ASSERT(s_label_namespace != nullptr);
  if (name == nullptr)
    return nullptr;
  return static_cast<symbol_t *>(hash_find(s_label_namespace->table, name));
}

// Drops the scopes and the nesting state; the tables stay.
void sym_scopes_reset() {
  for (scope_t *s = s_sym_namespace; s != nullptr; s = s->next) {
    delete s->declared;
    s->declared = nullptr;
  }
  for (scope_t *s = s_tag_namespace; s != nullptr; s = s->next) {
    delete s->tags_declared;
    s->tags_declared = nullptr;
  }
  s_bindings->clear();
  s_tag_bindings->clear();
  for (scope_t **stack : {&s_sym_namespace, &s_tag_namespace, &s_label_namespace})
    while (*stack != nullptr)
      s_leave_scope(stack);
  s_sym_namespace = s_sym_file_namespace = s_tag_namespace = s_label_namespace = nullptr;
  s_nesting_level = 0;
  s_in_function_flag = false;
  s_first_block_in_function_flag = false;
  s_module_begun = false;
}
