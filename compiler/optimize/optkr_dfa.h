// The data-flow framework of one function's basic blocks: growable bitsets,
// the numbered tables of definitions and uses of every instruction (with a
// search tree from each (symbol, byte offset) to its references), reaching
// definitions per block and per instruction, and use-definition chains.
// Dead-code removal reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "common/cerror.h"

struct basic_block;
struct ocode;
struct symbol_t;

// A set of numbers: bit i is bit i % 32 of word i / 32. Missing words read
// as zero; a set grows on demand and never shrinks. A set that begins with
// a high number keeps its words from that number's word on (`first`), so
// the sets of a table's late keys do not hold the words of every earlier
// reference; the operations that combine sets make a set start at word 0
// before they change it.
struct bitset {
  int32_t count; // words held, from word `first` on
  uint32_t *bits;
  int32_t room;  // words allocated, so that growing bit by bit doubles
  int32_t first; // the word bits[0] holds; 0 for every set made wide at once
};
// One past the last word a set holds.
inline int32_t opt_bitset_end(const bitset *set) { return set->first + set->count; }

// An empty set.
bitset *alloc_bitset();
// An empty set of `words` zero words, for the sets of one function that are
// all made as wide as its definitions at once.
bitset *alloc_bitset_words(int32_t words);
// A copy of `set` of the same length.
bitset *s_copy_bitset(const bitset *set);
void s_set_bit(bitset *set, int32_t n);
bool opt_test_bit(const bitset *set, int32_t n);
// a ∪= b; a grows to b's length.
void opt_union_bitsets(bitset *a, const bitset *b);
// a ∩= b; the words of a beyond b's length become zero.
void opt_intersect_bitsets(bitset *a, const bitset *b);
// a −= b over the words both have.
void opt_intersect_not_bitsets(bitset *a, const bitset *b);
// a becomes its complement within bits 0 to n − 1.
void opt_complement_bitset(bitset *a, int32_t n);
// True when both have the same length and the same words.
bool opt_same_bitset(const bitset *a, const bitset *b);
void free_bitset(bitset *set);
// Prints each word as 32 "0"/"1" characters, lowest bit first, each
// followed by a blank, then zero words up to `words`.
void s_print_bitset(const bitset *set, int32_t words);

// What a reference names.
enum : int32_t {
  SYMBOL_REF = 0, // a byte of a symbol
  CC_REF = 1,     // one condition flag
  PTR_REF = 2,    // memory reached through a pointer
  CALL_REF = 3,   // a call
};

// The condition flags: the STATUS bits 0 to 4.
enum : int32_t { CC_C = 0, CC_DC = 1, CC_Z = 2, CC_OV = 3, CC_N = 4 };
constexpr int32_t CC_FLAGS = 5;

struct reference;

// One entry of a use's chain: a definition that reaches it. A chain's
// entries are one block, freed with its first entry.
struct ref_list {
  reference *ref;
  ref_list *next;
};

// One definition or use.
struct reference {
  int32_t type;   // SYMBOL_REF .. CALL_REF
  int32_t number; // its place in the map; a definition's bit in every set
  basic_block *block;
  ocode *oc;           // the instruction
  symbol_t *sym;       // SYMBOL_REF
  int32_t flag;        // CC_REF: CC_C .. CC_N
  int32_t offset;      // SYMBOL_REF: byte offset
  ref_list *chain;     // a use: the definitions that reach it
  reference *next_use; // the next use of the same instruction
};

// A node of the search tree from (symbol, byte offset) to the set of
// references to that byte.
struct symref_node {
  const symbol_t *sym;
  int32_t offset;
  bitset *refs;
  symref_node *left;
  symref_node *right;
  int32_t height; // of the subtree: 1 for a leaf; keeps the tree balanced
  // The number that the marking of needed instructions gives the byte's
  // location in a definition map, so that a reference finds it from its
  // node; -1 as made, and set afresh for every function's marking.
  mutable int32_t loc;
};

// One block of the reference records of a map; the blocks of a map form
// a list.
constexpr int32_t REFS_PER_BLOCK = 256;
struct reference_store {
  reference_store *next;
  int32_t used;
  reference refs[REFS_PER_BLOCK];
};

constexpr size_t SYMREF_RECENT = 256; // a power of two

