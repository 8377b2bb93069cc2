// Builtin words and the enumeration-label list.
#include "symbols/builtin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/cerror.h"

const builtin_info_t builtinInfo[] = {
    {"__builtin_enum_label", BUILTIN_ENUM_LABEL_TOKEN},
    {"__builtin_ittype", BUILTIN_ITTYPE_TOKEN},
    {nullptr, 0},
};

builtin_enum_label_info_t *builtinEnumLabelInfoHead = nullptr;

// Finds the builtin row named exactly `name`.
const builtin_info_t *getBuiltinInfo(const char *name) {
  if (name == nullptr)
    return nullptr;
  // Every word of the source is asked: the first characters tell most apart.
  for (const builtin_info_t *row = builtinInfo; row->name != nullptr; ++row)
    if (row->name[0] == name[0] && std::strcmp(row->name, name) == 0)
      return row;
  return nullptr;
}

// True when an entry stands for the statement at `line` of `file`.
static bool s_entry_matches(const builtin_enum_label_info_t *entry, int32_t line, const char *file) {
  const char *f = file ? file : "";
  return entry->line == line && std::strcmp(entry->file, f) == 0;
}

// Puts a label in front of the enumeration-label list.
void addBuiltinEnumLabelInfo(symbol_t *symbol, int32_t line, const char *file) {
  auto *entry = static_cast<builtin_enum_label_info_t *>(std::calloc(1, sizeof(builtin_enum_label_info_t)));
  char *copy = strdup(file ? file : "");
  if (entry == nullptr || copy == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory"); // reached only when message 101 is suppressed
  }
  entry->symbol = symbol;
  entry->line = line;
  entry->file = copy;
  entry->next = builtinEnumLabelInfoHead;
  builtinEnumLabelInfoHead = entry;
}

// Symbol of the newest label recorded for the statement at `line` of `file`.
symbol_t *getBuiltinEnumLabelSymbol(int32_t line, const char *file) {
  for (builtin_enum_label_info_t *e = builtinEnumLabelInfoHead; e != nullptr; e = e->next)
    if (s_entry_matches(e, line, file))
      return e->symbol;
  return nullptr;
}

// Unlinks and frees the newest label recorded for the statement.
void removeEnumLabelInfo(int32_t line, const char *file) {
  for (builtin_enum_label_info_t **link = &builtinEnumLabelInfoHead; *link != nullptr; link = &(*link)->next) {
    builtin_enum_label_info_t *e = *link;
    if (s_entry_matches(e, line, file)) {
      *link = e->next;
      std::free(e->file);
      std::free(e);
      return;
    }
  }
}

// Reports each label that no statement took and frees the list.
void freeBuiltinDataStructures() {
  while (builtinEnumLabelInfoHead != nullptr) {
    builtin_enum_label_info_t *e = builtinEnumLabelInfoHead;
    std::printf("Warning: statement at %s:%ld is optimized out\n", e->file, static_cast<long>(e->line));
    std::fflush(stdout);
    builtinEnumLabelInfoHead = e->next;
    std::free(e->file);
    std::free(e);
  }
}
