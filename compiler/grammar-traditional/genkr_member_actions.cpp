// Pass-2 actions of the structure members that the traditional grammar has
// of its own: a member of a frame structure (the member offset folded into
// the frame offset, no code), a member of a structure at FSR0 (FSR0
// advanced to it, or its address copied into the target), and a member of
// a small structure returned in the A registers.
#include "grammar-traditional/genkr_member.h"

#include "codegen/genkr.h"
#include "codegen/genkr16.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// The kid's whole record as the own, its offset advanced by the offset of
// `member` (a member node).
int tmem_member_of(const pcodell_t *member) {
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  own.loc.offset += member->data.expr.member.offset;
  return 0;
}

// The kid's whole record as the own.
int tmem_same_record(pcodell_t *) {
  attrib_own() = attrib_kid(0);
  return 0;
}

// The kid's code, then FSR0 advanced by the member offset of `member`
// (never through the bytes of a volatile structure).
static ocode *s_bumped(pcodell_t *p, const pcodell_t *member) {
  int32_t k = member->data.expr.member.offset;
  bool in_volatile = member->left != nullptr && (member->left->flags & LL_FLAG_IS_VOLATILE);
  return reduce_join(attrib_kid(0).ilist, in_volatile ? okrBumpVolatileRamPointer(k, p->line, p->file)
                                                      : okrBumpRamPointer(k, p->line, p->file));
}

// A member of a structure at FSR0 reached through INDF0: FSR0 advanced.
int tmem_member_at_fsr0(pcodell_t *p) {
  attrib_own().ilist = s_bumped(p, p->left);
  return 0;
}

// The member's address into the own 2-byte target: FSR0 advanced, then
// copied unless the target is FSR0 itself.
int tmem_member_address(pcodell_t *p) {
  attrib_record &own = attrib_own();
  ocode *list = s_bumped(p, p);
  if (own.loc.sym != FSR0Lsym)
    list = objAppend(list, okrMovFFX(2, okr_sfr(FSR0Lsym), gt_file(own), p->line, p->file));
  own.ilist = list;
  return 0;
}

// A small structure returned in the A registers: byte i at `reg` + i.
int tmem_returned_in(symbol_t *reg) {
  attrib_record &own = attrib_own();
  own = attrib_kid(0);
  own.loc.sym = reg;
  own.loc.offset = 0;
  return 0;
}

// rv8fsr0: I_IND8RAM8(I_MEMBERRAM8(rvstructfsr0)) ... rv32fsr0
// rvXfsr0: I_INDXRAM8(I_MEMBERRAM8(rvstructfsr0)): also the structure's size
int tmem_structure_member_at_fsr0(pcodell_t *p) {
  tmem_member_at_fsr0(p);
  attrib_own().size = p->size;
  return 0;
}
