// What the 24- and 32-bit helpers share: a builder of one code list and how
// the bytes of an operand are reached.
#pragma once

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/operand.h"
#include "codegen/reduce.h"

namespace genkr24 {

// Builds one code list in order.
struct emitter {
  int32_t line;
  const char *file;
  ocode *list = nullptr;
  // So that adding after a long list takes no walk from its head.
  appended_tail tail = {};

  void add(inst *ins) { add(objInst(ins, line, file)); }
  void add(ocode *code) { reduce_append(list, tail, code); }
  void op_idx(InstType type, int32_t k, int32_t d) { add(ikr_opWF_idx(type, k, d)); }
  void movlw(int32_t k) { add(ikr_MOVLW(k)); }
  // BANKSEL for byte i of x when x lies in banked RAM.
  void banksel(const okr_operand &x, int32_t i = 0) {
    if (x.needs_banksel())
      add(okrBanksel(x.byte(i), line, file));
  }
  // The byte-oriented instruction `type` on byte i of x by its name.
  void op(InstType type, const okr_operand &x, int32_t i, int32_t d) {
    add(ikr_opWF(type, x.location_symbol(), x.off + i, d));
  }
  void movff(const okr_operand &s, const okr_operand &t) { add(okrMovFFX(1, s, t, line, file)); }
  void bz(int32_t n) { add(objBZLiteral(n, line, file)); }
  void bnz(int32_t n) { add(objBNZLiteral(n, line, file)); }
  void bcf_carry() { add(ikr_BCF(STATUSsym, 0, 0)); }
  void bsf_carry() { add(ikr_BSF(STATUSsym, 0, 0)); }
};

// The byte of a constant.
inline int32_t byte_of(uint32_t k, int32_t i) { return static_cast<int32_t>((k >> (8 * i)) & 0xFF); }

// Whether an operand is reached by its own name: a file register or W, as
// opposed to the FSR0 walk, table reads or a frame slot.
inline bool is_plain(const okr_operand &x) { return x.is_file() || x.place == okr_place::w; }

// Byte i of x as the file register that names it, W included (as WREG+i):
// the bytes of a result that the helpers copy by name.
inline okr_operand named(const okr_operand &x, int32_t i) {
  return okr_file(x.location_symbol(), x.off + i, false);
}

// The same place k bytes further on, W included (which `byte` would turn
// into the constant 0): the top byte that compares test.
inline okr_operand advanced(okr_operand x, int32_t k) {
  x.off += k;
  return x;
}

// Emits what must come before a byte of x is read (the table read).
void prepare(emitter &e, const okr_operand &x);
// The byte-oriented instruction `type` on byte i of x with destination d:
// byte by byte through the FSR0 walk, through table reads, in the stack
// frame (a build without stack-indexed operands stops with the internal
// error there), or as a plain byte.
void byte_op(emitter &e, const okr_operand &x, InstType type, int32_t i, int32_t d);

// The top byte of x (or of the pointer walk's value) as compares read it in
// their sign test: into W, or, with `rotate`, its sign into the carry; for
// INDF0 the byte is reached as PLUSW0 and, rotated, parked in PRODL, which
// is then where the later XORWF finds it. Returns where the top byte lies
// for that XORWF. A program-memory operand is an internal error.
okr_operand top_byte(emitter &e, const okr_operand &x, int32_t n, bool rotate);
// XORWF on a byte located by top_byte.
void xor_top(emitter &e, const okr_operand &top);

} // namespace genkr24
