// Constant expressions of declarations (array sizes, bit-field widths,
// enumerator values), evaluated directly over the high-level tree with the
// folding builders: both operands of an operator are first brought to their
// common type (float, else the wider integer, unsigned when either is).
#include "common/cerror.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

// A constant of a code, typed by it.
static pcodell_t *s_constant(uint32_t code, uint32_t word, int32_t line, const char *file) {
  pcodell_t *node = ll_constant(code, word, line, file);
  node->type = ll_get_constant_type(code);
  return node;
}

// The constant code of a constant node's type.
static uint32_t s_code_of(const pcodell_t *node) {
  if (ll_is_float_type(node->type))
    return CONST_FLOAT;
  uint32_t size = ll_sizeof_type(node->type);
  return 2 * (size - 1) + (ll_is_signed_type(node->type) ? 0 : 1);
}

// Converts a constant to the type of a code.
static pcodell_t *s_to_code(pcodell_t *node, uint32_t code) {
  if (s_code_of(node) == code)
    return node;
  type_t *type = ll_get_constant_type(code);
  pcodell_t *converted = ll_cast(node, type, node->line, node->file);
  type_free(type);
  return converted;
}

// The common code of two constants.
static uint32_t s_common_code(const pcodell_t *a, const pcodell_t *b) {
  uint32_t ca = s_code_of(a), cb = s_code_of(b);
  if (ca == CONST_FLOAT || cb == CONST_FLOAT)
    return CONST_FLOAT;
  uint32_t width = (ca > cb ? ca : cb) & ~1u;
  return width | ((ca | cb) & 1u);
}

static pcodell_t *s_evaluate(pcodehl *tree);

// Evaluates a two-operand node.
static pcodell_t *s_binary(pcodehl *tree) {
  pcodell_t *a = s_evaluate(tree->left);
  if (a == nullptr)
    return nullptr;
  pcodell_t *b = s_evaluate(tree->right);
  if (b == nullptr) {
    pcodellFreeTree(a);
    return nullptr;
  }
  int32_t line = tree->line;
  const char *file = tree->file;
  if (tree->opcode == H_SHL || tree->opcode == H_SHR) {
    b = s_to_code(b, CONST_UCHAR);
    type_t *type = a->type;
    pcodell_t *r = tree->opcode == H_SHL ? ll_shift_left(a, b, line, file)
                                         : ll_shift_right(a, b, line, file);
    r->type = type;
    return r;
  }
  if (tree->opcode == H_LAND || tree->opcode == H_LOR) {
    bool x = !isPcodellZero(a), y = !isPcodellZero(b);
    pcodellFreeTree(a);
    pcodellFreeTree(b);
    bool truth = tree->opcode == H_LAND ? (x && y) : (x || y);
    return s_constant(CONST_UCHAR, truth ? 1 : 0, line, file);
  }
  uint32_t code = s_common_code(a, b);
  if (code == CONST_FLOAT &&
      (tree->opcode == H_MOD || tree->opcode == H_BAND || tree->opcode == H_BOR ||
       tree->opcode == H_BXOR)) {
    pcodellFreeTree(a);
    pcodellFreeTree(b);
    return nullptr;
  }
  a = s_to_code(a, code);
  b = s_to_code(b, code);
  type_t *type = a->type;
  pcodell_t *r;
  switch (tree->opcode) {
  case H_ADD: r = ll_add(a, b, line, file); break;
  case H_SUB: r = ll_sub(a, b, line, file); break;
  case H_MUL: r = ll_mul(a, b, line, file); break;
  case H_DIV: r = ll_div(a, b, line, file); break;
  case H_MOD: r = ll_mod(a, b, line, file); break;
  case H_BAND: r = ll_bitwise_and(a, b, line, file); break;
  case H_BOR: r = ll_bitwise_or(a, b, line, file); break;
  case H_BXOR: r = ll_bitwise_xor(a, b, line, file); break;
  default: r = nullptr; break;
  }
  if (r == nullptr) {
    // Comparisons yield an unsigned-char truth value.
    pcodell_t *truth;
    switch (tree->opcode) {
    case H_LT: truth = ll_less_than(a, b, line, file); break;
    case H_GT: truth = ll_greater_than(a, b, line, file); break;
    case H_LTE: truth = ll_greater_than(a, b, line, file); break;
    case H_GTE: truth = ll_less_than(a, b, line, file); break;
    case H_EQ:
    case H_NE: truth = ll_equal(a, b, line, file); break;
    default:
      pcodellFreeTree(a);
      pcodellFreeTree(b);
      return nullptr;
    }
    uint32_t value = truth->data.expr.cnst.value.value.word & 1u;
    if (tree->opcode == H_LTE || tree->opcode == H_GTE || tree->opcode == H_NE)
      value ^= 1u;
    pcodellFreeTree(truth);
    return s_constant(CONST_UCHAR, value, line, file);
  }
  r->type = type;
  return r;
}

