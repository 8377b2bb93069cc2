// Pass-0 and pass-2 actions of the traditional grammar's 16-bit shifts and
// complements that the extended grammar does not share: 1 << W through the
// math library's pow2x16, a left shift of a result variable by a constant
// with a loop over the whole count, the shifts of a result variable by the
// constants 8 to 16, the shift-assign of the frame word at offset 0 by a
// byte (a loop over the whole count, so 16 to 255 give 0), and complements
// of a frame word into a result variable or, its low byte only, into W.
// Right shifts are logical: zeros enter at the top.
//
// The shifts by 8 to 16 are one table by count (genkr_shift16.recipes),
// written for the left shift and mirrored into the right one (the bytes
// swapped, each rotate turned the other way, the masks' bits reversed); the
// target's bank is the one parameter that tells the access rules from the
// banked ones.
#include <cstdint>
#include <string>

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr8.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "codegen/recipe.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "grammar-traditional/genkr_shift16_recipes.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// The recipe emitter of the 16-bit shifts, compiled into the extended
// grammar's namespace in this build.
namespace grammar_extended {
#include "grammar-extended/genkr_shift16.h"
} // namespace grammar_extended

namespace {

// One rule of the shifts by 8 to 16: its direction, count and whether its
// result variable needs its bank.
struct byte_shift_row {
  int rule;
  bool left;
  uint8_t n;
  bool banked;
};

constexpr byte_shift_row kByteShiftRows[] = {
    {3216, true, 8, false},  {3217, true, 8, true},    {3222, true, 9, false},  {3223, true, 9, true},
    {3227, true, 10, true},  {3230, true, 11, false},  {3231, true, 11, true},  {3236, true, 12, false},
    {3237, true, 12, true},  {3242, true, 13, false},  {3243, true, 13, true},  {3248, true, 14, false},
    {3249, true, 14, true},  {3254, true, 15, false},  {3255, true, 15, true},  {3260, true, 16, false},
    {3261, true, 16, true},  {3277, false, 8, false},  {3278, false, 8, true},  {3281, false, 9, false},
    {3282, false, 9, true},  {3285, false, 10, false}, {3286, false, 10, true}, {3289, false, 11, false},
    {3290, false, 11, true}, {3295, false, 12, false}, {3296, false, 12, true}, {3301, false, 13, false},
    {3302, false, 13, true}, {3307, false, 14, false}, {3308, false, 14, true}, {3313, false, 15, false},
    {3314, false, 15, true},
};

} // namespace

// The shift of rule `rule` of the result variable t (own location) by its
// constant count, checked first.
static int s_byte_shift(pcodell_t *p, int rule) {
  const byte_shift_row *row = nullptr;
  for (const byte_shift_row &r : kByteShiftRows)
    if (r.rule == rule)
      row = &r;
  KR_ASSERT(row != nullptr);
  uint32_t n = static_cast<uint8_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8);
  if (n != row->n) {
    std::string text = "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8==" + std::to_string(row->n);
    _assert(text.c_str(), "genkr-shift16", static_cast<unsigned>(p->line));
  }
  attrib_record &own = attrib_own();
  grammar_extended::s16_operands ops;
  grammar_extended::s16_set_dst_file(ops, own.loc.sym, own.loc.offset, row->banked);
  grammar_extended::s16_set_in_place(ops);
  own.ilist = objAppend(attrib_kid(0).ilist,
                        grammar_extended::s16_emit(gt_byte_shifts[row->n], !row->left, ops, p->line, p->file));
  return 0;
}

// 1 << W: the count's code, then pow2x16, which leaves 2 to the power W in
// PRODH:PRODL.
static int s_power_of_two(pcodell_t *p) {
  if (LEFT_CHILD(p)->data.expr.cnst.value.value.int16 != 1)
    _assert("LEFT_CHILD(p)->data.expr.cnst.value.value.int16 == 1", "genkr-shift16",
            static_cast<unsigned>(p->line));
  attrib_own().ilist = objAppend(attrib_kid(0).ilist, okrCallCMATHKR(pow2x16sym, p->line, p->file));
  return 0;
}

// t << n by a loop of n one-bit steps, n kid 1's integer constant (its low
// byte goes to W; 16 to 255 leave 0). A count of 0 emits no loop: MOVLW 0
// would run it 256 times and clear the value.
static int s_shift_loop(pcodell_t *p) {
  attrib_record &own = attrib_own();
  const attrib_record &k1 = attrib_kid(1);
  code_list code{p->line, p->file, objAppend(attrib_kid(0).ilist, k1.ilist)};
  if (k1.icnst != 0) {
    symbol_t *t = own.loc.sym;
    int32_t o = own.loc.offset;
    code.add(ikr_MOVLW(k1.icnst & 0xFF));
    code.add(ikr_BCF(STATUSsym, 0, 0));
    code.add(ikr_opWF(RLCF, t, o, 1));
    code.add(ikr_opWF(RLCF, t, o + 1, 1));
    code.add(ikr_opWF(DECF, WREGsym, 0, 0));
    code.add(objBNZLiteral(-4, p->line, p->file));
  }
  own.ilist = code.list;
  return 0;
}

