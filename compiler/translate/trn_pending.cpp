// Operations of the translator that are not built yet: the expression
// operations and the statements. Each stand-in keeps the tree walk going
// with a well-formed result (operands are kept as statements or dropped,
// values are I_NOP nodes without a type), so that declarations, pragmas and
// the tree grammar work on every input. Each function leaves this file when
// its own module is built.
#include "common/cerror.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

// A value standing for an expression: its operands in order, joined by
// I_RIGHT so that they stay visible in the -x dump; an I_NOP when there are
// none.
static pcodell_t *s_value(int32_t line, const char *file, pcodell_t *a = nullptr,
                          pcodell_t *b = nullptr, pcodell_t *c = nullptr) {
  pcodell_t *result = nullptr;
  for (pcodell_t *operand : {a, b, c}) {
    if (operand == nullptr)
      continue;
    result = result == nullptr ? operand : ll_right(result, operand, line, file);
  }
  return result != nullptr ? result : ll_nop_statement(line, file);
}

// A statement of a tree (an I_NOP when there is none) followed by a list.
static stmt *s_then(pcodell_t *tree, stmt *rest, int32_t line, const char *file) {
  stmt *first = stmtCreate(tree != nullptr ? tree : ll_nop_statement(line, file));
  if (rest != nullptr)
    stmtAppend(first, rest);
  return first;
}

// ------------------------------------------------------------- expressions

int trnConfirmLval(pcodell_t *) { return 1; }
pcodell_t *trnLvalueToRvalue(pcodell_t *node, int32_t, const char *) { return node; }

#define PENDING_BINARY(name)                                                                     \
  pcodell_t *name(pcodell_t *a, pcodell_t *b, int32_t line, const char *file) {                  \
    return s_value(line, file, a, b);                                                            \
  }
#define PENDING_UNARY(name)                                                                      \
  pcodell_t *name(pcodell_t *a, int32_t line, const char *file) { return s_value(line, file, a); }

pcodell_t *trnAdd(pcodell_t *a, pcodell_t *b, int, int32_t line, const char *file) {
  return s_value(line, file, a, b);
}
pcodell_t *trnAssign(pcodell_t *a, pcodell_t *b, int, int32_t line, const char *file) {
  return s_value(line, file, a, b);
}
PENDING_BINARY(trnSub)
PENDING_BINARY(trnMul)
PENDING_BINARY(trnDiv)
PENDING_BINARY(trnMod)
PENDING_BINARY(trnBitwiseAnd)
PENDING_BINARY(trnBitwiseOr)
PENDING_BINARY(trnBitwiseXor)
PENDING_BINARY(trnShiftLeft)
PENDING_BINARY(trnShiftRight)
PENDING_BINARY(trnAddAssign)
PENDING_BINARY(trnSubAssign)
PENDING_BINARY(trnMulAssign)
PENDING_BINARY(trnDivAssign)
PENDING_BINARY(trnModAssign)
PENDING_BINARY(trnShiftLeft_assign)
PENDING_BINARY(trnShiftRight_assign)
PENDING_BINARY(trnAndAssign)
PENDING_BINARY(trnOrAssign)
PENDING_BINARY(trnXorAssign)
PENDING_BINARY(trnEqual)
PENDING_BINARY(trnNotEqual)
PENDING_BINARY(trnLessThan)
PENDING_BINARY(trnLessThanEqual)
PENDING_BINARY(trnGreaterThan)
PENDING_BINARY(trnGreaterThanEqual)
PENDING_BINARY(trn_logical_or)
PENDING_BINARY(trnLogicalAnd)
PENDING_BINARY(trnCommaExpression)
PENDING_BINARY(trnIndex)
PENDING_UNARY(trnBitwiseNot)
PENDING_UNARY(trnIndir)
PENDING_UNARY(trnReference)
PENDING_UNARY(trnLogicalNot)
PENDING_UNARY(trnUnaryPlus)
PENDING_UNARY(trnUnaryMinus)
PENDING_UNARY(trnPreIncrement)
PENDING_UNARY(trnPostIncrement)
PENDING_UNARY(trnPreDecrement)
PENDING_UNARY(trnPostDecrement)
PENDING_UNARY(trnSizeofExpression)
PENDING_UNARY(trnITTYPEExpression)

pcodell_t *trnConditional(pcodell_t *c, pcodell_t *a, pcodell_t *b, int32_t line,
                          const char *file) {
  return s_value(line, file, c, a, b);
}

