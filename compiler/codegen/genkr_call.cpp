// Direct calls and support-library calls, the same in both builds.
#include "codegen/genkr.h"

#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"

ocode *okrCallCMATHKR(symbol_t *r, int32_t line, const char *file) {
  return okr_call_direct(okr_address(r), line, file);
}

ocode *okr_call_direct(const okr_operand &target, int32_t line, const char *file) {
  // Only a relocatable constant passes, so the symbol and offset read below are meaningful.
  KR_ASSERT(target.place == okr_place::constant && target.kind == RELOC_CONST);
  symbol_t *s = target.value.sym;
  int32_t o = target.reloc_offset;
  // CALL takes two program words that share the target address, so both get the same symbol and
  // offset and stay adjacent.
  ocode *list = objInst(ikr_CALL(s, o, 0), line, file);
  return objAppend(list, objInst(ikr_CALL2(s, o), line, file));
}
