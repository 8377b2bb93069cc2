// Constant expressions of declarations (array sizes, bit-field widths,
// enumerator values): the high-level tree is translated through the same
// expression operations as any other expression, and the result must have
// folded to a constant.
#include "common/cerror.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trn_expr.h"
#include "translate/trnlayer.h"

static pcodell_t *s_build_constant_expression(pcodehl *tree);

// True for the node kinds that translate to an lvalue.
static bool s_is_lvalue_kind(const pcodehl *tree) {
  switch (tree->opcode) {
  case H_IDENT:
  case H_INDIR:
  case H_INDEX:
  case H_MEMBER:
  case H_STRING:
    return true;
  default:
    return false;
  }
}

// An operand used as a value: lvalues go through their value conversion,
// as in the tree grammar.
static pcodell_t *s_value(pcodehl *tree) {
  pcodell_t *node = s_build_constant_expression(tree);
  if (node != nullptr && s_is_lvalue_kind(tree))
    node = trnLvalueToRvalue(node, node->line, node->file);
  return node;
}

// Applies a two-operand operation of the tree's kind.
static pcodell_t *s_binary(pcodehl *tree, pcodell_t *a, pcodell_t *b) {
  int32_t line = tree->line;
  const char *file = tree->file;
  switch (tree->opcode) {
  case H_ADD:
    return trnAdd(a, b, 0, line, file);
  case H_SUB:
    return trnSub(a, b, line, file);
  case H_MUL:
    return trnMul(a, b, line, file);
  case H_DIV:
    return trnDiv(a, b, line, file);
  case H_MOD:
    return trnMod(a, b, line, file);
  case H_BAND:
    return trnBitwiseAnd(a, b, line, file);
  case H_BOR:
    return trnBitwiseOr(a, b, line, file);
  case H_BXOR:
    return trnBitwiseXor(a, b, line, file);
  case H_SHL:
    return trnShiftLeft(a, b, line, file);
  case H_SHR:
    return trnShiftRight(a, b, line, file);
  case H_LT:
    return trnLessThan(a, b, line, file);
  case H_GT:
    return trnGreaterThan(a, b, line, file);
  case H_LTE:
    return trnLessThanEqual(a, b, line, file);
  case H_GTE:
    return trnGreaterThanEqual(a, b, line, file);
  case H_EQ:
    return trnEqual(a, b, line, file);
  case H_NE:
    return trnNotEqual(a, b, line, file);
  case H_LAND:
    return trnLogicalAnd(a, b, line, file);
  case H_LOR:
    return trn_logical_or(a, b, line, file);
  case H_COMMA:
    return trnCommaExpression(a, b, line, file);
  case H_INDEX:
    return trnIndex(a, b, line, file);
  default:
    pcodellFreeTree(b);
    return a;
  }
}

// Translates a high-level expression bottom-up through the expression
// operations, whose builders fold constant operands; null for the kinds
// that never give a constant (calls, assignments, increments).
static pcodell_t *s_build_constant_expression(pcodehl *tree) {
  if (tree == nullptr)
    return nullptr;
  int32_t line = tree->line;
  const char *file = tree->file;
  switch (tree->opcode) {
  case H_CNST:
    return trnConstant(static_cast<uint32_t>(tree->value.w[0]), static_cast<uint32_t>(tree->value.w[1]), line,
                       file);
  case H_IDENT:
    return trnIdent(semval_ptr<const char>(tree->value, 0), 1, 0, line, file);
  case H_STRING:
    return trnStringLiteral(semval_ptr<const char>(tree->value, 0), static_cast<uint32_t>(tree->value.w[1]), line,
                            file);
  case H_SIZEOFTYPE:
    return trn_sizeof_type(semval_ptr<typehl>(tree->value, 0), line, file);
  case H_SIZEOFEXPR:
  case H_ITTYPE: {
    pcodell_t *operand = s_value(tree->left);
    if (operand == nullptr)
      return nullptr;
    return tree->opcode == H_SIZEOFEXPR ? trnSizeofExpression(operand, line, file)
                                        : trnITTYPEExpression(operand, line, file);
  }
  case H_CAST: {
    pcodell_t *operand = s_value(tree->left);
    if (operand == nullptr)
      return nullptr;
    type_t *type = trnResolveType(semval_ptr<typehl>(tree->value, 0), line, file);
    return trnCast(operand, type, line, file);
  }
  case H_COND: {
    // Only the condition and the chosen operand are translated.
    pcodell_t *cond = s_value(tree->left);
    if (cond == nullptr || !is_pcodell_constant(cond) || tree->right == nullptr) {
      pcodellFreeTree(cond);
      return nullptr;
    }
    bool first = !isPcodellZero(cond);
    pcodellFreeTree(cond);
    return s_value(first ? tree->right->left : tree->right->right);
  }
  case H_PLUS:
  case H_MINUS:
  case H_BNOT:
  case H_LNOT:
  case H_INDIR: {
    pcodell_t *operand = s_value(tree->left);
    if (operand == nullptr)
      return nullptr;
    switch (tree->opcode) {
    case H_PLUS:
      return trnUnaryPlus(operand, line, file);
    case H_MINUS:
      return trnUnaryMinus(operand, line, file);
    case H_BNOT:
      return trnBitwiseNot(operand, line, file);
    case H_LNOT:
      return trnLogicalNot(operand, line, file);
    default:
      return trnIndir(operand, line, file);
    }
  }
  case H_REF: {
    pcodell_t *operand = s_build_constant_expression(tree->left);
    if (operand == nullptr || !trnConfirmLval(operand)) {
      pcodellFreeTree(operand);
      return nullptr;
    }
    return trnReference(operand, line, file);
  }
  case H_MEMBER: {
    pcodell_t *object = s_value(tree->left);
    if (object == nullptr)
      return nullptr;
    return trnMemberAccess(object, semval_ptr<const char>(tree->value, 0), static_cast<int>(tree->value.w[1]),
                           line, file);
  }
  case H_ADD:
  case H_SUB:
  case H_MUL:
  case H_DIV:
  case H_MOD:
  case H_BAND:
  case H_BOR:
  case H_BXOR:
  case H_SHL:
  case H_SHR:
  case H_LT:
  case H_GT:
  case H_LTE:
  case H_GTE:
  case H_EQ:
  case H_NE:
  case H_LAND:
  case H_LOR:
  case H_COMMA:
  case H_INDEX: {
    pcodell_t *a = s_value(tree->left);
    if (a == nullptr)
      return nullptr;
    pcodell_t *b = s_value(tree->right);
    if (b == nullptr) {
      pcodellFreeTree(a);
      return nullptr;
    }
    return s_binary(tree, a, b);
  }
  default:
    return nullptr;
  }
}

// The constant of a constant expression; the int constant 0 after message
// 1219 when the expression is not constant.
pcodell_t *s_constant_expression(pcodehl *tree) {
  pcodell_t *value = s_value(tree);
  if (value == nullptr || !is_pcodell_constant(value)) {
    pcodellFreeTree(value);
    post_error(MSG_INTEGER_CONSTANT_EXPECTED);
    return trnConstant(CONST_INT, 0, tree != nullptr ? tree->line : 0, tree != nullptr ? tree->file : "");
  }
  return value;
}
