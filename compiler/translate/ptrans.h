// Translation of the high-level tree into the statement list of low-level
// trees.
#pragma once

struct pcodehl;
struct stmt;

// Translates the whole high-level tree and returns the statement list (null
// when there is nothing).
stmt *trnTranslateAST(pcodehl *ast);
