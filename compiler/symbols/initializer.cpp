// Initializer records come from blocks, without an allocation's overhead
// each: a static image has one record per byte, so a string of 8,000
// characters makes 8,000 of them.
#include "symbols/initializer.h"

#include "common/cerror.h"
#include "common/record_pool.h"

static record_pool s_initializer_pool{record_pool_size(sizeof(initializer_t))};

// A cleared record from the pool; an exhausted allocation is message 101.
static initializer_t *s_record(uint32_t kind) {
  auto *record = static_cast<initializer_t *>(pool_alloc_uncleared(s_initializer_pool));
  if (record == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory"); // reached only when message 101 is suppressed
  }
  *record = initializer_t{};
  record->type = kind;
  return record;
}

initializer_t *sym_initializer_create(uint32_t kind) { return s_record(kind); }

initializer_t *sym_initializer_bytes(const char *bytes, uint32_t length, uint32_t count) {
  initializer_t *head = nullptr;
  initializer_t **link = &head;
  for (uint32_t i = 0; i < count; ++i) {
    initializer_t *record = s_record(VALUE_INITIALIZER);
    if (i < length)
      record->data.value = static_cast<uint8_t>(bytes[i]);
    *link = record;
    link = &record->next;
  }
  return head;
}

void sym_initializer_free(initializer_t *record) { pool_free(s_initializer_pool, record); }
