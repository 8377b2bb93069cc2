// The data-flow framework's containers: bitsets of 32-bit words, the
// reference maps with their numbered references and their per-flag,
// pointer and call sets, and the search tree by (symbol, byte offset).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/allocated.h"
#include "codegen/ocode.h"
#include "common/record_pool.h"
#include "common/cerror.h"
#include "optimize/optkr_dfa.h"
#include "symbols/symtbl.h"

// Memory for `n` objects of `size` bytes, zero-filled.
static void *s_zalloc(size_t n, size_t size) { return allocated(std::calloc(n == 0 ? 1 : n, size)); }

// The set headers and the tree nodes: every data-flow pass of every
// function makes and drops them by the thousand.
static record_pool s_bitset_pool{record_pool_size(sizeof(bitset))};
static record_pool s_symref_pool{record_pool_size(sizeof(symref_node))};

// A zero-filled record of the pool.
static void *s_pool_zalloc(record_pool &pool) { return allocated(pool_alloc(pool)); }

bitset *alloc_bitset() { return static_cast<bitset *>(s_pool_zalloc(s_bitset_pool)); }

bitset *alloc_bitset_words(int32_t words) {
  KR_ASSERT(words >= 0);
  bitset *set = alloc_bitset();
  if (words > 0) {
    set->bits = static_cast<uint32_t *>(s_zalloc(static_cast<size_t>(words), sizeof(uint32_t)));
    set->count = words;
    set->room = words;
  }
  return set;
}

// Grows `set` to at least `words` words, the new ones zero.
static void s_grow_bitset(bitset *set, int32_t words) {
  words -= set->first;
  if (words <= set->count)
    return;
  if (words > set->room) {
    int32_t room = set->room * 2 > words ? set->room * 2 : words;
    auto *bits = allocated(
        static_cast<uint32_t *>(std::realloc(set->bits, static_cast<size_t>(room) * sizeof(uint32_t))));
    set->bits = bits;
    set->room = room;
  }
  std::memset(set->bits + set->count, 0, static_cast<size_t>(words - set->count) * sizeof(uint32_t));
  set->count = words;
}

// Makes the set hold its words from word `first` on (at most its present
// first word), the words moved up and the new ones zero.
static void s_start_bitset_at(bitset *set, int32_t first) {
  int32_t shift = set->first - first;
  KR_ASSERT(shift >= 0);
  if (shift == 0)
    return;
  int32_t count = set->count;
  // Grown at its end first, then its words moved up over the new ones.
  s_grow_bitset(set, opt_bitset_end(set) + shift);
  std::memmove(set->bits + shift, set->bits, static_cast<size_t>(count) * sizeof(uint32_t));
  std::memset(set->bits, 0, static_cast<size_t>(shift) * sizeof(uint32_t));
  set->first = first;
}

// Word `w` of the set (zero outside the words it holds).
static uint32_t s_word(const bitset *set, int32_t w) {
  int32_t i = w - set->first;
  return i >= 0 && i < set->count ? set->bits[i] : 0u;
}

bitset *s_copy_bitset(const bitset *set) {
  bitset *copy = alloc_bitset();
  copy->first = set->first;
  s_grow_bitset(copy, opt_bitset_end(set));
  if (set->count > 0)
    std::memcpy(copy->bits, set->bits, static_cast<size_t>(set->count) * sizeof(uint32_t));
  return copy;
}

void s_set_bit(bitset *set, int32_t n) {
  KR_ASSERT(n >= 0);
  int32_t w = n / 32;
  int32_t i = w - set->first;
  if (i < 0 || i >= set->count) {
    if (set->count == 0)
      set->first = w;
    else if (i < 0)
      s_start_bitset_at(set, w);
    s_grow_bitset(set, w + 1);
    i = w - set->first;
  }
  set->bits[i] |= 1u << (n % 32);
}

bool opt_test_bit(const bitset *set, int32_t n) { return n >= 0 && (s_word(set, n / 32) >> (n % 32) & 1u) != 0; }

void opt_union_bitsets(bitset *a, const bitset *b) {
  if (b->count == 0)
    return;
  s_start_bitset_at(a, 0);
  s_grow_bitset(a, opt_bitset_end(b));
  for (int32_t i = 0; i < b->count; i++)
    a->bits[b->first + i] |= b->bits[i];
}

void opt_intersect_bitsets(bitset *a, const bitset *b) {
  s_start_bitset_at(a, 0);
  for (int32_t i = 0; i < a->count; i++)
    a->bits[i] &= s_word(b, i);
}

