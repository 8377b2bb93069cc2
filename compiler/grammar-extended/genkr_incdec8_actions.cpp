// Pass-2 actions of the 8-bit increments and decrements: the byte is
// changed in place by one INCF or DECF ...,F, after a BANKSEL of a banked
// byte, and for a byte in program memory between the table read TBLRD*
// into TABLAT and the table write TBLWT* back (TBLPTR stays on the byte).
// Used as a statement the change is all; a post form whose value is used
// first loads the old byte into W; a pre form whose value is used yields
// the changed byte itself, which the parent then reads where it lies.
#include "grammar-extended/genkr_incdec8.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "grammar-extended/genkr_arith8.h"

// Kid 0's code, then the change of the byte in place.
int id8_step(pcodell_t *node, const step8_shape &shape) {
  const attrib_record &kid = attrib_kid(0);
  code_list code{node->line, node->file, kid.ilist};
  ga_reach_byte(code, shape.where, kid);
  if (shape.result == step8_use::old_value)
    code.add(ga_byte_op(MOVF, shape.where, kid, 0));
  code.add(ga_byte_op(shape.op, shape.where, kid, 1));
  if (shape.where.at(okr_place::tblptr))
    code.add(ikr_TBLWT());
  if (shape.result == step8_use::object)
    ga_identity(shape.where);
  attrib_own().ilist = code.list;
  return 0;
}
