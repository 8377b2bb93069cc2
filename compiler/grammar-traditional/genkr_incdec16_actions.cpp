// Pass-2 actions of the traditional grammar's 16-bit increments and
// decrements of a frame slot. The labeller takes them only for a step of 1:
// the low byte by INCF or DECF, then the high byte by INCF or DECF under a
// branch over it taken when the low byte gave no carry (no borrow). The old
// value (post forms) or the new one (pre forms) is copied into the target
// the parent chose, each byte before or after its change.
#include "grammar-traditional/genkr_incdec16.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

// Kid 0's code, then the slot at kid 0's offset k changed by one; the copy
// into the own target as `when` says.
int tid16_step_slot(pcodell_t *p, bool down, tid16_copy when) {
  // Only the step of 1 takes this form; any other goes through the slot's
  // address.
  KR_ASSERT(p->data.expr.step == 1);
  attrib_record &own = attrib_own();
  const attrib_record &kid = attrib_kid(0);
  int32_t k = gt_frame_offset(kid);
  InstType by_one = down ? DECF : INCF;
  code_list code{p->line, p->file, kid.ilist};
  symbol_t *low = gt_frame_byte(code, k);
  if (when == tid16_copy::before)
    code.add(okrMovFFX(1, okr_sfr(low), gt_file(own), code.line, code.file));
  code.add(ikr_opWF(by_one, low, 0, 1));
  if (when == tid16_copy::after)
    code.add(okrMovFFX(1, okr_sfr(low), gt_file(own), code.line, code.file));
  code.add(ikr_MOVLW((k + 1) & 0xFF));
  if (when == tid16_copy::before)
    code.add(okrMovFFX(1, okr_sfr(PLUSW2sym), gt_file(own).byte(1), code.line, code.file));
  code.add(down ? objBCLiteral(2, code.line, code.file) : objBNCLiteral(2, code.line, code.file));
  code.add(ikr_opWF(by_one, PLUSW2sym, 0, 1));
  if (when == tid16_copy::after)
    code.add(okrMovFFX(1, okr_sfr(PLUSW2sym), gt_file(own).byte(1), code.line, code.file));
  own.ilist = code.list;
  return 0;
}
