// Builders of leaves, references, member accesses, expression structure and
// statements, sections and string-literal images.

#include "common/cerror.h"
#include "front/pcodehl.h"
#include "front/pragma_record.h"
#include "symbols/initializer.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"

// Index 0..3 of the 8..32-bit form of a size, 4 (the X form) for any other.
static int32_t s_width_or_block(uint32_t size) {
  return (size >= 1 && size <= 4) ? static_cast<int32_t>(size) - 1 : 4;
}

// ---------------------------------------------------- leaves and references

// The address of a named object: in the stack frame, in program memory
// (near or far) or in data memory (access bank or banked).
pcodell_t *ll_ident(symbol_t *sym, int32_t line, const char *file) {
  KR_ASSERT(sym != nullptr);
  int32_t opcode;
  const type_t *type = sym->data.var.type;
  if (sym->data.var.sclass == AUTO)
    opcode = I_IDSTK;
  else if (type != nullptr && type->location == ROM_LOC)
    opcode = type->range == NEAR_RANGE ? I_IDROM16 : I_IDROM24;
  else
    opcode = (type != nullptr && type->range == NEAR_RANGE) ? I_IDRAM8 : I_IDRAM16;
  pcodell_t *node = pcodell_create(opcode, nullptr, nullptr, line, file);
  node->data.expr.var.sym = sym;
  return node;
}

// The indirection through an address: value width by size, memory space
// and address width by location and range.
pcodell_t *ll_indir(pcodell_t *address, uint32_t size, uint32_t location, uint32_t range) {
  KR_ASSERT(address != nullptr);
  int32_t space;
  if (location == RAM_LOC)
    space = range == NEAR_RANGE ? I_IND8RAM8 : I_IND8RAM16;
  else
    space = range == NEAR_RANGE ? I_IND8ROM16 : I_IND8ROM24;
  pcodell_t *node = pcodell_create(space + s_width_or_block(size), address, nullptr, address->line,
                                   address->file);
  node->data.expr.size = static_cast<int32_t>(size);
  node->size = static_cast<int32_t>(size);
  set_pcodell_lvalue(node);
  return node;
}

// The address of an lvalue: an indirection gives way to its address (the
// indirection node is freed), anything else stays.
pcodell_t *ll_reference(pcodell_t *node, uint32_t location, uint32_t range) {
  KR_ASSERT(location == RAM_LOC || location == ROM_LOC);
  KR_ASSERT(range == FAR_RANGE || range == NEAR_RANGE);
  if (!isPcodellIndirection(node))
    return node;
  pcodell_t *address = node->left;
  node->left = nullptr;
  pcodellFreeTree(node);
  return address;
}

// Folds a member offset into a constant address: the object is an
// indirection through a constant, whose copy becomes the member's address.
static pcodell_t *s_fold_member_address(pcodell_t *object, const su_member_t *member) {
  KR_ASSERT(isPcodellIndirection(object));
  pcodell_t *address = object->left;
  uint32_t size = ll_sizeof_type(address->type);
  uint32_t word = address->data.expr.cnst.value.value.word;
  uint32_t offset = static_cast<uint32_t>(member->offset);
  if (size == 2)
    word = (word & ~0xFFFFu) | ((word + offset) & 0xFFFFu);
  else if (size == 3)
    word = (word + offset) & 0xFFFFFFu;
  else
    KR_ASSERT(!"address constant of an unexpected size");
  address->data.expr.cnst.value.value.word = word;
  address->type = type_reference(type_copy(member->type));
  pcodell_t *result = pcodell_copy(address);
  pcodellFreeTree(object);
  return result;
}

// Whether a member of an object is selected in banked data memory although
// the object's type lies in program memory: a one-byte store into program
// memory leaves its value where the stored byte came from (data memory, the
// frame or TABLAT), so a bit field of that value is read from there. A
// plain member keeps its program-memory selection: the rules that take it
// over such a value read it from the same place.
bool ll_member_of_data_value(const pcodell_t *object, const su_member_t *member) {
  KR_ASSERT(object != nullptr && member != nullptr);
  return member->is_bitfield && object->opcode == I_MOV8 && object->type != nullptr &&
         object->type->location == ROM_LOC;
}

