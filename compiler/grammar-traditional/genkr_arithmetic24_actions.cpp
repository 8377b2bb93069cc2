// Pass-0, pass-1 and pass-2 actions of the traditional grammar's own
// 24-bit arithmetic: addition, the bitwise operators and subtraction with
// one operand in the math library's registers (its code joined last, so
// that no other call runs between the call that left it there and its
// use), and multiplication, division and remainder, from the operands'
// registers through the library or by an integer constant on the target.
#include "grammar-traditional/genkr_arithmetic24.h"

#include <cstdint>

#include "codegen/genkr.h"
#include "codegen/genkr24.h"
#include "codegen/genkr_mathlib.h"
#include "codegen/reduce.h"
#include "grammar-traditional/genkr_arith_wide.h"
#include "grammar-traditional/genkr_frame.h"

// kid 0 op kid 1 into the target: the other operand's code, then the
// library value's, then the three bytes through W. A target in the A
// group just above the library value (a product's low half) would
// overwrite its bytes before they are read: the value then first moves
// onto the target, highest byte first, and is combined there in place.
int ta24_with_library_value(pcodell_t *p, const ta24_row &row) {
  attrib_record x = attrib_kid(0), y = attrib_kid(1);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(attrib_kid(1 - row.library_kid).ilist);
  code.add(attrib_kid(row.library_kid).ilist);
  bool tb = row.target == okr_place::banked, xb = row.value[0] == okr_place::banked,
       yb = row.value[1] == okr_place::banked;
  attrib_record &lib = row.library_kid == 0 ? x : y;
  okr_operand from = gt_file(lib), to = gt_file(own);
  if (!tb && okr_aarg_overlaps_above(from, to, 3)) {
    for (int32_t i = 2; i >= 0; i--)
      code.add(okrMovFFX(1, from.byte(i), to.byte(i), p->line, p->file));
    lib.loc = own.loc;
  }
  code.add(row.subtract ? okrSUBLong(3, attrib_operand(own, tb), attrib_operand(x, xb), attrib_operand(y, yb),
                                     p->line, p->file)
                        : okrcopLong(p->data.expr.cop, 3, attrib_operand(own, tb), attrib_operand(x, xb),
                                     attrib_operand(y, yb), p->line, p->file));
  own.ilist = code.list;
  return 0;
}
