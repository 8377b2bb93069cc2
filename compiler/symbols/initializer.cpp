// Initializer records come from blocks, without an allocation's overhead
// each: a static image has one record per byte, so a string of 8,000
// characters makes 8,000 of them.
#include "symbols/initializer.h"

#include "common/cerror.h"
#include "common/record_pool.h"

static record_pool s_initializer_pool{record_pool_size(sizeof(initializer_t))};

initializer_t *sym_initializer_create(uint32_t kind) {
  auto *record = static_cast<initializer_t *>(pool_alloc(s_initializer_pool));
  if (record == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory"); // reached only when message 101 is suppressed
  }
  record->type = kind;
  return record;
}

void sym_initializer_free(initializer_t *record) { pool_free(s_initializer_pool, record); }
