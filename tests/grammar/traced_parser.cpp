// The compiler's parser with its reduction traces (yydebug), which the
// corpus test reads to see which rules a text uses. The programs' copy is
// built from the same generated file without them; this one takes its place
// in the grammar test.
#define YYDEBUG 1
#include "front/cparse.cpp"
