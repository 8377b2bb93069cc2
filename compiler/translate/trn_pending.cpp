// Operations of the translator that are not built yet: the statements.
// Each stand-in keeps the tree walk going with a well-formed result
// (operands are kept as statements or dropped), so that declarations,
// pragmas and the tree grammar work on every input. Each function leaves
// this file when its own module is built.
#include "common/cerror.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

// A statement of a tree (an I_NOP when there is none) followed by a list.
static stmt *s_then(pcodell_t *tree, stmt *rest, int32_t line, const char *file) {
  stmt *first = stmtCreate(tree != nullptr ? tree : ll_nop_statement(line, file));
  if (rest != nullptr)
    stmtAppend(first, rest);
  return first;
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

