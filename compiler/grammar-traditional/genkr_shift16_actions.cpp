// The action families of the traditional grammar's 16-bit shifts and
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
#include "grammar-traditional/genkr_shift16.h"
#include "grammar-traditional/genkr_shift16_recipes.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// The extended grammar's recipe emitter of the 16-bit shifts.
#include "grammar-extended/genkr_shift16.h"

// The result variable t (own location) shifted by the row's constant
// count, checked first.
int tsh16_byte_shift(pcodell_t *p, const tsh16_byte_row &row) {
  uint32_t n = static_cast<uint8_t>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8);
  if (n != row.n) {
    std::string text = "RIGHT_CHILD(p)->data.expr.cnst.value.value.int8==" + std::to_string(row.n);
    _assert(text.c_str(), "genkr-shift16", static_cast<unsigned>(p->line));
  }
  attrib_record &own = attrib_own();
  s16_operands ops;
  s16_set_dst(ops, okr_file(own.loc.sym, own.loc.offset, row.target == okr_place::banked));
  s16_set_in_place(ops);
  own.ilist = reduce_join(attrib_kid(0).ilist, s16_emit(gt_byte_shifts[row.n], !row.left, ops, p->line, p->file));
  return 0;
}

// 1 << W: the count's code, then pow2x16, which leaves 2 to the power W in
// PRODH:PRODL.
int tsh16_power_of_two(pcodell_t *p) {
  if (LEFT_CHILD(p)->data.expr.cnst.value.value.int16 != 1)
    _assert("LEFT_CHILD(p)->data.expr.cnst.value.value.int16 == 1", "genkr-shift16",
            static_cast<unsigned>(p->line));
  attrib_own().ilist = reduce_join(attrib_kid(0).ilist, okrCallCMATHKR(pow2x16sym, p->line, p->file));
  return 0;
}

// t << n by a loop of n one-bit steps, n kid 1's integer constant (its low
// byte goes to W; 16 to 255 leave 0). A count of 0 emits no loop: MOVLW 0
// would run it 256 times and clear the value.
int tsh16_loop(pcodell_t *p) {
  attrib_record &own = attrib_own();
  const attrib_record &k1 = attrib_kid(1);
  code_list code{p->line, p->file, reduce_join(attrib_kid(0).ilist, k1.ilist)};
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
int tsh16_frame_word_by_byte(pcodell_t *p, const gt_where &count) {
  attrib_record &own = attrib_own();
  const attrib_record &k1 = attrib_kid(1);
  code_list code{p->line, p->file, reduce_join(attrib_kid(0).ilist, k1.ilist)};
  if (count.place == okr_place::frame) {
    KR_ASSERT(gt_is_indexed(count));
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
// bank selection when it lies in a bank), or, for a target in W, its low
// byte only.
int tsh16_complement(pcodell_t *p, okr_place target) {
  attrib_record &own = attrib_own();
  const bool into_w = target == okr_place::w, banked = target == okr_place::banked;
  const attrib_record &k0 = attrib_kid(0);
  int32_t k = gt_frame_offset(k0) & 0xFF;
  code_list code{p->line, p->file, k0.ilist};
  if (into_w) {
    code.add(okrComplementStack8(k, p->line, p->file));
  } else {
    if (banked)
      code.add(okrBanksel(gt_banked(own), p->line, p->file));
    code.add(okrComplementStack16(okr_frame(k), attrib_operand(own, banked), p->line, p->file));
  }
  own.ilist = code.list;
  return 0;
}
