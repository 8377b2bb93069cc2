// Pass-2 actions of the statement rules: function begin and end, in-line
// assembly, pragmas, empty statements, stack-block initialisation, `?:`
// used as a statement, and labels.
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_branch.h"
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
  ocode *init = okr_initialize_stack_block_idx(kid.loc.offset, node->data.initx.list, node->line, node->file);
  attrib_own().ilist = objAppend(kid.ilist, init);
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