// The member of a structure lvalue: a bit field's storage, a folded
// constant address, or the member's address.
pcodell_t *ll_member_access(pcodell_t *object, const su_member_t *member, int32_t line, const char *file) {
  KR_ASSERT(object != nullptr && object->left != nullptr && member != nullptr);
  const type_t *type = object->type;
  bool in_data = ll_member_of_data_value(object, member);
  bool in_rom = !in_data && type != nullptr && type->location == ROM_LOC;
  bool near = !in_data && type != nullptr && type->range == NEAR_RANGE;
  int32_t opcode;
  if (member->is_bitfield) {
    opcode = in_rom ? (near ? I_BITFROM16 : I_BITFROM24) : (near ? I_BITFRAM8 : I_BITFRAM16);
  } else if (is_pcodell_constant(object->left)) {
    return s_fold_member_address(object, member);
  } else {
    opcode = in_rom ? (near ? I_MEMBERROM16 : I_MEMBERROM24) : (near ? I_MEMBERRAM8 : I_MEMBERRAM16);
  }
  pcodell_t *node = pcodell_create(opcode, object, nullptr, line, file);
  node->data.expr.member.offset = static_cast<int32_t>(member->offset);
  node->data.expr.member.bit_offset = member->bit_offset;
  node->data.expr.member.bit_size = member->bit_width;
  node->data.expr.member.is_signed = ll_is_signed_type(member->type) ? 1 : 0;
  return node;
}

// The symbol of a program-memory identifier (a function), else null.
symbol_t *ll_get_function_sym(const pcodell_t *node) {
  if (node != nullptr && (node->opcode == I_IDROM16 || node->opcode == I_IDROM24))
    return node->data.expr.var.sym;
  return nullptr;
}

// ---------------------------------------------------- expression structure

// The label statement node.
pcodell_t *ll_label(symbol_t *sym, int32_t line, const char *file) {
  pcodell_t *node = pcodell_create(I_LABEL, nullptr, nullptr, line, file);
  node->data.label.sym = sym;
  return node;
}

// A conditional expression:
// I_COND*(cond, I_LEFT(I_CONDSEP(first, I_RIGHT(I_LABEL false, second)), I_LABEL end)).
pcodell_t *ll_conditional(pcodell_t *cond, pcodell_t *first, pcodell_t *second, symbol_t *false_label,
                          symbol_t *end_label, int32_t line, const char *file) {
  const type_t *type = first->type;
  int32_t opcode;
  if (type != nullptr && type->type == BASIC_TYPE && type->data.bt == BT_VOID)
    opcode = I_COND;
  else
    opcode = I_COND8 + s_width_or_block(ll_sizeof_type(type));
  pcodell_t *right = pcodell_create(I_RIGHT, ll_label(false_label, line, file), second, line, file);
  pcodell_t *sep = pcodell_create(I_CONDSEP, first, right, line, file);
  pcodell_t *left = pcodell_create(I_LEFT, sep, ll_label(end_label, line, file), line, file);
  pcodell_t *node = pcodell_create(opcode, cond, left, line, file);
  node->data.expr.cond.false_label = false_label;
  node->data.expr.cond.end_label = end_label;
  sep->data.expr.cond.false_label = false_label;
  sep->data.expr.cond.end_label = end_label;
  return node;
}

pcodell_t *ll_right(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  return pcodell_create(I_RIGHT, a, b, line, file);
}

