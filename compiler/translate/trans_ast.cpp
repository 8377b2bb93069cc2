// The entry point of translation: the tree is linked into one stream in
// prefix order and read node by node by the tree grammar, whose actions
// build the statement list.
#include <cstdio>
#include <vector>

#include "common/cerror.h"
#include "options/options.h"
#include "front/pcodehl.h"
#include "symbols/symtbl.h"
#include "translate/ptrans.h"
#include "translate/trngram.h"
#include "translate/trnlayer.h"

stmt *sPcodeLL = nullptr;

// Root of the tree being translated.
static pcodehl *s_ast = nullptr;
// The node linked last by the flattening.
static pcodehl *s_last = nullptr;
// The reader's cursor, end mark and first-call mark.
static pcodehl *s_cursor = nullptr;
static bool s_at_end = false;
static bool s_first_token = true;

// Links every node below and after `node` into the stream: a node, its left
// tree, then its right tree (lists continue through the right kid). The
// right kids still to be linked wait on a stack of their own, so a deep
// expression cannot exhaust the program's.
void trnFlattenAST(pcodehl *node) {
  std::vector<pcodehl *> pending;
  pcodehl *p = node;
  while (p != nullptr || !pending.empty()) {
    if (p == nullptr) {
      p = pending.back();
      pending.pop_back();
    }
    if (s_last != nullptr)
      s_last->flat_next = p;
    s_last = p;
    if (p->left != nullptr) {
      if (p->right != nullptr)
        pending.push_back(p->right);
      p = p->left;
    } else {
      p = p->right;
    }
  }
}

// The next token: the operator code of the node at the cursor, whose
// position becomes the diagnostics' position; -1 at the end.
int zzlex() {
  if (s_first_token) {
    // The lists that join the unit's declarations nest to the left, so
    // their nodes come first in the stream; the grammar reads the
    // declarations as a sequence without them.
    s_cursor = s_ast;
    while (s_cursor != nullptr && s_cursor->opcode == H_DEFLST && s_cursor->left != nullptr)
      s_cursor = s_cursor->flat_next;
  }
  if (s_at_end || s_cursor == nullptr)
    return -1;
  if (s_first_token) {
    s_first_token = false;
    sym_enter_file(trn_options().source_path.c_str(), NO_LINENO, 0);
  }
  pcodehl *node = s_cursor;
  // A node's file name is the tree's kept copy (hl_store_file).
  pos_set_kept(node->file, node->line);
  zzlval.w[0] = reinterpret_cast<semword_t>(node);
  for (int i = 1; i < 5; ++i)
    zzlval.w[i] = 0;
  s_cursor = node->flat_next;
  if (s_cursor == nullptr)
    s_at_end = true;
  return node->opcode;
}

// Opens the unit: the module of the symbol tables, without a position yet,
// and the predefined types.
void trn_open_unit(const kr_options &options, list_t *dependent_files) {
  pos_set(nullptr, 1);
  sym_begin_module(options.object_file, trnGetDefaultRange(options, RAM_LOC), dependent_files);
  trnInitialize(options);
}

// Translates the tree and returns the statement list.
stmt *trnTranslateAST(pcodehl *ast, const kr_options &options) {
  s_ast = ast;
  if (options.debug_trans_flag)
    hl_print_ast(ast);
  trnFlattenAST(ast);
  if (ast != nullptr) {
    zzparse();
    if (options.debug_code_gen_flag && get_error_count() == 0)
      for (stmt *s = sPcodeLL; s != nullptr; s = s->next)
        pcodell_dbg_dump_tree(s->tree);
  }
  return sPcodeLL;
}

void trn_release_all() {
  zz_release_stacks();
  trn_release_initializer_items();
  trn_release_interrupts();
}

// Forgets the stream of an earlier translation so that another may run (for
// unit tests only).
void trn_reset_for_tests() {
  sPcodeLL = nullptr;
  s_ast = nullptr;
  s_last = nullptr;
  s_cursor = nullptr;
  s_at_end = false;
  s_first_token = true;
}
