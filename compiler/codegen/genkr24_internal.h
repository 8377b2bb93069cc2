// What the 24- and 32-bit helpers share: a builder of one code list and how
// a location is reached.
#pragma once

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/operand.h"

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
  void movff(symbol_t *s, int32_t o, symbol_t *t, int32_t p) { add(okrMovFFX(1, s, o, t, p, line, file)); }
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

// The byte of a constant.
inline int32_t byte_of(uint32_t k, int32_t i) { return static_cast<int32_t>((k >> (8 * i)) & 0xFF); }

// One operand of a multi-byte value as the compares and the operations into
// a destination read it: byte by byte through the FSR0 walk, through table
// reads, in the stack frame (a build without stack-indexed operands stops
// with the internal error there), or as plain bytes.
struct operand {
  symbol_t *sym;
  int32_t offset;
  int32_t banked;

  form where() const { return form_of(sym); }

  // Emits what must come before byte i is read (the table read).
  void prepare(emitter &e) const {
    if (where() == form::rom)
      e.add(ikr_TBLRDPOSTINC());
  }
  // The byte-oriented instruction `type` on byte i with destination d.
  void op(emitter &e, InstType type, int32_t i, int32_t d) const;
};

// The helpers' view of an operand: its location symbol (null for a frame
// slot), offset and banked flag; without_bank drops the flag.
inline operand view(const okr_operand &o) { return {o.location_symbol(), o.off, o.banked_flag()}; }
inline operand without_bank(const okr_operand &o) { return {o.location_symbol(), o.off, 0}; }

// The top byte of x (or of the pointer walk's value) as compares read it in
// their sign test: into W, or, with `rotate`, its sign into the carry; for
// INDF0 the byte is reached as PLUSW0 and, rotated, parked in PRODL, which
// is then where the later XORWF finds it. Returns where the top byte lies
// for that XORWF. A program-memory operand is an internal error.
operand top_byte(emitter &e, const operand &x, int32_t n, bool rotate);
// XORWF on a byte located by top_byte.
void xor_top(emitter &e, const operand &top);

} // namespace genkr24