// Evaluates a high-level expression to a typed constant, or null when it
// is not constant.
static pcodell_t *s_evaluate(pcodehl *tree) {
  if (tree == nullptr)
    return nullptr;
  int32_t line = tree->line;
  const char *file = tree->file;
  switch (tree->opcode) {
  case H_CNST:
    return s_constant(static_cast<uint32_t>(tree->value.w[0]),
                      static_cast<uint32_t>(tree->value.w[1]), line, file);
  case H_IDENT: {
    symbol_t *sym = sym_lookup_sym(semval_ptr<const char>(tree->value, 0), 0);
    if (sym == nullptr || !(sym->enum_flags & ENUM_CONSTANT))
      return nullptr;
    return s_constant(static_cast<uint32_t>(sym->enum_const.ctype),
                      static_cast<uint32_t>(sym->enum_const.value), line, file);
  }
  case H_PLUS:
    return s_evaluate(tree->left);
  case H_MINUS: {
    pcodell_t *a = s_evaluate(tree->left);
    if (a == nullptr)
      return nullptr;
    type_t *type = a->type;
    pcodell_t *zero = ll_constant(a->data.expr.cnst.value.type, 0, line, file);
    zero->type = type;
    if (ll_is_float_type(type))
      zero->data.expr.cnst.value.value.word = const_float_bits(0.0f);
    pcodell_t *r = ll_sub(zero, a, line, file);
    r->type = type;
    return r;
  }
  case H_BNOT: {
    pcodell_t *a = s_evaluate(tree->left);
    if (a == nullptr || ll_is_float_type(a->type)) {
      pcodellFreeTree(a);
      return nullptr;
    }
    return ll_bitwise_not(a, line, file);
  }
  case H_LNOT: {
    pcodell_t *a = s_evaluate(tree->left);
    if (a == nullptr)
      return nullptr;
    uint32_t value = isPcodellZero(a) ? 1 : 0;
    pcodellFreeTree(a);
    return s_constant(CONST_UCHAR, value, line, file);
  }
  case H_SIZEOFTYPE: {
    type_t *type = trnResolveType(semval_ptr<typehl>(tree->value, 0), line, file);
    uint32_t size = trn_check_illegal_tag_reference(type) ? 1 : ll_sizeof_type(type);
    return s_constant(CONST_UINT, size & 0xFFFFu, line, file);
  }
  case H_SIZEOFEXPR: {
    if (tree->left == nullptr || tree->left->opcode != H_IDENT)
      return nullptr;
    symbol_t *sym = sym_lookup_sym(semval_ptr<const char>(tree->left->value, 0), 0);
    if (sym == nullptr || sym->data.var.type == nullptr)
      return nullptr;
    return s_constant(CONST_UINT, ll_sizeof_type(sym->data.var.type) & 0xFFFFu, line, file);
  }
  case H_CAST: {
    pcodell_t *a = s_evaluate(tree->left);
    if (a == nullptr)
      return nullptr;
    type_t *type = trnResolveType(semval_ptr<typehl>(tree->value, 0), line, file);
    if (!ll_is_arith_type(type)) {
      pcodellFreeTree(a);
      return nullptr;
    }
    return ll_cast(a, type, line, file);
  }
  case H_COND: {
    pcodell_t *c = s_evaluate(tree->left);
    if (c == nullptr || tree->right == nullptr)
      return nullptr;
    bool first = !isPcodellZero(c);
    pcodellFreeTree(c);
    return s_evaluate(first ? tree->right->left : tree->right->right);
  }
  case H_ADD: case H_SUB: case H_MUL: case H_DIV: case H_MOD:
  case H_BAND: case H_BOR: case H_BXOR: case H_SHL: case H_SHR:
  case H_LT: case H_GT: case H_LTE: case H_GTE: case H_EQ: case H_NE:
  case H_LAND: case H_LOR:
    return s_binary(tree);
  default:
    return nullptr;
  }
}

// The constant of a constant expression; the int constant 0 after message
// 1219 when the expression is not constant.
pcodell_t *s_constant_expression(pcodehl *tree) {
  pcodell_t *value = s_evaluate(tree);
  if (value == nullptr || !is_pcodell_constant(value)) {
    pcodellFreeTree(value);
    post_error(1219);
    return s_constant(CONST_INT, 0, tree != nullptr ? tree->line : 0,
                      tree != nullptr ? tree->file : "");
  }
  return value;
}
