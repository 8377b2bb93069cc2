// Pass-2 actions of the bitwise complements of 8- to 32-bit values: a byte
// complemented into W, a value complemented in the target its kid computed
// into (the pass-0 actions handed the target down), or copied complemented
// from where it lies into the target; and the three complements of which
// only the low byte is wanted (a 16-bit complement truncated to 8 bits).
#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_bytes.h"
#include "translate/pcodell.h"

// A 32-bit value read through TBLPTR is walked forward, TBLPTR left on its
// last byte.
constexpr pointer_walk kOntoLast = pointer_walk::onto_last;

// Kid 0's code, then the complement of its `width`-byte value (lying `from`,
// walked as `walk` when behind a pointer) into the own target (lying `to`;
// W for the results in W).
static int s_complement(pcodell_t *p, int32_t width, at to, at from,
                        pointer_walk walk = pointer_walk::back) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  operand dst = ga_operand(own, to), src = ga_operand(kid, from);
  src.walk = walk;
  own.ilist = objAppend(kid.ilist, ga_complement(width, dst, src, p->line, p->file));
  return 0;
}

// Kid 0 computed its value into the own target: complemented there.
static int s_in_place(pcodell_t *p, int32_t width, at target) {
  return s_complement(p, width, target, at::computed);
}

// A 32-bit complement between variables, with a BANKSEL before each byte of
// a banked side.
static int s_complement32(pcodell_t *p, bool target_banked, bool source_banked) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  own.ilist = objAppend(kid.ilist, okrCom32(own.loc.sym, own.loc.offset, target_banked, kid.loc.sym,
                                            kid.loc.offset, source_banked, p->line, p->file));
  return 0;
}

// ------------------------------------------------------------ 8 bits

// wreg_Z: I_COM8(wreg)
int _action_2_rule_2974(pcodell_t *p) { return s_complement(p, 1, at::w, at::w); }
// wreg_Z: I_COM8(s8ram8)
int _action_2_rule_2975(pcodell_t *p) { return s_complement(p, 1, at::w, at::access); }
// wreg_Z: I_COM8(v8ram8)
int _action_2_rule_2976(pcodell_t *p) { return s_complement(p, 1, at::w, at::access); }
// wreg_Z: I_COM8(v8ram16)
int _action_2_rule_2977(pcodell_t *p) { return s_complement(p, 1, at::w, at::banked); }
// wreg_Z: I_COM8(v8stk_i)
int _action_2_rule_2978(pcodell_t *p) { return s_complement(p, 1, at::w, at::frame); }
// wreg_Z: I_COM8(rv8fsr0)
int _action_2_rule_2979(pcodell_t *p) { return s_complement(p, 1, at::w, at::fsr0); }
// wreg_Z: I_COM8(rv8tblptr)
int _action_2_rule_2980(pcodell_t *p) { return s_complement(p, 1, at::w, at::tblptr); }
// rv8ram8: I_COM8(rv8ram8)
int _action_2_rule_2981(pcodell_t *p) { return s_in_place(p, 1, at::access); }
// rv8ram16: I_COM8(rv8ram16)
int _action_2_rule_2982(pcodell_t *p) { return s_in_place(p, 1, at::banked); }

// ------------------------------------------------------------ 16 bits

// rv16ram8: I_COM16(rv16ram8)
int _action_2_rule_3521(pcodell_t *p) { return s_in_place(p, 2, at::access); }
// rv16ram16: I_COM16(rv16ram16)
int _action_2_rule_3522(pcodell_t *p) { return s_in_place(p, 2, at::banked); }
// wreg: I_C16TO8(I_COM16(v16ram8))
int _action_2_rule_3523(pcodell_t *p) { return s_complement(p, 1, at::w, at::access); }
// wreg: I_C16TO8(I_COM16(v16ram16))
int _action_2_rule_3524(pcodell_t *p) { return s_complement(p, 1, at::w, at::banked); }
// rv16stk_i: I_COM16(rv16stk_i)
int _action_2_rule_3525(pcodell_t *p) { return s_in_place(p, 2, at::frame); }
// rv16stk_i: I_COM16(v16stk_i) (in place when the operand is the target slot)
int _action_2_rule_3526(pcodell_t *p) { return s_complement(p, 2, at::frame, at::frame); }
// rv16stk_i: I_COM16(s16ram8)
int _action_2_rule_3527(pcodell_t *p) { return s_complement(p, 2, at::frame, at::access); }
// rv16stk_i: I_COM16(v16ram8)
int _action_2_rule_3528(pcodell_t *p) { return s_complement(p, 2, at::frame, at::access); }
// rv16stk_i: I_COM16(v16ram16)
int _action_2_rule_3529(pcodell_t *p) { return s_complement(p, 2, at::frame, at::banked); }

