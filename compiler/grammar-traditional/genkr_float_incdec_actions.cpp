// Pass-2 actions of ++ and -- on float lvalues in the traditional grammar.
// Every form copies the float into the math library's A float, loads 1.0
// into B, calls FPA32 (increment) or FPS32 (decrement), which leaves the
// new value in A, and writes A back. A pre form leaves the new value in A
// for its parent; a post form whose value is used leaves the old value in
// the target T its parent handed down. When T is A itself the old value is
// parked in B (or, through FSR0, the new value) so that both survive.
#include "grammar-traditional/genkr_float_incdec.h"

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// MOVFF from -> to.
static void s_movff(code_list &code, const okr_operand &from, const okr_operand &to) {
  code.add(okrMovFFX(1, from, to, code.line, code.file));
}

// B := 1.0, then A + B or A - B by the library.
static void s_step_a(code_list &code, tfli_dir direction) {
  code.add(okrMovLiteralFloat(okr_sfr(BARGB2sym), 0x3F800000u, code.line, code.file));
  code.add(okrCallCMATHKR(direction == tfli_dir::up ? FPA32sym : FPS32sym, code.line, code.file));
}

// The float at FSR0 into A: POSTINC0 for bytes 0 to 2, INDF0 for byte 3
// (FSR0 ends on byte 3).
static void s_fsr0_to_a(code_list &code) {
  for (int32_t i = 0; i < 4; i++)
    s_movff(code, okr_sfr(i < 3 ? POSTINC0sym : INDF0sym), okr_sfr(AARGB2sym, i));
}

// The float of the frame slot at k into A: MOVLW k, then W stepped by
// INCF WREG, W for each further byte.
static void s_slot_to_a_stepped(code_list &code, int32_t k) {
  code.add(ikr_MOVLW(k & 0xFF));
  for (int32_t i = 0; i < 4; i++) {
    if (i > 0)
      code.add(ikr_opWF(INCF, WREGsym, 0, 0));
    s_movff(code, okr_sfr(PLUSW2sym), okr_sfr(AARGB2sym, i));
  }
}

// The float of the frame slot at 0 into A: bytes 0 and 1 through POSTINC2
// and POSTDEC2 (FSR2 back at the frame base), bytes 2 and 3 at W = 2, 3.
static void s_slot0_to_a(code_list &code) {
  s_movff(code, okr_sfr(POSTINC2sym), okr_sfr(AARGB2sym));
  s_movff(code, okr_sfr(POSTDEC2sym), okr_sfr(AARGB2sym, 1));
  code.add(ikr_MOVLW(2));
  s_movff(code, okr_sfr(PLUSW2sym), okr_sfr(AARGB2sym, 2));
  code.add(ikr_opWF(INCF, WREGsym, 0, 0));
  s_movff(code, okr_sfr(PLUSW2sym), okr_sfr(AARGB2sym, 3));
}

// The old value of the slot at k into T and the new value (A) into the
// slot, from byte 3 down and back up; when T is A the old bytes are parked
// in B and moved into A at the end.
static void s_slot_swap(code_list &code, int32_t k, const okr_operand &target) {
  okr_operand slot = okr_sfr(PLUSW2sym);
  code.add(ikr_MOVLW((k + 3) & 0xFF));
  if (target.sym == AARGB2sym) {
    for (int32_t j = 3; j >= 0; j--) {
      s_movff(code, slot, okr_sfr(BARGB2sym, j));
      s_movff(code, okr_sfr(AARGB2sym, j), slot);
      if (j > 0)
        code.add(ikr_opWF(DECF, WREGsym, 0, 0));
    }
    code.add(okrMovFFX(4, okr_sfr(BARGB2sym), okr_sfr(AARGB2sym), code.line, code.file));
    return;
  }
  for (int32_t j = 3; j >= 0; j--) {
    s_movff(code, slot, target.byte(j));
    if (j > 0)
      code.add(ikr_opWF(DECF, WREGsym, 0, 0));
  }
  for (int32_t i = 0; i < 4; i++) {
    if (i > 0)
      code.add(ikr_opWF(INCF, WREGsym, 0, 0));
    s_movff(code, okr_sfr(AARGB2sym, i), slot);
  }
}

