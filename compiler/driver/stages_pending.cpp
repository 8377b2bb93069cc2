// Stages of the compilation that are not built yet: each body does nothing,
// so a file that preprocesses and parses ends with no object file and no
// error. Each function leaves this file when its own module is built.
#include "driver/cmdline.h"
#include "driver/genlayer.h"
#include "front/pcodehl.h"
#include "translate/pcodell.h"
#include "symbols/symtbl.h"

// Stands in for the code generator's initialisation until it is built.
void genInit() {}

// Stands in for the code generator until it is built.
void genTranslate(stmt *) {}

// Stands in for the code generator's release until it is built.
void genFree() {}
