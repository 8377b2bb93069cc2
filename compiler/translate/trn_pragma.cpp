// Pragmas met in the tree: configuration settings, interrupt records and
// sections; the interrupt records are attached to their functions at the
// end of the file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/allocated.h"
#include "common/cerror.h"
#include "front/config_info.h"
#include "front/pragma_record.h"
#include "symbols/symtbl.h"
#include "translate/interrupt.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

// The interrupt records made so far, newest last.
static std::vector<interrupt_record_t *> sInterruptTable;

// Allocates a zeroed record; an exhausted allocation is message 101.
template <typename T> static T *s_new() {
  auto *p = static_cast<T *>(std::calloc(1, sizeof(T)));
  if (p == nullptr) {
    post_error(MSG_OUT_OF_MEMORY);
    KR_ASSERT(!"out of memory");
  }
  return p;
}

// A heap copy of a text.
static char *s_copy(const std::string &text) {
  char *copy = allocated(static_cast<char *>(std::malloc(text.size() + 1)));
  text.copy(copy, text.size());
  copy[text.size()] = '\0';
  return copy;
}

// Applies one setting to its configuration byte; false when its bits were
// already specified.
static bool s_set_config_value(const config_choice *choice) {
  config_byte *byte = choice->byte;
  uint32_t mask = choice->setting->mask;
  if ((byte->specified & mask) == mask)
    return false;
  byte->value = static_cast<uint8_t>((byte->value & ~mask) | choice->value->bits);
  byte->specified = static_cast<uint8_t>(byte->specified | mask);
  return true;
}

// #pragma config: each setting in the order written.
static void s_config(const semval_t &record) {
  if (trnInFunction()) {
    post_error(MSG_PRAGMA_CONFIG_IN_FUNCTION);
    return;
  }
  std::vector<const config_choice *> choices;
  for (auto *c = semval_ptr<config_choice>(record, PRAGMA_W_CHOICES); c != nullptr; c = c->next)
    choices.push_back(c);
  for (auto it = choices.rbegin(); it != choices.rend(); ++it) {
    const config_choice *choice = *it;
    if (choice->byte == nullptr || choice->setting == nullptr || choice->value == nullptr)
      continue;
    if (!s_set_config_value(choice))
      post_error(MSG_CONFIG_SETTING_REPEATED, choice->setting->name);
  }
}

// The save entries of an interrupt's save list; unknown symbols are
// reported and dropped.
static void s_save_list(interrupt_record_t *interrupt, const semval_t &record) {
  for (auto *item = semval_ptr<pragma_save_item>(record, PRAGMA_W_SAVE_LIST); item != nullptr;
       item = item->next) {
    auto *entry = s_new<interrupt_save_entry>();
    if (item->kind == SAVE_ITEM_SYMBOL) {
      symbol_t *sym = sym_lookup_sym(item->name, 0);
      if (sym == nullptr) {
        // Freed first: the message may end the compilation.
        std::free(entry);
        post_error(MSG_UNKNOWN_SAVE_SYMBOL, item->name);
        continue;
      }
      entry->kind = SAVE_ENTRY_SYMBOL;
      entry->sym = sym;
      entry->size = sym->data.var.type != nullptr ? ll_sizeof_type(sym->data.var.type) : 0;
    } else {
      type_t *type = type_copy(void_type);
      type->location = RAM_LOC;
      type->range = FAR_RANGE;
      std::string name = std::string(".") + item->name;
      symbol_t *sym = sym_create_symbol(name.c_str(), type, EXTERNAL_LINKAGE, EXTERN_SCLASS);
      sym_declare_symbol(sym, 1, NO_LINENO);
      entry->kind = SAVE_ENTRY_SECTION;
      entry->sym = sym;
    }
    entry->next = interrupt->save_list;
    if (interrupt->save_list != nullptr)
      interrupt->save_list->prev = entry;
    interrupt->save_list = entry;
  }
}