// Kid 0's code, then the row's form.
int tfli_float_step(pcodell_t *p, const tfli_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  okr_operand x = gt_file(kid), target = gt_file(own);
  int32_t k = gt_frame_offset(kid);
  code_list code{p->line, p->file};
  code.add(kid.ilist);
  switch (row.form) {
  case tfli_form::p1:
    code.add(okrMovFFX(4, x, okr_sfr(AARGB2sym), p->line, p->file));
    s_step_a(code, row.direction);
    code.add(okrMovFFX(4, okr_sfr(AARGB2sym), x, p->line, p->file));
    break;
  case tfli_form::p2:
    s_fsr0_to_a(code);
    s_step_a(code, row.direction);
    for (int32_t j = 3; j >= 0; j--)
      s_movff(code, okr_sfr(AARGB2sym, j), okr_sfr(POSTDEC0sym));
    break;
  case tfli_form::p3:
    code.add(row.direction == tfli_dir::up ? okrPreIncROMFloat(p->line, p->file)
                                           : okrPreDecROMFloat(p->line, p->file));
    break;
  case tfli_form::s1:
    for (int32_t i = 0; i < 4; i++) {
      code.add(ikr_MOVLW((k + i) & 0xFF));
      s_movff(code, okr_sfr(PLUSW2sym), okr_sfr(AARGB2sym, i));
    }
    s_step_a(code, row.direction);
    code.add(ikr_MOVLW((k + 3) & 0xFF));
    for (int32_t j = 3; j >= 0; j--) {
      s_movff(code, okr_sfr(AARGB2sym, j), okr_sfr(PLUSW2sym));
      if (j > 0)
        code.add(ikr_opWF(DECF, WREGsym, 0, 0));
    }
    break;
  case tfli_form::s2:
    s_slot_to_a_stepped(code, k);
    s_step_a(code, row.direction);
    code.add(ikr_MOVLW(k & 0xFF));
    for (int32_t i = 0; i < 4; i++) {
      if (i > 0)
        code.add(ikr_opWF(INCF, WREGsym, 0, 0));
      s_movff(code, okr_sfr(AARGB2sym, i), okr_sfr(PLUSW2sym));
    }
    break;
  case tfli_form::s3:
  case tfli_form::s4:
    if (row.form == tfli_form::s3)
      code.add(okrMovFFX(2, okr_sfr(FSR2Lsym), okr_sfr(FSR0Lsym), p->line, p->file));
    s_fsr0_to_a(code);
    s_step_a(code, row.direction);
    for (int32_t j = 3; j >= 1; j--)
      s_movff(code, okr_sfr(AARGB2sym, j), okr_sfr(POSTDEC0sym));
    s_movff(code, okr_sfr(AARGB2sym), okr_sfr(INDF0sym));
    break;
  case tfli_form::s5:
    s_slot0_to_a(code);
    s_step_a(code, row.direction);
    s_movff(code, okr_sfr(AARGB2sym), okr_sfr(POSTINC2sym));
    s_movff(code, okr_sfr(AARGB2sym, 1), okr_sfr(POSTDEC2sym));
    code.add(ikr_MOVLW(2));
    s_movff(code, okr_sfr(AARGB2sym, 2), okr_sfr(PLUSW2sym));
    code.add(ikr_opWF(INCF, WREGsym, 0, 0));
    s_movff(code, okr_sfr(AARGB2sym, 3), okr_sfr(PLUSW2sym));
    break;
  case tfli_form::v1:
    code.add(okrMovFFX(4, x, okr_sfr(AARGB2sym), p->line, p->file));
    s_step_a(code, row.direction);
    if (target.sym == AARGB2sym) {
      code.add(okrMovFFX(4, x, okr_sfr(BARGB2sym), p->line, p->file));
      code.add(okrMovFFX(4, okr_sfr(AARGB2sym), x, p->line, p->file));
      code.add(okrMovFFX(4, okr_sfr(BARGB2sym), okr_sfr(AARGB2sym), p->line, p->file));
    } else {
      code.add(okrMovFFX(4, x, target, p->line, p->file));
      code.add(okrMovFFX(4, okr_sfr(AARGB2sym), x, p->line, p->file));
    }
    break;
  case tfli_form::v2: {
    code.add(okrBanksel(gt_banked(own), p->line, p->file));
    s_fsr0_to_a(code);
    s_step_a(code, row.direction);
    // The new value is kept in B while A receives the old one.
    symbol_t *fresh = AARGB2sym;
    if (target.sym == AARGB2sym) {
      code.add(okrMovFFX(4, okr_sfr(AARGB2sym), okr_sfr(BARGB2sym), p->line, p->file));
      fresh = BARGB2sym;
    }
    for (int32_t j = 3; j >= 1; j--)
      s_movff(code, okr_sfr(POSTDEC0sym), target.byte(j));
    s_movff(code, okr_sfr(INDF0sym), target);
    for (int32_t i = 0; i < 4; i++)
      s_movff(code, okr_sfr(fresh, i), okr_sfr(i < 3 ? POSTINC0sym : INDF0sym));
    break;
  }
  case tfli_form::v3:
    s_slot_to_a_stepped(code, k);
    s_step_a(code, row.direction);
    s_slot_swap(code, k, target);
    break;
  case tfli_form::v4:
    s_slot0_to_a(code);
    s_step_a(code, row.direction);
    s_slot_swap(code, 0, target);
    break;
  case tfli_form::v5:
    code.add(row.direction == tfli_dir::up ? okrPstIncROMFloat(target, p->line, p->file)
                                           : okrPstDecROMFloat(target, p->line, p->file));
    break;
  }
  own.ilist = code.list;
  return 0;
}
