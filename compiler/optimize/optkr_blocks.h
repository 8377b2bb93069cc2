// Basic blocks of one function's output code: the block record with its
// edges and the states the block-level passes keep on it, building the
// blocks from a function's list and joining them back, and the helpers
// through which every pass edits blocks.
#pragma once

#include <cstdint>

struct ocode;
struct symbol_t;
struct bitset; // the data-flow sets
struct opt_list_bound;

// One entry of a block set; sets are short unsorted lists, new entries at
// the front, no block twice. An edge's entry among its source's successors
// and the one among its target's predecessors name each other as `twin`,
// so taking an edge out of a join of many predecessors needs no search.
struct blockset {
  struct basic_block *node;
  blockset *prev;
  blockset *next;
  blockset *twin; // null for an entry put into one set alone
};

// What the bank select register is known to select.
constexpr uint32_t BANK_SYM_KNOWN = 1;     // `sym` is valid
constexpr uint32_t BANK_SECTION_KNOWN = 2; // `section` is valid
constexpr uint32_t BANK_NUMBER_KNOWN = 4;  // `bank` is valid
struct bank_state {
  uint32_t flags; // 0: nothing known
  symbol_t *sym;  // symbol of the last bank selection
  const char *section;
  uint32_t bank;
};

// The constant W is known to hold (a full integer, never cut to 8 bits).
struct wreg_state {
  uint32_t known; // bit 0
  int64_t value;
};

// One basic block. Its first field is its number: printOcode shows it for
// a block branch.
// What the walks over the blocks read comes first, within one cache line.
struct basic_block {
  int32_t number;      // names the block in dumps only
  int32_t isImmutable; // neither removed nor emptied
  basic_block *next;
  basic_block *prev;
  ocode *bblock; // first element; its prev is null while blocks exist
  ocode *eblock; // last element; its next is null while blocks exist
  blockset *succ;
  blockset *pred;
  uint64_t listing; // the last listing of its function's blocks that saw it there
  int64_t order;    // rises along the list, where a pass numbers the blocks
  int32_t count;    // elements of the block, where a pass counts them
  // Data-flow sets, null outside the data-flow passes.
  bitset *gen;
  bitset *kill;
  bitset *in;
  bitset *out;
  // Bank selection and W tracking.
  bank_state entry_bank;
  bank_state exit_bank;
  wreg_state entry_wreg;
  wreg_state exit_wreg;
  int32_t bank_done;
};

// A new zero-filled block record from the block pool; fatal message 101
// when memory is exhausted.
basic_block *opt_new_block();
// Frees a block record that opt_new_block made, alone (its sets and bit
// sets are not looked at).
void opt_free_block_record(basic_block *b);

// The blocks of the function whose begin element is `first`, the entry
// block first and the exit block last; `counter` numbers the blocks and
// keeps counting across calls. Its labels are removed and its branches
// target blocks.
basic_block *s_calculate_basic_blocks(ocode *first, int32_t *counter);
// The same, the list's length bounded by (and then updating) `bound`.
basic_block *s_calculate_basic_blocks(ocode *first, int32_t *counter, opt_list_bound *bound);
// Joins the blocks' chains back into one list (from the entry block's
// begin element) and gives every block branch a new label target.
void s_convert_block_branches(basic_block *blocks);
// The same as s_convert_block_branches, opt_free_basic_blocks and then
// s_calculate_basic_blocks on the joined list with `bound`, without making
// the labels of the branches and removing them again.
basic_block *opt_rebuild_basic_blocks(basic_block *blocks, int32_t *counter, opt_list_bound *bound);
// Frees the block records and their sets; their elements stay.
void opt_free_basic_blocks(basic_block *blocks);

// Adds a block whose first element is `leader` to the list `*blocks`, kept
// in the order of the elements' indexes; returns the block that has that
// leader (an existing one unchanged). The counter advances in any case.
basic_block *s_add_leader(basic_block **blocks, ocode *leader, int32_t *counter);
// The same, searching from `near` (a block of the list, or null for its
// head): quick when the leaders come mostly in the elements' order.
basic_block *opt_add_leader_near(basic_block **blocks, basic_block *near, ocode *leader, int32_t *counter);

// Block sets.
blockset *add_to_blockset(blockset *set, basic_block *b);
bool opt_is_adjacency(const blockset *set, const basic_block *b);
// Number of entries of a set.
int32_t opt_blockset_size(const blockset *set);
// b into a's successors and a into b's predecessors.
void opt_add_adjacency(basic_block *a, basic_block *b);
// The reverse of opt_add_adjacency; both entries must exist.
void opt_remove_adjacency(basic_block *a, basic_block *b);

// Removes `oc` from its block unless it is pinned; a block that becomes
// empty hands its predecessors to the next block and is removed.
void remove_instruction_from_block(basic_block *block, ocode *oc);
// Removes a block with its elements from the block list.
void s_remove_block(basic_block *block);
// True when the block may be removed or emptied.
bool s_can_remove_block(const basic_block *block);
// Prints every block with its edges and elements.
void dumpBasicBlocks(const basic_block *blocks);