// The frame word at offset 0 shifted left in place by a byte count, in an
// access-RAM byte (v8ram8) or a frame slot: BZ past the loop for 0, then
// each step walks FSR2 to the high byte and back.
static int s_frame_word_by_byte(pcodell_t *p, bool count_in_frame) {
  attrib_record &own = attrib_own();
  const attrib_record &k1 = attrib_kid(1);
  code_list code{p->line, p->file, objAppend(attrib_kid(0).ilist, k1.ilist)};
  if (count_in_frame) {
    code.add(ikr_opWF(MOVF, gt_indexed(code, gt_frame_offset(k1)), 0, 0));
  } else {
    code.add(ikr_opWF(MOVF, k1.loc.sym, k1.loc.offset, 0));
  }
  code.add(objBZLiteral(6, p->line, p->file));
  code.add(ikr_BCF(STATUSsym, 0, 0));
  code.add(ikr_opWF(RLCF, POSTINC2sym, 0, 1));
  code.add(ikr_opWF(RLCF, POSTDEC2sym, 0, 1));
  code.add(ikr_opWF(DECF, WREGsym, 0, 1));
  code.add(objBNZLiteral(-4, p->line, p->file));
  own.ilist = code.list;
  gt_set_frame_offset(own, 0);
  return 0;
}

// ~(frame word at kid 0's offset) into the result variable t (after its
// bank selection when `banked`), or, with `into_w`, its low byte only into
// W.
static int s_complement(pcodell_t *p, bool into_w, bool banked) {
  attrib_record &own = attrib_own();
  const attrib_record &k0 = attrib_kid(0);
  int32_t k = gt_frame_offset(k0) & 0xFF;
  code_list code{p->line, p->file, k0.ilist};
  if (into_w) {
    code.add(okrComplementStack8(k, p->line, p->file));
  } else {
    if (banked)
      code.add(okrBanksel(own.loc.sym, own.loc.offset, p->line, p->file));
    code.add(
        okrComplementStack16(okr_frame(k), okr_location(own.loc.sym, own.loc.offset, banked), p->line, p->file));
  }
  own.ilist = code.list;
  return 0;
}

// rv16ram8: I_SHL16(rv16ram8,icnst): the target handed to kid 0.
int _action_0_rule_3215(pcodell_t *) {
  attrib_kid(0).loc = attrib_own().loc;
  return 0;
}

// prod: I_SHL16(I_CNST16,wreg)
int _action_2_rule_3206(pcodell_t *p) { return s_power_of_two(p); }
// rv16ram8: I_SHL16(rv16ram8,icnst)
int _action_2_rule_3215(pcodell_t *p) { return s_shift_loop(p); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3216(pcodell_t *p) { return s_byte_shift(p, 3216); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3217(pcodell_t *p) { return s_byte_shift(p, 3217); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3222(pcodell_t *p) { return s_byte_shift(p, 3222); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3223(pcodell_t *p) { return s_byte_shift(p, 3223); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3227(pcodell_t *p) { return s_byte_shift(p, 3227); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3230(pcodell_t *p) { return s_byte_shift(p, 3230); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3231(pcodell_t *p) { return s_byte_shift(p, 3231); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3236(pcodell_t *p) { return s_byte_shift(p, 3236); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3237(pcodell_t *p) { return s_byte_shift(p, 3237); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3242(pcodell_t *p) { return s_byte_shift(p, 3242); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3243(pcodell_t *p) { return s_byte_shift(p, 3243); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3248(pcodell_t *p) { return s_byte_shift(p, 3248); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3249(pcodell_t *p) { return s_byte_shift(p, 3249); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3254(pcodell_t *p) { return s_byte_shift(p, 3254); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3255(pcodell_t *p) { return s_byte_shift(p, 3255); }
// rv16ram8: I_SHL16(rv16ram8,I_CNST8)
int _action_2_rule_3260(pcodell_t *p) { return s_byte_shift(p, 3260); }
// rv16ram16: I_SHL16(rv16ram16,I_CNST8)
int _action_2_rule_3261(pcodell_t *p) { return s_byte_shift(p, 3261); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3277(pcodell_t *p) { return s_byte_shift(p, 3277); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3278(pcodell_t *p) { return s_byte_shift(p, 3278); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3281(pcodell_t *p) { return s_byte_shift(p, 3281); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3282(pcodell_t *p) { return s_byte_shift(p, 3282); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3285(pcodell_t *p) { return s_byte_shift(p, 3285); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3286(pcodell_t *p) { return s_byte_shift(p, 3286); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3289(pcodell_t *p) { return s_byte_shift(p, 3289); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3290(pcodell_t *p) { return s_byte_shift(p, 3290); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3295(pcodell_t *p) { return s_byte_shift(p, 3295); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3296(pcodell_t *p) { return s_byte_shift(p, 3296); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3301(pcodell_t *p) { return s_byte_shift(p, 3301); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3302(pcodell_t *p) { return s_byte_shift(p, 3302); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3307(pcodell_t *p) { return s_byte_shift(p, 3307); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3308(pcodell_t *p) { return s_byte_shift(p, 3308); }
// rv16ram8: I_SHR16(rv16ram8,I_CNST8)
int _action_2_rule_3313(pcodell_t *p) { return s_byte_shift(p, 3313); }
// rv16ram16: I_SHR16(rv16ram16,I_CNST8)
int _action_2_rule_3314(pcodell_t *p) { return s_byte_shift(p, 3314); }
// v16stk0: I_SHL16A(v16stk0,v8ram8)
int _action_2_rule_3323(pcodell_t *p) { return s_frame_word_by_byte(p, false); }
// v16stk0: I_SHL16A(v16stk0,v8stk)
int _action_2_rule_3324(pcodell_t *p) { return s_frame_word_by_byte(p, true); }
// rv16ram8: I_COM16(I_IND16RAM16(pstk))
int _action_2_rule_3346(pcodell_t *p) { return s_complement(p, false, false); }
// rv16ram16: I_COM16(I_IND16RAM16(pstk))
int _action_2_rule_3347(pcodell_t *p) { return s_complement(p, false, true); }
// wreg: I_C16TO8(I_COM16(I_IND16RAM16(pstk)))
int _action_2_rule_3350(pcodell_t *p) { return s_complement(p, true, false); }