// Makes the interrupt record of a valid interrupt function.
static void sMarkFunctionAsInterrupt(symbol_t *function, const semval_t &record) {
  auto *interrupt = s_new<interrupt_record_t>();
  interrupt->function = function;
  const char *tmp = semval_ptr<const char>(record, PRAGMA_W_NAME);
  interrupt->tmp_section = s_copy(tmp != nullptr ? tmp : std::string(function->name) + "_tmp");
  interrupt->high_priority = record.w[PRAGMA_W_HIGH_PRIORITY] != 0;
  interrupt->section_save = record.w[PRAGMA_W_SECTION_SAVE] != 0;
  for (int i = 0; i < NOSAVE_FLAG_COUNT; ++i)
    interrupt->nosave[i] = static_cast<uint32_t>(record.w[PRAGMA_W_NOSAVE + i]);
  for (int i = 0; i < SAVE_FLAG_COUNT; ++i)
    interrupt->save[i] = static_cast<uint32_t>(record.w[PRAGMA_W_SAVE + i]);
  // Listed before its save list is read, whose messages may end the
  // compilation, so that the record is freed with the others then.
  sInterruptTable.push_back(interrupt);
  s_save_list(interrupt, record);
}

// #pragma interrupt / interruptlow: checks the function (declaring it as a
// void function without parameters when it is unknown) and records it.
static void s_interrupt(const semval_t &record, int32_t line, const char *file) {
  if (trnInFunction()) {
    post_error(MSG_PRAGMA_INTERRUPT_IN_FUNCTION);
    return;
  }
  const char *name = semval_ptr<const char>(record, PRAGMA_W_FUNCTION);
  KR_ASSERT(name != nullptr);
  symbol_t *sym = sym_lookup_sym(name, 0);
  if (sym == nullptr) {
    sym = sym_create_symbol(name, type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN_SCLASS);
    sym_declare_symbol(sym, 1, line, file);
  }
  const type_t *type = sym->data.var.type;
  if (sym->type != VARIABLE || type == nullptr || type->type != FUNCTION_TYPE) {
    post_error(MSG_NOT_A_FUNCTION, name);
    return;
  }
  if (type->next == nullptr || type->next->type != BASIC_TYPE || type->next->data.bt != BT_VOID) {
    post_error(MSG_INTERRUPT_RETURNS_VALUE);
    return;
  }
  if (type->data.params != nullptr) {
    post_error(MSG_INTERRUPT_WITH_PARAMETERS);
    return;
  }
  sMarkFunctionAsInterrupt(sym, record);
}

// The statement of a pragma: a section statement for a section or
// temporary-data pragma, a no-operation statement for the others.
pcodell_t *trnPragma(const semval_t &record, int32_t line, const char *file) {
  switch (record.w[PRAGMA_W_KIND]) {
  case PRAGMA_SECTION:
  case PRAGMA_TMPDATA:
    return ll_pragma(record, line, file);
  case PRAGMA_CONFIG:
    s_config(record);
    break;
  case PRAGMA_INTERRUPT:
    s_interrupt(record, line, file);
    break;
  default:
    break;
  }
  return ll_nop_statement(line, file);
}

// Frees the interrupt records that no function took: those of functions
// never defined, and all of them when the compilation stopped before the end
// of the file. A record a function took lives with the function's symbol.
void trn_release_interrupts() {
  for (interrupt_record_t *interrupt : sInterruptTable) {
    if (interrupt->function->interrupt == interrupt)
      continue;
    for (interrupt_save_entry *entry = interrupt->save_list; entry != nullptr;) {
      interrupt_save_entry *next = entry->next;
      std::free(entry);
      entry = next;
    }
    std::free(interrupt->tmp_section);
    std::free(interrupt);
  }
  sInterruptTable.clear();
}

// Attaches each interrupt record to its defined function; an interrupt
// function that was never defined is message 1211.
void sPostProcessInterruptList() {
  for (auto it = sInterruptTable.rbegin(); it != sInterruptTable.rend(); ++it) {
    interrupt_record_t *interrupt = *it;
    symbol_t *function = interrupt->function;
    if (function->decl_flags & DECL_FUNCTION_DEFINED)
      function->interrupt = interrupt;
    else
      post_error(MSG_INTERRUPT_NOT_DEFINED, function->name);
  }
}
