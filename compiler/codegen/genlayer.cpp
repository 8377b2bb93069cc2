// The code generator's entry points from the driver and translation, and the
// generation of a whole unit: section switches, function begin and end code
// around each function's wrapped body, and the temporaries contexts.
#include "codegen/genlayer.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "common/allocated.h"
#include "codegen/genkr.h"
#include "codegen/genkrfunc.h"
#include "codegen/genkrtmp.h"
#include "codegen/match.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "codegen/stkusage.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "device/mgproc.h"
#include "device/mgproc_res.h"
#include "options/options.h"
#include "symbols/symtbl.h"
#include "target/target.h"
#include "translate/interrupt.h"

// Creates the register and routine symbols.
static void gen_init(const kr_options &options, const tgt_part &target) { genInitSymbols(options, target); }

void genInit(const kr_options &options, const tgt_part &target) {
  KR_ASSERT(target.inst_set == _KRENH);
  gen_init(options, target);
}

bool gen_tree_labellable(const pcodell_t *node) {
  int kids = pcodell_get_opcode_kids(node->opcode);
  if (kids < 0)
    return false;
  if (kids >= 1 && (node->left == nullptr || !gen_tree_labellable(node->left)))
    return false;
  return kids < 2 || (node->right != nullptr && gen_tree_labellable(node->right));
}

#if KR_EXTENDED_MODE
gen_output gen_current_output() { return gen_output{&StkAdjListStartPtr}; }
#else
// The traditional build records no stack usage.
gen_output gen_current_output() { return gen_output{}; }
#endif

gen_output genTranslate(stmt *statements) {
  generate_code(statements);
  return gen_current_output();
}

void genFree() {}

namespace {

// The diagnostic position of one statement while it is labelled and
// reduced: its messages and internal errors name the statement's line and
// file, not where the translation of the unit left the position. A tree
// without a position leaves it as it is. The previous position comes back
// afterwards, also when a fatal message unwinds the run.
class statement_position {
public:
  explicit statement_position(const pcodell_t *tree) {
    if (tree->file != nullptr && tree->line > 0)
      pos_set(tree->file, tree->line);
  }

private:
  pos_scope saved_;
};

} // namespace

// An empty statement (I_NOP, what a declaration leaves) matches one rule
// only, whose action makes no code; under -x its reduction is traced, so
// there it is matched as any other. Otherwise what the reduction of the
// root would leave is set directly: no code, the temporaries cleared, the
// stamps of earlier code out of date.
static bool s_empty_statement(const pcodell_t *tree) {
  if (tree->opcode != I_NOP || gen_options().debug_code_gen_flag)
    return false;
  s_attrib_stack[0].ilist = nullptr;
  tmp_clear();
  ocode_note_edit();
  return true;
}

// Frees the matcher states of a reduced tree: nothing reads them again, and
// the next statement's labelling takes their room while it is still warm.
static void s_release_states(pcodell_t *node) {
  for (; node != nullptr; node = node->right) {
    s_release_states(node->left);
    std::free(node->state);
    node->state = nullptr;
  }
}

// Labels one statement tree and reduces it as a statement; its code is then
// s_attrib_stack[0].ilist.
static ocode *s_statement_code(pcodell_t *tree) {
  if (s_empty_statement(tree))
    return nullptr;
  statement_position position(tree);
  _label(tree);
  sReduce(tree, STMT_GOAL);
  s_release_states(tree);
  return s_attrib_stack[0].ilist;
}

// Whether the temporaries-section name is the default one.
static bool s_default_tmpdata(const char *name) { return std::strcmp(name, ".tmpdata") == 0; }

// The sections that the section statements choose: the current code
// section and the name of the current temporary-data section.
struct section_choice {
  section_t *code;
  std::string tmp_name; // freed also when a fatal error unwinds the run
};

// A section statement: a code section becomes the current one, a
// temporary-data section's name the current name; it produces no code and
// is neither labelled nor reduced.
static void s_choose_section(section_choice &choice, const pcodell_t *tree) {
  if (tree->data.section->kind == SCN_CODE) {
    choice.code = tree->data.section;
  } else if (tree->data.section->kind == SCN_TMPDATA) {
    choice.tmp_name = tree->data.section->name;
  }
}

