// Direct calls and support-library calls, the same in both builds.
#include "codegen/genkr.h"

#include "codegen/inst.h"
#include "codegen/olayer.h"

ocode *okrCallCMATHKR(symbol_t *r, int32_t line, const char *file) { return okr_call_direct(r, 0, line, file); }

ocode *okr_call_direct(symbol_t *s, int32_t o, int32_t line, const char *file) {
  ocode *list = objInst(ikr_CALL(s, o, 0), line, file);
  return objAppend(list, objInst(ikr_CALL2(s, o), line, file));
}
