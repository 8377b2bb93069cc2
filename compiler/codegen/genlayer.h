// Entry points of the code generator: its initialisation, the translation of
// the statement list into output code, and its release.
#pragma once

struct kr_options;
struct stk_adj_entry;
struct stmt;
struct tgt_part;

// What code generation hands on beside the code it puts on the code
// sections: the stack-usage list of that code (with "-sa"; head of the list,
// which the optimizer still extends), which the object writer turns into
// its records.
struct gen_output {
  stk_adj_entry *const *stack_usage = nullptr;
};

// Checks the target part's instruction set and creates the code generator's
// register and run-time routine symbols; code generation keeps the settings
// and the part it is handed. Called once, after the translation unit is
// opened and before its tree is translated.
void genInit(const kr_options &options, const tgt_part &target);
// Turns the statement list into the output code of the code sections,
// freeing the list as it goes, and returns what goes with that code.
gen_output genTranslate(stmt *statements);
// What goes with the code generated so far (for code made without
// genTranslate, as the unit tests make it).
gen_output gen_current_output();
// Releases the code generator.
void genFree();