pcodell_t *ll_left(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {
  return pcodell_create(I_LEFT, a, b, line, file);
}

// A call through a function address or pointer; the result size comes from
// the function's return type and the argument size from the list.
pcodell_t *ll_call(pcodell_t *function, pcodell_t *args, int32_t line, const char *file) {
  const type_t *pointer = function->type;
  KR_ASSERT(pointer != nullptr && pointer->next != nullptr && pointer->next->next != nullptr);
  uint32_t size = ll_sizeof_type(pointer->next->next);
  int32_t opcode = size == 0 ? I_CALL : I_CALL8 + s_width_or_block(size);
  pcodell_t *node = pcodell_create(opcode, function, args, line, file);
  node->size = static_cast<int32_t>(size);
  int32_t arg_size = 0;
  for (const pcodell_t *arg = args; arg != nullptr && arg->opcode != I_NOP; arg = arg->left)
    if (arg->opcode != I_ARGNOP && arg->right != nullptr)
      arg_size += static_cast<int32_t>(ll_sizeof_type(arg->right->type));
  node->data.call.arg_size = arg_size;
  return node;
}

// An argument list element; the translator links the rest of the list as
// its `left`.
pcodell_t *ll_arg(pcodell_t *value, int flag, int32_t line, const char *file) {
  uint32_t size = ll_sizeof_type(value->type);
  KR_ASSERT(size != 0);
  int32_t opcode = flag ? I_ARGNOP : I_ARG8 + s_width_or_block(size);
  pcodell_t *node = pcodell_create(opcode, nullptr, value, line, file);
  node->size = static_cast<int32_t>(size);
  return node;
}

// ------------------------------------------------------------- statements

pcodell_t *ll_switch_statement(pcodell_t *value, switch_record_t *record, int32_t line, const char *file) {
  uint32_t size = ll_sizeof_type(value->type);
  KR_ASSERT(size >= 1 && size <= 4);
  pcodell_t *node = pcodell_create(I_SWITCH8 + static_cast<int32_t>(size) - 1, value, nullptr, line, file);
  node->data.sw.info = record;
  return node;
}

pcodell_t *ll_if_statement(pcodell_t *cond, symbol_t *label, int32_t line, const char *file) {
  pcodell_t *node = pcodell_create(I_IF, cond, nullptr, line, file);
  node->data.jmp.label = label;
  return node;
}

pcodell_t *ll_jump_statement(symbol_t *label, int32_t line, const char *file) {
  pcodell_t *node = pcodell_create(I_JMP, nullptr, nullptr, line, file);
  node->data.jmp.label = label;
  return node;
}

pcodell_t *ll_enum_label(pcodell_t *kid, symbol_t *sym, int32_t line, const char *file) {
  pcodell_t *node = pcodell_create(I_ENUM_LABEL, kid, nullptr, line, file);
  node->data.label.sym = sym;
  return node;
}

pcodell_t *ll_nop_statement(int32_t line, const char *file) {
  return pcodell_create(I_NOP, nullptr, nullptr, line, file);
}

pcodell_t *ll_assembly(ilist *record, int32_t line, const char *file) {
  KR_ASSERT(record != nullptr);
  pcodell_t *node = pcodell_create(I_ASM, nullptr, nullptr, line, file);
  node->data.assembly.block = record;
  return node;
}

// The return node of a value of the value's size (I_RET with an I_NOP kid
// when there is none), carrying the return label and the size; each build
// adds its own words (ll_return_<mode>.cpp).
pcodell_t *ll_return_node(pcodell_t *value, symbol_t *label, int32_t line, const char *file) {
  uint32_t size = value != nullptr && value->type != nullptr ? ll_sizeof_type(value->type) : 0;
  if (value == nullptr)
    value = ll_nop_statement(line, file);
  int32_t opcode = size == 0 ? I_RET : I_RET8 + s_width_or_block(size);
  pcodell_t *node = pcodell_create(opcode, value, nullptr, line, file);
  node->data.jmp.label = label;
  node->data.jmp.size = static_cast<int32_t>(size);
  return node;
}

// A function bracket with the frame sizes and the return size.
static pcodell_t *s_function_bracket(int32_t opcode, symbol_t *sym, int32_t param_size, int32_t stack_size,
                                     int32_t line, const char *file) {
  KR_ASSERT(sym != nullptr);
  pcodell_t *node = pcodell_create(opcode, nullptr, nullptr, line, file);
  node->data.func.sym = sym;
  node->data.func.param_size = param_size;
  node->data.func.stack_size = stack_size;
  const type_t *type = sym->data.var.type;
  if (type != nullptr && type->type == FUNCTION_TYPE && type->next != nullptr)
    node->data.func.ret_size = static_cast<int32_t>(ll_sizeof_type(type->next));
  return node;
}

pcodell_t *ll_function_begin(symbol_t *sym, int32_t param_size, int32_t stack_size, int32_t line,
                             const char *file) {
  return s_function_bracket(I_BFUNCT, sym, param_size, stack_size, line, file);
}

pcodell_t *ll_function_end(symbol_t *sym, int32_t param_size, int32_t stack_size, int32_t line,
                           const char *file) {
  return s_function_bracket(I_EFUNCT, sym, param_size, stack_size, line, file);
}

// A section statement for a section or temporary-data pragma (the section
// is entered here), an I_PRAGMA holding a copy of any other record.
pcodell_t *ll_pragma(const semval_t &record, int32_t line, const char *file) {
  auto word = [&](int i) { return static_cast<int>(record.w[i]); };
  const char *name = semval_ptr<const char>(record, PRAGMA_W_NAME);
  symbol_t *entered = nullptr;
  switch (record.w[PRAGMA_W_KIND]) {
  case PRAGMA_SECTION:
    entered = sym_enter_section(static_cast<uint32_t>(word(PRAGMA_W_SECTION_KIND)), name, word(PRAGMA_W_SHARE),
                                word(PRAGMA_W_OVERLAY), word(PRAGMA_W_ACCESS), word(PRAGMA_W_HAS_ADDRESS),
                                static_cast<uint32_t>(record.w[PRAGMA_W_ADDRESS]));
    break;
  case PRAGMA_TMPDATA:
    entered = sym_enter_section(SCN_TMPDATA, name, 0, 0, sym_tmpdata_access(), 0, 0);
    break;
  default: {
    pcodell_t *node = pcodell_create(I_PRAGMA, nullptr, nullptr, line, file);
    node->data.pragma = pcodell_copy_pragma(record);
    return node;
  }
  }
  pcodell_t *node = pcodell_create(I_SECTION, nullptr, nullptr, line, file);
  node->data.section = entered != nullptr ? entered->section : nullptr;
  return node;
}

// The static image of a string literal: one record of its bytes, the
// terminating zero included.
initializer_t *ll_initialize_string_literal(symbol_t *sym) {
  KR_ASSERT(sym != nullptr);
  if (sym->literal == nullptr)
    return nullptr;
  initializer_t *head = sym_initializer_run(sym->literal, sym->literal_length, sym->literal_length + 1);
  sym->data.var.init = head;
  return head;
}
