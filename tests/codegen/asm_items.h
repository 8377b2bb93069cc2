// Builders of in-line assembly items for the tests of objInlineAssembly,
// and its conversion with the diagnostics it posts captured.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "capture.h"
#include "codegen/olayer.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"

// Builders of in-line assembly items.
inline operandhl *literal(int32_t value) {
  auto *op = static_cast<operandhl *>(std::calloc(1, sizeof(operandhl)));
  op->value = value;
  return op;
}
inline operandhl *symbol_operand(symbol_t *sym, int32_t offset = 0) {
  operandhl *op = literal(offset);
  op->symbol = sym;
  op->name = strdup(sym->name);
  return op;
}
inline ilist *instruction(const char *mnemonic, std::vector<operandhl *> operands, int32_t line) {
  auto *item = static_cast<ilist *>(std::calloc(1, sizeof(ilist)));
  item->type = INST_HINST;
  item->text = strdup(mnemonic);
  item->line = line;
  item->file = strdup("asm.c");
  for (size_t i = operands.size(); i-- > 0;) {
    operands[i]->next = item->operands;
    item->operands = operands[i];
  }
  return item;
}
inline ilist *label_item(symbol_t *sym) {
  auto *item = static_cast<ilist *>(std::calloc(1, sizeof(ilist)));
  item->type = LABEL_HINST;
  item->text = strdup(sym->name);
  item->label = sym;
  return item;
}
inline ilist *chain(std::vector<ilist *> items) {
  for (size_t i = 0; i + 1 < items.size(); i++)
    items[i]->next = items[i + 1];
  return items.empty() ? nullptr : items[0];
}

// Converts a block, capturing the diagnostics it posts.
inline ocode *convert(ilist *items, std::string *diagnostics) {
  std::fflush(stdout);
  StdoutCapture capture;
  ocode *code = objInlineAssembly(items);
  std::fflush(stdout);
  *diagnostics = capture.take();
  return code;
}