// The last element of each code section's code while the unit is
// generated: functions are appended one after another.
static std::unordered_map<const section_t *, ocode *> s_section_last;

// Appends code to a code section's code.
static void s_add_section_code(section_t *section, ocode *code) {
  section->code = objAppendAt(section->code, &s_section_last[section], code);
}

// Generates one function, from its I_BFUNCT statement to its I_EFUNCT
// statement, into the current code section; returns the end statement. A
// section statement inside the body applies to the functions that follow.
static stmt *s_function(stmt *begin, section_choice &choice) {
  section_t *code_section = choice.code;
  const std::string tmp_name = choice.tmp_name;
  pcodell_t *bnode = begin->tree;
  // What the function's frame and context code posts, the sections of its
  // temporaries entered at its end included, names its first line.
  statement_position position(bnode);
  symbol_t *fsym = bnode->data.func.sym;
  // The optimizer finds the function's section through these fields.
  fsym->locate_flags |= LOCATE_SECTION;
  fsym->section_name = allocated(strdup(code_section->name));

  interrupt_record_t *interrupt = fsym->interrupt;
  if (interrupt)
    tmp_enter_int();
  else if (!s_default_tmpdata(tmp_name.c_str()))
    tmp_enter_pragmatmp();

  s_add_section_code(code_section, s_statement_code(bnode));
  int32_t bline = bnode->line;
  const char *bfile = bnode->file;

  ocode *body = nullptr;
  ocode *body_last = nullptr;
  stmt *cell = begin->next;
  for (; cell && cell->tree->opcode != I_EFUNCT; cell = cell->next) {
    if (cell->tree->opcode == I_SECTION)
      s_choose_section(choice, cell->tree);
    else
      body = objAppendAt(body, &body_last, s_statement_code(cell->tree));
  }
  if (!(cell && cell->tree->opcode == I_EFUNCT))
    _assert("((pcodell_t*)stmt->tree)->opcode == I_EFUNCT", __FILE__, __LINE__);

  pcodell_t *enode = cell->tree;
  ocode *function = okrProcessFunction(body, enode->data.func.stack_size, enode->data.func.param_size,
                                       enode->data.func.sym, bline, bfile, enode->line, enode->file);
  s_add_section_code(code_section, function);
  s_add_section_code(code_section, s_statement_code(enode));

  if (interrupt)
    tmp_exit_int(interrupt->tmp_section);
  else if (!s_default_tmpdata(tmp_name.c_str()))
    tmp_exit_pragmatmp(tmp_name.c_str());
  tmp_check_room(fsym, bline, bfile);
  return cell;
}

// Frees the cells from `first` to `last` with their trees: once a function
// or a statement outside one has its code, nothing reads its trees again.
static void s_free_cells(stmt *first, stmt *last) {
  last->next = nullptr;
  stmtFreeList(first);
}

// The list is consumed as it is generated: each function's statements, and
// each statement outside a function, are freed once their code is made, so
// the trees and their matcher states of one function at a time are live.
// What a fatal message leaves is freed with the other live nodes.
void generate_code(stmt *stmts) {
  section_choice choice{sym_get_default_code_section(), ".tmpdata"};
  tmp_enter_main();
  s_section_last.clear();

  stmt *cell = stmts;
  while (cell) {
    stmt *last = cell;
    pcodell_t *tree = cell->tree;
    switch (tree->opcode) {
    case I_SECTION:
      s_choose_section(choice, tree);
      break;
    case I_BFUNCT:
      last = s_function(cell, choice);
      break;
    default:
      s_statement_code(tree);
      KR_ASSERT(s_attrib_stack[0].ilist == NULL);
      break;
    }
    stmt *next = last->next;
    s_free_cells(cell, last);
    cell = next;
  }

  tmp_exit_main();
  s_section_last.clear();
  // The unit's trees are all labelled: the optimizer gets the memos' room.
  _label_release();
}
