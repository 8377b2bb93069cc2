// Initializers: the walk of a declaration's initializer items against the
// declared type, giving the static image of an object in static storage or
// the statements that initialize an object in the stack frame.
#pragma once

#include <cstdint>

#include "translate/pcodell.h"

struct symbol_t;

// Kinds of an initializer item.
constexpr uint32_t INIT_ITEM_OPEN = 0;  // opening brace
constexpr uint32_t INIT_ITEM_CLOSE = 1; // closing brace
constexpr uint32_t INIT_ITEM_VALUE = 2; // an expression

// One item of the flat initializer list that the tree grammar builds: a
// braced list is an opening brace, the items inside and a closing brace.
struct trn_init_item {
  uint32_t kind;   // INIT_ITEM_OPEN .. INIT_ITEM_VALUE
  pcodell_t *expr; // the expression of a value item; null once it is consumed
  int32_t line;
  const char *file;
  trn_init_item *next;
  // On the first item of a chain the tree grammar is still joining: its
  // last item (null for an item alone), so that joining the items of a
  // long list one at a time takes no walk to the end.
  trn_init_item *tail;
};

// The statements of a declaration's initializer: an I_NOP statement at the
// symbol's position when `empty_statement` asks for it, followed, for an
// object in the stack frame, by the assignments and I_INITX blocks that
// initialize it (null when there is nothing). An object in static storage
// gets its image as `data.var.init` instead (null after a reported
// failure). An unsized array takes its element count from the items. The
// items stay with the caller.
stmt *ll_process_initializers(symbol_t *sym, trn_init_item *items, bool empty_statement);
