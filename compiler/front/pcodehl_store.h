// Storage of the high-level tree's nodes, type lists and words, and of the
// file names they carry; private to the tree's own modules.
#pragma once

#include <cstddef>
#include <cstdint>

struct pcodehl;

// A node's memory, unconstructed: from blocks, or one allocation each in
// builds with the address sanitizer so that it can see every node.
void *hl_store_node_memory();
// Returns a node's memory; once no node is left the blocks are released.
void hl_store_release_node_memory(void *memory);
// Number of nodes made and not yet released.
size_t hl_store_live_nodes();

// A zeroed type list or declarator word, from blocks of their own that go
// back to the C heap once none is left, as the nodes' do; released again
// by the matching call (null is ignored). The type lists that outlive the
// tree (the typedef scopes' copies) are not taken from here, so that they
// do not keep the blocks.
void *hl_store_zeroed_list();
void hl_store_release_list(void *memory);
void *hl_store_zeroed_word();
void hl_store_release_word(void *memory);
// Number of type lists and words taken from the store and not yet released.
size_t hl_store_live_type_records();

// The one shared copy of a file name (null reads as ""). The copy lives
// for the rest of the run, so nodes never free it.
char *hl_store_file(const char *file);
