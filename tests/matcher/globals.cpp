// Current source position that the diagnostics under test name, and a
// stand-in for the object writer's stack-usage list, which the emit helpers
// that the cost tests share reach but labelling never calls.
#include <cstdint>
#include <string>

#include "codegen/genkr.h"

std::string yyfilename;
int yylineno = 0;

void insert_in_stk_analysis_lst(ocode *, int32_t, int32_t, symbol_t *) {}
