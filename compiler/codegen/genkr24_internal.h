// What the 24- and 32-bit helpers share: a builder of one code list and how
// a location is reached.
#pragma once

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"

namespace genkr24 {

// Builds one code list in order.
struct emitter {
  int32_t line;
  const char *file;
  ocode *list = nullptr;

  void add(inst *ins) { list = objAppend(list, objInst(ins, line, file)); }
  void add(ocode *code) { list = objAppend(list, code); }
  void op(InstType type, symbol_t *s, int32_t o, int32_t d) { add(ikr_opWF(type, s, o, d)); }
  void op_idx(InstType type, int32_t k, int32_t d) { add(ikr_opWF_idx(type, k, d)); }
  void movlw(int32_t k) { add(ikr_MOVLW(k)); }
  void banksel(symbol_t *s, int32_t o, int32_t banked) {
    if (banked)
      add(okrBanksel(s, o, line, file));
  }
  void movff(symbol_t *s, int32_t o, symbol_t *t, int32_t p) {
    add(okrMovFFX(1, s, o, t, p, line, file));
  }
  void bz(int32_t n) { add(objBZLiteral(n, line, file)); }
  void bnz(int32_t n) { add(objBNZLiteral(n, line, file)); }
  void bcf_carry() { add(ikr_BCF(STATUSsym, 0, 0)); }
  void bsf_carry() { add(ikr_BSF(STATUSsym, 0, 0)); }
};

// How a location is reached.
enum class form { plain, fsr0, rom, frame };

inline form form_of(const symbol_t *s) {
  if (s == nullptr)
    return form::frame;
  if (s == INDF0sym)
    return form::fsr0;
  if (s == TBLPTRDEREFsym)
    return form::rom;
  return form::plain;
}

} // namespace genkr24