void opt_intersect_not_bitsets(bitset *a, const bitset *b) {
  s_start_bitset_at(a, 0);
  for (int32_t i = 0; i < a->count && i < opt_bitset_end(b); i++)
    a->bits[i] &= ~s_word(b, i);
}

void opt_complement_bitset(bitset *a, int32_t n) {
  KR_ASSERT(n >= 0);
  int32_t words = (n + 31) / 32;
  s_start_bitset_at(a, 0);
  s_grow_bitset(a, words);
  for (int32_t i = 0; i < a->count; i++) {
    if (i >= words) {
      a->bits[i] = 0;
      continue;
    }
    a->bits[i] = ~a->bits[i];
    int32_t high = n - i * 32; // bits of this word inside the range
    if (high < 32)
      a->bits[i] &= (1u << high) - 1u;
  }
}

bool opt_same_bitset(const bitset *a, const bitset *b) {
  if (opt_bitset_end(a) != opt_bitset_end(b))
    return false;
  for (int32_t w = 0; w < opt_bitset_end(a); w++)
    if (s_word(a, w) != s_word(b, w))
      return false;
  return true;
}

void free_bitset(bitset *set) {
  if (set == nullptr)
    return;
  std::free(set->bits);
  pool_free(s_bitset_pool, set);
}

void s_print_bitset(const bitset *set, int32_t words) {
  for (int32_t i = 0; i < opt_bitset_end(set); i++) {
    for (int bit = 0; bit < 32; bit++)
      std::putchar((s_word(set, i) >> bit & 1u) ? '1' : '0');
    std::putchar(' ');
  }
  for (int32_t i = opt_bitset_end(set); i < words; i++)
    std::printf("%0*d ", 32, 0);
}

int symrefkeycmp(const symbol_t *asym, int32_t aoff, const symbol_t *bsym, int32_t boff) {
  if (asym != bsym) {
    // By order of creation, so that every run visits the same keys in the
    // same order; records without a serial (made outside the symbol
    // tables) come first, by address.
    uint32_t as = asym ? asym->serial : 0, bs = bsym ? bsym->serial : 0;
    if (as != bs)
      return as < bs ? -1 : 1;
    auto a = reinterpret_cast<uintptr_t>(asym), b = reinterpret_cast<uintptr_t>(bsym);
    return a < b ? -1 : 1;
  }
  return aoff < boff ? -1 : aoff > boff ? 1 : 0;
}

symref_node *symref_btree_find(symref_node *root, const symbol_t *sym, int32_t offset) {
  while (root) {
    int order = symrefkeycmp(sym, offset, root->sym, root->offset);
    if (order == 0)
      return root;
    root = order < 0 ? root->left : root->right;
  }
  return nullptr;
}

static int32_t s_height(const symref_node *node) { return node ? node->height : 0; }

static void s_set_height(symref_node *node) {
  int32_t l = s_height(node->left), r = s_height(node->right);
  node->height = (l > r ? l : r) + 1;
}

// The subtree with `node`'s left kid lifted above it.
static symref_node *s_rotate_right(symref_node *node) {
  symref_node *top = node->left;
  node->left = top->right;
  top->right = node;
  s_set_height(node);
  s_set_height(top);
  return top;
}

static symref_node *s_rotate_left(symref_node *node) {
  symref_node *top = node->right;
  node->right = top->left;
  top->left = node;
  s_set_height(node);
  s_set_height(top);
  return top;
}

// The subtree at `node` after an insertion below it: its kids' heights
// differ by at most one again.
static symref_node *s_rebalance(symref_node *node) {
  s_set_height(node);
  int32_t lean = s_height(node->left) - s_height(node->right);
  if (lean > 1) {
    if (s_height(node->left->left) < s_height(node->left->right))
      node->left = s_rotate_left(node->left);
    return s_rotate_right(node);
  }
  if (lean < -1) {
    if (s_height(node->right->right) < s_height(node->right->left))
      node->right = s_rotate_right(node->right);
    return s_rotate_left(node);
  }
  return node;
}

// The subtree at `root` with the key in it; `*found` is the key's node.
static symref_node *s_insert(symref_node *root, const symbol_t *sym, int32_t offset, symref_node **found) {
  if (root == nullptr) {
    auto *node = static_cast<symref_node *>(s_pool_zalloc(s_symref_pool));
    node->sym = sym;
    node->offset = offset;
    node->refs = alloc_bitset();
    node->height = 1;
    node->loc = -1;
    *found = node;
    return node;
  }
  int order = symrefkeycmp(sym, offset, root->sym, root->offset);
  if (order == 0) {
    *found = root;
    return root;
  }
  if (order < 0)
    root->left = s_insert(root->left, sym, offset, found);
  else
    root->right = s_insert(root->right, sym, offset, found);
  return s_rebalance(root);
}

