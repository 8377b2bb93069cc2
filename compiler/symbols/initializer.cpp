// Initializer records come from blocks, without an allocation's overhead
// each: a static image has one record per byte but for the bytes of a
// string, so a large array and its zero filling make thousands of them.
#include "symbols/initializer.h"

#include <cstdlib>
#include <cstring>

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

initializer_t *sym_initializer_run(const char *bytes, uint32_t length, uint32_t count) {
  KR_ASSERT(count >= 1 && (length == 0 || bytes != nullptr));
  auto *text = static_cast<uint8_t *>(std::calloc(count, 1));
  if (text == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory"); // reached only when message 101 is suppressed
  }
  if (length > 0)
    std::memcpy(text, bytes, length < count ? length : count);
  initializer_t *record = s_record(BYTES_INITIALIZER);
  record->data.bytes.text = text;
  record->data.bytes.count = count;
  return record;
}

void sym_initializer_free(initializer_t *record) {
  if (record != nullptr && record->type == BYTES_INITIALIZER)
    std::free(record->data.bytes.text);
  pool_free(s_initializer_pool, record);
}
