// Translation of the high-level tree into the statement list of low-level
// trees: the flattening of the tree into a token stream, the tree grammar's
// reader, and the entry point the driver calls.
#pragma once

struct kr_options;
struct list_t;
struct pcodehl;
struct stmt;

// Opens the translation unit: the symbol tables' module, whose sections are
// named after the object file and which removes from `dependent_files` the
// files that get a record of their own, and the predefined types. The code
// generator declares its symbols after it (genInit) and before the tree is
// translated.
void trn_open_unit(const kr_options &options, list_t *dependent_files);

// Translates the whole high-level tree and returns the statement list (null
// when there is nothing).
stmt *trnTranslateAST(pcodehl *ast, const kr_options &options);

// Links the tree below and after `node` into the prefix-order stream.
void trnFlattenAST(pcodehl *node);

// The statement list made when the unit was reduced; null until then.
extern stmt *sPcodeLL;

// Frees what a translation stopped half-way left behind: the tree
// grammar's grown stacks, initializer items and the interrupt records that
// no function took.
void trn_release_all();

// Forgets the stream of an earlier translation (for unit tests only).
void trn_reset_for_tests();
