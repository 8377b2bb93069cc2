// The diagnostics' current file name, which the compiler's driver defines;
// the line counter comes with the scanner.
#include <string>

std::string yyfilename;
