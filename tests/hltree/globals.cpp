// The diagnostics' current position, which a program's input reader defines.
#include <string>

std::string yyfilename;
int yylineno = 0;
