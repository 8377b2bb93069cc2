// The current source file name of the diagnostics: the source name as given
// until the line markers of the preprocessed text change it. Kept alone in
// its file so that a test program may define its own.
#include <string>

std::string yyfilename;
