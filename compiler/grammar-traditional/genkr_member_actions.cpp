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
static int s_member_of(const pcodell_t *member) {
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

// The kid's code, then FSR0 advanced by the member offset of `member`.
static ocode *s_bumped(pcodell_t *p, const pcodell_t *member) {
  return objAppend(attrib_kid(0).ilist, okrBumpRamPointer(member->data.expr.member.offset, p->line, p->file));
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
    list = objAppend(list, okrMovFFX(2, FSR0Lsym, 0, own.loc.sym, own.loc.offset, p->line, p->file));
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

// pstk: I_MEMBERRAM16(I_IND8RAM16(pstk)) and the other frame members whose
// root is the member node.
int _action_2_rule_3502(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3503(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3504(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3505(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3506(pcodell_t *p) { return s_member_of(p); }
// pstk0: I_MEMBERRAM16(I_IND8RAM16(pstk0)) ... (member offset 0)
int _action_2_rule_3507(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3508(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3509(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3510(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3511(pcodell_t *p) { return s_member_of(p); }
// pstk: I_MEMBERRAM8(I_IND8RAM8(pstk)) ...
int _action_2_rule_3512(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3513(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3514(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3515(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3516(pcodell_t *p) { return s_member_of(p); }
// pstk0: I_MEMBERRAM8(I_IND8RAM8(pstk0)) ... (member offset 0)
int _action_2_rule_3517(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3518(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3519(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3520(pcodell_t *p) { return s_member_of(p); }
int _action_2_rule_3521(pcodell_t *p) { return s_member_of(p); }
// rv16ram16: I_MEMBERRAM8(rv8fsr0) ... rvXfsr0
// vstructstk: v8stk ... vXstk; vstructstk0: v8stk0, v16stk0
// v8stk: I_IND8RAM16(I_MEMBERRAM16(vstructstk)) ... vXstk
int _action_2_rule_3609(pcodell_t *p) { return s_member_of(p->left); }
int _action_2_rule_3610(pcodell_t *p) { return s_member_of(p->left); }
int _action_2_rule_3611(pcodell_t *p) { return s_member_of(p->left); }
int _action_2_rule_3612(pcodell_t *p) { return s_member_of(p->left); }
int _action_2_rule_3613(pcodell_t *p) { return s_member_of(p->left); }
// rv8fsr0: I_IND8RAM8(I_MEMBERRAM8(rvstructfsr0)) ... rv32fsr0
// rvXfsr0: I_INDXRAM8(I_MEMBERRAM8(rvstructfsr0)): also the structure's size
int _action_2_rule_3618(pcodell_t *p) {
  tmem_member_at_fsr0(p);
  attrib_own().size = p->size;
  return 0;
}
// vcallram8: retaarg24; vcallram8: retaarg32
// s8ram8: I_MEMBERRAM8(vcallram8)
int _action_2_rule_3668(pcodell_t *p) { return s_member_of(p); }
