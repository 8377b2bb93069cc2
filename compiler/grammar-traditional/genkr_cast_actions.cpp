// Pass-2 actions of the traditional grammar's own casts: truncations of
// frame slots and of values held in access-RAM registers (the low bytes
// lie at the wider value's own place, so nothing moves), the conversions
// between integers and floats through the math library's routines, and a
// byte zero-extended into a 16-bit result variable.
#include "grammar-traditional/genkr_cast.h"

#include "codegen/genkr.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// A truncation: the wider value's whole record, its code and its place.
int tcast_low_bytes(pcodell_t *) {
  attrib_own() = attrib_kid(0);
  return 0;
}

// Kid 0's code, then the call of the rule's conversion routine.
int tcast_convert(pcodell_t *p, const tcast_row &row) {
  attrib_own().ilist = reduce_join(attrib_kid(0).ilist, okrCallCMATHKR(*row.routine, p->line, p->file));
  return 0;
}

// Kid 0 computed the byte into the own target's byte 0 (the target was
// handed down in pass 0); its high byte is cleared, after a bank selection
// for a target in banked RAM.
int tcast_zero_high_byte(pcodell_t *p, okr_place target) {
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  if (target == okr_place::banked)
    code.add(okrBanksel(gt_banked(own), p->line, p->file));
  code.add(ikr_CLRF(own.loc.sym, own.loc.offset + 1));
  own.ilist = code.list;
  return 0;
}