// rv16stk_i: I_COM16(marg16)
// The argument is popped off the software stack, high byte first: FSR1
// ends two bytes lower, at the argument's first byte.
int _action_2_rule_3530(pcodell_t *p) {
  attrib_record &own = attrib_own();
  int32_t k = own.loc.offset;
  ocode *list = objAppend(attrib_kid(0).ilist, objInst(ikr_SUBFSR(1, 1), p->line, p->file));
  insert_in_stk_analysis_lst(list, -1, 0, nullptr);
  list = objAppend(list, objInst(ikr_opWF(COMF, POSTDEC1sym, 0, 0), p->line, p->file));
  insert_in_stk_analysis_lst(list, -1, 0, nullptr);
  list = objAppend(list, objInst(ikr_MOVWF_idx(k + 1), p->line, p->file));
  list = objAppend(list, objInst(ikr_opWF(COMF, INDF1sym, 0, 0), p->line, p->file));
  own.ilist = objAppend(list, objInst(ikr_MOVWF_idx(k), p->line, p->file));
  return 0;
}

// rv16stk_i: I_COM16(rv16fsr0)
int _action_2_rule_3531(pcodell_t *p) { return s_complement(p, 2, at::frame, at::fsr0); }
// rv16stk_i: I_COM16(rv16tblptr)
int _action_2_rule_3532(pcodell_t *p) { return s_complement(p, 2, at::frame, at::tblptr); }

// A byte in W widened to 16 bits and complemented into the own frame slot:
// the low byte stored and complemented there, then the high byte's code.
static int s_widened_w(pcodell_t *p, ocode *high) {
  attrib_record &own = attrib_own();
  int32_t k = own.loc.offset;
  ocode *list = objAppend(attrib_kid(0).ilist, objInst(ikr_MOVWF_idx(k), p->line, p->file));
  list = objAppend(list, objInst(ikr_opWF_idx(COMF, k, 1), p->line, p->file));
  own.ilist = objAppend(list, high);
  return 0;
}

// rv16stk_i: I_COM16(wregZE)
int _action_2_rule_3533(pcodell_t *p) {
  return s_widened_w(p, objInst(ikr_SETF_idx(attrib_own().loc.offset + 1), p->line, p->file));
}

// rv16stk_i: I_COM16(wregC)
// The high byte is the complement of the carry: 0xFF, bit 0 cleared when
// the carry is set (MOVWF, COMF and SETF leave the carry alone).
int _action_2_rule_3534(pcodell_t *p) {
  int32_t k = attrib_own().loc.offset;
  ocode *high = objInst(ikr_SETF_idx(k + 1), p->line, p->file);
  high = objAppend(high, objBTFBCLiteral(STATUSsym, 0, 0, 0, 2, p->line, p->file));
  high = objAppend(high, objInst(ikr_BCF_idx(k + 1, 0), p->line, p->file));
  return s_widened_w(p, high);
}

// rv16stk_i: I_COM16(I_C8TO16S(wreg))
// The high byte is the complement of the sign: 0x00, or 0xFF when bit 7 of
// W (still the byte before its complement) is clear.
int _action_2_rule_3535(pcodell_t *p) {
  int32_t k = attrib_own().loc.offset;
  ocode *high = objInst(ikr_CLRF_idx(k + 1), p->line, p->file);
  high = objAppend(high, objBTFBSLiteral(WREGsym, 0, 0, 7, 2, p->line, p->file));
  high = objAppend(high, objInst(ikr_SETF_idx(k + 1), p->line, p->file));
  return s_widened_w(p, high);
}

// rv16ram8: I_COM16(v16stk_i)
int _action_2_rule_3536(pcodell_t *p) { return s_complement(p, 2, at::access, at::frame); }
// rv16ram16: I_COM16(v16stk_i)
int _action_2_rule_3537(pcodell_t *p) { return s_complement(p, 2, at::banked, at::frame); }
// wreg: I_C16TO8(I_COM16(v16stk_i))
int _action_2_rule_3538(pcodell_t *p) { return s_complement(p, 1, at::w, at::frame); }

// ------------------------------------------------------------ 24 and 32 bits

// rv24ram8: I_COM24(rv24ram8)
int _action_2_rule_3595(pcodell_t *p) { return s_in_place(p, 3, at::access); }
// rv24ram16: I_COM24(rv24ram16)
int _action_2_rule_3596(pcodell_t *p) { return s_in_place(p, 3, at::banked); }
// rv32ram8: I_COM32(rv32ram8)
int _action_2_rule_3658(pcodell_t *p) { return s_in_place(p, 4, at::access); }
// rv32ram16: I_COM32(rv32ram16)
int _action_2_rule_3659(pcodell_t *p) { return s_in_place(p, 4, at::banked); }
// rv32ram16: I_COM32(v32ram16)
int _action_2_rule_3660(pcodell_t *p) { return s_complement32(p, true, true); }
// rv32ram16: I_COM32(v32ram8)
int _action_2_rule_3661(pcodell_t *p) { return s_complement32(p, true, false); }
// rv32ram8: I_COM32(v32ram16)
int _action_2_rule_3662(pcodell_t *p) { return s_complement32(p, false, true); }
// rv32ram8: I_COM32(v32ram8)
int _action_2_rule_3663(pcodell_t *p) { return s_complement32(p, false, false); }
// rv32ram8: I_COM32(rv32tblptr)
int _action_2_rule_3664(pcodell_t *p) { return s_complement(p, 4, at::access, at::tblptr, kOntoLast); }
// rv32ram16: I_COM32(rv32tblptr)
int _action_2_rule_3665(pcodell_t *p) { return s_complement(p, 4, at::banked, at::tblptr, kOntoLast); }
