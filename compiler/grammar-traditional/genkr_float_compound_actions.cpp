// Pass-2 actions of the traditional grammar's floating-point compound
// assignments x += y, x -= y, x *= y, x /= y (I_copFA, I_SUBFA, I_MULFA,
// I_DIVFA): x goes into the math library's A float registers, y into B,
// the routine computes A op B into A (so x - y and x / y), and A is
// written back to x. x is a variable, the float at FSR0 or the float in
// program memory at TBLPTR; y is already in B, a variable or a constant.
// Each rule is a cell of one matrix: its row the form the places of x and
// y make, its column the routine.
#include "grammar-traditional/genkr_float_compound.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "common/floatrep.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// The routine's symbol.
static symbol_t *s_routine(tflc_routine r) {
  switch (r) {
  case tflc_routine::add:
    return FPA32sym;
  case tflc_routine::subtract:
    return FPS32sym;
  case tflc_routine::multiply:
    return FPM32sym;
  default:
    return FPD32sym;
  }
}

// MOVFF from -> to.
static void s_movff(code_list &code, const okr_operand &from, const okr_operand &to) {
  code.add(okrMovFFX(1, from, to, code.line, code.file));
}

// Reads byte i of the float at TBLPTR into A+i; TBLPTR ends on byte 3.
static void s_read_rom_byte(code_list &code, int32_t i) {
  code.add(i < 3 ? ikr_TBLRDPOSTINC() : ikr_TBLRD());
  s_movff(code, okr_sfr(TABLATsym), okr_sfr(AARGB2sym, i));
}

// Stores byte i of the constant pattern c into B+i; the MOVLW is left out
// when the byte repeats the one before (W still holds it).
static void s_store_constant_byte(code_list &code, uint32_t c, int32_t i) {
  uint32_t b = (c >> (8 * i)) & 0xFF;
  if (i == 0 || b != ((c >> (8 * (i - 1))) & 0xFF))
    code.add(ikr_MOVLW(static_cast<int32_t>(b)));
  code.add(ikr_MOVWF(BARGB2sym, i));
}

// The call and the write-back of A to the float at TBLPTR (on its byte 3),
// TBLPTR ending on byte 0. TBLPTR is kept on the software stack across
// the routines that do not leave it alone (all but the multiplication).
static void s_call_and_write_rom(code_list &code, tflc_routine r) {
  bool save = r != tflc_routine::multiply;
  if (save)
    for (int32_t i = 0; i < 3; i++)
      s_movff(code, okr_sfr(TBLPTRLsym, i), okr_sfr(POSTINC1sym));
  code.add(okrCallCMATHKR(s_routine(r), code.line, code.file));
  if (save) {
    code.add(ikr_opWF(MOVF, POSTDEC1sym, 0, 1));
    s_movff(code, okr_sfr(POSTDEC1sym), okr_sfr(TBLPTRLsym, 2));
    s_movff(code, okr_sfr(POSTDEC1sym), okr_sfr(TBLPTRLsym, 1));
    s_movff(code, okr_sfr(INDF1sym), okr_sfr(TBLPTRLsym));
  }
  for (int32_t i = 3; i >= 0; i--) {
    s_movff(code, okr_sfr(AARGB2sym, i), okr_sfr(TABLATsym));
    code.add(i > 0 ? ikr_TBLWTPOSTDEC() : ikr_TBLWT());
  }
}

namespace {

// Where x and y lie.
enum class tflc_form : uint8_t {
  variable,     // x a variable (access or banked), y in B; the own location becomes x
  fsr0,         // x at FSR0, y a variable
  rom_constant, // x in program memory at TBLPTR, y a float constant
  rom_variable, // x in program memory at TBLPTR, y a variable
};

} // namespace

// The form the places of x and y make.
static tflc_form s_form(okr_place x_at, okr_place y_at) {
  switch (x_at) {
  case okr_place::access:
  case okr_place::banked:
    KR_ASSERT(y_at == okr_place::access);
    return tflc_form::variable;
  case okr_place::fsr0:
    KR_ASSERT(y_at == okr_place::access || y_at == okr_place::banked);
    return tflc_form::fsr0;
  default:
    KR_ASSERT(x_at == okr_place::tblptr);
    if (y_at == okr_place::constant)
      return tflc_form::rom_constant;
    KR_ASSERT(y_at == okr_place::access || y_at == okr_place::banked);
    return tflc_form::rom_variable;
  }
}

// The code of a cell.
static int s_float_assign(pcodell_t *node, tflc_form form, tflc_routine r) {
  attrib_record &own = attrib_own();
  const attrib_record &x = attrib_kid(0), &y = attrib_kid(1);
  code_list code{node->line, node->file};
  // The code that loads FSR0 or TBLPTR comes last; a constant has no kid.
  if (form == tflc_form::rom_constant)
    code.add(x.ilist);
  else if (form == tflc_form::variable)
    code.add(objAppend(x.ilist, y.ilist));
  else
    code.add(objAppend(y.ilist, x.ilist));
  // The division keeps its operand moves grouped, the others interleave
  // them byte by byte.
  bool grouped = r == tflc_routine::divide;
  okr_operand xv = gt_file(x), yv = gt_file(y), a = okr_sfr(AARGB2sym), b = okr_sfr(BARGB2sym);
  switch (form) {
  case tflc_form::variable:
    own.loc = x.loc;
    for (int32_t i = 0; i < 4; i++)
      s_movff(code, xv.byte(i), a.byte(i));
    code.add(okrCallCMATHKR(s_routine(r), node->line, node->file));
    for (int32_t i = 0; i < 4; i++)
      s_movff(code, a.byte(i), xv.byte(i));
    break;
  case tflc_form::fsr0:
    for (int32_t i = 0; i < 4; i++)
      s_movff(code, okr_sfr(i < 3 ? POSTINC0sym : INDF0sym), a.byte(i));
    for (int32_t i = 0; i < 4; i++)
      s_movff(code, yv.byte(i), b.byte(i));
    code.add(okrCallCMATHKR(s_routine(r), node->line, node->file));
    for (int32_t i = 3; i >= 0; i--)
      s_movff(code, a.byte(i), okr_sfr(i > 0 ? POSTDEC0sym : INDF0sym));
    break;
  case tflc_form::rom_constant: {
    uint32_t c = get_float_representation(node->right->data.expr.cnst.value.value.word);
    for (int32_t i = 0; i < 4; i++) {
      s_store_constant_byte(code, c, i);
      if (!grouped)
        s_read_rom_byte(code, i);
    }
    for (int32_t i = 0; grouped && i < 4; i++)
      s_read_rom_byte(code, i);
    s_call_and_write_rom(code, r);
    break;
  }
  case tflc_form::rom_variable:
    for (int32_t i = 0; i < 4; i++) {
      s_read_rom_byte(code, i);
      if (!grouped)
        s_movff(code, yv.byte(i), b.byte(i));
    }
    for (int32_t i = 0; grouped && i < 4; i++)
      s_movff(code, yv.byte(i), b.byte(i));
    s_call_and_write_rom(code, r);
    break;
  }
  own.ilist = code.list;
  return 0;
}

// The cell of a rule: the form its places make and its routine.
int tflc_cell(pcodell_t *node, okr_place x_at, okr_place y_at, tflc_routine r) {
  return s_float_assign(node, s_form(x_at, y_at), r);
}
