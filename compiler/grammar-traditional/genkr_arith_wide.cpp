// The 24- and 32-bit multiplication, division and remainder of the
// traditional grammar through the math library's helpers.
#include "grammar-traditional/genkr_arith_wide.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/reduce.h"
#include "common/cerror.h"

int gt_wide_library(pcodell_t *p, const wide_library_row &row) {
  // The kid in the register group is the one at the access place.
  const int reg_kid = row.left == okr_place::access ? 0 : 1;
  const okr_place other = reg_kid == 0 ? row.right : row.left;
  KR_ASSERT(other == okr_place::banked || other == okr_place::frame);
  const attrib_record &m = attrib_kid(1 - reg_kid), &r = attrib_kid(reg_kid);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(m.ilist);
  code.add(r.ilist);
  // A frame operand's index literal is written unmasked (a parameter's is
  // negative in the listing).
  // A variable in a bank is read by MOVFF, without its bank selected.
  okr_operand mem = other == okr_place::frame ? frame_slot_unmasked(gt_frame_offset(m))
                                              : attrib_operand(m, false);
  okr_operand reg = okr_sfr(gt_library_register(row.reg_group, row.n));
  bool reg_first = reg_kid == 0;
  switch (row.op) {
  case gt_wide_op::mul:
    code.add(okrMULLong(row.n, mem, reg, p->line, p->file));
    own.loc = {gt_library_register(lib_group::aarg, 2 * row.n), 0};
    break;
  case gt_wide_op::div:
    code.add(reg_first ? okrDIVLong(row.is_signed, row.n, reg, mem, p->line, p->file)
                       : okrDIVLong(row.is_signed, row.n, mem, reg, p->line, p->file));
    own.loc = {gt_library_register(lib_group::aarg, row.n), 0};
    break;
  case gt_wide_op::mod:
    code.add(reg_first ? okrMODLong(row.is_signed, row.n, reg, mem, p->line, p->file)
                       : okrMODLong(row.is_signed, row.n, mem, reg, p->line, p->file));
    own.loc = {gt_library_register(lib_group::rem, row.n), 0};
    break;
  }
  own.ilist = code.list;
  return 0;
}

int gt_wide_by_constant(pcodell_t *p, const wide_constant_row &row) {
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(attrib_kid(row.constant_kid).ilist);
  code.add(attrib_kid(1 - row.constant_kid).ilist);
  int32_t c = attrib_kid(row.constant_kid).icnst;
  okr_operand t = attrib_operand(own, row.target == okr_place::banked);
  switch (row.op) {
  case gt_wide_op::mul:
    code.add(okrMULLongA_Iconst(row.n, t, c, p->line, p->file));
    break;
  case gt_wide_op::div:
    code.add(okrDIVLongA_Iconst(row.is_signed, row.n, t, c, p->line, p->file));
    break;
  case gt_wide_op::mod:
    // No copy of the remainder: a frame place as the result.
    code.add(okrMODLongA_Iconst(row.is_signed, row.n, okr_frame(0), t, c, p->line, p->file));
    break;
  }
  own.ilist = code.list;
  return 0;
}

int gt_target_to_kid(int k) {
  attrib_kid(k).loc = attrib_own().loc;
  return 0;
}
