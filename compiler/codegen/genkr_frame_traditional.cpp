// The traditional build's function frames, built with the core's ordinary
// instructions only.
//
// Frame of a function: the caller's pushed arguments, the saved FSR2L (and
// FSR2H above it with the multi-bank stack), then the locals. After the
// prologue FSR2 addresses the first local and FSR1 the first free byte
// after the locals; the epilogue leaves FSR1 on the byte that held the
// saved FSR2L.
#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"

#include "codegen/genkrtmp.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"

const int genkr_tmpdata_access = 1;
const int genkr_stack_indexed = 0;

// Most locals that the single-bank and the multi-bank prologue reserve
// byte by byte, and that the epilogues release byte by byte.
constexpr int32_t SINGLE_BANK_STEPS_MAX = 1;
constexpr int32_t MULTI_BANK_STEPS_MAX = 5;
constexpr int32_t SINGLE_BANK_RELEASE_MAX = 1;
constexpr int32_t MULTI_BANK_RELEASE_MAX = 3;

// n times MOVF `reg`,F (a step of FSR1 by one byte each).
ocode *okr_fsr1_steps(ocode *list, symbol_t *reg, int32_t n, int32_t line, const char *file) {
  for (int32_t i = 0; i < n; ++i)
    list = objAppend(list, objInst(ikr_opWF(MOVF, reg, 0, 1), line, file));
  return list;
}

// FSR1 += W (W holding at most 255) across a bank boundary: the sum goes to
// W; on a carry FSR1L is set to 0xFF and stepped so that FSR1H takes the
// carry; then FSR1L takes the sum.
ocode *okr_fsr1_add_carry(ocode *list, int32_t line, const char *file) {
  list = objAppend(list, objInst(ikr_opWF(ADDWF, FSR1Lsym, 0, 0), line, file));
  list = objAppend(list, objBNCLiteral(3, line, file));
  list = objAppend(list, objInst(ikr_SETF(FSR1Lsym, 0), line, file));
  list = objAppend(list, objInst(ikr_opWF(MOVF, POSTINC1sym, 0, 1), line, file));
  return objAppend(list, objInst(ikr_MOVWF(FSR1Lsym, 0), line, file));
}

// FSR1 -= W (W holding at most 255) across a bank boundary through the
// register symbol `low` (FSR1 or FSR1L): on a borrow the low byte is
// cleared and stepped down so that FSR1H takes the borrow; then the low
// byte takes the difference.
ocode *okr_fsr1_sub_borrow(ocode *list, symbol_t *low, int32_t line, const char *file) {
  list = objAppend(list, objInst(ikr_opWF(SUBWF, low, 0, 0), line, file));
  list = objAppend(list, objBCLiteral(3, line, file));
  list = objAppend(list, objInst(ikr_CLRF(low, 0), line, file));
  list = objAppend(list, objInst(ikr_opWF(MOVF, POSTDEC1sym, 0, 1), line, file));
  return objAppend(list, objInst(ikr_MOVWF(low, 0), line, file));
}

// Parks W in a fresh temporary byte around `code` (an 8-bit result that
// the code would lose).
ocode *okr_keep_w(ocode *code, int32_t line, const char *file) {
  symbol_t *tmp = tmp_get_sym();
  int32_t offset = static_cast<int32_t>(tmp_alloc(1));
  ocode *list = objInst(ikr_MOVWF(tmp, offset), line, file);
  list = objAppend(list, code);
  return objAppend(list, objInst(ikr_opWF(MOVF, tmp, offset, 0), line, file));
}

ocode *s_allocate_frame(int32_t locals, int32_t params, int32_t, int32_t multi_bank, int32_t line,
                        const char *file) {
  const okr_operand fsr1 = okr_sfr(FSR1Lsym), fsr2 = okr_sfr(FSR2Lsym), push = okr_sfr(POSTINC1sym);
  ocode *list = nullptr;
  if (locals > 0 || params > 0) {
    list = okrMovFFX(1, fsr2, push, line, file);
    if (multi_bank)
      list = objAppend(list, okrMovFFX(1, fsr2.byte(1), push, line, file));
    list = objAppend(list, okrMovFFX(1, fsr1, fsr2, line, file));
    if (multi_bank)
      list = objAppend(list, okrMovFFX(1, fsr1.byte(1), fsr2.byte(1), line, file));
  }
  int32_t steps_max = multi_bank ? MULTI_BANK_STEPS_MAX : SINGLE_BANK_STEPS_MAX;
  if (locals <= steps_max)
    return okr_fsr1_steps(list, POSTINC1sym, locals, line, file);
  list = objAppend(list, objInst(ikr_MOVLW(locals), line, file));
  if (!multi_bank)
    return objAppend(list, objInst(ikr_opWF(ADDWF, FSR1Lsym, 0, 1), line, file));
  return okr_fsr1_add_carry(list, line, file);
}

ocode *s_deallocate_frame(int32_t locals, int32_t params, int32_t return_size, int32_t multi_bank, int32_t line,
                          const char *file) {
  int32_t release_max = multi_bank ? MULTI_BANK_RELEASE_MAX : SINGLE_BANK_RELEASE_MAX;
  ocode *list = nullptr;
  if (locals <= release_max) {
    list = okr_fsr1_steps(nullptr, POSTDEC1sym, locals, line, file);
  } else {
    // The borrow form serves both stack kinds; a char result in W is kept.
    list = objInst(ikr_MOVLW(locals), line, file);
    list = okr_fsr1_sub_borrow(list, FSR1sym, line, file);
    if (return_size == 1)
      list = okr_keep_w(list, line, file);
  }
  if (locals > 0 || params > 0) {
    list = objAppend(list, objInst(ikr_opWF(MOVF, POSTDEC1sym, 0, 1), line, file));
    const okr_operand fsr2 = okr_sfr(FSR2Lsym);
    if (multi_bank)
      list = objAppend(list, okrMovFFX(1, okr_sfr(POSTDEC1sym), fsr2.byte(1), line, file));
    list = objAppend(list, okrMovFFX(1, okr_sfr(INDF1sym), fsr2, line, file));
  }
  return list;
}

ocode *okrInitializeStackBlock(int32_t offset, initializer_t *items, int32_t line, const char *file) {
  return okr_initialize_stack_block(offset, items, line, file);
}
