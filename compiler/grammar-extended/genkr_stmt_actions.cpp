// Pass-2 actions of the statement rules: function begin and end, in-line
// assembly, pragmas, empty statements, stack-block initialisation, `?:`
// used as a statement, and labels.
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "translate/pcodell.h"

// stmt: I_BFUNCT
int _action_2_rule_1(pcodell_t *node) {
  attrib_own().ilist = objBeginFunct(node->data.func.sym, node->line, node->file);
  return 0;
}

// stmt: I_EFUNCT
int _action_2_rule_2(pcodell_t *node) {
  attrib_own().ilist = objEndFunct(node->data.func.sym, node->line, node->file);
  return 0;
}

// stmt: I_ASM
int _action_2_rule_3(pcodell_t *node) {
  attrib_own().ilist = objInlineAssembly(node->data.assembly.block);
  return 0;
}

// stmt: I_PRAGMA. Translation turns every pragma into other statements, so
// one that reaches code generation is an internal error.
int _action_2_rule_4(pcodell_t *) {
  KR_ASSERT(!"unimplemented pragma");
  return 0;
}

// stmt: I_NOP
int _action_2_rule_5(pcodell_t *) {
  attrib_own().ilist = nullptr;
  return 0;
}

// stmt: I_INITX(pstk_i)
int _action_2_rule_6(pcodell_t *node) {
  const attrib_record &kid = attrib_kid(0);
  ocode *init = okr_initialize_stack_block_idx(kid.loc.offset, node->data.initx.list, node->line,
                                               node->file);
  attrib_own().ilist = objAppend(kid.ilist, init);
  return 0;
}

// A `?:` used as a statement: the condition's code, the branch to the else
// label when the condition fails, then the arms and the end label.
static int s_cond_stmt(pcodell_t *node, ocode *(*branch_on_failure)(symbol_t *, int32_t, const char *)) {
  ocode *list = attrib_kid(0).ilist;
  list = objAppend(list, branch_on_failure(node->data.expr.cond.false_label, node->line, node->file));
  list = objAppend(list, attrib_kid(1).ilist);
  attrib_own().ilist = objAppend(list, attrib_kid(2).ilist);
  return 0;
}

// stmt: I_COND(bcarry,I_LEFT(condstmt,label))
int _action_2_rule_7(pcodell_t *node) { return s_cond_stmt(node, objBNCSymbol); }
// stmt: I_COND(bncarry,I_LEFT(condstmt,label))
int _action_2_rule_8(pcodell_t *node) { return s_cond_stmt(node, objBCSymbol); }
// stmt: I_COND(bzero,I_LEFT(condstmt,label))
int _action_2_rule_9(pcodell_t *node) { return s_cond_stmt(node, objBNZSymbol); }
// stmt: I_COND(bnzero,I_LEFT(condstmt,label))
int _action_2_rule_10(pcodell_t *node) { return s_cond_stmt(node, objBZSymbol); }

// condstmt: I_CONDSEP(stmt,I_RIGHT(label,stmt)): the first arm, a branch to
// the end label, the else label and the second arm.
int _action_2_rule_11(pcodell_t *node) {
  ocode *list = attrib_kid(0).ilist;
  list = objAppend(list, objBranchSymbol(node->data.expr.cond.end_label, node->line, node->file));
  list = objAppend(list, attrib_kid(1).ilist);
  attrib_own().ilist = objAppend(list, attrib_kid(2).ilist);
  return 0;
}

// stmt: label
int _action_2_rule_12(pcodell_t *) {
  attrib_own() = attrib_kid(0);
  return 0;
}

// label: I_LABEL
int _action_2_rule_13(pcodell_t *node) {
  attrib_own().ilist = objLabel(node->data.label.sym, node->line, node->file);
  return 0;
}
