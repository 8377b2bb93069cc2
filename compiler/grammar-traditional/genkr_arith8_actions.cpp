// Pass-2 actions of the traditional grammar's 8-bit arithmetic with a frame
// slot: W combined with a slot (the slot pushed on the software stack when
// its MOVLW would destroy W), the identities and one-instruction forms with
// a constant, division and remainder through the math library (with the
// signed remainder's sign fix-up on the divisor's bit 7), and the
// increments and decrements of a slot.
#include "grammar-traditional/genkr_arith8.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// W combined with a frame byte, the result in W (or the product in PRODL).
int ta8_with_w(pcodell_t *p, const ta8_w_row &row) {
  const attrib_record &slot = attrib_kid(row.slot_kid);
  code_list code{p->line, p->file};
  code.add(slot.ilist);
  symbol_t *reg = INDF2sym;
  if (!gt_at_base(row.slot)) {
    // The slot's MOVLW would destroy W: the byte goes onto the software
    // stack before W is computed and is read back through INDF1.
    code.add(
        okrMovFFX(1, okr_sfr(gt_indexed(code, gt_frame_offset(slot))), okr_sfr(POSTINC1sym), p->line, p->file));
    code.add(attrib_kid(1 - row.slot_kid).ilist);
    code.add(ikr_opWF(MOVF, POSTDEC1sym, 0, 1));
    reg = INDF1sym;
  } else {
    code.add(attrib_kid(1 - row.slot_kid).ilist);
  }
  switch (row.op) {
  case ta8_op::cop:
    code.add(okrcopWF(p->data.expr.cop, okr_file(reg, 0, false), 0, p->line, p->file));
    break;
  case ta8_op::w_minus:
    code.add(ikr_BSF(STATUSsym, 0, 0));
    code.add(ikr_opWF(SUBFWB, reg, 0, 0));
    break;
  case ta8_op::minus_w:
    code.add(ikr_opWF(SUBWF, reg, 0, 0));
    break;
  case ta8_op::mul:
    code.add(ikr_MULWF(reg, 0));
    break;
  }
  attrib_own().ilist = code.list;
  return 0;
}

// An identity or a one-instruction form with a constant. The rule serves
// one operator and one constant only; any other tree reaching it is an
// internal error, since the code would ignore the constant.
int ta8_with_constant(pcodell_t *p, const ta8_constant_row &row) {
  pcodell_t *leaf = row.constant_first ? LEFT_CHILD(p) : RIGHT_CHILD(p);
  KR_ASSERT(leaf->opcode == I_CNST8);
  KR_ASSERT((leaf->data.expr.cnst.value.value.int8 & 0xFF) == row.constant);
  KR_ASSERT(row.cop == kNodeOperator || p->data.expr.cop == static_cast<uint32_t>(row.cop));
  attrib_record &own = attrib_own();
  const attrib_record &slot = attrib_kid(0);
  if (row.ins == NOP) {
    own.ilist = slot.ilist;
    if (!gt_at_base(row.slot))
      gt_set_frame_offset(own, gt_frame_offset(slot));
    return 0;
  }
  code_list code{p->line, p->file};
  code.add(slot.ilist);
  symbol_t *reg = gt_at_base(row.slot) ? INDF2sym : gt_indexed(code, gt_frame_offset(slot));
  code.add(ikr_opWF(row.ins, reg, 0, 0));
  if (row.negate_w)
    code.add(ikr_NEGF(WREGsym, 0));
  own.ilist = code.list;
  return 0;
}

// A remainder by 1 (signed also by -1): the constant 0, the operand's code
// kept.
int ta8_remainder_by_one(pcodell_t *p, bool is_signed) {
  pcodell_t *leaf = RIGHT_CHILD(p);
  uint32_t divisor = leaf->data.expr.cnst.value.value.int8 & 0xFF;
  KR_ASSERT(leaf->opcode == I_CNST8);
  KR_ASSERT(divisor == 1 || (is_signed && divisor == 0xFF));
  attrib_record &own = attrib_own();
  own.ilist = attrib_kid(0).ilist;
  own.icnst = 0;
  return 0;
}

// The register that holds the byte of `kid` lying at `where` (after MOVLW
// for an indexed slot, and the table read unless the kid's code did it).
static okr_operand s_byte_register(code_list &code, const gt_where &where, const attrib_record &kid,
                                   ta8_table table) {
  switch (where.place) {
  case okr_place::access:
  case okr_place::banked:
    return gt_file(kid);
  case okr_place::frame:
    if (where.reach == gt_reach::walk)
      return okr_sfr(INDF2sym);
    KR_ASSERT(where.reach == gt_reach::indexed);
    return okr_sfr(gt_indexed(code, gt_frame_offset(kid)));
  case okr_place::fsr0:
    return okr_sfr(INDF0sym);
  case okr_place::tblptr:
    if (table == ta8_table::read)
      code.add(ikr_TBLRD());
    return okr_sfr(TABLATsym);
  default:
    KR_ASSERT(!"an operand in memory");
    return okr_sfr(nullptr);
  }
}

