// The diagnostics' current position; the diagnostics library reads them and
// this test program links the compiler's stages without its scanner.
#include <string>

std::string yyfilename;
int yylineno = 0;
