// Bit tests and branches on an operand's byte.
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "codegen/operand.h"

namespace {
// The element constructors of one sense: on a file register, on a frame
// byte.
struct bit_test_forms {
  // Takes symbol, offset, banked flag, bit and a literal distance; the frame forms need no symbol
  // or flag, since a frame byte is named by its offset alone.
  ocode *(*file_literal)(symbol_t *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *);
  ocode *(*frame_literal)(int32_t, int32_t, int32_t, int32_t, const char *);
  ocode *(*file_symbol)(symbol_t *, int32_t, int32_t, int32_t, symbol_t *, int32_t, const char *);
  ocode *(*frame_symbol)(int32_t, int32_t, symbol_t *, int32_t, const char *);
};
} // namespace

// Initializers are positional and must follow the member order. The set and clear constructors
// share their types, so a swap between the two tables would still compile.
static const bit_test_forms s_set = {objBTFBSLiteral, objBTFBSLiteral_idx, objBTFBSSymbol, objBTFBSSymbol_idx};
static const bit_test_forms s_clear = {objBTFBCLiteral, objBTFBCLiteral_idx, objBTFBCSymbol, objBTFBCSymbol_idx};

ocode *okrBitTestSkip(bool set, const okr_operand &x, int32_t bit, int32_t n, int32_t line, const char *file) {
  const bit_test_forms &f = set ? s_set : s_clear;
  if (x.place == okr_place::frame)
    return f.frame_literal(x.off, bit, n, line, file);
  const okr_operand r = okr_register_of(x);
  // Symbol and offset come from the converted operand r, but the banked flag is read from the
  // original x.
  return f.file_literal(r.sym, r.off, x.banked_flag(), bit, n, line, file);
}

// Selects the form just as okrBitTestSkip does, but the target is a label symbol instead of a
// count.
ocode *okrBitTestBranch(bool set, const okr_operand &x, int32_t bit, symbol_t *label, int32_t line,
                        const char *file) {
  const bit_test_forms &f = set ? s_set : s_clear;
  if (x.place == okr_place::frame)
    return f.frame_symbol(x.off, bit, label, line, file);
  const okr_operand r = okr_register_of(x);
  return f.file_symbol(r.sym, r.off, x.banked_flag(), bit, label, line, file);
}
