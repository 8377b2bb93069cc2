// The 24- and 32-bit multiplication, division and remainder of the
// traditional grammar through the math library's helpers.
#include "grammar-traditional/genkr_arith_wide.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/reduce.h"

int gt_wide_library(pcodell_t *p, const wide_library_row &row) {
  const attrib_record &m = attrib_kid(1 - row.reg_kid), &r = attrib_kid(row.reg_kid);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(m.ilist);
  code.add(r.ilist);
  // A frame operand is handed to the helpers as INDF2 at its frame offset.
  symbol_t *msym = row.in_frame ? INDF2sym : m.loc.sym;
  int32_t moff = row.in_frame ? gt_frame_offset(m) : m.loc.offset;
  symbol_t *reg = gt_library_register(row.reg_group, row.n);
  bool reg_first = row.reg_kid == 0;
  switch (row.op) {
  case gt_wide_op::mul:
    code.add(okrMULLong(row.n, okr_location(msym, moff, 0), okr_location(reg, 0, 0), p->line, p->file));
    own.loc = {gt_library_register(lib_group::aarg, 2 * row.n), 0};
    break;
  case gt_wide_op::div:
    code.add(reg_first ? okrDIVLong(row.is_signed, row.n, okr_location(reg, 0, 0), okr_location(msym, moff, 0),
                                    p->line, p->file)
                       : okrDIVLong(row.is_signed, row.n, okr_location(msym, moff, 0), okr_location(reg, 0, 0),
                                    p->line, p->file));
    own.loc = {gt_library_register(lib_group::aarg, row.n), 0};
    break;
  case gt_wide_op::mod:
    code.add(reg_first ? okrMODLong(row.is_signed, row.n, okr_location(reg, 0, 0), okr_location(msym, moff, 0),
                                    p->line, p->file)
                       : okrMODLong(row.is_signed, row.n, okr_location(msym, moff, 0), okr_location(reg, 0, 0),
                                    p->line, p->file));
    own.loc = {gt_library_register(lib_group::rem, row.n), 0};
    break;
  }
  own.ilist = code.list;
  return 0;
}

int gt_wide_by_constant(pcodell_t *p, const wide_constant_row &row) {
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(attrib_kid(1).ilist);
  code.add(attrib_kid(0).ilist);
  int32_t c = attrib_kid(row.constant_kid).icnst;
  symbol_t *t = own.loc.sym;
  int32_t o = own.loc.offset, banked = row.banked ? 1 : 0;
  switch (row.op) {
  case gt_wide_op::mul:
    code.add(okrMULLongA_Iconst(row.n, okr_location(t, o, banked), c, p->line, p->file));
    break;
  case gt_wide_op::div:
    code.add(okrDIVLongA_Iconst(row.is_signed, row.n, okr_location(t, o, banked), c, p->line, p->file));
    break;
  case gt_wide_op::mod:
    code.add(okrMODLongA_Iconst(row.is_signed, row.n, okr_location(nullptr, 0, 0), okr_location(t, o, banked), c,
                                p->line, p->file));
    break;
  }
  own.ilist = code.list;
  return 0;
}

int gt_target_to_kid(int k) {
  attrib_kid(k).loc = attrib_own().loc;
  return 0;
}
