// The traditional build's 24- and 32-bit ordered compare and equality test
// of two locations: plain bytes (each access of a banked one after its own
// bank selection), the FSR0 walk or table reads; there are no frame
// operands.
#include "codegen/genkr24.h"

#include "codegen/genkr24_internal.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"

using genkr24::byte_op;
using genkr24::emitter;
using genkr24::is_plain;
using genkr24::prepare;

// Byte i of an operand with the instruction `type` (destination W), after
// the table read or the bank selection it needs.
static void s_access(emitter &e, const okr_operand &x, InstType type, int32_t i) {
  prepare(e, x);
  if (is_plain(x))
    e.banksel(x);
  byte_op(e, x, type, i, 0);
}

ocode *okrCompareLong(int32_t is_signed, int32_t n, const okr_operand &x, const okr_operand &y, int32_t line,
                      const char *file) {
  emitter e{line, file};
  if (x.place == okr_place::frame || y.place == okr_place::frame)
    _assert("compare operand of an unexpected kind", __FILE__, __LINE__);
  symbol_t *done = sym_temp_label(line, file);
  if (is_signed) {
    if (x.place == okr_place::tblptr || y.place == okr_place::tblptr)
      _assert("signed compare of a program-memory operand", __FILE__, __LINE__);
    // Operands of different signs are decided by y's sign alone, rotated
    // into the carry: x >= y exactly when y is negative.
    int32_t h = n - 1;
    // y's top byte, parked in PRODL when it is reached through FSR0.
    bool parked = y.place == okr_place::fsr0;
    okr_operand y_top = genkr24::advanced(y, h);
    if (parked) {
      e.movlw(h);
      e.movff(okr_sfr(PLUSW0sym), okr_sfr(PRODLsym));
      y_top = okr_file(PRODLsym, 0, false);
    }
    if (x.place == okr_place::fsr0) {
      e.movlw(h);
      e.op(MOVF, okr_sfr(PLUSW0sym), 0, 0);
    } else {
      e.banksel(x);
      e.op(MOVF, x, h, 0);
    }
    if (!parked)
      e.banksel(y);
    e.op(XORWF, y_top, 0, 0);
    e.add(okrBitTestSkip(false, okr_w(), 7, 3, line, file));
    e.op(RLCF, y_top, 0, 0);
    e.add(objBranchSymbol(done, line, file));
  }
  for (int32_t i = 0; i < n; i++) {
    s_access(e, y, MOVF, i);
    s_access(e, x, i == 0 ? SUBWF : SUBWFB, i);
  }
  e.add(objLabel(done, line, file));
  return e.list;
}

ocode *okrEqual(int32_t n, const okr_operand &x, const okr_operand &y, int32_t line, const char *file) {
  emitter e{line, file};
  if (x.place == okr_place::frame || y.place == okr_place::frame)
    _assert("equality operand of an unexpected kind", __FILE__, __LINE__);
  symbol_t *done = sym_temp_label(line, file);
  for (int32_t i = 0; i < n; i++) {
    s_access(e, x, MOVF, i);
    s_access(e, y, XORWF, i);
    e.add(objBNZSymbol(done, line, file));
  }
  e.add(objLabel(done, line, file));
  return e.list;
}
