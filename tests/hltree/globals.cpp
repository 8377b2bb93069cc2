// The diagnostics' current file name, which the driver defines in the
// compiler; the line counter comes with the compiler's scanner, which the
// tree's release of pragma records pulls in.
#include <string>

std::string yyfilename;
