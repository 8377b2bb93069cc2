// The traditional build's 24- and 32-bit ordered compare and equality test
// of two locations: plain bytes (each access of a banked one after its own
// bank selection), the FSR0 walk or table reads; there are no frame
// operands.
#include "codegen/genkr24.h"

#include "codegen/genkr24_internal.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"

using genkr24::emitter;
using genkr24::form;
using genkr24::operand;

// Byte i of an operand with the instruction `type` (destination W), after
// the table read or the bank selection it needs.
static void s_access(emitter &e, const operand &x, InstType type, int32_t i) {
  x.prepare(e);
  if (x.where() == form::plain)
    e.banksel(x.sym, x.offset, x.banked);
  x.op(e, type, i, 0);
}

ocode *okrCompareLong(int32_t is_signed, int32_t n, const okr_operand &a, const okr_operand &b, int32_t line,
                      const char *file) {
  emitter e{line, file};
  operand x = genkr24::view(a), y = genkr24::view(b);
  if (x.where() == form::frame || y.where() == form::frame)
    _assert("compare operand of an unexpected kind", __FILE__, __LINE__);
  symbol_t *done = sym_temp_label(line, file);
  if (is_signed) {
    if (x.where() == form::rom || y.where() == form::rom)
      _assert("signed compare of x.sym program-memory operand", __FILE__, __LINE__);
    // Operands of different signs are decided by y.sym's sign alone, rotated
    // into the carry: x.sym >= y.sym exactly when y.sym is negative.
    int32_t h = n - 1;
    operand b_top{y.sym, y.offset + h, y.banked};
    if (y.where() == form::fsr0) {
      e.movlw(h);
      e.movff(PLUSW0sym, 0, PRODLsym, 0);
      b_top = {PRODLsym, 0, 0};
    }
    if (x.where() == form::fsr0) {
      e.movlw(h);
      e.op(MOVF, PLUSW0sym, 0, 0);
    } else {
      e.banksel(x.sym, x.offset, x.banked);
      e.op(MOVF, x.sym, x.offset + h, 0);
    }
    if (b_top.sym == y.sym)
      e.banksel(y.sym, y.offset, y.banked);
    e.op(XORWF, b_top.sym, b_top.offset, 0);
    e.add(objBTFBCLiteral(WREGsym, 0, 0, 7, 3, line, file));
    e.op(RLCF, b_top.sym, b_top.offset, 0);
    e.add(objBranchSymbol(done, line, file));
  }
  for (int32_t i = 0; i < n; i++) {
    s_access(e, y, MOVF, i);
    s_access(e, x, i == 0 ? SUBWF : SUBWFB, i);
  }
  e.add(objLabel(done, line, file));
  return e.list;
}

ocode *okrEqual(int32_t n, const okr_operand &a, const okr_operand &b, int32_t line, const char *file) {
  emitter e{line, file};
  operand x = genkr24::view(a), y = genkr24::view(b);
  if (x.where() == form::frame || y.where() == form::frame)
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
