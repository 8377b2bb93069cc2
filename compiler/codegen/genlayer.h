// Entry points of the code generator: its initialisation, the translation of
// the statement list into output code, and its release.
#pragma once

struct stmt;
struct tgt_part;

// Checks the target part's instruction set and creates the code generator's
// register and run-time routine symbols; called once, after the translation
// unit is opened and before its tree is translated.
void genInit(const tgt_part &target);
// Turns the statement list into the output code of the code sections,
// freeing the list as it goes.
void genTranslate(stmt *statements);
// Releases the code generator.
void genFree();
