// Storage of the high-level tree: nodes come from large blocks, and every
// distinct file name is kept once, so a tree of hundreds of thousands of
// nodes costs few allocations and little memory.
#include "front/pcodehl_store.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "common/cerror.h"
#include "front/pcodehl.h"

#if defined(__SANITIZE_ADDRESS__)
#define HL_STORE_EACH_NODE 1 // the sanitizer checks each node's bounds and release
#else
#define HL_STORE_EACH_NODE 0
#endif

namespace {

// Nodes per block: 64 KB blocks.
constexpr size_t NODES_PER_BLOCK = 1024;

// A released node's memory, linked for reuse.
struct free_node {
  free_node *next;
};

struct node_block {
  node_block *next;
  alignas(pcodehl) unsigned char memory[NODES_PER_BLOCK * sizeof(pcodehl)];
};

static_assert(sizeof(pcodehl) >= sizeof(free_node), "a released node holds its link");

node_block *s_blocks = nullptr;
size_t s_used_in_block = NODES_PER_BLOCK; // nodes handed out from the newest block
free_node *s_free = nullptr;
size_t s_live = 0;

} // namespace

// Memory from the C heap; running out is the fatal message 101.
static void *s_allocate(size_t size) {
  void *p = std::malloc(size);
  if (p == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    _assert("out of memory", __FILE__, __LINE__); // reached only when 101 is suppressed
  }
  return p;
}

// Memory for one node: a released node first, else the next slot of a block.
void *hl_store_node_memory() {
  ++s_live;
  if (HL_STORE_EACH_NODE)
    return s_allocate(sizeof(pcodehl));
  if (s_free != nullptr) {
    free_node *f = s_free;
    s_free = f->next;
    return f;
  }
  if (s_used_in_block == NODES_PER_BLOCK) {
    auto *block = static_cast<node_block *>(s_allocate(sizeof(node_block)));
    block->next = s_blocks;
    s_blocks = block;
    s_used_in_block = 0;
  }
  return s_blocks->memory + sizeof(pcodehl) * s_used_in_block++;
}

// Takes a node's memory back. When the last node goes (the whole tree has
// been released) the blocks go back to the C heap for the later stages.
void hl_store_release_node_memory(void *memory) {
  if (s_live == 0)
    _assert("a node is released twice", __FILE__, __LINE__);
  --s_live;
  if (HL_STORE_EACH_NODE) {
    std::free(memory);
    return;
  }
  auto *f = static_cast<free_node *>(memory);
  f->next = s_free;
  s_free = f;
  if (s_live > 0)
    return;
  while (node_block *block = s_blocks) {
    s_blocks = block->next;
    std::free(block);
  }
  s_free = nullptr;
  s_used_in_block = NODES_PER_BLOCK;
}

size_t hl_store_live_nodes() { return s_live; }

// The shared copy of a file name. Nearly every node is made in the file of
// the node before it, so that one is tried first.
char *hl_store_file(const char *file) {
  static std::unordered_set<std::string> names;
  static const std::string *last = nullptr;
  if (file == nullptr)
    file = "";
  if (last == nullptr || (file != last->c_str() && std::strcmp(last->c_str(), file) != 0))
    last = &*names.insert(file).first;
  // The set's strings never move or change; nodes only read them.
  return const_cast<char *>(last->c_str());
}
