// In-line assembly records and the evaluation of their operand expressions.
#include <cstdlib>

#include "cerror.h"
#include "pcodehl.h"

// Makes an instruction record; text and operands are taken over.
ilist *asmInstruction(char *text, operandhl *operands, int32_t line, const char *file) {
  auto *r = static_cast<ilist *>(hl_calloc(sizeof(ilist)));
  r->type = INST_HINST;
  r->text = text;
  r->operands = operands;
  r->line = line;
  r->file = hl_strdup(file != nullptr ? file : "");
  return r;
}

// Makes a label record; the name is taken over.
ilist *asmLabel(char *name) {
  auto *r = static_cast<ilist *>(hl_calloc(sizeof(ilist)));
  r->type = LABEL_HINST;
  r->text = name;
  return r;
}

// Makes a zeroed operand record.
operandhl *new_operandhl() { return static_cast<operandhl *>(hl_calloc(sizeof(operandhl))); }

// Frees a chain of records, their texts and operand records.
void ilist_free(ilist *first) {
  while (first != nullptr) {
    ilist *next = first->next;
    for (operandhl *op = first->operands; op != nullptr;) {
      operandhl *op_next = op->next;
      std::free(op->name);
      std::free(op);
      op = op_next;
    }
    std::free(first->text);
    std::free(first->file);
    std::free(first);
    first = next;
  }
}
