// In-line assembly records and the evaluation of their operand expressions.
#include <cstdlib>

#include "common/cerror.h"
#include "front/const.h"
#include "front/pcodehl.h"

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

// Quotient truncated toward zero, in 32 bits. INT32_MIN / -1 wraps to
// INT32_MIN; a zero divisor is reported and gives 0.
static int32_t s_divide(int32_t a, int32_t b) {
  if (b == 0) {
    post_error(MSG_CONSTANT_DIVISION_BY_ZERO);
    return 0;
  }
  if (b == -1)
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
  return a / b;
}

// Remainder of the quotient above; a zero divisor is reported and gives 0.
static int32_t s_remainder(int32_t a, int32_t b) {
  if (b == 0) {
    post_error(MSG_CONSTANT_DIVISION_BY_ZERO);
    return 0;
  }
  if (b == -1)
    return 0;
  return a % b;
}

// Value of an operand expression in signed 32-bit arithmetic that wraps
// around; a node that is not a constant operation posts 1253 and counts 0.
static int32_t s_compute_asm_constant(const pcodehl *e) {
  auto wrap = [](uint32_t v) { return static_cast<int32_t>(v); };
  auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
  if (e == nullptr) {
    post_error(MSG_CONSTANT_OPERAND_EXPECTED);
    return 0;
  }
  switch (e->opcode) {
  case H_CNST:
    return get_signed_constant_value(static_cast<uint32_t>(e->value.w[0]), static_cast<uint32_t>(e->value.w[1]));
  case H_CAST:
  case H_PLUS:
    return s_compute_asm_constant(e->left);
  case H_MINUS:
    return wrap(0u - u(s_compute_asm_constant(e->left)));
  case H_BNOT:
    return wrap(~u(s_compute_asm_constant(e->left)));
  case H_LNOT:
    return s_compute_asm_constant(e->left) == 0 ? 1 : 0;
  case H_LAND:
    return s_compute_asm_constant(e->left) != 0 && s_compute_asm_constant(e->right) != 0;
  case H_LOR:
    return s_compute_asm_constant(e->left) != 0 || s_compute_asm_constant(e->right) != 0;
  default:
    break;
  }

  switch (e->opcode) {
  case H_ADD:
  case H_SUB:
  case H_MUL:
  case H_DIV:
  case H_MOD:
  case H_SHL:
  case H_SHR:
  case H_BAND:
  case H_BOR:
  case H_BXOR:
  case H_EQ:
  case H_NE:
  case H_LT:
  case H_GT:
  case H_LTE:
  case H_GTE:
    break;
  default:
    post_error(MSG_CONSTANT_OPERAND_EXPECTED);
    return 0;
  }
  const int32_t a = s_compute_asm_constant(e->left);
  const int32_t b = s_compute_asm_constant(e->right);
  const unsigned shift = u(b) & 31u;
  switch (e->opcode) {
  case H_ADD:
    return wrap(u(a) + u(b));
  case H_SUB:
    return wrap(u(a) - u(b));
  case H_MUL:
    return wrap(u(a) * u(b));
  case H_DIV:
    return s_divide(a, b);
  case H_MOD:
    return s_remainder(a, b);
  case H_SHL:
    return wrap(u(a) << shift);
  case H_SHR:
    return a >> shift; // arithmetic shift of a signed value
  case H_BAND:
    return wrap(u(a) & u(b));
  case H_BOR:
    return wrap(u(a) | u(b));
  case H_BXOR:
    return wrap(u(a) ^ u(b));
  case H_EQ:
    return a == b;
  case H_NE:
    return a != b;
  case H_LT:
    return a < b;
  case H_GT:
    return a > b;
  case H_LTE:
    return a <= b;
  default:
    return a >= b; // H_GTE
  }
}

// Takes the name out of an identifier node, which is then released.
static char *s_take_name(pcodehl *ident) {
  char *name = semval_ptr<char>(ident->value, 0);
  ident->value.w[0] = 0;
  return name;
}

// Fills an operand record: a symbol, a symbol plus or minus a constant, or
// a constant. The expression is released.
void resolve_asm_constant_expression(operandhl *record, pcodehl *expression) {
  pcodehl *e = expression;
  if (e != nullptr && e->opcode == H_CAST)
    e = e->left;
  if (e == nullptr) {
    post_error(MSG_CONSTANT_OPERAND_EXPECTED);
  } else if (e->opcode == H_IDENT) {
    record->name = s_take_name(e);
    record->value = 0;
  } else if ((e->opcode == H_ADD || e->opcode == H_SUB) && e->left != nullptr && e->left->opcode == H_IDENT) {
    const int32_t offset = s_compute_asm_constant(e->right);
    record->name = s_take_name(e->left);
    record->value = e->opcode == H_SUB ? static_cast<int32_t>(0u - static_cast<uint32_t>(offset)) : offset;
  } else {
    record->name = nullptr;
    record->value = s_compute_asm_constant(e);
  }
  hl_free_ast(expression);
}
