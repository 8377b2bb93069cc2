// The extended build's 24- and 32-bit ordered compare and equality test of
// two locations, which may lie in the stack frame.
#include "codegen/genkr24.h"

#include "codegen/genkr24_internal.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"

using genkr24::byte_op;
using genkr24::emitter;
using genkr24::prepare;

// BANKSEL of a banked plain operand before its access to byte i: before
// every byte when the other operand is banked too, else before byte 0 only.
static void s_pair_banksel(emitter &e, const okr_operand &x, const okr_operand &other, int32_t i) {
  if (!x.needs_banksel())
    return;
  if (other.needs_banksel() || i == 0)
    e.banksel(x);
}

ocode *okrCompareLong(int32_t is_signed, int32_t n, const okr_operand &x, const okr_operand &y, int32_t line,
                      const char *file) {
  emitter e{line, file};
  symbol_t *done = sym_temp_label(line, file);
  if (is_signed) {
    if (x.place == okr_place::tblptr || y.place == okr_place::tblptr)
      _assert("signed compare of a program-memory operand", __FILE__, __LINE__);
    okr_operand top = genkr24::top_byte(e, y, n, true);
    genkr24::top_byte(e, x, n, false);
    // Back to y's bank after x's when both are banked.
    if (top.needs_banksel() && x.needs_banksel())
      e.banksel(y);
    genkr24::xor_top(e, top);
    e.add(objBNSymbol(done, line, file));
  }
  for (int32_t i = 0; i < n; i++) {
    prepare(e, y);
    s_pair_banksel(e, y, x, i);
    byte_op(e, y, MOVF, i, 0);
    prepare(e, x);
    s_pair_banksel(e, x, y, i);
    byte_op(e, x, i == 0 ? SUBWF : SUBWFB, i, 0);
  }
  e.add(objLabel(done, line, file));
  return e.list;
}

ocode *okrEqual(int32_t n, const okr_operand &x, const okr_operand &y, int32_t line, const char *file) {
  emitter e{line, file};
  symbol_t *done = sym_temp_label(line, file);
  for (int32_t i = 0; i < n; i++) {
    prepare(e, x);
    s_pair_banksel(e, x, y, i);
    byte_op(e, x, MOVF, i, 0);
    prepare(e, y);
    s_pair_banksel(e, y, x, i);
    byte_op(e, y, XORWF, i, 0);
    if (i < n - 1)
      e.add(objBNZSymbol(done, line, file));
  }
  e.add(objLabel(done, line, file));
  return e.list;
}