// What a map keeps beside its numbered references: the sets of every
// symbol byte, flag, pointer and call (the tables of the data-flow sets),
// only the tree of the symbol bytes without their sets, or neither.
enum : int32_t { MAP_SETS = 0, MAP_NODES = 1, MAP_REFS = 2 };

// The definitions or the uses of one function.
struct bitset_map {
  int32_t detail; // MAP_SETS .. MAP_REFS
  bool chained;   // its uses have their chains (opt_build_chains)
  int32_t count;
  int32_t capacity;
  reference **ref; // by number; null for MAP_REFS, whose references are found from their instructions
  bitset *flag_refs[CC_FLAGS];
  bitset *pointer_refs;
  bitset *call_refs;
  symref_node *symref_map;
  reference_store *store; // the records of its references, freed with it
  // Nodes of the tree met lately, by a hash of their key: the references of
  // one function name the same few bytes again and again, and a node stays
  // in the tree as long as the map.
  mutable symref_node *recent[SYMREF_RECENT];
};

// The locations a pointer can never reach.
struct immutable_sym {
  symbol_t *sym;
  int32_t bytes;
};
constexpr int num_immutable_syms = 11;
// The rows in their order: the temporaries' base symbol (256 bytes), BSR,
// WREG, PRODL, FSR0L, FSR1L, FSR2L, TBLPTRL, PCLATH, PCLATU, PCL.
void opt_immutable_syms(immutable_sym rows[num_immutable_syms]);

// The tables of one function's blocks.
bitset_map *opt_bitmap_defs(basic_block *blocks);
bitset_map *opt_bitmap_uses(basic_block *blocks);
// The same tables as the marking of needed instructions reads them: the
// definitions with their bytes' nodes but no sets, the uses with neither
// (each use is found from its instruction). The sets, which it never
// reads, would take a word every 32 references of each. The use list
// takes the elements as opt_bitmap_def_nodes numbered them.
bitset_map *opt_bitmap_def_nodes(basic_block *blocks);
bitset_map *opt_bitmap_use_list(basic_block *blocks);
// Both of them in one walk over the elements, each map as the two make it.
void opt_bitmap_def_nodes_and_uses(basic_block *blocks, bitset_map **defs, bitset_map **uses);
// The two maps of opt_bitmap_def_nodes_and_uses, empty, for a caller that
// records the elements itself in the same walk as its own work.
void opt_new_def_node_and_use_maps(bitset_map **defs, bitset_map **uses);
// Records one element of block `b` into such maps, its definitions and
// then its uses (its use list emptied first); returns the element after
// it, a two-word instruction's second word passed over.
ocode *opt_record_element(bitset_map *defs, bitset_map *uses, basic_block *b, ocode *oc);
// Fills every block's gen, kill, in and out and every instruction's reach.
void opt_reaching_defs(basic_block *blocks, bitset_map *defs);
// Only every block's in set (gen, kill and out are dropped once solved),
// which is all the chains need: they walk each block from its in set.
void opt_reaching_block_defs(basic_block *blocks, bitset_map *defs);
// Fills every use's chain; needs the blocks' in sets.
void opt_build_chains(bitset_map *defs, bitset_map *uses);
// True when the instruction takes the address of a compiler temporary
// (tmp_loads_address): then a read through a pointer may see the
// temporaries, which otherwise count among the fixed registers.
bool opt_takes_temporary_address(const ocode *oc);
// Frees a map with its references and their chains.
void free_bitset_map(bitset_map *map);
// Frees every block's four sets and every element's reach set, and clears
// every element's data-flow words but dce_flags (the use records belong to
// the use map).
void opt_free_dataflow(basic_block *blocks);

