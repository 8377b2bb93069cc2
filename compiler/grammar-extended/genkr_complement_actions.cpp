// Pass-2 actions of the bitwise complements of 8- to 32-bit values: a byte
// complemented into W, a value complemented in the target its kid computed
// into (the pass-0 actions handed the target down), or copied complemented
// from where it lies into the target; and the three complements of which
// only the low byte is wanted (a 16-bit complement truncated to 8 bits).
#include "grammar-extended/genkr_complement.h"

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// Kid 0's code, then the complement of its `width`-byte value (lying `from`,
// walked as `walk` when behind a pointer) into the own target (lying `to`;
// W for the results in W).
int com_complement(pcodell_t *p, int32_t width, move_side to, move_side from, pointer_walk walk) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  operand dst = ga_operand(own, to), src = ga_operand(kid, from);
  src.walk = walk;
  own.ilist = reduce_join(kid.ilist, ga_complement(width, dst, src, p->line, p->file));
  return 0;
}

// Kid 0 computed its value into the own target: complemented there.
int com_in_place(pcodell_t *p, int32_t width, move_side target) {
  return com_complement(p, width, target, {target.place, move_form::computed});
}

// A 32-bit complement between variables, the target lying at `target` and
// kid 0 at `source`, with a BANKSEL before each byte of a banked side.
int com_complement32(pcodell_t *p, okr_place target, okr_place source) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = reduce_join(kid.ilist,
                          okrCom32(attrib_operand(own, target == okr_place::banked),
                                   attrib_operand(kid, source == okr_place::banked), p->line, p->file));
  return 0;
}

// ------------------------------------------------------------ 16 bits

// rv16stk_i: I_COM16(v16stk_i) (in place when the operand is the target slot)

// rv16stk_i: I_COM16(marg16)
// The argument is popped off the software stack, high byte first: FSR1
// ends two bytes lower, at the argument's first byte.
int com_popped_argument_into_frame(pcodell_t *p) {
  attrib_record &own = attrib_own();
  int32_t k = own.loc.offset;
  ocode *list = reduce_join(attrib_kid(0).ilist, objInst(ikr_SUBFSR(1, 1), p->line, p->file));
  insert_in_stk_analysis_lst(list, -1, 0, nullptr);
  list = objAppend(list, objInst(ikr_opWF(COMF, POSTDEC1sym, 0, 0), p->line, p->file));
  insert_in_stk_analysis_lst(list, -1, 0, nullptr);
  list = objAppend(list, objInst(ikr_MOVWF_idx(k + 1), p->line, p->file));
  list = objAppend(list, objInst(ikr_opWF(COMF, INDF1sym, 0, 0), p->line, p->file));
  own.ilist = objAppend(list, objInst(ikr_MOVWF_idx(k), p->line, p->file));
  return 0;
}

// A byte in W widened to 16 bits and complemented into the own frame slot:
// the low byte stored and complemented there, then the high byte's code.
static int s_widened_w(pcodell_t *p, ocode *high) {
  attrib_record &own = attrib_own();
  int32_t k = own.loc.offset;
  ocode *list = reduce_join(attrib_kid(0).ilist, objInst(ikr_MOVWF_idx(k), p->line, p->file));
  list = objAppend(list, objInst(ikr_opWF_idx(COMF, k, 1), p->line, p->file));
  own.ilist = objAppend(list, high);
  return 0;
}

// rv16stk_i: I_COM16(wregZE)
int com_zero_extended_w_into_frame(pcodell_t *p) {
  return s_widened_w(p, objInst(ikr_SETF_idx(attrib_own().loc.offset + 1), p->line, p->file));
}

// rv16stk_i: I_COM16(wregC)
// The high byte is the complement of the carry: 0xFF, bit 0 cleared when
// the carry is set (MOVWF, COMF and SETF leave the carry alone).
int com_carry_extended_w_into_frame(pcodell_t *p) {
  int32_t k = attrib_own().loc.offset;
  ocode *high = objInst(ikr_SETF_idx(k + 1), p->line, p->file);
  high = objAppend(high, okrBitTestSkip(false, okr_sfr(STATUSsym), 0, 2, p->line, p->file));
  high = objAppend(high, objInst(ikr_BCF_idx(k + 1, 0), p->line, p->file));
  return s_widened_w(p, high);
}

// rv16stk_i: I_COM16(I_C8TO16S(wreg))
// The high byte is the complement of the sign: 0x00, or 0xFF when bit 7 of
// W (still the byte before its complement) is clear.
int com_sign_extended_w_into_frame(pcodell_t *p) {
  int32_t k = attrib_own().loc.offset;
  ocode *high = objInst(ikr_CLRF_idx(k + 1), p->line, p->file);
  high = objAppend(high, okrBitTestSkip(true, okr_w(), 7, 2, p->line, p->file));
  high = objAppend(high, objInst(ikr_SETF_idx(k + 1), p->line, p->file));
  return s_widened_w(p, high);
}