// MOVFF of the byte of `kid` lying at `where` into the library register.
static void s_move_in(code_list &code, const gt_where &where, const attrib_record &kid, symbol_t *reg,
                      ta8_table table = ta8_table::read) {
  okr_operand from = s_byte_register(code, where, kid, table);
  code.add(okrMovFFX(1, from, okr_sfr(reg), code.line, code.file));
}

// A division or unsigned remainder through the library: the kid that is
// moved joins first, the kid that loaded its register last; the quotient
// stays in __AARGB0, the remainder in __REMB0.
int ta8_divide(pcodell_t *p, const ta8_divide_row &row) {
  const attrib_record &moved = attrib_kid(row.moved_kid);
  code_list code{p->line, p->file};
  code.add(moved.ilist);
  code.add(attrib_kid(1 - row.moved_kid).ilist);
  s_move_in(code, row.where, moved, row.moved_kid == 0 ? AARGB0sym : BARGB0sym);
  code.add(okrCallCMATHKR(row.is_signed ? FXD0808Ssym : FXD0808Usym, p->line, p->file));
  attrib_own().ilist = code.list;
  return 0;
}

// A signed remainder by a variable: the library leaves the remainder of the
// magnitudes with the quotient's sign in __REMB0, which is negated when
// the divisor is negative; its bit 7 is tested where the divisor still lies
// after the call.
int ta8_signed_remainder(pcodell_t *p, const ta8_remainder_row &row) {
  const attrib_record &dividend = attrib_kid(0), &divisor = attrib_kid(1);
  code_list code{p->line, p->file};
  if (row.dividend_loaded) {
    code.add(divisor.ilist);
    code.add(dividend.ilist);
  } else {
    code.add(dividend.ilist);
    code.add(divisor.ilist);
    s_move_in(code, row.dividend, dividend, AARGB0sym);
  }
  s_move_in(code, row.divisor, divisor, BARGB0sym, row.table);
  code.add(okrCallCMATHKR(FXD0808Ssym, p->line, p->file));
  // The sign bit is tested where the divisor still lies; one in program
  // memory went through TABLAT, which the call keeps.
  bool banked = row.divisor.place == okr_place::banked;
  if (banked)
    code.add(okrBanksel(gt_banked(divisor), p->line, p->file));
  okr_operand sign = banked ? gt_banked(divisor) : s_byte_register(code, row.divisor, divisor, ta8_table::loaded);
  code.add(okrBitTestSkip(false, sign, 7, 2, p->line, p->file));
  code.add(ikr_NEGF(REMB0sym, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// A signed remainder by a constant: the divisor stored into __BARGB0 and,
// for a negative one, the remainder always negated.
int ta8_signed_remainder_by_constant(pcodell_t *p, bool negative) {
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  int32_t divisor = RIGHT_CHILD(p)->data.expr.cnst.value.value.int8 & 0xFF;
  code.add(okrStoreLiteralF(okr_file(BARGB0sym, 0, false), okr_literal(divisor), p->line, p->file));
  code.add(okrCallCMATHKR(FXD0808Ssym, p->line, p->file));
  if (negative)
    code.add(ikr_NEGF(REMB0sym, 0));
  attrib_own().ilist = code.list;
  return 0;
}

// An increment or decrement of a frame slot in place; a post-step whose
// value is used leaves the old value in W (through PRODL when the slot
// needs its MOVLW).
int ta8_step(pcodell_t *p, const ta8_step_row &row) {
  attrib_record &own = attrib_own();
  const attrib_record &slot = attrib_kid(0);
  InstType ins = row.decrement ? DECF : INCF;
  code_list code{p->line, p->file};
  code.add(slot.ilist);
  if (gt_at_base(row.slot)) {
    if (row.result == ta8_step_result::old_in_w)
      code.add(ikr_opWF(MOVF, INDF2sym, 0, 0));
    code.add(ikr_opWF(ins, INDF2sym, 0, 1));
  } else {
    symbol_t *reg = gt_indexed(code, gt_frame_offset(slot));
    if (row.result == ta8_step_result::old_in_w)
      code.add(okrMovFFX(1, okr_sfr(reg), okr_sfr(PRODLsym), p->line, p->file));
    code.add(ikr_opWF(ins, reg, 0, 1));
    if (row.result == ta8_step_result::old_in_w)
      code.add(ikr_opWF(MOVF, PRODLsym, 0, 0));
    if (row.result == ta8_step_result::slot)
      gt_set_frame_offset(own, gt_frame_offset(slot));
  }
  own.ilist = code.list;
  return 0;
}