// Counts a use of a variable or function (the end-of-file checks of static
// functions read it) and stands for it with its address.
pcodell_t *trnIdent(const char *name, int, int, int32_t line, const char *file) {
  symbol_t *sym = sym_lookup_sym(name, 0);
  if (sym == nullptr || sym->type != VARIABLE || (sym->enum_flags & ENUM_CONSTANT))
    return s_value(line, file);
  ++sym->use_count;
  return ll_ident(sym, line, file);
}

pcodell_t *trnMemberAccess(pcodell_t *a, const char *, int, int32_t line, const char *file) {
  return s_value(line, file, a);
}

pcodell_t *trnCast(pcodell_t *a, type_t *, int32_t line, const char *file) {
  return s_value(line, file, a);
}

pcodell_t *trnConstant(uint32_t code, uint32_t value, int32_t line, const char *file) {
  pcodell_t *node = ll_constant(code, value, line, file);
  node->type = ll_get_constant_type(code);
  return node;
}

pcodell_t *trn_sizeof_type(typehl *, int32_t line, const char *file) { return s_value(line, file); }

pcodell_t *trn_call(pcodell_t *function, pcodell_t *args, int32_t line, const char *file) {
  return s_value(line, file, function, args);
}

pcodell_t *trnArg(pcodell_t *value, param_t *, pcodell_t *, int, int, int32_t line,
                  const char *file) {
  return pcodell_create(I_ARGNOP, nullptr, value, line, file);
}

// -------------------------------------------------------------- statements

stmt *trnAssembly(ilist *record) { return stmtCreate(ll_assembly(record)); }

stmt *trnLabel(const char *, stmt *statement, int32_t line, const char *file) {
  return s_then(nullptr, statement, line, file);
}

stmt *trnJumpStatement(const char *, int32_t line, const char *file) {
  return s_then(nullptr, nullptr, line, file);
}

stmt *trnEnumLabel(const char *, stmt *statement, int32_t line, const char *file) {
  return s_then(nullptr, statement, line, file);
}

stmt *trnIfStatement(pcodell_t *cond, stmt *then, int32_t line, const char *file) {
  return s_then(cond, then, line, file);
}

stmt *trnIfElseStatement(pcodell_t *cond, stmt *then, stmt *otherwise, int32_t line,
                         const char *file, int32_t, const char *) {
  stmt *list = s_then(cond, then, line, file);
  if (otherwise != nullptr)
    stmtAppend(list, otherwise);
  return list;
}

void trnEnterLoopStatement(const char *kind, symbol_t **continue_label, symbol_t **break_label) {
  *continue_label = trn_internal_label(kind);
  *break_label = trn_internal_label(kind);
  sPushBreakTarget(*break_label);
  sPushContinueTarget(*continue_label);
}

// Pops the targets of a loop.
static void s_leave_loop() {
  sPopBreakTarget();
  sPopContinueTarget();
}

stmt *trnWhileStatement(pcodell_t *cond, stmt *body, symbol_t *, symbol_t *, int32_t line,
                        const char *file) {
  s_leave_loop();
  return s_then(cond, body, line, file);
}

stmt *trnDoWhileStatement(pcodell_t *cond, stmt *body, symbol_t *, symbol_t *, int32_t line,
                          const char *file) {
  s_leave_loop();
  return s_then(cond, body, line, file);
}

stmt *trnForStatement(pcodell_t *init, pcodell_t *cond, pcodell_t *incr, stmt *body, symbol_t *,
                      symbol_t *, int32_t line, const char *file) {
  s_leave_loop();
  stmt *list = s_then(init, nullptr, line, file);
  stmtAppend(list, s_then(cond, body, line, file));
  stmtAppend(list, s_then(incr, nullptr, line, file));
  return list;
}

stmt *trnBreakStatement(int32_t line, const char *file) { return s_then(nullptr, nullptr, line, file); }

stmt *trnContinueStatement(int32_t line, const char *file) {
  return s_then(nullptr, nullptr, line, file);
}

pcodell_t *trnSwitchStatementBegin(pcodell_t *control, int32_t, const char *) {
  sPushBreakTarget(nullptr);
  return control;
}

stmt *trnCaseStatement(pcodell_t *value, stmt *statement, int32_t line, const char *file) {
  return s_then(value, statement, line, file);
}

stmt *trnDefaultStatement(stmt *statement, int32_t line, const char *file) {
  return s_then(nullptr, statement, line, file);
}

stmt *trnSwitchStatementEnd(pcodell_t *control, stmt *body, int32_t line, const char *file) {
  sPopBreakTarget();
  return s_then(control, body, line, file);
}

stmt *trnReturnStatement(pcodell_t *value, int32_t line, const char *file) {
  return s_then(value, nullptr, line, file);
}

