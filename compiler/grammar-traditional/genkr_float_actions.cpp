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

// The float of the frame slot at k into B, each byte by MOVLW k+i and
// MOVFF PLUSW2 (also at offset 0).
static void s_slot_to_b(code_list &code, int32_t k) {
  for (int32_t i = 0; i < 4; i++) {
    code.add(ikr_MOVLW((k + i) & 0xFF));
    code.add(okrMovFFX(1, okr_sfr(PLUSW2sym), okr_sfr(BARGB2sym, i), code.line, code.file));
  }
}

// The float of the frame slot at 0 into B through POSTINC2 and POSTDEC2,
// FSR2 stepped back to the frame base.
static void s_slot0_to_b(code_list &code) {
  for (int32_t i = 0; i < 4; i++)
    code.add(
        okrMovFFX(1, okr_sfr(i < 3 ? POSTINC2sym : POSTDEC2sym), okr_sfr(BARGB2sym, i), code.line, code.file));
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
  code.add(ikr_opWF(MOVF, POSTDEC2sym, 0, 1));
}

// The right operand into B: a frame slot by its reach, the constant 0.0
// of a test against zero; one at the access place is the B group itself.
static void s_into_b(code_list &code, const gt_where &b, const attrib_record &right) {
  if (b.place == okr_place::constant) {
    code.add(okrMovLiteralFloat(okr_sfr(BARGB2sym), 0x00000000u, code.line, code.file));
  } else if (b.place == okr_place::frame) {
    KR_ASSERT(b.reach != gt_reach::plain);
    if (b.reach == gt_reach::walk)
      s_slot0_to_b(code);
    else
      s_slot_to_b(code, gt_frame_offset(right));
  } else {
    KR_ASSERT(b.place == okr_place::access);
  }
}

// The kids' code in the row's order, the operands into A and B, the call
// and what the row does after it.
int tfl_float(pcodell_t *p, const tfl_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &left = attrib_kid(0);
  // A test against zero has no right operand.
  const bool zero = row.b.place == okr_place::constant;
  code_list code{p->line, p->file};
  if (row.a == tfl_a::loaded) {
    // A is loaded after the right operand's code, which may call the
    // library itself; 0.0 goes into B first.
    code.add(left.ilist);
    if (zero)
      s_into_b(code, row.b, left);
    else
      code.add(attrib_kid(1).ilist);
    code.add(okrMovFFX(4, gt_file(left), okr_sfr(AARGB2sym), p->line, p->file));
    if (!zero)
      s_into_b(code, row.b, attrib_kid(1));
  } else {
    // The code that leaves the left operand in A comes last.
    if (!zero)
      code.add(attrib_kid(1).ilist);
    code.add(left.ilist);
    s_into_b(code, row.b, zero ? left : attrib_kid(1));
  }
  code.add(okrCallCMATHKR(*row.routine, p->line, p->file));
  if (row.after == tfl_after::compare)
    code.add(ikr_XORLW(1));
  if (row.after == tfl_after::target)
    code.add(okrMovFFX(4, okr_sfr(AARGB2sym), gt_file(own), p->line, p->file));
  own.ilist = code.list;
  return 0;
}

// The four bytes of the node's float constant into A or B, each in its
// shortest store.
int tfl_float_constant(pcodell_t *p, symbol_t *reg) {
  attrib_own().ilist = okrMovLiteralFloat(okr_sfr(reg), p->data.expr.cnst.value.value.word, p->line, p->file);
  return 0;
}
