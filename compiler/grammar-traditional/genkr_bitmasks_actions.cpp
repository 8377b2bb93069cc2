// Pass-2 actions of the traditional grammar's switch on a 24-bit value in
// the math library's registers, and of its single-bit tests of a byte: the
// AND of a byte with a power of two as a class naming the byte and the bit
// (no code), truth tests and negations that only change the class, and a
// conditional jump on a frame byte's bit as one bit-test pseudo-branch,
// the frame byte reached through INDF2 or by its index in W. Each rule is
// one row read by one emitter; the bit-mask and copy rows are the extended
// grammar's emitter.
#include "grammar-traditional/genkr_bitmasks.h"

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-traditional/genkr_conditional.h"
#include "translate/pcodell.h"

#include "grammar-extended/genkr_bitmask.h"

// The switch on the 24-bit value at the kid's location in access RAM: the
// equality test of each case in the record's order, BZ to its label, then
// BRA to the default or past the switch.
int tmask_switch24(pcodell_t *p) {
  code_list code{p->line, p->file};
  const attrib_record &kid = attrib_kid(0);
  code.list = kid.ilist;
  code.add(okrSwitch24(attrib_operand(kid, 0), p->data.sw.info, p->line, p->file));
  attrib_own().ilist = code.list;
  return 0;
}

// The jump to the I_IF node's label when the bit the kid names is set (or,
// with `when_set` false, clear); the byte is the kid's frame slot, at the
// frame base (INDF2) or reached by its index (in W, then PLUSW2).
int tmask_jump(pcodell_t *p, const gt_where &slot, bool when_set) {
  code_list code{p->line, p->file};
  const attrib_record &kid = attrib_kid(0);
  code.list = kid.ilist;
  symbol_t *byte = gt_at_base(slot) ? INDF2sym : gt_indexed(code, gt_frame_offset(kid));
  code.add(okrBitTestBranch(when_set, okr_sfr(byte), kid.bitf.offset, p->data.jmp.label, p->line, p->file));
  attrib_own().ilist = code.list;
  return 0;
}

// The extended grammar's rows: a byte AND a power of two, and the kid's
// whole record.
int tmask_bit_of_and(pcodell_t *p) { return gs_mask(p, mask_row{mask_recipe::bit_of_and}); }
int tmask_copy(pcodell_t *p) { return gs_mask(p, mask_row{mask_recipe::copy}); }
