// The statement rules' actions, which their rule lines name: function
// begin and end, in-line assembly, pragmas, empty statements, stack-block
// initialisation and labels.
#pragma once

#include "translate/pcodell.h"

// stmt: I_BFUNCT
int stmt_begin_function(pcodell_t *p);
// stmt: I_EFUNCT
int stmt_end_function(pcodell_t *p);
// stmt: I_ASM
int stmt_inline_assembly(pcodell_t *p);
// stmt: I_PRAGMA, an internal error: translation turns every pragma into
// other statements.
int stmt_pragma(pcodell_t *p);
// stmt: I_NOP
int stmt_nop(pcodell_t *p);
// stmt: I_INITX(pstk_i)
int stmt_initialize_frame_block(pcodell_t *p);
// stmt: label
int stmt_label_statement(pcodell_t *p);
// label: I_LABEL
int stmt_label(pcodell_t *p);