symref_node *symref_btree_add(symref_node **root, const symbol_t *sym, int32_t offset) {
  // A key already present changes nothing: found without the rebuild.
  if (symref_node *node = symref_btree_find(*root, sym, offset))
    return node;
  symref_node *found = nullptr;
  *root = s_insert(*root, sym, offset, &found);
  return found;
}

void symref_btree_free(symref_node *root) {
  // Iterative, so that a tree grown into a long path frees without deep
  // recursion: each node's left subtree is rotated onto its right.
  while (root) {
    if (root->left) {
      symref_node *left = root->left;
      root->left = left->right;
      left->right = root;
      root = left;
      continue;
    }
    symref_node *right = root->right;
    free_bitset(root->refs);
    pool_free(s_symref_pool, root);
    root = right;
  }
}

const symref_node *opt_symref_node_slow(const bitset_map *map, const symbol_t *sym, int32_t offset) {
  symref_node *node = symref_btree_find(map->symref_map, sym, offset);
  if (node)
    opt_symref_recent_slot(map, sym, offset) = node;
  return node;
}

const bitset *opt_symbol_refs(const bitset_map *map, const symbol_t *sym, int32_t offset) {
  const symref_node *node = opt_symref_node(map, sym, offset);
  return node ? node->refs : nullptr;
}

reference *opt_map_new_ref_block(bitset_map *map) {
  auto *block = allocated(static_cast<reference_store *>(std::malloc(sizeof(reference_store))));
  block->next = map->store;
  block->used = 0;
  map->store = block;
  reference *ref = &block->refs[block->used++];
  *ref = reference{};
  return ref;
}

bitset_map *opt_new_map() {
  auto *map = static_cast<bitset_map *>(s_zalloc(1, sizeof(bitset_map)));
  for (bitset *&set : map->flag_refs)
    set = alloc_bitset();
  map->pointer_refs = alloc_bitset();
  map->call_refs = alloc_bitset();
  return map;
}

int32_t s_add_to_map(bitset_map *map, reference *ref) {
  ref->number = map->count;
  if (map->detail == MAP_REFS) { // numbered, found from the instructions' use lists alone
    KR_ASSERT(ref->type >= SYMBOL_REF && ref->type <= CALL_REF &&
              (ref->type != CC_REF || (ref->flag >= 0 && ref->flag < CC_FLAGS)));
    return map->count++;
  }
  if (map->count == map->capacity) {
    int32_t capacity = map->capacity < 64 ? 128 : map->capacity * 2; // doubling: copies stay linear
    auto *refs = allocated(
        static_cast<reference **>(std::realloc(map->ref, static_cast<size_t>(capacity) * sizeof(reference *))));
    map->ref = refs;
    map->capacity = capacity;
  }
  map->ref[map->count] = ref;
  bool sets = map->detail == MAP_SETS;
  switch (ref->type) {
  case SYMBOL_REF: {
    symref_node *&slot = opt_symref_recent_slot(map, ref->sym, ref->offset);
    if (!opt_symref_recent_is(slot, ref->sym, ref->offset))
      slot = symref_btree_add(&map->symref_map, ref->sym, ref->offset);
    if (sets)
      s_set_bit(slot->refs, ref->number);
    break;
  }
  case CC_REF:
    KR_ASSERT(ref->flag >= 0 && ref->flag < CC_FLAGS);
    if (sets)
      s_set_bit(map->flag_refs[ref->flag], ref->number);
    break;
  case PTR_REF:
    if (sets)
      s_set_bit(map->pointer_refs, ref->number);
    break;
  case CALL_REF:
    if (sets)
      s_set_bit(map->call_refs, ref->number);
    break;
  default:
    KR_ASSERT(!"unknown reference type");
  }
  return map->count++;
}


void free_bitset_map(bitset_map *map) {
  if (map == nullptr)
    return;
  if (map->chained)
    for (int32_t i = 0; i < map->count; i++)
      std::free(map->ref[i]->chain); // one block of entries
  while (reference_store *block = map->store) {
    map->store = block->next;
    std::free(block);
  }
  std::free(map->ref);
  for (bitset *set : map->flag_refs)
    free_bitset(set);
  free_bitset(map->pointer_refs);
  free_bitset(map->call_refs);
  symref_btree_free(map->symref_map);
  std::free(map);
}
