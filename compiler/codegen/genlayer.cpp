// The code generator's entry points from the driver and translation, and the
// generation of a whole unit: section switches, function begin and end code
// around each function's wrapped body, and the temporaries contexts.
#include "driver/genlayer.h"

#include <cstdlib>
#include <cstring>

#include "codegen/genkr.h"
#include "codegen/genkrfunc.h"
#include "codegen/genkrtmp.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "device/mgproc.h"
#include "device/mgproc_res.h"
#include "driver/cmdline.h"
#include "symbols/symtbl.h"
#include "translate/interrupt.h"

// Creates the register and routine symbols.
static void gen_init() { genInitSymbols(); }

void genInit() {
  InstSet set = optionR ? r_getInstSet() : getInstSet(processor);
  KR_ASSERT(set == _KRENH);
  gen_init();
}

// Whether the tree's operators are all ones the labeller takes, with the kids
// it visits present.
static bool s_labellable(const pcodell_t *node) {
  int kids = pcodell_get_opcode_kids(node->opcode);
  if (kids < 0)
    return false;
  if (kids >= 1 && (node->left == nullptr || !s_labellable(node->left)))
    return false;
  return kids < 2 || (node->right != nullptr && s_labellable(node->right));
}

// Whether the labelled node reduces for the goal through rules whose pass-2
// actions are all written, following the kids as sReduce does.
static bool s_reducible(pcodell_t *node, int goal) {
  int rule = _rule(node->state, goal);
  if (rule == 0 || _action_2_tbl[rule] == match_unwritten_action)
    return false;
  pcodell_t *kids[sATTRIBMAXKIDS] = {nullptr, nullptr, nullptr};
  _kids(node, rule, kids);
  const uint16_t *nts = _nts[rule];
  for (int k = 0; nts[k] != 0; ++k)
    if (!s_reducible(kids[k], nts[k]))
      return false;
  return true;
}

bool gen_unit_is_built(stmt *stmts) {
  for (stmt *cell = stmts; cell; cell = cell->next) {
    pcodell_t *tree = cell->tree;
    if (tree->opcode == I_SECTION)
      continue;
    if (!s_labellable(tree))
      return false;
    _label(tree);
    if (!s_reducible(tree, STMT_GOAL))
      return false;
  }
  return true;
}

void genTranslate(stmt *statements) {
  // While the rule actions are still being written, a unit that needs one
  // not written yet gets no code, as before the code generator existed,
  // instead of ending in the internal-error exit.
  if (!match_actions_complete && !gen_unit_is_built(statements))
    return;
  generate_code(statements);
}

void genFree() {}

// Labels one statement tree and reduces it as a statement; its code is then
// s_attrib_stack[0].ilist.
static ocode *s_statement_code(pcodell_t *tree) {
  _label(tree);
  sReduce(tree, STMT_GOAL);
  return s_attrib_stack[0].ilist;
}

// Whether the temporaries-section name is the default one.
static bool s_default_tmpdata(const char *name) { return std::strcmp(name, ".tmpdata") == 0; }

// Generates one function, from its I_BFUNCT statement to its I_EFUNCT
// statement, into the current code section; returns the end statement.
static stmt *s_function(stmt *begin, section_t *code_section, const char *tmp_name) {
  pcodell_t *bnode = begin->tree;
  symbol_t *fsym = bnode->data.func.sym;
  // The optimizer finds the function's section through these fields.
  fsym->locate_flags |= LOCATE_SECTION;
  fsym->section_name = strdup(code_section->name);
  KR_ASSERT(fsym->section_name != nullptr);

  interrupt_record_t *interrupt = fsym->interrupt;
  if (interrupt)
    tmp_enter_int();
  else if (!s_default_tmpdata(tmp_name))
    tmp_enter_pragmatmp();

  code_section->code = objAppend(code_section->code, s_statement_code(bnode));
  int32_t bline = bnode->line;
  const char *bfile = bnode->file;

  ocode *body = nullptr;
  stmt *cell = begin->next;
  for (; cell && cell->tree->opcode != I_EFUNCT; cell = cell->next)
    body = objAppend(body, s_statement_code(cell->tree));
  if (!(cell && cell->tree->opcode == I_EFUNCT))
    _assert("((pcodell_t*)stmt->tree)->opcode == I_EFUNCT", __FILE__, __LINE__);

  pcodell_t *enode = cell->tree;
  ocode *function = okrProcessFunction(body, enode->data.func.stack_size,
                                       enode->data.func.param_size, enode->data.func.sym, bline,
                                       bfile, enode->line, enode->file);
  code_section->code = objAppend(code_section->code, function);
  code_section->code = objAppend(code_section->code, s_statement_code(enode));

  if (interrupt)
    tmp_exit_int(interrupt->tmp_section);
  else if (!s_default_tmpdata(tmp_name))
    tmp_exit_pragmatmp(tmp_name);
  return cell;
}

void generate_code(stmt *stmts) {
  section_t *code_section = sym_get_default_code_section();
  char *tmp_name = strdup(".tmpdata");
  KR_ASSERT(tmp_name != nullptr);
  tmp_enter_main();

  for (stmt *cell = stmts; cell; cell = cell->next) {
    pcodell_t *tree = cell->tree;
    switch (tree->opcode) {
    case I_SECTION:
      if (tree->data.section->kind == SCN_CODE) {
        code_section = tree->data.section;
      } else if (tree->data.section->kind == SCN_TMPDATA) {
        std::free(tmp_name);
        tmp_name = strdup(tree->data.section->name);
        KR_ASSERT(tmp_name != nullptr);
      }
      break;
    case I_BFUNCT:
      cell = s_function(cell, code_section, tmp_name);
      break;
    default:
      s_statement_code(tree);
      KR_ASSERT(s_attrib_stack[0].ilist == NULL);
      break;
    }
  }

  tmp_exit_main();
  std::free(tmp_name);
}
