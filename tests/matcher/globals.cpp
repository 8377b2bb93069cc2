// Current source position that the diagnostics under test name.
#include <string>

std::string yyfilename;
int yylineno = 0;