// The map's references and their numbers.
bitset_map *opt_new_map();
int32_t s_add_to_map(bitset_map *map, reference *ref);
// The same, in line where it only numbers the reference: in a use list,
// and for a flag, pointer or call in a map without sets while its table
// has room. The recording numbers every use and most definitions so.
inline int32_t opt_map_add(bitset_map *map, reference *ref) {
  KR_ASSERT(ref->type >= SYMBOL_REF && ref->type <= CALL_REF &&
            (ref->type != CC_REF || (ref->flag >= 0 && ref->flag < CC_FLAGS)));
  if (map->detail == MAP_REFS) {
    ref->number = map->count;
    return map->count++;
  }
  if (map->detail != MAP_NODES || ref->type == SYMBOL_REF || map->count == map->capacity)
    return s_add_to_map(map, ref);
  ref->number = map->count;
  map->ref[map->count] = ref;
  return map->count++;
}
// A zeroed reference record owned by the map (freed with it): references
// come by the thousand per function, so they are taken from blocks, and
// taken here, where the recording can merge the zeroing with its own
// stores; opt_map_new_ref_block starts a new block.
reference *opt_map_new_ref_block(bitset_map *map);
inline reference *opt_map_new_ref(bitset_map *map) {
  reference_store *block = map->store;
  if (block == nullptr || block->used == REFS_PER_BLOCK)
    return opt_map_new_ref_block(map);
  reference *ref = &block->refs[block->used++];
  *ref = reference{};
  return ref;
}

// Recording, each with the location, the block and the instruction.
void s_add_symbol_def(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc);
void s_add_cc_def(bitset_map *map, int32_t flag, basic_block *b, ocode *oc);
void s_add_pointer_def(bitset_map *map, basic_block *b, ocode *oc);
void s_add_call_def(bitset_map *map, basic_block *b, ocode *oc);
void s_add_movff_src_def(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc);
void s_add_pointer_references(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc);
void s_add_symbol_use(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc);
void s_add_cc_use(bitset_map *map, int32_t flag, basic_block *b, ocode *oc);
void s_add_pointer_use(bitset_map *map, basic_block *b, ocode *oc);
void s_add_call_use(bitset_map *map, basic_block *b, ocode *oc);
void s_add_indirect_use(bitset_map *map, symbol_t *sym, int32_t offset, basic_block *b, ocode *oc);

// The search tree, kept balanced so that keys met in creation order do not
// grow it into a path: order of two keys (<0, 0, >0), the node of a key or
// null, a key's node made when missing, and the release of every node.
int symrefkeycmp(const symbol_t *asym, int32_t aoff, const symbol_t *bsym, int32_t boff);
symref_node *symref_btree_find(symref_node *root, const symbol_t *sym, int32_t offset);
symref_node *symref_btree_add(symref_node **root, const symbol_t *sym, int32_t offset);
void symref_btree_free(symref_node *root);

// Calls visit(node) for every node of the tree, a node before its right
// subtree and that before its left one (the order location numbers follow);
// the walk keeps its own stack.
template <class Visit> void symref_btree_each(const symref_node *root, Visit visit) {
  std::vector<const symref_node *> stack;
  if (root)
    stack.push_back(root);
  while (!stack.empty()) {
    const symref_node *node = stack.back();
    stack.pop_back();
    visit(node);
    if (node->left)
      stack.push_back(node->left);
    if (node->right)
      stack.push_back(node->right);
  }
}

// The set of references to (sym, offset) in the map, or null.
const bitset *opt_symbol_refs(const bitset_map *map, const symbol_t *sym, int32_t offset);
// The slot of (sym, offset) among the map's recent nodes, and whether a
// slot holds the node of (sym, offset).
inline symref_node *&opt_symref_recent_slot(const bitset_map *map, const symbol_t *sym, int32_t offset) {
  uint64_t key = reinterpret_cast<uintptr_t>(sym) ^ (static_cast<uint64_t>(static_cast<uint32_t>(offset)) << 48);
  return map->recent[(key * 0x9e3779b97f4a7c15ULL) >> 56 & (SYMREF_RECENT - 1)];
}
inline bool opt_symref_recent_is(const symref_node *slot, const symbol_t *sym, int32_t offset) {
  return slot && slot->sym == sym && slot->offset == offset;
}
// The map's tree node of (sym, offset), or null: a recent one is found
// here, every walk over references asks for the same few again and again.
const symref_node *opt_symref_node_slow(const bitset_map *map, const symbol_t *sym, int32_t offset);
inline const symref_node *opt_symref_node(const bitset_map *map, const symbol_t *sym, int32_t offset) {
  const symref_node *slot = opt_symref_recent_slot(map, sym, offset);
  return opt_symref_recent_is(slot, sym, offset) ? slot : opt_symref_node_slow(map, sym, offset);
}
