// The extended build's 24- and 32-bit ordered compare and equality test of
// two locations, which may lie in the stack frame.
#include "codegen/genkr24.h"

#include "codegen/genkr24_internal.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"

using genkr24::emitter;
using genkr24::form;
using genkr24::operand;

// BANKSEL of a banked plain operand before its access to byte i: before
// every byte when the other operand is banked too, else before byte 0 only.
static void s_pair_banksel(emitter &e, const operand &x, const operand &other, int32_t i) {
  if (x.where() != form::plain || !x.banked)
    return;
  bool both = other.where() == form::plain && other.banked;
  if (both || i == 0)
    e.banksel(x.sym, x.offset, x.banked);
}

ocode *okrCompareLong(int32_t is_signed, int32_t n, const okr_operand &a, const okr_operand &b, int32_t line,
                      const char *file) {
  emitter e{line, file};
  operand x = genkr24::view(a), y = genkr24::view(b);
  symbol_t *done = sym_temp_label(line, file);
  if (is_signed) {
    if (x.where() == form::rom || y.where() == form::rom)
      _assert("signed compare of x.sym program-memory operand", __FILE__, __LINE__);
    operand top = genkr24::top_byte(e, y, n, true);
    genkr24::top_byte(e, x, n, false);
    if (top.sym != nullptr && top.banked && x.where() == form::plain && x.banked)
      e.banksel(top.sym, y.offset, top.banked);
    genkr24::xor_top(e, top);
    e.add(objBNSymbol(done, line, file));
  }
  for (int32_t i = 0; i < n; i++) {
    y.prepare(e);
    s_pair_banksel(e, y, x, i);
    y.op(e, MOVF, i, 0);
    x.prepare(e);
    s_pair_banksel(e, x, y, i);
    x.op(e, i == 0 ? SUBWF : SUBWFB, i, 0);
  }
  e.add(objLabel(done, line, file));
  return e.list;
}

ocode *okrEqual(int32_t n, const okr_operand &a, const okr_operand &b, int32_t line, const char *file) {
  emitter e{line, file};
  operand x = genkr24::view(a), y = genkr24::view(b);
  symbol_t *done = sym_temp_label(line, file);
  for (int32_t i = 0; i < n; i++) {
    x.prepare(e);
    s_pair_banksel(e, x, y, i);
    x.op(e, MOVF, i, 0);
    y.prepare(e);
    s_pair_banksel(e, y, x, i);
    y.op(e, XORWF, i, 0);
    if (i < n - 1)
      e.add(objBNZSymbol(done, line, file));
  }
  e.add(objLabel(done, line, file));
  return e.list;
}
