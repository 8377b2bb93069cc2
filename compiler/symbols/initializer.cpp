// Initializer records, each an allocation of its own. A static image keeps
// its records to the end of the run; made one by one, they fill the holes
// that translating the objects before it left, which records taken from
// blocks could not (a pool of them raised the peak of two 16,000-element
// arrays by about 1 MB).
#include "symbols/initializer.h"

#include <cstdlib>
#include <cstring>

#include "common/cerror.h"

// A cleared record; an exhausted allocation is message 101.
static initializer_t *s_record(uint32_t kind) {
  auto *record = static_cast<initializer_t *>(std::malloc(sizeof(initializer_t)));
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
  std::free(record);
}
