// Storage of the high-level tree: nodes, type lists and their words come
// from large blocks, and every distinct file name is kept once, so a tree
// of hundreds of thousands of nodes costs few allocations and little
// memory.
#include "front/pcodehl_store.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "common/cerror.h"
#include "common/position.h"
#include "front/pcodehl.h"

#if defined(__SANITIZE_ADDRESS__)
#define HL_STORE_EACH_NODE 1 // the sanitizer checks each node's bounds and release
#else
#define HL_STORE_EACH_NODE 0
#endif

namespace {

// A released record's memory, linked for reuse.
struct free_slot {
  free_slot *next;
};

// The header of a block; its records follow it.
struct alignas(std::max_align_t) slab_block {
  slab_block *next;
};

// Records of one type in blocks, with a free list. When the last live
// record goes, the blocks go back to the C heap for the later stages.
struct slab {
  size_t size;                  // of one record
  size_t per_block;             // records in a block
  slab_block *blocks = nullptr; // newest first
  size_t used = 0;              // records handed out from the newest block
  free_slot *free = nullptr;
  size_t live = 0;
};

// Nodes 1,024 to a block (about 64 KB), lists and words about as many bytes.
slab s_nodes{sizeof(pcodehl), 1024};
slab s_lists{sizeof(typehl), 4096};
slab s_words{sizeof(typenodehl), 1024};

} // namespace

static_assert(sizeof(typehl) >= sizeof(free_slot) && alignof(typehl) >= alignof(free_slot),
              "a released record holds its link");

// Memory from the C heap; running out is the fatal message 101.
static void *s_allocate(size_t size) {
  void *p = std::malloc(size);
  if (p == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    _assert("out of memory", __FILE__, __LINE__); // reached only when 101 is suppressed
  }
  return p;
}

// Memory for one record: a released one first, else the next of a block.
static void *s_take(slab &from) {
  ++from.live;
  if (HL_STORE_EACH_NODE)
    return s_allocate(from.size);
  if (from.free != nullptr) {
    free_slot *f = from.free;
    from.free = f->next;
    return f;
  }
  if (from.blocks == nullptr || from.used == from.per_block) {
    auto *block = static_cast<slab_block *>(s_allocate(sizeof(slab_block) + from.size * from.per_block));
    block->next = from.blocks;
    from.blocks = block;
    from.used = 0;
  }
  return reinterpret_cast<unsigned char *>(from.blocks + 1) + from.size * from.used++;
}

// Takes a record's memory back; the last one gives the blocks back.
static void s_give(slab &to, void *memory) {
  if (to.live == 0)
    _assert("a record is released twice", __FILE__, __LINE__);
  --to.live;
  if (HL_STORE_EACH_NODE) {
    std::free(memory);
    return;
  }
  auto *f = static_cast<free_slot *>(memory);
  f->next = to.free;
  to.free = f;
  if (to.live > 0)
    return;
  while (slab_block *block = to.blocks) {
    to.blocks = block->next;
    std::free(block);
  }
  to.free = nullptr;
  to.used = 0;
}

void *hl_store_node_memory() { return s_take(s_nodes); }

void hl_store_release_node_memory(void *memory) { s_give(s_nodes, memory); }

size_t hl_store_live_nodes() { return s_nodes.live; }

void *hl_store_zeroed_list() { return std::memset(s_take(s_lists), 0, sizeof(typehl)); }

void hl_store_release_list(void *memory) {
  if (memory != nullptr)
    s_give(s_lists, memory);
}

void *hl_store_zeroed_word() { return std::memset(s_take(s_words), 0, sizeof(typenodehl)); }

void hl_store_release_word(void *memory) {
  if (memory != nullptr)
    s_give(s_words, memory);
}

size_t hl_store_live_type_records() { return s_lists.live + s_words.live; }

// The file names kept; the set's strings never move or change, and nodes
// only read them.
static std::unordered_set<std::string> *const s_file_names = new std::unordered_set<std::string>;
static const std::string *s_last_file = nullptr;    // the copy returned last
static const std::string *s_current_file = nullptr; // the copy of `yyfilename`
static unsigned long s_current_changes = 0;         // at this count of settings

// The copy of a file name other than the scanner's unchanged current one.
[[gnu::noinline]] static char *s_store_other_file(const char *file, bool is_current) {
  if (s_last_file == nullptr || (file != s_last_file->c_str() && std::strcmp(s_last_file->c_str(), file) != 0))
    s_last_file = &*s_file_names->insert(file).first;
  if (is_current) {
    s_current_file = s_last_file;
    s_current_changes = pos_file_changes();
  }
  return const_cast<char *>(s_last_file->c_str());
}

// The shared copy of a file name. Nearly every node is made in the file of
// the node before it, so that one is tried first; before it, the scanner's
// current file while its text has not been set again, and a kept copy
// itself (the file of a node made before), which is the copy last returned.
char *hl_store_file(const char *file) {
  if (file == nullptr)
    file = "";
  const bool is_current = file == yyfilename.c_str();
  if (is_current && s_current_file != nullptr && s_current_changes == pos_file_changes())
    return const_cast<char *>(s_current_file->c_str());
  if (!is_current && s_last_file != nullptr && file == s_last_file->c_str())
    return const_cast<char *>(file);
  return s_store_other_file(file, is_current);
}
