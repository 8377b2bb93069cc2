// Pass-2 actions of the frame slots and addresses: a named frame object and
// a frame address plus a constant as the frame classes (no code, the
// constant folded into the frame offset), the value classes made from a
// frame address (the whole record copied), and a frame address loaded into
// a 2-byte pointer.
#include "codegen/genkr.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// A named frame object: its frame offset, or 0 for the slot at the base
// (whose rule is chosen only at offset 0).
int tfr_frame_object(pcodell_t *p, const gt_where &own_at) {
  attrib_record &own = attrib_own();
  gt_set_frame_offset(own, gt_at_base(own_at) ? 0 : p->data.expr.var.sym->data.var.offset);
  own.ilist = nullptr;
  return 0;
}

// A frame address plus a constant: the constant's code, then the address's,
// and the summed frame offset.
int tfr_frame_plus(pcodell_t *p, tfr_constant_side side) {
  KR_ASSERT(p->data.expr.cop == B_ADD);
  const attrib_record &address = attrib_kid(side == tfr_constant_side::right ? 0 : 1);
  const attrib_record &constant = attrib_kid(side == tfr_constant_side::right ? 1 : 0);
  attrib_record &own = attrib_own();
  own.ilist = objAppend(constant.ilist, address.ilist);
  gt_set_frame_offset(own, gt_frame_offset(address) + constant.icnst);
  return 0;
}

// The kid's whole record as the own: a value class carries the frame offset
// and the code of the address it was formed from.
int tfr_same_slot(pcodell_t *) {
  attrib_own() = attrib_kid(0);
  return 0;
}

// Kid 0's code, then the frame address (FSR2 plus its offset) into the own
// location, a 2-byte target in the access bank or one that needs its bank.
int tfr_frame_pointer(pcodell_t *p, okr_place place) {
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  const operand target = ga_place(gt_operand({place}, own));
  own.ilist = reduce_join(kid.ilist, gp_load_frame_address(target, gt_frame_offset(kid), p->line, p->file));
  return 0;
}

// vXstk: I_INDXRAM16(pstk)
int tfr_structure_slot(pcodell_t *p) {
  // A structure also carries its size, which its consumers copy.
  tfr_same_slot(p);
  attrib_own().size = p->size;
  return 0;
}
