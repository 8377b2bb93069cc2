// The diagnostics' current position, which the driver and the compiler's
// scanner define in the compiler; the tree's modules need neither.
#include <string>

std::string yyfilename;
int yylineno = 1;
