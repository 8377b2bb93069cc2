// Pass-2 actions of the traditional grammar's float constants, arithmetic,
// compares and zero tests. The core has no float instructions: the left
// operand goes into the math library's A float (four bytes from
// __AARGB2), the right operand into B (from __BARGB2), and a routine leaves
// A op B in A, or answers a compare with 1 in W when the relation holds,
// which XORLW 1 turns into STATUS.Z. No rule swaps the operands.
#include "grammar-traditional/genkr_float.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

// How a rule's operands reach A and B.
enum class float_form : uint8_t {
  ram_b,    // left in RAM (kid 0's location), right already in B
  a_slot,   // left already in A, right in the frame slot at k
  a_slot0,  // left already in A, right in the frame slot at 0
  ram_slot, // left in RAM, right in the frame slot at k
  zero_a,   // one operand already in A, tested against 0.0
  zero_ram, // one operand in RAM, tested against 0.0
};

// What follows the call.
enum class float_after : uint8_t {
  none,    // the result stays in A
  target,  // the result is also copied into the own target T
  compare, // XORLW 1: Z set when the routine answered 1
};

struct float_row {
  int rule;
  float_form form;
  symbol_t **routine;
  float_after after;
};

const float_row kFloatRows[] = {
    {1593, float_form::ram_b, &FPS32sym, float_after::none},
    {1594, float_form::ram_b, &FPA32sym, float_after::none},
    {1595, float_form::ram_b, &FPM32sym, float_after::none},
    {1596, float_form::a_slot, &FPM32sym, float_after::none},
    {1597, float_form::ram_b, &FPD32sym, float_after::none},
    {1598, float_form::ram_b, &FPD32sym, float_after::target},
    {1599, float_form::ram_slot, &FPD32sym, float_after::target},
    {1600, float_form::ram_slot, &FPD32sym, float_after::target},
    {1601, float_form::a_slot, &FPD32sym, float_after::target},
    {1602, float_form::a_slot0, &FPD32sym, float_after::target},
    {1603, float_form::ram_b, &TALTB32sym, float_after::compare},
    {1604, float_form::ram_b, &TAGTB32sym, float_after::compare},
    {1605, float_form::ram_b, &TAEQB32sym, float_after::compare},
    {1606, float_form::zero_a, &TAEQB32sym, float_after::compare},
    {1607, float_form::zero_ram, &TAEQB32sym, float_after::compare},
};

} // namespace

// The float of the frame slot at k into B, each byte by MOVLW k+i and
// MOVFF PLUSW2 (also at offset 0).
static void s_slot_to_b(code_list &code, int32_t k) {
  for (int32_t i = 0; i < 4; i++) {
    code.add(ikr_MOVLW((k + i) & 0xFF));
    code.add(okrMovFFX(1, PLUSW2sym, 0, BARGB2sym, i, code.line, code.file));
  }
}

// The float of the frame slot at 0 into B through POSTINC2 and POSTDEC2,
// FSR2 stepped back to the frame base.
static void s_slot0_to_b(code_list &code) {
  for (int32_t i = 0; i < 4; i++)
    code.add(okrMovFFX(1, i < 3 ? POSTINC2sym : POSTDEC2sym, 0, BARGB2sym, i, code.line, code.file));
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
}

// The kids' code in the row's order, the operands into A and B, the call
// and what the row does after it.
int tfl_float(pcodell_t *p, int rule) {
  const float_row &row = gt_row(kFloatRows, rule);
  attrib_record &own = attrib_own();
  const attrib_record &left = attrib_kid(0);
  code_list code{p->line, p->file};
  switch (row.form) {
  case float_form::ram_b:
  case float_form::ram_slot:
    // A is loaded after the right operand's code, which may call the
    // library itself.
    code.add(left.ilist);
    code.add(attrib_kid(1).ilist);
    code.add(okrMovFFX(4, left.loc.sym, left.loc.offset, AARGB2sym, 0, p->line, p->file));
    if (row.form == float_form::ram_slot)
      s_slot_to_b(code, gt_frame_offset(attrib_kid(1)));
    break;
  case float_form::a_slot:
  case float_form::a_slot0:
    // The code that leaves the left operand in A comes last.
    code.add(attrib_kid(1).ilist);
    code.add(left.ilist);
    if (row.form == float_form::a_slot)
      s_slot_to_b(code, gt_frame_offset(attrib_kid(1)));
    else
      s_slot0_to_b(code);
    break;
  case float_form::zero_a:
  case float_form::zero_ram:
    code.add(left.ilist);
    code.add(okrMovLiteralFloat(BARGB2sym, 0, 0, 0x00000000u, p->line, p->file));
    if (row.form == float_form::zero_ram)
      code.add(okrMovFFX(4, left.loc.sym, left.loc.offset, AARGB2sym, 0, p->line, p->file));
    break;
  }
  code.add(okrCallCMATHKR(*row.routine, p->line, p->file));
  if (row.after == float_after::compare)
    code.add(ikr_XORLW(1));
  if (row.after == float_after::target)
    code.add(okrMovFFX(4, AARGB2sym, 0, own.loc.sym, own.loc.offset, p->line, p->file));
  own.ilist = code.list;
  return 0;
}

// The four bytes of the node's float constant into A or B, each in its
// shortest store.
int tfl_float_constant(pcodell_t *p, symbol_t *reg) {
  attrib_own().ilist = okrMovLiteralFloat(reg, 0, 0, p->data.expr.cnst.value.value.word, p->line, p->file);
  return 0;
}
