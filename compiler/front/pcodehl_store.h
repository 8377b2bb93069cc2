// Storage of the high-level tree's nodes and of the file names they carry;
// private to the tree's own modules.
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

// The one shared copy of a file name (null reads as ""). The copy lives
// for the rest of the run, so nodes never free it.
char *hl_store_file(const char *file);
