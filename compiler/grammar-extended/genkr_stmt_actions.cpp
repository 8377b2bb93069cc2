// The actions of the statement rules: function begin and end, in-line
// assembly, pragmas, empty statements, stack-block initialisation, `?:`
// used as a statement, and labels.
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-extended/genkr_branch.h"
#include "grammar-extended/genkr_stmt.h"
#include "translate/pcodell.h"

// stmt: I_BFUNCT
int stmt_begin_function(pcodell_t *node) {
  attrib_own().ilist = objBeginFunct(node->data.func.sym, node->line, node->file);
  return 0;
}

// stmt: I_EFUNCT
int stmt_end_function(pcodell_t *node) {
  attrib_own().ilist = objEndFunct(node->data.func.sym, node->line, node->file);
  return 0;
}

// stmt: I_ASM
int stmt_inline_assembly(pcodell_t *node) {
  attrib_own().ilist = objInlineAssembly(node->data.assembly.block);
  return 0;
}

// stmt: I_PRAGMA. Translation turns every pragma into other statements, so
// one that reaches code generation is an internal error.
int stmt_pragma(pcodell_t *) {
  KR_ASSERT(!"unimplemented pragma");
  return 0;
}

// stmt: I_NOP
int stmt_nop(pcodell_t *) {
  attrib_own().ilist = nullptr;
  return 0;
}

// stmt: I_INITX(pstk_i)
int stmt_initialize_frame_block(pcodell_t *node) {
  const attrib_record &kid = attrib_kid(0);
  ocode *init = okr_initialize_stack_block_idx(kid.loc.offset, node->data.initx.list, node->line, node->file);
  attrib_own().ilist = reduce_join(kid.ilist, init);
  return 0;
}

// stmt: label
int stmt_label_statement(pcodell_t *) {
  attrib_own() = attrib_kid(0);
  return 0;
}

// label: I_LABEL
int stmt_label(pcodell_t *node) {
  attrib_own().ilist = objLabel(node->data.label.sym, node->line, node->file);
  return 0;
}
