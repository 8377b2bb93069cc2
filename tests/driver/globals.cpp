// The diagnostics' current position; the diagnostics library reads them and
// this test program links it without the compiler's main.
#include <string>

std::string yyfilename;
int yylineno = 0;
